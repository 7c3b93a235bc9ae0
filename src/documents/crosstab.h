#pragma once

#include "documents/printtable.h"

#include <QString>
#include <QStringList>

#include <optional>

// A list's rows turned into a matrix: one row per row key, one numbered column per column key (up to a limit),
// each cell the sum of the value over the rows of that pair. The picking list of the sales side stands on it.
// Nothing in this file touches a widget.
namespace documents {

struct CrossTabSpec
{
    QString rowKey;                           // e.g. "goodno": one matrix row per value
    QStringList rowFields;                    // copied from the key's first row, after the cells, e.g. "goodname"
    QString columnKey;                        // e.g. "ctmno": one column per value, in code order
    QString columnName;                       // the field naming a column's key, e.g. "ctmname"
    QString value;                            // the field summed into the cells, e.g. "tradeqty"
    int columns = 15;                         // keys after the last column get none
    QString cellPrefix = QStringLiteral("N"); // the cells N01 … N15
    engine::FieldDef cell;                    // the cells' type, e.g. N(13,3)
};

struct CrossTab
{
    PrintRows table;         // rowKey, the cells, rowFields
    QStringList columnKeys;  // the key of column 1, 2 … (only columns that have one)
    QStringList columnNames; // their names
};

// The matrix of `rows`: the pairs walked in column-key order, then row-key order (codes as stored); a row key
// gets its matrix row when first met, so the rows come in that walk's order; a cell the pair's column lacks is
// 0, and a row key met only with keys past the last column still gets its row. A sum too wide for the cell is
// refused, naming the cell.
std::optional<CrossTab> crossTab(const PrintRows &rows, const CrossTabSpec &spec, QString *error);

} // namespace documents
