// The sales side's period lists over the kit's list run, without windows: one table of cases over the member
// table per group of lists (ranges, orders by calendar date, the header tax on the last line, the package format,
// a line whose header or goods is missing, contains-tests exact, the salesperson as typed, reversed and empty
// selections), the salesperson's totals, the picking matrix, the latest lines and the deliveries by person.

#include "receivables/salesperiodfixture.h"

namespace {

using namespace rectest;
using documents::ListInputs;
using receivables::salesPeriodList;

struct Case
{
    const char *member;
    QHash<QString, QVariantList> values;
    QStringList fields;
    QStringList rows;
    int option = 1;
    const char *layout = nullptr;
    const char *format = "0"; // the sales print format, 1/282
};

class SalesListCases : public SalesListTest
{
protected:
    void check(const std::vector<Case> &cases)
    {
        const int before = workTables();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.member) + " option " + std::to_string(c.option) + " " +
                         c.fields.join(u',').toStdString());
            mark(u'1', 282, u8(c.format));
            QString layout;
            const auto rows = run(salesPeriodList(u8(c.member)), {c.values, c.option}, c.fields, &layout);
            ASSERT_TRUE(rows);
            EXPECT_EQ(*rows, c.rows);
            if (c.layout) {
                EXPECT_EQ(layout, u8(c.layout));
            }
            EXPECT_EQ(workTables(), before) << "the work table goes with the run";
        }
    }
};

// Quotations, sales, returns and receipts.
class PeriodListsOfDocuments : public SalesListCases
{
protected:
    void SetUp() override
    {
        SalesListCases::SetUp();
        // T01 three lines, the last in packages; T02 one line dated earlier; T09 a line without a header.
        sale("T01", "C02", QDate(2024, 10, 3), "15",
             {{u"recpno"_s, u"INV1"_s}, {u"salesno"_s, u"S1"_s}, {u"amount"_s, num("999")}});
        sale("T02", "C01", QDate(2024, 10, 1), "5");
        saleLine("T01", "C02", QDate(2024, 10, 3), "G1", "2", "10");
        saleLine("T01", "C02", QDate(2024, 10, 3), "G2", "1", "5");
        saleLine("T01", "C02", QDate(2024, 10, 3), "G1", "24", "10",
                 {{u"pqty1"_s, num("2")}, {u"saleprice2"_s, num("120")}});
        saleLine("T02", "C01", QDate(2024, 10, 1), "G2", "1", "50");
        saleLine("T09", "C01", QDate(2024, 10, 5), "G9", "1", "3");
        // Two quotations: every line keeps the whole tax and total.
        add(u"QUOT"_s, {{u"quotno"_s, u"Q1"_s},
                        {u"ctmno"_s, u"C01"_s},
                        {u"datadate"_s, QDate(2024, 10, 2)},
                        {u"tax"_s, num("7")},
                        {u"tamount"_s, num("107")}});
        add(u"QUOT"_s, {{u"quotno"_s, u"Q2"_s},
                        {u"ctmno"_s, u"C02"_s},
                        {u"datadate"_s, QDate(2023, 9, 30)},
                        {u"tax"_s, num("3")},
                        {u"tamount"_s, num("63")}});
        for (const auto &[no, ctm, date, goods] : {std::tuple{"Q2", "C02", QDate(2023, 9, 30), "G1"},
                                                   {"Q1", "C01", QDate(2024, 10, 2), "G1"},
                                                   {"Q1", "C01", QDate(2024, 10, 2), "G2"}})
            add(u"QITEM"_s,
                {{u"quotno"_s, u8(no)}, {u"ctmno"_s, u8(ctm)}, {u"datadate"_s, date}, {u"goodno"_s, u8(goods)}});
        add(u"OUTBACK"_s, {{u"tradeno"_s, u"B1"_s},
                           {u"ctmno"_s, u"C01"_s},
                           {u"tradedate"_s, QDate(2024, 10, 4)},
                           {u"tax"_s, num("2")},
                           {u"remark"_s, u"退回"_s}});
        line(u"OBITEM"_s, "B1", "C01", QDate(2024, 10, 4), "G1", "1", "10");
        line(u"OBITEM"_s, "B1", "C01", QDate(2024, 10, 4), "G2", "1", "5");
        for (const auto &[no, date, ctm] : {std::tuple{"R1", QDate(2024, 10, 2), "C02"},
                                            {"R2", QDate(2024, 10, 1), "C01"},
                                            {"R3", QDate(2023, 12, 31), "C01"}})
            add(u"CASHIN"_s, {{u"cashino"_s, u8(no)}, {u"datadate"_s, date}, {u"ctmno"_s, u8(ctm)}});
    }
};

TEST_F(PeriodListsOfDocuments, EachMembersSelectionOrderTaxAndLineAmount)
{
    const QStringList sales{u"tradeno"_s,   u"goodno"_s,  u"tax"_s,     u"tradeqty"_s,
                            u"saleprice"_s, u"iamount"_s, u"frecpno"_s, u"ctmname"_s};
    const auto all = everything();
    check({
        // By date, then number: only T01's last line keeps its tax; the line amount replaces the header's; a
        // line without a header is listed with empty header columns.
        {"pdayoc",
         all,
         sales,
         {u"T02 G2 5 1 50 50  客戶C01"_s, u"T01 G1 0 2 10 20 INV1 客戶C02"_s, u"T01 G2 0 1 5 5 INV1 客戶C02"_s,
          u"T01 G1 15 24 10 240 INV1 客戶C02"_s, u"T09 G9 0 1 3 3  客戶C01"_s},
         1,
         "rpdayoc"},
        // By customer, then date: the document stays together and keeps its tax on its last line.
        {"pdayoc",
         all,
         {u"tradeno"_s, u"tax"_s},
         {u"T02 5"_s, u"T09 0"_s, u"T01 0"_s, u"T01 0"_s, u"T01 15"_s},
         2,
         "rpdayoc"},
        // The package format: package quantity at the package price.
        {"pdayoc",
         with(all, {{"ctm", codes("C02", "C02")}}),
         {u"tradeqty"_s, u"saleprice"_s, u"iamount"_s},
         {u"0 0 0"_s, u"0 0 0"_s, u"2 120 240"_s},
         1,
         nullptr,
         "6"},
        {"pdayoc", with(all, {{"date", days(kLast, kFirst)}}), sales, {}},
        {"pdayoc", with(all, {{"ctm", codes("C02", "C01")}}), sales, {}},
        // Quotations by the header's customer, then the header's date; every line its quotation's tax and total.
        {"pdayqc",
         all,
         {u"quotno"_s, u"goodno"_s, u"tax"_s, u"tamount"_s, u"ctmname"_s},
         {u"Q1 G1 7 107 客戶C01"_s, u"Q1 G2 7 107 客戶C01"_s, u"Q2 G1 3 63 客戶C02"_s},
         1,
         "rpdayqc"},
        {"pdayqc", with(all, {{"goods", codes("G2", "G2")}}), {u"quotno"_s, u"goodno"_s}, {u"Q1 G2"_s}},
        // Returns: the header's tax on the last line, its salesperson and remark beside each.
        {"pdayob",
         all,
         {u"tradeno"_s, u"goodno"_s, u"tax"_s, u"remark"_s},
         {u"B1 G1 0 退回"_s, u"B1 G2 2 退回"_s},
         1,
         "rpdayob"},
        {"pdayob", with(all, {{"goods", codes("G2", "G5")}}), {u"goodno"_s, u"tax"_s}, {u"G2 2"_s}},
        // Receipts in calendar order under both options, only the layout differing.
        {"pdayci",
         all,
         {u"cashino"_s, u"ctmname"_s},
         {u"R3 客戶C01"_s, u"R2 客戶C01"_s, u"R1 客戶C02"_s},
         1,
         "rpdayci"},
        {"pdayci", all, {u"cashino"_s}, {u"R3"_s, u"R2"_s, u"R1"_s}, 2, "rpdaycck"},
        {"pdayci", with(all, {{"ctm", codes("C02", "C02")}}), {u"cashino"_s}, {u"R1"_s}},
    });
}

// Sales by goods and a salesperson's sales.
class GoodsAndSalespersonDetails : public SalesListCases
{
protected:
    void SetUp() override
    {
        SalesListCases::SetUp();
        // A1 at 30.5 with tax 10, A2 at rate 0 with tax 50, both of S1; A3 of S10; A9 a line without a header.
        sale("A1", "C01", QDate(2024, 10, 3), "10",
             {{u"salesno"_s, u"S1"_s}, {u"udfkey2"_s, u"XA1Y"_s}, {u"exrate"_s, num("30.5")}});
        sale("A2", "C02", QDate(2024, 10, 4), "50", {{u"salesno"_s, u"S1"_s}, {u"udfkey2"_s, u"B22"_s}});
        sale("A3", "C02", QDate(2024, 10, 2), "8", {{u"salesno"_s, u"S10"_s}});
        saleLine("A1", "C01", QDate(2024, 10, 3), "G1", "1", "2", {{u"rem"_s, u"XABY"_s}, {u"exrate"_s, num("30.5")}});
        saleLine("A1", "C01", QDate(2024, 10, 3), "G2", "1", "4", {{u"rem"_s, u"ab"_s}, {u"exrate"_s, num("30.5")}});
        saleLine("A2", "C02", QDate(2024, 10, 4), "G1", "2", "3");
        saleLine("A3", "C02", QDate(2024, 10, 2), "G5", "1", "1");
        saleLine("A9", "C01", QDate(2024, 10, 5), "G1", "1", "1", {{u"rem"_s, u"AB"_s}});
    }
};

TEST_F(GoodsAndSalespersonDetails, EachMembersSelectionAndContainsTests)
{
    const auto all = everything();
    const QStringList goods{u"goodno"_s, u"tradeno"_s, u"tax"_s};
    const QStringList lines{u"tradeno"_s, u"goodno"_s, u"tax"_s, u"salesno"_s};
    auto og = [&](std::initializer_list<std::pair<const char *, QVariantList>> more) { return with(all, more); };
    check({
        // By goods, then date, then customer; every line its document's whole tax.
        {"pdayog", all, goods, {u"G1 A1 10"_s, u"G1 A2 50"_s, u"G1 A9 0"_s, u"G2 A1 10"_s, u"G5 A3 8"_s}, 1, "rpdayog"},
        // The remark contains the text as one piece, upper and lower case apart.
        {"pdayog", og({{"rem", {u"AB"_s}}}), goods, {u"G1 A1 10"_s, u"G1 A9 0"_s}},
        {"pdayog", og({{"rem", {u"ab"_s}}}), goods, {u"G2 A1 10"_s}},
        // A user field's text: lines of other documents and lines without a header go.
        {"pdayog", og({{"udfkey2", {u"A1"_s}}}), goods, {u"G1 A1 10"_s, u"G2 A1 10"_s}},
        {"pdayog", og({{"udfkey2", {u"a1"_s}}}), goods, {}},
        {"pdayog", og({{"goods", codes("G2", "G5")}, {"ctm", codes("C01", "C01")}}), goods, {u"G2 A1 10"_s}},
        {"pdayog", og({{"rem", {u"AB"_s}}}), {u"iamount"_s}, {u"2"_s, u"1"_s}},
        {"pdayog", og({{"ctm", codes("C02", "C02")}}), {u"tradeqty"_s, u"iamount"_s}, {u"2 6"_s, u"1 1"_s}},
        // The salesperson as typed: a shorter code every code it begins, the whole padded code that one alone,
        // a blank box every document with a header; by date, then number, the tax on the last line.
        {"PDAYOS",
         with(all, {{"sales", {u"S1"_s}}}),
         lines,
         {u"A3 G5 8 S10"_s, u"A1 G1 0 S1"_s, u"A1 G2 10 S1"_s, u"A2 G1 50 S1"_s},
         1,
         "rpdayos"},
        {"pdayos",
         with(all, {{"sales", {u"S1        "_s}}}),
         lines,
         {u"A1 G1 0 S1"_s, u"A1 G2 10 S1"_s, u"A2 G1 50 S1"_s}},
        {"pdayos", with(all, {{"sales", {u""_s}}}), {u"tradeno"_s}, {u"A3"_s, u"A1"_s, u"A1"_s, u"A2"_s}},
        {"pdayos", with(all, {{"sales", {u"S2"_s}}}), lines, {}},
    });
}

// The salesperson's totals in local currency: 10 × 30.5 + 50 = 355, and 2 × 30.5 + 4 × 30.5 + 6 = 189.
TEST_F(GoodsAndSalespersonDetails, TheSalespersonsTotalsInLocalCurrency)
{
    const documents::ListMember &os = salesPeriodList(u"pdayos"_s);
    ASSERT_TRUE(os.values);
    EXPECT_EQ(os.name, u"PDAYOS"_s);
    EXPECT_EQ(os.emptyMessage, u"S無資料"_s);
    const auto rows = table(os, {with(everything(), {{"sales", {u"S1        "_s}}}), 1});
    ASSERT_TRUE(rows);
    const QVariantMap values = os.values(*rows);
    EXPECT_EQ(testsupport::plainNumber(values.value(u"nTaxamt"_s).value<engine::Decimal>().toString()), u"355"_s);
    EXPECT_EQ(testsupport::plainNumber(values.value(u"nAmtamt"_s).value<engine::Decimal>().toString()), u"189"_s);
}

// The picking list, the latest sales and the deliveries.
class PickingLatestAndDeliveries : public SalesListTest
{
};

// C01 took G2 × 3 and G5 × 1, C02 G1 × 4 and G5 × 2: columns C01, C02, rows G2 (3, 0), G5 (1, 2), G1 (0, 4); a
// warehouse left out, a salesperson or a delivery person that does not match leaves a document's lines out.
TEST_F(PickingLatestAndDeliveries, ThePickingMatrix)
{
    const QDate day(2024, 10, 8);
    sale("P1", "C01", day, "0", {{u"stno"_s, u"W1"_s}, {u"salesno"_s, u"S1"_s}, {u"sender"_s, u"老王"_s}});
    sale("P2", "C02", day, "0", {{u"stno"_s, u"W2"_s}, {u"salesno"_s, u"S10"_s}, {u"sender"_s, u"小王"_s}});
    saleLine("P1", "C01", day, "G2", "3", "1");
    saleLine("P1", "C01", day, "G5", "1", "1");
    saleLine("P2", "C02", day, "G1", "4", "1");
    saleLine("P2", "C02", day, "G5", "2", "1");
    saleLine("P9", "C01", day, "G1", "9", "1"); // no header: never counted
    auto matrix = [&](const QHash<QString, QVariantList> &values) {
        const auto rows = table(salesPeriodList(u"pdayoc2"_s), {values, 1});
        QString error;
        const auto m = rows ? receivables::pickingList(*rows, &error) : std::nullopt;
        EXPECT_TRUE(m) << error.toStdString();
        QStringList keys;
        for (const QString &k : m ? m->columnKeys : QStringList())
            keys << k.trimmed();
        return m ? keys.join(u',') + u" | "_s +
                       testsupport::printRows(m->table, {u"goodno"_s, u"N01"_s, u"N02"_s, u"N03"_s, u"goodname"_s})
                           .join(u'|')
                 : QString();
    };
    const auto all = everything();
    EXPECT_EQ(matrix(all), u"C01,C02 | G2 3 0 0 螺帽|G5 1 2 0 墊片|G1 0 4 0 螺絲"_s);
    EXPECT_EQ(matrix(with(all, {{"stock", codes("", "W1")}})), u"C01 | G2 3 0 0 螺帽|G5 1 0 0 墊片"_s);
    EXPECT_EQ(matrix(with(all, {{"sales", {u"S1"_s}}})), u"C01 | G2 3 0 0 螺帽|G5 1 0 0 墊片"_s)
        << "the salesperson equal, not a prefix";
    EXPECT_EQ(matrix(with(all, {{"sender", {u"王"_s}}})), u"C01,C02 | G2 3 0 0 螺帽|G5 1 2 0 墊片|G1 0 4 0 螺絲"_s);
    EXPECT_EQ(matrix(with(all, {{"sales", {u"S10"_s}}, {"sender", {u"老王"_s}}})), u" | "_s) << "both must match";
    saleLine("P1", "C01", day, "G2", "2", "1");
    EXPECT_EQ(matrix(with(all, {{"ctm", codes("C01", "C01")}})), u"C01 | G2 5 0 0 螺帽|G5 1 0 0 墊片"_s);
}

// Sixteen customers: the sixteenth in code order gets no column, and a goods only it took still gets its row.
TEST_F(PickingLatestAndDeliveries, TheSixteenthCustomerGetsNoColumn)
{
    const QDate day(2024, 10, 8);
    for (int k = 1; k <= 16; ++k) {
        const QByteArray no = "D" + QByteArray::number(k).rightJustified(2, '0');
        add(u"CTM"_s, {{u"ctmno"_s, QString::fromLatin1(no)}, {u"ctmname"_s, u"客戶"_s + QString::fromLatin1(no)}});
        sale(no.constData(), no.constData(), day, "0");
        saleLine(no.constData(), no.constData(), day, "G1", "1", "1");
    }
    saleLine("D16", "D16", day, "G2", "7", "1");
    const auto rows = table(salesPeriodList(u"pdayoc2"_s), {with(everything(), {{"ctm", codes("D", "DZ")}}), 1});
    ASSERT_TRUE(rows);
    QString error;
    const auto m = receivables::pickingList(*rows, &error);
    ASSERT_TRUE(m) << error.toStdString();
    ASSERT_EQ(m->columnKeys.size(), 15);
    EXPECT_EQ(m->columnKeys.last().trimmed(), u"D15"_s);
    QStringList cells;
    for (int k = 1; k <= 15; ++k)
        cells << u"N%1"_s.arg(k, 2, 10, QChar(u'0'));
    EXPECT_EQ(testsupport::printRows(m->table, {u"goodno"_s}), (QStringList{u"G1"_s, u"G2"_s}));
    EXPECT_EQ(testsupport::printRows(m->table, cells),
              (QStringList{u"1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"_s, u"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"_s}));
    const QVariantMap values = receivables::pickingValues(*m);
    EXPECT_EQ(values.value(u"lcCn15"_s).toString().trimmed(), u"D15"_s);
    EXPECT_EQ(values.value(u"lcN01"_s).toString().trimmed(), u"客戶D01"_s);
}

// The latest line per customer and goods of the period, with its own price and quantity; of two on the latest
// date the greater number.
TEST_F(PickingLatestAndDeliveries, TheLatestSalePerCustomerAndGoods)
{
    saleLine("L1", "C01", QDate(2024, 10, 3), "G1", "5", "100");
    saleLine("L2", "C01", QDate(2024, 10, 20), "G1", "2", "95");
    saleLine("L4", "C01", QDate(2024, 10, 20), "G2", "1", "7");
    saleLine("L3", "C01", QDate(2024, 10, 20), "G2", "1", "8");
    saleLine("L5", "C02", QDate(2023, 1, 5), "G1", "1", "90");
    saleLine("L6", "C02", QDate(2024, 11, 1), "G1", "1", "80");
    const QStringList fields{u"ctmno"_s, u"goodno"_s, u"tradedate"_s, u"tradeno"_s, u"tradeqty"_s, u"saleprice"_s};
    const documents::ListMember &oc3 = salesPeriodList(u"pdayoc3"_s);
    EXPECT_EQ(
        run(oc3, {everything(), 1}, fields),
        (QStringList{u"C01 G1 2024-10-20 L2 2 95"_s, u"C01 G2 2024-10-20 L4 1 7"_s, u"C02 G1 2024-11-01 L6 1 80"_s}));
    EXPECT_EQ(
        run(oc3, {with(everything(), {{"date", days(kFirst, QDate(2024, 10, 31))}}), 1}, fields),
        (QStringList{u"C01 G1 2024-10-20 L2 2 95"_s, u"C01 G2 2024-10-20 L4 1 7"_s, u"C02 G1 2023-01-05 L5 1 90"_s}))
        << "the latest of the period";
}

// The deliveries: persons in code order, the blank one first, each with its lines by date and number and the tax
// on each document's last line; the sender contained exactly; the totals list of headers.
TEST_F(PickingLatestAndDeliveries, TheDeliveriesByPerson)
{
    sale("E1", "C01", QDate(2024, 10, 5), "5", {{u"sender"_s, u"X1"_s}});
    sale("E2", "C02", QDate(2024, 10, 4), "9");
    sale("E3", "C01", QDate(2024, 10, 3), "4", {{u"sender"_s, u"AX1"_s}});
    saleLine("E1", "C01", QDate(2024, 10, 5), "G1", "1", "1");
    saleLine("E1", "C01", QDate(2024, 10, 5), "G2", "1", "1");
    saleLine("E2", "C02", QDate(2024, 10, 4), "G1", "1", "1");
    saleLine("E3", "C01", QDate(2024, 10, 3), "G5", "1", "1");
    auto persons = [&](const char *member, const char *sender) {
        const auto rows = table(salesPeriodList(u8(member)), {with(everything(), {{"sender", {u8(sender)}}}), 1});
        QStringList out;
        for (const auto &[person, r] : receivables::rowsBySender(rows ? *rows : documents::PrintRows{}))
            out << u"[%1] %2"_s.arg(person, testsupport::printRows(r, {u"tradeno"_s, u"tax"_s}).join(u','));
        return out;
    };
    EXPECT_EQ(persons("pdsender", ""), (QStringList{u"[] E2 9"_s, u"[AX1] E3 4"_s, u"[X1] E1 0,E1 5"_s}));
    EXPECT_EQ(persons("pdsender", "X1"), (QStringList{u"[AX1] E3 4"_s, u"[X1] E1 0,E1 5"_s}));
    EXPECT_EQ(persons("pdsender", "x1"), QStringList());
    EXPECT_EQ(persons("pdsendert", ""), (QStringList{u"[] E2 9"_s, u"[AX1] E3 4"_s, u"[X1] E1 5"_s}));
}

} // namespace
