#pragma once

#include "documents/printtable.h"

#include <QDate>
#include <QString>

namespace engine {
class Database;
}

// What the consignment stock and document-line reports list: rows selected with bound values into print
// tables. Nothing in this file touches a widget.
namespace consignment {

// The document-line reports: placement lines (`pdaycb`), counter return lines (`pdayub`) and consignment sale
// lines (`pdayupoi`).
enum class LineReport { Placements, Returns, Sales };

// Settlement option of the sale lines: settled (balance ≤ 0), open (balance > 0), all.
enum class Settlement { Settled = 1, Open = 2, All = 3 };

// Every bound inclusive, as the range panels give them.
struct LineReportBounds
{
    QDate dateFrom, dateTo;
    QString ctmFrom, ctmTo;
    QString goodsFrom, goodsTo;
    QString salesFrom, salesTo;
    Settlement settlement = Settlement::All;
};

// Every field of the line table, then the names and the header's fields the report adds; the lines whose date,
// goods, customer and header salesperson lie within the bounds (a line without a header never does), by date and
// then the document's number (the sale's `tradeno`), with the sale lines filtered by the header's balance.
documents::PrintRows lineReportRows(engine::Database &db, LineReport kind, const LineReportBounds &bounds);
// The layout of a report, its "s" variant when the goods groups are shown.
QString lineReportLayout(LineReport kind, bool groups);
// The window name, caption, date caption and header table of each report.
struct LineReportSpec
{
    QString name, caption, dateCaption, lineTable, headerTable, key, dateField;
};
LineReportSpec lineReportSpec(LineReport kind);

// The counter stock report `pctmqty`.
struct CounterStockBounds
{
    QString ctmFrom, ctmTo;
    QString goodsFrom, goodsTo;
    QString kind;          // blank: every kind; else only goods of that kind (goods missing from GOODS never)
    bool byGoods = false;  // goods then customer; else customer then goods
    bool dropZero = false; // 庫存為零不印: a stock of 0 left out, negative stock kept
};
documents::PrintRows counterStockRows(engine::Database &db, const CounterStockBounds &bounds);

// What the report selections share: a table as the SQL names it in its database, the join of the first row (in
// file order) of `table` whose `key` equals the outer expression (a master or header found as a seek finds it,
// so a code stored twice lists nothing twice), and a query read into rows of `def` (the result columns in order;
// a null, no master row, reads as the field's empty value).
QString tableRef(engine::Database &db, const QString &table);
QString firstOf(engine::Database &db, const QString &alias, const QString &table, const QString &key,
                const QString &outer);
documents::PrintRows queryRows(engine::Database &db, const engine::TableDef &def, const QString &sql,
                               const QVariantList &params);

} // namespace consignment
