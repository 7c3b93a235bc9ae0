// What the placement and counter return windows share: their data, the header boxes both carry with their
// defaults and checks, the number preview, the price rules of a typed line, the toolbar and the save and delete
// sequences.

#include "consignment/counterwindow.h"

#include "consignment/goodshow.h"
#include "consignment/linedialogs.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/headerboxes.h"
#include "documents/taxrate.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/activitylog.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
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

CounterWindow::CounterWindow(const QString &setName, Kind kind) : stdforms(setName), m_kind(std::move(kind))
{
    setPtablename(m_kind.header);
    setPitemtable(1, m_kind.lines);
    setPmainfield(m_kind.keyField);
    setPotom(true);
    setPviewdbf(true);
    setPdelask(false);
    setPxytype(2);
    setPfocus(5, u"form1.fgetkey2.text1"_s);
    setPfocus(6, u"form1.xbrowse1.grid1"_s);
    setPfocus(7, u"form1."_s + m_kind.dateField + u".text1"_s);
    m_qtyDecimals = runtime::quantityDecimals();
    m_priceDecimals = runtime::priceDecimals();
    m_amountDecimals = runtime::amountDecimals();
    connect(this, &stdforms::pcondflagChanged, this, [this](int state) {
        if (!framework::acceptsInput(state))
            closeBarcodePanel();
    });
}

bool CounterWindow::loadData(const std::function<void(engine::DataSession &)> &openViews,
                             const QList<QPair<QString, QString>> &tables)
{
    engine::DataSession *s = usePrivateSession();
    if (!s)
        return false;
    openViews(*s);
    for (const auto &[table, alias] : tables)
        s->useTable(table, alias);
    // The numbering style, head letter and price rule hold for the life of the window.
    m_numbering = runtime::numberStyle(m_kind.numberKind);
    m_priceRule = rules::ConsignmentPriceRule::fromSettings(m_kind.priceRulePosition);
    documents::fillCodeList(m_salesno, s->database(), u"SALES"_s, u"salesno"_s, u"salesname"_s);
    documents::fillCodeList(m_stno, s->database(), u"STOCK"_s, u"stno"_s, u"stname"_s);
    documents::fillCodeList(m_curtype, s->database(), u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    if (engine::ViewCursor *h = s->viewCursor(m_kind.header)) {
        auto fit = [h](QLineEdit *box, const QString &field) {
            if (const engine::FieldDef *f = h->field(field))
                framework::fitToField(box, *f);
        };
        fit(m_number->text1(), m_kind.keyField);
        fit(m_customer->text1(), u"ctmno"_s);
        for (const auto &[box, field] : m_textBoxes)
            fit(box->text1(), field);
    }
    return true;
}

bool CounterWindow::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    if (engine::ViewCursor *h = session() ? session()->viewCursor(m_kind.header) : nullptr)
        h->first();
    requeryLines();
    framework::refreshForm(this);
    m_toolbar->onoffcmd(framework::cmdmenu::idleSet());
    return true;
}

bool CounterWindow::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType() && session())
        showHeader();
    return stdforms::event(e);
}

bool CounterWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (lineGridEvent(watched, e))
        return true;
    if (watched == m_barcode.cancel && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Tab && barcodePanelOpen()) {
        m_barcode.box->text1()->setFocus(Qt::TabFocusReason);
        return true;
    }
    // An empty document date takes the working date when the user enters it.
    if (documents::takeTodayOnEntry(*this, m_date, watched, e))
        writeBox(m_kind.dateField, m_date->value());
    return stdforms::eventFilter(watched, e);
}

// --- building the shared boxes -------------------------------------------------------------------------------

void CounterWindow::buildNumberBox(const QString &caption, const QString &picker, const QString &table)
{
    m_number = documents::documentNumberBox(this, caption, picker, table, m_kind.keyField,
                                            [this](const QString &number) { writeBox(m_kind.keyField, number); });
}

void CounterWindow::buildDateBox(const QString &caption)
{
    m_date = documents::documentDateBox(
        this, caption, m_kind.dateField, [this] { return dateLeft(); }, this);
}

QHBoxLayout *CounterWindow::buildCustomerRow()
{
    m_customer = new framework::fgetkey(this);
    m_customer->setObjectName(u"fgetkey2"_s);
    m_customer->setCaption(u"客戶代號"_s);
    m_customer->setPshowrow(4);
    m_customer->text1()->setMaxLength(10);
    // Mouse aids beside the customer box: the clerk's Enter and Tab walk the header past them.
    m_customerSearch = new QPushButton(u"....."_s, this);
    m_customerSearch->setObjectName(u"ctmquery"_s);
    m_customerSearch->setToolTip(u"按此鈕可查詢客戶資料"_s);
    m_customerSearch->setFocusPolicy(Qt::NoFocus);
    connect(m_customerSearch, &QPushButton::clicked, this, [this] { searchCustomer(); });
    m_customerMaster = new QPushButton(this);
    m_customerMaster->setObjectName(u"ctmbtn"_s);
    m_customerMaster->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    m_customerMaster->setToolTip(u"按此可查詢增修客戶基本資料"_s);
    m_customerMaster->setFocusPolicy(Qt::NoFocus);
    connect(m_customerMaster, &QPushButton::clicked, this, [this] { openCustomerMaster(); });
    auto *row = new QHBoxLayout;
    row->addWidget(m_customer, 1);
    row->addWidget(m_customerSearch);
    row->addWidget(m_customerMaster);
    row->addWidget(documents::hotKeyHint(this, u"F5"_s));
    return row;
}

framework::fgetkey *CounterWindow::placementNumberBox(const QString &caption)
{
    auto *box = new framework::fgetkey(this);
    box->setObjectName(u"fgetkey3"_s);
    box->setCaption(caption);
    box->setPshowform(u"seekcabinet"_s);
    box->setPshowselect(u"cabinet"_s);
    box->setPshoworder(QString());
    box->setPshowkey(u"cabino"_s);
    box->setPshowrow(4);
    box->text1()->setMaxLength(10);
    box->core()->afterValid = [this, box] {
        writeBox(u"cabino"_s, box->value());
        return true;
    };
    return box;
}

framework::getkey *CounterWindow::textBox(const QString &caption, const QString &field, bool phrase)
{
    auto *b = new framework::getkey(caption, this);
    b->setObjectName(field);
    b->penablephrase = phrase;
    connect(b->text1(), &QLineEdit::editingFinished, this, [this, b, field] { writeBox(field, b->value()); });
    m_textBoxes.append({b, field});
    return b;
}

QPushButton *CounterWindow::calendarButton()
{
    // A mouse aid beside the date, off the Enter walk.
    auto *calendar = new QPushButton(this);
    calendar->setObjectName(u"calendarbtn"_s);
    calendar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    calendar->setFocusPolicy(Qt::NoFocus);
    connect(calendar, &QPushButton::clicked, this, [this] { pickDate(); });
    return calendar;
}

framework::scmdbtn *CounterWindow::computeButton()
{
    auto *compute = new framework::scmdbtn(u"計算"_s, this);
    compute->setObjectName(u"computebtn"_s);
    compute->setToolTip(u"計算總數量及總金額"_s);
    compute->setFocusPolicy(Qt::NoFocus);
    connect(compute, &QPushButton::clicked, this, [this] {
        if (framework::acceptsInput(pcondflag()))
            recomputeTotals();
    });
    return compute;
}

void CounterWindow::buildCodeLists()
{
    m_salesname = documents::readOnlyBox(this, u"salesname"_s);
    m_stname = documents::readOnlyBox(this, u"stname"_s);
    auto comboBox = [this](const QString &name, QLineEdit *nameBox, const QString &table, const QString &key,
                           const QString &nameField) {
        auto *c = new framework::combo(this);
        c->setObjectName(name);
        c->setEditable(true);
        connect(c, &framework::combo::valueChanged, this,
                [this, name, nameBox, table, key, nameField](const QString &v) {
                    const QString code = v.section(u' ', 0, 0);
                    writeBox(name, code);
                    if (nameBox)
                        nameBox->setText(documents::masterText(session()->database(), table, key, 10, code, nameField));
                });
        return c;
    };
    m_salesno = comboBox(u"salesno"_s, m_salesname, u"SALES"_s, u"salesno"_s, u"salesname"_s);
    m_stno = comboBox(u"stno"_s, m_stname, u"STOCK"_s, u"stno"_s, u"stname"_s);
    m_curtype = comboBox(u"curtype"_s, nullptr, QString(), QString(), QString());
    connect(m_curtype->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyLeft(); });
}

QWidget *CounterWindow::labelled(const QString &caption, QWidget *w)
{
    return documents::labelled(this, caption, w);
}

QHBoxLayout *CounterWindow::codeAndName(const QString &caption, QWidget *code, QWidget *name)
{
    auto *row = new QHBoxLayout;
    row->addWidget(labelled(caption, code), 1);
    row->addWidget(name, 1);
    return row;
}

QWidget *CounterWindow::currencyRow()
{
    auto *exrate = textBox(u"匯率NT$"_s, u"exrate"_s, false);
    exrate->text1()->setInputMask(QString());
    framework::setNumericMask(exrate->text1(), u"99999.9999"_s);
    auto *row = new QWidget(this);
    auto *cl = new QHBoxLayout(row);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(labelled(u"幣        別"_s, m_curtype));
    cl->addWidget(exrate);
    row->setVisible(runtime::getmark(278, 1) == u"1"_s);
    return row;
}

QLineEdit *CounterWindow::customerDetail(const QString &field)
{
    QLineEdit *box = documents::readOnlyBox(this, field);
    m_customerDetails.append({box, field});
    return box;
}

void CounterWindow::buildToolbar(QVBoxLayout *layout)
{
    auto *bottom = new QHBoxLayout;
    m_pointer = new framework::fpointer(this);
    m_pointer->setObjectName(u"fpointer1"_s);
    m_pointer->takeViewsFrom(*this);
    m_pointer->setPmainkey(m_kind.keyField);
    m_pointer->setPgridname(1, u"form1.xbrowse1"_s);
    m_toolbar = new framework::cmdmenu(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    bottom->addWidget(m_pointer);
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    bottom->addWidget(new framework::fhelp(this));
    layout->addLayout(bottom);
    using framework::cmdmenu;
    m_toolbar->setClickHandler(cmdmenu::New, [this] { newDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Undo, [this] { undoDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Save, [this] { saveDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Delete, [this] { deleteDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Search, [this] { searchDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Print, [this] { printDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Edit, [this] { editDocument(); });
    // Adjust writes its log row before the toolbar's own step, as every button of a logging kind does.
    m_toolbar->setClickHandler(cmdmenu::Adjust, [this] {
        logAction(u"showbtn"_s, QString());
        m_toolbar->baseAdjust();
    });
    m_pointer->setClickHandler(framework::fpointer::Browse, [this] { browseDocumentList(); });
}

// --- showing and writing the header ---------------------------------------------------------------------------

QString CounterWindow::numberText() const
{
    return m_number->value();
}

void CounterWindow::requeryLines()
{
    if (!session())
        return;
    for (const QString &alias : framework::DocumentViews::of(*this).details)
        if (engine::ViewCursor *d = alias.isEmpty() ? nullptr : session()->viewCursor(alias))
            d->requery();
}

void CounterWindow::showHeader()
{
    engine::ViewCursor *h = session() ? session()->viewCursor(m_kind.header) : nullptr;
    if (!h)
        return;
    m_showing = true;
    const bool row = !h->eof() && !h->bof();
    auto text = [&](const QString &f) { return row ? h->text(f) : QString(); };
    auto number = [&](const QString &f, int decimals) {
        return row ? h->number(f).round(decimals).toString(decimals) : QString();
    };
    m_number->setValue(text(m_kind.keyField));
    m_date->setValue(row ? runtime::dtoc(h->date(m_kind.dateField)) : QString());
    m_customer->setValue(text(u"ctmno"_s));
    for (const auto &[box, field] : m_textBoxes) {
        if (field == u"exrate"_s)
            box->setValue(number(field, 4));
        else if (field == u"totqty"_s)
            box->setValue(number(field, m_qtyDecimals));
        else if (field == u"tamount"_s)
            box->setValue(number(field, m_amountDecimals));
        else
            box->setValue(text(field));
    }
    m_salesno->setValue(text(u"salesno"_s));
    m_stno->setValue(text(u"stno"_s));
    m_curtype->setValue(text(u"curtype"_s));
    showOwnBoxes(row ? h : nullptr);
    showCustomer(text(u"ctmno"_s));
    engine::Database &db = session()->database();
    m_salesname->setText(documents::masterText(db, u"SALES"_s, u"salesno"_s, 10, text(u"salesno"_s), u"salesname"_s));
    m_stname->setText(documents::masterText(db, u"STOCK"_s, u"stno"_s, 10, text(u"stno"_s), u"stname"_s));
    m_showing = false;
    for (framework::xbrowse *g : findChildren<framework::xbrowse *>())
        if (g->model())
            g->model()->reload();
}

void CounterWindow::showCustomer(const QString &ctmno)
{
    engine::Database &db = session()->database();
    for (const auto &[box, field] : m_customerDetails)
        box->setText(documents::masterText(db, u"CTM"_s, u"ctmno"_s, 10, ctmno, field));
}

void CounterWindow::writeBox(const QString &field, const QString &text)
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = session()->viewCursor(m_kind.header); h && !h->eof())
        documents::writeFieldText(*h, field, text);
}

void CounterWindow::writeBoxes()
{
    writeBox(m_kind.keyField, m_number->value());
    writeBox(m_kind.dateField, m_date->value());
    writeBox(u"ctmno"_s, m_customer->value());
    for (const auto &[box, field] : m_textBoxes)
        if (field != u"totqty"_s && field != u"tamount"_s)
            writeBox(field, box->value());
    writeBox(u"salesno"_s, m_salesno->value().section(u' ', 0, 0));
    writeBox(u"stno"_s, m_stno->value().section(u' ', 0, 0));
    writeBox(u"curtype"_s, m_curtype->value().section(u' ', 0, 0));
    writeOwnBoxes();
}

// --- the header's handlers -------------------------------------------------------------------------------------

bool CounterWindow::dateLeft()
{
    writeBox(m_kind.dateField, m_date->value());
    if (pcondflag() != framework::CondAdding || !documents::numbersByDate(m_numbering.style))
        return true;
    // OK goes back to the date; Cancel goes on with the empty date, whose preview is empty.
    if (!runtime::ctod(m_date->value()).isValid() && runtime::msgbox(m_kind.emptyDate) == runtime::AnswerOk)
        return false;
    previewNumber();
    return true;
}

void CounterWindow::currencyLeft()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!h || h->eof())
        return;
    const QString code = m_curtype->value().section(u' ', 0, 0);
    writeBox(u"curtype"_s, code);
    if (!h->number(u"exrate"_s).isZero())
        return;
    const QString rate =
        documents::masterText(session()->database(), u"CURRENCY"_s, u"curtype"_s, 3, code.left(3), u"exrate"_s);
    h->setValue(u"exrate"_s, QVariant::fromValue(Decimal::parse(rate).value_or(Decimal())));
    showHeader();
}

void CounterWindow::openCustomerMaster()
{
    // The customer window's own rights cell decides, as its menu bar does.
    if (runtime::isgetright(5, 1)) {
        runtime::msgbox(u"W無此權限查詢客戶檔,請洽資訊管理人員!"_s);
        return;
    }
    framework::callDialog(u"ctm"_s, {5, 1, m_customer->value().trimmed()}, this);
    showCustomer(m_customer->value());
}

void CounterWindow::searchCustomer()
{
    if (!framework::acceptsInput(pcondflag())) {
        runtime::msgbox(u"W此功能需於增修模式下方能執行!"_s);
        return;
    }
    session()->setVariable(u"cCtmno"_s, QString(10, u' '));
    framework::callDialog(u"outpcsfmt"_s, {}, this);
    const QString code = session()->variable(u"cCtmno"_s).toString();
    if (!code.trimmed().isEmpty()) {
        m_customer->setValue(code.trimmed());
        if (m_customer->core()->afterValid)
            m_customer->core()->afterValid();
    }
    m_customer->text1()->setFocus();
}

void CounterWindow::pickDate()
{
    if (!documents::pickDocumentDate(*this, m_kind.header, m_kind.dateField))
        return;
    // A date-numbered document shows the number of the date picked, as when the date is typed.
    if (pcondflag() == framework::CondAdding && documents::numbersByDate(m_numbering.style))
        previewNumber();
    showHeader();
}

void CounterWindow::previewNumber()
{
    documents::previewDocumentNumber(*this, m_kind.header, m_kind.keyField, m_kind.dateField, m_kind.numberKind,
                                     m_numbering, m_number);
}

bool CounterWindow::goTo(const QString &number)
{
    QStringList lines;
    for (const QString &alias : framework::DocumentViews::of(*this).details)
        if (!alias.isEmpty())
            lines << alias;
    return documents::goToDocument(*this, m_kind.header, m_kind.keyField, 10, number, lines);
}

void CounterWindow::recomputeTotals()
{
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!d || !h || h->eof())
        return;
    setHeaderTotals(*h, shownTotals(*d));
    showHeader();
}

// --- the toolbar's shared steps ----------------------------------------------------------------------------------

void CounterWindow::newDocument()
{
    m_starting = true;
    m_toolbar->baseNew();
    m_starting = false;
    if (pcondflag() != framework::CondAdding)
        return;
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!h || h->eof())
        return;
    if (m_kind.defaultCurrency) {
        const QString local = runtime::getmark(335, 3).trimmed();
        h->setValue(u"curtype"_s, local.isEmpty() ? u"NTD"_s : local);
        h->setValue(u"exrate"_s, QVariant::fromValue(Decimal::fromInt(1)));
    }
    m_number->text1()->setEnabled(true);
    const bool dated = documents::numbersByDate(m_numbering.style);
    if (m_numbering.style == runtime::NumberStyle::Continuous) {
        previewNumber();
    } else if (dated) {
        h->setValue(m_kind.dateField, runtime::env()._xtoday);
        m_number->text1()->setEnabled(false);
    }
    showHeader();
    if (m_numbering.style == runtime::NumberStyle::Continuous || dated)
        m_date->text1()->setFocus();
}

void CounterWindow::logAction(const QString &button, const QString &mark, const QString &note)
{
    if (m_kind.logsActions)
        runtime::insertlog(caption(), m_number->value(), button, mark, note, QString(), u"DBF"_s);
}

void CounterWindow::editDocument()
{
    logAction(u"editbtn"_s, QString());
    m_toolbar->baseEdit();
}

void CounterWindow::undoDocument()
{
    logAction(u"abortbtn"_s, QString());
    closeBarcodePanel();
    m_toolbar->baseUndo();
    m_number->text1()->setEnabled(true);
    showHeader();
}

documents::DocumentWindowSave CounterWindow::windowSave(const documents::DocumentKindRules &rules)
{
    documents::DocumentWindowSave w;
    w.form = this;
    w.toolbar = m_toolbar;
    w.header = m_kind.header;
    w.lines = m_kind.lines;
    w.blankNumber = m_kind.blankNumber;
    w.emptyDate = m_kind.emptyDate;
    w.numberKind = m_kind.numberKind;
    w.numbering = m_numbering;
    w.typedNumber = m_number->value();
    w.kind = &rules;
    w.writeEntries = [this] { writeBoxes(); };
    w.log = [this](const QString &mark) { logAction(u"savebtn"_s, mark); };
    w.showNumber = [this](const QString &number) { m_number->setValue(number); };
    w.refresh = [this] { showHeader(); };
    w.focus = [this](documents::SaveFocus f) {
        if (f == documents::SaveFocus::Date)
            m_date->text1()->setFocus();
        else if (f == documents::SaveFocus::Partner)
            m_customer->text1()->setFocus();
    };
    w.saved = [this] {
        closeBarcodePanel();
        m_number->text1()->setEnabled(true);
    };
    return w;
}

void CounterWindow::deleteDocument()
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!h || h->eof() || h->bof())
        return;
    logAction(u"delbtn"_s, u"START"_s);
    if (runtime::msgbox(u"Y確定刪除本筆資料"_s) != runtime::AnswerYes) {
        logAction(u"delbtn"_s, u"ABORT"_s);
        return;
    }
    const framework::DocumentViews views = m_toolbar->views();
    const documents::DocumentDeleteResult result = documents::deleteStockDocument(views, kindRules(views));
    framework::DeleteResult del = result.del;
    logAction(u"delbtn"_s, del.deleted ? u"COMMIT"_s : result.refusal.isEmpty() ? u"REVERT"_s : u"ABORT"_s);
    if (!del.deleted && del.hookMessage.isEmpty())
        del.hookMessage = m_kind.deleteFailure;
    m_toolbar->endDelete(del);
    setPcondflag(framework::CondBrowsing);
    requeryLines();
    framework::refreshForm(this);
}

void CounterWindow::searchDocument()
{
    logAction(u"seabtn"_s, QString());
    if (const std::optional<QString> chosen = documents::queryDocument(m_kind.findKind, this))
        goTo(*chosen);
}

void CounterWindow::printDocument()
{
    logAction(u"prnbtn"_s, QString());
    session()->setVariable(m_kind.numberVariable, numberText());
    framework::callDialog(printsByColour() ? m_kind.colourPrint : m_kind.print, {numberText()}, this);
}

bool CounterWindow::printsByColour() const
{
    return runtime::getNmark(u'8', m_kind.colourPrintPosition, 1) == u"1"_s;
}

// --- the tax -----------------------------------------------------------------------------------------------------

Decimal CounterWindow::effectiveRate() const
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    return rules::effectiveConsignmentTaxRate(h && !h->eof() ? h->number(u"taxrate"_s) : Decimal());
}

void CounterWindow::setAmounts(const Decimal &amount, const Decimal &tax)
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!h || h->eof())
        return;
    h->setValue(u"amount"_s, QVariant::fromValue(amount));
    h->setValue(u"tax"_s, QVariant::fromValue(tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(amount + tax));
    showHeader();
}

void CounterWindow::editDocumentTaxRate(const QString &dialog)
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    // The dialog writes the header's rate itself; quitting it keeps what was typed.
    documents::editTaxRate(dialog, this);
    h->setValue(u"tax"_s, QVariant::fromValue(Decimal()));
    refreshTax();
}

void CounterWindow::askTaxRate()
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    const std::optional<Decimal> rate = documents::askRate(u"getotax"_s, this);
    if (!rate)
        return;
    // Whole units whatever the tax kind, as the sales document keeps its tax.
    const Decimal amount = h->number(u"amount"_s);
    setAmounts(amount, (amount * *rate).divided(Decimal::fromInt(100), 6).value_or(Decimal()).round(0));
}

void CounterWindow::browseDocumentList()
{
    // The browse cursor (cTfilebrs) made, the grid opened on it, the cursor closed: the kit's browse protocol.
    if (const std::optional<QString> chosen = documents::browseDocuments(m_kind.findKind, this))
        goTo(*chosen);
}

QPushButton *CounterWindow::colourBySizeButton(QWidget *parent, const std::function<void()> &action)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(u"sizecolorbtn"_s);
    button->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    button->setToolTip(u"按此鈕可依尺寸色盤整批帶入"_s);
    button->setFocusPolicy(Qt::NoFocus);
    button->setVisible(false);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

} // namespace consignment
