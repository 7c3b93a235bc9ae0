/*
 * Sends one mail or text message to many customers or suppliers, with one window class serving
 * four designs. load() creates a temporary work table from the master's fields plus a tick and an
 * outcome, query() fills it, and the clerk edits and ticks its rows. send() reduces the list to
 * the rows it will use, checks the message and runs a BulkRun, whose results showOutcome() writes
 * back by row position. That position is the link between run and list, so both must keep the same
 * order while a run goes on. m_run is set only during a run and serves as the busy flag.
 */
#include "crm/bulklist.h"

#include "crm/messaging.h"
#include "documents/codecells.h"
#include "engine/big5.h"
#include "engine/catalogue.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "platform/smsgateway.h"
#include "platform/smtpaccount.h"
#include "runtime/env.h"
#include "runtime/lookups.h"
#include "runtime/msgbox.h"
#include "runtime/tables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace crm {

namespace {

constexpr int kCodeWidth = 10;
// Used both as the width of the sendnote field and as the cut for the text written into it, so the
// two cannot drift apart.
constexpr int kNoteWidth = 80;

// Separate from the wait limit of the single-message window, so setting one does not change the
// other.
int &answerWait()
{
    static int ms = kSmsAnswerWaitMs;
    return ms;
}

// Derives all names and captions from the two flags, so the four designs cannot disagree with one
// another. The tick column is headed 發送 only for text messages to customers, and 通知 in the other
// three designs.
BulkDesign design(const QString &name, bool mail, bool customers)
{
    BulkDesign d;
    d.name = name;
    d.mail = mail;
    d.caption = (customers ? u"客戶"_s : u"廠商"_s) + (mail ? u"整批郵件發送"_s : u"整批簡訊發送"_s);
    d.master = customers ? u"CTM"_s : u"SUP"_s;
    d.tag = customers ? u"ctmn"_s : u"supn"_s;
    d.codeField = customers ? u"ctmno"_s : u"supno"_s;
    d.nameField = customers ? u"ctmname"_s : u"supname"_s;
    d.picker = customers ? u"seekctm"_s : u"seeksup"_s;
    d.rangeCaption = customers ? u"客戶代號 從"_s : u"廠商代號 從"_s;
    d.codeHeader = customers ? u"客戶代號"_s : u"廠商代號"_s;
    d.nameHeader = customers ? u"客戶名稱"_s : u"廠商名稱"_s;
    d.tickHeader = mail || !customers ? u"通知"_s : u"發送"_s;
    d.salesCondition = customers;
    return d;
}

// Built once and never changed, which lets bulkDesign() and registerBulkWindows() hand out
// references to its elements.
const QList<BulkDesign> &designs()
{
    static const QList<BulkDesign> all{design(u"mailctm"_s, true, true), design(u"mailsup"_s, true, false),
                                       design(u"smsgctm"_s, false, true), design(u"smsgsup"_s, false, false)};
    return all;
}

CursorModel::Column column(const QString &field, const QString &caption, int width, bool editable = false)
{
    CursorModel::Column c = documents::editColumn(field, caption, width);
    c.editable = editable;
    return c;
}

QLabel *note(QWidget *parent)
{
    return new QLabel(u"(空白表全部)"_s, parent);
}

// Pads to five places so the counts keep their width from one notice to the next: 7 becomes four
// blanks and a 7. Longer numbers are not cut.
QString countText(int n)
{
    return QString::number(n).rightJustified(5);
}

} // namespace

// A name that matches no design gets the first one, mailctm, so the result is always a usable
// reference.
const BulkDesign &bulkDesign(const QString &name)
{
    for (const BulkDesign &d : designs())
        if (d.name == name)
            return d;
    return designs().first();
}

void BulkListWindow::setAnswerWait(int ms)
{
    answerWait() = ms;
}

BulkListWindow::BulkListWindow(const BulkDesign &design) : stdforms(design.name), m_design(design)
{
    setCaption(design.caption);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    buildConditions(layout);
    buildList(layout);
    buildMessage(layout);
    resize(900, 640);
}

void BulkListWindow::buildConditions(QVBoxLayout *layout)
{
    m_range = new framework::pchoice_w(this);
    m_range->setObjectName(u"pchoice_w1"_s);
    m_range->setCodeRange(m_design.rangeCaption, m_design.master.toLower(), m_design.tag, m_design.codeField,
                          m_design.picker);
    auto *row = new QHBoxLayout;
    row->addWidget(m_range);
    // Only the customer designs have this box, so code that reads m_sales must test it for null
    // first.
    if (m_design.salesCondition) {
        row->addWidget(new QLabel(u"業務代號"_s, this));
        m_sales = new framework::combo(this);
        m_sales->setObjectName(u"combo1"_s);
        m_sales->setEditable(true);
        row->addWidget(m_sales);
        row->addWidget(note(this));
    }
    row->addStretch(1);
    layout->addLayout(row);
    auto *second = new QHBoxLayout;
    m_postal = new framework::getkey(u"郵遞區號"_s, this);
    m_postal->setObjectName(u"getkey1"_s);
    m_postal->text1()->setMaxLength(kCodeWidth);
    second->addWidget(m_postal);
    second->addWidget(note(this));
    m_address = new framework::getkey(u"地        址 從"_s, this);
    m_address->setObjectName(u"getkey2"_s);
    m_address->text1()->setMaxLength(60);
    second->addWidget(m_address, 1);
    second->addWidget(note(this));
    m_query = new framework::scmdbtn(u"查詢資料"_s, this);
    m_query->setObjectName(u"querybtn"_s);
    connect(m_query, &QPushButton::clicked, this, &BulkListWindow::query);
    second->addWidget(m_query);
    layout->addLayout(second);
}

void BulkListWindow::buildList(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    m_browse = new framework::xbrowse(this);
    m_browse->setObjectName(u"xbrowse1"_s);
    // Rows are removed from the list, never inserted between or copied.
    m_browse->scmdbtn1()->hide();
    m_browse->scmdbtn3()->hide();
    row->addWidget(m_browse, 1);
    m_tickAll = new framework::scmdbtn(u"全選"_s, this);
    m_tickAll->setObjectName(u"tickallbtn"_s);
    m_tickAll->setToolTip(u"全選/全不選"_s);
    connect(m_tickAll, &QPushButton::clicked, this, &BulkListWindow::tickAll);
    row->addWidget(m_tickAll, 0, Qt::AlignTop);
    layout->addLayout(row, 1);
}

void BulkListWindow::buildMessage(QVBoxLayout *layout)
{
    // Exists only in the mail designs. sender() reads the subject only on its mail branch, and
    // setRunning() skips the null pointer.
    if (m_design.mail) {
        m_subject = new framework::getkey(u"主旨"_s, this);
        m_subject->setObjectName(u"getkey3"_s);
        m_subject->text1()->setMaxLength(150);
        m_subject->penablephrase = true;
        layout->addWidget(m_subject);
    }
    layout->addWidget(new QLabel(u"發送內容"_s, this));
    m_text = new framework::textget(this);
    m_text->setObjectName(u"textget1"_s);
    m_text->penablephrase = true;
    layout->addWidget(m_text);
    auto *buttons = new QHBoxLayout;
    m_send = new framework::scmdbtn(m_design.mail ? u"E-Mail"_s : u"發送簡訊"_s, this);
    m_send->setObjectName(u"sendbtn"_s);
    connect(m_send, &QPushButton::clicked, this, &BulkListWindow::send);
    m_stop = new framework::scmdbtn(u"停止傳送"_s, this);
    m_stop->setObjectName(u"stopbtn"_s);
    // Enabled by setRunning() only while a run is going.
    m_stop->setEnabled(false);
    connect(m_stop, &QPushButton::clicked, this, &BulkListWindow::stop);
    m_exit = new framework::scmdbtn(u"結束作業"_s, this);
    m_exit->setObjectName(u"exitbtn"_s);
    connect(m_exit, &QPushButton::clicked, this, &BulkListWindow::exitWork);
    buttons->addStretch(1);
    buttons->addWidget(m_send);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
}

// Sets up the tables, the work table and the grid, in that order, because the grid is bound to the
// work cursor. An early return leaves the remaining steps undone.
void BulkListWindow::load()
{
    engine::DataSession *s = usePrivateSession();
    useTablesInOrder({{m_design.master, m_design.tag}, {u"SALES"_s, u"salesn"_s}});
    const engine::TableDef *master = s->database().table(m_design.master);
    if (!master)
        return;
    // The work table: every field of the master, then the tick and the row's outcome.
    engine::TableDef def = *master;
    // One temporary file gives three names: m_workFile for erasing it, m_work as the cursor's
    // alias, and the upper-case m_workTable as the table's name in the database.
    m_workFile = runtime::tempfile(u'F');
    m_work = runtime::tableNameOf(m_workFile);
    m_workTable = m_work.toUpper();
    def.name = m_workTable;
    // Both fields go after the master's own. query() builds its rows in that order, and refill()
    // appends them by position, so a field added here also needs a value there.
    def.fields.push_back({u"sendmark"_s, engine::FieldType::Numeric, 1, 0});
    def.fields.push_back({u"sendnote"_s, engine::FieldType::Char, kNoteWidth, 0});
    QString error;
    // Held in memory, as the print tables are: a list of thousands of rows fills without a write to the disk.
    if (!s->database().createCursorTable(def, &error)) {
        runtime::msgbox(u"W"_s + error);
        // An empty m_work marks that there is no work table: Init() then refuses to open the
        // window and unload() has nothing to erase.
        m_work.clear();
        return;
    }
    setPfuture1(m_work);
    if (!s->useBufferedTable(m_workTable, m_work, engine::Buffering::Table, {}, &error)) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    m_browse->setPbrowselect(m_work);
    m_browse->setPbrowmark(u"10000110"_s);
    CursorModel::Column tick = column(u"sendmark"_s, m_design.tickHeader, 50, true);
    tick.checkBox = true;
    // The code column must stay first, because the code watcher and the cellEdited handler below
    // both refer to it as column 0. Code, address and tick can be edited. The other columns show
    // looked-up data or the outcome.
    m_browse->setColumns({column(m_design.codeField, m_design.codeHeader, 90, true),
                          column(m_design.nameField, m_design.nameHeader, 160), column(u"tel1"_s, u"電話"_s, 100),
                          column(u"fax1"_s, u"傳真"_s, 100), column(u"addressc"_s, u"公司地址"_s, 200),
                          column(m_design.addressField(), m_design.mail ? u"E-MAIL"_s : u"行動電話"_s, 160, true), tick,
                          column(u"sendnote"_s, u"傳送結果"_s, 200)});
    documents::watchCodeCells(
        m_browse, {{0, m_design.codeField, m_design.master, m_design.codeField, kCodeWidth, m_design.picker}});
    connect(m_browse->model(), &CursorModel::cellEdited, this, [this](int row, int column) {
        if (column == 0)
            codeTyped(row);
    });
    if (m_sales) {
        QList<std::pair<QString, QString>> rows;
        // Reads the salesperson table once to fill the drop-down. Returning true for each row
        // keeps the scan going to the end.
        if (engine::TableCursor *sales = s->tableCursor(u"sales"_s))
            sales->scan([&](const engine::TableCursor &r) {
                rows.append({r.text(u"salesno"_s), r.text(u"salesname"_s)});
                return true;
            });
        m_sales->setCodeNameRows(rows);
    }
}

// Only the first two arguments concern the rights, and mid() copes with a shorter list. Returning
// false when load() could not create the work table stops the window from opening without a list.
bool BulkListWindow::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    setPcondflag(framework::CondEditing);
    m_range->prefill();
    return !m_work.isEmpty();
}

void BulkListWindow::unload()
{
    // However the window goes, its work table goes with it.
    if (m_run)
        m_run->stop();
    // The cursor is closed before the table under it is erased. m_work is emptied afterwards, so a
    // second call does nothing here.
    if (session() && !m_work.isEmpty()) {
        session()->close(m_work);
        runtime::erasetemp(*session(), m_workFile);
    }
    m_work.clear();
}

// Returns every listed row as plain values in the work table's field order. The values remain
// usable after refill() has closed the cursor, which is what send() relies on. The cursor is moved
// for the reading and put back on its former position.
QList<QVariantList> BulkListWindow::listedValues() const
{
    QList<QVariantList> rows;
    engine::ViewCursor *v = session() ? session()->viewCursor(m_work) : nullptr;
    if (!v)
        return rows;
    const int position = v->position();
    for (bool more = v->first(); more && !v->eof(); more = v->next()) {
        QVariantList r;
        for (int i = 0; i < int(v->fields().size()); ++i)
            r << v->value(i);
        rows << r;
    }
    v->goPosition(std::max(0, position));
    return rows;
}

// Gives the same rows keyed by field name. The keys are in lower case whatever the table
// definition uses, so look them up in lower case.
QList<QVariantMap> BulkListWindow::listedRows() const
{
    QList<QVariantMap> rows;
    engine::ViewCursor *v = session() ? session()->viewCursor(m_work) : nullptr;
    if (!v)
        return rows;
    for (const QVariantList &values : listedValues()) {
        QVariantMap r;
        for (int i = 0; i < int(values.size()); ++i)
            r.insert(v->fields()[size_t(i)].name.toLower(), values.at(i));
        rows << r;
    }
    return rows;
}

// Replaces the whole content of the work table. The buffered cursor is closed, the rows are
// written through a second cursor, and the first is opened again under the same alias. A cursor
// pointer fetched before this call must therefore be fetched again.
void BulkListWindow::refill(const QList<QVariantList> &rows)
{
    engine::DataSession *s = session();
    if (!s || m_work.isEmpty())
        return;
    s->close(m_work);
    QString error;
    s->database().exec(u"DELETE FROM \"%1\""_s.arg(m_workTable), {}, &error);
    const QString writer = m_work + u"_w"_s;
    if (engine::TableCursor *t = s->useTable(m_workTable, writer, &error)) {
        // Stops at the first row that cannot be written, so one message appears rather than one
        // for each remaining row. The rows already appended stay in the list.
        for (const QVariantList &r : rows)
            if (!t->append(r, &error)) {
                runtime::msgbox(u"W"_s + error);
                break;
            }
        s->close(writer);
    }
    s->useBufferedTable(m_workTable, m_work, engine::Buffering::Table, {}, &error);
    // The cursor is a new one, so the grid is bound to it again and both its model and its rows
    // are reloaded.
    m_browse->setPbrowselect(m_work);
    m_browse->model()->reload();
    m_browse->grid1()->reloadRows();
}

// Fills the list from the master table by the code range and whichever other conditions are filled
// in. The new result replaces the earlier list even when nothing is found, including any ticks and
// typed changes.
void BulkListWindow::query()
{
    engine::DataSession *s = session();
    engine::ViewCursor *v = s ? s->viewCursor(m_work) : nullptr;
    const engine::TableDef *master = s ? s->database().table(m_design.master) : nullptr;
    if (!v || !master)
        return;
    // Every condition is bound: the typed texts never become part of the statement.
    const QString m = m_design.master;
    // The code range is a fixed part of the query and takes ?1 and ?2. Every further condition
    // takes the next free number, values.size() + 1. With a postal code but no salesperson, the
    // postal code is ?3. With both, it is ?4 and an address would be ?5. Each condition must
    // therefore append its value straight after its text.
    QStringList where{u"%1.%2 >= ?1 AND %1.%2 <= ?2"_s.arg(m, m_design.codeField)};
    QVariantList values{engine::big5::rtrim(engine::big5::cut(m_range->xbeginno()->text(), kCodeWidth)),
                        engine::big5::rtrim(engine::big5::cut(m_range->xendno()->text(), kCodeWidth))};
    const QString sales = m_sales ? engine::big5::rtrim(engine::big5::cut(m_sales->value(), kCodeWidth)) : QString();
    const QString postal = engine::big5::rtrim(engine::big5::cut(m_postal->value(), kCodeWidth));
    const QString address = m_address->value().trimmed();
    if (!sales.trimmed().isEmpty()) {
        where << u"%1.salesno = ?%2"_s.arg(m).arg(values.size() + 1);
        values << sales;
    }
    if (!postal.trimmed().isEmpty()) {
        where << u"%1.areano = ?%2"_s.arg(m).arg(values.size() + 1);
        values << postal;
    }
    if (!address.isEmpty()) {
        where << u"instr(%1.addressc, ?%2) > 0"_s.arg(m).arg(values.size() + 1);
        values << address;
    }
    // The columns are named in the order of the master's fields, so that value i of a found row
    // belongs to field i of the work table.
    QStringList cols;
    for (const engine::FieldDef &f : master->fields)
        cols << u"%1.\"%2\""_s.arg(m, f.name);
    engine::ViewDef q;
    q.kind = engine::ViewKind::Search;
    q.sql = u"SELECT %1 FROM %2 WHERE %3 ORDER BY %2.%4, %2.recno"_s.arg(cols.join(u", "_s), m, where.join(u" AND "_s),
                                                                         m_design.codeField);
    for (int i = 0; i < values.size(); ++i) {
        // The variable names carry the design's name, giving for instance __mailctm_condition1,
        // and are cleared again once the query has run.
        q.parameters << u"__%1_condition%2"_s.arg(m_design.name).arg(i + 1);
        s->setVariable(q.parameters.last(), values.at(i));
    }
    const QString alias = runtime::tempfile(u'C');
    engine::ViewCursor *found = s->useQuery(q, alias);
    for (const QString &p : std::as_const(q.parameters))
        s->setVariable(p, QVariant());
    QList<QVariantList> rows;
    if (found) {
        for (bool more = found->first(); more && !found->eof(); more = found->next()) {
            QVariantList r;
            for (int i = 0; i < int(master->fields.size()); ++i)
                r << found->value(i);
            // The two added fields start as tick 0 and an empty note, so no row is selected until
            // the clerk ticks it.
            r << QVariant::fromValue(engine::Decimal()) << QString();
            rows << r;
        }
        s->close(alias);
    }
    refill(rows);
    if (rows.isEmpty()) {
        runtime::msgbox(u"W無此期間資料"_s);
        m_exit->setFocus(Qt::OtherFocusReason);
    }
}

// Fills the rest of the row from the master after a code has been typed. Only the work row
// changes, not the master. A blank code leaves the other cells as they are.
void BulkListWindow::codeTyped(int row)
{
    engine::DataSession *s = session();
    engine::ViewCursor *v = s ? s->viewCursor(m_work) : nullptr;
    if (!v || !v->goPosition(row))
        return;
    const QString code = v->text(m_design.codeField);
    if (code.trimmed().isEmpty())
        return;
    const QString alias = m_design.master.toLower();
    for (const QString &field : {m_design.nameField, u"tel1"_s, u"fax1"_s, u"addressc"_s, m_design.addressField()})
        v->setValue(field, runtime::getfldname(*s, code, alias, m_design.codeField, field));
    m_browse->model()->reload();
}

// The first row decides for all. If it is ticked, every row is unticked; otherwise every row is
// ticked. Ticks of 1, 0, 1 become 0, 0, 0, and the next press makes them 1, 1, 1.
void BulkListWindow::tickAll()
{
    engine::ViewCursor *v = session() ? session()->viewCursor(m_work) : nullptr;
    if (!v || !v->first() || v->eof())
        return;
    const bool firstTicked = v->value(u"sendmark"_s).value<engine::Decimal>() == engine::Decimal::fromInt(1);
    const engine::Decimal mark = engine::Decimal::fromInt(firstTicked ? 0 : 1);
    for (bool more = true; more && !v->eof(); more = v->next())
        v->setValue(u"sendmark"_s, QVariant::fromValue(mark));
    v->first();
    m_browse->model()->reload();
}

// Checks everything that is the same for all recipients, before the first one is tried. An empty
// result means the clerk has already been told why, so send() returns without a further message.
std::optional<BulkRun::Sender> BulkListWindow::sender()
{
    const QString text = m_text->toPlainText();
    if (m_design.mail) {
        const platform::SmtpAccount account = platform::smtpAccount();
        if (const QString missing = platform::missingSmtpSetting(account); !missing.isEmpty()) {
            runtime::msgbox(missingAccountMessage(missing));
            return std::nullopt;
        }
        const QString subject = m_subject->value().trimmed();
        // The subject is the same in every mail, so it is tested once here with a constant
        // address.
        if (const QString refusal = mailHeaderRefusal(subject, u"a@b"_s); !refusal.isEmpty()) {
            runtime::msgbox(u"W"_s + refusal);
            return std::nullopt;
        }
        return BulkRun::mailSender(account, subject, text);
    }
    if (platform::trimmedSmsText(text).trimmed().isEmpty()) {
        runtime::msgbox(u"S 簡訊內容未輸入"_s);
        return std::nullopt;
    }
    if (const QString refusal = smsTextRefusal(text); !refusal.isEmpty()) {
        runtime::msgbox(refusal);
        return std::nullopt;
    }
    if (!smsGatewayHasRequest()) {
        runtime::msgbox(noRequestMessage());
        return std::nullopt;
    }
    return BulkRun::smsSender(platform::trimmedSmsText(text), answerWait());
}

// Filters the list, prepares the sender and then runs through the recipients. m_run refuses a
// second start while a run is active.
void BulkListWindow::send()
{
    if (m_run || !checkLeaving())
        return;
    // A value still being edited in a grid cell has to reach the cursor before the rows are read,
    // or the run would miss it.
    commitGridEdits();
    engine::ViewCursor *v = session() ? session()->viewCursor(m_work) : nullptr;
    if (!v)
        return;
    const int code = int(v->fieldIndex(m_design.codeField));
    const int address = int(v->fieldIndex(m_design.addressField()));
    const int tick = int(v->fieldIndex(u"sendmark"_s));
    // A row is kept only if it is ticked and has both a code and an address. The others leave the
    // list, though not the master table.
    QList<QVariantList> kept;
    for (const QVariantList &r : listedValues())
        if (r.at(tick).value<engine::Decimal>() == engine::Decimal::fromInt(1) &&
            !r.at(code).toString().trimmed().isEmpty() && !r.at(address).toString().trimmed().isEmpty())
            kept << r;
    // The list must hold exactly the kept rows before the run, because showOutcome() uses a
    // recipient's index as its row position. The list stays reduced even if sender() then refuses
    // the message.
    refill(kept);
    if (kept.isEmpty()) {
        runtime::msgbox(u"W傳送資料未建立!"_s);
        return;
    }
    const std::optional<BulkRun::Sender> one = sender();
    if (!one)
        return;
    QList<BulkRecipient> recipients;
    for (const QVariantList &r : std::as_const(kept))
        recipients << BulkRecipient{r.at(code).toString().trimmed(), r.at(address).toString().trimmed()};
    // A local object, so m_run points to it only until run() returns and is reset straight
    // afterwards. stop() and unload() reach the run through that pointer.
    BulkRun run(recipients, *one);
    if (m_design.mail)
        connect(&run, &BulkRun::rowStarting, this, [](int index, int total) {
            // The index counts from 0 and the notice from 1, so index 0 of 25 is shown as row 1 of
            // 25.
            runtime::msgbox(u"C傳送郵件中,共"_s + countText(total) + u"筆/目前第"_s + countText(index + 1) + u"筆"_s);
        });
    connect(&run, &BulkRun::rowDone, this, &BulkListWindow::showOutcome);
    m_run = &run;
    setRunning(true);
    const BulkRun::Summary done = run.run();
    m_run = nullptr;
    // The window may have been released while the run was going. In that case its controls are
    // left alone and no summary is shown.
    if (isReleased())
        return;
    setRunning(false);
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    QString end =
        (m_design.mail ? u"S通知郵件傳送完成! 成功 %1 筆, 失敗 %2 筆"_s : u"S簡訊傳送完成! 成功 %1 筆, 失敗 %2 筆"_s)
            .arg(done.sent)
            .arg(done.failed);
    if (done.stopped)
        end += u", 已停止: 未傳送 %1 筆"_s.arg(done.left);
    runtime::msgbox(end);
}

// The cursor is looked up afresh for each row. If it or the row is gone, the outcome is dropped
// without a message.
void BulkListWindow::showOutcome(int index, const RowOutcome &outcome)
{
    engine::ViewCursor *v = session() ? session()->viewCursor(m_work) : nullptr;
    if (!v || !v->goPosition(index))
        return;
    // A sent row is unticked, so a second Send goes on with the rest.
    if (outcome.sent)
        v->setValue(u"sendmark"_s, QVariant::fromValue(engine::Decimal()));
    // A failed row keeps its tick and shows the reason. As send() removes unticked rows, the next
    // run holds only the failed rows and those not yet tried. The text is cut to the field's
    // width, since a reason can be longer.
    v->setValue(u"sendnote"_s,
                engine::big5::cut(outcome.sent ? u"已傳送"_s : u"傳送失敗: "_s + outcome.reason, kNoteWidth));
    // Only this row is drawn again: a run of thousands of rows does not read the list once per row.
    CursorModel *model = m_browse->model();
    Q_EMIT model->dataChanged(model->index(index, 0), model->index(index, model->columnCount() - 1));
    Q_EMIT rowSent(index, outcome.sent);
}

void BulkListWindow::setRunning(bool running)
{
    // While the run goes only its stop button takes the clerk's hand.
    for (QWidget *w : std::initializer_list<QWidget *>{m_range, m_sales, m_postal, m_address, m_query, m_browse,
                                                       m_tickAll, m_subject, m_text, m_send, m_exit})
        if (w)
            w->setEnabled(!running);
    // Always the opposite of the other controls. It also takes the focus, as the send button that
    // had it may just have been disabled.
    m_stop->setEnabled(running);
    if (running)
        m_stop->setFocus(Qt::OtherFocusReason);
}

// Only passes the request to the run. send() itself does the tidying up and gives the summary once
// run() has returned.
void BulkListWindow::stop()
{
    if (m_run)
        m_run->stop();
}

// Does nothing during a run, which has to be stopped first. A window that is closed in another way
// is covered by unload().
void BulkListWindow::exitWork()
{
    if (m_run)
        return;
    release();
}

// The lambda keeps a reference to the design, which is valid because designs() returns a static
// list and not a temporary copy.
void registerBulkWindows()
{
    for (const BulkDesign &d : designs())
        framework::registerWindow(d.name, [&d] { return new BulkListWindow(d); });
}

} // namespace crm
