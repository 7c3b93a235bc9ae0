/*
 * Edits a list of dated stock values in one grid over a table-buffered view. The constructor
 * builds the grid and the toolbar, load opens the view in the shared session and hooks up the cell
 * check, and unload closes the view again. Both the cell check and save ask sameDateRow, so a
 * repeated date is refused as it is typed and once more before the toolbar's own save runs.
 */
#include "ledger/totst.h"

#include "database/rules/ledger.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cmdmenu2.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::cmdmenu2;

namespace ledger {

namespace {

const QString kList = u"totst_v"_s;

} // namespace

totst::totst() : stdforms(u"totst"_s)
{
    setCaption(u"庫存總值建立處理"_s);
    setWindowModality(Qt::ApplicationModal);
    setPgetkey(QString());
    setPpointer(QString());
    setPtablename(kList);
    auto *layout = new QVBoxLayout(this);
    m_grid = new framework::xbrowse(this);
    m_grid->setPbrowselect(kList);
    m_grid->setColumns({{u"datadate"_s, u"庫存日期"_s, true, 110}, {u"stvalue"_s, u"庫 存 總 值"_s, true, 150}});
    m_grid->setPbrowmark(u"11"_s);
    layout->addWidget(m_grid, 1);
    auto *bottom = new QHBoxLayout;
    m_toolbar = new cmdmenu2(this);
    m_toolbar->setPtablename(kList);
    m_toolbar->setPdelkey(QStringList{u"datadate"_s});
    for (cmdmenu2::Button b : {cmdmenu2::Print, cmdmenu2::Search, cmdmenu2::Adjust})
        setButtonVisible(m_toolbar->button(b), false);
    // Save is routed through save() so that the check for repeated dates comes before the
    // toolbar's baseSave.
    m_toolbar->setClickHandler(cmdmenu2::Save, [this] { save(); });
    bottom->addWidget(m_toolbar);
    bottom->addStretch(1);
    m_help = new framework::fhelp(this);
    bottom->addWidget(m_help);
    layout->addLayout(bottom);
    resize(420, 420);
}

void totst::load()
{
    // The shared default session, where the ledger's other windows read the same rows.
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    useSession(&db->defaultSession());
    session()->useView(u"TOTST_V"_s, kList, engine::Buffering::Table);
    framework::CursorModel *model = m_grid->model();
    model->setColumnInputMask(ColValue, database::rules::ledgerAmountMask());
    connect(model, &framework::CursorModel::cellEdited, this, &totst::cellEdited);
}

void totst::unload()
{
    // load sets no session when there is no database. The session is shared with other windows, so
    // just this alias is closed and the session stays open.
    if (session())
        session()->close(kList);
}

engine::ViewCursor *totst::list() const
{
    return session() ? session()->viewCursor(kList) : nullptr;
}

int totst::sameDateRow(int row) const
{
    engine::ViewCursor *v = list();
    if (!v)
        return -1;
    // A row without a valid date matches nothing, so several blank rows can stand in the list
    // together.
    const QVariant date = m_grid->model()->value(row, u"datadate"_s);
    if (!date.toDate().isValid())
        return -1;
    // The first match from the top is returned: with one date in rows 1 and 4, asking for row 1
    // gives 4 and asking for row 4 gives 1.
    for (int r = 0; r < m_grid->model()->rowCount(); ++r)
        if (r != row && m_grid->model()->value(r, u"datadate"_s).toDate() == date.toDate())
            return r;
    return -1;
}

void totst::cellEdited(int row, int column)
{
    if (column != ColDate || !framework::acceptsInput(pcondflag()) || sameDateRow(row) < 0)
        return;
    runtime::msgbox(u"W此日期已建立存貨"_s);
    m_grid->grid1()->keepCell(row, ColDate);
}

void totst::save()
{
    // Two rows of one date would both be stored: the second is refused, as when its cell was left.
    for (int row = 0; row < m_grid->model()->rowCount(); ++row) {
        const int other = sameDateRow(row);
        // Of two equal rows the lower one is refused: with one date in rows 1 and 4, row 1 passes
        // because its match lies below it, and row 4 gets the message and the focus.
        if (other >= 0 && other < row) {
            runtime::msgbox(u"W此日期已建立存貨"_s);
            framework::sgrid *g = m_grid->grid1();
            g->setFocus(Qt::OtherFocusReason);
            g->activateCell(row, ColDate);
            return;
        }
    }
    m_toolbar->baseSave();
}

} // namespace ledger
