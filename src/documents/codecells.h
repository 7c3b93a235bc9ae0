#pragma once

#include "framework/cursormodel.h"

#include <QList>
#include <QString>

namespace framework {
class xbrowse;
}

// The code cells of a window's list grid: a cell holding a code of a master table (a customer, a supplier, a
// ledger account), refused with "此資料不在檔內" when no row of the master has it (the cell gets its value back and
// keeps the focus; a blank code passes), its picker on F2 or a double-click, and the master's name shown beside it.
namespace documents {

struct CodeCell
{
    int column = 0; // the grid's column (0-based)
    QString field;  // the cell's field: ctmno, itemno1 …
    QString table;  // the master: CTM, SUP, ITEMS
    QString key;    // its code: ctmno, supno, itemno
    int width = 10; // the code's width
    QString picker; // seekctm, seeksup, seekitem
};

// A grid column bound to `field` that takes input where the grid's mask lets it.
framework::CursorModel::Column editColumn(const QString &field, const QString &caption, int width);

// A read-only column of the master's `name` for the code in `field` (blank for a blank code or one not on file).
framework::CursorModel::Column masterNameColumn(const QString &caption, const QString &field, const QString &table,
                                                const QString &key, const QString &name, int width);

// The refusal of the grid's code cells and their pickers.
void watchCodeCells(framework::xbrowse *grid, const QList<CodeCell> &cells);

} // namespace documents
