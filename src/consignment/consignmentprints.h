#pragma once

#include "consignment/sizematrix.h"
#include "documents/printtable.h"

#include <QString>
#include <QVariantMap>

#include <vector>

namespace engine {
class Cursor;
class Database;
} // namespace engine

// What the placement and return prints hand to their layouts: the print tables and the layout variables, built
// from the placement window's cursors or from the stored return. Nothing in this file touches a widget.
namespace consignment {

// The placement's lines as the window holds them (every CABITEM field), in the view's order or, `byLineNo`, in
// ascending line number.
documents::PrintRows placementPrintRows(const engine::Database &db, engine::Cursor &lines, bool byLineNo);
// The header variables of the plain placement print (`full`) or of its size matrix, from the current header row;
// the customer's name, telephone, fax and contact are read from CTM (empty when the customer is missing).
QVariantMap placementVariables(engine::Database &db, const engine::Cursor &header, bool full);
// The stored lines of placement `cabino` with the goods name, for the size matrix.
std::vector<MatrixLine> storedPlacementLines(engine::Database &db, const QString &cabino);

// The stored lines of return `upno` in stored order, each with its header's salesno, rem, cabino, tamount and
// totqty, the customer's name, the salesperson's name and the goods name (empty where those are missing).
documents::PrintRows returnPrintRows(engine::Database &db, const QString &upno);
// The return prints' header variables from the first line (all empty without lines).
QVariantMap returnVariables(const documents::PrintRows &rows);
// The lines of a print table as the size matrix reads them.
std::vector<MatrixLine> matrixLines(const documents::PrintRows &rows);

// The stored lines of consignment sale `upno` in stored order (every UPOITEM field), each with its goods' name
// and unit (empty where the goods are missing): what the window has not saved yet is not printed.
documents::PrintRows salePrintRows(engine::Database &db, const QString &upno);
// The sale prints' header variables from the current row of the sale's header view (`full`: the plain print's
// cRemark and cTradeno too); the customer's name is read from CTM (empty when missing).
QVariantMap saleVariables(engine::Database &db, const engine::Cursor &header, bool full);

// The layout of each print.
QString placementLayout(bool noPrices);

// The stored lines of count `ctmgkno` in stored order (every CGKITEM field), each with its goods' name `goodname` and
// average cost `gcost` beside the line's own `cost` (empty where the goods are missing): what the count window has
// not saved is not printed.
documents::PrintRows countPrintRows(engine::Database &db, const QString &ctmgkno);
// The count prints' variables: cCtmgkno; ldTradedate, lcRem and lcCtmno of the stored count (empty when it is not
// on file); lcCtmname, lcTel1 and lcAttention of its customer (empty when missing).
QVariantMap countVariables(engine::Database &db, const QString &ctmgkno);
// The fields of the count's shortfall matrix: those of sizeMatrixDef with `saleprice` (always 0) in place of
// `saleprice2` and the item part in ten characters, then `stno` (blank), `qtya` and `qtyb` of the row's first line.
engine::TableDef countMatrixDef();
// A count's lines as the matrix reads them: the shortfall qtya − qtyb as the quantity (negative when more was
// counted than the book held), no price, the line's qtya and qtyb carried to its row.
std::vector<MatrixLine> countMatrixLines(const documents::PrintRows &rows);
// The layout of print type 1 "預盤表" or 2 "實盤表" of the plain count print or of its colour-and-size print
// (`matrix`), whose "預盤表" is the shortfall matrix.
QString countPrintLayout(bool matrix, int printType);

} // namespace consignment
