// Cash taken on the spot from the sales window: the button's refusals in their order, the cash dialog driven as
// a cashier does, the receipt and the sale's settlement, a second payment, a failed write and a change another
// workstation made meanwhile.

#include "cashfixture.h"

#include "database/rules/receipts.h"
#include "database/rules/settlement.h"
#include "support/activitylogrows.h"

using namespace Qt::StringLiterals;
using sales::CashOnTheSpotResult;
using Status = CashOnTheSpotResult::Status;

namespace {

class CashButton : public cashtest::CashTest
{
};

TEST_F(CashButton, TakesCashAsTheCasesSay)
{
    struct Case
    {
        const char *name;
        int state;             // the window's state when the button is pressed
        const char *numbering; // getmark(243,1)
        const char *moneypay, *discount;
        std::optional<QString> typed; // nullopt: cancel
        Status status;
        QStringList messages; // as the message UI shows them
        bool dialog;          // the dialog opened
        const char *shownOpen, *shownChange;
        const char *sale; // moneypay:discount:unpay:clsmark:remark afterwards
        const char *receipts, *lines, *counter;
    };
    const QString part = u"S此筆應收帳未沖完!"_s, full = u"S此筆收帳沖完!"_s;
    const QString notPositive = u"S收現金額必須大於0,請重新輸入!"_s;
    // clang-format off
    const Case cases[] = {
        {"part_of_the_open_amount", 2, "0", "0", "0", u"1000"_s, Status::Taken, {part}, true, "1050", "0",
         "1000:0:50:N:現場", "R00001:1000:1000", "R00001:A00001:1000", "R00001"},
        {"more_than_open_gives_change", 2, "0", "0", "0", u"1100"_s, Status::Taken, {full}, true, "1050", "50",
         "1050:0:0:Y:現場 找零:50", "R00001:1050:1050", "R00001:A00001:1050", "R00001"},
        {"a_discount_already_given_counts", 2, "0", "0", "50", u"1000"_s, Status::Taken, {full}, true, "1000", "0",
         "1000:50:0:Y:現場", "R00001:1000:1000", "R00001:A00001:1000", "R00001"},
        {"zero_is_refused_in_the_dialog", 2, "0", "0", "0", u"0"_s, Status::Cancelled, {notPositive}, true, "1050",
         "0", "0:0:1050:N:現場", "", "", ""},
        {"a_negative_cash_is_refused_too", 2, "0", "0", "0", u"-5"_s, Status::Cancelled, {notPositive}, true, "1050",
         "0", "0:0:1050:N:現場", "", "", ""},
        {"cancel_writes_nothing", 2, "0", "0", "0", std::nullopt, Status::Cancelled, {}, true, "1050", "",
         "0:0:1050:N:現場", "", "", ""},
        {"only_while_browsing", 3, "0", "0", "0", u"1000"_s, Status::Refused, {u"S此功能在查詢狀態下才可以使用"_s}, false,
         "", "", "0:0:1050:N:現場", "", "", ""},
        {"date_receipt_numbers_refused_before_the_dialog", 2, "2", "0", "0", u"1000"_s, Status::Refused,
         {u"S此功能收款單單號需選擇自動流水號"_s}, false, "", "", "0:0:1050:N:現場", "", "", ""},
        {"nothing_open", 2, "0", "1000", "50", u"1000"_s, Status::Refused, {u"S此筆應收帳款已沖完!!"_s}, false, "", "",
         "1000:50:1050:N:現場", "", "", ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM CASHIN"_s);
        exec(u"DELETE FROM CASHTRA"_s);
        exec(u"DELETE FROM STSEQNO"_s);
        exec(u"UPDATE OUTP SET moneypay = ?, discount = ?, unpay = 1050000, clsmark = 'N', remark = '現場'"_s,
             {qlonglong(engine::Decimal::fromString(QString::fromLatin1(c.moneypay)).unitsAt(3)),
              qlonglong(engine::Decimal::fromString(QString::fromLatin1(c.discount)).unitsAt(3))});
        cashtest::setMark(243, QString::fromLatin1(c.numbering));
        ui.reset();
        doctest::DocWindow *w = host();
        w->setPcondflag(c.state);

        const CashOnTheSpotResult r = press(w, c.typed);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(ui.texts(), c.messages);
        EXPECT_EQ(seen.opened, c.dialog);
        // A refused OK keeps the dialog open for another amount.
        EXPECT_EQ(seen.stayedOpenAfterOk, c.dialog && c.typed && c.status == Status::Cancelled);
        if (c.dialog) {
            EXPECT_EQ(seen.receivable, u"1050"_s);
            EXPECT_EQ(seen.open, QString::fromLatin1(c.shownOpen));
            if (c.typed) {
                EXPECT_EQ(seen.change, QString::fromLatin1(c.shownChange));
            }
        }
        EXPECT_EQ(sale(), c.sale);
        EXPECT_EQ(receipts(), c.receipts);
        EXPECT_EQ(settlementLines(), c.lines);
        EXPECT_EQ(counter(), c.counter);
        // The cash is not taken off the customer's used credit.
        EXPECT_EQ(usecredit(), "1050");
        if (c.status == Status::Taken) {
            EXPECT_EQ(r.cashino, u"R00001"_s);
            // The window re-read the stored sale before the closing message.
            EXPECT_EQ(messagesAtReread, 0);
            EXPECT_EQ(w->header()->number(u"moneypay"_s).toString(0), QString::fromUtf8(c.sale).section(u':', 0, 0));
            EXPECT_EQ(w->pcondflag(), int(framework::CondBrowsing));
        }
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CashButton, TheReceiptCarriesTheSalesDetailsAndNoLogRowIsWritten)
{
    cashtest::setMark(104, u"1"_s);
    QString error;
    ASSERT_TRUE(runtime::Crtqvlog(&error)) << qPrintable(error);
    doctest::DocWindow *w = host();
    const QStringList before = testsupport::activityLogColumn("sysname");
    ASSERT_FALSE(before.isEmpty()); // the log is on: the window's opening wrote its row
    ASSERT_EQ(press(w, u"1000"_s).status, Status::Taken);
    EXPECT_EQ(stored(u"CASHIN"_s, {u"cashino"_s, u"datadate"_s, u"ctmno"_s, u"curtype"_s, u"exrate"_s, u"monthsec"_s,
                                   u"checkpay"_s, u"dispay"_s, u"prepay"_s, u"backpay"_s, u"accno"_s}),
              "R00001:2026-03-14:C1:NTD:1:11503:0:0:0:0:");
    // Only the dialog's own opening row: the receipt and the settlement are not logged.
    EXPECT_EQ(testsupport::activityLogColumn("sysname"), before + QStringList{u"結帳收款視窗"_s});
}

TEST_F(CashButton, ASecondPaymentSettlesOnlyWhatIsStillOpen)
{
    doctest::DocWindow *w = host();
    ASSERT_EQ(press(w, u"1000"_s).status, Status::Taken);
    EXPECT_EQ(sale(), "1000:0:50:N:現場");
    const CashOnTheSpotResult second = press(w, u"100"_s);
    ASSERT_EQ(second.status, Status::Taken);
    EXPECT_EQ(seen.open, u"50"_s);
    EXPECT_EQ(seen.change, u"50"_s);
    EXPECT_EQ(second.cashino, u"R00002"_s);
    EXPECT_EQ(second.settled, engine::Decimal::fromInt(50));
    EXPECT_EQ(second.change, engine::Decimal::fromInt(50));
    EXPECT_EQ(sale(), "1050:0:0:Y:現場 找零:50");
    EXPECT_EQ(receipts(), "R00001:1000:1000 R00002:50:50");
    EXPECT_EQ(settlementLines(), "R00001:A00001:1000 R00002:A00001:50");
    EXPECT_EQ(ui.texts(), (QStringList{u"S此筆應收帳未沖完!"_s, u"S此筆收帳沖完!"_s}));
    // Settled now: a third press is refused before the dialog.
    EXPECT_EQ(press(w, u"10"_s).status, Status::Refused);
    EXPECT_FALSE(seen.opened);
    EXPECT_EQ(ui.texts().last(), u"S此筆應收帳款已沖完!!"_s);
}

TEST_F(CashButton, TheChangeNoteIsCutToTheRemarksWidth)
{
    // 44 characters of remark leave room for " 找零:" (6 bytes) but not for the change itself: the note is cut
    // where the field ends, and the cash is still written.
    const QString remark(44, u'A');
    exec(u"UPDATE OUTP SET remark = ?"_s, {remark});
    doctest::DocWindow *w = host();
    ASSERT_EQ(press(w, u"1100"_s).status, Status::Taken);
    EXPECT_EQ(stored(u"OUTP"_s, {u"remark"_s}), (remark + u" 找零:"_s).toStdString());
    EXPECT_EQ(receipts(), "R00001:1050:1050");
}

TEST_F(CashButton, SettlesTheSaleAsStoredWhenAnotherWorkstationChangedIt)
{
    doctest::DocWindow *w = host();
    // While the dialog is open another workstation takes 30 on the sale and changes its salesperson.
    const CashOnTheSpotResult r = press(w, u"1100"_s, [this] {
        auto other = m_folder.openAnother();
        ASSERT_TRUE(other);
        QString error;
        ASSERT_TRUE(other->exec(
            u"UPDATE OUTP SET moneypay = moneypay + 30000, salesno = 'S2' WHERE tradeno = 'A00001'"_s, {}, &error))
            << qPrintable(error);
    });
    ASSERT_EQ(r.status, Status::Taken);
    // The dialog showed 1,050 open; the sale as stored had 1,020 open, so 1,020 is settled and 80 given back.
    EXPECT_EQ(r.settled, engine::Decimal::fromInt(1020));
    EXPECT_EQ(sale(), "1050:0:0:Y:現場 找零:80");
    EXPECT_EQ(stored(u"OUTP"_s, {u"salesno"_s}), "S2");
    EXPECT_EQ(receipts(), "R00001:1020:1020");
}

TEST_F(CashButton, AFailedWriteLeavesNothingAndTheNumberStaysUsed)
{
    doctest::DocWindow *w = host();
    // Another workstation deletes the sale while the dialog is open.
    const CashOnTheSpotResult r = press(w, u"1000"_s, [this] {
        auto other = m_folder.openAnother();
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->exec(u"DELETE FROM OUTP WHERE tradeno = 'A00001'"_s));
    });
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔不成功!"_s});
    EXPECT_EQ(receipts(), "");
    EXPECT_EQ(settlementLines(), "");
    EXPECT_EQ(counter(), "R00001");
    EXPECT_EQ(usecredit(), "1050");
    EXPECT_EQ(w->pcondflag(), int(framework::CondBrowsing));
}

TEST_F(CashButton, TheDialogRepliesInItsFixedFormAndTheRuleRefusesCashOfZero)
{
    EXPECT_EQ(sales::cashReplyText(sales::CashEntry{engine::Decimal::fromInt(500), {}}, 0), u"Y500"_s);
    EXPECT_EQ(sales::cashReplyText(sales::CashEntry{engine::Decimal::fromString(u"12.5"_s), {}}, 2), u"Y12.50"_s);
    EXPECT_EQ(sales::cashReplyText(std::nullopt, 2), u"N0"_s);
    EXPECT_EQ(sales::readCashReply(u"Y1050"_s), engine::Decimal::fromInt(1050));
    EXPECT_FALSE(sales::readCashReply(u"N0"_s));
    EXPECT_FALSE(sales::readCashReply(u"NOSHOW"_s));
    EXPECT_FALSE(sales::readCashReply(QString()));

    // The rule refuses a receipt of nothing, whoever calls it.
    for (const char *cash : {"0", "-1"}) {
        engine::Transaction t(db());
        QString error;
        EXPECT_FALSE(database::rules::takeCashOnTheSpot(db(), u"A00001"_s, u"R00009"_s,
                                                        engine::Decimal::fromString(QString::fromLatin1(cash)), 0,
                                                        nullptr, &error));
        EXPECT_EQ(error, QString::fromUtf16(database::rules::kCashNotPositive));
    }
    EXPECT_EQ(receipts(), "");
    EXPECT_EQ(sale(), "0:0:1050:N:現場");
}

} // namespace
