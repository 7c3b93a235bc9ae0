#pragma once

#include "engine/decimal.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Database;
class DataSession;
class ViewCursor;
} // namespace engine

// The ways the transfer window fills its lines, without widgets: the whole stock of a warehouse ("代分倉"), the
// goods picked in the bulk goods picker, barcode scans, the copy of a line, and the goods-with-stock list of the
// from-warehouse. Each works on the window's line view (`tritem_v`) in its buffers; nothing is written until the
// save. New lines come without a to-warehouse (but a scan's) and without a key.
namespace inventory {

// Replaces every line by one line per DGOODS row of warehouse `stno` (blank: the blank warehouse), in the order
// the rows were stored, zero and negative stock included: the goods, its stock as the quantity and `stno`; the
// lines renumbered 1, 2, 3 …. Returns how many lines there are now.
int fillFromWarehouse(engine::DataSession &session, engine::ViewCursor &lines, const QString &stno);

// The stock of a goods in a warehouse (DGOODS); 0 when the pair has no row (a code wider than its field has none).
engine::Decimal warehouseQuantity(engine::Database &db, const QString &stno, const QString &goodno);
// The same for many (warehouse, goods) pairs, in the order given, all of them read together; each code compared whole
// (a code wider than its field has no stock row).
std::vector<engine::Decimal> warehouseQuantities(engine::Database &db,
                                                 const std::vector<std::pair<QString, QString>> &stnoGoods);

// Appends the rows of the picker's work table `pick` (the ticked goods) as new lines after dropping the lines
// without goods or of quantity 0: each line takes the fields the work table and the line share by name, and as
// its quantity the goods' stock in the from-warehouse `stno` (0 without a row), whatever was typed in the picker;
// the lines renumbered 1, 2, 3 …. Returns how many lines were appended.
int appendPickedGoods(engine::DataSession &session, engine::ViewCursor &lines, const QString &pick,
                      const QString &stno);

// The goods a scanned text names: the goods whose barcode equals the text (trailing blanks aside; a text wider than
// the 25 bytes of a barcode equals none), the first by goods code; failing that the first goods by code whose code
// begins with the trimmed text. nullopt when none does.
std::optional<QString> goodsOfBarcode(engine::Database &db, const QString &text);

// A scan of `goodno` with the barcode to-warehouse `istno`: the lines without goods are dropped; the line of that
// goods takes one more and the to-warehouse, or a line of it with quantity 1 and the to-warehouse is appended; the
// lines renumbered. Leaves the view on that goods' line.
void applyScan(engine::ViewCursor &lines, const QString &goodno, const QString &istno);

// The line of `goodno` in the view (its position), or -1.
int lineOfGoods(engine::ViewCursor &lines, const QString &goodno);

// The copy button: a copy of the current line is appended at the end without a key (pkno 0) and every line
// renumbered in view order. False when there is no current line.
bool copyLineToEnd(engine::ViewCursor &lines);

// The goods-with-stock list: the DGOODS rows of warehouse `stno` whose goods code begins with `prefix` (trimmed;
// blank: every row), with the goods' name and unit, by goods code, in a temporary table of the session whose
// file name is returned (empty on failure; the alias is its bare name). The caller erases it (runtime::erasetemp).
QString gatherWarehouseGoods(engine::DataSession &session, const QString &stno, const QString &prefix);

} // namespace inventory
