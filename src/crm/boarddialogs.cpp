// The boards' edit dialogs `newsvevent` and `newwkmsg` on one base that finds the board's row, writes the changed
// fields in one transaction and tells a row gone or changed meanwhile.

#include "crm/boarddialogs.h"

#include "crm/entryboxes.h"
#include "crm/todoboxes.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "runtime/env.h"
#include "runtime/lookups.h"
#include "runtime/msgbox.h"
#include "runtime/tables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

// The alias is the dialog's own form-set name, not the board list's alias. Init() has both cursors
// open in one session at the same time, so the two names must differ.
masters::MasterTable tableOf(BoardKind kind, const QString &alias)
{
    return kind == BoardKind::Messages ? masters::MasterTable{u"SVEVENT"_s, alias, u"traden"_s, u"tradeno"_s, 10}
                                       : masters::MasterTable{u"WKMSG"_s, alias, u"wkmsgn"_s, u"tradeno"_s, 20};
}

// Hands the same box back, so the call can be nested around the code that creates the box and
// inside setDateMask().
framework::getkey *shownOnly(framework::getkey *box)
{
    box->text1()->setEnabled(false);
    return box;
}

} // namespace

// --- BoardDialog -------------------------------------------------------------------------------------------------

BoardDialog::BoardDialog(BoardKind kind, const QString &formSetName)
    : MasterForm(formSetName, tableOf(kind, formSetName)), m_kind(kind)
{
    setWindowModality(Qt::ApplicationModal);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
}

// Shared by Init(), when the row is already missing on opening, and by the check in saveRow(),
// when it disappears while the dialog is open.
QString BoardDialog::goneMessage() const
{
    return m_kind == BoardKind::Messages ? u"S此留言記錄已被刪除,無法存檔"_s : u"S此待辦事項已被刪除,無法存檔"_s;
}

// The button row spans the columns the grid has at the time of the call, so call this after the
// other boxes have been laid out.
void BoardDialog::addButtons(QGridLayout *grid, int row)
{
    auto *buttons = new QHBoxLayout;
    m_save = new framework::scmdbtn(u"存檔"_s, this);
    m_save->setObjectName(u"savebtn"_s);
    // The close box does what "取消" does.
    m_cancel = new framework::scmdbtn(u"取消"_s, this);
    m_cancel->setObjectName(u"quitbtn"_s);
    connect(m_save, &QPushButton::clicked, this, &BoardDialog::saveRow);
    connect(m_cancel, &QPushButton::clicked, this, &BoardDialog::cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, row, 0, 1, grid->columnCount());
}

void BoardDialog::load()
{
    // The board's session: the board's list and its tables.
    if (opener() && opener()->session())
        useSession(opener()->session());
}

// Works from the board's current row but edits a separately opened, row-buffered cursor on the
// stored table. The list supplies only the recno and the number used to find that row. Returning
// false means there is nothing to edit.
bool BoardDialog::Init(const QVariantList &)
{
    engine::DataSession *s = session();
    engine::Cursor *list = s ? s->cursor(boardSpec(m_kind).alias) : nullptr;
    // A row of the board: none when the board's list is empty.
    if (!list || list->eof() || list->bof() || list->recno() <= 0)
        return false;
    // Taken from the list before the table is opened. The recno identifies the row, while the
    // number only brings the seek close to it.
    const qint64 recno = list->recno();
    const QString number = list->value(u"tradeno"_s).toString();
    QString error;
    engine::ViewCursor *row = s->useBufferedTable(masterTable().table, masterTable().alias, engine::Buffering::Row,
                                                  masterTable().tag, &error);
    if (!row)
        return false;
    // The stored row of the board's row: by its number, then its own recno among the rows of that number.
    bool found = row->softSeek({engine::big5::rtrim(number)});
    // Several rows may carry one number, so the walk goes on until the recno matches or the number
    // changes. If the board's row is recno 57 and its number is also on recno 12, the seek may
    // land on 12 and next() then reaches 57. Trailing blanks are cut from both sides, so padding
    // does not end the walk early.
    while (found && row->recno() != recno) {
        found = row->next() && !row->eof() &&
                engine::big5::rtrim(row->value(u"tradeno"_s).toString()) == engine::big5::rtrim(number);
    }
    // Reached with no match when the number is not found, or when its rows run out before the
    // recno turns up. Another row with the same number is never edited in its place.
    if (!found || row->recno() != recno) {
        runtime::msgbox(goneMessage());
        return false;
    }
    // The boxes are fitted and refreshed only now, when the cursor stands on the row they are to
    // show.
    fitBoxesToFields();
    setPcondflag(framework::CondEditing);
    framework::refreshForm(this);
    return true;
}

// Closes only the cursor that Init() opened. The session is the opener's, and the board's list in
// it stays open.
void BoardDialog::unload()
{
    if (session())
        session()->close(masterTable().alias);
}

// Saves through the document engine with this dialog's row as the header view. The window closes
// only after a successful save. On each failure it returns early, and the buffer is left as it
// was.
void BoardDialog::saveRow()
{
    if (!checkLeaving()) // a code not on file keeps the focus in its box
        return;
    engine::ViewCursor *r = row();
    if (!r)
        return;
    framework::DocumentViews views;
    views.session = session();
    views.header = masterTable().alias;
    framework::SaveHooks hooks;
    // Runs before the row is written. A false result stops the save, and the text left in message
    // is what the failure branch below looks for first in hookMessage.
    hooks.beforeWrites = [this, r](QString *message) {
        return dialogRowWritable(session()->database(), *r, boardSpec(m_kind), goneMessage(), message);
    };
    hooks.writes = {u"CR"_s};
    const framework::SaveResult result = framework::saveDocument(views, hooks);
    // The most specific cause is told first: the message of the check above, then the engine's
    // report of a change by another user, and for anything else a general text with the result
    // code.
    if (!result.saved) {
        // Every entry stays in the row's buffer for another try or "取消".
        if (!result.hookMessage.isEmpty())
            runtime::msgbox(result.hookMessage);
        else if (result.error.contains(u"資料已被其他使用者變更或刪除"_s))
            runtime::msgbox(u"S資料已被其他使用者變更或刪除"_s);
        else
            runtime::msgbox(u"S存檔不成功!請檢查及重新輸入!("_s + result.code + u")"_s);
        return;
    }
    runtime::msgbox(u"S 處理完成"_s);
    release();
}

// Drops the buffered changes before the window is released, so nothing typed is left pending on
// the cursor. With no row open it simply closes.
void BoardDialog::cancel()
{
    if (engine::ViewCursor *r = row())
        r->tableRevert(false);
    release();
}

// --- newsvevent --------------------------------------------------------------------------------------------------

newsvevent::newsvevent() : BoardDialog(BoardKind::Messages, u"newsvevent"_s)
{
    setCaption(u"客服記錄單建立系統"_s);
    const QString alias = masterTable().alias;
    auto *grid = new QGridLayout(this);
    // The current grid row. The two lambdas below capture it by reference, so each ++r moves
    // everything added afterwards down one row.
    int r = 0;
    auto line = [&](const QString &caption, const QString &field, int col, int span = 1) {
        return addLine(grid, r, caption, field, col, span);
    };
    // The buttons take no keyboard focus, so a click on one leaves the focus in the box the clerk
    // was typing in.
    auto button = [&](const QString &caption, const QString &name, int col, const std::function<void()> &work) {
        auto *b = new framework::scmdbtn(caption, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, work);
        grid->addWidget(b, r, col, Qt::AlignLeft);
        return b;
    };
    shownOnly(line(u"服務單號"_s, u"tradeno"_s, 0));
    framework::setDateMask(shownOnly(line(u"留言日期"_s, u"tradedate"_s, 1))->text1());
    // The date box is disabled, so the calendar is the way to change this date. An empty date is
    // first set to the working date, which gives the calendar a valid day to start from. The
    // refresh afterwards brings the picked date into the box.
    button(u"..."_s, u"calbtn"_s, 2, [this] {
        if (!field(u"tradedate"_s).toDate().isValid())
            setField(u"tradedate"_s, runtime::env()._xtoday);
        documents::pickDocumentDate(*this, masterTable().alias, u"tradedate"_s);
        framework::refreshForm(this);
    });
    shownOnly(line(u"留言時間"_s, u"tradetime"_s, 3));
    ++r;
    std::tie(m_customer, m_supplier) = callerCodeBoxes(*this, alias);
    grid->addWidget(m_customer, r, 0);
    button(u"....."_s, u"ctmquery"_s, 1, [this] { customerQuery(); });
    grid->addWidget(m_supplier, r, 2, 1, 2);
    ++r;
    line(u"客戶名稱"_s, u"ctmname"_s, 0, 4);
    ++r;
    line(u"公司地址"_s, u"address"_s, 0, 4);
    ++r;
    line(u"聯   絡  人"_s, u"attention"_s, 0);
    line(u"電         話"_s, u"tel"_s, 1);
    ++r;
    line(u"傳         真"_s, u"fax"_s, 0);
    line(u"E-MAIL"_s, u"email"_s, 1, 3);
    ++r;
    const std::pair<QString, QString> people[2] = {{u"tsalesno"_s, u"建檔人員"_s}, {u"salesno"_s, u"轉交人員"_s}};
    // Builds the two salesperson lines, each a code box with a read-only name beside it. The name
    // is not a field of the row, so it has to be looked up whenever the code changes.
    for (int i = 0; i < 2; ++i) {
        m_sales[i] = salesCodeBox(this, alias, people[i].first, people[i].second);
        // The hook captures i by value and reads m_names[i] only when it runs. That is why it can
        // be set here although the name box is created a few lines further down.
        m_sales[i]->core()->afterValid = [this, i] {
            m_names[i]->setText(engine::big5::rtrim(
                runtime::getfldname(*session(), m_sales[i]->value().trimmed(), u"sales"_s, u"salesno"_s, u"salesname"_s)
                    .toString()));
            return true;
        };
        grid->addWidget(m_sales[i], r, 0);
        m_names[i] = new QLineEdit(this);
        // Gives the object names "tsalesnoname" and "salesnoname".
        m_names[i]->setObjectName(people[i].first + u"name"_s);
        m_names[i]->setReadOnly(true);
        m_names[i]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(m_names[i], r, 1);
        ++r;
    }
    framework::setDateMask(line(u"預計回覆日期"_s, u"svokdate"_s, 0)->text1());
    m_closed = new framework::chkbox(u"已結案"_s, this);
    m_closed->setObjectName(u"clsmark"_s);
    bindCheck(m_closed, u"clsmark"_s);
    // Ticking fills an empty closing date with the working date.
    connect(m_closed, &QCheckBox::clicked, this, [this](bool on) {
        // Connected to clicked(), which Qt emits for a user's click but not for setChecked(), so
        // showing a stored row does not fill the date. A date already present is kept, and
        // unticking does not clear it.
        if (on && !field(u"clsdate"_s).toDate().isValid())
            setField(u"clsdate"_s, runtime::env()._xtoday);
    });
    grid->addWidget(m_closed, r, 1);
    ++r;
    framework::setDateMask(line(u"結案日期"_s, u"clsdate"_s, 0)->text1());
    line(QString(), u"clsdata"_s, 1, 3);
    ++r;
    // Each memo box takes its field name as object name and is bound to that field, so its text
    // goes through the row's buffer like the other entries.
    for (const auto &[caption, f] :
         {std::pair{u"留        言"_s, u"askmemo"_s}, std::pair{u"回　　覆"_s, u"wksos"_s}}) {
        grid->addWidget(new QLabel(caption, this), r, 0, Qt::AlignLeft | Qt::AlignTop);
        auto *memo = new framework::textget(this);
        memo->setObjectName(f);
        memo->penablephrase = true;
        bindText(memo, f);
        grid->addWidget(memo, r, 1, 1, 3);
        ++r;
    }
    button(u"留言記錄"_s, u"historybtn"_s, 0, [this] { history(); });
    ++r;
    addButtons(grid, r);
}

// Fills both names from the codes of the row just shown. The hooks set in the constructor cover
// only codes validated later.
void newsvevent::afterShow()
{
    const QString fields[2] = {u"tsalesno"_s, u"salesno"_s};
    for (int i = 0; i < 2; ++i)
        m_names[i]->setText(engine::big5::rtrim(
            runtime::getfldname(*session(), text(fields[i]).trimmed(), u"sales"_s, u"salesno"_s, u"salesname"_s)
                .toString()));
}

void newsvevent::customerQuery()
{
    queryCustomer(*this, m_customer);
}

// Searches by the name now in the row's buffer, so an edit that is not yet saved counts. The
// result is a temporary cursor that exists only for the length of this call.
void newsvevent::history()
{
    engine::DataSession *s = session();
    const engine::TableDef *def = s->database().table(u"SVEVENT"_s);
    if (!def)
        return;
    QStringList cols;
    for (const engine::FieldDef &f : def->fields)
        cols << u"SVEVENT.\"%1\""_s.arg(f.name);
    // The names that begin with the typed text, compared by substr (bound, never LIKE); blank: every message.
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    // For a typed "AB" the condition compares the first two characters of the stored name with
    // "AB". For a blank box the length is 0, and an empty string is compared with an empty string.
    v.sql = u"SELECT %1 FROM SVEVENT WHERE substr(SVEVENT.ctmname, 1, length(?1)) = ?1 "
            u"ORDER BY SVEVENT.ctmname, SVEVENT.recno"_s.arg(cols.join(u", "_s));
    const QString parameter = u"__newsvevent_name"_s;
    v.parameters << parameter;
    s->setVariable(parameter, text(u"ctmname"_s).trimmed());
    const QString alias = runtime::tempfile(u'C');
    engine::ViewCursor *c = s->useQuery(v, alias);
    // Cleared as soon as the query has run, because the session is shared with the board and the
    // typed name should not stay behind in it.
    s->setVariable(parameter, QVariant());
    if (!c || !c->first()) {
        if (c)
            s->close(alias);
        runtime::msgbox(u"S 無此留言記錄"_s);
        return;
    }
    // The list dialog is told which cursor to show through this session variable. The previous
    // value is put back afterwards, so the opener's own use of the variable is not disturbed.
    const QVariant before = s->variable(u"cSelectedAlias"_s);
    s->setVariable(u"cSelectedAlias"_s, alias);
    framework::callDialog(u"looksvev1"_s, {}, this);
    s->setVariable(u"cSelectedAlias"_s, before);
    // Closed only after the dialog has returned, since the dialog works on this cursor.
    s->close(alias);
}

// --- newwkmsg ----------------------------------------------------------------------------------------------------

newwkmsg::newwkmsg() : BoardDialog(BoardKind::ToDos, u"newwkmsg"_s)
{
    setCaption(u"待辦事項建立系統"_s);
    auto *grid = new QGridLayout(this);
    int r = 0;
    shownOnly(addLine(grid, r, u"待辦單號"_s, u"tradeno"_s, 0));
    m_boxes = new ToDoBoxes(this, masterTable().alias, grid, r, false);
    for (framework::getkey *box : {m_boxes->entryDate(), m_boxes->entryTime()})
        shownOnly(box);
    addButtons(grid, r);
}

// The names beside the codes are filled here because they depend on the row that Init() has found.
void newwkmsg::afterShow()
{
    m_boxes->fitted();
    m_boxes->showNames();
}

// The registered names are the ones BoardSpec::dialog holds for the two boards, so a change on one
// side needs the same change on the other. Each opening creates a new window.
void registerBoardDialogs()
{
    framework::registerWindow(u"newsvevent"_s, [] { return new newsvevent; });
    framework::registerWindow(u"newwkmsg"_s, [] { return new newwkmsg; });
}

} // namespace crm
