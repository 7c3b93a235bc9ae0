// What each stock document's save, edit and delete move at the warehouses and in total, through the document kit
// with the kind's own rules and views as its window fills them: the lines' moves, an edit to another warehouse, a
// changed count, a delete that finds the warehouse row gone, another workstation's move kept, the last sale date
// never moving back, and the recalculation finding what the saves left.

#include "database/rulesfixture.h"

#include "engine/cursor.h"
#include "support/documentkinds.h"

#include <QDate>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using namespace documentkinds;
using rulestest::dec;

const Kind &kindNamed(const char *name)
{
    for (const Kind &k : kKinds)
        if (qstrcmp(k.name, name) == 0)
            return k;
    ADD_FAILURE() << name;
    return kKinds[0];
}

// A document as its window holds it when it is saved: its kind, number, header warehouse, lines and date.
struct Doc
{
    const char *kind;
    QString number;
    QString stno;
    QList<Values> lines;
    QDate date = QDate(2025, 3, 1);
};

Values sold(const QString &goods, const char *quantity)
{
    return {{u"goodno"_s, goods}, {u"tradeqty"_s, num(quantity)}};
}
Values transferred(const QString &goods, const char *quantity, const QString &to)
{
    return {{u"goodno"_s, goods}, {u"tradeqty"_s, num(quantity)}, {u"istno"_s, to}};
}
Values counted(const QString &goods, const QString &stno, const char *counted, const char *book)
{
    return {{u"goodno"_s, goods}, {u"stno"_s, stno}, {u"factqty"_s, num(counted)}, {u"baseqty"_s, num(book)}};
}

class StockMoves : public rulestest::RulesDb
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        rulestest::setMark(u'2', 366, " ");
        rulestest::setMark(u'2', 121, "0");
        exec(u"INSERT INTO CTM (ctmno) VALUES ('C001')"_s);
        exec(u"INSERT INTO SUP (supno) VALUES ('S001')"_s);
        m_session = std::make_unique<engine::DataSession>(db(), u"moves"_s);
    }
    void TearDown() override
    {
        m_views.clear();
        m_session.reset();
        RulesDb::TearDown();
    }
    framework::DocumentViews &views(const Kind &k)
    {
        auto it = m_views.find(k.name);
        if (it == m_views.end())
            it = m_views.emplace(k.name, k.views(*m_session)).first;
        return it->second;
    }
    // Types the document into its kind's views (the stored one when its number is stored, its lines replaced) and
    // saves it as its window does.
    void save(const Doc &d)
    {
        const Kind &k = kindNamed(d.kind);
        const framework::DocumentViews &v = views(k);
        engine::ViewCursor *h = v.headerView();
        ASSERT_TRUE(h->requery());
        const bool isNew = !h->locate(k.keyField, d.number);
        if (isNew)
            h->appendRow();
        h->setValue(k.keyField, d.number);
        h->setValue(k.dateField, d.date);
        if (!k.partnerField.isEmpty())
            h->setValue(k.partnerField, k.partner);
        if (h->fieldIndex(u"stno"_s) >= 0)
            h->setValue(u"stno"_s, d.stno);
        for (const auto &[field, value] : k.headerOfNew)
            h->setValue(field, value);
        engine::ViewCursor *l = v.detail(1);
        ASSERT_TRUE(l->requery());
        while (l->first())
            l->deleteRow();
        int n = 0;
        for (const Values &line : d.lines) {
            l->appendRow();
            l->setValue(k.keyField, d.number);
            if (l->fieldIndex(u"line_no"_s) >= 0)
                l->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
            for (const auto &[field, value] : k.lineExtras)
                l->setValue(field, value);
            for (const auto &[field, value] : line)
                l->setValue(field, value);
        }
        const Outcome r = k.save(v, isNew);
        ASSERT_TRUE(r.done) << d.kind << " " << qPrintable(d.number + u' ' + r.why);
    }
    void remove(const char *kind, const QString &number)
    {
        const Kind &k = kindNamed(kind);
        const framework::DocumentViews &v = views(k);
        ASSERT_TRUE(v.headerView()->requery());
        ASSERT_TRUE(v.headerView()->locate(k.keyField, number)) << qPrintable(number);
        ASSERT_TRUE(v.detail(1)->requery());
        const Outcome r = k.remove(v);
        ASSERT_TRUE(r.done) << kind << " " << qPrintable(number + u' ' + r.why);
    }
    Decimal at(const QString &stno, const QString &goods) { return warehouseQuantity(stno, goods).value_or(Decimal()); }
    Decimal total(const QString &goods) { return goodsQuantity(goods).value_or(Decimal()); }

    std::unique_ptr<engine::DataSession> m_session;
    std::map<std::string, framework::DocumentViews> m_views;
};

// Each stock-moving document: what its save moves, that saving it again unchanged leaves that, and that deleting
// it gives everything back.
struct DocumentCase
{
    const char *name;
    Doc doc;
    std::vector<std::tuple<QString, QString, const char *>> warehouse; // stno, goodno, quantity after the save
    std::vector<std::pair<QString, const char *>> totals;              // goodno, GOODS.quantity after the save
};

void PrintTo(const DocumentCase &c, std::ostream *os)
{
    *os << c.name;
}

const DocumentCase kDocuments[] = {
    {"sale",
     {"sale", u"D1"_s, u"A"_s, {sold(u"G1"_s, "3"), sold(u"G2"_s, "1.5")}},
     {{u"A"_s, u"G1"_s, "7"}, {u"A"_s, u"G2"_s, "-1.5"}},
     {{u"G1"_s, "17"}, {u"G2"_s, "-1.5"}}},
    {"purchase_return",
     {"purchase return", u"D1"_s, u"B"_s, {sold(u"G1"_s, "4")}},
     {{u"B"_s, u"G1"_s, "6"}},
     {{u"G1"_s, "16"}}},
    // Transfers move only the warehouses: the total stays.
    {"transfer",
     {"transfer", u"D1"_s, u"A"_s, {transferred(u"G1"_s, "6", u"C"_s)}},
     {{u"A"_s, u"G1"_s, "4"}, {u"C"_s, u"G1"_s, "6"}},
     {{u"G1"_s, "20"}}},
    // A count books its difference at each line's own warehouse.
    {"stock_count",
     {"stock count", u"D1"_s, {}, {counted(u"G1"_s, u"A"_s, "8.5", "10"), counted(u"G1"_s, u"B"_s, "12", "10")}},
     {{u"A"_s, u"G1"_s, "8.5"}, {u"B"_s, u"G1"_s, "12"}},
     {{u"G1"_s, "20.5"}}},
};

class DocumentStock : public StockMoves, public ::testing::WithParamInterface<DocumentCase>
{
};

TEST_P(DocumentStock, SaveMovesAndDeleteGivesBack)
{
    const DocumentCase &c = GetParam();
    addGoods(u"G1"_s, "20");
    addGoods(u"G2"_s, "0");
    addWarehouseStock(u"A"_s, u"G1"_s, "10");
    addWarehouseStock(u"B"_s, u"G1"_s, "10");
    auto expectMoved = [&] {
        for (const auto &[stno, goodno, q] : c.warehouse)
            EXPECT_EQ(at(stno, goodno), dec(q)) << qPrintable(stno + u'/' + goodno);
        for (const auto &[goodno, q] : c.totals)
            EXPECT_EQ(total(goodno), dec(q)) << qPrintable(goodno);
        expectStockInvariant(u"G1"_s);
        expectStockInvariant(u"G2"_s);
    };
    ASSERT_NO_FATAL_FAILURE(save(c.doc));
    expectMoved();
    // Saving again without change leaves the stock as after the first save.
    ASSERT_NO_FATAL_FAILURE(save(c.doc));
    expectMoved();

    ASSERT_NO_FATAL_FAILURE(remove(c.doc.kind, c.doc.number));
    EXPECT_EQ(total(u"G1"_s), dec("20"));
    EXPECT_EQ(total(u"G2"_s), dec("0"));
    EXPECT_EQ(at(u"A"_s, u"G1"_s), dec("10"));
    EXPECT_EQ(at(u"B"_s, u"G1"_s), dec("10"));
    expectStockInvariant(u"G1"_s);
}

INSTANTIATE_TEST_SUITE_P(Kit, DocumentStock, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<DocumentCase> &i) { return std::string(i.param.name); });

TEST_F(StockMoves, EditingASaleToAnotherWarehouse)
{
    addGoods(u"G1"_s, "0");
    ASSERT_NO_FATAL_FAILURE(save({"sale", u"S1"_s, u"A"_s, {sold(u"G1"_s, "5")}}));
    ASSERT_NO_FATAL_FAILURE(save({"sale", u"S1"_s, u"B"_s, {sold(u"G1"_s, "5")}}));
    EXPECT_EQ(at(u"A"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(at(u"B"_s, u"G1"_s), dec("-5"));
    EXPECT_EQ(total(u"G1"_s), dec("-5"));
    // The row stays when its stock returns to 0.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS WHERE stno = 'A'"_s), 1);
}

TEST_F(StockMoves, EditingACountLine)
{
    addGoods(u"G1"_s, "8");
    addWarehouseStock(u"A"_s, u"G1"_s, "8");
    ASSERT_NO_FATAL_FAILURE(save({"stock count", u"C1"_s, {}, {counted(u"G1"_s, u"A"_s, "10", "8")}}));
    ASSERT_NO_FATAL_FAILURE(save({"stock count", u"C1"_s, {}, {counted(u"G1"_s, u"A"_s, "7", "8")}}));
    EXPECT_EQ(at(u"A"_s, u"G1"_s), dec("7"));
    EXPECT_EQ(total(u"G1"_s), dec("7"));
}

TEST_F(StockMoves, ADeleteGivesBackEvenWhenTheWarehouseRowIsGone)
{
    addGoods(u"G1"_s, "0");
    ASSERT_NO_FATAL_FAILURE(save({"purchase return", u"R1"_s, u"A"_s, {sold(u"G1"_s, "2")}}));
    exec(u"DELETE FROM DGOODS"_s);
    exec(u"UPDATE GOODS SET quantity = 0"_s);
    ASSERT_NO_FATAL_FAILURE(remove("purchase return", u"R1"_s));
    EXPECT_EQ(at(u"A"_s, u"G1"_s), dec("2"));
    expectStockInvariant(u"G1"_s);
}

TEST_F(StockMoves, AnotherWorkstationsMoveIsKept)
{
    addGoods(u"G1"_s, "10");
    addWarehouseStock(u"A"_s, u"G1"_s, "10");
    // This workstation shows the goods with 10; meanwhile another one sells 3 and commits.
    EXPECT_EQ(total(u"G1"_s), dec("10"));
    ASSERT_NO_FATAL_FAILURE(commitOnAnotherWorkstation([](engine::Database &other, QString *error) {
        return database::rules::applyNetStockMoves(other, {{u"A"_s, u"G1"_s, dec("-3")}}, error);
    }));
    ASSERT_NO_FATAL_FAILURE(save({"purchase", u"P1"_s, u"A"_s, {sold(u"G1"_s, "5")}}));
    EXPECT_EQ(total(u"G1"_s), dec("12"));
    EXPECT_EQ(at(u"A"_s, u"G1"_s), dec("12"));
}

TEST_F(StockMoves, TheLastSaleDateNeverMovesBack)
{
    addGoods(u"G1"_s);
    auto lastout = [&] { return db().scalar(u"SELECT lastout FROM GOODS WHERE goodno = 'G1'"_s).toString(); };
    ASSERT_NO_FATAL_FAILURE(save({"sale", u"S1"_s, u"A"_s, {sold(u"G1"_s, "1")}, QDate(2025, 3, 10)}));
    EXPECT_EQ(lastout(), u"2025-03-10"_s);
    ASSERT_NO_FATAL_FAILURE(save({"sale", u"S2"_s, u"A"_s, {sold(u"G1"_s, "1")}, QDate(2025, 3, 2)}));
    EXPECT_EQ(lastout(), u"2025-03-10"_s);
    ASSERT_NO_FATAL_FAILURE(remove("sale", u"S1"_s));
    EXPECT_EQ(lastout(), u"2025-03-10"_s);
    // A document that is no sale does not touch it.
    ASSERT_NO_FATAL_FAILURE(save({"purchase return", u"B1"_s, u"A"_s, {sold(u"G1"_s, "1")}, QDate(2025, 4, 1)}));
    EXPECT_EQ(lastout(), u"2025-03-10"_s);
}

TEST_F(StockMoves, TheRecalculationFindsWhatTheSavesMoved)
{
    addGoods(u"G1"_s);
    ASSERT_NO_FATAL_FAILURE(save({"sale", u"S1"_s, u"A"_s, {sold(u"G1"_s, "3.25")}}));
    ASSERT_NO_FATAL_FAILURE(save({"transfer", u"T1"_s, u"A"_s, {transferred(u"G1"_s, "1", u"B"_s)}}));
    // A count's difference below the stock's three decimals moves as the recalculation counts it.
    ASSERT_NO_FATAL_FAILURE(save({"stock count", u"C1"_s, {}, {counted(u"G1"_s, u"B"_s, "0.0005", "0")}}));
    expectAsRebuilt(QString(), 0);
}

} // namespace
