// The sales return's rules without a window: the price a line takes, the goods a typed code names, the lines
// the save keeps and the figures it stores, the copy of a sale by both roads and the lines of a bulk fill.

#include "outpbackfixture.h"

#include "documents/salelines.h"
#include "runtime/settings.h"

namespace outpbacktest {
namespace {

class OutpbackRules : public OutpbackTest
{
protected:
    void sale(const QString &tradeno, const QDate &date, const QString &goodno, const char *price,
              const QString &ctmno = u"C001"_s)
    {
        add(u"OPITEM"_s, {{u"tradeno"_s, tradeno},
                          {u"ctmno"_s, ctmno},
                          {u"tradedate"_s, date},
                          {u"goodno"_s, goodno},
                          {u"tradeqty"_s, num("2")},
                          {u"saleprice"_s, num(price)}});
    }
    // The price a line of G1 typed at `typed` takes when its code is left.
    QString priceTaken(const char *typed)
    {
        typeReturn({{u"G1"_s, "1", typed}});
        lines()->first();
        returns::takeReturnLineDefaults(db(), *lines(), *header(), 0);
        const QString p = plainNumber(lines()->number(u"saleprice"_s).toString());
        header()->tableRevert(true);
        lines()->tableRevert(true);
        return p;
    }
};

// The return price mode (1/290) by the customer's level and sale history; a typed price stays.
TEST_F(OutpbackRules, TheLinePriceByModeLevelAndHistory)
{
    exec(u"UPDATE GOODS SET listprice3 = 2500000 WHERE goodno = 'G1'"_s);
    struct Case
    {
        const char *name, *mode;
        int level;
        bool history;
        const char *typed, *price;
    };
    const Case cases[] = {
        {"mode 0: the list price", "0", 3, true, "0", "333"},
        {"mode 1, never sold: the list price", "1", 0, false, "0", "333"},
        {"mode 1: the latest date, among equal dates the greatest sale number", "1", 0, true, "0", "120"},
        {"mode 2, level 0: the list price", "2", 0, true, "0", "333"},
        {"mode 2, level 3: listprice3", "2", 3, true, "0", "250"},
        {"mode 2, level 4 without listprice4: the list price", "2", 4, true, "0", "333"},
        {"a typed price stays", "1", 0, true, "99", "99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM OPITEM"_s);
        if (c.history) {
            sale(u"A00009"_s, QDate(2026, 5, 1), u"G1"_s, "80");
            sale(u"A00003"_s, QDate(2026, 6, 1), u"G1"_s, "110");
            sale(u"A00005"_s, QDate(2026, 6, 1), u"G1"_s, "120");
            sale(u"A00004"_s, QDate(2026, 6, 1), u"G1"_s, "115");
        }
        exec(u"UPDATE CTM SET outside = %1"_s.arg(c.level));
        mark(u'1', 290, QString::fromLatin1(c.mode));
        EXPECT_EQ(priceTaken(c.typed), QString::fromLatin1(c.price));
    }
    // The latest sale priced 0 gives the list price under mode 1.
    exec(u"DELETE FROM OPITEM"_s);
    sale(u"A00001"_s, QDate(2026, 6, 1), u"G1"_s, "0");
    mark(u'1', 290, u"1"_s);
    EXPECT_EQ(priceTaken("0"), u"333"_s);
}

// Under 1/248 "1" a text that is one goods' barcode and another's code names the goods of the barcode; by code it
// names the other. Unknown texts are refused with each mode's message.
TEST_F(OutpbackRules, BarcodeFirstVersusCode)
{
    addGoods(u"B1"_s, "10", "0");
    exec(u"UPDATE GOODS SET gbarcode = 'G2' WHERE goodno = 'B1'"_s);
    struct Case
    {
        const char *mode;
        QString typed;
        QString goods, message;
    };
    const Case cases[] = {
        {"1", u"G2"_s, u"B1"_s, {}},
        {"0", u"G2"_s, u"G2"_s, {}},
        {"1", u"G1"_s, u"G1"_s, {}},
        {"1", u"ZZ"_s, {}, u"S 資料不存,在請重新輸入"_s},
        {"0", u"ZZ"_s, {}, u"S 資料不存在,請重新輸入"_s},
        {"0", u"G1X"_s.repeated(8), {}, u"S 資料不存在,請重新輸入"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode + (u' ' + c.typed).toStdString());
        mark(u'1', 248, QString::fromLatin1(c.mode));
        QString message;
        EXPECT_EQ(returns::returnedGoods(db(), c.typed, &message).value_or(QString()), c.goods);
        EXPECT_EQ(message, c.message);
    }
}

// The save keeps the lines with goods, a quantity and a number, their numbers as they stand; more than 999 kept
// lines refuse the save before anything changes.
TEST_F(OutpbackRules, TheLinesTheSaveKeeps)
{
    typeReturn({{u"G1"_s, "1", "10", 1},
                {u"G2"_s, "2", "10", 0},
                {QString(), "3", "10", 3},
                {u"G1"_s, "0", "10", 4},
                {u"G2"_s, "5", "10", 7}});
    const returns::PreparedReturn p =
        returns::prepareSalesReturn(views(), returns::salesReturnPreparation(*header(), 0));
    EXPECT_TRUE(p.refusal.isEmpty());
    EXPECT_EQ(p.prepared.lines, 2);
    EXPECT_EQ(bufferedLines(), (QStringList{u"1:G1:1:10"_s, u"7:G2:5:10"_s}));
    EXPECT_EQ(plainNumber(header()->number(u"amount"_s).toString()), u"60"_s);
    header()->tableRevert(true);
    lines()->tableRevert(true);

    // A thousand lines, numbered within the five places of line_no.
    QList<Line> many;
    for (int i = 0; i < returns::kMaxReturnLines + 1; ++i)
        many.push_back({u"G1"_s, "1", "1", 1 + i % returns::kMaxReturnLines});
    typeReturn(many);
    const returns::PreparedReturn refused =
        returns::prepareSalesReturn(views(), returns::salesReturnPreparation(*header(), 0));
    EXPECT_EQ(refused.refusal, u"S 銷退明細超過999筆,請分成多張銷退單"_s);
    EXPECT_EQ(bufferedLines().size(), returns::kMaxReturnLines + 1) << "nothing dropped";
    EXPECT_TRUE(header()->number(u"amount"_s).isZero()) << "nothing written";
}

// The header tax rule and the line taxes by tax kind, the tax typed or not (2/121), the difference on the first
// line with an amount in grid order.
TEST_F(OutpbackRules, TheTaxByKindTypedOrNot)
{
    struct Case
    {
        const char *name;
        int taxmark;
        bool typedOn;
        const char *typed;
        QList<Line> lines;
        const char *amount, *tax, *tamount, *tax2;
        QStringList taxamt;
    };
    const Case cases[] = {
        {"added: 666, 33, 17 and 17 less 1 on the first",
         1,
         false,
         "0",
         {{u"G1"_s, "1", "333"}, {u"G2"_s, "1", "333"}},
         "666",
         "33",
         "699",
         "0",
         {u"16"_s, u"17"_s}},
        {"added, the first in grid order takes the difference",
         1,
         false,
         "0",
         {{u"G1"_s, "1", "333", 5}, {u"G2"_s, "1", "333", 2}},
         "666",
         "33",
         "699",
         "0",
         {u"16"_s, u"17"_s}},
        {"included, not typed: no tax, the contained one in tax2",
         2,
         false,
         "0",
         {{u"G1"_s, "1", "105"}},
         "105",
         "0",
         "105",
         "5",
         {u"5"_s}},
        {"exempt", 3, false, "0", {{u"G1"_s, "1", "100"}}, "100", "0", "100", "0", {u"0"_s}},
        {"exempt, a typed tax stands and is added",
         3,
         true,
         "7",
         {{u"G1"_s, "1", "100"}},
         "100",
         "7",
         "107",
         "0",
         {u"0"_s}},
        {"added, typed on: a typed tax stands",
         1,
         true,
         "20",
         {{u"G1"_s, "1", "333"}},
         "333",
         "20",
         "353",
         "0",
         {u"20"_s}},
        {"added, typed on: 0 is computed", 1, true, "0", {{u"G1"_s, "1", "333"}}, "333", "17", "350", "0", {u"17"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mark(u'2', 121, c.typedOn ? u"1"_s : u"0"_s);
        typeReturn(c.lines, c.taxmark);
        header()->setValue(u"tax"_s, num(c.typed));
        const returns::PreparedReturn p =
            returns::prepareSalesReturn(views(), returns::salesReturnPreparation(*header(), 0));
        ASSERT_TRUE(p.refusal.isEmpty() && p.prepared.refused.isEmpty());
        EXPECT_EQ(plainNumber(header()->number(u"amount"_s).toString()), QString::fromLatin1(c.amount));
        EXPECT_EQ(plainNumber(header()->number(u"tax"_s).toString()), QString::fromLatin1(c.tax));
        EXPECT_EQ(plainNumber(header()->number(u"tamount"_s).toString()), QString::fromLatin1(c.tamount));
        EXPECT_EQ(plainNumber(header()->number(u"tax2"_s).toString()), QString::fromLatin1(c.tax2));
        QStringList taxamt;
        for (bool more = lines()->first(); more; more = lines()->next())
            taxamt << plainNumber(lines()->number(u"taxamt"_s).toString());
        EXPECT_EQ(taxamt, c.taxamt);
        header()->tableRevert(true);
        lines()->tableRevert(true);
    }
}

// The copy of a sale: No keeps the lines typed; a second copy leaves only the second sale's lines; on road 2 the
// sale's customer, address, currency and rate come with it; a sale not on file is "S 無資料".
TEST_F(OutpbackRules, TheCopyOfASaleByBothRoads)
{
    sale(u"A00001"_s, QDate(2026, 6, 1), u"G1"_s, "300");
    sale(u"A00001"_s, QDate(2026, 6, 1), u"G2"_s, "0");
    add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"外幣客戶"_s}, {u"addresss"_s, u"東京"_s}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"A00002"_s},
                    {u"ctmno"_s, u"C002"_s},
                    {u"addresss"_s, u"東京一丁目"_s},
                    {u"curtype"_s, u"JPY"_s},
                    {u"exrate"_s, num("0.25")}});
    sale(u"A00002"_s, QDate(2026, 7, 1), u"G2"_s, "1000", u"C002"_s);
    mark(u'3', 35, u"02"_s);
    const auto copy = [this](const QString &number, returns::SaleRoad road, bool yes) {
        return returns::copySale(
            views(), number, road, [yes] { return yes; }, 0, kToday);
    };

    typeReturn({{u"G2"_s, "9", "1"}});
    EXPECT_FALSE(copy(u"A00001"_s, returns::SaleRoad::CustomerList, false).copied);
    EXPECT_EQ(bufferedLines(), QStringList{u"1:G2:9:1"_s}) << "No keeps the lines";
    EXPECT_EQ(header()->text(u"otradeno"_s).trimmed(), u"A00001"_s) << "the number stays on road 1";

    EXPECT_TRUE(copy(u"A00001"_s, returns::SaleRoad::CustomerList, true).copied);
    EXPECT_EQ(bufferedLines(), (QStringList{u"1:G1:2:300"_s, u"2:G2:2:333"_s, u"3::0:0"_s, u"4::0:0"_s}))
        << "the sale's prices and quantities, a zero price by the return price mode, two blank lines";
    EXPECT_TRUE(copy(u"A00002"_s, returns::SaleRoad::CustomerList, true).copied);
    EXPECT_EQ(bufferedLines(), (QStringList{u"1:G2:2:1000"_s, u"2::0:0"_s, u"3::0:0"_s})) << "only the second sale";
    EXPECT_EQ(copy(u"A09999"_s, returns::SaleRoad::CustomerList, true).message, u"S 無資料"_s);
    header()->tableRevert(true);
    lines()->tableRevert(true);

    typeReturn({});
    header()->setValue(u"ctmno"_s, QString());
    EXPECT_TRUE(copy(u"A00002"_s, returns::SaleRoad::TypedNumber, true).copied);
    EXPECT_EQ(header()->text(u"ctmno"_s).trimmed(), u"C002"_s);
    EXPECT_EQ(header()->text(u"addresss"_s).trimmed(), u"東京一丁目"_s);
    EXPECT_EQ(header()->text(u"curtype"_s).trimmed(), u"JPY"_s);
    EXPECT_EQ(plainNumber(header()->number(u"exrate"_s).toString()), u"0.25"_s);
    EXPECT_EQ(plainNumber(header()->number(u"amount"_s).toString()), u"2000"_s);
    EXPECT_TRUE(returns::customerSales(db(), u"C009"_s).empty());
    EXPECT_EQ(returns::customerSales(db(), u"C001"_s).size(), 1u);
}

// The bulk fill keeps typed lines, drops empty ones, appends the ticked goods (a goods ticked twice twice) with
// the standard cost undivided and the return price, renumbered, no blank lines.
TEST_F(OutpbackRules, TheBulkFillOfLines)
{
    typeReturn({{u"G1"_s, "4", "10"}, {QString(), "0", "0"}});
    header()->setValue(u"exrate"_s, num("2"));
    QString error;
    const QString list = documents::createBulkList(*m_session, &error);
    ASSERT_FALSE(list.isEmpty()) << error.toStdString();
    engine::TableCursor *t = m_session->tableCursor(list);
    for (const auto &[goods, ticked] : {std::pair{u"G2"_s, 1}, std::pair{u"G1"_s, 0}, std::pair{u"G2"_s, 1}}) {
        t->appendBlank();
        t->setValue(u"chktype"_s, QVariant::fromValue(Decimal::fromInt(ticked)));
        t->setValue(u"goodno"_s, goods);
        t->setValue(u"tradeqty"_s, num("3"));
        t->setValue(u"cost"_s, num("200"));
        t->setValue(u"scost"_s, num("150"));
        t->setValue(u"listprice"_s, num("333"));
        t->setValue(u"saleprice2"_s, num("333"));
    }
    const documents::BulkFillResult r = returns::fillReturnLines(views(), list, 0);
    EXPECT_EQ(r.appended, 2);
    EXPECT_EQ(r.dropped, 1);
    EXPECT_EQ(bufferedLines(), (QStringList{u"1:G1:4:10"_s, u"2:G2:3:333"_s, u"3:G2:3:333"_s}));
    lines()->last();
    EXPECT_EQ(plainNumber(lines()->number(u"cost"_s).toString()), u"150"_s);
    EXPECT_EQ(plainNumber(header()->number(u"amount"_s).toString()), u"2038"_s);
}

} // namespace
} // namespace outpbacktest
