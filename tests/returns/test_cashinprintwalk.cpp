// The clerk's walk from the receipt window to its print, by keys: a stored receipt settling two sales and offsetting
// a return, Alt+P, the preview of `pcashin` recorded: both sections, the whole amounts, the customer's name.

#include "support/settlementprintwalk.h"

#include "returns/cashin.h"
#include "returns/returnswindows.h"

namespace settlementwalk {
namespace {

// Stores an already settled receipt directly in the tables, so the test covers only the printing
// and not the spreading or saving. The amounts have to agree across the tables by hand, because no
// window computes them here.
class CashinPrintWalk : public SettlementPrintWalk
{
protected:
    void SetUp() override
    {
        SettlementPrintWalk::SetUp();
        returns::registerWindows();
        mark(u'1', 252, u"2"_s); // amounts in two decimals
        add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"大同公司"_s}});
        // 350.60 less the 300 already received leaves 50.60 open; both fractions round up, which
        // tells rounding from cutting off in the preview.
        add(u"OUTP"_s, {{u"tradeno"_s, u"S1"_s},
                        {u"ctmno"_s, u"C1"_s},
                        {u"tradedate"_s, QDate(2025, 3, 1)},
                        {u"tamount"_s, num("350.60")},
                        {u"moneypay"_s, num("300")}});
        // paymark 2 is the state that saving a receipt leaves on a return it has offset.
        add(u"OUTBACK"_s, {{u"tradeno"_s, u"B1"_s},
                           {u"ctmno"_s, u"C1"_s},
                           {u"tradedate"_s, QDate(2025, 3, 2)},
                           {u"amount"_s, num("50")},
                           {u"otradeno"_s, u"S1"_s},
                           {u"paymark"_s, num("2")}});
        // Cash 250 plus the return's 50 makes the total of 300, the same 300 that CASHTRA puts on
        // S1.
        add(u"CASHIN"_s, {{u"cashino"_s, u"R0001"_s},
                          {u"datadate"_s, QDate(2025, 3, 10)},
                          {u"ctmno"_s, u"C1"_s},
                          {u"cashpay"_s, num("250")},
                          {u"backpay"_s, num("50")},
                          {u"totpay"_s, num("300")}});
        add(u"CASHTRA"_s, {{u"cashino"_s, u"R0001"_s}, {u"tradeno"_s, u"S1"_s}, {u"tpay"_s, num("300")}});
        // This row holds only the tick; the return's amount of 50 stands in OUTBACK.
        add(u"CASHTRB"_s, {{u"cashino"_s, u"R0001"_s}, {u"tradeno"_s, u"B1"_s}, {u"cashmark"_s, true}});
    }
};

TEST_F(CashinPrintWalk, PrintPreviewsTheReceipt)
{
    auto *w = openWindow<returns::cashin>(u"應收沖帳管理系統"_s);
    ASSERT_TRUE(w);
    // R0001 is the only receipt stored, so the window shows it without a search.
    ASSERT_EQ(numberBox(w), u"R0001"_s);
    const Printed p = printPreview(u"pcashin"_s);
    EXPECT_EQ(p.number, u"R0001"_s);
    EXPECT_EQ(p.layout, u"rpcashin"_s);
    // One sale and one return are stored, so eight rows mean that each section is filled up to
    // four.
    ASSERT_EQ(p.rows.rows.size(), 8u) << "four rows a section";
    // The preview is a list of texts and each must match a whole entry, so "351" cannot stand in
    // for "51". 350.60 prints as 351 and 50.60 as 51, although the settings ask for two decimals.
    for (const QString &text : {u"應收沖帳資料列印"_s, u"客戶:C1 大同公司"_s, u"銷貨資料"_s, u"S1"_s, u"351"_s, u"51"_s,
                                u"退貨資料"_s, u"B1"_s, u"50"_s})
        EXPECT_TRUE(p.preview.contains(text)) << text.toStdString() << "\n" << p.preview.join(u'\n').toStdString();
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(numberBox(w), u"R0001"_s) << "the receipt window stays where it was";
}

} // namespace
} // namespace settlementwalk
