// The barcode panel "條碼服務程式" of the counter windows: goods scanned into the lines for the header's customer,
// priced from the customer's counter, and the quantity of the goods scanned last changed.

#include "consignment/counterwindow.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

} // namespace

// --- the barcode panel ---------------------------------------------------------------------------------------

void CounterWindow::buildBarcodePanel(QVBoxLayout *layout)
{
    // Lays out the button and the hidden panel in one row. The panel works in two modes, scanning
    // a barcode or typing a quantity, and the handlers switch between them by enabling one box and
    // disabling the other.
    auto *row = new QHBoxLayout;
    m_barcode.open = new QPushButton(this);
    m_barcode.open->setObjectName(u"barcodebtn"_s);
    m_barcode.open->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_barcode.open->setToolTip(u"條碼服務程式"_s);
    // Without focus on click, the box being edited does not finish its edit when the button is
    // pressed, which is why openBarcodePanel writes the customer itself.
    m_barcode.open->setFocusPolicy(Qt::NoFocus);
    connect(m_barcode.open, &QPushButton::clicked, this, [this] { openBarcodePanel(); });
    row->addWidget(m_barcode.open);

    m_barcode.panel = new QWidget(this);
    m_barcode.panel->setObjectName(u"barcodepanel"_s);
    auto *p = new QHBoxLayout(m_barcode.panel);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(new framework::slabel(u"條碼服務程式"_s, m_barcode.panel));
    m_barcode.box = framework::barcodeBox(m_barcode.panel);
    // editingFinished comes on Enter and again on loss of focus. A message box opened during a
    // scan takes the focus while the text is still in the box, so `scanning` stops the same code
    // from being handled a second time.
    connect(m_barcode.box->text1(), &QLineEdit::editingFinished, this, [this] {
        if (m_barcode.scanning || !barcodePanelOpen())
            return;
        m_barcode.scanning = true;
        barcodeScanned(m_barcode.box->value());
        m_barcode.scanning = false;
    });
    m_barcode.quantity = new framework::getkey(m_counterKind.scannedQuantityCaption, m_barcode.panel);
    m_barcode.quantity->setObjectName(u"barcodeqty"_s);
    framework::InputGate::keepEnter(m_barcode.quantity->text1());
    // Only Enter commits a quantity; leaving the box in another way changes no line.
    connect(m_barcode.quantity->text1(), &QLineEdit::returnPressed, this, [this] { scannedQuantityEntered(); });
    // This box is also the panel's memory of the goods scanned last: the quantity methods read the
    // goods number back from it.
    m_barcode.goodno = new QLineEdit(m_barcode.panel);
    m_barcode.goodno->setObjectName(u"barcodegoods"_s);
    m_barcode.goodno->setReadOnly(true);
    m_barcode.goodno->setFocusPolicy(Qt::NoFocus);
    m_barcode.change = new framework::scmdbtn(u"修改"_s, m_barcode.panel);
    m_barcode.change->setObjectName(u"barcodechange"_s);
    connect(m_barcode.change, &QPushButton::clicked, this, [this] { changeScannedQuantity(); });
    m_barcode.cancel = new framework::scmdbtn(u"取消"_s, m_barcode.panel);
    m_barcode.cancel->setObjectName(u"barcodecancel"_s);
    connect(m_barcode.cancel, &QPushButton::clicked, this, [this] {
        if (framework::acceptsInput(pcondflag()))
            closeBarcodePanel();
    });
    for (QWidget *w : {static_cast<QWidget *>(m_barcode.box), static_cast<QWidget *>(m_barcode.quantity),
                       static_cast<QWidget *>(m_barcode.goodno), static_cast<QWidget *>(m_barcode.change),
                       static_cast<QWidget *>(m_barcode.cancel)})
        p->addWidget(w);
    // Tab past the panel's last control comes back to the barcode box, so a clerk reading codes stays in the panel.
    m_barcode.cancel->installEventFilter(this);
    m_barcode.panel->setVisible(false);
    row->addWidget(m_barcode.panel, 1);
    row->addStretch(1);
    layout->addLayout(row);
}

// isVisibleTo tells whether the panel would show along with its window, so the answer does not
// depend on the window itself being on screen. The null test lets it be called before the panel is
// built.
bool CounterWindow::barcodePanelOpen() const
{
    return m_barcode.panel && m_barcode.panel->isVisibleTo(this);
}

void CounterWindow::openBarcodePanel()
{
    if (!framework::acceptsInput(pcondflag()) || barcodePanelOpen())
        return;
    // The customer goes into the header first, so that a number still only typed in the box is not
    // lost when the focus moves to the panel.
    writeBox(u"ctmno"_s, m_customer->value());
    if (m_customer->value().trimmed().isEmpty()) {
        runtime::msgbox(u"S 請先輸入客戶代號"_s);
        return;
    }
    m_barcode.box->setValue(QString());
    // Both boxes are put back into scanning mode here, because cancelling while a quantity is
    // being typed leaves the barcode box disabled and closing does not reset it.
    m_barcode.box->text1()->setEnabled(true);
    m_barcode.quantity->setValue(u"0"_s);
    m_barcode.quantity->text1()->setEnabled(false);
    m_barcode.goodno->clear();
    m_barcode.open->setVisible(false);
    m_barcode.panel->setVisible(true);
    // The grid stays disabled until closeBarcodePanel, so while the panel is open the lines are
    // not edited from two places.
    m_grid->setEnabled(false);
    m_barcode.box->text1()->setFocus();
}

void CounterWindow::closeBarcodePanel()
{
    if (!m_barcode.panel)
        return;
    // Hiding comes first: if it takes the focus from the barcode box, the editingFinished handler
    // finds the panel closed and scans nothing.
    m_barcode.panel->setVisible(false);
    m_barcode.box->setValue(QString());
    m_barcode.goodno->clear();
    m_barcode.open->setVisible(true);
    m_grid->setEnabled(true);
}

// Finds the goods by barcode, removes lines without goods, then raises the quantity of the first
// line with these goods or appends a priced line. Returns true only when a line was counted up or
// added. An empty text is ignored without a message. The blank lines are deleted from the last to
// the first, so a deletion does not shift the positions still to be visited.
bool CounterWindow::barcodeScanned(const QString &text)
{
    if (!framework::acceptsInput(pcondflag()))
        return false;
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    if (!h || h->eof() || !d)
        return false;
    const QString ctmno = engine::big5::key(m_customer->value(), 10);
    if (ctmno.trimmed().isEmpty()) {
        runtime::msgbox(u"S 請先輸入客戶代號"_s);
        return false;
    }
    const QString code = text.trimmed();
    if (code.isEmpty())
        return false;
    engine::Database &db = session()->database();
    // A text wider than a barcode is no barcode on file, never the one its first bytes name.
    const std::optional<QString> barcode = engine::big5::fittedKey(code, 25);
    // When several goods share a barcode, the lowest goods number is taken. A text that does not
    // fit and a query that fails both end as not found.
    const auto goods =
        barcode ? rules::detail::selectRows(db, u"GOODS"_s, {u"goodno"_s, u"listprice"_s},
                                            u"WHERE gbarcode = ? ORDER BY goodno LIMIT 1"_s, {*barcode}, nullptr)
                : std::nullopt;
    if (!goods || goods->empty()) {
        runtime::msgbox(u"S 無此貨品條碼"_s);
        m_barcode.box->setValue(QString());
        m_barcode.box->text1()->setFocus();
        return false;
    }
    // Goods numbers are compared as keys of width 20 throughout the panel, so both sides of a
    // comparison must go through the same call.
    const QString goodno = engine::big5::key(rules::detail::trimmed(goods->front().at(0)), 20);
    m_barcode.goodno->setText(goodno);
    // Lines without goods go; a goods already on a line counts one more there, its prices kept.
    for (int i = d->rowCount() - 1; i >= 0; --i)
        if (d->goPosition(i) && d->text(u"goodno"_s).trimmed().isEmpty())
            d->deleteRow();
    // Only the first matching line is counted up, say from 3 to 4. The loop steps once more before
    // it sees `found`, so the cursor no longer stands on that line afterwards.
    bool found = false;
    for (bool more = d->first(); more && !found; more = d->next())
        if (engine::big5::key(d->text(u"goodno"_s), 20) == goodno) {
            d->setValue(u"tradeqty"_s, QVariant::fromValue(d->number(u"tradeqty"_s) + Decimal::fromInt(1)));
            found = true;
        }
    if (!found) {
        // The prices of the customer's counter first, then the customer's discount (100 without one) and the
        // goods' list price; the unit price unrounded (the field keeps four decimals).
        const auto counter = rules::detail::selectRows(db, u"CGOODS"_s, {u"discrate"_s, u"price"_s},
                                                       u"WHERE ctmno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s,
                                                       {ctmno, goodno}, nullptr);
        // Both start at zero, and zero means that the counter gave no value, whether its row is
        // missing or the field is 0.
        Decimal discrate, list;
        if (counter && !counter->empty()) {
            discrate = rules::detail::number(counter->front().at(0));
            list = rules::detail::number(counter->front().at(1));
        }
        const auto customer = rules::detail::selectRows(db, u"CTM"_s, {u"discrate"_s},
                                                        u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {ctmno}, nullptr);
        // The customer's rate counts only when the counter has none: a counter rate of 85 wins
        // over a customer rate of 90, and if both are 0 the rate becomes 100.
        if (customer && !customer->empty() && discrate.isZero()) {
            discrate = rules::detail::number(customer->front().at(0));
            if (discrate.isZero())
                discrate = Decimal::fromInt(100);
        }
        if (list.isZero())
            list = rules::detail::number(goods->front().at(1));
        d->appendRow();
        d->setValue(u"goodno"_s, goodno);
        d->setValue(u"tradeqty"_s, QVariant::fromValue(Decimal::fromInt(1)));
        d->setValue(u"saleprice"_s, QVariant::fromValue(list));
        d->setValue(u"discrate"_s, QVariant::fromValue(discrate));
        // A list price of 250 at rate 85 gives 212.5, and 33.33 gives 28.3305, which a rounding to
        // two decimals would lose.
        d->setValue(u"saleprice2"_s,
                    QVariant::fromValue((list * discrate).divided(Decimal::fromInt(100), 4).value_or(Decimal())));
        // Read after appendRow, so the count includes the new line: with two lines before it, it
        // gets number 3.
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(d->rowCount())));
    }
    recomputeTotals();
    // Readies the panel for the next code. The cleared box makes a later loss of focus harmless,
    // since an empty text is ignored, while the goods number stays for the change button.
    m_barcode.box->setValue(QString());
    m_barcode.quantity->setValue(u"0"_s);
    m_barcode.quantity->text1()->setEnabled(false);
    m_barcode.box->text1()->setFocus();
    return true;
}

// Switches the panel to quantity mode and offers the present quantity of the goods scanned last.
// It looks at the first matching line, the same one a repeated scan counts up; without a match it
// offers 0.
void CounterWindow::changeScannedQuantity()
{
    if (!framework::acceptsInput(pcondflag()) || !barcodePanelOpen())
        return;
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    const QString goodno = engine::big5::key(m_barcode.goodno->text(), 20);
    Decimal quantity;
    for (bool more = d->first(); more; more = d->next())
        if (!goodno.isEmpty() && engine::big5::key(d->text(u"goodno"_s), 20) == goodno) {
            quantity = d->number(u"tradeqty"_s);
            break;
        }
    m_barcode.box->text1()->setEnabled(false);
    m_barcode.quantity->text1()->setEnabled(true);
    m_barcode.quantity->setValue(quantity.toString(m_qtyDecimals));
    m_barcode.quantity->text1()->setFocus();
}

// Sets the typed quantity on the first line of the goods scanned last, replacing the old value
// instead of adding to it, and returns to scanning mode whether or not a line was changed.
void CounterWindow::scannedQuantityEntered()
{
    if (!framework::acceptsInput(pcondflag()) || !barcodePanelOpen())
        return;
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    const QString goodno = engine::big5::key(m_barcode.goodno->text(), 20);
    // firstRecno without a result becomes 0 and so false; the lines are then left alone.
    const bool onFile =
        !goodno.isEmpty() &&
        rules::detail::firstRecno(session()->database(), u"GOODS"_s, u"goodno = ?"_s, {goodno}, nullptr).value_or(0);
    if (onFile) {
        // Thousands separators are removed before parsing, so 1,250 is read as 1250. Text that is
        // no number counts as 0.
        const Decimal quantity = Decimal::parse(m_barcode.quantity->value().remove(u',').trimmed()).value_or(Decimal());
        for (bool more = d->first(); more; more = d->next())
            if (engine::big5::key(d->text(u"goodno"_s), 20) == goodno) {
                d->setValue(u"tradeqty"_s, QVariant::fromValue(quantity));
                break;
            }
        recomputeTotals();
    }
    m_barcode.quantity->setValue(u"0"_s);
    m_barcode.quantity->text1()->setEnabled(false);
    m_barcode.box->text1()->setEnabled(true);
    m_barcode.box->text1()->setFocus();
}

} // namespace consignment
