#pragma once

#include "engine/catalogue.h"
#include "engine/decimal.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace engine {
class Cursor;
class Database;
class DataSession;
} // namespace engine

// The print table of a document: its lines, one row per line, followed by the fill rows that make its last page
// full, handed with the layout variables to the report output. Each document print builds it from these pieces
// with its own choices of page size, grouping and layout. Nothing in this file touches a widget.
namespace documents {

// Rows in memory with the fields of their table.
struct PrintRows
{
    engine::TableDef def;
    std::vector<QVariantList> rows;

    int column(const QString &field) const { return def.fieldIndex(field); }
    QVariant at(size_t row, const QString &field) const;
    void set(size_t row, const QString &field, const QVariant &value);
    // A row of the fields' empty values.
    QVariantList emptyRow() const;
};

// The goods code of the marker row that follows the last line.
QString blankMarker();

// The fields of the line table `itemTable`, optionally followed by extra fields (the tax kind of a batch, the
// goods name of the size grouping).
engine::TableDef printTableDef(const engine::Database &db, const QString &itemTable,
                               const std::vector<engine::FieldDef> &extra = {});

// Every row of a cursor (a document window's line view) in its order, by field name into the fields of
// `itemTable`; fields the cursor lacks stay empty. A view keeps its current row.
PrintRows linesOfCursor(const engine::Database &db, const QString &itemTable, engine::Cursor &lines);
// The lines of document `number` stored in `itemTable` under `keyField`, in line-number order (then in the order
// they were stored; a table without line numbers only in the order stored), with the extra fields: those in
// `extraValues` are given on every row, `goodname` is read from the goods (empty when the goods are missing).
PrintRows storedLines(engine::Database &db, const QString &itemTable, const QString &keyField, const QString &number,
                      const std::vector<engine::FieldDef> &extra = {}, const QVariantMap &extraValues = {});

// 不印單價: every unit price (`saleprice`) becomes 0.
void zeroPrices(PrintRows &table);
// Page fill to a multiple of `page` rows: nothing when the rows already fill their last page (or there are none);
// otherwise the marker row (`marker` in `field`, the goods code unless told), then empty rows. `page` 0 fills
// nothing.
void pageFill(PrintRows &table, int page, const QString &field = QStringLiteral("goodno"),
              const QString &marker = blankMarker());
// The rows pageFill adds, made once for the tables of a run that share their fields (a batch's documents): the
// marker row and the empty row. Each table's fill rows share them until a row is written.
struct FillRows
{
    QVariantList marker, empty;
};
FillRows fillRows(const PrintRows &table, const QString &field = QStringLiteral("goodno"),
                  const QString &marker = blankMarker());
void pageFill(PrintRows &table, int page, const FillRows &fill);
// Numbers `line_no` 1, 2, 3 … over every row.
void renumber(PrintRows &table);
// Sorts the rows by the stored byte order of the listed fields, each padded to its width in the table (so a
// shorter code sorts as the stored, blank-padded one), a date or a time in calendar order with the empty one
// first; equal keys keep their order.
void sortRowsByFields(PrintRows &table, const QStringList &fields);

// Where the goods code carries the goods group and the size, and the decimals the grouping shows.
struct SizeGrouping
{
    int groupBegin = 0; // get2mark(348,2) … get2mark(354,2): positions of the goods-group and size codes in
    int groupEnd = 0;   // the goods code
    int sizeBegin = 0;
    int sizeEnd = 0;
    int qtyDecimals = 0;   // getmark(250,1)
    int priceDecimals = 0; // getmark(251,1)

    // The settings' reading, shared by the sales and the return prints: each position two digits, held to the
    // goods code's 1 … 20 (blank or 0 is 1, past 20 is 20); an end before its start cuts an empty code.
    static SizeGrouping fromSettings();
};
// The size grouping on lines read with `goodname`: one row per goods group and price, in the order of the group
// code and the price as text, with the sizes and their quantities in `rem` ("L/1,M/3,S/2", sizes in goods-code
// order, cut to the field) and their sum in `tradeqty`, the group code in `goodno`; the other fields those of
// the group's first line.
PrintRows sizeGroups(const PrintRows &lines, const SizeGrouping &grouping);

// The public decimals and masks (cQtydec, cPridec, cAmodec, cQtypic, cPripic, cAmopic) into a print's layout
// variables, for the layouts' number columns.
void putPublicDecimals(QVariantMap &values);

// The print table in the session under a unique alias, opened for the report output; empty with `error` when it
// cannot be made. dropPrintTable closes and erases it.
QString makePrintTable(engine::DataSession &session, const PrintRows &table, QString *error = nullptr);
void dropPrintTable(engine::DataSession &session, const QString &alias);

} // namespace documents
