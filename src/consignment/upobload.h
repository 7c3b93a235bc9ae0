#pragma once

#include <QString>

namespace engine {
class Cursor;
class Database;
class ViewCursor;
} // namespace engine

// The load of a placement into a counter return, without widgets.
namespace consignment {

// Replaces every line of `lines` (a return's line view) by the lines of placement `cabino` as CABITEM stores them,
// in line order, their like-named fields copied (goods, quantity, the three prices, `price`, `lotno`, `dpkno`,
// `tgitemno`, `tcolor`, `tsize` …; the placement line's remark `rem` as `rem1`); a placement line names no
// dispatch line, so `dsno` stays blank. The kept lines are numbered 1, 2, 3 …. When the placement's header is
// on file its customer, warehouse and salesperson go into `header`. A blank or unknown number empties the lines
// and leaves the header. The totals are the save's to compute. False (with `error`) when the placement cannot be
// read; the lines are then untouched.
bool loadPlacementIntoReturn(engine::Database &db, engine::Cursor &header, engine::ViewCursor &lines,
                             const QString &cabino, QString *error);

} // namespace consignment
