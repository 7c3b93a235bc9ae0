/*
 * Provides the search windows for received and issued cheques, along with the cursor behind the
 * browse list. A window hands its answer back in two places, its own key value and a session
 * variable, both written by setAnswer. The query window turns its boxes into a WHERE clause,
 * copies the matching rows into a temporary table, opens the result list over it and reads the
 * choice back from the variable. The browse list sorts and searches a cursor that its caller makes
 * beforehand with makeChequeBrowseCursor and closes afterwards. The kind selects the captions,
 * columns and tables, and is held by reference, so it must outlive the windows.
 */
#include "cheques/chequefinders.h"

#include "cheques/chequelists.h"
#include "cheques/printparts.h"
#include "documents/printtable.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "masters/seekwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace cheques {

namespace {

// sortBy paints the sorted column with the first two colours; unmark puts the third back on the
// headers, with white cells.
const QColor kSortHeader(236, 236, 255), kSortCells(128, 255, 128), kPlainHeader(236, 233, 216);

bool isReceivable(const ChequeKind &kind)
{
    return kind.side == database::rules::SettlementSide::Receipt;
}

// What the finders of a side call their windows.
struct FinderNames
{
    // names() fills these by position, so a caption added or moved here must be added or moved in
    // both of its lists as well.
    QString seekCaption, queryCaption, listForm, listCaption, browseCaption, numberCaption, bankCaption;
};

// Both sets are built once, on the first call, and live to the end of the program, so the returned
// reference stays valid.
const FinderNames &names(const ChequeKind &kind)
{
    static const FinderNames in{u"應收票據瀏覽"_s,     u"應收票據查詢"_s, u"lookchkin"_s, u"應收票據流覽"_s,
                                u"應收票據資料瀏覽"_s, u"支票號碼"_s,     u"託收銀行"_s};
    static const FinderNames out{u"應付票據瀏覽"_s,     u"應付票據資料查詢"_s, u"lookchkout"_s, u"應付票據流覽"_s,
                                 u"應付票據資料瀏覽"_s, u"票據號碼"_s,         u"付款銀行"_s};
    return isReceivable(kind) ? in : out;
}

// A read-only column. The field may be empty when the caller sets a display function that finds
// its value elsewhere, as partnerNameColumn does.
CursorModel::Column col(const QString &field, const QString &caption, int width = 90)
{
    CursorModel::Column c;
    c.field = field;
    c.caption = caption;
    c.editable = false;
    c.width = width;
    return c;
}

// A face amount in the amount mask's decimals.
CursorModel::Column amountColumn()
{
    CursorModel::Column c = col(u"amount"_s, u"票面金額"_s, 110);
    c.display = [](const CursorModel &m, int row) {
        // The decimals are read when a cell is drawn, not when the column is built, so the column
        // holds no copy of the setting.
        const int decimals = runtime::getmark(252, 1).toInt();
        return m.value(row, u"amount"_s).value<engine::Decimal>().round(decimals).toString(decimals);
    };
    return c;
}

// The partner's name of a row that holds only the code: the first partner of the code, blank when none; each code
// looked up once.
CursorModel::Column partnerNameColumn(const ChequeKind &kind, const QString &caption)
{
    CursorModel::Column c = col(QString(), caption, 200);
    // Columns are copied from list to list and their display function with them; the shared
    // pointer lets the copies use one cache. It lasts as long as the columns do, so a name changed
    // in the meantime still shows as first read.
    auto cache = std::make_shared<QHash<QString, QString>>();
    c.display = [cache, &kind](const CursorModel &m, int row) {
        const QString code = engine::big5::rtrim(m.value(row, kind.partnerField).toString());
        // A blank code or a model without a session answers before the cache is touched, so
        // neither leaves an entry there.
        if (code.isEmpty() || !m.session())
            return QString();
        auto it = cache->constFind(code);
        if (it == cache->constEnd()) {
            // Table and field names cannot be bound as parameters and are put into the text from
            // the kind; the code itself is bound. Ordering by recno with a limit of one settles
            // duplicate codes in favour of the earliest record.
            const QVariant name =
                m.session()->database().scalar(u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno LIMIT 1"_s.arg(
                                                   kind.partnerName, kind.partnerTable, kind.partnerField),
                                               {code});
            // An empty result is stored too, so a code without a partner is also queried once. A
            // list of 300 cheques from 20 partners needs at most 20 queries.
            it = cache->insert(code, engine::big5::rtrim(name.toString()));
        }
        return *it;
    };
    return c;
}

QList<CursorModel::Column> seekColumns(const ChequeKind &kind)
{
    QList<CursorModel::Column> c{col(u"checkno"_s, u"支票號碼"_s), col(u"cashdate"_s, u"兌現日期"_s), amountColumn()};
    // A received cheque shows its customer's code and looks the name up; an issued cheque carries
    // the payee in its own row, so that column needs no lookup.
    if (isReceivable(kind))
        c << col(u"ctmno"_s, u"客戶代號"_s) << partnerNameColumn(kind, u"客   戶  名  稱"_s);
    else
        c << col(u"supno"_s, u"廠商代號"_s) << col(u"chksname"_s, u"支票抬頭"_s, 200);
    return c;
}

// Columns of the query's result list. They are read by field name from the temporary table that
// chequequery::ok makes, so selectCheques has to deliver fields of these names, the partner and
// bank names included.
QList<CursorModel::Column> listColumns(const ChequeKind &kind)
{
    const bool in = isReceivable(kind);
    return {col(u"cashdate"_s, u"兌現日期"_s),
            col(u"checkno"_s, u"支票號碼"_s),
            col(u"datadate"_s, u"開票日期"_s),
            in ? col(u"ctmname"_s, u"客戶名稱"_s, 180) : col(u"chksname"_s, u"支票抬頭"_s, 180),
            col(u"accname"_s, in ? u"託收銀行"_s : u"付款銀行"_s, 140),
            amountColumn()};
}

// One column of a browse list; `sort` names it among the sort texts.
struct BrowseEntry
{
    CursorModel::Column column;
    // Off unless the entry says otherwise: sortColumns passes over an entry left at false even
    // when its field is in the sort order.
    bool sortable = false;
};

// Built afresh at each call, in an order that depends on the side alone. An index taken from one
// call therefore fits the list of another, and since the constructor adds the entries as they
// come, it is the grid's column number too.
QList<BrowseEntry> browseEntries(const ChequeKind &kind)
{
    CursorModel::Column state = col(u"outchk"_s, u"票據狀況"_s, 70);
    const QString other = isReceivable(kind) ? u"退票"_s : u"作廢"_s;
    state.display = [other](const CursorModel &m, int row) {
        // The stored decimal is turned into a whole number by way of its text. 1 and 2 have words
        // of their own; whatever else is stored shows as the side's third state.
        const int s = m.value(row, u"outchk"_s).value<engine::Decimal>().toString(0).toInt();
        return s == 1 ? u"未兌"_s : s == 2 ? u"已兌"_s : other;
    };
    CursorModel::Column outplace = col(u"outplace"_s, u"外地"_s, 40);
    outplace.display = [](const CursorModel &m, int row) {
        return m.value(row, u"outplace"_s).toBool() ? u"V"_s : QString();
    };
    CursorModel::Column remark = col(kind.remarkField, u"備註"_s, 200);
    const QString remarkField = kind.remarkField;
    remark.display = [remarkField](const CursorModel &m, int row) {
        // Cuts the shown text alone; the stored remark keeps its full length.
        return m.value(row, remarkField).toString().left(200);
    };
    if (isReceivable(kind))
        return {{col(u"checkno"_s, u"支票號碼"_s), true},
                {col(u"datadate"_s, u"收票日期"_s), true},
                {col(u"cashdate"_s, u"兌現日期"_s), true},
                {amountColumn()},
                {col(u"cashino"_s, u"沖帳單號"_s), true},
                {col(u"paybank"_s, u"付款銀行"_s, 160), true},
                {col(u"bkaccno"_s, u"銀行帳號"_s, 140), true},
                {col(u"ctmno"_s, u"客戶代號"_s), true},
                {col(u"ctmname"_s, u"客戶名稱"_s, 180), true},
                {col(u"accno"_s, u"託收銀行"_s)},
                {col(u"accname"_s, u"銀行名稱"_s, 140)},
                {col(u"wdatadate"_s, u"託收日期"_s)},
                {state},
                {outplace},
                {col(u"cashday"_s, u"預計兌現天數"_s)},
                {col(u"pcashdate"_s, u"預計兌現日期"_s)},
                {remark}};
    // The issued side can be sorted by account code, which the received side cannot. The
    // supplier's name stands before the code here, the reverse of the sort list, so positions in
    // the two lists must not be mixed up.
    return {{col(u"checkno"_s, u"支票號碼"_s), true},
            {col(u"datadate"_s, u"開票日期"_s), true},
            {col(u"cashdate"_s, u"兌現日期"_s), true},
            {amountColumn()},
            {col(u"cashino"_s, u"沖帳單號"_s), true},
            {col(u"accno"_s, u"付款銀行"_s), true},
            {col(u"supname"_s, u"廠商名稱"_s, 180), true},
            {col(u"accname"_s, u"銀行名稱"_s, 140)},
            {col(u"supno"_s, u"廠商代號"_s), true},
            {col(u"indate"_s, u"轉帳日期"_s)},
            {state},
            {outplace},
            {col(u"cashday"_s, u"預計兌現天數"_s)},
            {col(u"pcashdate"_s, u"預計兌現日期"_s)},
            {remark}};
}

// The sort texts in the order of the list "排序欄位", each with its column.
QList<int> sortColumns(const ChequeKind &kind)
{
    // Turns sort positions into column numbers. On the payable side the result is 0, 1, 2, 4, 5,
    // 8, 6: the amount in column 3 is not sortable, and supplier code (8) comes before supplier
    // name (6). On the receivable side it is 0, 1, 2, 4, 5, 6, 7, 8.
    QList<int> out;
    const QList<BrowseEntry> entries = browseEntries(kind);
    // The payable list names its supplier code before its name.
    const QStringList order = isReceivable(kind) ? QStringList{u"checkno"_s, u"datadate"_s, u"cashdate"_s, u"cashino"_s,
                                                               u"paybank"_s, u"bkaccno"_s,  u"ctmno"_s,    u"ctmname"_s}
                                                 : QStringList{u"checkno"_s, u"datadate"_s, u"cashdate"_s, u"cashino"_s,
                                                               u"accno"_s,   u"supno"_s,    u"supname"_s};
    // The wanted order drives the outer loop, so the result follows the sort texts and not the
    // columns. A field without a sortable entry adds nothing; the drop-down is filled from this
    // same result, so its positions still agree.
    for (const QString &field : order)
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].sortable && entries[i].column.field == field)
                out << i;
    return out;
}

// The key value belongs to the form that answers, while the variable can be read by another window
// of the session: chequequery::ok finds the result list's choice there. Without a session only the
// key value is set.
void setAnswer(framework::stdforms *form, const QString &number)
{
    form->setPkeyvalue(number);
    if (form->session())
        form->session()->setVariable(QString::fromUtf16(kChequeVariable), number);
}

// The list of a result or browse window: a pick puts the current row's number into cCheckno, quit only closes.
framework::showgrid *addPickList(framework::stdforms *form, QBoxLayout *layout,
                                 const QList<CursorModel::Column> &columns)
{
    auto *list = new framework::showgrid(form);
    list->setColumns(columns);
    list->chooseFromColumn(0); // a double-click on any column chooses its cheque
    layout->addWidget(list, 1);
    list->chooseHandler = [form, list] {
        const int row = list->model()->currentRow();
        // With no current row, as in an empty list, the window closes with the answer untouched,
        // so the blanks written beforehand stand.
        if (row >= 0)
            setAnswer(form, list->model()->value(row, u"checkno"_s).toString());
        form->release();
    };
    // Writes no answer; whoever opens the list must have put the blanks in place first, as
    // chequequery::ok and chequebrowse::Init do.
    list->quitHandler = [form] { form->release(); };
    return list;
}

} // namespace

// --- the query window ----------------------------------------------------------------------------------------

chequequery::chequequery(const ChequeKind &kind) : stdforms(kind.queryForm), m_kind(kind)
{
    const bool in = isReceivable(kind);
    setCaption(names(kind).queryCaption);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"Fgetkey1"_s);
    m_number->setCaption(names(kind).numberCaption);
    m_number->setPshowselect(kind.alias);
    m_number->setPshoworder(kind.numberTag);
    m_number->setPshowkey(u"checkno"_s);
    m_number->setPshowform(kind.seekForm);
    // A number that is not on file may be entered here; the partner box below is not given this
    // freedom.
    m_number->acceptMissingCodes(true);
    // The same length that ok() pads and cuts the number to.
    m_number->text1()->setMaxLength(10);
    layout->addWidget(m_number);
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(new framework::slabel(u"查詢方式"_s, this));
    m_mode = new framework::opkey(this);
    m_mode->setObjectName(u"Opkey1"_s);
    m_mode->setButtons({u"到期日"_s, u"開票日"_s});
    // Set before valueChanged is connected, so it does not start resetPeriod, which needs the
    // period boxes that are made a few lines further down.
    m_mode->setValue(1);
    modeRow->addWidget(m_mode, 1);
    layout->addLayout(modeRow);
    m_period = detail::addDuePeriod(this, layout, kind);
    auto *bankRow = new QHBoxLayout;
    bankRow->addWidget(new framework::slabel(names(kind).bankCaption, this));
    m_bank = new framework::combo(this);
    m_bank->setObjectName(u"Combo1"_s);
    // Editable, so that an account code can be typed as well as picked; ok() tells the two apart.
    m_bank->setEditable(true);
    bankRow->addWidget(m_bank, 1);
    layout->addLayout(bankRow);
    auto *partnerRow = new QHBoxLayout;
    m_partner = new framework::fgetkey(this);
    m_partner->setObjectName(u"Fgetkey2"_s);
    m_partner->setCaption(in ? u"客戶代號"_s : u"廠商代號"_s);
    m_partner->setPshowselect(kind.partnerTable.toLower());
    m_partner->setPshoworder(kind.partnerTag);
    m_partner->setPshowkey(kind.partnerField);
    m_partner->setPshowform(kind.partnerSeekForm);
    m_partner->text1()->setMaxLength(10);
    partnerRow->addWidget(m_partner);
    partnerRow->addWidget(new framework::slabel(in ? u"客戶名稱"_s : u"廠商名稱"_s, this));
    m_name = new framework::stextbox(this);
    m_name->setObjectName(u"Text2"_s);
    m_name->setReadOnly(true);
    m_name->setFocusPolicy(Qt::NoFocus);
    partnerRow->addWidget(m_name, 1);
    layout->addLayout(partnerRow);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
    connect(m_ok, &QPushButton::clicked, this, &chequequery::ok);
    connect(m_quit, &QPushButton::clicked, this, &chequequery::quit);
    // A number alone decides the query, so the other conditions are switched off as soon as one is
    // typed and come back when the box is empty or blank again.
    connect(m_number->text1(), &QLineEdit::textChanged, this,
            [this](const QString &text) { setConditionsEnabled(text.trimmed().isEmpty()); });
    // Changing between due date and issue date fills the period anew and replaces dates already
    // typed.
    connect(m_mode, &framework::opkey::valueChanged, this, &chequequery::resetPeriod);
    connect(m_partner->text1(), &QLineEdit::editingFinished, this, &chequequery::showPartnerName);
}

bool chequequery::Init(const QVariantList &)
{
    engine::DataSession *s = session();
    if (!s)
        return false;
    // The notes window holds these open; a query opened on its own opens them in its session.
    const QList<std::pair<QString, QString>> tables{
        {m_kind.table, m_kind.numberTag}, {m_kind.partnerTable, m_kind.partnerTag}, {u"ACCOUNT"_s, u"accountn"_s}};
    // A table whose lower-case name is already a cursor of the session is left alone, so its order
    // and position stay as the other window has them. One that does not open is passed over, and
    // the bank list then stays empty if it is the account table.
    for (const auto &[table, tag] : tables)
        if (!s->cursor(table.toLower()))
            if (engine::TableCursor *c = s->useTable(table, table.toLower()))
                c->setOrder(tag);
    if (engine::TableCursor *accounts = s->tableCursor(u"account"_s)) {
        // The cursor may be shared with the window that opened the query, so its record is
        // remembered and restored after the walk; a position of zero or less is not gone back to.
        const qint64 at = accounts->recno();
        // An entry shows code and name with two blanks between them and carries the bare code as
        // its data, which is what ok() searches by.
        for (bool more = accounts->first(); more && !accounts->eof(); more = accounts->next())
            m_bank->addItem(accounts->text(u"accno"_s).trimmed() + u"  "_s + accounts->text(u"accname"_s).trimmed(),
                            accounts->text(u"accno"_s).trimmed());
        if (at > 0)
            accounts->go(at);
    }
    // A combo box selects its first entry when it is filled. Without this and the cleared text,
    // the query would be limited to the first account without the user asking for it.
    m_bank->setCurrentIndex(-1);
    m_bank->setEditText(QString());
    s->setVariable(QString::fromUtf16(kChequeVariable), blankChequeNumber());
    setPcondflag(framework::CondEditing);
    return true;
}

// Disabling leaves the contents in place, so the conditions count again once the number is
// cleared. The choice between due and issue date stays enabled.
void chequequery::setConditionsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_period, m_bank, m_partner})
        w->setEnabled(enabled);
}

// Asks the database directly, so no table cursor moves. A blank or unknown code clears the name;
// the name is for display, and ok() works with the code.
void chequequery::showPartnerName()
{
    const QString code = m_partner->value().trimmed();
    QString name;
    if (!code.isEmpty() && session())
        name = session()
                   ->database()
                   .scalar(u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY recno LIMIT 1"_s.arg(
                               m_kind.partnerName, m_kind.partnerTable, m_kind.partnerField),
                           {code})
                   .toString()
                   .trimmed();
    m_name->setText(name);
}

void chequequery::resetPeriod()
{
    // Value 2 means the issue date, anything else the due date. ok() makes the same choice, and
    // the two must agree or the period shown would be applied to the other field.
    const QString field = m_mode->value() == 2 ? u"datadate"_s : u"cashdate"_s;
    for (framework::stextbox *box : {m_period->xbeginno(), m_period->xendno()}) {
        // The first box asks for one end of the stored dates and the second for the other. With no
        // valid date to offer, as in an empty table, the box takes the working date.
        QDate d = framework::fieldExtreme(m_kind.table, field, box == m_period->xbeginno() ? 1 : 2).toDate();
        if (!d.isValid())
            d = runtime::env()._xtoday;
        box->setText(runtime::dtoc(d));
    }
}

// Two ways out: a number closes the window at once with that number, otherwise the conditions are
// run and the result list decides. An error shows its message and leaves the window open with the
// conditions as typed.
void chequequery::ok()
{
    engine::DataSession *s = session();
    if (!s)
        return;
    // Fills up to ten characters and cuts what is longer: "A123" gets six blanks after it, and an
    // empty box becomes ten blanks.
    const QString number = m_number->value().leftJustified(10, u' ', true);
    // Also done for a blank number: it clears the answer, so quitting the result list later leaves
    // blanks rather than an older choice.
    setAnswer(this, number);
    if (!number.trimmed().isEmpty()) {
        release();
        return;
    }
    const QString field = m_mode->value() == 2 ? u"datadate"_s : u"cashdate"_s;
    // Both ends belong to the period, so the same date in both boxes finds that one day. The field
    // name is one of two constants, and the dates are bound.
    QString where = u"%1 >= ? AND %1 <= ?"_s.arg(field);
    QVariantList params{runtime::ctod(m_period->xbeginno()->text()), runtime::ctod(m_period->xendno()->text())};
    // A chosen entry gives its code; typed text is a code itself.
    const int chosen = m_bank->findText(m_bank->currentText());
    // The full text has to match an entry: "001  Bank" picked from the list gives its data "001",
    // while a typed "001" matches no entry and is used as it is. Either way the condition gets the
    // bare code, and an empty text adds none.
    const QString bank = chosen >= 0 ? m_bank->itemData(chosen).toString() : m_bank->currentText().trimmed();
    if (!bank.isEmpty()) {
        where += u" AND accno = ?"_s;
        // Parameters are matched to the question marks by position, so a value must be appended in
        // the same order as its condition.
        params << bank;
    }
    const QString partner = m_partner->value().trimmed();
    if (!partner.isEmpty()) {
        where += u" AND %1 = ?"_s.arg(m_kind.partnerField);
        params << partner;
    }
    QString error;
    const auto rows = selectCheques(s->database(), m_kind, where, params, u"cashdate, recno"_s, true, &error);
    // A failed selection skips the table and also leaves the alias empty, so the one test below
    // covers both failures, and `error` holds the text of whichever occurred.
    const QString alias = rows ? documents::makePrintTable(*s, *rows, &error) : QString();
    if (alias.isEmpty()) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    framework::callWindow(names(m_kind).listForm, {alias}, this);
    // The list reads its rows from this table, so it is dropped only after the call has returned.
    // The choice survives because the list wrote it to the session variable.
    documents::dropPrintTable(*s, alias);
    // The list's choice, or ten blanks when it was quit.
    setPkeyvalue(s->variable(QString::fromUtf16(kChequeVariable)).toString());
    release();
}

void chequequery::quit()
{
    // "NOSHOW" is not the same as blanks: the notes window stays on its cheque for the former and
    // goes to its last cheque for the latter.
    setAnswer(this, u"NOSHOW"_s);
    release();
}

// --- the result list -----------------------------------------------------------------------------------------

chequelist::chequelist(const ChequeKind &kind) : stdforms(u"stdforms"_s), m_kind(kind)
{
    setCaption(names(kind).listCaption);
    auto *layout = new QVBoxLayout(this);
    m_list = addPickList(this, layout, listColumns(kind));
    resize(760, 380);
}

// Expects the alias of the temporary table as its first argument and refuses to open without a
// cursor of that name. The table stays the property of the query window, which drops it
// afterwards.
bool chequelist::Init(const QVariantList &args)
{
    const QString alias = args.value(0).toString().trimmed();
    engine::Cursor *c = session() && !alias.isEmpty() ? session()->cursor(alias) : nullptr;
    if (!c)
        return false;
    // Moved before the list is attached, because the list is then shown from the cursor's current
    // row.
    c->first();
    m_list->setRecordSource(alias);
    masters::showListFromCurrentRow(m_list);
    return true;
}

// --- the browse list -----------------------------------------------------------------------------------------

chequebrowse::chequebrowse(const ChequeKind &kind) : stdforms(u"stdforms"_s), m_kind(kind)
{
    setCaption(names(kind).browseCaption);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new framework::slabel(u"排序欄位"_s, this));
    m_sort = new framework::combo(this);
    m_sort->setObjectName(u"Combo1"_s);
    m_sort->setEditable(true);
    // Typed text must not become an entry of its own: the position in this drop-down is used as an
    // index into sortColumns, and an extra entry would have no column behind it.
    m_sort->setInsertPolicy(QComboBox::NoInsert);
    const QList<BrowseEntry> entries = browseEntries(kind);
    // Filled in the order of sortColumns, so the entry picked is the `choice` that sortBy expects.
    for (int column : sortColumns(kind))
        m_sort->addItem(entries[column].column.caption);
    top->addWidget(m_sort);
    m_seek = new framework::getkey(u"速        查"_s, this);
    m_seek->setObjectName(u"Getkey1"_s);
    top->addWidget(m_seek, 1);
    layout->addLayout(top);
    // Every entry becomes a column in its own place, which makes an entry's index the column
    // number used for colours and for the active cell.
    QList<CursorModel::Column> columns;
    for (const BrowseEntry &e : entries)
        columns << e.column;
    m_list = addPickList(this, layout, columns);
    // activated comes from the user's pick and not from setCurrentIndex, so sortBy can set the
    // entry itself without calling itself again.
    connect(m_sort, &QComboBox::activated, this, &chequebrowse::sortBy);
    connect(m_sort->lineEdit(), &QLineEdit::editingFinished, this, [this] { sortByText(m_sort->currentText()); });
    connect(m_seek->text1(), &QLineEdit::editingFinished, this, &chequebrowse::quickSeek);
    resize(900, 460);
}

bool chequebrowse::Init(const QVariantList &args)
{
    // Kept for the life of the window, since each later sort goes back to this cursor. It must be
    // set before sortBy runs below.
    m_cursor = args.value(0).toString().trimmed();
    setPcondflag(framework::CondEditing);
    if (!session() || m_cursor.isEmpty() || !session()->viewCursor(m_cursor))
        return false;
    // Blanks stand as the answer from the start, so quitting the list needs no step of its own.
    setAnswer(this, blankChequeNumber());
    m_list->model()->clearRowColors(); // the marked column stays visible
    // Opens sorted by cheque number, the first sort text on both sides.
    sortBy(0);
    return true;
}

void chequebrowse::unmark()
{
    // Repaints all sortable columns instead of the marked one alone, so it does not depend on
    // m_marked being right.
    for (int column : sortColumns(m_kind))
        m_list->model()->setColumnColors(column, QColor(Qt::white), kPlainHeader);
    // Tells sortByText that no sort is marked, so that naming the last column again sorts once
    // more instead of being taken for no change.
    m_marked = -1;
}

// Sorts the cursor and then brings the grid back in step with it: first row, reloaded model,
// redrawn rows, focus on the sorted column. A choice outside the sort texts, or a missing session,
// changes nothing.
void chequebrowse::sortBy(int choice)
{
    engine::DataSession *s = session();
    const QList<int> columns = sortColumns(m_kind);
    if (!s || choice < 0 || choice >= columns.size())
        return;
    unmark();
    m_choice = choice;
    m_sort->setCurrentIndex(choice);
    const int column = columns[choice];
    // The old mark is already gone here, so when the sort does not succeed the list stays without
    // a marked column.
    if (!masters::sortBrowseCursor(*s, m_cursor, browseEntries(m_kind)[column].column.field))
        return;
    m_list->setRecordSource(m_cursor);
    m_list->model()->setColumnColors(column, kSortCells, kSortHeader);
    m_marked = column;
    // The cursor goes to its first row before the reload, so that the model is read again from the
    // top of the new order.
    if (engine::ViewCursor *v = s->viewCursor(m_cursor))
        v->first();
    m_list->model()->reload();
    m_list->grid1()->reloadRows();
    // An empty list has no cell to activate; the grid still gets the focus.
    if (m_list->model()->rowCount() > 0)
        m_list->grid1()->activateCell(0, column);
    m_list->grid1()->setFocus(Qt::OtherFocusReason);
}

void chequebrowse::sortByText(const QString &text)
{
    const int at = m_sort->findText(text.trimmed());
    if (at >= 0) {
        // editingFinished also comes when the box merely loses the focus. Without this test,
        // leaving it would sort again and throw the user back to the first row.
        if (at != m_choice || m_marked < 0)
            sortBy(at);
        return;
    }
    // A text naming no column keeps the order, no column marked.
    unmark();
    // m_choice is left as it was, so the quick search goes on working on the column sorted last.
    if (engine::ViewCursor *v = session() ? session()->viewCursor(m_cursor) : nullptr)
        v->first();
    m_list->model()->reload();
    m_list->grid1()->reloadRows();
}

void chequebrowse::quickSeek()
{
    // value() gives 0 for a position out of range, which is the cheque number column.
    const int column = sortColumns(m_kind).value(m_choice);
    const QString field = browseEntries(m_kind)[column].column.field;
    masters::SeekKey key;
    // Of the sortable fields datadate and cashdate end this way; their search text is read as a
    // date, and one that is no valid date yields no key. For the other fields `key` stays empty.
    if (field.endsWith(u"date"_s))
        key = [](const QString &text) -> std::optional<QVariant> {
            const QDate date = runtime::ctod(text);
            return date.isValid() ? std::optional<QVariant>(date) : std::nullopt;
        };
    masters::quickSeekList(m_list, m_seek->value(), column, key);
}

QString makeChequeBrowseCursor(engine::DataSession &session, const ChequeKind &kind)
{
    const engine::Database &db = session.database();
    const engine::TableDef *table = db.table(kind.table);
    // An empty name is the sign of failure; NotesWindow::browse then opens no list.
    if (!table)
        return {};
    // "c" names the cheque table in the query, and the subselects below refer to it as c, so the
    // two must change together.
    masters::BrowseList list{*table, u"c"_s, {}};
    // The partner's and the account's name, blank when the code has no master row.
    const auto name = [&](const QString &master, const QString &key, const QString &field) {
        // When the master table or its field is not defined, the extra column is left out and the
        // list is made without it.
        const engine::FieldDef *def = db.table(master) ? db.table(master)->field(field) : nullptr;
        if (!def)
            return;
        // For the account this reads m.accname from ACCOUNT m where m.accno = c.accno: the key
        // field bears the same name in both tables. The subselect takes the earliest record of a
        // duplicate code, so a cheque still gives one row.
        list.extras << masters::BrowseColumn{
            *def,
            u"IFNULL((SELECT m.%1 FROM %2 m WHERE m.%3 = c.%3 ORDER BY m.recno LIMIT 1), '')"_s.arg(field, master, key),
            masters::FirstRowLookup{master, key, field, key, false}};
    };
    name(kind.partnerTable, kind.partnerField, kind.partnerName);
    // Supplies the accname field that the bank name column of browseEntries shows.
    name(u"ACCOUNT"_s, u"accno"_s, u"accname"_s);
    return masters::openBrowseCursor(session, list);
}

// --- registration --------------------------------------------------------------------------------------------

void registerChequeFinders()
{
    // The factories run long after this loop, so they copy the pointer to the kind, not the loop
    // variable's address; the kinds themselves must stay alive as long as windows can be opened.
    for (const ChequeKind *kind : {&receivableKind(), &payableKind()}) {
        const FinderNames &n = names(*kind);
        const QString view = kind->table + u"_SV"_s;
        // `n` is a reference, but capturing it by value copies the captions into the factory. The
        // seek window reads the table's "_SV" view instead of the table.
        framework::registerWindow(kind->seekForm, [kind, n, view] {
            return new masters::seekmaster(kind->seekForm, n.seekCaption, view, seekColumns(*kind));
        });
        framework::registerWindow(kind->queryForm, [kind] { return new chequequery(*kind); });
        // chequequery::ok opens the list under this same name from names(), so both sides of the
        // call follow a change there.
        framework::registerWindow(n.listForm, [kind] { return new chequelist(*kind); });
        framework::registerWindow(kind->browseForm, [kind] { return new chequebrowse(*kind); });
    }
}

} // namespace cheques
