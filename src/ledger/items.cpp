/*
 * Lets the user browse, search and edit accounts in a buffered work list shown in a grid. The
 * constructor builds the widgets and wires the toolbar, load opens the tables and connects the
 * grid, and Init starts the window in browsing state. Editing narrows the list to a range that is
 * remembered, and saving passes that range with the rows to saveChart. Grid events and toolbar
 * actions work on one view cursor, so a method that walks the list must leave the cursor on a
 * sensible row.
 */
#include "ledger/items.h"

#include "database/rules/ledger.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu2.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "ledger/itemsfmt.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::cmdmenu2;
using framework::CursorModel;

namespace ledger {

namespace {

const QString kList = u"items_v"_s;

CursorModel::Column column(const QString &field, const QString &caption, int width)
{
    CursorModel::Column c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

} // namespace

items::items() : stdforms(u"items"_s)
{
    setCaption(u"科目基本資料管理系統"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPtablename(kList);
    auto *layout = new QVBoxLayout(this);
    m_grid = new framework::xbrowse(this);
    m_grid->setPbrowselect(kList);
    CursorModel::Column sign = column(u"short"_s, u"+/-"_s, 36);
    sign.toolTip = u"請以 - 表示貸方科目,+ 或空白表示借方科目"_s;
    // This column has no field of its own: its text is looked up from the row's class each time it
    // is shown, so it follows a changed class. An unknown class shows as blank.
    CursorModel::Column kindName = column(QString(), u"類別名稱"_s, 110);
    kindName.editable = false;
    kindName.display = [this](const CursorModel &m, int row) {
        return m_kindNames.value(engine::big5::rtrim(m.value(row, u"kindno"_s).toString()));
    };
    // The order must match the Column enum, whose values serve as column indexes in load,
    // cellEdited and gridKey.
    m_grid->setColumns({column(u"itemno"_s, u"科目代號"_s, 80),
                        column(u"itemname"_s, u"   科     目     名     稱"_s, 220), sign,
                        column(u"kindno"_s, u"類別"_s, 44), kindName, column(u"remaina"_s, u"借方期初餘額"_s, 120),
                        column(u"remainb"_s, u"貸方期初餘額"_s, 120)});
    m_grid->setPbrowmark(u"1111011"_s);
    layout->addWidget(m_grid, 1);

    auto *sums = new QHBoxLayout;
    sums->addStretch(1);
    m_debit = new framework::stextbox(this);
    m_credit = new framework::stextbox(this);
    int n = 1;
    for (auto [caption, box] : {std::pair{u"借方餘額"_s, m_debit}, std::pair{u"貸方餘額"_s, m_credit}}) {
        box->setObjectName(u"Stextbox%1"_s.arg(n++));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
        sums->addWidget(new framework::slabel(caption, this));
        sums->addWidget(box);
    }
    layout->addLayout(sums);

    auto *bottom = new QHBoxLayout;
    m_toolbar = new cmdmenu2(this);
    m_toolbar->setPtablename(kList);
    setButtonVisible(m_toolbar->button(cmdmenu2::Adjust), false);
    m_toolbar->setClickHandler(cmdmenu2::Search, [this] { search(); });
    m_toolbar->setClickHandler(cmdmenu2::Edit, [this] { edit(); });
    m_toolbar->setClickHandler(cmdmenu2::Save, [this] { save(); });
    m_toolbar->setClickHandler(cmdmenu2::Undo, [this] { undo(); });
    m_toolbar->setClickHandler(cmdmenu2::Print, [this] { print(); });
    bottom->addWidget(m_toolbar);
    m_add = new framework::scmdbtn(framework::accessKeyCaption(u"新增"_s, u'A'), this);
    m_add->setObjectName(u"addbtn"_s);
    connect(m_add, &QPushButton::clicked, this, &items::addAccounts);
    bottom->addWidget(m_add);
    bottom->addStretch(1);
    m_help = new framework::fhelp(this);
    m_help->ptopic = u"CH20"_s;
    bottom->addWidget(m_help);
    layout->addLayout(bottom);
    resize(820, 480);
}

void items::load()
{
    // The private session has to come first, as the tables and the work list below are opened in
    // whatever session() returns.
    usePrivateSession();
    if (!session())
        return;
    if (engine::TableCursor *t = session()->useTable(u"ITEMS"_s, u"items"_s))
        t->setOrder(u"itemsn"_s);
    if (engine::TableCursor *k = session()->useTable(u"KIND"_s, u"kind"_s)) {
        k->setOrder(u"kindn"_s);
        // The names are copied once here. The name column and the class check in cellEdited both
        // use this copy and not the table.
        for (bool more = k->first(); more; more = k->next())
            m_kindNames.insert(k->text(u"kindno"_s), k->text(u"kindname"_s));
    }
    // The work list holds every account at once: a view that sends nothing would otherwise be read page by page,
    // and what is typed on a page would not outlive it.
    if (engine::ViewCursor *v = session()->useView(u"ITEMS_V"_s, kList, engine::Buffering::Table, true)) {
        // Set before the requery, because that is the read which has to bring in the whole list.
        v->setFetchSize(0);
        v->requery();
    }

    CursorModel *model = m_grid->model();
    for (int c : {ColDebit, ColCredit})
        model->setColumnInputMask(c, database::rules::ledgerAmountMask());
    connect(model, &CursorModel::cellEdited, this, &items::cellEdited);
    framework::sgrid *g = m_grid->grid1();
    connect(g, &framework::sgrid::afterRowColChange, this, &items::enterCell);
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == ColKind)
            pickKind(i.row());
    });
    // The grid's earlier handler is captured by value before it is replaced. gridKey sees the key
    // first, and a key it takes never reaches the earlier handler.
    g->keyHandler = [this, gridKeys = g->keyHandler](QKeyEvent *e) { return gridKey(e) || (gridKeys && gridKeys(e)); };
    // The insert button adds the blank row after the last one.
    QObject::disconnect(m_grid->scmdbtn1(), &QPushButton::clicked, m_grid, nullptr);
    // insertAtEnd calls the grid's insertRow itself, so with the grid's own connection left in
    // place one click would be handled twice.
    connect(m_grid->scmdbtn1(), &QPushButton::clicked, this, &items::insertAtEnd);
    refreshTotals();
}

bool items::Init(const QVariantList &args)
{
    if (!stdforms::Init(args))
        return false;
    setEditing(false);
    return session() != nullptr;
}

// Looked up by alias at each call and not kept as a pointer; null when there is no session.
engine::ViewCursor *items::list() const
{
    return session() ? session()->viewCursor(kList) : nullptr;
}

void items::loadAccounts(const std::optional<AccountRange> &range)
{
    engine::ViewCursor *v = list();
    if (!v)
        return;
    v->requery();
    // The work list holds every account; those outside an edited range are taken out of it (it writes nothing).
    if (range)
        for (bool more = v->first(); more; more = v->next())
            if (!range->contains(v->text(u"itemno"_s)))
                v->deleteRow();
    // The walk above ends past the last row, so the cursor is put back on the first one before the
    // grid reloads.
    v->first();
    m_grid->pactiverow = 1; // a list loaded again is entered at its first row
    m_grid->grid1()->reloadRows();
    refreshTotals();
}

// The sums come from the work list and not from the ITEMS table, so an amount just typed counts
// before it is saved. cellEdited calls this while the user is typing, which is why the cursor
// position has to survive it.
void items::refreshTotals()
{
    engine::ViewCursor *v = list();
    if (!v)
        return;
    const int keep = v->position();
    const int decimals = database::rules::ledgerAmountDecimals();
    m_debit->setText(getitemsv(*session(), kList, u"remaina"_s).toString(decimals));
    m_credit->setText(getitemsv(*session(), kList, u"remainb"_s).toString(decimals));
    // The sums are read from the first row on; the user's row stays the current one.
    if (keep >= 0)
        v->goPosition(keep);
}

// Switches only the add button. The toolbar's baseEdit and baseUndo change the rest, so edit, save
// and undo call the two together.
void items::setEditing(bool editing)
{
    m_add->setEnabled(!editing);
}

void items::search()
{
    loadAccounts();
    // Ten blanks wipe out the answer of an earlier search: if the dialog closes without writing
    // the variable, the trimmed text is empty and the search ends below.
    session()->setVariable(QString::fromUtf16(kItemnoVariable), QString(10, u' '));
    framework::callDialog(u"itemsfmt"_s, {}, this);
    const QString answer = engine::big5::rtrim(session()->variable(QString::fromUtf16(kItemnoVariable)).toString());
    // Runs before the answer is tested, so a cancelled search passes through it as well.
    m_toolbar->baseSearch();
    if (answer.startsWith(u"NOSHOW"_s) || answer.trimmed().isEmpty())
        return;
    engine::ViewCursor *v = list();
    // Row 0 stands when no code matches. Comparing beginnings serves both kinds of answer: the
    // typed "11" stops at the first code such as "1101", and a full code picked from the list
    // finds its own row.
    int row = 0;
    for (bool more = v->first(); more; more = v->next())
        if (v->text(u"itemno"_s).startsWith(answer.trimmed())) {
            row = v->position();
            break;
        }
    v->goPosition(row);
    focusCell(row, ColCode);
}

void items::focusCell(int row, int column)
{
    // Remembered as the grid's cell too: entering the grid (the focus may come back from a closed dialog only
    // later) goes to it.
    m_grid->pactiverow = row + 1;
    // The grid's remembered cell counts from 1 while row and column count from 0, so the cell (0,
    // ColCode) is stored as 1 and 1.
    m_grid->pactivecol = column + 1;
    framework::sgrid *g = m_grid->grid1();
    g->reloadRows();
    g->setFocus(Qt::OtherFocusReason);
    g->activateCell(row, column);
}

void items::edit()
{
    const std::optional<QString> answer = framework::callDialog(u"itemsqry"_s, {}, this);
    if (!answer)
        return;
    bool blank = false;
    const std::optional<AccountRange> range = readAccountRange(*answer, &blank);
    // Without a usable range the edit ends before the list, the toolbar or m_range has changed.
    // Only an answer flagged as blank gets the message; the others end silently.
    if (!range) {
        if (blank)
            runtime::msgbox(u"W請選擇欲查詢或修改之科目代號!"_s);
        return;
    }
    // save needs this range beside the rows. It stays set after a save or an undo, until the next
    // edit replaces it.
    m_range = range;
    loadAccounts(range);
    m_toolbar->baseEdit();
    setEditing(true);
}

void items::save()
{
    engine::ViewCursor *v = list();
    if (!v || !m_range)
        return;
    framework::sgrid *g = m_grid->grid1();
    // The active row is negative when the grid has no active cell; row 0 is used then.
    const int at = qMax(0, g->activeRow());
    std::vector<AccountRow> rows;
    for (bool more = v->first(); more; more = v->next())
        rows.push_back({v->text(u"itemno"_s), v->text(u"itemname"_s), v->text(u"short"_s), v->text(u"kindno"_s),
                        v->number(u"remaina"_s), v->number(u"remainb"_s)});
    // Reading the rows left the cursor past the end. It goes back to the user's row before the
    // save, so that a refused save leaves the user where they were.
    v->goPosition(at);
    const ChartSaveResult r = saveChart(session()->database(), *m_range, std::move(rows));
    switch (r.outcome) {
    case ChartSave::Saved:
        // The chart as stored, every account, and the window back to browsing.
        m_toolbar->baseUndo();
        setEditing(false);
        refreshTotals();
        break;
    case ChartSave::Unbalanced:
        focusCell(at, ColCode);
        break;
    case ChartSave::Duplicate:
    case ChartSave::Failed:
        // Still editing, every entry kept, so the user corrects them and saves again or undoes.
        g->reloadRows();
        break;
    }
}

// Takes the same steps as a successful save. The sums come last because they are read from the
// list that baseUndo leaves behind.
void items::undo()
{
    m_toolbar->baseUndo();
    setEditing(false);
    refreshTotals();
}

void items::print()
{
    framework::callDialog(u"pitems"_s, {}, this);
}

void items::addAccounts()
{
    // Outside browsing the reload below would put the whole chart in place of the range being
    // edited.
    if (pcondflag() != framework::CondBrowsing)
        return;
    framework::callDialog(u"additems"_s, {}, this);
    // The answer of the dialog is not looked at: the list is read again whether or not an account
    // was added.
    loadAccounts();
}

// Notes the class before the user types over it, since cellEdited sees only the new value and
// needs the old one to put back.
void items::enterCell(int row, int column)
{
    engine::ViewCursor *v = list();
    if (column == ColKind && v && v->goPosition(row))
        m_kindBefore = v->text(u"kindno"_s);
}

// Runs when the entry is already in the work list, so refusing it means writing another value over
// it. The row is made current first, because text and setValue act on the cursor's row.
void items::cellEdited(int row, int column)
{
    engine::ViewCursor *v = list();
    if (!v || !v->goPosition(row))
        return;
    framework::sgrid *g = m_grid->grid1();
    switch (column) {
    case ColCode:
        // Only a blank class is filled in: changing the code 4101 to 5101 later leaves the class
        // as it was.
        if (v->text(u"kindno"_s).isEmpty())
            v->setValue(u"kindno"_s, database::rules::proposedClass(v->text(u"itemno"_s)));
        break;
    case ColSign:
        if (!database::rules::isAccountSign(v->text(u"short"_s))) {
            runtime::msgbox(u"S請以 + 或空白表示借方科目,以 - 表示貸方科目"_s);
            v->setValue(u"short"_s, QString());
            g->keepCell(row, ColSign);
        }
        break;
    case ColKind: {
        const QString kind = v->text(u"kindno"_s);
        if (!kind.isEmpty() && !m_kindNames.contains(kind)) {
            framework::messageWindow(u"此資料不在檔內"_s, runtime::MessageIcon::Stop);
            v->setValue(u"kindno"_s, m_kindBefore);
            g->keepCell(row, ColKind);
        } else {
            // An accepted class, blank included, becomes the one that the next refused entry in
            // this cell falls back to.
            m_kindBefore = kind;
        }
        break;
    }
    case ColDebit:
    case ColCredit:
        refreshTotals();
        break;
    default:
        break;
    }
    // One entry can change other cells of the row, such as the proposed class or the class name,
    // so the whole view is repainted.
    g->viewport()->update();
}

void items::pickKind(int row)
{
    engine::ViewCursor *v = list();
    if (!framework::acceptsInput(pcondflag()) || !v || !v->goPosition(row))
        return;
    const std::optional<QString> picked = framework::callDialog(u"seekkind"_s, {v->text(u"kindno"_s), 5, 20}, this);
    // The row is made current a second time, so that the picked class goes to the row the dialog
    // was opened for even if the cursor moved meanwhile.
    if (!picked || picked->startsWith(u"NOSHOW"_s) || !v->goPosition(row))
        return;
    v->setValue(u"kindno"_s, engine::big5::rtrim(*picked));
    // Updated here too, so that a wrong class typed afterwards falls back to the picked one.
    m_kindBefore = v->text(u"kindno"_s);
    m_grid->grid1()->reloadRows();
    m_grid->grid1()->activateCell(row, ColKind);
}

// Returning true uses the key up. With 12 rows only row 11 counts as the last: there a plain Down
// is swallowed in each column, but Enter only in ColCredit, so Enter still moves on from the
// columns before it.
bool items::gridKey(QKeyEvent *e)
{
    framework::sgrid *g = m_grid->grid1();
    const int row = g->activeRow();
    const int column = g->activeColumn();
    if (e->key() == Qt::Key_F2 && column == ColKind) {
        pickKind(row);
        return true;
    }
    // Moving past the last row adds none: rows are added with the insert button.
    const bool lastRow = row >= 0 && row == m_grid->model()->rowCount() - 1;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    return lastRow &&
           ((e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier) || (enter && column == ColCredit));
}

void items::insertAtEnd()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // insertRow is given no position, so the cursor is moved to the last row beforehand.
    if (engine::ViewCursor *v = list())
        v->last();
    m_grid->insertRow();
}

} // namespace ledger
