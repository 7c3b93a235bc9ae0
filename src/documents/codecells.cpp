/*
 * Gives grid cells that hold master codes their check, their picker and a column with the matching
 * name. watchCodeCells hooks into the grid three times: a cell check for typed codes, F2 and a
 * double-click, the last two both ending in pick. A picked code is written to the view's row,
 * after which the model reloads to show it.
 */
#include "documents/codecells.h"

#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/sgrid.h"
#include "framework/stdforms.h"
#include "framework/xbrowse.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace documents {

CursorModel::Column editColumn(const QString &field, const QString &caption, int width)
{
    CursorModel::Column c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

CursorModel::Column masterNameColumn(const QString &caption, const QString &field, const QString &table,
                                     const QString &key, const QString &name, int width)
{
    CursorModel::Column c;
    c.caption = caption;
    c.editable = false;
    c.width = width;
    // Everything is captured by value because the grid calls this long after the function has
    // returned. The name is looked up at display time, so it follows a changed code.
    c.display = [field, table, key, name](const CursorModel &m, int row) {
        const QString code = m.value(row, field).toString();
        if (!m.session() || engine::big5::rtrim(code).isEmpty())
            return QString();
        // The code is matched at the key's defined width, or at 10 when the table or the field is
        // not found.
        const engine::FieldDef *def =
            m.session()->database().table(table) ? m.session()->database().table(table)->field(key) : nullptr;
        return documents::masterText(m.session()->database(), table, key, def ? def->width : 10, code, name);
    };
    return c;
}

namespace {

// The picker of a code cell while the grid takes input: its answer, unless "NOSHOW" or blank, into the cell.
void pick(framework::xbrowse *grid, const CodeCell &cell, int row)
{
    framework::CursorModel *model = grid->model();
    engine::ViewCursor *v = grid->view();
    // The view must stand on the clicked row, since the code passed to the picker is read from its
    // current row.
    if (!v || !grid->takesInput(cell.column) || !v->goPosition(row))
        return;
    framework::stdforms *form = nullptr;
    // Climbs from the grid to the nearest enclosing window, which is handed to the dialog. It
    // stays null if there is none.
    for (QObject *o = grid; o && !form; o = o->parent())
        form = qobject_cast<framework::stdforms *>(o);
    const std::optional<QString> chosen = framework::callDialog(cell.picker, {v->text(cell.field), 5, 5}, form);
    // The row is sought again because the view may have moved while the dialog was open. Without
    // this the code could land in another row.
    if (!chosen || chosen->trimmed().isEmpty() || chosen->startsWith(u"NOSHOW"_s) || !v->goPosition(row))
        return;
    // Fits the answer to the code's width, the same width the cell check uses.
    v->setValue(cell.field, engine::big5::key(*chosen, cell.width));
    model->reload();
    grid->grid1()->activateCell(row, cell.column);
}

} // namespace

void watchCodeCells(framework::xbrowse *grid, const QList<CodeCell> &cells)
{
    framework::CursorModel *model = grid->model();
    // An empty string accepts the cell and any other text refuses it with that message. The first
    // entry for the column decides.
    model->setCellCheck([model, cells](int row, int column) {
        for (const CodeCell &c : cells) {
            if (c.column != column || !model->session())
                continue;
            const QString code = model->value(row, c.field).toString();
            if (engine::big5::rtrim(code).isEmpty() ||
                documents::onFile(model->session()->database(), c.table, c.key, c.width, code))
                return QString();
            return u"S此資料不在檔內"_s;
        }
        return QString();
    });
    framework::sgrid *g = grid->grid1();
    // Returning true marks the key as used; false leaves it to the grid's own handling. F2 in a
    // column without a code cell is thus passed on.
    g->keyHandler = [grid, g, cells](QKeyEvent *e) {
        const QModelIndex at = g->currentIndex();
        if (e->key() != Qt::Key_F2 || !at.isValid())
            return false;
        for (const CodeCell &c : cells)
            if (c.column == at.column()) {
                pick(grid, c, at.row());
                return true;
            }
        return false;
    };
    // With the grid as context object, Qt drops the connection when the grid is destroyed.
    QObject::connect(g, &QAbstractItemView::doubleClicked, grid, [grid, cells](const QModelIndex &at) {
        for (const CodeCell &c : cells)
            if (c.column == at.column())
                pick(grid, c, at.row());
    });
}

} // namespace documents
