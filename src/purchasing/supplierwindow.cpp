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

int digitAt(int position)
{
    const QString s = runtime::getmark(position, 1).trimmed();
    return s.isEmpty() ? 0 : s.left(1).toInt();
}

QString decimalText(const Decimal &d, int decimals)
{
    return d.round(decimals).toString(decimals);
}

} // namespace

SupplierDocumentWindow::SupplierDocumentWindow(const QString &setName, const QString &caption, Kind kind)
    : stdforms(setName), m_kind(std::move(kind))
{
    setCaption(caption);
    setPtablename(m_kind.header);
    setPitemtable(m_kind.lines);
    setPmainfield(m_kind.keyField);
    setPotom(true);
    setPviewdbf(true);
    // A window with its own delete asks its own question; the toolbar's delete asks as the form says.
    if (m_kind.ownDelete)
        setPdelask(false);
    setPxytype(2);
    setPfocus(5, u"form1.fgetkey1.text1"_s);
    setPfocus(6, u"form1.xbrowse1.grid1"_s);
    setPfocus(7, u"form1."_s + m_kind.dateField + u".text1"_s);
    m_qtyDecimals = digitAt(250);
    m_priceDecimals = digitAt(251);
    m_amountDecimals = digitAt(252);
}

engine::ViewCursor *SupplierDocumentWindow::header() const
{
    return session() ? session()->viewCursor(m_kind.header) : nullptr;
}

engine::ViewCursor *SupplierDocumentWindow::lines() const
{
    return session() ? session()->viewCursor(m_kind.lines) : nullptr;
}

// --- building ---------------------------------------------------------------------------------------------

void SupplierDocumentWindow::buildKeyBoxes(const QString &numberCaption, const QString &numberPicker,
                                           const QString &numberTable, const QString &dateCaption)
{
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
    m_supplier->text1()->setMaxLength(10);
    m_supplier->core()->afterValid = [this] { return supplierLeft(); };
}

void SupplierDocumentWindow::buildSupplierQuery(const QString &tip)
{
    // A mouse aid beside the supplier box: the clerk's Enter and Tab walk the header past it.
    m_supplierQuery = aidButton(u"supquery"_s, u"....."_s, tip, [this] { searchSupplier(); });
    m_supplierQuery->setEnabled(false);
}

void SupplierDocumentWindow::buildSupplierName()
{
    m_supname = documents::readOnlyBox(this, u"supname"_s);
}

void SupplierDocumentWindow::buildCurrencyList()
{
    m_curtype = new framework::combo(this);
    m_curtype->setObjectName(u"curtype"_s);
    m_curtype->setEditable(true);
    connect(m_curtype, &framework::combo::valueChanged, this,
            [this](const QString &v) { writeBox(u"curtype"_s, v.section(u' ', 0, 0)); });
    connect(m_curtype->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyLeft(); });
}

void SupplierDocumentWindow::buildTaxKind()
{
    m_taxmark = new framework::opkey(this);
    m_taxmark->setObjectName(u"taxmark"_s);
    m_taxmark->setButtons({u"外加"_s, u"內含"_s, u"免稅"_s});
    connect(m_taxmark, &framework::opkey::valueChanged, this, [this](int v) {
        if (m_showing || !framework::acceptsInput(pcondflag()))
            return;
        writeBox(u"taxmark"_s, QString::number(v));
        applyHeaderTax();
    });
}

void SupplierDocumentWindow::buildTotals(const QString &amountCaption, const QString &taxCaption)
{
    m_amount = new framework::getkey(amountCaption, this);
    m_amount->setObjectName(u"amount"_s);
    m_tax = new framework::getkey(taxCaption, this);
    m_tax->setObjectName(u"tax"_s);
    m_tax->text1()->setEnabled(rules::taxMayBeTyped());
    connect(m_tax->text1(), &QLineEdit::editingFinished, this, [this] { taxLeft(); });
    m_tamount = new framework::getkey(u"總計金額"_s, this);
    m_tamount->setObjectName(u"tamount"_s);
    for (framework::getkey *b : {m_amount, m_tamount})
        b->text1()->setReadOnly(true);
}

framework::combo *SupplierDocumentWindow::buildStockList()
{
    m_stno = new framework::combo(this);
    m_stno->setObjectName(u"stno"_s);
    m_stno->setEditable(true);
    connect(m_stno, &framework::combo::valueChanged, this,
            [this](const QString &v) { writeBox(u"stno"_s, v.section(u' ', 0, 0)); });
    return m_stno;
}

framework::getkey *SupplierDocumentWindow::textBox(const QString &caption, const QString &field, bool phrase)
{
    auto *b = new framework::getkey(caption, this);
    b->setObjectName(field);
    b->penablephrase = phrase;
    connect(b->text1(), &QLineEdit::editingFinished, this, [this, b, field] { writeBox(field, b->value()); });
    m_textBoxes.append({b, field});
    if (field == u"exrate"_s) {
        m_exrate = b;
        b->text1()->setInputMask(QString());
    }
    return b;
}

QPushButton *SupplierDocumentWindow::aidButton(const QString &name, const QString &caption, const QString &tip,
                                               const std::function<void()> &action)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, action);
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
    b->setVisible(rules::taxRatesPerDocument());
    return b;
}

QPushButton *SupplierDocumentWindow::convertButton()
{
    auto *b = aidButton(u"convertbtn"_s, u"..."_s, u"將單價含稅轉未稅"_s, [this] { removeTaxFromPrices(); });
    b->setVisible(rules::taxMayBeTyped());
    return b;
}

QWidget *SupplierDocumentWindow::labelled(const QString &caption, QWidget *w)
{
    return documents::labelled(this, caption, w);
}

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

void SupplierDocumentWindow::buildBody(QWidget *gridHint, const QList<GridButton> &buttons)
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    buildHeader(grid);
    layout->addLayout(grid);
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
            connect(button, &QPushButton::clicked, this, b.action);
            row->addWidget(button);
        }
        row->addStretch(1);
        layout->addLayout(row);
    }

    auto *bottom = new QHBoxLayout;
    auto *pointer = new framework::fpointer(this);
    pointer->setObjectName(u"fpointer1"_s);
    pointer->takeViewsFrom(*this);
    pointer->setPmainkey(m_kind.keyField);
    pointer->setPgridname(1, u"form1.xbrowse1"_s);
    m_toolbar = new framework::cmdmenu(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    auto *help = new framework::fhelp(this);
    help->ptopic = m_kind.helpTopic;
    bottom->addWidget(pointer);
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    bottom->addWidget(help);
    layout->addLayout(bottom);

    using framework::cmdmenu;
    m_toolbar->setClickHandler(cmdmenu::New, [this] { newDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Edit, [this] { editDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Undo, [this] { undoDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Save, [this] { saveDocument(); });
    if (m_kind.ownDelete)
        m_toolbar->setClickHandler(cmdmenu::Delete, [this] { deleteDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Search, [this] { searchDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Print, [this] { printDocument(); });
    pointer->setClickHandler(framework::fpointer::Browse, [this] { browseDocumentList(); });
    resize(1000, 700);
}

// --- opening ----------------------------------------------------------------------------------------------

void SupplierDocumentWindow::loadData(const std::function<void(engine::DataSession &)> &openViews,
                                      std::initializer_list<std::tuple<QString, QString, QString>> tables,
                                      const QList<QPair<QLineEdit *, QString>> &extraBoxes)
{
    engine::DataSession *s = usePrivateSession();
    if (!s)
        return;
    openViews(*s);
    for (const auto &[table, alias, order] : tables)
        if (engine::TableCursor *t = s->useTable(table, alias); t && !order.isEmpty())
            t->setOrder(order);
    // The numbering style and head letter hold for the life of the window.
    m_numbering = runtime::numberStyle(m_kind.numberKind);
    s->setVariable(m_kind.numberVariable, QString(10, u' '));
    if (m_stno)
        documents::fillCodeList(m_stno, s->database(), u"STOCK"_s, u"stno"_s, u"stname"_s);
    documents::fillCodeList(m_curtype, s->database(), u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    if (engine::ViewCursor *h = header()) {
        QList<QPair<QLineEdit *, QString>> boxes{
            {m_number->text1(), m_kind.keyField}, {m_supplier->text1(), u"supno"_s}, {m_tax->text1(), u"tax"_s}};
        boxes.append(extraBoxes);
        for (const auto &[box, field] : m_textBoxes)
            boxes.append({box->text1(), field});
        documents::fitBoxesToFields(*h, boxes);
    }
}

bool SupplierDocumentWindow::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    if (engine::ViewCursor *h = header())
        h->first();
    showLines();
    m_toolbar->onoffcmd(framework::cmdmenu::idleSet());
    return true;
}

bool SupplierDocumentWindow::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType() && session())
        showHeader();
    return stdforms::event(e);
}

// --- showing and writing the header ---------------------------------------------------------------------

void SupplierDocumentWindow::showLines()
{
    if (engine::ViewCursor *d = lines()) {
        d->requery();
        d->first();
    }
    framework::refreshForm(this);
}

void SupplierDocumentWindow::showHeader()
{
    engine::ViewCursor *h = header();
    if (!h)
        return;
    m_showing = true;
    const bool row = !h->eof() && !h->bof();
    auto text = [&](const QString &f) { return row ? h->text(f) : QString(); };
    auto number = [&](const QString &f, int decimals) { return row ? decimalText(h->number(f), decimals) : QString(); };
    m_number->setValue(text(m_kind.keyField));
    m_date->setValue(row ? runtime::dtoc(h->date(m_kind.dateField)) : QString());
    m_supplier->setValue(text(u"supno"_s));
    for (const auto &[box, field] : m_textBoxes)
        box->setValue(field == u"exrate"_s ? number(field, 4) : text(field));
    if (m_stno)
        m_stno->setValue(text(u"stno"_s));
    m_curtype->setValue(text(u"curtype"_s));
    m_taxmark->setValue(row ? int(h->number(u"taxmark"_s).unitsAt(0)) : 0);
    m_amount->setValue(number(u"amount"_s, m_amountDecimals));
    m_tax->setValue(number(u"tax"_s, 0));
    m_tamount->setValue(number(u"tamount"_s, m_amountDecimals));
    m_supname->setText(
        documents::masterText(session()->database(), u"SUP"_s, u"supno"_s, 10, text(u"supno"_s), u"supname"_s));
    showOwnBoxes(*h, row);
    m_showing = false;
    if (m_grid && m_grid->model())
        m_grid->model()->reload();
}

void SupplierDocumentWindow::writeBox(const QString &field, const QString &text)
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = header(); h && !h->eof())
        documents::writeFieldText(*h, field, text);
}

void SupplierDocumentWindow::writeBoxes()
{
    writeBox(m_kind.keyField, m_number->value());
    writeBox(m_kind.dateField, m_date->value());
    writeBox(u"supno"_s, m_supplier->value());
    for (const auto &[box, field] : m_textBoxes)
        writeBox(field, box->value());
    if (m_stno)
        writeBox(u"stno"_s, m_stno->value().section(u' ', 0, 0));
    writeBox(u"curtype"_s, m_curtype->value().section(u' ', 0, 0));
    writeBox(u"taxmark"_s, QString::number(m_taxmark->value()));
    writeOwnBoxes();
}

void SupplierDocumentWindow::previewNumber()
{
    documents::previewDocumentNumber(*this, m_kind.header, m_kind.keyField, m_kind.dateField, m_kind.numberKind,
                                     m_numbering, m_number);
}

bool SupplierDocumentWindow::goTo(const QString &number)
{
    return documents::goToDocument(*this, m_kind.header, m_kind.keyField, 10, number, {m_kind.lines});
}

void SupplierDocumentWindow::setEntryAids(bool on)
{
    m_supplierQuery->setEnabled(on);
}

// --- the header's handlers --------------------------------------------------------------------------------

bool SupplierDocumentWindow::supplierLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return true;
    const QString code = engine::big5::key(m_supplier->value(), 10);
    writeBox(u"supno"_s, code);
    engine::ViewCursor *h = header();
    if (h && !h->eof() && !code.trimmed().isEmpty())
        takeSupplierInto(*h, code);
    showHeader();
    return true;
}

bool SupplierDocumentWindow::dateLeft()
{
    writeBox(m_kind.dateField, m_date->value());
    if (pcondflag() != framework::CondAdding || !documents::numbersByDate(m_numbering.style))
        return true;
    // OK goes back to the date; Cancel goes on with the empty date, which numbers nothing: the box stays empty and
    // the save refuses the date.
    if (!runtime::ctod(m_date->value()).isValid()) {
        if (runtime::msgbox(u"X進貨日期未輸入"_s) == runtime::AnswerOk)
            return false;
        if (engine::ViewCursor *h = header(); h && !h->eof())
            h->setValue(m_kind.keyField, QString());
        m_number->setValue(QString());
        m_number->text1()->setEnabled(false);
        return true;
    }
    previewNumber();
    return true;
}

void SupplierDocumentWindow::currencyLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    engine::ViewCursor *h = header();
    if (h && !h->eof() && takeCurrency(session()->database(), *h, m_curtype->value().section(u' ', 0, 0)))
        showHeader();
}

void SupplierDocumentWindow::searchSupplier()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The query's own quit empties the box; a quit of the supplier list it opened leaves it.
    if (const std::optional<QString> code = documents::querySupplier(this))
        m_supplier->setValue(code->trimmed());
    m_supplier->text1()->setFocus();
}

void SupplierDocumentWindow::pickDate()
{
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
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = header(); h && !h->eof()) {
        typedTaxIntoTotal(*h, m_tax->value());
        showHeader();
    }
}

void SupplierDocumentWindow::editTaxRate()
{
    writeBoxes();
    askTaxRate(m_kind.taxDialog, m_kind.header, this);
    showHeader();
}

void SupplierDocumentWindow::removeTaxFromPrices()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    // The rate of the header tax rule: the document's own only where rates are kept per document.
    convertPricesWithoutTax(m_toolbar->views(), rules::effectiveTaxRate(h->number(u"taxrate"_s)),
                            rules::decimalsFromSettings());
    showHeader();
}

// --- the toolbar ------------------------------------------------------------------------------------------

void SupplierDocumentWindow::newDocument()
{
    m_toolbar->baseNew();
    if (pcondflag() != framework::CondAdding)
        return;
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return;
    startDocument(*h);
    m_number->text1()->setEnabled(true);
    const bool dated = documents::numbersByDate(m_numbering.style);
    if (m_numbering.style == runtime::NumberStyle::Continuous)
        previewNumber();
    else if (dated)
        m_number->text1()->setEnabled(false);
    setEntryAids(true);
    showHeader();
    if (dated)
        m_date->text1()->setFocus();
}

void SupplierDocumentWindow::editDocument()
{
    m_toolbar->baseEdit();
    if (pcondflag() == framework::CondEditing)
        setEntryAids(true);
}

void SupplierDocumentWindow::undoDocument()
{
    m_toolbar->baseUndo();
    m_number->text1()->setEnabled(true);
    setEntryAids(false);
    afterUndo();
}

documents::DocumentKindRules SupplierDocumentWindow::kindRules(const framework::DocumentViews &views) const
{
    Q_UNUSED(views)
    return {};
}

documents::DocumentWindowSave SupplierDocumentWindow::windowSave(const QString &blankNumber, const QString &emptyDate)
{
    documents::DocumentWindowSave w;
    w.form = this;
    w.toolbar = m_toolbar;
    w.header = m_kind.header;
    w.lines = m_kind.lines;
    w.typedNumber = m_number->value();
    w.partnerTable = u"SUP"_s;
    w.partnerKey = u"supno"_s;
    w.blankNumber = blankNumber;
    w.emptyDate = emptyDate;
    w.numberKind = m_kind.numberKind;
    w.numbering = m_numbering;
    w.options = supplierDocumentSaveOptions(pcondflag() == framework::CondAdding);
    w.writeEntries = [this] { writeBoxes(); };
    w.showNumber = [this](const QString &n) { m_number->setValue(n); };
    w.focus = [this](documents::SaveFocus f) {
        if (f == documents::SaveFocus::Date)
            m_date->text1()->setFocus();
        else if (f == documents::SaveFocus::Partner)
            m_supplier->text1()->setFocus();
    };
    w.saved = [this] { m_number->text1()->setEnabled(true); };
    w.refresh = [this] { showHeader(); };
    w.startNew = [this] { newDocument(); };
    w.browsing = [this] { setEntryAids(false); };
    w.failureText = documents::numberTakenOrFailed;
    return w;
}

void SupplierDocumentWindow::deleteDocument()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || h->bof())
        return;
    // A document that a payment settled or posting stamped stays: its payment lines and voucher name it.
    if (const QString refusal = deleteRefusal(h->text(m_kind.keyField)); !refusal.isEmpty()) {
        runtime::msgbox(refusal);
        return;
    }
    if (runtime::msgbox(u"Y確定刪除本筆資料"_s) != runtime::AnswerYes)
        return;
    const documents::DocumentDeleteResult result =
        documents::deleteStockDocument(m_toolbar->views(), kindRules(m_toolbar->views()));
    framework::DeleteResult del = result.del;
    if (!result.refusal.isEmpty())
        del.hookMessage = result.refusal;
    else if (!del.deleted && del.hookMessage.isEmpty())
        del.hookMessage = u"S存檔不成功,請重存!"_s;
    m_toolbar->endDelete(del);
    setPcondflag(framework::CondBrowsing);
    if (engine::ViewCursor *d = lines())
        d->requery();
    framework::refreshForm(this);
}

void SupplierDocumentWindow::searchDocument()
{
    if (const std::optional<QString> chosen = documents::queryDocument(m_kind.findKind, this))
        goTo(*chosen);
}

void SupplierDocumentWindow::printDocument()
{
    const QString number = engine::big5::cut(m_number->value(), 10);
    if (m_kind.printReadsVariable)
        session()->setVariable(m_kind.numberVariable, number);
    framework::callDialog(m_kind.print, {number}, this);
}

void SupplierDocumentWindow::browseDocumentList()
{
    if (const std::optional<QString> chosen = documents::browseDocuments(m_kind.findKind, this))
        goTo(*chosen);
}

} // namespace purchasing
