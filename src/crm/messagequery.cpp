// The message log's query window `svevsfmt`, its result list `looksvev`, the browse list `looksvevbrs` and the
// adjustment window `scr_svevent`.

#include "crm/messagequery.h"

#include "crm/messagefinders.h"

#include "documents/adjustwindows.h"
#include "engine/big5.h"
#include "engine/catalogue.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "masters/conditions.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"
#include "masters/sfmt.h"
#include "runtime/env.h"
#include "runtime/lookups.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

// One width for the message number in three places: the number typed into svevsfmt, the blanks
// looksvev hands back, and the design of looksvevbrs.
constexpr int kNumberWidth = 10;

} // namespace

QString questionOf(const QString &askmemo)
{
    // Trimming comes first so that leading blanks use up none of the 100 bytes. A Chinese
    // character takes two bytes in Big5, so 50 of them fit, or 100 Latin letters.
    return engine::big5::cut(askmemo.trimmed(), 100);
}

framework::CursorModel::Column salesNameColumn(const QString &field, const QString &caption, int width)
{
    framework::CursorModel::Column c = masters::listColumn(QString(), caption, width);
    // The column is tied to no field; its text comes from the display function below, row by row.
    c.field = QString();
    // `field` is copied into the function, because the column is used long after this call has
    // returned.
    c.display = [field](const framework::CursorModel &m, int row) {
        const QString code = engine::big5::rtrim(m.value(row, field).toString());
        if (code.isEmpty() || !m.session())
            return QString();
        return engine::big5::rtrim(
            runtime::getfldname(*m.session(), code, u"sales"_s, u"salesno"_s, u"salesname"_s).toString());
    };
    return c;
}

QueryList::QueryList(const QString &formSet, const QString &caption,
                     const QList<framework::CursorModel::Column> &columns, int keyWidth)
    : stdforms(formSet), m_keyWidth(keyWidth)
{
    setCaption(caption);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setColumns(columns);
    layout->addWidget(m_list, 1);
    // The blanks replace the key before release() ends the window, so a caller can tell quit from
    // a chosen number.
    m_list->quitHandler = [this] {
        setPkeyvalue(QString(m_keyWidth, u' '));
        release();
    };
    resize(860, 380);
}

bool QueryList::Init(const QVariantList &args)
{
    // Blanks are in place from the start, so an opening that fails below leaves no number behind.
    setPkeyvalue(QString(m_keyWidth, u' '));
    const QString alias = args.value(0).toString().trimmed();
    // A missing argument reads as an empty alias, and an empty or unknown alias makes the opening
    // fail.
    engine::Cursor *c = session() && !alias.isEmpty() ? session()->cursor(alias) : nullptr;
    if (!c)
        return false;
    // The cursor goes to its first row before the list is attached, because the list is shown from
    // the cursor's current row.
    c->first();
    m_list->setRecordSource(alias);
    masters::showListFromCurrentRow(m_list);
    return true;
}

OneBoxQuery::OneBoxQuery(const QString &formSet, const QString &caption, const CodeBox &first, const CodeBox &second,
                         const QStringList &texts)
    : stdforms(formSet)
{
    setCaption(caption);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    int n = 0;
    // The order in m_boxes is what ok() and boxText() count by: the code boxes are 0 and 1, the
    // text boxes follow from 2.
    for (const CodeBox *code : {&first, &second}) {
        m_boxes << framework::labelledKeyBox(this, u"fgetkey%1"_s.arg(++n), code->caption, code->settings);
        if (code->maxLength >= 0)
            boxText(n - 1)->setMaxLength(code->maxLength);
    }
    for (const QString &text : texts) {
        auto *box = new framework::getkey(text, this);
        // Numbered after the two code boxes: the first text box finds two entries and becomes
        // getkey1, the next finds three and becomes getkey2.
        box->setObjectName(u"getkey%1"_s.arg(m_boxes.size() - 1));
        box->text1()->setMaxLength(40);
        m_boxes << box;
    }
    for (int i = 0; i < m_boxes.size(); ++i) {
        layout->addWidget(m_boxes[i]);
        QLineEdit *text = boxText(i);
        // textEdited fires for the user's typing but not for setText(), so a value set by the
        // program does not switch the other boxes.
        connect(text, &QLineEdit::textEdited, this, [this, text] { masters::oneBoxAtATime(m_boxes, text); });
    }
    auto *buttons = new QHBoxLayout;
    m_ok = new framework::scmdbtn(u"確定"_s, this);
    m_ok->setObjectName(u"okbtn"_s);
    auto *quitButton = new framework::scmdbtn(u"放棄"_s, this);
    quitButton->setObjectName(u"quitbtn"_s);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(quitButton);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { ok(); });
    // quit() only sets what is handed back; the window is ended here, after it.
    connect(quitButton, &QPushButton::clicked, this, [this] {
        quit();
        release();
    });
}

QLineEdit *OneBoxQuery::boxText(int n) const
{
    return masters::conditionText(m_boxes.value(n));
}

QString OneBoxQuery::chooseFrom(const engine::ViewDef &view, const QString &parameter, const QVariant &value,
                                const QString &list)
{
    // Needs a session, which is used untested here; svevsfmt::select() returns before this call
    // when there is none.
    engine::DataSession *s = session();
    // The view finds its parameter by name among the session's variables, so the value has to be
    // there before useQuery() runs.
    s->setVariable(parameter, value);
    const QString alias = runtime::tempfile(u'C');
    engine::ViewCursor *cursor = s->useQuery(view, alias);
    // Reset before the cursor is tested, so the value is gone from the session whether or not the
    // query opened.
    s->setVariable(parameter, QVariant());
    if (!cursor)
        return QString();
    // The list gets only the alias and finds the rows through its session, so the cursor must stay
    // open until the call returns. A window that gives no choice counts as an empty one.
    const std::optional<QString> chosen = framework::callWindow(list, {alias}, this);
    s->close(alias);
    return chosen.value_or(QString());
}

// The order of the boxes fixes the numbers used in ok() and select(): 0 message number, 1 customer
// code, 2 customer name, 3 telephone.
svevsfmt::svevsfmt()
    : OneBoxQuery(u"svevsfmt"_s, u"留言記錄查詢視窗"_s,
                  {u"留言單號"_s, {u"seeksvevent"_s, u"svevent"_s, u"traden"_s, u"tradeno"_s, 5, 20, false, {}}},
                  {u"客戶代號"_s, {u"seekctm"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, 5, 20, false, {}}},
                  {u"客戶名稱"_s, u"電　　話"_s})
{
}

void svevsfmt::quit()
{
    setPkeyvalue(QString());
}

bool svevsfmt::Init(const QVariantList &)
{
    // This empty key is what the caller receives when ok() finds all the boxes blank.
    setPkeyvalue(QString());
    setPcondflag(framework::CondEditing);
    return session() != nullptr;
}

void svevsfmt::ok()
{
    if (!checkLeaving()) // a code that is not on file keeps the focus in its box
        return;
    // The first box with text decides and the loop stops there. Box 0 needs no query, as its text
    // is already the message number; the others go through select(), whose result may be empty
    // when nothing was chosen.
    for (int i = 0; i < m_boxes.size(); ++i) {
        const QString text = boxText(i)->text();
        if (text.trimmed().isEmpty())
            continue;
        setPkeyvalue(i == 0 ? masters::fitted(text, kNumberWidth) : select(i, text));
        break;
    }
    release();
}

QString svevsfmt::select(int n, const QString &typed)
{
    // Without a session or a definition of SVEVENT the answer is empty, the same as no choice.
    engine::DataSession *s = session();
    const engine::TableDef *table = s ? s->database().table(u"SVEVENT"_s) : nullptr;
    if (!table)
        return QString();
    // Typed text is bound, never part of the statement: a code equal, a name or telephone contained as typed.
    QStringList cols;
    // The columns are taken from the table's definition, so the list can show whatever fields it
    // has. A field named tel becomes SVEVENT."tel"; the quotes keep a name from being read as a
    // keyword.
    for (const engine::FieldDef &f : table->fields)
        cols << u"SVEVENT.\"%1\""_s.arg(f.name);
    // `n` is the box number, and any value but 1 and 2 means the telephone. instr() gives the
    // position counted from 1, or 0 when the text is absent: 123 in 99123 gives 3, so the row
    // matches.
    const QString condition = n == 1   ? u"SVEVENT.ctmno = ?1"_s
                              : n == 2 ? u"instr(SVEVENT.ctmname, ?1) > 0"_s
                                       : u"instr(SVEVENT.tel, ?1) > 0"_s;
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    // The matches sorted after the scan ("+" keeps the number's collation): walking the number tag instead would read
    // every message by its row to find the few that match, ten times slower on a large log.
    v.sql = u"SELECT %1 FROM SVEVENT WHERE %2 ORDER BY +SVEVENT.tradeno, SVEVENT.recno"_s.arg(cols.join(u", "_s),
                                                                                              condition);
    const QString parameter = u"__svevsfmt_condition"_s;
    v.parameters << parameter;
    // The code is compared whole and is therefore fitted to ten characters. Name and telephone are
    // searched for inside the stored text, where a stray blank at either end of the typed text
    // would prevent a match.
    return chooseFrom(v, parameter, n == 1 ? masters::fitted(typed, 10) : typed.trimmed(), u"looksvev"_s);
}

void registerMessageQueryWindows()
{
    framework::registerWindow(u"svevsfmt"_s, [] { return new svevsfmt; });
    framework::registerWindow(u"looksvev"_s, [] {
        using masters::listColumn;
        framework::CursorModel::Column question = listColumn(QString(), u"問題"_s, 300);
        // The column has no field of its own: the start of the message is cut from the row's
        // askmemo whenever a cell is drawn.
        question.display = [](const framework::CursorModel &m, int row) {
            return questionOf(m.value(row, u"askmemo"_s).toString());
        };
        return new QueryList(
            u"looksvev"_s, u"留言記錄資料瀏覽視窗"_s,
            {listColumn(u"tradeno"_s, u"留言單號"_s, 100), listColumn(u"tradedate"_s, u"留言日期"_s, 90),
             listColumn(u"tradetime"_s, u"留言時間"_s, 80), listColumn(u"ctmname"_s, u"客戶名稱"_s, 200),
             listColumn(u"tel"_s, u"電話"_s, 110), listColumn(u"salesno"_s, u"轉交人員"_s, 80), question},
            kNumberWidth);
    });
    framework::registerWindow(u"looksvevbrs"_s, [] {
        using masters::listColumn;
        masters::BrowseDesign d{u"looksvevbrs"_s, u"留言記錄資料瀏覽"_s, u"tradeno"_s, u"速查"_s, kNumberWidth, {}, {}};
        d.columns = {listColumn(u"tradeno"_s, u"留言單號"_s, 100), listColumn(u"tradedate"_s, u"留言日期"_s, 90),
                     listColumn(u"ctmname"_s, u"客戶名稱"_s, 200), listColumn(u"tel"_s, u"電話"_s, 110),
                     listColumn(u"salesno"_s, u"轉交人員"_s, 80),  salesNameColumn(u"salesno"_s, u"人員名稱"_s, 100)};
        // Each choice pairs a caption with a field of the row. The salesperson's name is not
        // offered, being looked up for display and held in no field.
        d.sortChoices = {{u"留言單號"_s, u"tradeno"_s},
                         {u"留言日期"_s, u"tradedate"_s},
                         {u"客戶名稱"_s, u"ctmname"_s},
                         {u"轉交人員"_s, u"salesno"_s}};
        d.chooseFromColumn = 0;
        d.shownDates = {u"tradedate"_s};
        return new masters::lookbrs(d);
    });
    framework::registerWindow(u"scr_svevent"_s, [] {
        const QString screen = u"欄位名稱調整(Screen)"_s;
        using I = documents::AdjustItem;
        return new documents::AdjustWindow(documents::AdjustMember{
            u"scr_svevent"_s, u"調整視窗"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {}, {}});
    });
}

} // namespace crm
