// The document-window base: the form, the header boxes bound to their fields, the line grid, the toolbar and its
// verbs, the number preview, the save sequence and the delete.

#include "documents/documentwindow.h"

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
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/activitylog.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

// Runs a form that edits one header record and its line views, with the `Kind` value supplying the
// view names, key and date fields, numbering and messages. The builder methods register each box
// with its field; `showHeaderBoxes` fills the boxes from the header row and `writeBox` puts
// entries back, only while the form's state accepts input and no showing is under way. Toolbar and
// pointer clicks lead to the verbs, which set the number box, entry aids and log around the
// toolbar's own work. Code lists must be built before `openDocumentSession`, which fills them, and
// the session must be open before `Init` shows anything.
DocumentWindow::DocumentWindow(const QString &setName, const QString &caption, Kind kind)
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
    setPfocus(6, u"form1.xbrowse1.grid1"_s);
    setPfocus(7, u"form1."_s + m_kind.dateField + u".text1"_s);
    // The memos follow the state at the moment it changes, without waiting for the next showing.
    // The list is read when the signal comes, so memos built after this constructor are covered
    // too.
    connect(this, &stdforms::pcondflagChanged, this, [this](int state) {
        for (const auto &[memo, field] : std::as_const(m_memos))
            memo->setReadOnly(!framework::acceptsInput(state));
    });
}

// Null without a session or while the view is not open, so callers test it. The cursor is looked
// up by alias on each call and no pointer to it is kept.
engine::ViewCursor *DocumentWindow::header() const
{
    return session() ? session()->viewCursor(m_kind.header) : nullptr;
}

engine::ViewCursor *DocumentWindow::lines() const
{
    return session() ? session()->viewCursor(m_kind.lines) : nullptr;
}

// The line view for an entry, or null when nothing may be entered. A row of 0 or more also becomes
// the current line; a negative row leaves the pointer where it stands.
engine::ViewCursor *DocumentWindow::enteredLines(int row) const
{
    engine::ViewCursor *d = lines();
    // The state is tested before `goPosition`, so a refused call while browsing does not move the
    // line pointer.
    if (!d || !framework::acceptsInput(pcondflag()) || (row >= 0 && !d->goPosition(row)))
        return nullptr;
    return d;
}

// The header only when it stands on a row and the state accepts input; a caller that gets null has
// nothing to write to.
engine::ViewCursor *DocumentWindow::enteredHeader() const
{
    engine::ViewCursor *h = header();
    return h && !h->eof() && framework::acceptsInput(pcondflag()) ? h : nullptr;
}

// --- building ---------------------------------------------------------------------------------------------

framework::combo *DocumentWindow::codeList(const QString &field, const QString &table, const QString &code,
                                           const QString &name)
{
    auto *c = new framework::combo(this);
    c->setObjectName(field);
    c->setEditable(true);
    // The entries read as code, blank, name, and only the part before the first blank is stored:
    // "A01 Cash" writes "A01". A code that itself holds a blank would be cut short.
    connect(c, &framework::combo::valueChanged, this,
            [this, field](const QString &v) { writeBox(field, v.section(u' ', 0, 0)); });
    // Registered for `openDocumentSession`, which fills the list from `table`, and for the showing
    // and writing of the header.
    m_codeLists.append({c, field, table, code, name});
    return c;
}

// `decimals` decides the display: negative shows the field's text as it is, 0 or more shows its
// number rounded to that many places.
framework::getkey *DocumentWindow::textBox(const QString &caption, const QString &field, bool phrase, int decimals)
{
    auto *b = new framework::getkey(caption, this);
    b->setObjectName(field);
    b->penablephrase = phrase;
    // This signal comes with Return or on leaving the box, so text still being typed is not in the
    // header yet; `writeBoxes` collects it when saving.
    connect(b->text1(), &QLineEdit::editingFinished, this, [this, b, field] { writeBox(field, b->value()); });
    m_textBoxes.append({b, field, decimals});
    return b;
}

framework::textget *DocumentWindow::memoBox(const QString &field)
{
    auto *m = new framework::textget(this);
    m->setObjectName(field);
    m->penablephrase = true;
    m->setMaximumHeight(60);
    // This signal also comes when `showHeaderBoxes` fills the memo; the `m_showing` test in
    // `writeBox` keeps that from being written back as an entry.
    connect(m, &QPlainTextEdit::textChanged, this, [this, m, field] { writeBox(field, m->toPlainText()); });
    m_memos.append({m, field});
    return m;
}

framework::opkey *DocumentWindow::taxKindBox()
{
    m_taxmark = new framework::opkey(this);
    m_taxmark->setObjectName(u"taxmark"_s);
    m_taxmark->setButtons({u"外加"_s, u"內含"_s, u"免稅"_s});
    connect(m_taxmark, &framework::opkey::valueChanged, this, [this](int v) {
        // `writeBox` makes the same test, but it is needed here as well: without it, merely
        // showing a record would run `taxKindChosen` as if the user had picked the tax kind.
        if (m_showing || !framework::acceptsInput(pcondflag()))
            return;
        writeBox(u"taxmark"_s, QString::number(v));
        taxKindChosen();
    });
    return m_taxmark;
}

QPushButton *DocumentWindow::aidButton(const QString &name, const QString &caption, const QString &tip,
                                       const std::function<void()> &action)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    // A click leaves the focus in the box being typed in, so it causes no `editingFinished` there;
    // the action may find the header without that box's latest text.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, action);
    return b;
}

QWidget *DocumentWindow::labelled(const QString &caption, QWidget *w)
{
    return documents::labelled(this, caption, w);
}

framework::xbrowse *DocumentWindow::makeLineGrid()
{
    m_grid = new framework::xbrowse(this);
    m_grid->setObjectName(u"xbrowse1"_s);
    m_grid->setPbrowselect(m_kind.lines);
    return m_grid;
}

// To be called after `makeLineGrid`, whose grid it uses. Columns count from 0, and a column given
// as -1 switches its aid off, since no valid cell has it. `searchGoods` is called untested and
// must be set unless its column is off; `pickPrice` may be empty.
void DocumentWindow::setLineGridAids(int goodsColumn, int lineNoColumn, int priceColumn,
                                     std::function<void(int row)> searchGoods, std::function<void(int row)> pickPrice)
{
    framework::sgrid *g = m_grid->grid1();
    // The callbacks are captured by value because they run long after this call has returned. True
    // means the key was dealt with here, false leaves it to the grid.
    g->keyHandler = [this, g, goodsColumn, lineNoColumn, searchGoods](QKeyEvent *e) {
        const QModelIndex at = g->currentIndex();
        if (!at.isValid())
            return false;
        if (e->key() == Qt::Key_F2 && at.column() == goodsColumn) {
            searchGoods(at.row());
            return true;
        }
        if (e->key() == Qt::Key_F5 && at.column() == lineNoColumn) {
            // In a window without this box F5 moves nothing, yet the key still counts as handled.
            if (QWidget *box = control(u"form1.monthsec.text1"_s))
                box->setFocus();
            return true;
        }
        return false;
    };
    connect(g, &QAbstractItemView::doubleClicked, this,
            [goodsColumn, priceColumn, searchGoods, pickPrice](const QModelIndex &at) {
                if (at.column() == goodsColumn)
                    searchGoods(at.row());
                else if (at.column() == priceColumn && pickPrice)
                    pickPrice(at.row());
            });
}

void DocumentWindow::addBottomBar(QVBoxLayout *layout, const QList<QWidget *> &secondRow)
{
    auto *bottom = new QHBoxLayout;
    m_pointer = new framework::fpointer(this);
    m_pointer->setObjectName(u"fpointer1"_s);
    m_pointer->takeViewsFrom(*this);
    m_pointer->setPmainkey(m_kind.keyField);
    m_pointer->setPgridname(1, u"form1.xbrowse1"_s);
    m_toolbar = new framework::cmdmenu(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    auto *help = new framework::fhelp(this);
    if (!m_kind.helpTopic.isEmpty())
        help->ptopic = m_kind.helpTopic;
    bottom->addWidget(m_pointer);
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    if (secondRow.isEmpty()) {
        bottom->addWidget(help);
        layout->addLayout(bottom);
    } else {
        // Two rows, so a window with buttons of its own still fits a screen 1,280 pixels wide.
        auto *side = new QHBoxLayout;
        for (QWidget *w : secondRow)
            side->addWidget(w);
        side->addStretch(1);
        side->addWidget(help);
        auto *rows = new QVBoxLayout;
        rows->addLayout(bottom);
        rows->addLayout(side);
        layout->addLayout(rows);
    }

    using framework::cmdmenu;
    m_toolbar->setClickHandler(cmdmenu::New, [this] { newDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Edit, [this] { editDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Undo, [this] { undoDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Save, [this] { saveDocument(); });
    // Without `ownDelete` no handler is set, and Delete stays with the toolbar.
    if (m_kind.ownDelete)
        m_toolbar->setClickHandler(cmdmenu::Delete, [this] { deleteDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Search, [this] { searchDocument(); });
    m_toolbar->setClickHandler(cmdmenu::Print, [this] { printDocument(); });
    m_pointer->setClickHandler(framework::fpointer::Browse, [this] { browseDocumentList(); });
}

// --- opening ----------------------------------------------------------------------------------------------

engine::DataSession *
DocumentWindow::openDocumentSession(const std::function<void(engine::DataSession &)> &openViews,
                                    std::initializer_list<std::tuple<QString, QString, QString>> tables)
{
    // The views are opened before the tables, and the code lists are filled last, from the
    // session's database. Null means no private session could be had and nothing was opened.
    engine::DataSession *s = usePrivateSession();
    if (!s)
        return nullptr;
    openViews(*s);
    // A table given with an empty order keeps the one it was opened with.
    for (const auto &[table, alias, order] : tables)
        if (engine::TableCursor *t = s->useTable(table, alias); t && !order.isEmpty())
            t->setOrder(order);
    // The numbering style and head letter hold for the life of the window.
    m_numbering = runtime::numberStyle(m_kind.numberKind);
    // The variable starts as blanks of the full number width, ten blanks for a width of 10;
    // `printDocument` puts a number into it for the kinds that read it there.
    s->setVariable(m_kind.numberVariable, QString(m_kind.numberWidth, u' '));
    for (const CodeList &c : std::as_const(m_codeLists))
        fillCodeList(c.box, s->database(), c.table, c.code, c.name);
    return s;
}

// Takes effect only once the header view is open. `extra` is for line edits a window made without
// `textBox`; the number box and the registered text boxes are included anyway.
void DocumentWindow::fitBoxes(const QList<QPair<QLineEdit *, QString>> &extra)
{
    engine::ViewCursor *h = header();
    if (!h)
        return;
    QList<QPair<QLineEdit *, QString>> boxes{{m_number->text1(), m_kind.keyField}};
    boxes.append(extra);
    for (const TextBox &b : std::as_const(m_textBoxes))
        boxes.append({b.box->text1(), b.field});
    fitBoxesToFields(*h, boxes);
}

// Only the first two arguments are used here, for the rights. The header goes to its first row
// before `showLines`, so that the line views are requeried and the form shown with that row
// current.
bool DocumentWindow::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    if (engine::ViewCursor *h = header())
        h->first();
    showLines();
    m_toolbar->onoffcmd(framework::cmdmenu::idleSet());
    return true;
}

bool DocumentWindow::event(QEvent *e)
{
    // The form's refresh reaches every line grid after the window, and each grid reloads itself then: the header's
    // boxes alone here (a grid without its model yet gets it, as the window's reload gave it), not every grid reset
    // twice a refresh.
    if (e->type() == framework::formRefreshEventType() && session() && header()) {
        showHeaderBoxes();
        for (framework::xbrowse *g : findChildren<framework::xbrowse *>())
            g->model();
    }
    return stdforms::event(e);
}

bool DocumentWindow::eventFilter(QObject *watched, QEvent *e)
{
    // A date filled in on entry was not typed, so it is written to the header at once instead of
    // waiting for the box to be left. The event goes on to the base either way.
    if (m_date && takeTodayOnEntry(*this, m_date, watched, e))
        writeBox(m_kind.dateField, m_date->value());
    return stdforms::eventFilter(watched, e);
}

// --- showing and writing the header ---------------------------------------------------------------------

QStringList DocumentWindow::lineViews() const
{
    QStringList aliases;
    // The views have a fixed set of detail slots; the unused ones hold an empty alias and are
    // skipped.
    for (const QString &alias : framework::DocumentViews::of(*this).details)
        if (!alias.isEmpty())
            aliases << alias;
    return aliases;
}

// Fetches the lines anew, then shows the form. The refresh has to come last, or the grids would
// show the rows from before the requery.
void DocumentWindow::showLines()
{
    if (session())
        for (const QString &alias : lineViews())
            if (engine::ViewCursor *d = session()->viewCursor(alias)) {
                d->requery();
                d->first();
            }
    // The form's refresh shows the header and, with it, every line grid again.
    framework::refreshForm(this);
}

// Only has the grids read their cursors again; nothing is requeried, and a grid without a model is
// passed over.
void DocumentWindow::reloadGrids()
{
    for (framework::xbrowse *g : findChildren<framework::xbrowse *>())
        if (g->model())
            g->model()->reload();
}

// Shows the header and lines as they stand in the cursors, without a requery, which is why it can
// be used in the middle of an entry, as `currencyLeft` and `newDocument` do.
void DocumentWindow::showHeader()
{
    if (!header())
        return;
    showHeaderBoxes();
    reloadGrids();
}

void DocumentWindow::showHeaderBoxes()
{
    engine::ViewCursor *h = header();
    if (!h)
        return;
    // While this is set, `writeBox` ignores the signals that filling the boxes sets off. A return
    // added before it is cleared at the end would leave every later entry unwritten.
    m_showing = true;
    // Off either end of the header there is no row to read, and the boxes are emptied instead of
    // keeping the previous document's values.
    const bool row = !h->eof() && !h->bof();
    auto text = [&](const QString &f) { return row ? h->text(f) : QString(); };
    m_number->setValue(text(m_kind.keyField));
    // A kind without a date (the posting templates) has no date box.
    if (m_date)
        m_date->setValue(row ? runtime::dtoc(h->date(m_kind.dateField)) : QString());
    // With `decimals` 2 a stored 3.14159 shows as 3.14; with a negative value the field's text is
    // shown unrounded.
    for (const TextBox &b : std::as_const(m_textBoxes))
        b.box->setValue(b.decimals < 0 ? text(b.field)
                        : row          ? h->number(b.field).round(b.decimals).toString(b.decimals)
                                       : QString());
    for (const CodeList &c : std::as_const(m_codeLists))
        c.box->setValue(text(c.field));
    if (m_taxmark)
        m_taxmark->setValue(row ? int(h->number(u"taxmark"_s).unitsAt(0)) : 0);
    for (const auto &[memo, field] : std::as_const(m_memos)) {
        const QString value = row ? h->value(field).toString() : QString();
        // Setting the text resets the memo's text cursor and undo history, so an unchanged memo is
        // left alone when the form is shown again during typing.
        if (memo->toPlainText() != value)
            memo->setPlainText(value);
        memo->setReadOnly(!framework::acceptsInput(pcondflag()));
    }
    // Called with `m_showing` still set, so a window's own boxes can be filled here without
    // writing back through `writeBox`.
    showOwnBoxes(*h, row);
    m_showing = false;
}

// Does nothing while the boxes are being filled, outside an entry or without a header row, so
// signal handlers may call it without tests of their own.
void DocumentWindow::writeBox(const QString &field, const QString &text)
{
    if (m_showing || !framework::acceptsInput(pcondflag()))
        return;
    if (engine::ViewCursor *h = header(); h && !h->eof())
        writeFieldText(*h, field, text);
}

// Writes every box again at saving, because the one being typed in may not have sent its signal
// yet. `windowSave` hands it over as `writeEntries`.
void DocumentWindow::writeBoxes()
{
    writeBox(m_kind.keyField, m_number->value());
    if (m_date)
        writeBox(m_kind.dateField, m_date->value());
    for (const TextBox &b : std::as_const(m_textBoxes))
        writeBox(b.field, b.box->value());
    // Cut at the first blank just as in `codeList`, so that both ways of writing store the same
    // code.
    for (const CodeList &c : std::as_const(m_codeLists))
        writeBox(c.field, c.box->value().section(u' ', 0, 0));
    if (m_taxmark)
        writeBox(u"taxmark"_s, QString::number(m_taxmark->value()));
    for (const auto &[memo, field] : std::as_const(m_memos))
        writeBox(field, memo->toPlainText());
    writeOwnBoxes();
}

// Called when the date box is left; false means the user is to stay in it. The date is written
// first in any case, and only a new document numbered by date goes further: one being edited keeps
// its number.
bool DocumentWindow::dateLeftNumbering(const QString &emptyDate)
{
    writeBox(m_kind.dateField, m_date->value());
    if (pcondflag() != framework::CondAdding || !numbersByDate(m_numbering.style))
        return true;
    // OK goes back to the date; Cancel goes on with the date empty, which numbers nothing: the save refuses it.
    if (!runtime::ctod(m_date->value()).isValid()) {
        if (runtime::msgbox(emptyDate) == runtime::AnswerOk)
            return false;
        if (engine::ViewCursor *h = header(); h && !h->eof())
            h->setValue(m_kind.keyField, QString());
        // The number is emptied in the header and in the box alike, as `writeBoxes` would
        // otherwise put the box's old number back into the header.
        m_number->setValue(QString());
        m_number->text1()->setEnabled(false);
        return true;
    }
    previewNumber();
    return true;
}

void DocumentWindow::currencyLeft(framework::combo *list)
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    engine::ViewCursor *h = header();
    // `takeCurrency` works on the header row itself, so the boxes are shown again only when it
    // reports true.
    if (h && !h->eof() && takeCurrency(session()->database(), *h, list->value().section(u' ', 0, 0)))
        showHeader();
}

void DocumentWindow::addressFromPad(framework::getkey *address, const QString &field)
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    const std::optional<QString> text = framework::callDialog(u"getaddr"_s, {}, this);
    // Closing the dialog without an answer and the answer "NOSHOW" both keep the address.
    // Otherwise the answer is joined on without a blank: "Main Road " and "12" give "Main Road12".
    if (text && *text != u"NOSHOW"_s)
        address->setValue(address->value().trimmed() + *text);
    // Written explicitly, since a text set by the program does not send `editingFinished`.
    writeBox(field, address->value());
    address->text1()->setFocus();
    address->text1()->end(false);
}

void DocumentWindow::previewNumber()
{
    previewDocumentNumber(*this, m_kind.header, m_kind.keyField, m_kind.dateField, m_kind.numberKind, m_numbering,
                          m_number);
}

bool DocumentWindow::goTo(const QString &number)
{
    const QStringList views = lineViews();
    const bool found = goToDocument(*this, m_kind.header, m_kind.keyField, m_kind.numberWidth, number, views);
    // Each line view is put on its first line whether or not the number was found.
    for (const QString &alias : views)
        if (engine::ViewCursor *d = session()->viewCursor(alias))
            d->first();
    return found;
}

// The number logged is the one in the box at the time of the call, so the place of a call relative
// to the step it records matters.
void DocumentWindow::log(const QString &button, const QString &mark, const QString &note)
{
    runtime::insertlog(caption(), m_number->value(), button, mark, note, QString(), u"DBF"_s);
}

// --- the toolbar ------------------------------------------------------------------------------------------

void DocumentWindow::newDocument()
{
    // Set only while `baseNew` runs, so that code called from there can tell a start in progress.
    m_starting = true;
    m_toolbar->baseNew();
    m_starting = false;
    // `baseNew` may end without the form in the adding state; then no defaults, number or log
    // entry are made.
    if (pcondflag() != framework::CondAdding)
        return;
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return;
    startDocument(*h);
    // Enabled first because an earlier document numbered by date may have left the box disabled.
    m_number->text1()->setEnabled(true);
    const bool dated = numbersByDate(m_numbering.style);
    // Three cases: a continuous number is previewed at once, a number by date waits with its box
    // disabled until the date is known, and with any other style the box stays open for typing.
    if (m_numbering.style == runtime::NumberStyle::Continuous)
        previewNumber();
    else if (dated)
        m_number->text1()->setEnabled(false);
    setEntryAids(true);
    showHeader();
    if (m_kind.logged)
        log(u"newbtn"_s);
    // The number depends on the date, so the entry begins there; leaving the box leads to the
    // preview through `dateLeftNumbering`.
    if (dated)
        m_date->text1()->setFocus();
}

void DocumentWindow::editDocument()
{
    // Logged before the toolbar acts, so the log also holds an edit that did not start.
    if (m_kind.logged)
        log(u"editbtn"_s);
    m_toolbar->baseEdit();
    if (pcondflag() == framework::CondEditing)
        setEntryAids(true);
}

void DocumentWindow::undoDocument()
{
    // Logged before the undo, while the box still shows the number of the document being given up.
    if (m_kind.logged)
        log(u"abortbtn"_s);
    m_toolbar->baseUndo();
    // Undoes the disabling that `newDocument` or `dateLeftNumbering` may have done.
    m_number->text1()->setEnabled(true);
    setEntryAids(false);
    afterUndo();
}

// The default is a set without any rules. Saving and deleting both ask here, so what a kind
// returns governs the two alike.
DocumentKindRules DocumentWindow::kindRules(const framework::DocumentViews &views) const
{
    Q_UNUSED(views)
    return {};
}

// Gathers what the shared save sequence needs from this window: the values as they stand now, and
// callbacks for what must happen during or after the save. The callbacks hold `this`, so the
// window has to outlive the save.
DocumentWindowSave DocumentWindow::windowSave()
{
    DocumentWindowSave w;
    w.form = this;
    w.toolbar = m_toolbar;
    w.header = m_kind.header;
    w.lines = m_kind.lines;
    w.typedNumber = m_number->value();
    w.blankNumber = m_kind.blankNumber;
    w.emptyDate = m_kind.emptyDate;
    w.numberKind = m_kind.numberKind;
    w.numbering = m_numbering;
    // For a kind without a partner table both members keep their defaults.
    if (!m_kind.partnerTable.isEmpty()) {
        w.partnerTable = m_kind.partnerTable;
        w.partnerKey = m_kind.partnerKey;
    }
    // The argument is true for a new document and false for one being edited.
    if (m_kind.saveOptions)
        w.options = m_kind.saveOptions(pcondflag() == framework::CondAdding);
    w.writeEntries = [this] { writeBoxes(); };
    if (m_kind.logged)
        w.log = [this](const QString &mark) { log(u"savebtn"_s, mark); };
    w.showNumber = [this](const QString &n) { m_number->setValue(n); };
    // Puts the user at the part the save names. If the window has no such box or grid, the focus
    // stays where it is.
    w.focus = [this](SaveFocus f) {
        if (f == SaveFocus::Date && m_date)
            m_date->text1()->setFocus();
        else if (QWidget *partner = partnerBox(); f == SaveFocus::Partner && partner)
            partner->setFocus();
        else if (f == SaveFocus::Lines && m_grid)
            m_grid->grid1()->setFocus();
    };
    // A number box disabled for numbering by date is opened again once the document is saved.
    w.saved = [this] { m_number->text1()->setEnabled(true); };
    w.refresh = [this] { showHeader(); };
    w.startNew = [this] { newDocument(); };
    w.browsing = [this] { setEntryAids(false); };
    w.failureText = numberTakenOrFailed;
    return w;
}

bool DocumentWindow::saveDocument()
{
    const framework::DocumentViews views = m_toolbar->views();
    const DocumentKindRules rules = kindRules(views);
    DocumentWindowSave w = windowSave();
    // Points at the local `rules`, which live only until this method returns, so `w` must not be
    // kept beyond the call.
    w.kind = &rules;
    // Comes after the common settings, so a window can add to them or replace them.
    fillSave(w, views);
    return saveDocumentWindow(w);
}

void DocumentWindow::deleteDocument()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || h->bof())
        return;
    // "START" is logged once at most: before the refusal test for kinds that set
    // `deleteStartBeforeRefusal`, otherwise only after the test is passed.
    if (m_kind.logged && m_kind.deleteStartBeforeRefusal)
        log(u"delbtn"_s, u"START"_s);
    if (const QString refusal = deleteRefusal(h->text(m_kind.keyField)); !refusal.isEmpty()) {
        runtime::msgbox(refusal);
        return;
    }
    if (m_kind.logged && !m_kind.deleteStartBeforeRefusal)
        log(u"delbtn"_s, u"START"_s);
    // Any answer but Yes leaves the document untouched and is logged as "ABORT".
    if (runtime::msgbox(u"Y確定刪除本筆資料"_s) != runtime::AnswerYes) {
        if (m_kind.logged)
            log(u"delbtn"_s, u"ABORT"_s);
        return;
    }
    // Kept now because `endDelete` shows the form again, after which the box may hold another
    // document's number.
    const QString number = m_number->value();
    const framework::DocumentViews views = m_toolbar->views();
    const DocumentDeleteResult result = deleteStockDocument(views, kindRules(views));
    framework::DeleteResult del = result.del;
    // The message is chosen in order: the rules' refusal, then the message the delete itself
    // brought, then the kind's general failure text if nothing was deleted.
    if (!result.refusal.isEmpty())
        del.hookMessage = result.refusal;
    else if (!del.deleted && del.hookMessage.isEmpty())
        del.hookMessage = m_kind.deleteFailure;
    // The delete requeried the line views already (after a refused or failed one too), and the toolbar's end of the
    // delete shows the form once: the state is set first, so that one refresh shows the form as it is left.
    setPcondflag(framework::CondBrowsing);
    m_toolbar->endDelete(del);
    if (m_kind.logged)
        runtime::insertlog(caption(), number, u"delbtn"_s,
                           del.deleted                ? u"COMMIT"_s
                           : result.refusal.isEmpty() ? u"REVERT"_s
                                                      : u"ABORT"_s,
                           QString(), QString(), u"DBF"_s);
}

void DocumentWindow::printDocument()
{
    const QString number = engine::big5::cut(m_number->value(), m_kind.numberWidth);
    // Set before the print dialog opens, for the kinds whose printing reads the number from the
    // variable; the dialog gets it as its argument as well.
    if (m_kind.printReadsVariable)
        session()->setVariable(m_kind.numberVariable, number);
    framework::callDialog(m_kind.print, {number}, this);
}

void DocumentWindow::searchDocument()
{
    // A query that returns no value leaves the current document where it is.
    if (const std::optional<QString> chosen = queryDocument(m_kind.findKind, this))
        goTo(*chosen);
}

void DocumentWindow::browseDocumentList()
{
    // Ends in `goTo` just like the search, so the lines follow the chosen header in the same way.
    if (const std::optional<QString> chosen = browseDocuments(m_kind.findKind, this))
        goTo(*chosen);
}

} // namespace documents
