/*
 * Finds a stock count document by three routes: a search list over a view, a small form for typing
 * the number, and a browse list over a cursor opened beforehand. The form and the browse list hand
 * back the number through setReply, fitted to the fixed width of the key. The browse window needs
 * the name of a cursor already open in its session, such as the one makeCountBrowseCursor opens,
 * and sorts that cursor in place.
 */
#include "inventory/chkstfind.h"

#include "documents/docsearchwindows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "inventory/chkstockrules.h"
#include "masters/browsegrids.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace inventory {

namespace {

// Cuts before padding, so longer and shorter input both end at kCountNumberWidth. Empty input
// becomes all blanks.
QString fittedNumber(const QString &text)
{
    return engine::big5::pad(engine::big5::cut(text, kCountNumberWidth), kCountNumberWidth);
}

// The reply goes to two places, the session variable cTradeno and the window's own key value.
// Without a session the key value alone carries it.
void setReply(framework::stdforms *w, const QString &reply)
{
    if (engine::DataSession *s = w->session())
        s->setVariable(u"cTradeno"_s, reply);
    w->setPkeyvalue(reply);
}

// A sort choice of the browse list: its caption in the combo, the cursor field to sort by, and the
// grid column that quick search and the active cell use.
struct Sort
{
    QString caption;
    QString field;
    int column;
};
const QList<Sort> &sorts()
{
    // The column numbers are positions in the grid built by the lookchsbrs constructor, where
    // tradeno is 0 and stno is 2. Reordering that grid's columns means changing them here too.
    static const QList<Sort> s{{u"盤點單號"_s, u"tradeno"_s, 0}, {u"庫別代號"_s, u"stno"_s, 2}};
    return s;
}

} // namespace

// --- seekchkst ---------------------------------------------------------------------------------------------------

seekchkst::seekchkst() : stdforms(u"stdforms"_s)
{
    setCaption(u"貨品盤點查詢視窗"_s);
    documents::noToolbar(this);
    auto *layout = new QVBoxLayout(this);
    m_list = documents::addList(this, layout,
                                {masters::listColumn(u"tradeno"_s, u"盤點單號"_s, 140),
                                 masters::listColumn(u"datadate"_s, u"盤點日期"_s, 90),
                                 masters::listColumn(u"stno"_s, u"庫 別"_s, 90)});
    // A double-click on the warehouse also takes the row (the number and the date columns take it as every list's).
    connect(m_list->grid1(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.column() == 2) {
            // The number cell of the same row is made active first, so that choose() works from
            // column 0 and not from the warehouse column.
            m_list->grid1()->activateCell(at.row(), 0);
            m_list->choose();
        }
    });
    resize(480, 380);
}

// Takes the start number and, optionally, a position in character cells. The position is used when
// both coordinates are there; with two arguments it is ignored. Returns false without a session or
// when the search view gives no alias.
bool seekchkst::Init(const QVariantList &args)
{
    const QString start = args.value(0).toString();
    setPkeyvalue(start);
    if (args.size() >= 3)
        move(cellsToPixels(args.at(1).toLongLong(), args.at(2).toLongLong()));
    engine::DataSession *s = session();
    if (!s)
        return false;
    // The alias is kept so that unload() can close the view; an empty one means there is nothing
    // to close.
    m_alias = masters::showSearchView(*s, u"SGOODS_SV"_s, start, m_list);
    return !m_alias.isEmpty();
}

void seekchkst::unload()
{
    if (session() && !m_alias.isEmpty())
        session()->close(m_alias);
}

// --- chkstsfmt ---------------------------------------------------------------------------------------------------

chkstsfmt::chkstsfmt() : stdforms(u"stdforms"_s)
{
    setCaption(u"貨品盤點查詢"_s);
    documents::noToolbar(this);
    setPxytype(5);
    setPcondflag(framework::CondEditing);
    auto *layout = new QVBoxLayout(this);
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(u"盤點單號"_s);
    framework::KeyBoxSettings number;
    number.pshowform = u"seekchkst"_s;
    number.pshowselect = u"sgoods"_s;
    number.pshoworder = u"sgoodsn"_s;
    number.pshowkey = u"tradeno"_s;
    number.pshowrow = 3;
    number.pshowcol = 5;
    m_number->setSettings(number);
    // Limits the characters typed; ok() still passes the value through fittedNumber, which also
    // pads it.
    m_number->text1()->setMaxLength(kCountNumberWidth);
    layout->addWidget(m_number);
    auto [okButton, quitButton] = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
    connect(okButton, &QPushButton::clicked, this, &chkstsfmt::ok);
    connect(quitButton, &QPushButton::clicked, this, &chkstsfmt::quit);
    resize(420, 110);
}

// An empty box is still an answer: it replies with a number of blanks, which differs from the
// NOSHOW of quit().
void chkstsfmt::ok()
{
    setReply(this, fittedNumber(m_number->value()));
    release();
}

// NOSHOW in place of a number tells a cancelled form from a confirmed one.
void chkstsfmt::quit()
{
    setReply(this, u"NOSHOW"_s);
    release();
}

// --- lookchsbrs --------------------------------------------------------------------------------------------------

lookchsbrs::lookchsbrs() : stdforms(u"stdforms"_s)
{
    setCaption(u"盤點資料瀏覽"_s);
    documents::noToolbar(this);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_sort = new framework::combo(this);
    m_sort->setObjectName(u"combo1"_s);
    for (const Sort &s : sorts())
        m_sort->addItem(s.caption);
    m_find = new framework::getkey(u"速        查"_s, this);
    m_find->setObjectName(u"getkey1"_s);
    top->addWidget(new framework::slabel(u"排序欄位"_s, this));
    top->addWidget(m_sort);
    top->addSpacing(20);
    top->addWidget(m_find, 1);
    layout->addLayout(top);
    m_list = documents::addList(
        this, layout,
        {masters::listColumn(u"tradeno"_s, u"盤點單號"_s, 140), masters::listColumn(u"datadate"_s, u"盤點日期"_s, 90),
         masters::listColumn(u"stno"_s, u"庫別代號"_s, 90), masters::listColumn(u"stname"_s, u"庫別名稱"_s, 200)});
    m_list->chooseHandler = [this] {
        // Takes the grid's active row, or the model's current row when the grid has none active.
        const int row =
            m_list->grid1()->activeRow() >= 0 ? m_list->grid1()->activeRow() : m_list->model()->currentRow();
        // With no row at all, as in an empty list, the window closes and leaves the earlier reply
        // untouched.
        if (row >= 0)
            setReply(this, fittedNumber(m_list->model()->value(row, u"tradeno"_s).toString()));
        release();
    };
    // Quitting sets no reply, so cTradeno keeps the value it had before the window opened.
    m_list->quitHandler = [this] { release(); };
    // The warehouse code and name take the row on a double-click too.
    connect(m_list->grid1(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.column() >= 2) {
            m_list->grid1()->activateCell(at.row(), 0);
            m_list->choose();
        }
    });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so sortBy
    // can set the combo without calling itself again.
    connect(m_sort, &QComboBox::activated, this, &lookchsbrs::sortBy);
    // The search runs when editing ends, by Enter or by leaving the box, and looks in the column
    // of the current sort: column 2 after choosing the warehouse code.
    connect(m_find->text1(), &QLineEdit::editingFinished, this,
            [this] { masters::quickSeekList(m_list, m_find->value(), sorts().value(m_choice).column); });
    resize(640, 460);
}

// The first argument names the cursor to browse. It must already be open in this window's session,
// otherwise the window refuses to start. sortBy(0) then fills the list, ordered by count number.
bool lookchsbrs::Init(const QVariantList &args)
{
    m_table = args.value(0).toString().trimmed();
    setPcondflag(framework::CondEditing);
    if (!session() || m_table.isEmpty() || !session()->viewCursor(m_table))
        return false;
    sortBy(0);
    return true;
}

// Sorts the cursor first and reloads the model and grid afterwards, so the rows shown follow the
// new order. A choice outside the list, or a missing session, changes nothing.
void lookchsbrs::sortBy(int choice)
{
    engine::DataSession *s = session();
    if (!s || choice < 0 || choice >= sorts().size())
        return;
    m_choice = choice;
    m_sort->setCurrentIndex(choice);
    if (!masters::sortBrowseCursor(*s, m_table, sorts().at(choice).field))
        return;
    m_list->setRecordSource(m_table);
    m_list->model()->reload();
    m_list->grid1()->reloadRows();
    // The first row becomes active in the sorted column; an empty list has no cell to activate.
    if (m_list->model()->rowCount() > 0)
        m_list->grid1()->activateCell(0, sorts().at(choice).column);
    m_list->grid1()->setFocus(Qt::OtherFocusReason);
}

// Opens a browse cursor over SGOODS with the warehouse name added to each row, and returns what
// openBrowseCursor gives, or an empty string when the table is not defined.
QString makeCountBrowseCursor(engine::DataSession &session)
{
    const engine::TableDef *sgoods = session.database().table(u"SGOODS"_s);
    if (!sgoods)
        return {};
    masters::BrowseList list;
    list.table = *sgoods;
    list.alias = u"s"_s;
    // The name comes from a subquery and not a join, so duplicate STOCK rows cannot repeat a
    // count: the one with the lowest recno is used. A code without a STOCK row gives an empty
    // name. The text refers to the alias s set above.
    list.extras = {{{u"stname"_s, engine::FieldType::Char, 20, 0},
                    u"COALESCE((SELECT stname FROM STOCK WHERE STOCK.stno = s.stno ORDER BY recno LIMIT 1), '')"_s}};
    return masters::openBrowseCursor(session, list);
}

void registerCountFindingWindows()
{
    framework::registerWindow(u"seekchkst"_s, [] { return new seekchkst; });
    framework::registerWindow(u"chkstsfmt"_s, [] { return new chkstsfmt; });
    framework::registerWindow(u"lookchsbrs"_s, [] { return new lookchsbrs; });
}

} // namespace inventory
