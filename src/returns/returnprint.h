#pragma once

#include "documents/printtable.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace engine {
class Cursor;
class Database;
} // namespace engine

// The print table and the layout variables of a sales return, as the return print `poutpback` hands them to the
// report output, built of the kit's print-table pieces. Nothing in this file touches a widget.
namespace returns {

// Every return print fills its table to pages of ten rows.
constexpr int kReturnPrintPage = 10;

// The layout of the return print format get2mark(163,1): "0" rpoutbackfmt, "1" rpoutbackfmta5, "2"
// rpoutbackfmt300, "3" rpoutbackfmts; any other value prints with the standard rpoutbackfmt.
QString returnPrintLayout(QChar format);
// The four layouts.
QStringList returnPrintLayouts();
// Whether the format prints the size form ("3"): the saved lines by goods group and price.
bool returnSizeForm(QChar format);

// The print table: the line form from the return window's line view (`lines`, every OBITEM field, prices 0 under
// 不印單價), or the size form from the return's saved lines (with `goodname` and the group code `ctmgno`, grouped
// by `grouping`, prices kept), filled to ten rows a page; the size form numbered 1, 2, 3 … over every row.
documents::PrintRows returnPrintRows(engine::Database &db, const engine::Cursor &header, engine::Cursor &lines,
                                     QChar format, const documents::SizeGrouping &grouping, bool noPrices);

// The layout variables from the return header: its fields, the customer's name, tax id, telephone and fax (empty,
// 8, 20 and 20 blanks for a customer not on file), the salesperson's name (10 blanks when none), the total in
// capital numerals, the public decimals; under 不印單價 the subtotal and the tax 0 and the capital total empty.
QVariantMap returnPrintValues(engine::Database &db, const engine::Cursor &header, bool noPrices);

} // namespace returns
