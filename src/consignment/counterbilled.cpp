// The boxes of the counter windows whose documents bill a generated sales document (the consignment sale, the
// counter count): the sales number, the dates of payment, the amounts and the tax kind with their buttons.

#include "consignment/counterwindow.h"

#include "database/rules/tax.h"
#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

// Creates the boxes and connects their edits to the header. The rest of the class reaches them
// through m_billed, whose tax box also tells billedBoxEvent whether they exist.
void CounterWindow::buildBilledBoxes(const QString &amountCaption, const QString &taxCaption,
                                     const QString &totalCaption)
{
    m_billed.tradeno = documents::readOnlyBox(this, u"tradeno"_s);
    m_billed.paydate = documents::documentDateBox(
        this, u"預收兌現日"_s, u"paydate"_s, [] { return true; }, this);
    m_billed.paymdate = documents::documentDateBox(
        this, u"預計收款日"_s, u"paymdate"_s, [] { return true; }, this);
    for (framework::getkey *date : {m_billed.paydate, m_billed.paymdate}) {
        // The object name doubles as the header field that the box writes, here and in
        // billedBoxEvent, so the two must stay the same.
        const QString field = date->objectName();
        connect(date->text1(), &QLineEdit::editingFinished, this,
                [this, date, field] { writeBox(field, date->value()); });
    }
    m_billed.amount = amountBox(amountCaption, u"amount"_s);
    m_billed.tax = amountBox(taxCaption, u"tax"_s);
    m_billed.tamount = amountBox(totalCaption, u"tamount"_s);
    // These two only display: a typed tax goes through setAmounts together with the header's
    // amount.
    for (framework::getkey *b : {m_billed.amount, m_billed.tamount})
        b->text1()->setReadOnly(true);
    framework::getkey *tax = m_billed.tax;
    tax->text1()->setEnabled(runtime::taxMayBeTyped());
    tax->setToolTip(u"按右鍵可自行輸入稅率"_s);
    // The filter brings the right click on the tax box to billedBoxEvent.
    tax->text1()->installEventFilter(this);
    connect(tax->text1(), &QLineEdit::editingFinished, this, [this, tax] {
        engine::ViewCursor *h = session()->viewCursor(m_kind.header);
        // m_showing keeps a refresh of the boxes from being taken for typing.
        if (m_showing || !framework::acceptsInput(pcondflag()) || !h || h->eof())
            return;
        // The typed tax is rounded to a whole number, so 1,234.4 becomes 1234; text that cannot be
        // parsed counts as 0.
        setAmounts(h->number(u"amount"_s), Decimal::parse(tax->value().remove(u',')).value_or(Decimal()).round(0));
    });
    taxKindBox();
    auto button = [this](const QString &name, const QString &tip, bool shown, void (CounterWindow::*action)()) {
        auto *b = new QPushButton(u"..."_s, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        b->setVisible(shown);
        connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return b;
    };
    m_billed.rate = button(u"taxratebtn"_s, u"按此鈕可自行輸入稅率"_s, rules::consignmentTaxRatesPerDocument(),
                           &CounterWindow::editTaxRate);
    m_billed.convert =
        button(u"notaxbtn"_s, u"將單價含稅轉未稅"_s, runtime::taxMayBeTyped(), &CounterWindow::pricesWithoutTax);
}

framework::getkey *CounterWindow::amountBox(const QString &caption, const QString &name)
{
    auto *b = new framework::getkey(caption, this);
    b->setObjectName(name);
    b->text1()->setInputMask(QString());
    framework::setNumericMask(b->text1(), runtime::getimk(14, runtime::amountDecimals()));
    return b;
}

// A null header blanks every box. The amounts are rounded for display only and the header keeps
// its own values: with no decimals, 1050.4 shows as 1050.
void CounterWindow::showBilledBoxes(engine::ViewCursor *h)
{
    const int a = m_amountDecimals;
    auto amount = [&](const QString &f) { return h ? h->number(f).round(a).toString(a) : QString(); };
    m_billed.amount->setValue(amount(u"amount"_s));
    m_billed.tax->setValue(amount(u"tax"_s));
    m_billed.tamount->setValue(amount(u"tamount"_s));
    m_billed.tradeno->setText(h ? h->text(u"tradeno"_s).trimmed() : QString());
    m_billed.paydate->setValue(h ? runtime::dtoc(h->date(u"paydate"_s)) : QString());
    m_billed.paymdate->setValue(h ? runtime::dtoc(h->date(u"paymdate"_s)) : QString());
}

void CounterWindow::writeBilledBoxes()
{
    writeBox(u"paydate"_s, m_billed.paydate->value());
    writeBox(u"paymdate"_s, m_billed.paymdate->value());
    // When tax may not be typed, the box holds just the rounded display, and writing it back could
    // replace a more exact value in the header.
    if (runtime::taxMayBeTyped())
        writeBox(u"tax"_s, m_billed.tax->value());
}

// Returns true only for events it uses up. A date box that took today's date has it written to the
// header at once, yet the event still goes on to the box.
bool CounterWindow::billedBoxEvent(QObject *watched, QEvent *e)
{
    if (!m_billed.tax)
        return false;
    for (framework::getkey *date : {m_billed.paydate, m_billed.paymdate})
        if (documents::takeTodayOnEntry(*this, date, watched, e))
            writeBox(date->objectName(), date->value());
    // Using up the event keeps the line edit's own context menu from opening as well.
    if (watched == m_billed.tax->text1() && e->type() == QEvent::ContextMenu) {
        askTaxRate();
        return true;
    }
    return false;
}

void CounterWindow::openScannerImport(const QString &dialog)
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    // What is still only in the boxes must reach the header first, because the exchange rate
    // handed to the dialog is read from there.
    writeBoxes();
    session()->setVariable(u"lcCtmno"_s, m_customer->value());
    session()->setVariable(u"lnExrate"_s, h->number(u"exrate"_s).toString());
    framework::callDialog(dialog, {}, this);
    showHeader(); // its boxes, and every grid reloaded once
}

// The marks 0, 1 and 2 become tax kinds 1, 2 and 3; with another mark the field keeps what it had.
// The rate is set in either case.
void CounterWindow::takeBilledDefaults(engine::ViewCursor &h)
{
    const QString kind = runtime::getmark(279, 1);
    if (kind == u"0"_s || kind == u"1"_s || kind == u"2"_s)
        h.setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(kind.toInt() + 1)));
    h.setValue(u"taxrate"_s, QVariant::fromValue(rules::defaultConsignmentTaxRate()));
}

// The caller supplies the calculation, so documents with different tax rules share the checks and
// the storing of the result. Nothing happens without a header row and a lines cursor, or while
// input is not accepted.
void CounterWindow::refreshDocumentTax(
    const std::function<rules::TaxResult(engine::ViewCursor &, engine::ViewCursor &)> &tax)
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    if (!h || h->eof() || !d || !framework::acceptsInput(pcondflag()))
        return;
    // The chosen tax kind is written before `tax` runs, since the calculation is given the cursors
    // and not the box.
    if (m_taxmark)
        writeBox(u"taxmark"_s, QString::number(m_taxmark->value()));
    const rules::TaxResult t = tax(*h, *d);
    setAmounts(t.amount, t.tax);
}

} // namespace consignment
