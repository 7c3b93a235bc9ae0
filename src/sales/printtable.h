#pragma once

#include "engine/catalogue.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace engine {
class Cursor;
class Database;
class DataSession;
class TableCursor;
} // namespace engine

namespace sales {

// The print table of a sales document: the document's lines, one row per line, followed by the fill rows that
// make its last page full, handed with the layout variables to the report output. The three sales prints build
// it here: the print of the standard sales window, the print of the five-line window and the batch print of
// stored sales. Nothing in this file touches a widget.

// Which print builds the table; they differ in the page fill, the layout and the variables.
enum class PrintKind {
    Single,   // the standard sales window's print (`poutput`)
    FiveLine, // the five-line sales window's print (`poutput1`)
    Batch,    // the batch print of stored sales (`pdayoutp`)
};

// The settings a print reads, taken once per run.
struct PrintSettings
{
    QChar ruling = u'0'; // getmark(256,1): '2' the pre-printed form
    QChar format = u'0'; // getmark(282,1): the sales print format '0' … '9'
    int xpageLine = 0;   // the window's page size of the plain formats; 0 means 10
    int groupBegin = 0;  // get2mark(348,2) … get2mark(354,2): positions of the goods-group and size codes in
    int groupEnd = 0;    // the goods code, for the size format
    int sizeBegin = 0;
    int sizeEnd = 0;
    int qtyDecimals = 0;   // getmark(250,1)
    int priceDecimals = 0; // getmark(251,1)

    static PrintSettings fromSettings(int xpageLine = 0);
};

// The goods code of the marker row that follows the last line.
QString blankMarker();

// The layout a print prints with: the pre-printed form's for every format when the ruling is '2', else the
// format's own. The five-line print ignores the format. Formats '0', '1' and '6' (and an unknown value) print
// with the standard layout.
QString printLayout(PrintKind kind, const PrintSettings &settings);
// Every layout the sales prints print with.
QStringList salesPrintLayouts();
// The page size of the page fill (0: no fill). The size format of the standard print fills to 10 after the
// grouping.
int pageSize(PrintKind kind, const PrintSettings &settings);
// Whether the standard print groups the lines by goods group and size (format '8').
bool groupsSizes(PrintKind kind, const PrintSettings &settings);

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

// The fields of the line table, optionally followed by extra fields (`taxmark` of the batch, `goodname` of the
// size format).
engine::TableDef printTableDef(const engine::Database &db, const std::vector<engine::FieldDef> &extra = {});

// Every row of a cursor (the sales window's line view) in its order, by field name into the print table's
// fields; fields the cursor lacks stay empty. A view keeps its current row.
PrintRows linesOfCursor(const engine::Database &db, engine::Cursor &lines);
// The stored lines of a document in line-number order (then in the order they were stored), with the extra
// fields: `taxmark` is given, `goodname` is read from the goods (empty when the goods are missing).
PrintRows storedLines(engine::Database &db, const QString &tradeno, const std::vector<engine::FieldDef> &extra = {},
                      const QVariantMap &extraValues = {});

// 不印單價: every unit price becomes 0.
void zeroPrices(PrintRows &table);
// Page fill to a multiple of `page` rows: nothing when the rows already fill their last page (or there are none);
// otherwise the marker row, then empty rows. `page` 0 fills nothing.
void pageFill(PrintRows &table, int page);
// The size grouping of format '8' on lines read with `goodname`: one row per goods group and price, in the order
// of the group code and the price as text, with the sizes and their quantities in `rem` ("L/1,M/3,S/2", sizes in
// goods-code order, cut to the field) and their sum in `tradeqty`, the group code in `goodno`; the other fields
// those of the group's first line.
PrintRows sizeGroups(const PrintRows &lines, const PrintSettings &settings);
// Numbers `line_no` 1, 2, 3 … over every row.
void renumber(PrintRows &table);
// The five-line print: the document remark in `rem` of rows 3, 4 and 5 (bytes 1-20, 21-40 and 41-50).
void remarkRows(PrintRows &table, const QString &remark);

// The print table in the session under a unique alias, opened for the report output; empty with `error` when it
// cannot be made. dropPrintTable closes and erases it.
QString makePrintTable(engine::DataSession &session, const PrintRows &table, QString *error = nullptr);
void dropPrintTable(engine::DataSession &session, const QString &alias);

// The print table of the document a sales window shows (the standard or the five-line print): its lines from
// the window's line view, or for the size format its stored lines grouped; zero prices under 不印單價 (standard
// print only); the print's page fill; for the five-line print the remark in rows 3 to 5.
PrintRows documentPrintRows(engine::Database &db, const engine::Cursor &header, engine::Cursor &lines, PrintKind kind,
                            const PrintSettings &settings, bool noPrices);

// The customer, salesperson and footer look-ups of a print run, kept open for every document of the run.
class PrintLookups
{
public:
    explicit PrintLookups(engine::Database &db);
    ~PrintLookups();
    PrintLookups(const PrintLookups &) = delete;
    PrintLookups &operator=(const PrintLookups &) = delete;

    // The layout variables of a document from its header row (the sales window's current header or a row of
    // the batch's header table), as the print of `kind` fills them. `noPrices` is 不印單價 (the five-line print
    // has none).
    QVariantMap variables(const engine::Cursor &header, PrintKind kind, const PrintSettings &settings, bool noPrices);

private:
    std::unique_ptr<engine::TableCursor> m_ctm, m_sales, m_sig;
};

// The bounds of a batch print: every bound inclusive; a blank start admits everything below the end, a blank end
// everything above the start; a blank warehouse every warehouse.
struct BatchBounds
{
    QDate dateFrom, dateTo;
    QString tradeFrom, tradeTo;
    QString ctmFrom, ctmTo;
    QString stno;
};
// The header table of a batch print: every field of the chosen sales headers, in ascending number, in the
// session under a unique alias; empty with `error` when it cannot be made. Every bound is a bound value.
QString selectBatchHeaders(engine::DataSession &session, const BatchBounds &bounds, QString *error = nullptr);

// The print table of one stored document of a batch: its lines in line-number order with the header's tax kind,
// zero prices under 不印單價 and the batch's page fill.
PrintRows batchPrintRows(engine::Database &db, const engine::Cursor &header, const PrintSettings &settings,
                         bool noPrices);

} // namespace sales
