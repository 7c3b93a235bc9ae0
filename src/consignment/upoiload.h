#pragma once

#include <QDate>
#include <QString>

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

} // namespace consignment
