// The stock-document save unit with kinds that exist only here, as a later subsystem plugs in its own: a
// return to a supplier (header partner `supno`, a 15-character number, each line taken out of its own warehouse)
// and a placement on a customer's counter (out of the header's warehouse onto the counter stock).

#include "database/rulesfixture.h"

#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "documents/fieldwrites.h"
#include "documents/headerboxes.h"
#include "documents/stockdocument.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "support/toolbox.h"

#include <functional>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;
using testsupport::num;

namespace {

using namespace database::dsl;

// Both kinds' tables and views, made in the test's data folder; the counter stock where the consignment database
// keeps it, unless the catalogue has it already.
void addKindTables(engine::Database &db)
{
    QString error;
    auto table = [&](const QString &database, const engine::TableDef &def) {
        ASSERT_TRUE(db.createTable(database, def, &error)) << qPrintable(error);
    };
    auto view = [&](const engine::ViewDef &def) {
        ASSERT_TRUE(db.createView(u"ST"_s, def, &error)) << qPrintable(error);
    };
    const engine::TableDef header{u"TKRET"_s, {C("retno", 15), C("supno", 10), D("retdate"), N("tamount", 14, 4)}};
    const engine::TableDef lines{
        u"TKRITEM"_s, {C("retno", 15), N("line_no", 5, 1), C("goodno", 20), C("stno", 10), N("tradeqty", 13, 3)}};
    const engine::TableDef placement{u"TKPLACE"_s, {C("tradeno", 10), C("ctmno", 10), C("stno", 10), D("tradedate")}};
    const engine::TableDef placed{u"TKPITEM"_s,
                                  {C("tradeno", 10), N("line_no", 5, 1), C("goodno", 20), N("tradeqty", 13, 3)}};
    for (const engine::TableDef *t : {&header, &lines, &placement, &placed})
        table(u"ST"_s, *t);
    if (!db.table(u"CGOODS"_s))
        table(u"CS"_s, {u"CGOODS"_s, {C("ctmno", 10), C("goodno", 20), N("tradeqty", 13, 3)}});
    view(database::st::editableView(u"TKRET_V"_s, header, {u"retno"_s}, {u"retno"_s}));
    view(database::st::itemView(u"TKRITEM_V"_s, lines, u"retno"_s, u"TKRET_V.retno"_s, {u"line_no"_s},
                                {u"retno"_s, u"line_no"_s}));
    view(database::st::editableView(u"TKPLACE_V"_s, placement, {u"tradeno"_s}, {u"tradeno"_s}));
    view(database::st::itemView(u"TKPITEM_V"_s, placed, u"tradeno"_s, u"TKPLACE_V.tradeno"_s, {u"line_no"_s},
                                {u"tradeno"_s, u"line_no"_s}));
}

// What a kind's hook saw of the partner: the stored version's and the saved one's.
struct PartnerMove
{
    QString stored, now;
    bool operator==(const PartnerMove &) const = default;
};

class StockKinds : public rulestest::RulesDb
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        addKindTables(db());
        m_session = std::make_unique<engine::DataSession>(db(), u"kinds"_s);

        m_return.headerTable = u"TKRET"_s;
        m_return.itemTable = u"TKRITEM"_s;
        m_return.keyField = u"retno"_s;
        m_return.keyWidth = 15;
        m_return.dateField = u"retdate"_s;
        m_return.partnerField = u"supno"_s;
        m_return.warehouseField.clear();
        m_return.stock = {{-1, u"stno"_s, database::rules::StockScope::WarehouseAndTotal}};
        m_return.lastDate = database::rules::LastDate::LastOut;
        m_return.saveMoves = [this](engine::Database &, const documents::DocumentContent &stored,
                                    const documents::DocumentContent &now, QString *) {
            m_partnerMoves.push_back({stored.exists ? stored.partner : QString(), now.partner.trimmed()});
            m_totals.push_back(now.total);
            return true;
        };

        m_placement.headerTable = u"TKPLACE"_s;
        m_placement.itemTable = u"TKPITEM"_s;
        m_placement.stock = {{-1, QString(), database::rules::StockScope::WarehouseAndTotal}};
        m_placement.counter = {{+1, QString(), true}};
        m_placement.totalField.clear();
    }
    void TearDown() override
    {
        m_session.reset();
        RulesDb::TearDown();
    }

    // The views of a kind in the session, as its window opens them.
    framework::DocumentViews open(const QString &header, const QString &lines, const QString &key)
    {
        if (!m_session->isUsed(header)) {
            m_session->useView(header.toUpper(), header, engine::Buffering::Row);
            m_session->useView(lines.toUpper(), lines, engine::Buffering::Table);
        }
        framework::DocumentViews v;
        v.session = m_session.get();
        v.header = header;
        v.details[0] = lines;
        v.mainField = key;
        v.potom = true;
        v.pviewdbf = true;
        return v;
    }
    framework::DocumentViews returns() { return open(u"tkret_v"_s, u"tkritem_v"_s, u"retno"_s); }
    framework::DocumentViews placements() { return open(u"tkplace_v"_s, u"tkpitem_v"_s, u"tradeno"_s); }

    // A document in the buffers: a new header row (or the stored one, its lines replaced) with these header
    // values and lines (field values by name).
    using Values = QList<std::pair<QString, QVariant>>;
    void buffer(const framework::DocumentViews &v, const QString &number, const Values &head,
                const QList<Values> &lines, bool isNew)
    {
        engine::ViewCursor *h = m_session->viewCursor(v.header);
        engine::ViewCursor *d = m_session->viewCursor(v.details[0]);
        if (isNew) {
            h->appendRow();
            d->requery();
        } else {
            h->requery();
            ASSERT_TRUE(h->locate(v.mainField, number)) << qPrintable(number);
            d->requery();
            while (d->first())
                d->deleteRow();
        }
        h->setValue(v.mainField, number);
        for (const auto &[field, value] : head)
            h->setValue(field, value);
        int n = 0;
        for (const Values &line : lines) {
            d->appendRow();
            d->setValue(v.mainField, number);
            d->setValue(u"line_no"_s, ++n);
            for (const auto &[field, value] : line)
                d->setValue(field, value);
        }
    }
    void save(const framework::DocumentViews &v, const documents::DocumentKindRules &kind, bool isNew)
    {
        documents::DocumentSaveOptions o;
        o.isNew = isNew;
        const documents::DocumentSaveResult r = documents::saveStockDocument(v, kind, o);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.code + u' ' + r.save.error);
    }
    void remove(const framework::DocumentViews &v, const documents::DocumentKindRules &kind, const QString &number)
    {
        engine::ViewCursor *h = m_session->viewCursor(v.header);
        h->requery();
        ASSERT_TRUE(h->locate(v.mainField, number)) << qPrintable(number);
        m_session->viewCursor(v.details[0])->requery();
        ASSERT_TRUE(documents::deleteStockDocument(v, kind).del.deleted);
    }
    static Values line(const char *goods, const char *quantity, const char *stno = nullptr)
    {
        Values l{{u"goodno"_s, QString::fromLatin1(goods)}, {u"tradeqty"_s, num(quantity)}};
        if (stno)
            l.push_back({u"stno"_s, QString::fromLatin1(stno)});
        return l;
    }
    Decimal at(const char *stno, const char *goods)
    {
        return warehouseQuantity(QString::fromLatin1(stno), QString::fromLatin1(goods)).value_or(Decimal());
    }
    Decimal total(const char *goods) { return goodsQuantity(QString::fromLatin1(goods)).value_or(Decimal()); }
    std::optional<Decimal> counter(const char *ctmno, const char *goods)
    {
        return stored(db(), u"SELECT tradeqty FROM CGOODS WHERE ctmno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s,
                      {QString::fromLatin1(ctmno), QString::fromLatin1(goods)}, 3);
    }
    qlonglong storedLines(const QString &table, const QString &key, const QString &number)
    {
        return count(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(table, key), {number});
    }

    std::unique_ptr<engine::DataSession> m_session;
    documents::DocumentKindRules m_return, m_placement;
    std::vector<PartnerMove> m_partnerMoves;
    std::vector<Decimal> m_totals;
};

TEST_F(StockKinds, ASupplierReturnIsSavedEditedAndDeletedByItsLinesWarehouses)
{
    addGoods(u"G1"_s, "30");
    addGoods(u"G2"_s, "8");
    addWarehouseStock(u"W1"_s, u"G1"_s, "20");
    addWarehouseStock(u"W2"_s, u"G1"_s, "10");
    addWarehouseStock(u"W1"_s, u"G2"_s, "8");
    const QString number = u"R2026-0001-0001"_s; // all 15 characters are the number
    const framework::DocumentViews v = returns();
    const Values head{{u"supno"_s, u"S1"_s}, {u"retdate"_s, QDate(2026, 3, 2)}, {u"tamount"_s, num("700")}};

    buffer(v, number, head, {line("G1", "3", "W1"), line("G1", "2", "W2"), line("G2", "1", "W1")}, true);
    save(v, m_return, true);
    EXPECT_EQ(storedLines(u"TKRITEM"_s, u"retno"_s, number), 3);
    EXPECT_EQ(at("W1", "G1"), dec("17"));
    EXPECT_EQ(at("W2", "G1"), dec("8"));
    EXPECT_EQ(at("W1", "G2"), dec("7"));
    EXPECT_EQ(total("G1"), dec("25"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GOODS WHERE goodno = 'G1' AND lastout = '2026-03-02'"_s), 1);

    // The edit gives each stored line back to its own warehouse before the new lines go out of theirs; a line
    // moved to a warehouse without a row appends one.
    buffer(v, number, {{u"supno"_s, u"S2"_s}, {u"tamount"_s, num("900")}},
           {line("G1", "4", "W2"), line("G2", "2", "W3")}, false);
    save(v, m_return, false);
    EXPECT_EQ(at("W1", "G1"), dec("20"));
    EXPECT_EQ(at("W2", "G1"), dec("6"));
    EXPECT_EQ(at("W1", "G2"), dec("8"));
    EXPECT_EQ(at("W3", "G2"), dec("-2"));
    EXPECT_EQ(total("G1"), dec("26"));
    EXPECT_EQ(total("G2"), dec("6"));
    // The kind's own figures see its partner and total: the stored supplier and the new one.
    EXPECT_EQ(m_partnerMoves, (std::vector<PartnerMove>{{QString(), u"S1"_s}, {u"S1"_s, u"S2"_s}}));
    EXPECT_EQ(m_totals, (std::vector<Decimal>{dec("700"), dec("900")}));

    remove(v, m_return, number);
    EXPECT_EQ(storedLines(u"TKRITEM"_s, u"retno"_s, number), 0);
    EXPECT_EQ(at("W1", "G1"), dec("20"));
    EXPECT_EQ(at("W2", "G1"), dec("10"));
    EXPECT_EQ(at("W3", "G2"), dec("0"));
    EXPECT_EQ(total("G1"), dec("30"));
    EXPECT_EQ(total("G2"), dec("8"));
    for (const QString &g : {u"G1"_s, u"G2"_s})
        expectStockInvariant(g);
}

TEST_F(StockKinds, NumbersThatShareTheirFirstTenCharactersAreDocumentsOfTheirOwn)
{
    addGoods(u"G1"_s, "10");
    addWarehouseStock(u"W1"_s, u"G1"_s, "10");
    const framework::DocumentViews v = returns();
    buffer(v, u"ABCDEFGHIJ00001"_s, {{u"supno"_s, u"S1"_s}}, {line("G1", "1", "W1")}, true);
    save(v, m_return, true);
    buffer(v, u"ABCDEFGHIJ00002"_s, {{u"supno"_s, u"S1"_s}}, {line("G1", "2", "W1")}, true);
    save(v, m_return, true); // a new number: not taken by the first

    // Editing the second undoes only its own line.
    buffer(v, u"ABCDEFGHIJ00002"_s, {}, {line("G1", "5", "W1")}, false);
    save(v, m_return, false);
    EXPECT_EQ(at("W1", "G1"), dec("4"));
    remove(v, m_return, u"ABCDEFGHIJ00001"_s);
    EXPECT_EQ(at("W1", "G1"), dec("5"));
    EXPECT_EQ(storedLines(u"TKRITEM"_s, u"retno"_s, u"ABCDEFGHIJ00002"_s), 1);
    expectStockInvariant(u"G1"_s);
}

// A line added without a number takes its place among the lines shown as its number: the deleted lines before it
// are not counted, numbered lines keep theirs, and the current line stays current.
TEST_F(StockKinds, AnUnnumberedLineTakesItsPlaceAmongTheLinesShown)
{
    const framework::DocumentViews v = placements();
    engine::ViewCursor *h = m_session->viewCursor(v.header);
    engine::ViewCursor *d = m_session->viewCursor(v.details[0]);
    h->appendRow();
    d->requery();
    for (const char *no : {"7", "0", "0", "9", "0", "0"}) {
        d->appendRow();
        d->setValue(u"line_no"_s, num(no));
    }
    ASSERT_TRUE(d->goPosition(0));
    d->deleteRow();
    ASSERT_TRUE(d->goPosition(3));
    d->deleteRow();
    ASSERT_TRUE(d->goPosition(2));
    documents::numberUnnumberedLines(*d);
    EXPECT_EQ(d->position(), 2);
    EXPECT_EQ(d->number(u"line_no"_s), dec("9"));
    QStringList numbers;
    for (bool more = d->first(); more; more = d->next())
        numbers << d->number(u"line_no"_s).toString(0);
    EXPECT_EQ(numbers, (QStringList{u"1"_s, u"2"_s, u"9"_s, u"4"_s}));
}

TEST_F(StockKinds, APlacementMovesWarehouseAndCounterStockTogether)
{
    addGoods(u"G1"_s, "10");
    addWarehouseStock(u"W1"_s, u"G1"_s, "10");
    const framework::DocumentViews v = placements();
    const Values head{{u"ctmno"_s, u"C1"_s}, {u"stno"_s, u"W1"_s}, {u"tradedate"_s, QDate(2026, 3, 2)}};

    // A counter without a row for the goods gets one holding the placed quantity.
    buffer(v, u"P1"_s, head, {line("G1", "3")}, true);
    save(v, m_placement, true);
    EXPECT_EQ(at("W1", "G1"), dec("7"));
    EXPECT_EQ(total("G1"), dec("7"));
    EXPECT_EQ(counter("C1", "G1"), dec("3"));

    // Moved to another customer: the first counter gives the stored quantity back, the second takes the new one.
    buffer(v, u"P1"_s, {{u"ctmno"_s, u"C2"_s}}, {line("G1", "4")}, false);
    save(v, m_placement, false);
    EXPECT_EQ(counter("C1", "G1"), dec("0"));
    EXPECT_EQ(counter("C2", "G1"), dec("4"));
    EXPECT_EQ(at("W1", "G1"), dec("6"));

    // Another workstation sold one from the second counter meanwhile: the edit takes back what is stored by a
    // relative update, so the sale stays counted.
    commitOnAnotherWorkstation([](engine::Database &other, QString *error) {
        return other.exec(u"UPDATE CGOODS SET tradeqty = tradeqty - 1000 WHERE ctmno = 'C2'"_s, {}, error);
    });
    buffer(v, u"P1"_s, {}, {line("G1", "5")}, false);
    save(v, m_placement, false);
    EXPECT_EQ(counter("C2", "G1"), dec("4"));
    EXPECT_EQ(at("W1", "G1"), dec("5"));

    // The undo of a delete never makes a counter row again.
    commitOnAnotherWorkstation([](engine::Database &other, QString *error) {
        return other.exec(u"DELETE FROM CGOODS WHERE ctmno = 'C2'"_s, {}, error);
    });
    remove(v, m_placement, u"P1"_s);
    EXPECT_FALSE(counter("C2", "G1").has_value());
    EXPECT_EQ(at("W1", "G1"), dec("10"));
    EXPECT_EQ(total("G1"), dec("10"));
    expectStockInvariant(u"G1"_s);
}

TEST_F(StockKinds, AFailedStepWritesNothing)
{
    addGoods(u"G1"_s, "10");
    addWarehouseStock(u"W1"_s, u"G1"_s, "10");
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C1', 'G1', 999999999000)"_s);
    const framework::DocumentViews v = placements();
    // A counter stock that would outgrow its field fails the whole unit: no stock moved, no row written, the
    // buffers keep the entries.
    buffer(v, u"P2"_s, {{u"ctmno"_s, u"C1"_s}, {u"stno"_s, u"W1"_s}}, {line("G1", "1")}, true);
    documents::DocumentSaveOptions o;
    o.isNew = true;
    const documents::DocumentSaveResult r = documents::saveStockDocument(v, m_placement, o);
    EXPECT_FALSE(r.save.saved);
    EXPECT_TRUE(r.save.error.contains(u"CGOODS"_s)) << qPrintable(r.save.error);
    EXPECT_EQ(storedLines(u"TKPITEM"_s, u"tradeno"_s, u"P2"_s), 0);
    EXPECT_EQ(at("W1", "G1"), dec("10"));
    EXPECT_EQ(counter("C1", "G1"), dec("999999999"));
    EXPECT_EQ(m_session->viewCursor(u"tkpitem_v"_s)->number(u"tradeqty"_s), dec("1"));
}

// The window checks the stock before its unit (checkStockBeforeSave); the unit takes that check and its stored version
// only while nothing the check read has changed: another workstation's commit to the stock or to the stored lines, or a
// write of this connection, makes the unit read and check again, and its refusal stands.
TEST_F(StockKinds, TheWindowsStockCheckHoldsInsideTheUnitOnlyWhileWhatItReadStands)
{
    using Meanwhile = std::function<void(const QString &goods, const QString &number)>;
    const auto takeTwoOut = u"UPDATE DGOODS SET quantity = quantity - 2000 WHERE stno = 'W1' AND goodno = ?"_s;
    struct Case
    {
        const char *name;
        Meanwhile meanwhile;
        bool refused;
        const char *left; // W1's stock of the goods after the unit
    };
    const std::vector<Case> cases{
        {"nothing changes", [](const QString &, const QString &) {}, false, "1"},
        {"another workstation takes 2 out",
         [&](const QString &goods, const QString &) {
             commitOnAnotherWorkstation(
                 [&](engine::Database &other, QString *error) { return other.exec(takeTwoOut, {goods}, error); });
         },
         true, "0"},
        {"another workstation stores 1 on the line",
         [&](const QString &, const QString &number) {
             commitOnAnotherWorkstation([&](engine::Database &other, QString *error) {
                 return other.exec(u"UPDATE TKPITEM SET tradeqty = 1000 WHERE tradeno = ?"_s, {number}, error);
             });
         },
         true, "2"},
        {"this workstation takes 2 out", [&](const QString &goods, const QString &) { exec(takeTwoOut, {goods}); },
         true, "0"},
    };
    const framework::DocumentViews v = placements();
    const Values head{{u"ctmno"_s, u"C1"_s}, {u"stno"_s, u"W1"_s}, {u"tradedate"_s, QDate(2026, 3, 2)}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString goods = u"G%1"_s.arg(++n), number = u"P%1"_s.arg(n);
        addGoods(goods, "10");
        addWarehouseStock(u"W1"_s, goods, "5");
        buffer(v, number, head, {line(qPrintable(goods), "3")}, true);
        save(v, m_placement, true);
        // The edit to 4: 2 left in W1 and the 3 the stored line gives back cover it.
        buffer(v, number, {}, {line(qPrintable(goods), "4")}, false);
        auto check = std::make_shared<documents::StockCheck>(
            documents::checkStockBeforeSave(db(), m_placement, v, false, number));
        EXPECT_TRUE(check->shortfalls.isEmpty()) << qPrintable(check->shortfalls.join(u'\n'));
        c.meanwhile(goods, number);
        documents::DocumentSaveOptions o;
        o.checkStock = true;
        o.checked = check;
        const documents::DocumentSaveResult r = documents::saveStockDocument(v, m_placement, o);
        EXPECT_EQ(r.save.saved, !c.refused) << qPrintable(r.save.code + u' ' + r.save.error);
        // Refused: 3 is what stands, W1's stock and the stored line's quantity as they are now.
        EXPECT_EQ(r.shortfalls, c.refused ? QStringList{u"S 目前%1的庫存數為3不足"_s.arg(goods)} : QStringList());
        EXPECT_EQ(warehouseQuantity(u"W1"_s, goods).value_or(Decimal()), dec(c.left));
    }
}
} // namespace

// A line's figures read in place (documents::numberAt: the viewed version's, the counter kinds' walks) are those
// Cursor::number reads, at the same scale, for every field of a document's lines (a text of digits, a date, an empty
// field too) and for a field the lines lack.
TEST_F(StockKinds, FiguresReadInPlaceAreThoseCursorNumberReads)
{
    const framework::DocumentViews v = returns();
    engine::ViewCursor *d = m_session->viewCursor(v.details[0]);
    buffer(v, u"R1"_s, {{u"supno"_s, u"P1"_s}}, {line("G1", "1.5"), line("12", "-2")}, true);
    int lines = 0;
    for (bool more = d->first(); more; more = d->next(), ++lines)
        for (int i = -1; i <= int(d->fields().size()); ++i)
            EXPECT_EQ(documents::numberAt(*d, i).toString(), d->number(i).toString())
                << "line " << lines << " field " << i;
    EXPECT_EQ(lines, 2);
    m_session->viewCursor(v.header)->tableRevert(true);
    d->tableRevert(true);
}

// A preparation's values every line takes, each normalized once for its line field (FieldWrites::values), write what
// writing each value by name on every line writes, and stop where that stops: at the first value its field refuses
// (too wide, or a field the lines lack), that field named, nothing after it written on that line or any later one.
TEST_F(StockKinds, ValuesNormalizedOnceForEveryLineStopWhereWritesByNameStop)
{
    const framework::DocumentViews v = returns();
    engine::ViewCursor *h = m_session->viewCursor(v.header);
    engine::ViewCursor *d = m_session->viewCursor(v.details[0]);
    using Named = std::vector<std::pair<QString, QVariant>>;
    const auto walk = [&](const Named &named, bool once) {
        buffer(v, u"R1"_s, {{u"supno"_s, u"P1"_s}}, {line("G1", "1"), line("G2", "2"), line("G3", "3")}, true);
        documents::FieldWrites w;
        const std::vector<documents::FieldWrites::Value> values =
            w.values(*d, {named[0], named[1], named[2]}); // every case names three
        for (bool more = d->first(); more; more = d->next()) {
            w.set(*d, u"goodno"_s, d->text(u"goodno"_s) + u"X"_s);
            if (once)
                w.set(*d, values);
            else
                for (const auto &[field, value] : named)
                    w.set(*d, field, value);
        }
        QStringList lines;
        for (bool more = d->first(); more; more = d->next()) {
            QStringList f;
            for (const QString &n : {u"retno"_s, u"goodno"_s, u"stno"_s, u"tradeqty"_s, u"line_no"_s})
                f << d->value(n).toString();
            lines << f.join(u':');
        }
        h->tableRevert(true);
        d->tableRevert(true);
        return w.refused() + u" | "_s + lines.join(u' ');
    };
    const struct
    {
        const char *name;
        Named named;
        QString refused;
    } cases[] = {
        {"every value fits", {{u"stno"_s, u"W9"_s}, {u"tradeqty"_s, num("7.5")}, {u"line_no"_s, 4}}, QString()},
        {"a figure too wide",
         {{u"stno"_s, u"W9"_s}, {u"tradeqty"_s, num("12345678901")}, {u"line_no"_s, 4}},
         u"tradeqty"_s},
        {"a field the lines lack", {{u"stno"_s, u"W9"_s}, {u"nosuch"_s, 1}, {u"line_no"_s, 4}}, u"nosuch"_s},
        {"a text that is cut, a date",
         {{u"stno"_s, u"W123456789012"_s}, {u"retno"_s, QDate(2026, 12, 30)}, {u"line_no"_s, num("1000")}},
         u"line_no"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString byName = walk(c.named, false);
        EXPECT_TRUE(byName.startsWith(c.refused + u" | "_s)) << qPrintable(byName);
        EXPECT_EQ(walk(c.named, true).toStdString(), byName.toStdString());
    }
}
