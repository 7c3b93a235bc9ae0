/*
 * Lists the cheques due by a date, ticks them and cashes those still ticked when the user saves.
 * load() has to succeed first: it creates the list table and the model over it, and without the
 * model search() and save() return at once. search() refills that table, the grid changes the
 * ticks in it, and save() reads the numbers back from it, so the table behind m_list carries the
 * state between the steps. The kind given to the constructor picks the captions, the fields and
 * the side passed to the cashing rule.
 */
#include "cheques/ckcash.h"

#include "cheques/chequelists.h"
#include "database/rules/cheques.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace cheques {

namespace {

bool isReceivable(const ChequeKind &kind)
{
    return kind.side == database::rules::SettlementSide::Receipt;
}

// The list table: the cheques' fields and names, the tick in outchk (a logical: 1 ticked).
documents::PrintRows tickedList(documents::PrintRows rows)
{
    // The field definition and the values are changed together, so that the rows fit the table
    // made from the definition. The rows must contain an outchk column. They arrive by value, so
    // the caller's list stays as it was.
    const int tick = rows.column(u"outchk"_s);
    rows.def.fields[size_t(tick)] = {u"outchk"_s, engine::FieldType::Logical, 0, 0};
    for (QVariantList &r : rows.rows)
        r[tick] = true;
    return rows;
}

// Columns are read-only by default; load() turns editing on again just for the tick.
CursorModel::Column column(const QString &field, const QString &caption, int width)
{
    CursorModel::Column c;
    c.field = field;
    c.caption = caption;
    c.editable = false;
    c.width = width;
    return c;
}

// The lock of a cheque row another workstation holds: waited for, the lock message between attempts with the
// choice of giving the save up.
engine::LockWaitCallback lockWait()
{
    return [](int attempt) {
        // The message appears on attempts divisible by the interval: with an interval of 5,
        // attempts 1 to 4 retry silently and attempt 5 asks. An interval of zero or less counts as
        // 1, which avoids a division by zero and asks on each attempt.
        if (attempt % std::max(1, runtime::lockMessageInterval()) != 0)
            return engine::LockWait::Retry;
        // Replaces the message's first character with R and keeps the rest. An answer other than
        // Retry gives up the save.
        const QString message = u"R"_s + runtime::recordLockedMessage().mid(1);
        return runtime::msgbox(message) == runtime::AnswerRetry ? engine::LockWait::Retry : engine::LockWait::GiveUp;
    };
}

} // namespace

// The base class is constructed before m_kind, so its name is chosen from the parameter. The kind
// is then kept as a reference and must outlive the window.
ckcash::ckcash(const ChequeKind &kind) : stdforms(isReceivable(kind) ? u"ckcashin"_s : u"ckcashou"_s), m_kind(kind)
{
    setCaption(isReceivable(kind) ? u"應收票據兌現處理"_s : u"應付票據兌現處理"_s);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_date = new framework::getkey(u"兌現日期"_s, this);
    m_date->setObjectName(u"Getkey1"_s);
    framework::setDateMask(m_date->text1());
    row->addWidget(m_date);
    m_search = new framework::scmdbtn(this);
    m_search->setObjectName(u"Scmdbtn1"_s);
    m_search->setIcon(QIcon::fromTheme(u"edit-find"_s));
    m_search->setToolTip(u"查詢"_s);
    connect(m_search, &QPushButton::clicked, this, &ckcash::search);
    row->addWidget(m_search);
    m_save = new framework::scmdbtn(this);
    m_save->setObjectName(u"Scmdbtn2"_s);
    m_save->setIcon(QIcon::fromTheme(u"document-save"_s));
    m_save->setToolTip(u"存檔"_s);
    // Stays off until a search has listed at least one cheque.
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &ckcash::save);
    row->addWidget(m_save);
    m_quit = new framework::scmdbtn(this);
    m_quit->setObjectName(u"Scmdbtn4"_s);
    m_quit->setIcon(QIcon::fromTheme(u"application-exit"_s));
    m_quit->setToolTip(u"離開"_s);
    // Quitting drops the ticks not saved, without a question.
    connect(m_quit, &QPushButton::clicked, this, &stdforms::release);
    row->addWidget(m_quit);
    row->addStretch(1);
    layout->addLayout(row);
    m_grid = new framework::sgrid(this);
    m_grid->setObjectName(u"Xbrowse1"_s);
    layout->addWidget(m_grid, 1);
    resize(860, 480);
}

void ckcash::load()
{
    engine::DataSession *s = usePrivateSession();
    runtime::refreshPublicDecimals();
    QString error;
    // The window's list, empty until the first search.
    documents::PrintRows empty;
    // The empty list passes through tickedList() too, so the table is created with outchk as a
    // logical field, the same shape as the rows fillList() appends later.
    empty.def = tickedList({chequeListDef(s->database(), m_kind, true), {}}).def;
    m_list = documents::makePrintTable(*s, empty, &error);
    // An empty name means the table could not be made. m_model then stays null and Init() returns
    // false.
    if (m_list.isEmpty()) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    m_model = new CursorModel(s, m_list, this);
    const bool in = isReceivable(m_kind);
    const int decimals = runtime::getmark(252, 1).toInt();
    CursorModel::Column amount = column(u"amount"_s, u"票面金額"_s, 110);
    // Rounds the shown text and leaves the amount in the list unchanged. The number of decimals is
    // captured by value because the function is still called after load() has returned.
    amount.display = [decimals](const CursorModel &model, int r) {
        return model.value(r, u"amount"_s).value<engine::Decimal>().round(decimals).toString(decimals);
    };
    CursorModel::Column tick = column(u"outchk"_s, u"是否兌現"_s, 70);
    tick.editable = true;
    tick.checkBox = true;
    // The tick is the eighth column, index 7, which fillList() and save() pass to activateCell().
    // Adding or moving a column before it means changing that index in both.
    m_model->setColumns(
        {column(u"checkno"_s, u"支票號碼"_s, 100), column(m_kind.partnerField, in ? u"客戶代號"_s : u"廠商代號"_s, 90),
         column(m_kind.partnerName, in ? u"客戶名稱"_s : u"廠商名稱"_s, 180), amount,
         column(u"cashdate"_s, u"兌現日期 "_s, 90), column(m_kind.secondDate, in ? u"託收日期"_s : u"轉帳日期"_s, 90),
         column(u"accno"_s, in ? u"託收帳號"_s : u"付款帳號"_s, 90), tick});
    m_grid->setCursorModel(m_model);
    m_date->setValue(runtime::dtoc(runtime::env()._xtoday));
    setPcondflag(framework::CondEditing);
}

bool ckcash::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    // Relies on load() having run before, since that is where m_list gets its name.
    return !m_list.isEmpty();
}

void ckcash::unload()
{
    if (session())
        documents::dropPrintTable(*session(), m_list);
    m_list.clear();
}

// Replaces the contents of the list table; a null pointer just empties it. If a row cannot be
// appended, the message is shown and the rows before it stay: a failure on the third of five
// leaves two in the grid.
void ckcash::fillList(const documents::PrintRows *rows)
{
    engine::DataSession *s = session();
    engine::TableCursor *t = s ? s->tableCursor(m_list) : nullptr;
    if (!t)
        return;
    // m_list is an alias, so the real table name is taken from the cursor. The rows are deleted
    // directly in the database, which is why the cursor is repositioned and the model and grid are
    // reloaded below.
    s->database().exec(u"DELETE FROM \"%1\""_s.arg(t->tableName()));
    QString error;
    if (rows)
        for (const QVariantList &r : rows->rows)
            if (!t->append(r, &error)) {
                runtime::msgbox(u"W"_s + error);
                break;
            }
    t->first();
    m_model->reload();
    m_grid->reloadRows();
    if (m_model->rowCount() > 0)
        m_grid->activateCell(0, 7);
}

void ckcash::search()
{
    engine::DataSession *s = session();
    if (!s || !m_model)
        return;
    QString error;
    const auto due = dueCheques(s->database(), m_kind, runtime::ctod(m_date->value()), &error);
    // A failed read returns before the list is touched, so the result of the previous search stays
    // on screen.
    if (!due) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    const documents::PrintRows rows = tickedList(*due);
    // Filled before the check for no rows, so a search that finds nothing also clears the earlier
    // list. Ticks the user had removed are not kept: a repeated search ticks its rows anew.
    fillList(&rows);
    if (rows.rows.empty()) {
        runtime::msgbox(u"W無此期間資料"_s);
        m_date->text1()->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_save->setEnabled(true);
}

QStringList ckcash::tickedNumbers() const
{
    QStringList numbers;
    engine::Cursor *c = session() ? session()->cursor(m_list) : nullptr;
    if (!c)
        return numbers;
    // Reads the ticks from the table, not from the grid, and leaves the cursor on the first row.
    // Without a session or table the result is an empty list.
    for (bool more = c->first(); more && !c->eof(); more = c->next())
        if (c->value(u"outchk"_s).toBool())
            numbers << c->value(u"checkno"_s).toString();
    c->first();
    return numbers;
}

void ckcash::save()
{
    engine::DataSession *s = session();
    if (!s || !m_model)
        return;
    // A tick still open in the grid's editor has to reach the table before tickedNumbers() reads
    // it, or the save would use the old value.
    m_grid->commitOpenEditor();
    m_save->setEnabled(false);
    QStringList passedOver;
    QString error;
    if (!database::rules::cashCheques(s->database(), m_kind.side, tickedNumbers(), lockWait(), &passedOver, &error)) {
        // The ticks stay as the user left them, the list on its first row.
        if (error == QString::fromUtf16(database::rules::kChequeLockGivenUp))
            runtime::msgbox(error);
        // Shown after any failure; when the user gave up at a lock, that message comes first.
        runtime::msgbox(u"S存檔不成功,請重存!"_s);
        m_model->reload();
        m_grid->reloadRows();
        if (m_model->rowCount() > 0)
            m_grid->activateCell(0, 7);
        return;
    }
    // A cheque another workstation cashed, bounced or voided since the search keeps its state.
    if (!passedOver.isEmpty())
        runtime::msgbox(u"S下列票據已非未兌狀態,未兌現:"_s + passedOver.join(u','));
    // Yes keeps the window open with an emptied list, ready for another search; any other answer
    // closes it.
    if (runtime::msgbox(u"Y存檔完成,是否繼續"_s) != runtime::AnswerYes) {
        release();
        return;
    }
    fillList(nullptr);
}

void registerCashingWindows()
{
    // The names registered here are the same ones the constructor passes to stdforms for each
    // kind.
    framework::registerWindow(u"ckcashin"_s, [] { return new ckcash(receivableKind()); });
    framework::registerWindow(u"ckcashou"_s, [] { return new ckcash(payableKind()); });
}

} // namespace cheques
