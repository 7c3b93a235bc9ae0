#pragma once

#include "documents/printtable.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace engine {
class Database;
}

// The consignment goods movement report `pgctmio`: how the stock on each customer's counter moved over a period,
// per goods and customer, from the quantity brought forward. Nothing in this file touches a widget.
namespace consignment {

struct MovementBounds
{
    QDate dateFrom, dateTo; // an empty from-date brings forward only movements without a date
    QString goodsFrom, goodsTo;
    QString ctmFrom, ctmTo;
};

// One movement of a counter's stock: kind "0" brought forward, "1" placement or accessory line, "2" counter
// return, "3" consignment sale, "4" counter count, "6" dispatch (not in the balance).
struct Movement
{
    QChar kind;
    QString goodno, ctmno, goodname, ctmname, tradeno, label;
    QDate date;
    engine::Decimal qty;                 // signed: positive raises the counter stock
    QString ctmno2, ctmname2, mark, rem; // dispatches
    // The line listing's period lines: the source line's fields that a placement line has too, each at its
    // column in CABITEM.
    std::vector<std::pair<int, QVariant>> fields;
};

// The movements of the period and the sums brought forward (one per goods and customer), in the order the
// listings gather them; counts only when the counts module is on (getNmark('5',151,1) "1"), dispatches only for
// the column listing.
std::vector<Movement> gatherMovements(engine::Database &db, const MovementBounds &bounds, bool columns);

// The line listing: every field of CABITEM, then goodname, ctmname and gmark2; by goods, customer, date and
// number, the rows brought forward first, rows of zero left out.
documents::PrintRows movementLines(engine::Database &db, const std::vector<Movement> &movements);
// The column listing: one row holds at most one movement of each kind in the kind order, with the running
// balance after its last movement in qty7; a row brought forward of a quantity other than 0 stands alone.
documents::PrintRows movementColumns(const std::vector<Movement> &movements);

} // namespace consignment
