// The goods of a batch print: read by set with each run of documents' lines, and asked for by the layouts' relation
// to the goods, they give what one read of every line of the batch's chosen sales gives, whichever run brought a
// code and whether it was asked before or after its run was read.

#include "printfixture.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/value.h"
#include "report/renderer.h"
#include "sales/batchreads.h"
#include "sales/poutput.h"

namespace {

using namespace Qt::StringLiterals;

class BatchGoodsTest : public printtest::PrintTest
{
protected:
    QString table(const QString &name)
    {
        return engine::Database::schemaFor(db().databaseOf(name)) + u".\""_s + name + u'"';
    }
    void exec(const QString &sql)
    {
        QString error;
        ASSERT_TRUE(db().exec(sql, {}, &error)) << error.toStdString();
    }
    // A row's values as texts, each with its type: what a difference shows.
    static std::string texts(const QList<QVariant> &row)
    {
        QStringList out;
        for (const QVariant &v : row)
            out << QString::fromLatin1(v.typeName()) + u':' + v.toString();
        return out.join(u'|').toStdString();
    }
    // Two sales whose lines name goods with a spec and unit (G1), another goods on file, and one not on file (NOPE).
    void addTwoSalesWithGoodsOnAndOffFile()
    {
        add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"goodname"_s, u"第二筆螺絲"_s}});
        exec(u"UPDATE %1 SET spec = 'M3x10', unit = 'PCS' WHERE goodno = 'G1'"_s.arg(table(u"GOODS"_s)));
        addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s,
                {{u"G1"_s, u"1"_s, u"10"_s}, {u"AB01S"_s, u"2"_s, u"20"_s}, {u"NOPE"_s, u"1"_s, u"1"_s}});
        addSale(u"A002"_s, u"C002"_s, QDate(2026, 3, 2), u"W1"_s,
                {{u"G2"_s, u"1"_s, u"10"_s}, {u"G1"_s, u"3"_s, u"10"_s}});
    }
    static QStringList firstPageTexts(const report::Document &doc)
    {
        QStringList out;
        for (const report::PageItem &it : doc.pages.at(0).items)
            out << it.text;
        return out;
    }
    // A document's print table rendered by `layout` twice: its goods relation sought in the file, then given by the
    // batch's goods; the first page's texts of each (empty where the render failed, which the test is told).
    static std::pair<QStringList, QStringList> soughtAndGiven(const report::Layout &layout, engine::DataSession &s,
                                                              const QString &alias,
                                                              const std::shared_ptr<const sales::BatchGoods> &goods)
    {
        report::Renderer renderer;
        report::RunInput input{s.cursor(alias), &s, {}};
        QString error;
        const std::optional<report::Document> sought = renderer.render(layout, input, &error);
        EXPECT_TRUE(sought) << error.toStdString();
        input.relatedRows.insert(u"goods"_s, goods);
        const std::optional<report::Document> given = renderer.render(layout, input, &error);
        EXPECT_TRUE(given) << error.toStdString();
        return {sought ? firstPageTexts(*sought) : QStringList(), given ? firstPageTexts(*given) : QStringList()};
    }
    // The goods one statement over every line of the batch (the sales whose headers `chosen` chooses) gives: each code
    // of the lines (by its bytes) matched under the goods' collation, its first row, by its own code without trailing
    // blanks.
    QHash<QString, QList<QVariant>> everyLinesGoods(const QString &chosen)
    {
        QHash<QString, QList<QVariant>> out;
        const engine::TableDef *goods = db().table(u"GOODS"_s);
        engine::Statement s =
            db().prepare(u"SELECT g.* FROM %1 g WHERE g.recno IN (SELECT min(x.recno) FROM %1 x WHERE x.goodno COLLATE "
                         u"BIG5 IN (SELECT DISTINCT l.goodno COLLATE BINARY FROM %2 l WHERE l.tradeno IN (SELECT "
                         u"h.tradeno FROM %3 h WHERE %4)) GROUP BY x.goodno)"_s.arg(
                             table(u"GOODS"_s), table(u"OPITEM"_s), table(u"OUTP"_s), chosen));
        EXPECT_TRUE(s);
        while (s.step()) {
            QList<QVariant> row;
            for (size_t i = 0; i < goods->fields.size(); ++i)
                row << engine::readColumn(s.get(), int(i) + 1, goods->fields[i]); // after the recno
            out.insert(engine::big5::rtrim(row.at(goods->fieldIndex(u"goodno"_s)).toString()), row);
        }
        EXPECT_TRUE(s.ok()) << s.error().toStdString();
        return out;
    }
};

// The first row of each code on the chosen sales' lines, keyed without trailing blanks; nothing for a code not on
// file, a goods on no line or only on the lines of a sale outside the bounds, the page fill's blank code, or a line
// whose code is stored as a blob. Asked before any run is read, between the runs (a run of one document) and after
// the last, every key gives the same.
TEST_F(BatchGoodsTest, TheGoodsOfTheChosenSalesLinesAsOneReadOfEveryLineGivesThem)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"goodname"_s, u"第二筆螺絲"_s}}); // the code stored twice
    add(u"GOODS"_s, {{u"goodno"_s, u""_s}, {u"goodname"_s, u"空白代號"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"BLOB1"_s}, {u"goodname"_s, u"位元組"_s}});
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s,
            {{u"G1"_s, u"1"_s, u"10"_s}, {u"NOPE"_s, u"1"_s, u"1"_s}});
    addSale(u"A002"_s, u"C001"_s, QDate(2026, 3, 2), u"W1"_s,
            {{u"G1"_s, u"2"_s, u"10"_s}, {u"AB01S"_s, u"1"_s, u"5"_s}, {u"BLOB1"_s, u"1"_s, u"5"_s}});
    addSale(u"A003"_s, u"C002"_s, QDate(2026, 3, 3), u"W1"_s, {{u"G2"_s, u"1"_s, u"10"_s}});
    // A code stored with trailing blanks (written by another program) is the same code: its bytes differ from the
    // goods row's, its collation does not. A code stored as a blob is no text: no goods row's code is equal to it.
    exec(u"UPDATE %1 SET goodno = 'AB01S   ' WHERE goodno = 'AB01S'"_s.arg(table(u"OPITEM"_s)));
    exec(u"UPDATE %1 SET goodno = CAST('BLOB1' AS BLOB) WHERE goodno = 'BLOB1'"_s.arg(table(u"OPITEM"_s)));
    engine::DataSession session(db());
    sales::BatchBounds b;
    b.tradeTo = u"A002"_s;
    QString error;
    const auto headers = sales::selectBatchHeaders(db(), b, &error);
    ASSERT_TRUE(headers) << error.toStdString();
    const QHash<QString, QList<QVariant>> want = everyLinesGoods(u"h.tradeno <= 'A002'"_s);
    QStringList codes = want.keys();
    codes.sort();
    ASSERT_EQ(codes, (QStringList{u"AB01S"_s, u"G1"_s}));
    const int goodname = db().table(u"GOODS"_s)->fieldIndex(u"goodname"_s);
    EXPECT_EQ(want.value(u"G1"_s).value(goodname).toString().trimmed(), u"螺絲"_s);

    const QStringList keys{
        u"G1"_s,    u"AB01S"_s, u"NOPE"_s, u"G2"_s, u"AB01M"_s, u""_s, documents::blankMarker().trimmed(),
        u"BLOB1"_s, u"g1"_s};
    // Each key asked first at another point of the batch: before its first run, after it, after the last.
    for (int askedAt = 0; askedAt < 3; ++askedAt) {
        sales::BatchReads reads(db(), headers, sales::PrintSettings::fromSettings(), false, 1);
        const std::shared_ptr<const sales::BatchGoods> goods = reads.goods();
        const auto check = [&](const char *when) {
            for (const QString &key : keys)
                EXPECT_EQ(texts(goods->row(key)), texts(want.value(key))) << "'" << key.toStdString() << "' " << when;
        };
        if (askedAt == 0)
            check("before any run");
        int documents = 0;
        for (bool more = reads.first(); more; more = reads.next(), ++documents) {
            reads.stored();
            if (askedAt == 1 && documents == 0)
                check("after the first run");
        }
        EXPECT_EQ(documents, 2);
        check("after the last run");
        EXPECT_TRUE(reads.error().isEmpty()) << reads.error().toStdString();
    }
}

// A layout's relation to the goods reads the batch's goods as it would seek them: the goods' field by name, joined
// to a text, read by a computed name (the whole row handed to the expression), on the lines and on the page fill's
// rows, with a goods asked for that is on no line.
TEST_F(BatchGoodsTest, ALayoutsRelationReadsTheBatchsGoodsAsItsSeekWould)
{
    addTwoSalesWithGoodsOnAndOffFile();
    exec(u"UPDATE %1 SET goodno = 'AB01S  ' WHERE goodno = 'AB01S'"_s.arg(table(u"OPITEM"_s)));
    const QByteArray json = R"({
      "page": {"width": 200, "height": 400},
      "relations": [{"name": "goods", "table": "goods", "tag": "goodn", "key": "goodno"}],
      "bands": [{"type": "detail", "height": 6, "objects": [
        {"type": "field", "x": 0, "y": 0, "width": 40, "height": 6, "expr": "goods.goodname"},
        {"type": "field", "x": 40, "y": 0, "width": 40, "height": 6, "expr": "goods.spec + '/' + goods.unit"},
        {"type": "field", "x": 80, "y": 0, "width": 40, "height": 6, "expr": "goodno + '=' + goods['good' + 'no']"},
        {"type": "field", "x": 120, "y": 0, "width": 40, "height": 6, "expr": "goods.goodname ? 'on file' : 'none'"}]}]
    })";
    const std::optional<report::Layout> layout = report::parseLayout(json, u"rpt/rpgoods.json"_s);
    ASSERT_TRUE(layout);
    auto *host = openHost(u"A001"_s);
    engine::DataSession &s = *host->session();
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    sales::PrintSettings st = sales::PrintSettings::fromSettings();
    st.format = u'2'; // pages of five
    sales::BatchReads reads(db(), headers, st, false, 1);
    sales::BatchPrintTable printTable(s);
    int documents = 0;
    for (bool more = reads.first(); more; more = reads.next(), ++documents) {
        const QString alias = printTable.fill(reads.stored());
        ASSERT_FALSE(alias.isEmpty());
        const auto [soughtTexts, givenTexts] = soughtAndGiven(*layout, s, alias, reads.goods());
        if (HasFailure())
            return;
        EXPECT_EQ(givenTexts, soughtTexts) << "document " << documents;
        EXPECT_TRUE(givenTexts.contains(u"螺絲"_s)) << givenTexts.join(u'|').toStdString();
        EXPECT_TRUE(givenTexts.contains(u"M3x10/PCS"_s)) << givenTexts.join(u'|').toStdString();
        if (documents == 0) {
            EXPECT_TRUE(givenTexts.contains(u"上衣S"_s)) << givenTexts.join(u'|').toStdString();
        }
    }
    EXPECT_EQ(documents, 2);
    EXPECT_TRUE(reads.error().isEmpty()) << reads.error().toStdString();
}

// A batch that reads only the goods fields its layout names: the layout's relation shows what its seek shows, each
// row read holds those fields and the code as every field's read gives them and the others empty, and the same keys
// have rows, whether their run brought them or they were asked for on their own.
TEST_F(BatchGoodsTest, TheGoodsFieldsALayoutNamesAreReadAsEveryFieldsReadGivesThem)
{
    addTwoSalesWithGoodsOnAndOffFile();
    const auto layoutWith = [](const char *expr) {
        return report::parseLayout(QByteArray(R"({
          "page": {"width": 200, "height": 400},
          "relations": [{"name": "goods", "table": "goods", "tag": "goodn", "key": "goodno"}],
          "bands": [{"type": "detail", "height": 6, "objects": [
            {"type": "field", "x": 0, "y": 0, "width": 40, "height": 6, "expr": "goods.goodname"},
            {"type": "field", "x": 40, "y": 0, "width": 40, "height": 6, "expr": )") +
                                       expr + "}]}]}",
                                   u"rpt/rpgoods.json"_s);
    };
    const std::optional<report::Layout> layout = layoutWith(R"("goods.spec + '/' + goods.unit")");
    ASSERT_TRUE(layout);
    const std::optional<QStringList> named = sales::batchGoodsFields(&*layout, 1);
    ASSERT_TRUE(named);
    EXPECT_EQ(QSet<QString>(named->cbegin(), named->cend()), (QSet<QString>{u"goodname"_s, u"spec"_s, u"unit"_s}));
    EXPECT_EQ(sales::batchGoodsFields(&*layout, 2), named);
    // The preview that runs its layout again, the export, no layout and a computed name: every field.
    EXPECT_FALSE(sales::batchGoodsFields(&*layout, 3));
    EXPECT_FALSE(sales::batchGoodsFields(&*layout, 6));
    EXPECT_FALSE(sales::batchGoodsFields(nullptr, 1));
    const std::optional<report::Layout> computed = layoutWith(R"("goods['sp' + 'ec']")");
    ASSERT_TRUE(computed);
    EXPECT_FALSE(sales::batchGoodsFields(&*computed, 1));

    auto *host = openHost(u"A001"_s);
    engine::DataSession &s = *host->session();
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    const sales::PrintSettings st = sales::PrintSettings::fromSettings();
    sales::BatchReads every(db(), headers, st, false, 1), some(db(), headers, st, false, 1);
    some.readGoodsFields(named);
    const engine::TableDef *goods = db().table(u"GOODS"_s);
    const QStringList keys{u"G1"_s, u"G2"_s, u"AB01S"_s, u"NOPE"_s, u"AB01L"_s, QString()};
    sales::BatchPrintTable printTable(s);
    int documents = 0;
    for (bool more = every.first() && some.first(); more; more = every.next() && some.next(), ++documents) {
        // Asked on the first document, G2 is of a run not read yet.
        for (const QString &key : keys) {
            const QList<QVariant> all = every.goods()->row(key), read = some.goods()->row(key);
            ASSERT_EQ(read.size(), all.size()) << key.toStdString();
            for (qsizetype f = 0; f < all.size(); ++f) {
                const engine::FieldDef &field = goods->fields[size_t(f)];
                const QVariant want =
                    field.name == u"goodno"_s || named->contains(field.name) ? all.at(f) : engine::emptyValue(field);
                EXPECT_EQ(texts({read.at(f)}), texts({want})) << key.toStdString() << " " << field.name.toStdString();
            }
        }
        const QString alias = printTable.fill(some.stored());
        ASSERT_FALSE(alias.isEmpty());
        const auto [sought, texts] = soughtAndGiven(*layout, s, alias, some.goods());
        if (HasFailure())
            return;
        EXPECT_EQ(texts, sought) << "document " << documents;
        EXPECT_TRUE(texts.contains(u"M3x10/PCS"_s)) << texts.join(u'|').toStdString();
    }
    EXPECT_EQ(documents, 2);
    EXPECT_TRUE(every.error().isEmpty() && some.error().isEmpty());
}

} // namespace
