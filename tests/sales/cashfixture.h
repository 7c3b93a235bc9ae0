#pragma once

// The cash button's tests: a sale of 1,050 (1,000 and 50 tax) to a customer whose used credit holds it, open
// in a small document window that browses OUTP_V, receipts numbered continuously with the head letter "R",
// amounts without decimals, and the cash dialog registered under its name.

#include "framework/inputboxes.h"
#include "masters/mastersfixture.h"
#include "masters/windowfixture.h"

#include "sales/cashonthespot.h"
#include "sales/getmoney.h"
#include "sales/saleswindows.h"

#include <QTimer>

#include <optional>

namespace cashtest {

using namespace Qt::StringLiterals;
using engine::Decimal;

inline void setMark(int pos, const QString &value)
{
    runtime::Settings::instance().setMark(u'1', pos, int(value.size()), value);
}

// What the dialog showed and how it ended.
struct DialogSeen
{
    bool opened = false;
    QString receivable, open, change; // the boxes' texts; change after the cash box was left
    bool stayedOpenAfterOk = false;   // OK refused: the test then cancelled
};

class CashTest : public masterstest::MastersTest
{
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        sales::registerCashWindows();
        setMark(243, u"0"_s);
        setMark(285, u"R"_s);
        setMark(252, u"0"_s);
        add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"現金客"_s}, {u"usecredit"_s, doctest::dec(u"1050"_s)}});
        addSale(u"A00001"_s, u"0"_s, u"0"_s);
    }
    void TearDown() override
    {
        MastersTest::TearDown();
        framework::unregisterWindow(u"getmoney"_s);
    }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        QString error;
        ASSERT_TRUE(db().exec(sql, params, &error)) << qPrintable(error);
    }

    void addSale(const QString &tradeno, const QString &moneypay, const QString &discount)
    {
        add(u"OUTP"_s, {{u"tradeno"_s, tradeno},
                        {u"ctmno"_s, u"C1"_s},
                        {u"tradedate"_s, QDate(2026, 3, 14)},
                        {u"amount"_s, doctest::dec(u"1000"_s)},
                        {u"tax"_s, doctest::dec(u"50"_s)},
                        {u"tamount"_s, doctest::dec(u"1050"_s)},
                        {u"moneypay"_s, doctest::dec(moneypay)},
                        {u"discount"_s, doctest::dec(discount)},
                        {u"unpay"_s, doctest::dec(u"1050"_s)},
                        {u"clsmark"_s, u"N"_s},
                        {u"curtype"_s, u"NTD"_s},
                        {u"exrate"_s, doctest::dec(u"1"_s)},
                        {u"monthsec"_s, u"11503"_s},
                        {u"salesno"_s, u"S1"_s},
                        {u"remark"_s, u"現場"_s}});
    }

    // The host window on the sale, browsing.
    doctest::DocWindow *host()
    {
        doctest::DocWindow *w = openWindow();
        EXPECT_TRUE(w->header()->locate(u"tradeno"_s, u"A00001"_s));
        return w;
    }

    // Presses the cash button of `w`. While the dialog is open `whileOpen` runs, then `typed` is typed into the
    // cash box (Enter leaves it) and OK pressed; nullopt cancels. An OK the dialog refuses is followed by cancel.
    sales::CashOnTheSpotResult press(doctest::DocWindow *w, const std::optional<QString> &typed,
                                     const std::function<void()> &whileOpen = {})
    {
        seen = DialogSeen();
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<sales::CashDialog *>(framework::stdforms::openWindow(u"getmoney"_s));
            if (!d)
                return; // refused before the dialog
            seen.opened = true;
            seen.receivable = d->receivableBox()->text();
            seen.open = d->openBox()->text();
            if (whileOpen)
                whileOpen();
            if (!typed) {
                d->cancelButton()->click();
                return;
            }
            testsupport::retype(d->cashBox(), *typed, testsupport::Reach::Focus);
            QTest::keyClick(d->cashBox(), Qt::Key_Return);
            seen.change = d->changeBox()->text();
            QPointer<sales::CashDialog> alive(d);
            d->okButton()->click();
            if (alive && alive->isOpen()) {
                seen.stayedOpenAfterOk = true;
                alive->cancelButton()->click();
            }
        });
        return sales::runCashOnTheSpot(*w, [w, this] {
            messagesAtReread = int(ui.messages().size());
            w->header()->requery();
            w->header()->locate(u"tradeno"_s, u"A00001"_s);
        });
    }

    // The sale as stored: moneypay:discount:unpay:clsmark:remark.
    std::string sale()
    {
        return stored(u"OUTP"_s, {u"moneypay"_s, u"discount"_s, u"unpay"_s, u"clsmark"_s, u"remark"_s});
    }
    std::string receipts() { return stored(u"CASHIN"_s, {u"cashino"_s, u"totpay"_s, u"cashpay"_s}); }
    std::string settlementLines() { return stored(u"CASHTRA"_s, {u"cashino"_s, u"tradeno"_s, u"tpay"_s}); }
    std::string counter() { return stored(u"STSEQNO"_s, {u"ocashseqno"_s}); }
    std::string usecredit() { return stored(u"CTM"_s, {u"usecredit"_s}); }

    DialogSeen seen;
    int messagesAtReread = -1;
};

} // namespace cashtest
