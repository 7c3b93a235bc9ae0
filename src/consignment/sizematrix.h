#pragma once

#include "documents/printtable.h"
#include "engine/decimal.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

// The size captions of settings string 8 and the size matrix of the colour prints: goods whose codes join an item
// code, a colour code and a size code by a separator print one row per item and colour with the quantities
// spread over up to fourteen size columns. Nothing in this file touches a widget.
namespace consignment {

// The caption of the first of the fourteen size slots of settings string 8 whose code equals `size` after
// trailing blanks (leading blanks and letter case count), as its three stored characters; empty when none does.
QString getsize(const QString &size);
// What the prints show for a size: its caption, or the size itself when the caption is blank.
QString shownSize(const QString &size);
// The separator a settings position holds: a blank or "0" stands for "-".
QChar separatorOf(const QString &stored);
// The separator of the placement and return matrix prints (position 378 of settings string 7).
QChar printSeparator();

// One document line as the matrix reads it.
struct MatrixLine
{
    QString goodno;
    engine::Decimal tradeqty;
    engine::Decimal saleprice2;
    QString goodname;
    // Further fields of the line that a matrix table also has, taken from its row's first line as they are.
    QVariantMap carried = {};
};

// A goods code split at the first and second separator. A code with fewer than two separators keeps its whole
// text as the item (and no colour or size), so such lines still print, each on a row of its own item.
struct CodeParts
{
    QString item, colour, size;
};
CodeParts splitCode(const QString &goodno, QChar separator);

// The printed table of a matrix print with the column heads and the totals the layouts read.
struct SizeMatrix
{
    documents::PrintRows table;  // the 52 fields of the matrix table, one row per item and colour
    QStringList sizes;           // lcSize1 … lcSize14: the size code of each column (blank without one)
    QStringList captions;        // lcFs1 … lcFs14: the shown size of each column
    engine::Decimal totalQty;    // nTotq1
    engine::Decimal totalAmount; // nTotm1

    // lcSize1 … lcSize14, lcFs1 … lcFs14, nTotq1 and nTotm1.
    QVariantMap variables() const;
};

// The 52 fields of the matrix table, in order.
engine::TableDef sizeMatrixDef();

// The matrix of a document's lines: columns by ascending shown size (the fifteenth and later into column 14), one
// row per item and colour in ascending order of that key with the quantities summed and every other field from the
// group's first line; each row's quantity rounded to `qtyDecimals` and its amount (quantity × the first line's
// price) to `amountDecimals` before they are added to the totals. The rows have the fields of `def` (a print whose
// layout reads other fields than sizeMatrixDef's names them): a field `def` lacks is left out, a text is cut to
// its field's width.
SizeMatrix buildSizeMatrix(const std::vector<MatrixLine> &lines, QChar separator, int qtyDecimals, int amountDecimals,
                           const engine::TableDef &def = sizeMatrixDef());

} // namespace consignment
