#pragma once

#include "engine/decimal.h"
#include "runtime/scanrecords.h"
#include <QDate>

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace engine {
class Cursor;
class Database;
class ViewCursor;
} // namespace engine

// The copy of a placement into a consignment sale, without widgets.
namespace consignment {

enum class PlacementCopy {
    Copied,     // header and lines taken
    HeaderOnly, // the placement's customer is not on file: the header taken, the lines left as they were
    NoLines,    // the placement has no lines: nothing changed ("S 此寄售出貨單無資料")
    Failed,     // a table could not be read: nothing changed
};

// Copies placement `cabino` into the sale: the header takes the placement's number, currency, exchange rate,
// address, salesperson and warehouse and the customer of its first line; for a customer on file a billing month
// still blank is the customer's for `date` (getdebtm), and every line is replaced by the placement's lines in
// line order with their goods, quantities, the three prices and `price`, goods group, colour and size, the
// placement's warehouse and the goods' cost (standard cost when getmark(328,1) is "0", else the average cost),
// numbered 1, 2, 3 …. The placement's prices carry over: no price rule runs. A copied line gets no line key
// (pkno 0), so the save gives it one of this sale's own; number, date, customer and sales number are the save's.
PlacementCopy copyPlacementIntoSale(engine::Database &db, engine::Cursor &header, engine::ViewCursor &lines,
                                    const QString &cabino, const QDate &date, QString *error);

// The name check of the data-collector import.
using runtime::isScannerFileName;

// The lines a data-collector file gives a consignment sale of customer `ctmno` at exchange rate `exrate` (0 counts
// as 1): one line per record, in file order, numbered 1, 2, 3 … with key 0; the goods code and quantity cut by the
// record layout of the settings (runtime::cutScanRecord); the list price the goods', the cost the goods' standard
// cost (getNmark('8',376,1) "0") or average cost over the rate, to the price decimals; discount and unit price by
// the consignment-sale option 8/372 (the latest price of option "2" from the customer's consignment-sale lines).
// A blank record gives a line of no goods and quantity 0; a goods not on file (a code wider than the goods code field
// is none, never its first 20 characters) a line of zero prices and cost. Each goods is looked up once, all of them
// together in one read. nullopt
// with `error` (kind letter first) when a record's quantity does not fit a line's (tradeqty N(13,3)).
struct ImportedLine
{
    QString goodno;
    QString stno;
    engine::Decimal tradeqty, saleprice, discrate, saleprice2, cost;
};
std::optional<std::vector<ImportedLine>> importedSaleLines(engine::Database &db, const runtime::ScanRecords &records,
                                                           const QString &ctmno, const engine::Decimal &exrate,
                                                           QString *error);
// Replaces every line of `lines` by the imported ones (the other fields left for the save to fill), all of them added
// together (engine::ViewCursor::appendRows): a figure that does not fit its field adds none, false with the field's
// message in `error` (the lines there before are dropped all the same).
bool replaceSaleLines(engine::ViewCursor &lines, const std::vector<ImportedLine> &imported, QString *error);

} // namespace consignment
