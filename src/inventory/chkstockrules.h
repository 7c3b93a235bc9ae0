#pragma once

#include "database/rules/stock.h"
#include "documents/stockdocument.h"
#include "engine/decimal.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace engine {
class Cursor;
class Database;
class DataSession;
class ViewCursor;
} // namespace engine

// The warehouse stock count as a kind of stock document, its line rules and its loads; no widgets. A count line
// names a goods and a warehouse and holds the book quantity `baseqty`, the counted quantity `factqty` and the
// difference `tradeqty` = counted − book, which the save adds to GOODS.quantity and to DGOODS of the line's own
// warehouse. Everything here works on the window's views in their buffers; nothing is written before the save.
namespace inventory {

// The aliases the count window opens its views under.
inline constexpr QStringView kCountHeader = u"sgoods_v";
inline constexpr QStringView kCountLines = u"sgitem_v";
// A count number is up to 15 characters (a continuous one is six).
constexpr int kCountNumberWidth = 15;

// The count's views in `session` as the save unit takes them: SGOODS_V (row-buffered) and SGITEM_V as detail
// view 1 (table-buffered), opened when they are not yet.
framework::DocumentViews countViews(engine::DataSession &session);

// The rules of a count saved from `views`: SGOODS/SGITEM by `tradeno` (15 wide), the date `datadate`, no partner
// and no total. Inside the save's transaction the stored lines are read with their own warehouses and undone, and
// the lines of the views, the very lines the unit then writes, applied at their warehouses in DGOODS (a missing
// row appended, both ways) and in GOODS.quantity when the goods has a row.
documents::DocumentKindRules countRules(const framework::DocumentViews &views);

// The save options of a count: new or not (a number a stored count holds fails the save inside its transaction;
// SGOODS has no unique tag), the unit writing ST only.
documents::DocumentSaveOptions countSaveOptions(bool isNew);

// --- the line rules ----------------------------------------------------------------------------------------

// The difference of the current line: counted − book.
void updateDifference(engine::ViewCursor &lines);
// The fields updateDifference reads and writes, found once for a walk over every line.
struct DifferenceFields
{
    explicit DifferenceFields(const engine::Cursor &lines);
    int tradeqty, factqty, baseqty;
};
void updateDifference(engine::ViewCursor &lines, const DifferenceFields &at);
// Leaving the warehouse cell: the book quantity becomes the warehouse's stock of the goods (DGOODS, 0 without a
// row), and so does the counted quantity while it is 0.
void takeBookQuantity(engine::Database &db, engine::ViewCursor &lines);
// Leaving the counted cell: the difference follows; a line of cost 0 takes the goods' standard cost `scost`, or its
// moving-average `cost` when getmark(328,1) is "1" (0 for goods not on file).
void countedQuantityLeft(engine::Database &db, engine::ViewCursor &lines);
// The moving-average cost of a goods (GOODS.cost of its first row), 0 when not on file.
engine::Decimal averageCost(engine::Database &db, const QString &goodno);
// The same for many goods, in the order given, all of them read together; each code compared whole.
std::vector<engine::Decimal> averageCosts(engine::Database &db, const QStringList &goods);

// The lot check of the cost cell (when getNmark('8',74,1) is "1"): a line with a lot must have a row of its goods,
// warehouse and lot in BGOODS, when ST has that table (else it passes). The refusal's message, or empty.
QString lotRefusal(engine::Database &db, engine::ViewCursor &lines);

// Readies the count the views hold for its save: lines without goods dropped; the header's number into every line
// and each difference recomputed; a line without a key gets the next one of the header's imaxno.
void prepareCount(const framework::DocumentViews &views);
// --- the loads -------------------------------------------------------------------------------------------------

// One line a load adds: its goods, warehouse, book and counted quantity (the difference is counted − book) and
// cost.
struct CountLine
{
    QString goodno;
    QString stno;
    engine::Decimal baseqty;
    engine::Decimal factqty;
    engine::Decimal cost;
};

// "代庫別": every DGOODS row of warehouse `stno` (every warehouse when blank), zero and negative stock too, by goods
// code and then warehouse, each with its stock as book and counted quantity and the goods' moving-average cost.
std::vector<CountLine> warehouseStockLines(engine::Database &db, const QString &stno);

// Every line replaced by `lines`, keyed 1 … n in that order; the header's imaxno becomes n.
void replaceCountLines(engine::ViewCursor &header, engine::ViewCursor &view, const std::vector<CountLine> &lines);

// The goods of the bulk picker: the lines without goods are dropped, the others kept; each goods comes in as a new
// line of the header's warehouse `stno` with its stock there as book and counted quantity (0 without a row) and its
// moving-average cost, keyed from the header's imaxno.
void appendPickedCountGoods(engine::Database &db, engine::ViewCursor &header, engine::ViewCursor &view,
                            const QStringList &goods, const QString &stno);

// Appends one line of `line`'s values, without a key; the view is left on it.
void appendCountLine(engine::ViewCursor &view, const CountLine &line);
// Writes the values of `line` into the current line (goods and warehouse stay).
void setCountQuantities(engine::ViewCursor &view, const CountLine &line);

} // namespace inventory
