// What the stock count print hands the report output: the stored lines of one warehouse in the order chosen, the
// line's cost beside the goods' as `gcost`, and the layout of each sheet and order.
#include "countfixture.h"

#include "inventory/chkstockprint.h"

using namespace counttest;

namespace {

class CountPrint : public CountDb
{
};

TEST_F(CountPrint, TheLinesOfOneWarehouseInTheOrderChosen)
{
    addGoods(u"B"_s, "0", "2");
    addGoods(u"A"_s, "0", "3");
    exec(u"UPDATE GOODS SET model = 'M2' WHERE goodno = 'A'"_s);
    exec(u"UPDATE GOODS SET model = 'M1' WHERE goodno = 'B'"_s);
    saveOk(u"C00001"_s, u"W"_s,
           {{u"B"_s, u"W"_s, "1", "2"},
            {u"A"_s, u"W"_s, "0", "1"},
            {u"Z"_s, u"W"_s, "0", "1"},
            {u"A"_s, u"V"_s, "0", "1"},
            {u"B"_s, u""_s, "0", "1"}},
           true);
    exec(u"UPDATE SGITEM SET cost = 50000 WHERE goodno = 'A'"_s);
    // The goods' cost moved since: the line keeps its own.
    exec(u"UPDATE GOODS SET cost = 40000 WHERE goodno = 'A'"_s);

    struct Case
    {
        int order;
        QString stno;
        QStringList rows; // goods/model/cost/gcost
    } const cases[] = {
        {1, u"W"_s, {u"B/M1/0/2"_s, u"A/M2/5/4"_s, u"Z//0/0"_s}},
        {3, u"W"_s, {u"A/M2/5/4"_s, u"B/M1/0/2"_s, u"Z//0/0"_s}},
        {4, u"W"_s, {u"Z//0/0"_s, u"B/M1/0/2"_s, u"A/M2/5/4"_s}},
        {2, u"V"_s, {u"A/M2/5/4"_s}},
        {1, u""_s, {u"B/M1/0/2"_s}}, // a blank warehouse: the lines without one
        {1, u"X"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        const documents::PrintRows t = inventory::countPrintRows(db(), {u"C00001"_s, c.stno, 2, c.order});
        QStringList got;
        for (size_t r = 0; r < t.rows.size(); ++r)
            got << u"%1/%2/%3/%4"_s.arg(
                t.at(r, u"goodno"_s).toString().trimmed(), t.at(r, u"model"_s).toString().trimmed(),
                plain(t.at(r, u"cost"_s).value<Decimal>()), plain(t.at(r, u"gcost"_s).value<Decimal>()));
        EXPECT_EQ(got, c.rows);
    }
    const QVariantMap values = inventory::countPrintValues(db(), {u"C00001"_s, u"W"_s, 2, 1});
    EXPECT_EQ(values.value(u"lddatadate"_s).toDate(), QDate(2026, 12, 21));
    EXPECT_EQ(values.value(u"lcTradeno"_s).toString(), u"C00001         "_s);
}

TEST_F(CountPrint, EachSheetAndOrderHasItsLayout)
{
    const char *const expected[2][5] = {{"rpchkst", "rpchkst", "rpchkst", "rpchkstm", "rpchkstm"},
                                        {"rpchkst1", "rpchkst1", "rpchkst1", "rpchkst1m", "rpchkst1m"}};
    for (int sheet = 1; sheet <= 2; ++sheet)
        for (int order = 1; order <= 5; ++order)
            EXPECT_EQ(inventory::countPrintLayout(sheet, order), QString::fromLatin1(expected[sheet - 1][order - 1]));
}

} // namespace
