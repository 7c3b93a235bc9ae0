// The purchasing document windows' shared base: the form, the shared header boxes and their handlers, the number
// preview, the toolbar with its search, print, browse, save and delete.

#include "purchasing/supplierwindow.h"

#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "purchasing/purchaserules.h"
#include "purchasing/purchasetax.h"
#include "purchasing/supplierdocument.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

namespace {

// Rounds first and then prints with the same count of decimals, so a box shows the rounded figure
// at a fixed width.
QString decimalText(const Decimal &d, int decimals)
{
    return d.round(decimals).toString(decimals);
}

} // namespace

// The fields set here belong to the base Kind, so they are assigned in the body; a constructor
// cannot list inherited members in its initializers. A window's own kind starts from these
// supplier values and fills in the rest.
SupplierDocumentWindow::Kind::Kind()
{
    partnerTable = u"SUP"_s;
    partnerKey = u"supno"_s;
    saveOptions = supplierDocumentSaveOptions;
}

// The base is initialized before m_lineKind, so it takes its copy of `kind` while that is still
// whole, and only then is it moved. The base keeps just its own part; the purchasing fields live
// in m_lineKind alone.
SupplierDocumentWindow::SupplierDocumentWindow(const QString &setName, const QString &caption, Kind kind)
    : DocumentWindow(setName, caption, kind), m_lineKind(std::move(kind))
{
    setPfocus(5, u"form1.fgetkey1.text1"_s);
    // The decimals are read before the derived constructor runs, because the boxes, the grid masks
    // and the total column built there use them.
    m_qtyDecimals = runtime::quantityDecimals();
    m_priceDecimals = runtime::priceDecimals();
    m_amountDecimals = runtime::amountDecimals();
}

// --- building ---------------------------------------------------------------------------------------------

void SupplierDocumentWindow::buildKeyBoxes(const QString &numberCaption, const QString &numberPicker,
                                           const QString &numberTable, const QString &dateCaption)
{
    // A local copy of the key field's name, which the callback below captures by value and so does
    // not depend on this call's lifetime.
    const QString key = m_kind.keyField;
    m_number = documents::documentNumberBox(this, numberCaption, numberPicker, numberTable, key,
                                            [this, key](const QString &number) { writeBox(key, number); });
    m_date = documents::documentDateBox(
        this, dateCaption, m_kind.dateField, [this] { return dateLeft(); }, this);

    m_supplier = new framework::fgetkey(this);
    m_supplier->setObjectName(u"fgetkey2"_s);
    m_supplier->setCaption(u"廠商代號"_s);
    m_supplier->setPshowform(u"seeksup"_s);
    m_supplier->setPshowselect(u"sup"_s);
    m_supplier->setPshoworder(u"supn"_s);
    m_supplier->setPshowkey(u"supno"_s);
    m_supplier->setPshowrow(4);
    // Ten characters, the same length supplierLeft passes when it turns the box's text into a key.
    m_supplier->text1()->setMaxLength(10);
    m_supplier->core()->afterValid = [this] { return supplierLeft(); };
}

void SupplierDocumentWindow::buildSupplierQuery(const QString &tip)
{
    // A mouse aid beside the supplier box: the clerk's Enter and Tab walk the header past it.
    m_supplierQuery = aidButton(u"supquery"_s, u"....."_s, tip, [this] { searchSupplier(); });
    // Starts disabled; setEntryAids switches it with the entry state.
    m_supplierQuery->setEnabled(false);
}

void SupplierDocumentWindow::buildSupplierName()
{
    // Holds no header field of its own: showOwnBoxes looks the name up from the supplier code each
    // time the header is shown.
    m_supname = documents::readOnlyBox(this, u"supname"_s);
}

void SupplierDocumentWindow::buildCurrencyList()
{
    m_curtype = codeList(u"curtype"_s, u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    connect(m_curtype->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyLeft(); });
}

void SupplierDocumentWindow::buildTaxKind()
{
    taxKindBox();
}

// The subtotal comes from the lines through recomputeSubtotal and the total from the tax rules, so
// neither is typed. Only the tax box has a handler, and it is enabled only where the settings let
// the tax be typed.
void SupplierDocumentWindow::buildTotals(const QString &amountCaption, const QString &taxCaption)
{
    m_amount = new framework::getkey(amountCaption, this);
    m_amount->setObjectName(u"amount"_s);
    m_tax = new framework::getkey(taxCaption, this);
    m_tax->setObjectName(u"tax"_s);
    m_tax->text1()->setEnabled(runtime::taxMayBeTyped());
    connect(m_tax->text1(), &QLineEdit::editingFinished, this, [this] { taxLeft(); });
    m_tamount = new framework::getkey(u"總計金額"_s, this);
    m_tamount->setObjectName(u"tamount"_s);
    for (framework::getkey *b : {m_amount, m_tamount})
        b->text1()->setReadOnly(true);
}

framework::combo *SupplierDocumentWindow::buildStockList()
{
    m_stno = codeList(u"stno"_s, u"STOCK"_s, u"stno"_s, u"stname"_s);
    return m_stno;
}

// Hides the base's textBox of the same name, so the qualified call below is needed to reach it.
// The rate box is also remembered in m_exrate here, which means a window must make its `exrate`
// box before it calls currencyRow.
framework::getkey *SupplierDocumentWindow::textBox(const QString &caption, const QString &field, bool phrase)
{
    const bool rate = field == u"exrate"_s;
    framework::getkey *b = DocumentWindow::textBox(caption, field, phrase, rate ? 4 : -1);
    if (rate) {
        m_exrate = b;
        // An empty mask removes any input mask from the rate box, so the rate is typed as free
        // text.
        b->text1()->setInputMask(QString());
    }
    return b;
}

QPushButton *SupplierDocumentWindow::calendarButton()
{
    auto *b = aidButton(u"calendarbtn"_s, QString(), QString(), [this] { pickDate(); });
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    return b;
}

QPushButton *SupplierDocumentWindow::taxRateButton()
{
    auto *b = aidButton(u"taxratebtn"_s, u"..."_s, u"按此鈕可自行輸入稅率"_s, [this] { editTaxRate(); });
    // The button is made in either case and only hidden, so a window can lay it out without asking
    // for the setting itself.
    b->setVisible(rules::taxRatesPerDocument());
    return b;
}

QPushButton *SupplierDocumentWindow::convertButton()
{
    auto *b = aidButton(u"convertbtn"_s, u"..."_s, u"將單價含稅轉未稅"_s, [this] { removeTaxFromPrices(); });
    b->setVisible(runtime::taxMayBeTyped());
    return b;
}

// Needs buildCurrencyList and the `exrate` text box to have run, since it places both widgets. The
// layout makes them children of the row, so hiding the row hides them together while their
// pointers stay valid.
QWidget *SupplierDocumentWindow::currencyRow(const QString &caption)
{
    auto *row = new QWidget(this);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(labelled(caption, m_curtype));
    l->addWidget(m_exrate);
    row->setVisible(runtime::getmark(278, 1) == u"1"_s);
    return row;
}

// Cannot be called from this class's constructor: buildHeader and buildGrid are pure virtual and
// reach the window's versions only once the derived constructor is running.
void SupplierDocumentWindow::buildBody(QWidget *gridHint, const QList<GridButton> &buttons)
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
    // Must come before the layout lines below, which expect buildGrid to have set m_grid.
    buildGrid();
    if (gridHint) {
        auto *gridRow = new QHBoxLayout;
        gridRow->addWidget(m_grid, 1);
        gridRow->addWidget(gridHint, 0, Qt::AlignTop);
        layout->addLayout(gridRow, 1);
    } else {
        layout->addWidget(m_grid, 1);
    }
    // The grid's buttons open their own windows while the document is entered.
    if (!buttons.isEmpty()) {
        auto *row = new QHBoxLayout;
        for (const GridButton &b : buttons) {
            auto *button = new framework::scmdbtn(b.caption, this);
            button->setObjectName(b.name);
            button->setToolTip(b.tip);
            // The connection keeps its own copy of the action, so the list of buttons may go away
            // after this call.
            connect(button, &QPushButton::clicked, this, b.action);
            row->addWidget(button);
        }
        row->addStretch(1);
        layout->addLayout(row);
    }

    addBottomBar(layout);
    resize(1000, 700);
}

// --- opening ----------------------------------------------------------------------------------------------

void SupplierDocumentWindow::loadData(const std::function<void(engine::DataSession &)> &openViews,
                                      std::initializer_list<std::tuple<QString, QString, QString>> tables,
                                      const QList<QPair<QLineEdit *, QString>> &extraBoxes)
{
    // Without an open session the boxes are left unfitted.
    if (!openDocumentSession(openViews, tables))
        return;
    // Both boxes are dereferenced here, so buildKeyBoxes and buildTotals must have run before the
    // data is loaded.
    QList<QPair<QLineEdit *, QString>> boxes{{m_supplier->text1(), u"supno"_s}, {m_tax->text1(), u"tax"_s}};
    boxes.append(extraBoxes);
    fitBoxes(boxes);
}

// --- showing and writing the header ---------------------------------------------------------------------

void SupplierDocumentWindow::showOwnBoxes(engine::ViewCursor &h, bool row)
{
    // With no row both helpers give an empty string without touching the cursor, which clears the
    // boxes.
    auto text = [&](const QString &f) { return row ? h.text(f) : QString(); };
    auto number = [&](const QString &f, int decimals) { return row ? decimalText(h.number(f), decimals) : QString(); };
    m_supplier->setValue(text(u"supno"_s));
    m_amount->setValue(number(u"amount"_s, m_amountDecimals));
    // The tax is shown without decimals whatever the amount decimals are.
    m_tax->setValue(number(u"tax"_s, 0));
    m_tamount->setValue(number(u"tamount"_s, m_amountDecimals));
    m_supname->setText(
        documents::masterText(session()->database(), u"SUP"_s, u"supno"_s, 10, text(u"supno"_s), u"supname"_s));
    showSupplierBoxes(h, row);
}

void SupplierDocumentWindow::writeOwnBoxes()
{
    // Only the supplier is written from here. The subtotal and total boxes are read-only, and a
    // typed tax goes in through taxLeft.
    writeBox(u"supno"_s, m_supplier->value());
}

void SupplierDocumentWindow::setEntryAids(bool on)
{
    m_supplierQuery->setEnabled(on);
}

QWidget *SupplierDocumentWindow::partnerBox() const
{
    return m_supplier->text1();
}

// --- the header's handlers --------------------------------------------------------------------------------

bool SupplierDocumentWindow::supplierLeft()
{
    // Every path returns true, so this handler never refuses the supplier box; outside adding and
    // editing it writes nothing.
    if (!framework::acceptsInput(pcondflag()))
        return true;
    const QString code = engine::big5::key(m_supplier->value(), 10);
    // Written even when blank, so emptying the box empties the header's supplier. The supplier's
    // fills below are taken only for a code that is not blank.
    writeBox(u"supno"_s, code);
    engine::ViewCursor *h = header();
    if (h && !h->eof() && !code.trimmed().isEmpty())
        takeSupplierInto(*h, code);
    showHeader();
    return true;
}

bool SupplierDocumentWindow::dateLeft()
{
    return dateLeftNumbering(u"X進貨日期未輸入"_s);
}

void SupplierDocumentWindow::currencyLeft()
{
    // The base's currencyLeft has to be named in full, because the method without arguments hides
    // it.
    DocumentWindow::currencyLeft(m_curtype);
}

void SupplierDocumentWindow::searchSupplier()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The query's own quit empties the box; a quit of the supplier list it opened leaves it.
    if (const std::optional<QString> code = documents::querySupplier(this))
        m_supplier->setValue(code->trimmed());
    // Setting the box writes nothing into the header; the code gets there through supplierLeft
    // when the box is left. The focus returns here after a quit too.
    m_supplier->text1()->setFocus();
}

void SupplierDocumentWindow::pickDate()
{
    // When no date was taken the number and the boxes stay as they are.
    if (!documents::pickDocumentDate(*this, m_kind.header, m_kind.dateField))
        return;
    // A date-numbered document shows the number of the date picked, as when the date is typed.
    if (pcondflag() == framework::CondAdding && documents::numbersByDate(m_numbering.style))
        previewNumber();
    showHeader();
}

void SupplierDocumentWindow::applyHeaderTax()
{
    if (engine::ViewCursor *h = header(); h && !h->eof()) {
        taxOnSubtotal(*h, m_amountDecimals);
        showHeader();
    }
}

void SupplierDocumentWindow::taxLeft()
{
    // The box can finish editing through a mere loss of focus, so the entry state is checked
    // before the typed text may change the tax and total.
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = header(); h && !h->eof()) {
        typedTaxIntoTotal(*h, m_tax->value());
        showHeader();
    }
}

void SupplierDocumentWindow::editTaxRate()
{
    // The boxes go into the header first: showHeader refills them from it afterwards, and a value
    // typed but not yet left would be lost.
    writeBoxes();
    askTaxRate(m_lineKind.taxDialog, m_kind.header, this);
    showHeader();
}

void SupplierDocumentWindow::removeTaxFromPrices()
{
    // Works on the document's views as a whole and not on a current line, so it takes no row;
    // showHeader then brings the changed header figures into the boxes.
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    // The rate of the header tax rule: the document's own only where rates are kept per document.
    convertPricesWithoutTax(m_toolbar->views(), rules::effectiveTaxRate(h->number(u"taxrate"_s)),
                            rules::decimalsFromSettings());
    showHeader();
}

} // namespace purchasing
