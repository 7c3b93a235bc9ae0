#pragma once

#include "engine/decimal.h"
#include "framework/stdforms.h"

#include <QString>

#include <optional>

class QPushButton;

namespace framework {
class getkey;
class stextbox;
} // namespace framework

namespace sales {

// What the cash dialog hands back on OK: the cash the sale takes (capped at what is open) and the change given
// back on the cash handed over (cash + change).
struct CashEntry
{
    engine::Decimal cash;
    engine::Decimal change;
    engine::Decimal handedOver() const { return cash + change; }
};

// The dialog's fixed-width reply: "Y" + the cash with the amount decimals, trimmed ("Y500"), or "N0" when
// nothing was taken. readCashReply gives the cash of a "Y" reply, nullopt for any other.
QString cashReplyText(const std::optional<CashEntry> &entry, int amountDecimals);
std::optional<engine::Decimal> readCashReply(const QString &reply);

// `getmoney`, the cash dialog "結帳收款視窗": opened over the current row of the opener's `outp_v` with the state to
// run in (the sales window passes 3). It shows the sale's total and open amount, takes the cash and shows the
// change; OK hands the cash back and closes, cancel hands back "N0". It writes nothing: the sale and the receipt
// are written by the cash button once the dialog has closed.
class CashDialog : public framework::stdforms
{
    Q_OBJECT
public:
    explicit CashDialog(QWidget *parent = nullptr);

    framework::stextbox *receivableBox() const;
    framework::stextbox *openBox() const;
    framework::stextbox *cashBox() const;
    framework::stextbox *changeBox() const;
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    engine::Decimal openAmount() const { return m_open; }
    // The cash box as a number at the amount decimals (0 when empty or not a number).
    engine::Decimal typedCash() const;
    // Leaving the cash box: the change is what the cash exceeds the open amount by, else 0.
    void updateChange();
    // OK: refuses cash of 0 or less (the focus stays in the cash box); otherwise the cash, capped at the open
    // amount, and the change are handed back.
    void confirm();
    void cancel();
    // After OK: what was handed back; nullopt after cancel or while the dialog is open.
    std::optional<CashEntry> entry() const { return m_entry; }

protected:
    bool Init(const QVariantList &args) override;
    void activate() override;

private:
    framework::getkey *m_receivable = nullptr;
    framework::getkey *m_openBox = nullptr;
    framework::getkey *m_cash = nullptr;
    framework::getkey *m_change = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    engine::Decimal m_open;
    std::optional<CashEntry> m_entry;
    int m_decimals = 0;
    bool m_focused = false;
};

// Opens `getmoney` modally over `window`'s current `outp_v` row in state 3 and gives what it handed back:
// nullopt when cancelled (a window registered under the name that is not this dialog gives the cash of its
// reply with no change).
std::optional<CashEntry> askCash(framework::stdforms &window);

} // namespace sales
