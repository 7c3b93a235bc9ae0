// The helpers the business rules read and change catalogued rows with: relative additions held to the width
// of their field, the look-up of keys that are not on file, and the moves refusing a code wider than its field.
#include "database/rules/counterstock.h"
#include "database/rules/stock.h"
#include "database/rules/tablerows.h"
#include "rulesfixture.h"
#include "support/storedrows.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace database::rules;
using rulestest::dec;

namespace {

class TableRows : public rulestest::RulesDb
{
};

// An addition takes a figure up to the edge of its field and refuses one step past it, of either sign, leaving
// the row as it was and naming the value it would have become.
TEST_F(TableRows, AnAdditionStopsAtTheWidthOfItsField)
{
    struct Case
    {
        const char *name;
        QString table, key, field;
        int decimals;
        const char *start, *delta, *after; // after: null when refused
    };
    const Case cases[] = {
        {"N(13,3) up to the highest", u"GOODS"_s, u"goodno"_s, u"quantity"_s, 3, "999999999.998", "0.001",
         "999999999.999"},
        {"N(13,3) past the highest", u"GOODS"_s, u"goodno"_s, u"quantity"_s, 3, "999999999.999", "0.001", nullptr},
        {"N(13,3) down to the lowest", u"GOODS"_s, u"goodno"_s, u"quantity"_s, 3, "-99999999.998", "-0.001",
         "-99999999.999"},
        {"N(13,3) past the lowest", u"GOODS"_s, u"goodno"_s, u"quantity"_s, 3, "-99999999.999", "-0.001", nullptr},
        {"N(13,3) delta rounded to the field", u"GOODS"_s, u"goodno"_s, u"quantity"_s, 3, "1", "0.0005", "1.001"},
        {"N(10,0) up to the highest", u"CTM"_s, u"ctmno"_s, u"usecredit"_s, 0, "9999999998", "1", "9999999999"},
        {"N(10,0) past the highest", u"CTM"_s, u"ctmno"_s, u"usecredit"_s, 0, "9999999999", "1", nullptr},
        {"N(10,0) down to the lowest", u"CTM"_s, u"ctmno"_s, u"usecredit"_s, 0, "-999999998", "-1", "-999999999"},
        {"N(10,0) past the lowest", u"CTM"_s, u"ctmno"_s, u"usecredit"_s, 0, "-999999999", "-1", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM %1"_s.arg(c.table));
        exec(u"INSERT INTO %1 (%2, %3) VALUES ('K1', ?)"_s.arg(c.table, c.key, c.field),
             {qlonglong(dec(c.start).unitsAt(c.decimals))});
        const qint64 recno = db().scalar(u"SELECT recno FROM %1"_s.arg(c.table)).toLongLong();
        engine::Transaction t(db());
        QString error;
        const bool moved = detail::addToRow(db(), c.table, recno, {{c.field, dec(c.delta)}}, &error);
        const auto now = stored(db(), u"SELECT %1 FROM %2"_s.arg(c.field, c.table), {}, c.decimals);
        EXPECT_EQ(moved, c.after != nullptr) << qPrintable(error);
        EXPECT_EQ(now, dec(c.after ? c.after : c.start));
        if (!c.after) {
            EXPECT_TRUE(error.contains(u"%1.%2 would become"_s.arg(c.table, c.field))) << qPrintable(error);
        }
    }
    // A row that is gone has nothing to move.
    engine::Transaction t(db());
    QString error;
    EXPECT_TRUE(detail::addToRow(db(), u"GOODS"_s, 999'999, {{u"quantity"_s, dec("1")}}, &error)) << qPrintable(error);
}

// The keys of a document's lines are looked up together, compared as the field stores them; a key wider than the
// field is missing, not found as its cut prefix (another goods' code).
TEST_F(TableRows, MissingKeysAreThoseNoRowHolds)
{
    for (const QString &g : {u"G1"_s, u"中文貨號"_s, u"ABCDEFGHIJKLMNOPQRST"_s})
        addGoods(g);
    QString error;
    const auto missing =
        detail::missingKeys(db(), u"GOODS"_s, u"goodno"_s,
                            {u"G1"_s, u"G2"_s, u"G1   "_s, u"中文貨號"_s, u"ABCDEFGHIJKLMNOPQRSTUV"_s, u"X'Y\""_s,
                             u"G2"_s, u"ABCDEFGHIJKLMNOPQRST"_s + QString(21, u'X'), u"ABCDEFGHIJKLMNOPQRST   "_s},
                            &error);
    ASSERT_TRUE(missing) << qPrintable(error);
    EXPECT_EQ(*missing, (QStringList{u"G2"_s, u"ABCDEFGHIJKLMNOPQRSTUV"_s, u"X'Y\""_s, u"G2"_s,
                                     u"ABCDEFGHIJKLMNOPQRST"_s + QString(21, u'X')}));
    EXPECT_EQ(detail::missingKeys(db(), u"GOODS"_s, u"goodno"_s, {}, &error), QStringList());
    EXPECT_FALSE(detail::missingKeys(db(), u"GOODS"_s, u"nosuchfield"_s, {u"G1"_s}, &error));
}

// A stock or counter move of a code wider than its field whose first bytes are another goods' (or customer's)
// code is refused as not on file: nothing moves, no row is appended under the cut code.
TEST_F(TableRows, AMoveOfACodeWiderThanItsFieldIsRefused)
{
    const QString goods = u"ABCDEFGHIJKLMNOPQRST"_s;     // 20 bytes, on file
    const QString longGoods = goods + QString(21, u'X'); // 41 bytes
    addGoods(goods, "10");
    addWarehouseStock(u"W1"_s, goods, "10");
    exec(u"INSERT INTO CTM (ctmno) VALUES ('C1')"_s);
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C1', ?, 5000)"_s, {goods});
    struct Case
    {
        const char *name;
        std::function<bool(QString *)> move;
    };
    const Case cases[] = {
        {"a stock move of the long goods code",
         [&](QString *e) {
             return applyNetStockMoves(db(), {{u"W1"_s, longGoods, dec("-3"), StockScope::WarehouseAndTotal}}, e);
         }},
        {"a stock move into a warehouse code wider than its field",
         [&](QString *e) {
             return applyNetStockMoves(db(), {{u"W1"_s + QString(9, u'Z'), goods, dec("3"), StockScope::WarehouseOnly}},
                                       e);
         }},
        {"a counter move of the long goods code",
         [&](QString *e) {
             return moveNetCounterStock(db(), {}, {{u"C1"_s, longGoods, dec("-3"), CounterMove::Apply, {}}}, e);
         }},
        {"a counter move of a customer code wider than its field",
         [&](QString *e) {
             return moveNetCounterStock(db(), {},
                                        {{u"C1"_s + QString(9, u'Z'), goods, dec("-3"), CounterMove::Apply, {}}}, e);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transaction t(db());
        QString error;
        EXPECT_FALSE(c.move(&error));
        EXPECT_TRUE(error.contains(u"not on file"_s)) << qPrintable(error);
        EXPECT_EQ(count(u"SELECT quantity FROM GOODS"_s), 10000);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) || ':' || SUM(quantity) FROM DGOODS"_s).toString(), u"1:10000"_s);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) || ':' || SUM(tradeqty) FROM CGOODS"_s).toString(), u"1:5000"_s);
    }
}

// Among a save's counter moves the first code too wide in the order the moves are walked (the applied ones, each its
// customer then its goods, before the undone ones) names the refusal, and no row moves, whichever comes first in the
// lists.
TEST_F(TableRows, ACounterSaveNamesItsFirstCodeTooWide)
{
    const QString goods = u"ABCDEFGHIJKLMNOPQRST"_s;
    addGoods(goods, "10");
    exec(u"INSERT INTO CTM (ctmno) VALUES ('C1')"_s);
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C1', ?, 5000)"_s, {goods});
    const QString wideGoods = goods + u"Y"_s, wideCustomer = u"C1"_s + QString(9, u'Z'), wideUndone = goods + u"U"_s;
    const std::vector<CounterLineMove> undo{{u"C1"_s, goods, dec("1"), CounterMove::Undo, {}},
                                            {u"C1"_s, wideUndone, dec("1"), CounterMove::Undo, {}}};
    const std::vector<CounterLineMove> apply{{u"C1"_s, goods, dec("-1"), CounterMove::Apply, {}},
                                             {u"C1"_s, goods, dec("-1"), CounterMove::Apply, {}},
                                             {wideCustomer, wideGoods, dec("-1"), CounterMove::Apply, {}}};
    engine::Transaction t(db());
    QString error;
    EXPECT_FALSE(moveNetCounterStock(db(), undo, apply, &error));
    EXPECT_TRUE(error.contains(wideCustomer)) << qPrintable(error);
    EXPECT_FALSE(error.contains(wideGoods) || error.contains(wideUndone)) << qPrintable(error);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) || ':' || SUM(tradeqty) FROM CGOODS"_s).toString(), u"1:5000"_s);
    error.clear();
    EXPECT_FALSE(moveNetCounterStock(db(), undo, {apply.begin(), apply.begin() + 2}, &error));
    EXPECT_TRUE(error.contains(wideUndone)) << qPrintable(error);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) || ':' || SUM(tradeqty) FROM CGOODS"_s).toString(), u"1:5000"_s);
}

// The rows of many keys are read together: for each key the first row in file order that holds it (by every key field,
// or by any), a key compared as the field stores it but never by its cut prefix.
TEST_F(TableRows, TheFirstRowOfEachKeyIsReadInOneGo)
{
    for (const char *sql :
         {"INSERT INTO GOODS (goodno, gbarcode, goodname) VALUES ('G1', '4711', 'first')",
          "INSERT INTO GOODS (goodno, gbarcode, goodname) VALUES ('G2', 'G1', 'second')",
          "INSERT INTO GOODS (goodno, gbarcode, goodname) VALUES ('G1', '', 'again')",
          "INSERT INTO GOODS (goodno, gbarcode, goodname) VALUES ('ABCDEFGHIJKLMNOPQRST', '', 'long')",
          "INSERT INTO GOODS (goodno, gbarcode, goodname) VALUES ('中文貨號', '4712', 'Big5')",
          "INSERT INTO DGOODS (stno, goodno, quantity) VALUES ('W1', 'G2', 5000)",
          "INSERT INTO DGOODS (stno, goodno, quantity) VALUES ('W2', 'G1', 7000)"})
        exec(QString::fromUtf8(sql));
    QString error;
    const auto byCode = detail::firstRowsOfKeys(
        db(), u"GOODS"_s, {u"goodno"_s},
        {{u"G2"_s}, {u"G1   "_s}, {u"NOSUCH"_s}, {u"中文貨號"_s}, {u"ABCDEFGHIJKLMNOPQRSTU"_s}, {u"G2"_s}, {u""_s}},
        {u"goodname"_s, u"gbarcode"_s}, &error);
    ASSERT_TRUE(byCode) << qPrintable(error);
    const auto names = [](const std::vector<QVariantList> &rows) {
        QStringList out;
        for (const QVariantList &r : rows)
            out << (r.isEmpty() ? u"-"_s : detail::trimmed(r.at(0)));
        return out;
    };
    EXPECT_EQ(names(*byCode), (QStringList{u"second"_s, u"first"_s, u"-"_s, u"Big5"_s, u"-"_s, u"second"_s, u"-"_s}));
    EXPECT_EQ(byCode->at(1).at(1), QVariant(u"4711"_s.leftJustified(25)));

    // A code or a barcode: the first goods in file order holding the value in either field.
    const auto byEither =
        detail::firstRowsOfKeys(db(), u"GOODS"_s, {u"goodno"_s, u"gbarcode"_s}, {{u"G1"_s}, {u"4712"_s}, {u"4713"_s}},
                                {u"goodname"_s}, &error, detail::KeyMatch::Any);
    ASSERT_TRUE(byEither) << qPrintable(error);
    EXPECT_EQ(names(*byEither), (QStringList{u"first"_s, u"Big5"_s, u"-"_s}));

    // Every key field: a goods in a warehouse.
    const auto stock =
        detail::firstRowsOfKeys(db(), u"DGOODS"_s, {u"stno"_s, u"goodno"_s},
                                {{u"W2"_s, u"G1"_s}, {u"W1"_s, u"G1"_s}, {u"W1"_s, u"G2"_s}}, {u"quantity"_s}, &error);
    ASSERT_TRUE(stock) << qPrintable(error);
    ASSERT_EQ(stock->size(), 3u);
    EXPECT_EQ(detail::number(stock->at(0).at(0)), dec("7"));
    EXPECT_TRUE(stock->at(1).isEmpty());
    EXPECT_EQ(detail::number(stock->at(2).at(0)), dec("5"));

    // Codes holding what the keys' list must escape: a quote, a backslash, a control character.
    exec(u"INSERT INTO GOODS (goodno, goodname) VALUES ('A\"B', 'quote'), ('C\\D', 'backslash'), "
         "('E' || char(9) || 'F', 'tab')"_s);
    const auto escaped =
        detail::firstRowsOfKeys(db(), u"GOODS"_s, {u"goodno"_s}, {{u"C\\D"_s}, {u"A\"B"_s}, {u"E\tF"_s}, {u"A\\\"B"_s}},
                                {u"goodname"_s}, &error);
    ASSERT_TRUE(escaped) << qPrintable(error);
    EXPECT_EQ(names(*escaped), (QStringList{u"backslash"_s, u"quote"_s, u"tab"_s, u"-"_s}));
    const auto missing = detail::missingKeys(db(), u"GOODS"_s, u"goodno"_s, {u"A\"B"_s, u"A\\B"_s}, &error);
    ASSERT_TRUE(missing) << qPrintable(error);
    EXPECT_EQ(*missing, QStringList{u"A\\B"_s});

    EXPECT_EQ(detail::firstRowsOfKeys(db(), u"GOODS"_s, {u"goodno"_s}, {}, {u"goodname"_s}, &error)->size(), 0u);
    EXPECT_FALSE(detail::firstRowsOfKeys(db(), u"GOODS"_s, {u"nosuch"_s}, {{u"G1"_s}}, {u"goodname"_s}, &error));
}

// Many keys are read by one walk of the index in its order instead of a seek each: the rows found are those each key
// alone finds, whether the keys lie close together or far apart, come in any order, repeat, compare equal with blanks
// after them, are wider than their field (never their cut prefix), are Big5 or blank, lie before or past every row,
// or come in the index's own order already; a goods stored twice gives its first row in file order, and a key of
// several fields walks the rows of its leading values alone.
TEST_F(TableRows, ManyKeysWalkedFindWhatEachKeyAloneFinds)
{
    // Stored out of code order, every seventh code twice (the second copy a later row), a Big5 and a blank code, and
    // the stock of each goods in two warehouses, the other warehouse holding the codes between.
    QStringList codes;
    for (int i = 0; i < 300; ++i)
        codes << u"G%1"_s.arg((i * 149) % 300, 3, 10, QChar(u'0'));
    codes << u"中文貨號"_s << u""_s << u"ABCDEFGHIJKLMNOPQRST"_s;
    for (int i = 0; i < codes.size(); ++i) {
        exec(u"INSERT INTO GOODS (goodno, goodname) VALUES (?, ?)"_s, {codes.at(i), u"n%1"_s.arg(i)});
        exec(u"INSERT INTO DGOODS (stno, goodno, quantity) VALUES (?, ?, ?)"_s,
             {i % 2 ? u"W1"_s : u"W2"_s, codes.at(i), 1000 * i});
    }
    for (int i = 0; i < codes.size(); i += 7)
        exec(u"INSERT INTO GOODS (goodno, goodname) VALUES (?, ?)"_s, {codes.at(i), u"again%1"_s.arg(i)});

    exec(u"UPDATE GOODS SET spec = goodno"_s); // a field no index leads with: its keys are sought one by one
    std::vector<QStringList> goodsKeys, stockKeys;
    const auto add = [&](const QString &code) {
        goodsKeys.push_back({code});
        stockKeys.push_back({goodsKeys.size() % 3 ? u"W1"_s : u"W2"_s, code});
    };
    for (int i = 299; i >= 0; i -= 3) // close together, backwards
        add(u"G%1"_s.arg(i, 3, 10, QChar(u'0')));
    for (int i = 0; i < 300; i += 41) // far apart, and again
        add(u"G%1"_s.arg(i, 3, 10, QChar(u'0')));
    for (const QString &odd : {u"G105   "_s, u"G1"_s, u"G999"_s, u"A"_s, u"ZZZ"_s, u"中文貨號"_s, u""_s,
                               u"ABCDEFGHIJKLMNOPQRSTU"_s, u"G010 "_s, u"G0"_s})
        add(odd);
    // In the index's order already (as an import's distinct codes of a file written in code order), one equal to the
    // key before it but for its blanks.
    std::vector<QStringList> orderedKeys;
    for (int i = 0; i < 300; i += 2) {
        orderedKeys.push_back({u"G%1"_s.arg(i, 3, 10, QChar(u'0'))});
        if (i == 10)
            orderedKeys.push_back({u"G010  "_s});
    }
    orderedKeys.push_back({u"中文貨號"_s});

    QString error;
    for (const auto &[table, keyFields, keys] :
         {std::tuple{u"GOODS"_s, QStringList{u"goodno"_s}, goodsKeys},
          std::tuple{u"DGOODS"_s, QStringList{u"stno"_s, u"goodno"_s}, stockKeys},
          std::tuple{u"GOODS"_s, QStringList{u"spec"_s}, goodsKeys},
          std::tuple{u"GOODS"_s, QStringList{u"goodno"_s}, orderedKeys}}) {
        const QStringList fields =
            table == u"GOODS"_s ? QStringList{u"goodname"_s, u"goodno"_s} : QStringList{u"quantity"_s, u"stno"_s};
        const auto walked = detail::firstRowsOfKeys(db(), table, keyFields, keys, fields, &error);
        ASSERT_TRUE(walked) << qPrintable(error);
        ASSERT_EQ(walked->size(), keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto alone = detail::firstRowsOfKeys(db(), table, keyFields, {keys[i]}, fields, &error);
            ASSERT_TRUE(alone) << qPrintable(error);
            EXPECT_EQ(walked->at(i), alone->front()) << qPrintable(table + u' ' + keys[i].join(u'/'));
        }
        // Keys of one field given as a list of codes find the same rows.
        if (keyFields.size() == 1) {
            QStringList codes;
            for (const QStringList &k : keys)
                codes << k.front();
            const auto listed = detail::firstRowsOfKeys(db(), table, keyFields.front(), codes, fields, &error);
            ASSERT_TRUE(listed) << qPrintable(error);
            EXPECT_EQ(*listed, *walked) << qPrintable(table + u' ' + keyFields.front());
        }
    }
}

} // namespace

namespace {

// Rewrites the W1 rows of DGOODS (the W9 row stands beside them) as `rows`, each row a list of (field, value) in the
// order given; the rows of DGOODS in file order afterwards, "stno:goodno:quantity" (units of 3 decimals).
std::string rewrittenWarehouseRows(engine::Database &db, const std::vector<std::vector<detail::FieldValue>> &rows,
                                   bool *written, QString *error)
{
    {
        engine::Transaction t(db);
        *written = detail::rewriteRows(db, u"DGOODS"_s, u"stno = ?"_s, {u"W1"_s}, rows, error);
        if (*written) {
            EXPECT_TRUE(t.commit());
        }
    }
    return db
        .scalar(u"SELECT group_concat(r, ' ') FROM (SELECT IFNULL(stno, '') || ':' || IFNULL(goodno, '') || ':' "
                u"|| IFNULL(quantity, 0) AS r FROM DGOODS ORDER BY recno)"_s)
        .toString()
        .toStdString();
}

} // namespace

// Rows rewritten in place come out as deleting the stored ones and appending the given ones would leave them,
// whatever fields each row names and in which order: a set of fields met again writes through the statement kept
// for it, a run of more sets than are kept writes the others one by one, a stored row already as given is left
// alone, the stored rows past the given ones go. A value too wide for its field part way refuses the whole run,
// naming the field, and the caller's rollback leaves every row as it was.
TEST_F(TableRows, RowsRewrittenInPlaceHoldTheGivenFieldsWhateverTheirSets)
{
    for (const char *g : {"G1", "G2", "G3", "G4"})
        addWarehouseStock(u"W1"_s, QString::fromLatin1(g), "1");
    addWarehouseStock(u"W9"_s, u"G9"_s, "9");
    using Row = std::vector<detail::FieldValue>;
    const auto q = [](const char *v) { return QVariant::fromValue(dec(v)); };
    // Ten sets of fields (an order of the same fields is a set of its own), the first ones met again.
    const std::vector<Row> rows = {
        {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G1"_s}, {u"quantity"_s, q("1")}}, // as stored
        {{u"goodno"_s, u"G2"_s}, {u"stno"_s, u"W1"_s}, {u"quantity"_s, q("2")}},
        {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G5"_s}, {u"quantity"_s, q("1")}},
        {{u"quantity"_s, q("4")}, {u"goodno"_s, u"G4"_s}, {u"stno"_s, u"W2"_s}},
        {{u"goodno"_s, u"G6"_s}, {u"stno"_s, u"W1"_s}, {u"quantity"_s, q("6")}},
        {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G7"_s}},
        {{u"goodno"_s, u"G8"_s}, {u"stno"_s, u"W1"_s}},
        {{u"stno"_s, u"W1"_s}, {u"quantity"_s, q("0.5")}},
        {{u"quantity"_s, q("0.25")}, {u"stno"_s, u"W1"_s}},
        {{u"goodno"_s, u"G11"_s}},
        {{u"quantity"_s, q("11")}},
        {{u"quantity"_s, q("12")}, {u"goodno"_s, u"G12"_s}},
        {{u"goodno"_s, u"G13"_s}, {u"quantity"_s, q("13")}},
        {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G14"_s}},
        {{u"goodno"_s, u"G15"_s}, {u"stno"_s, u"W1"_s}, {u"quantity"_s, q("15")}},
    };
    bool written = false;
    QString error;
    EXPECT_EQ(rewrittenWarehouseRows(db(), rows, &written, &error),
              "W1:G1:1000 W1:G2:2000 W1:G5:1000 W2:G4:4000 W9:G9:9000 W1:G6:6000 W1:G7:0 W1:G8:0 W1::500 W1::250 "
              ":G11:0 ::11000 :G12:12000 :G13:13000 W1:G14:0 W1:G15:15000");
    EXPECT_TRUE(written) << qPrintable(error);

    // Fewer rows than stored: the other W1 rows go; the rows now of W2 or of no warehouse are not among them.
    const std::string fewer = "W1:G2:2000 W1:G1:1000 W2:G4:4000 W9:G9:9000 :G11:0 ::11000 :G12:12000 :G13:13000";
    EXPECT_EQ(rewrittenWarehouseRows(db(), {rows[1], rows[0]}, &written, &error), fewer);
    EXPECT_TRUE(written) << qPrintable(error);

    // A quantity wider than N(13,3) in the fourth appended row, after three rows of its set.
    std::vector<Row> tooWide = {rows[0],
                                rows[1],
                                rows[2],
                                rows[4],
                                rows[2],
                                rows[2],
                                {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G5"_s}, {u"quantity"_s, q("10000000000")}},
                                rows[2]};
    EXPECT_EQ(rewrittenWarehouseRows(db(), tooWide, &written, &error), fewer);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(u"DGOODS.quantity"_s)) << qPrintable(error);
}

namespace {

// Every field of the rows of OPITEM whose tradeno is `tradeno` but recno and tradeno, each as SQLite quotes it (so a
// figure stored as text or a text with blanks shows), in file order.
std::vector<std::string> quotedLines(engine::Database &db, const QString &tradeno)
{
    QStringList columns;
    for (const engine::FieldDef &f : db.table(u"OPITEM"_s)->fields)
        if (f.name != u"tradeno"_s)
            columns << u"quote(%1)"_s.arg(f.name);
    std::vector<std::string> lines;
    for (const QString &l : testsupport::queryColumn(
             db, u"SELECT %1 FROM OPITEM WHERE tradeno = ? ORDER BY recno"_s.arg(columns.join(u" || ' ' || "_s)),
             {tradeno}))
        lines.push_back(l.toStdString());
    return lines;
}

// The rows with `tradeno` as their first field.
std::vector<std::vector<detail::FieldValue>> under(const QString &tradeno,
                                                   std::vector<std::vector<detail::FieldValue>> rows)
{
    for (std::vector<detail::FieldValue> &row : rows)
        row.insert(row.begin(), {u"tradeno"_s, tradeno});
    return rows;
}

// What appending `rows` under `tradeno` one by one through appendRow stores (then rolled back), and its first
// refusal's message.
std::vector<std::string> appendedLines(engine::Database &db, const QString &tradeno,
                                       const std::vector<std::vector<detail::FieldValue>> &rows, QString *refusal)
{
    engine::Transaction t(db);
    for (const std::vector<detail::FieldValue> &row : under(tradeno, rows)) {
        if (!detail::appendRow(db, u"OPITEM"_s, row, refusal))
            return {};
    }
    return quotedLines(db, tradeno);
}

} // namespace

// Rows rewritten in place store what appending the given rows stores, byte for byte, whatever form each value is
// given in (a code with blanks, wider than its field or of Chinese characters cut at its width, a figure at other
// decimals, as a whole number or as text, a date as text or empty) and whatever form the stored row was in (a code
// stored with its blanks, a date in another form, a figure stored as text, a field the given row leaves out set):
// lines changed, lines removed and lines added. A value too wide for its field, on a stored line or on an added one,
// refuses the whole with appendRow's message, and the rollback leaves every row as it was.
TEST_F(TableRows, RowsRewrittenInPlaceStoreWhatAppendingThemStores)
{
    using Row = std::vector<detail::FieldValue>;
    const auto q = [](const char *v) { return QVariant::fromValue(dec(v)); };
    const QDate day(2026, 12, 30);
    const auto line = [&](const QVariant &goodno, const QVariant &qty, const QVariant &price, const QVariant &date,
                          const QVariant &gmark = u"A"_s, const QVariant &gtaxmark = u"1"_s) {
        return Row{{u"ctmno"_s, u"C0007"_s},  {u"goodno"_s, goodno},     {u"tradeqty"_s, qty},
                   {u"saleprice"_s, price},   {u"tradedate"_s, date},    {u"gmark"_s, gmark},
                   {u"gtaxmark"_s, gtaxmark}, {u"taxrate"_s, q("0.05")}, {u"line_no"_s, q("1")}};
    };
    const std::vector<Row> stored = {
        line(u"G1"_s, q("1"), q("10"), day),
        line(u"G2"_s, q("2"), q("20"), day),
        line(u"G3"_s, q("3"), q("30"), day),
        line(u"G4"_s, q("4"), q("40"), day),
    };
    const std::vector<Row> changed = {
        line(u"G1"_s, q("1"), q("10"), day),                        // as stored, stored otherwise
        line(u"G2   "_s, q("2.5"), q("20.12345"), u"2026-12-30"_s), // blanks, other decimals
        line(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s, 7, u"3.5"_s, QDate(), u"甲"_s, u"稅稅稅稅稅x"_s), // cut at the width
        line(u"ABCDEFGHIJKLMNOPQRS中"_s, q("-4"), q("0"), QString(), u"A"_s,
             u"ABCDEFGHIé"_s), // a character past the width
        line(u"貨號一"_s, q("5"), q("50"), day),
        line(u"ABCDEFGHIJKLMNOPQRS TUV"_s, q("6"), q("60"), day, QString(), QString()),
    };
    const std::vector<Row> fewer = {changed[4], changed[2]};
    const auto storeLines = [&](const std::vector<Row> &rows) {
        exec(u"DELETE FROM OPITEM"_s);
        engine::Transaction t(db());
        QString error;
        for (const Row &row : under(u"S1"_s, rows))
            ASSERT_TRUE(detail::appendRow(db(), u"OPITEM"_s, row, &error)) << qPrintable(error);
        ASSERT_TRUE(detail::appendRow(db(), u"OPITEM"_s, {{u"tradeno"_s, u"S9"_s}, {u"goodno"_s, u"G9"_s}}, &error));
        ASSERT_TRUE(t.commit());
        // Forms a row written through the fields never has, and a field the given rows leave out.
        exec(
            u"UPDATE OPITEM SET goodno = 'G1  ', tradedate = '2026/12/30', cost = 'x', pquan2 = '' WHERE goodno = 'G1'"_s);
        exec(u"UPDATE OPITEM SET rem = 'noted', pquan1 = 3 WHERE goodno = 'G2'"_s);
    };
    const auto rewritten = [&](const std::vector<Row> &rows, QString *error) {
        engine::Transaction t(db());
        const bool written =
            detail::rewriteRows(db(), u"OPITEM"_s, u"tradeno = ?"_s, {u"S1"_s}, under(u"S1"_s, rows), error);
        if (written) {
            EXPECT_TRUE(t.commit());
        }
        return written;
    };
    for (const auto &[what, rows] : {std::pair{"the same lines", stored}, std::pair{"changed and added", changed},
                                     std::pair{"fewer, moved", fewer}}) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(storeLines(stored));
        const std::vector<std::string> aside = quotedLines(db(), u"S9"_s);
        QString error;
        const std::vector<std::string> want = appendedLines(db(), u"T1"_s, rows, &error);
        ASSERT_EQ(want.size(), rows.size()) << qPrintable(error);
        ASSERT_TRUE(rewritten(rows, &error)) << qPrintable(error);
        EXPECT_EQ(quotedLines(db(), u"S1"_s), want);
        EXPECT_EQ(quotedLines(db(), u"S9"_s), aside);
    }

    // Too wide on the second stored line, and on the sixth line, added after the four stored.
    for (const size_t at : {size_t(1), size_t(5)}) {
        SCOPED_TRACE(at);
        std::vector<Row> tooWide = changed;
        tooWide[at] = line(u"G8"_s, q("10000000000"), q("1"), day);
        ASSERT_NO_FATAL_FAILURE(storeLines(stored));
        const std::vector<std::string> before = quotedLines(db(), u"S1"_s), aside = quotedLines(db(), u"S9"_s);
        QString refusal, error;
        EXPECT_TRUE(appendedLines(db(), u"T1"_s, tooWide, &refusal).empty());
        EXPECT_FALSE(rewritten(tooWide, &error));
        EXPECT_EQ(error, refusal);
        EXPECT_TRUE(error.contains(u"OPITEM.tradeqty"_s)) << qPrintable(error);
        EXPECT_EQ(quotedLines(db(), u"S1"_s), before);
        EXPECT_EQ(quotedLines(db(), u"S9"_s), aside);
    }
}
