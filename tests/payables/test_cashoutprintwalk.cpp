// The clerk's walk from the payment window to its print, by keys: Alt+P on the first payment, another payment's
// number typed into the print's number box, the preview of `pcashout` recorded: that payment's purchase with two
// decimals, the supplier's name.

#include "support/settlementprintwalk.h"

#include "payables/cashout.h"
#include "payables/payableswindows.h"

namespace settlementwalk {
namespace {

class CashoutPrintWalk : public SettlementPrintWalk
{
protected:
    void SetUp() override
    {
        SettlementPrintWalk::SetUp();
        payables::registerWindows();
        mark(u'1', 252, u"2"_s);
        add(u"SUP"_s, {{u"supno"_s, u"S1"_s}, {u"supname"_s, u"大同五金"_s}});
        for (const auto &[inp, cashino, pay] : {std::tuple{"P1", "A0001", "100"}, std::tuple{"P2", "A0002", "40.5"}}) {
            add(u"INP"_s, {{u"tradeno"_s, QString::fromLatin1(inp)},
                           {u"supno"_s, u"S1"_s},
                           {u"tradedate"_s, QDate(2025, 3, 1)},
                           {u"tamount"_s, num("100")},
                           {u"moneypay"_s, num(pay)}});
            add(u"CASHOUT"_s, {{u"cashino"_s, QString::fromLatin1(cashino)},
                               {u"datadate"_s, QDate(2025, 3, 10)},
                               {u"supno"_s, u"S1"_s},
                               {u"cashpay"_s, num(pay)},
                               {u"totpay"_s, num(pay)}});
            add(u"CASHOTRA"_s, {{u"cashino"_s, QString::fromLatin1(cashino)},
                                {u"tradeno"_s, QString::fromLatin1(inp)},
                                {u"tpay"_s, num(pay)}});
        }
    }
};

TEST_F(CashoutPrintWalk, ThePrintsNumberBoxTakesAnotherPaymentAndPreviewsIt)
{
    auto *w = openWindow<payables::cashout>(u"應付沖帳管理系統"_s);
    ASSERT_TRUE(w);
    ASSERT_EQ(numberBox(w), u"A0001"_s);
    const Printed p = printPreview(u"pcashout"_s, u"A0002"_s);
    EXPECT_EQ(p.number, u"A0001"_s) << "the print opens on the payment window's number";
    EXPECT_EQ(p.layout, u"rpcashout"_s);
    ASSERT_EQ(p.rows.rows.size(), 4u);
    for (const QString &text :
         {u"應付沖帳資料列印"_s, u"廠商:S1 大同五金"_s, u"進貨資料"_s, u"P2"_s, u"100.00"_s, u"59.50"_s, u"40.50"_s})
        EXPECT_TRUE(p.preview.contains(text)) << text.toStdString() << "\n" << p.preview.join(u'\n').toStdString();
    EXPECT_FALSE(p.preview.contains(u"P1"_s)) << "the payment typed, not the one the print opened on";
    EXPECT_EQ(numberBox(w), u"A0001"_s);
}

} // namespace
} // namespace settlementwalk
