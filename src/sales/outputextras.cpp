// The sales window's extras: barcode reading, barcode labels, the calendar, the focus buttons, the browse
// button's code, the batch price adjustments and the copy from a quotation or an earlier sale.

#include "sales/output.h"

#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/docsearch.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "runtime/wording.h"
#include "sales/pricedialogs.h"
#include "sales/salebarcode.h"
#include "sales/salecopy.h"
#include "sales/salesadjust.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace sales {

using documents::browseDocuments;
using documents::DocKind;

namespace {

// The view names under which the session hands out the sale's header and line cursors. The methods
// below look a cursor up afresh and test it for null before reading it, so none of them keeps a
// cursor between two calls.
const QString kHeader = u"outp_v"_s;
const QString kLines = u"opitem_v"_s;

// A small barcode picture: bars of varying width.
QPixmap barcodePixmap()
{
    // The bars start at x = 2 and must end before x = 38, which leaves a margin on both sides. The
    // last two of the thirteen widths no longer fit: after the bar at 36, x is 39.
    QPixmap pix(40, 24);
    pix.fill(Qt::white);
    QPainter p(&pix);
    int x = 2;
    for (const int w : {1, 2, 1, 3, 1, 1, 2, 1, 3, 2, 1, 1, 2})
        if (x + w < pix.width() - 2) {
            p.fillRect(x, 2, w, 20, Qt::black);
            // The gap is two pixels after an odd width and one after an even width: the bar of 1
            // at x = 2 is followed by one at 5, and the bar of 2 at 5 by one at 8.
            x += w + 1 + (w % 2);
        }
    return pix;
}

// Created hidden; startBarcodeReading() shows the picture and endBarcodeReading() hides it again.
QLabel *barcodeLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(barcodePixmap());
    l->setVisible(false);
    return l;
}

// The box layout below `root` that holds `w` directly.
QBoxLayout *layoutHolding(QLayout *root, QWidget *w)
{
    // Null ends the recursion, because itemAt(i)->layout() is null for an item that is a widget or
    // a spacer.
    if (!root)
        return nullptr;
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem *item = root->itemAt(i);
        // A direct hit in a layout that is not a box layout, such as a grid, casts to null, so the
        // caller gets null and adds nothing. Layouts set inside child widgets are not entered,
        // which is why the date box's own layout is searched separately in buildExtras().
        if (item->widget() == w)
            return qobject_cast<QBoxLayout *>(root);
        if (QBoxLayout *inner = layoutHolding(item->layout(), w))
            return inner;
    }
    return nullptr;
}

// The lines in grid order as the batch adjustments take them.
std::vector<PriceLine> priceLines(engine::ViewCursor &d)
{
    // Walks the cursor from first to last and leaves it past the last line. The index in the
    // result is the line's position, which setPrices() relies on to put each price back.
    std::vector<PriceLine> out;
    for (bool more = d.first(); more; more = d.next())
        out.push_back({d.number(u"tradeqty"_s), d.number(u"saleprice"_s), d.text(u"goodno"_s)});
    return out;
}

// Writes prices back by position: prices[0] goes to the first line, prices[1] to the second. No
// line may be added, deleted or reordered between priceLines() and this call. With fewer prices
// than lines the remaining lines keep theirs, and the cursor ends on the first line.
void setPrices(engine::ViewCursor &d, const std::vector<Decimal> &prices)
{
    size_t i = 0;
    for (bool more = d.first(); more && i < prices.size(); more = d.next(), ++i)
        d.setValue(u"saleprice"_s, QVariant::fromValue(prices[i]));
    d.first();
}

} // namespace

// Needs the header boxes, the grid and the line buttons to exist already and to be placed in the
// window's layout, since it inserts its own buttons beside them. The handlers call virtual methods
// through `this`, so a derived window such as output1 runs its own copyFromQuotation(),
// documentDiscountAccepted() or removeIncludedTaxFromPrices().
void output::buildExtras(QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;

    // Barcode reading: the button, its picture, the box and two pictures shown while reading.
    m_extras.readBarcode = new framework::scmdbtn(u"刷條碼(&B)"_s, this);
    m_extras.readBarcode->setObjectName(u"Readbarcode"_s);
    m_extras.readBarcodePicture = new QPushButton(this);
    m_extras.readBarcodePicture->setObjectName(u"Readbarcodepic"_s);
    m_extras.readBarcodePicture->setIcon(QIcon(barcodePixmap()));
    m_extras.readBarcodePicture->setToolTip(u"刷條碼或按快速鍵Alt+B"_s);
    // The picture does the same as the button beside it, so it stays out of the Tab order and does
    // not take the focus when clicked.
    m_extras.readBarcodePicture->setFocusPolicy(Qt::NoFocus);
    for (QPushButton *b : {m_extras.readBarcode, m_extras.readBarcodePicture})
        connect(b, &QPushButton::clicked, this, [this] { startBarcodeReading(); });
    m_extras.barcodePictures[0] = barcodeLabel(this, u"barcodepic1"_s);
    m_extras.barcodePictures[1] = barcodeLabel(this, u"barcodepic2"_s);
    m_extras.barcodeBox = framework::barcodeBox(this);
    m_extras.barcodeBox->setVisible(false);
    // A code read adds its line; Enter on the empty box ends the reading.
    connect(m_extras.barcodeBox->text1(), &QLineEdit::editingFinished, this, [this] { barcodeEntered(); });
    row->addWidget(m_extras.readBarcode);
    row->addWidget(m_extras.readBarcodePicture);
    row->addWidget(m_extras.barcodePictures[0]);
    row->addWidget(m_extras.barcodeBox);
    row->addWidget(m_extras.barcodePictures[1]);
    // Reading must not outlive the input state: if the window leaves it by a save or a cancel, the
    // box and pictures would stay visible and both buttons disabled.
    connect(this, &stdforms::pcondflagChanged, this, [this](int state) {
        if (m_extras.reading && !framework::acceptsInput(state))
            endBarcodeReading();
    });

    // Barcode labels of the shown sale.
    auto *labels = new framework::scmdbtn(u"印條碼(&Y)"_s, this);
    labels->setObjectName(u"labelbtn"_s);
    labels->setIcon(QIcon(barcodePixmap()));
    connect(labels, &QPushButton::clicked, this, [this] { printLabels(); });
    row->addWidget(labels);

    // The copy from a quotation or an earlier sale, and its picture.
    auto *copy = new framework::scmdbtn(u"代報價(&Q)"_s, this);
    copy->setObjectName(u"QuotRef"_s);
    copy->setToolTip(u"代入報價單資料或按Alt+Q"_s);
    auto *copyPicture = new QPushButton(this);
    copyPicture->setObjectName(u"QuotRefpic"_s);
    copyPicture->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    copyPicture->setToolTip(u"代入報價資料或按快速鍵Alt+Q"_s);
    copyPicture->setFocusPolicy(Qt::NoFocus);
    // The cast gives both entries the same pointer type, which the braced list of a range-for
    // needs.
    for (QPushButton *b : {static_cast<QPushButton *>(copy), copyPicture})
        connect(b, &QPushButton::clicked, this, [this] { copyFromQuotation(); });
    row->addWidget(copy);
    row->addWidget(copyPicture);

    // Buttons that only move the focus, in any state.
    const struct
    {
        const char16_t *caption, *tip, *path;
    } focusButtons[] = {{u"&T", u"移至客戶代號", u"form1.fgetkey2.text1"},
                        {u"&V", u"移至帳款月份", u"form1.monthsec.text1"},
                        {u"&H", u"移至銷貨日期", u"form1.tradedate.text1"},
                        {u"&G", u"移至貨品明細", u"form1.xbrowse1.grid1"},
                        {u"&W", u"移至稅金", u"form1.tax.text1"}};
    row->addStretch(1);
    for (const auto &f : focusButtons) {
        auto *b = new framework::scmdbtn(QString::fromUtf16(f.caption), this);
        // mid(1) drops the ampersand, so the caption "&T" gives the object name "focusT".
        b->setObjectName(u"focus"_s + QString::fromUtf16(f.caption).mid(1));
        b->setToolTip(QString::fromUtf16(f.tip));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMaximumWidth(28);
        // Captured by value, because the loop's `f` no longer exists when the click comes. The
        // path is resolved at the click, and one that names no control does nothing.
        const QString target = QString::fromUtf16(f.path);
        connect(b, &QPushButton::clicked, this, [this, target] {
            if (QWidget *w = control(target))
                w->setFocus();
        });
        row->addWidget(b);
    }
    // The row goes in just before the layout's last item, which therefore stays at the bottom.
    layout->insertLayout(layout->count() - 1, row);

    // The calendar for the sales date, beside the date box.
    if (QBoxLayout *dateRow = layoutHolding(m_date->layout(), m_date->text1())) {
        auto *calendar = new QPushButton(m_date);
        calendar->setObjectName(u"calendarbtn"_s);
        calendar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        calendar->setFocusPolicy(Qt::NoFocus);
        connect(calendar, &QPushButton::clicked, this, [this] { pickSaleDate(); });
        dateRow->addWidget(calendar);
    }

    // ％ on the grid panel: one rate on every unit price.
    auto *rate = new framework::scmdbtn(u"％"_s, m_grid);
    rate->setObjectName(u"pricerate"_s);
    rate->setToolTip(u"整批單價折數"_s);
    connect(rate, &QPushButton::clicked, this, [this] { batchPriceRate(); });
    m_lineButtons->addWidget(rate);

    // The document discount rate of price mode "4", and the "％" label beside it.
    if (QBoxLayout *discountRow = layoutHolding(this->layout(), m_discrate)) {
        auto *percent = new framework::slabel(u"％"_s, this);
        percent->setObjectName(u"discratelabel"_s);
        // Read once while the window is built, with the same test that shows or hides the discount
        // box in buildHeader(), so box and label appear together.
        percent->setVisible(runtime::getmark(271, 1) == u"4"_s);
        discountRow->insertWidget(discountRow->indexOf(m_discrate) + 1, percent);
    }
    // Connected in every price mode; output::documentDiscountAccepted() itself returns unless the
    // mode is "4".
    connect(m_discrate->text1(), &QLineEdit::editingFinished, this, [this] { documentDiscountAccepted(); });

    // "..." beside the tax box: tax-included prices to prices without tax, where the tax may be typed.
    if (QBoxLayout *taxRow = layoutHolding(this->layout(), m_tax)) {
        auto *untax = new QPushButton(u"..."_s, this);
        untax->setObjectName(u"untaxbtn"_s);
        untax->setToolTip(u"將單價含稅轉未稅"_s);
        untax->setVisible(runtime::taxMayBeTyped());
        connect(untax, &QPushButton::clicked, this, [this] { removeIncludedTaxFromPrices(); });
        taxRow->insertWidget(taxRow->indexOf(m_tax) + 1, untax);
    }
}

// --- barcode reading -----------------------------------------------------------------------------------------

bool output::readingBarcodes() const
{
    return m_extras.reading;
}

// Does nothing outside an input state or while reading is already on. Both buttons stay disabled
// until endBarcodeReading() enables them again.
void output::startBarcodeReading()
{
    if (!framework::acceptsInput(pcondflag()) || m_extras.reading)
        return;
    m_extras.reading = true;
    m_extras.readBarcode->setEnabled(false);
    m_extras.readBarcodePicture->setEnabled(false);
    for (QWidget *p : m_extras.barcodePictures)
        p->setVisible(true);
    m_extras.barcodeBox->setValue(QString());
    m_extras.barcodeBox->setVisible(true);
    m_extras.barcodeBox->text1()->setFocus();
}

// Runs on editingFinished, which Qt emits for Enter and also when the box loses the focus. Leaving
// the empty box with the mouse therefore ends the reading just as Enter does.
void output::barcodeEntered()
{
    if (!m_extras.reading || m_extras.scanning || !framework::acceptsInput(pcondflag()))
        return;
    const QString text = m_extras.barcodeBox->value();
    if (text.trimmed().isEmpty()) {
        endBarcodeReading();
        return;
    }
    // The message box of a failed scan takes the focus from the barcode box, which can emit
    // editingFinished again while the code is still in it. The flag turns that nested call away,
    // so one code is not handled twice.
    m_extras.scanning = true;
    barcodeScanned(text);
    m_extras.scanning = false;
    // Every entry is consumed; the box waits for the next code.
    m_extras.barcodeBox->setValue(QString());
    m_extras.barcodeBox->text1()->setFocus();
}

// Turns a code into goods, the goods into a priced line, and appends that line to the sale.
// Returns true only when a line was added; the lines are untouched until the code has been
// resolved.
bool output::barcodeScanned(const QString &text)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return false;
    engine::Database &db = session()->database();
    const std::optional<QString> goodno = scannedGoods(db, text);
    const std::optional<ScannedLine> line =
        goodno ? scannedLine(db, runtime::getmark(271, 1), *goodno, h->text(u"ctmno"_s)) : std::nullopt;
    // One message covers both failures: a code that belongs to no goods, and goods for which no
    // line could be made.
    if (!line) {
        runtime::msgbox(u"S 無此貨品條碼"_s);
        return false;
    }
    // Lines without goods go; the new line follows the last that stays.
    for (bool more = d->first(); more;) {
        if (d->text(u"goodno"_s).trimmed().isEmpty()) {
            d->deleteRow();
            // After a deletion the walk starts again from the first line instead of relying on
            // where the cursor stands. It ends because each restart has one line fewer.
            more = d->first();
            continue;
        }
        more = d->next();
    }
    const Decimal lineNo = d->last() ? d->number(u"line_no"_s) + Decimal::fromInt(1) : Decimal::fromInt(1);
    d->appendRow();
    d->setValue(u"line_no"_s, QVariant::fromValue(lineNo));
    d->setValue(u"goodno"_s, line->goodno);
    // Each scan adds a line of its own with quantity 1; the same goods read twice give two lines,
    // not one of quantity 2.
    d->setValue(u"tradeqty"_s, QVariant::fromValue(Decimal::fromInt(1)));
    d->setValue(u"saleprice"_s, QVariant::fromValue(line->saleprice));
    d->setValue(u"cost"_s, QVariant::fromValue(line->cost));
    // Only the grid is refreshed here. The subtotal and cost wait for endBarcodeReading(), so they
    // are worked out once for the whole run of codes.
    m_grid->model()->reload();
    return true;
}

void output::endBarcodeReading()
{
    // The flag is cleared before the box is hidden: hiding a box that has the focus can emit
    // editingFinished, and barcodeEntered() then returns at once instead of coming back here.
    const bool wasReading = m_extras.reading;
    m_extras.reading = false;
    m_extras.readBarcode->setEnabled(true);
    m_extras.readBarcodePicture->setEnabled(true);
    for (QWidget *p : m_extras.barcodePictures)
        p->setVisible(false);
    m_extras.barcodeBox->setVisible(false);
    // When the window has already left the input state, only the controls are put back; the totals
    // of a sale that is no longer being edited are left alone.
    if (!wasReading || !framework::acceptsInput(pcondflag()))
        return;
    recomputeAmount();
    recomputeCost();
    m_customer->text1()->setFocus();
}

// --- labels, calendar, browse ------------------------------------------------------------------------------

void output::printLabels()
{
    // Restricted to browsing, so the number handed to the label dialog is that of the sale on show
    // and not of one still being entered.
    if (pcondflag() != framework::CondBrowsing) {
        runtime::msgbox(u"S 此功能在查詢狀態下才可以使用"_s);
        return;
    }
    // The barcode label function is pad 6, bar 1 of the rights.
    if (runtime::loginOn() && !runtime::env().ur(6, 1).startsWith(u'1')) {
        runtime::msgbox(u"S 使用權限不足,不可使用此功能"_s);
        return;
    }
    framework::callDialog(u"plabelg2"_s, {6, 1, u"OUT"_s, numberText()}, this);
    framework::refreshForm(this);
}

void output::pickSaleDate()
{
    // The perpetual calendar's sheet; the picked day goes straight into the header, past the number preview.
    if (!framework::acceptsInput(pcondflag()))
        return;
    if (documents::pickDocumentDate(*this, kHeader, u"tradedate"_s))
        showHeader();
    framework::refreshForm(this);
}

void output::browseDocumentList()
{
    // Ten blanks stand for "nothing chosen". The variable is set before the list opens and again
    // after it, so a cancelled list leaves blanks and not an earlier number.
    session()->setVariable(u"cTradeno"_s, QString(10, u' '));
    const std::optional<QString> chosen = browseDocuments(DocKind::Sales, this);
    session()->setVariable(u"cTradeno"_s, chosen.value_or(QString(10, u' ')));
    // Three results mean no move: a closed list, a blank number and a text starting with "NOSHOW".
    if (chosen && !chosen->trimmed().isEmpty() && !chosen->startsWith(u"NOSHOW"_s))
        goTo(*chosen);
    if (engine::ViewCursor *d = session()->viewCursor(kLines))
        d->first();
    framework::refreshForm(this);
}

// --- the batch price adjustments -----------------------------------------------------------------------------

void output::batchPriceRate()
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    const std::optional<Decimal> rate = askDiscountRate(this);
    if (!rate)
        return;
    // The new prices and the subtotal come from one calculation, so the amount stored below
    // belongs to exactly the prices written to the lines.
    const RatedPrices rated =
        applyPriceRate(priceLines(*d), *rate, runtime::priceDecimals(), runtime::amountDecimals());
    setPrices(*d, rated.prices);
    // Stored before applyHeaderTax() is called, so the tax rule finds the new subtotal in the
    // header.
    h->setValue(u"amount"_s, QVariant::fromValue(rated.amount));
    applyHeaderTax();
    // Back to the first line, the cursor at the end of its price.
    if (m_grid->model()->rowCount() > 0) {
        m_grid->grid1()->setCurrentIndex(m_grid->model()->index(0, ColPrice));
        m_grid->grid1()->setFocus();
    }
}

void output::documentDiscountAccepted()
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || runtime::getmark(271, 1) != u"4"_s)
        return;
    QString error;
    const std::optional<std::vector<Decimal>> prices = pricesAtDocumentDiscount(
        session()->database(), h->text(u"ctmno"_s), h->number(u"discrate"_s), priceLines(*d), &error);
    if (!prices) {
        // A failure is only logged and the lines keep their prices; the user sees no message.
        qWarning().noquote() << "document discount:" << error;
        return;
    }
    // The subtotal waits for the next accepted quantity or price, a change of tax kind or the save.
    setPrices(*d, *prices);
    m_grid->model()->reload();
}

void output::removeIncludedTaxFromPrices()
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    // Takes the rate from the sale's own header, not from a setting, and returns the line prices
    // together with the matching subtotal, tax, total and tax kind.
    const TaxRemoval r =
        removeIncludedTax(priceLines(*d), h->number(u"taxrate"_s), runtime::priceDecimals(), runtime::amountDecimals());
    setPrices(*d, r.prices);
    // The tax shown is kept by the save: the tax may be typed wherever this button is offered.
    h->setValue(u"amount"_s, QVariant::fromValue(r.amount));
    // The tax is written as calculated and applyHeaderTax() is not called. Amount, tax, total and
    // kind belong together, so a change here has to keep all four in step.
    h->setValue(u"tax"_s, QVariant::fromValue(r.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(r.tamount));
    h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(r.taxmark)));
    showHeader();
}

// --- the copy from a quotation or an earlier sale ------------------------------------------------------------

void output::copyFromQuotation()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The boxes go into the header first, so that a value typed but not yet left is there for the
    // copy and is not lost when showHeader() fills the boxes again at the end.
    writeBoxes();
    if (copyIntoSale(*session(), pcondflag(), saleCopyDialogs(this)) == SaleCopyResult::Copied) {
        // The copied lines' subtotal, tax and total at once, as the save will store them.
        m_grid->model()->reload();
        // Run only after a completed copy. Any other result skips the totals, but the customer
        // variable, the address tip and the boxes below are refreshed in either case.
        recomputeAmount();
        recomputeCost();
    }
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    // Read again after the copy, since the copy may have changed the header. Without a header row
    // it is empty, and showAddressTip() then sets no tip.
    const QString ctmno = h && !h->eof() ? h->text(u"ctmno"_s) : QString();
    session()->setVariable(u"cCtmtemp"_s, ctmno);
    showAddressTip(ctmno);
    showHeader();
    if (m_grid->model()->rowCount() > 0)
        m_grid->grid1()->setCurrentIndex(m_grid->model()->index(0, ColGoodno));
}

void output::showAddressTip(const QString &ctmno)
{
    // The customer number is cut to 10 and stripped of trailing blanks before the lookup. The
    // lowest recno wins if several rows match, and a failed query is treated like a customer that
    // was not found.
    const auto rows = rules::detail::selectRows(
        session()->database(), u"CTM"_s, {u"addresss"_s, u"addresss2"_s, u"addresss3"_s},
        u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::rtrim(engine::big5::cut(ctmno, 10))}, nullptr);
    if (!rows || rows->empty() || ctmno.trimmed().isEmpty())
        return;
    const QVariantList &c = rows->front();
    // The three addresses are shown as "#1…#2…#3…", each trimmed and then limited to its first 15
    // characters.
    m_address->setToolTip(u"#1"_s + rules::detail::trimmed(c.at(0)).left(15) + u"#2"_s +
                          rules::detail::trimmed(c.at(1)).left(15) + u"#3"_s +
                          rules::detail::trimmed(c.at(2)).left(15));
}

} // namespace sales
