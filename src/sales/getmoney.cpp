/*
 * Takes the cash paid on a sale and works out the change. askCash opens the registered window and
 * collects the result; the dialog reads the sale from outp_v once in Init, keeps the open amount
 * in m_open and measures the typed cash against it, both while editing and at OK. The result
 * leaves in two forms, a typed entry and a short reply text, and the entry must be fetched before
 * the dialog goes away. The decimals read from the settings in Init apply to every box.
 */
#include "sales/getmoney.h"

#include "database/rules/rounding.h"
#include "database/rules/settlement.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace sales {

// The reply carries the cash but not the change: 450 taken and 50 given back is "Y450" with 0
// decimals.
QString cashReplyText(const std::optional<CashEntry> &entry, int amountDecimals)
{
    return entry ? u"Y"_s + entry->cash.toString(amountDecimals) : u"N0"_s;
}

// nullopt has two causes: the reply does not start with Y, or what follows is not a number.
std::optional<Decimal> readCashReply(const QString &reply)
{
    if (!reply.startsWith(u'Y'))
        return std::nullopt;
    return Decimal::parse(reply.mid(1).trimmed());
}

namespace {

framework::getkey *amountLine(QWidget *parent, QVBoxLayout *layout, const QString &name, const QString &caption)
{
    auto *line = new framework::getkey(caption, parent);
    line->setObjectName(name);
    line->text1()->setAlignment(Qt::AlignRight);
    layout->addWidget(line);
    return line;
}

// An amount mask `width` wide with the amount decimals.
void setAmountMask(framework::getkey *line, int width, int decimals)
{
    framework::setNumericMask(line->text1(), runtime::getimk(width, QString::number(decimals)));
}

// Refuses every key but leaves the box enabled, unlike the receivable box, which is disabled.
void readOnly(framework::getkey *line)
{
    line->text1()->gate()->setAcceptRule([](int) { return false; });
}

} // namespace

CashDialog::CashDialog(QWidget *parent) : stdforms(u"getmoney"_s, parent)
{
    setCaption(u"結帳收款視窗"_s);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_receivable = amountLine(this, layout, u"receivable"_s, u"應收"_s);
    m_receivable->text1()->setEnabled(false);
    m_openBox = amountLine(this, layout, u"open"_s, u"未收"_s);
    readOnly(m_openBox);
    m_cash = amountLine(this, layout, u"cash"_s, u"收現"_s);
    m_change = amountLine(this, layout, u"change"_s, u"找零金額"_s);
    readOnly(m_change);

    // The check accepts whatever was typed: leaving the box refreshes the change and never holds
    // the user there. Unusable cash is refused later, in confirm.
    m_cash->text1()->gate()->setValid([this] {
        updateChange();
        return true;
    });
    // Enter works out the change and stays in the box.
    framework::InputGate::keepEnter(m_cash->text1());
    connect(m_cash->text1(), &QLineEdit::returnPressed, this, &CashDialog::updateChange);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new framework::scmdbtn(u"確定"_s, this);
    m_ok->setObjectName(u"okbtn"_s);
    m_ok->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Y));
    m_cancel = new framework::scmdbtn(u"取消"_s, this);
    m_cancel->setObjectName(u"cancelbtn"_s);
    m_cancel->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    // The cancel button never waits for the cash box's check.
    framework::InputGate::markNeverBlocked(m_cancel);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CashDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &CashDialog::cancel);
}

framework::stextbox *CashDialog::receivableBox() const
{
    return m_receivable->text1();
}
framework::stextbox *CashDialog::openBox() const
{
    return m_openBox->text1();
}
framework::stextbox *CashDialog::cashBox() const
{
    return m_cash->text1();
}
framework::stextbox *CashDialog::changeBox() const
{
    return m_change->text1();
}

bool CashDialog::Init(const QVariantList &args)
{
    bool given = false;
    const int state = args.isEmpty() ? 0 : args.at(0).toInt(&given);
    // A first argument that is missing, not a number, zero or negative falls back to the editing
    // state.
    setPcondflag(given && state > 0 ? state : framework::CondEditing);
    // The reply and the entry both start as cancelled, and only confirm changes that.
    setPkeyvalue(u"N0"_s);
    m_entry.reset();
    m_decimals = database::rules::decimalsFromSettings().amount;
    for (framework::getkey *line : {m_receivable, m_cash, m_change})
        setAmountMask(line, 14, m_decimals);
    setAmountMask(m_openBox, 15, m_decimals);
    Decimal total, moneypay, discount;
    // Without a session, a view or a current row the three amounts stay 0 and the dialog opens all
    // the same.
    if (engine::ViewCursor *sale = session() ? session()->viewCursor(u"outp_v"_s) : nullptr; sale && !sale->eof()) {
        total = sale->number(u"tamount"_s);
        moneypay = sale->number(u"moneypay"_s);
        discount = sale->number(u"discount"_s);
    }
    // Later comparisons use this value, not the text of the open box, so it must be set before any
    // cash is handled.
    m_open = database::rules::openAmount(total, moneypay, discount);
    const QString zero = Decimal().toString(m_decimals);
    m_receivable->setValue(total.toString(m_decimals));
    m_openBox->setValue(m_open.toString(m_decimals));
    m_cash->setValue(zero);
    m_change->setValue(zero);
    return true;
}

void CashDialog::activate()
{
    stdforms::activate();
    // Only the first activation moves to the cash box and selects it; later ones leave the focus
    // and the typed text alone.
    if (!m_focused) {
        m_focused = true;
        m_cash->text1()->setFocus(Qt::OtherFocusReason);
        m_cash->text1()->selectAll();
    }
}

// Rounds before anything is compared, so with 0 decimals a typed 99.6 counts as 100.
Decimal CashDialog::typedCash() const
{
    return Decimal::parse(m_cash->value()).value_or(Decimal()).round(m_decimals);
}

// With 450 open, 500 typed shows 50 and 400 typed shows 0; the change is never negative.
void CashDialog::updateChange()
{
    const Decimal cash = typedCash();
    const Decimal change = cash > m_open ? cash - m_open : Decimal();
    m_change->setValue(change.toString(m_decimals));
}

// Reads the cash box afresh and works out the change again, so it does not depend on updateChange
// having run. Both refusals leave the dialog open and the entry unset.
void CashDialog::confirm()
{
    Decimal cash = typedCash();
    if (cash.sign() <= 0) {
        runtime::msgbox(QString::fromUtf16(database::rules::kCashNotPositive));
        m_cash->text1()->setFocus(Qt::OtherFocusReason);
        m_cash->text1()->selectAll();
        return;
    }
    // With nothing open, the cap below would turn the cash into 0 or a negative amount.
    if (m_open.sign() <= 0) {
        runtime::msgbox(QString::fromUtf16(database::rules::kNothingOpen));
        return;
    }
    Decimal change;
    if (cash > m_open) {
        // The change must be taken before the cash is capped, or it would come out as 0. With 450
        // open and 500 typed, the change is 50 and the cash 450, which together are still the 500
        // handed over.
        change = cash - m_open;
        cash = m_open;
    }
    m_change->setValue(change.toString(m_decimals));
    // Entry and reply must be in place before release, because askCash copies the entry when the
    // dialog signals that it is released.
    m_entry = CashEntry{cash, change};
    setPkeyvalue(cashReplyText(m_entry, m_decimals));
    release();
}

void CashDialog::cancel()
{
    m_entry.reset();
    setPkeyvalue(cashReplyText(std::nullopt, m_decimals));
    release();
}

std::optional<CashEntry> askCash(framework::stdforms &window)
{
    framework::stdforms *w = framework::createWindow(u"getmoney"_s);
    if (!w) {
        runtime::msgbox(framework::missingWindowText());
        return std::nullopt;
    }
    w->setOpener(&window);
    // The dialog may be gone once exec returns: its entry is taken as it closes.
    std::optional<CashEntry> typed;
    // Null when another window class is registered under this name; the reply text is then the
    // only result.
    auto *dialog = qobject_cast<CashDialog *>(w);
    // The lambda writes to a local variable by reference, so it relies on the signal coming before
    // this function returns.
    if (dialog)
        QObject::connect(dialog, &framework::stdforms::released, dialog, [&typed, dialog] { typed = dialog->entry(); });
    const QString reply = w->exec({int(framework::CondEditing)});
    // The typed entry decides here, since the reply lacks the change; it is still nullopt after a
    // cancel.
    if (dialog)
        return typed;
    if (const std::optional<Decimal> cash = readCashReply(reply))
        return CashEntry{*cash, Decimal()};
    return std::nullopt;
}

} // namespace sales
