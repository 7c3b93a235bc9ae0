// What the counter windows share on the document-window base: their data, the header boxes they all carry with
// their defaults and checks, the toolbar's extra log rows, the print by colour and the save's common steps.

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

// The base takes its copy of the kind before the member moves from it; bases are always
// initialised first, so the move cannot empty what the base receives.
CounterWindow::CounterWindow(const QString &setName, const QString &caption, Kind kind)
    : DocumentWindow(setName, caption, kind), m_counterKind(std::move(kind))
{
    setPfocus(5, u"form1.fgetkey2.text1"_s);
    // The decimals are read once here, before a derived window's constructor body builds the
    // columns and masks that use them. A later change of the settings does not reach an open
    // window.
    m_qtyDecimals = runtime::quantityDecimals();
    m_priceDecimals = runtime::priceDecimals();
    m_amountDecimals = runtime::amountDecimals();
    // Whatever ends adding or editing, the barcode panel closes with it, so no scan can go on into
    // a document no longer being entered.
    connect(this, &stdforms::pcondflagChanged, this, [this](int state) {
        if (!framework::acceptsInput(state))
            closeBarcodePanel();
    });
}

// The customer box and the figure boxes must be built before this call, because their text boxes
// are fitted to the header's fields here. False means the session did not open, and neither the
// price rule nor the boxes have been set then.
bool CounterWindow::loadData(const std::function<void(engine::DataSession &)> &openViews,
                             const QList<QPair<QString, QString>> &tables)
{
    engine::DataSession *s = openDocumentSession(
        [&](engine::DataSession &session) {
            // The kind's views are opened first, then its tables under their aliases.
            openViews(session);
            for (const auto &[table, alias] : tables)
                session.useTable(table, alias);
        },
        {});
    if (!s)
        return false;
    // The price rule holds for the life of the window, as the numbering does.
    m_priceRule = rules::ConsignmentPriceRule::fromSettings(m_counterKind.priceRulePosition);
    QList<QPair<QLineEdit *, QString>> boxes{{m_customer->text1(), u"ctmno"_s}};
    // Each box made by figureBox has put itself in this list, so a window's totals are fitted
    // without being named here.
    for (const FigureBox &f : std::as_const(m_figures))
        boxes.append({f.box->text1(), f.field});
    fitBoxes(boxes);
    return true;
}

bool CounterWindow::eventFilter(QObject *watched, QEvent *e)
{
    // The line grid has first say; the barcode panel and the base see only what it leaves.
    if (lineGridEvent(watched, e))
        return true;
    // Tab on the panel's last button returns to the scan box, which keeps the keyboard walk inside
    // the open panel. Answering true stops Qt from moving the focus on by itself.
    if (watched == m_barcode.cancel && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Tab && barcodePanelOpen()) {
        m_barcode.box->text1()->setFocus(Qt::TabFocusReason);
        return true;
    }
    // The base's: an empty document date takes the working date when the user enters it.
    return DocumentWindow::eventFilter(watched, e);
}

// --- building the shared boxes -------------------------------------------------------------------------------

void CounterWindow::buildNumberBox(const QString &caption, const QString &picker, const QString &table)
{
    // The number is written to the header under the kind's key field as the box hands it over.
    m_number = documents::documentNumberBox(this, caption, picker, table, m_kind.keyField,
                                            [this](const QString &number) { writeBox(m_kind.keyField, number); });
}

void CounterWindow::buildDateBox(const QString &caption)
{
    // The box asks dateLeft when it is left; false from there is what sends the user back to the
    // date.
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
    // The click takes the focus from no box, and searchCustomer puts it on the customer box at the
    // end.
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
    // Runs once the key box has accepted the number, so what reaches the header has passed its
    // check. It refuses nothing itself.
    box->core()->afterValid = [this, box] {
        writeBox(u"cabino"_s, box->value());
        return true;
    };
    return box;
}

framework::getkey *CounterWindow::figureBox(const QString &caption, const QString &field, int decimals)
{
    auto *b = new framework::getkey(caption, this);
    b->setObjectName(field);
    // Writes the header when the box is left or Enter is pressed, not at each keystroke.
    connect(b->text1(), &QLineEdit::editingFinished, this, [this, b, field] { writeBox(field, b->value()); });
    // The list entry ties the box to its field: loadData fits it, showOwnBoxes fills it with these
    // decimals, and lineFigures takes its caption for the refusal message. A box made without it
    // would stay empty.
    m_figures.append({b, field, decimals});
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
    // The button stays clickable while a document is only viewed, so the state is tested here to
    // leave the stored totals alone.
    connect(compute, &QPushButton::clicked, this, [this] {
        if (framework::acceptsInput(pcondflag()))
            recomputeTotals();
    });
    return compute;
}

void CounterWindow::buildCodeLists()
{
    // The name boxes must exist before the lists are wired below, because the lambda keeps a copy
    // of the pointer; made later, it would hold null.
    m_salesname = documents::readOnlyBox(this, u"salesname"_s);
    m_stname = documents::readOnlyBox(this, u"stname"_s);
    auto named = [this](framework::combo *c, QLineEdit *nameBox, const QString &table, const QString &key,
                        const QString &nameField) {
        // The list's text is the code followed by its description, so the part before the first
        // space is the key: "A01 North" looks up "A01". The name follows each change of the value
        // and is shown only, never written to the header here.
        connect(c, &framework::combo::valueChanged, this, [this, nameBox, table, key, nameField](const QString &v) {
            nameBox->setText(
                documents::masterText(session()->database(), table, key, 10, v.section(u' ', 0, 0), nameField));
        });
        return c;
    };
    m_salesno = named(codeList(u"salesno"_s, u"SALES"_s, u"salesno"_s, u"salesname"_s), m_salesname, u"SALES"_s,
                      u"salesno"_s, u"salesname"_s);
    m_stno =
        named(codeList(u"stno"_s, u"STOCK"_s, u"stno"_s, u"stname"_s), m_stname, u"STOCK"_s, u"stno"_s, u"stname"_s);
    // This list shows the rate beside the code and has no name box, so it is not wired through the
    // helper.
    m_curtype = codeList(u"curtype"_s, u"CURRENCY"_s, u"curtype"_s, u"exrate"_s);
    // Handled when the box is left rather than on each change, since currencyLeft writes the
    // header and may fill the rate.
    connect(m_curtype->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyLeft(); });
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
    // Needs buildCodeLists to have run, as the row takes in m_curtype.
    auto *exrate = textBox(u"匯率NT$"_s, u"exrate"_s, false, 4);
    // The mask the text box came with is cleared before the numeric one is set, so the two do not
    // both act on the typing.
    exrate->text1()->setInputMask(QString());
    framework::setNumericMask(exrate->text1(), u"99999.9999"_s);
    auto *row = new QWidget(this);
    auto *cl = new QHBoxLayout(row);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(labelled(u"幣        別"_s, m_curtype));
    cl->addWidget(exrate);
    // The row is built even when hidden, so code that reads or fills the currency list and rate
    // finds them in either case.
    row->setVisible(runtime::getmark(278, 1) == u"1"_s);
    return row;
}

QLineEdit *CounterWindow::customerDetail(const QString &field)
{
    QLineEdit *box = documents::readOnlyBox(this, field);
    // The field name serves twice, as the box's object name and as the CTM column showCustomer
    // reads for it.
    m_customerDetails.append({box, field});
    return box;
}

void CounterWindow::buildToolbar(QVBoxLayout *layout)
{
    addBottomBar(layout);
    // Adjust writes its log row before the toolbar's own step, as every button of a logging kind does.
    m_toolbar->setClickHandler(framework::cmdmenu::Adjust, [this] {
        // The handler takes the place of the button's own step, so baseAdjust has to be called
        // here or Adjust would only write a log row.
        logAction(u"showbtn"_s, QString());
        m_toolbar->baseAdjust();
    });
}

// --- showing and writing the header ---------------------------------------------------------------------------

QString CounterWindow::numberText() const
{
    return m_number->value();
}

void CounterWindow::showOwnBoxes(engine::ViewCursor &h, bool row)
{
    // Without a header row each text is empty, which clears the customer and, through the lookups
    // below, the names and details.
    auto text = [&](const QString &f) { return row ? h.text(f) : QString(); };
    m_customer->setValue(text(u"ctmno"_s));
    // Rounded for show only: 12.348 at two decimals appears as 12.35 while the header keeps its
    // value. Without a row the box is blank, not 0.
    for (const FigureBox &f : std::as_const(m_figures))
        f.box->setValue(row ? h.number(f.field).round(f.decimals).toString(f.decimals) : QString());
    showCustomer(text(u"ctmno"_s));
    engine::Database &db = session()->database();
    m_salesname->setText(documents::masterText(db, u"SALES"_s, u"salesno"_s, 10, text(u"salesno"_s), u"salesname"_s));
    m_stname->setText(documents::masterText(db, u"STOCK"_s, u"stno"_s, 10, text(u"stno"_s), u"stname"_s));
}

void CounterWindow::showCustomer(const QString &ctmno)
{
    engine::Database &db = session()->database();
    // Takes the code as an argument instead of reading the header, so openCustomerMaster can
    // refresh the details from what the box holds.
    for (const auto &[box, field] : m_customerDetails)
        box->setText(documents::masterText(db, u"CTM"_s, u"ctmno"_s, 10, ctmno, field));
}

void CounterWindow::writeOwnBoxes()
{
    // The figure boxes are left out because they write themselves when left, and the names and
    // details are lookups with nothing to store.
    writeBox(u"ctmno"_s, m_customer->value());
}

// --- the header's handlers -------------------------------------------------------------------------------------

bool CounterWindow::dateLeft()
{
    // The date goes into the header before any question, so the header and the box agree even when
    // the user is sent back.
    writeBox(m_kind.dateField, m_date->value());
    // A number is previewed only for a new document numbered by date; changing the date of an
    // existing one leaves its number alone.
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
    // The list's text carries the rate after the code, so only the part before the first space is
    // stored.
    const QString code = m_curtype->value().section(u' ', 0, 0);
    writeBox(u"curtype"_s, code);
    // A rate already in the header is kept; the currency file is asked only while the rate is 0.
    if (!h->number(u"exrate"_s).isZero())
        return;
    const QString rate =
        documents::masterText(session()->database(), u"CURRENCY"_s, u"curtype"_s, 3, code.left(3), u"exrate"_s);
    // A currency not on file or a rate that cannot be read as a number leaves the rate at 0.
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
    // The record may have been changed in the dialog, so the details are read again.
    showCustomer(m_customer->value());
}

void CounterWindow::searchCustomer()
{
    if (!framework::acceptsInput(pcondflag())) {
        runtime::msgbox(u"W此功能需於增修模式下方能執行!"_s);
        return;
    }
    // The dialog answers through this session variable. It is blanked first so that a code left
    // from an earlier search is not taken for an answer when the user chooses nothing.
    session()->setVariable(u"cCtmno"_s, QString(10, u' '));
    framework::callDialog(u"outpcsfmt"_s, {}, this);
    const QString code = session()->variable(u"cCtmno"_s).toString();
    if (!code.trimmed().isEmpty()) {
        m_customer->setValue(code.trimmed());
        // Setting the value from code is not the same as leaving the box, so the step that follows
        // a valid entry is called by hand; it is optional and may be unset.
        if (m_customer->core()->afterValid)
            m_customer->core()->afterValid();
    }
    m_customer->text1()->setFocus();
}

void CounterWindow::pickDate()
{
    // No date picked means nothing has changed, so neither the number nor the boxes are touched.
    if (!documents::pickDocumentDate(*this, m_kind.header, m_kind.dateField))
        return;
    // A date-numbered document shows the number of the date picked, as when the date is typed.
    if (pcondflag() == framework::CondAdding && documents::numbersByDate(m_numbering.style))
        previewNumber();
    showHeader();
}

void CounterWindow::recomputeTotals()
{
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!d || !h || h->eof())
        return;
    // The totals go into the header first and the boxes are then filled from it, so what is shown
    // is what is stored.
    setHeaderTotals(*h, shownTotals(*d));
    showHeader();
}

// --- the toolbar's shared steps ----------------------------------------------------------------------------------

void CounterWindow::startDocument(engine::ViewCursor &h)
{
    if (m_counterKind.defaultCurrency) {
        // An empty setting falls back to NTD. The rate of 1 goes with the local currency.
        const QString local = runtime::getmark(335, 3).trimmed();
        h.setValue(u"curtype"_s, local.isEmpty() ? u"NTD"_s : local);
        h.setValue(u"exrate"_s, QVariant::fromValue(Decimal::fromInt(1)));
    }
    // Only date numbering needs a date at once, because the number is made from it; otherwise this
    // step leaves the date alone.
    if (documents::numbersByDate(m_numbering.style))
        h.setValue(m_kind.dateField, runtime::env()._xtoday);
}

void CounterWindow::newDocument()
{
    // The base runs first: it decides whether adding really begins, and a focus set before it
    // could be moved again. The state is therefore tested afterwards.
    DocumentWindow::newDocument();
    // The date comes first under continuous numbers too: the number is already shown.
    if (pcondflag() == framework::CondAdding && m_numbering.style == runtime::NumberStyle::Continuous)
        m_date->text1()->setFocus();
}

void CounterWindow::logAction(const QString &button, const QString &mark, const QString &note)
{
    // The one place that asks whether the kind keeps a log, so callers need no test of their own.
    if (m_kind.logged)
        log(button, mark, note);
}

void CounterWindow::undoDocument()
{
    // Closed before the base gives up the entry, while the document the panel scans into is still
    // the one on screen.
    closeBarcodePanel();
    DocumentWindow::undoDocument();
}

void CounterWindow::setEntryAids(bool on)
{
    // Switching the aids on opens nothing; the panel waits for its own button.
    if (!on)
        closeBarcodePanel();
}

QWidget *CounterWindow::partnerBox() const
{
    return m_customer->text1();
}

void CounterWindow::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    Q_UNUSED(views)
    w.failureText = nullptr;
    // The earlier callback is copied out before the member is replaced, and the new lambda holds
    // that copy. Calling w.focus from inside it would call itself, or reach a w that is gone.
    const std::function<void(documents::SaveFocus)> focus = w.focus;
    w.focus = [focus](documents::SaveFocus f) {
        if (f != documents::SaveFocus::Lines)
            focus(f);
    };
    // Copied for the same reason. The panel is closed before the earlier step runs, so whatever
    // that step shows or focuses is not disturbed by the closing.
    const std::function<void()> saved = w.saved;
    w.saved = [this, saved] {
        closeBarcodePanel();
        saved();
    };
}

void CounterWindow::searchDocument()
{
    logAction(u"seabtn"_s, QString());
    DocumentWindow::searchDocument();
}

void CounterWindow::printDocument()
{
    // Logged before the branch, so both kinds of print leave the same row.
    logAction(u"prnbtn"_s, QString());
    if (!printsByColour()) {
        DocumentWindow::printDocument();
        return;
    }
    // The number is passed twice, as the session variable of the kind and as the dialog's
    // argument.
    session()->setVariable(m_kind.numberVariable, numberText());
    framework::callDialog(m_counterKind.colourPrint, {numberText()}, this);
}

bool CounterWindow::printsByColour() const
{
    return runtime::getNmark(u'8', m_counterKind.colourPrintPosition, 1) == u"1"_s;
}

// --- the tax -----------------------------------------------------------------------------------------------------

Decimal CounterWindow::effectiveRate() const
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    // A missing header is given to the rule as a rate of 0, which it treats like a stored 0.
    return rules::effectiveConsignmentTaxRate(h && !h->eof() ? h->number(u"taxrate"_s) : Decimal());
}

void CounterWindow::setAmounts(const Decimal &amount, const Decimal &tax)
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!h || h->eof())
        return;
    // The total is always built here from the two arguments, so the three figures cannot drift
    // apart: 1000 and 50 store 1050.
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
    // The tax is set to 0 before the refresh so that it is worked out from the new rate; a tax
    // typed earlier would otherwise stand against it.
    h->setValue(u"tax"_s, QVariant::fromValue(Decimal()));
    refreshTax();
}

void CounterWindow::askTaxRate()
{
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!h || h->eof() || !framework::acceptsInput(pcondflag()))
        return;
    const std::optional<Decimal> rate = documents::askRate(u"getotax"_s, this);
    // Leaving the question without a rate keeps the present tax, while a rate of 0 is an answer
    // and sets the tax to 0.
    if (!rate)
        return;
    // Whole units whatever the tax kind, as the sales document keeps its tax.
    const Decimal amount = h->number(u"amount"_s);
    // The division keeps six decimals so that only the last step rounds to whole units: 1234 at 5
    // gives 6170 / 100 = 61.7, a tax of 62 and a total of 1296.
    setAmounts(amount, (amount * *rate).divided(Decimal::fromInt(100), 6).value_or(Decimal()).round(0));
}

QPushButton *CounterWindow::colourBySizeButton(QWidget *parent, const std::function<void()> &action)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(u"sizecolorbtn"_s);
    button->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    button->setToolTip(u"按此鈕可依尺寸色盤整批帶入"_s);
    button->setFocusPolicy(Qt::NoFocus);
    button->setVisible(false);
    // The window is the connection's context, so the action is no longer called once the window is
    // destroyed, even if the button's parent lives on.
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

} // namespace consignment
