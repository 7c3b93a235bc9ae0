#pragma once

#include "documents/printtable.h"
#include "documents/storedrows.h"
#include "engine/catalogue.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <span>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace engine {
class Cursor;
class Database;
class DataSession;
class TableCursor;
} // namespace engine

namespace sales {

// The print table of a sales document (documents/printtable.h) as the three sales prints build it: the print of
// the standard sales window, the print of the five-line window and the batch print of stored sales. Nothing in
// this file touches a widget.

// Which print builds the table; they differ in the page fill, the layout and the variables.
enum class PrintKind {
    Single,   // the standard sales window's print (`poutput`)
    FiveLine, // the five-line sales window's print (`poutput1`)
    Batch,    // the batch print of stored sales (`pdayoutp`)
};

// The settings a print reads, taken once per run: the size grouping's and the print's own.
struct PrintSettings : documents::SizeGrouping
{
    QChar ruling = u'0'; // getmark(256,1): '2' the pre-printed form
    QChar format = u'0'; // getmark(282,1): the sales print format '0' … '9' ('8' groups the sizes)
    int xpageLine = 0;   // the window's page size of the plain formats; 0 means 10

    static PrintSettings fromSettings(int xpageLine = 0);
};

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

// The five-line print: the document remark in `rem` of rows 3, 4 and 5 (bytes 1-20, 21-40 and 41-50).
void remarkRows(documents::PrintRows &table, const QString &remark);

// The print table of the document a sales window shows (the standard or the five-line print): its lines from
// the window's line view, or for the size format its stored lines grouped; zero prices under 不印單價 (standard
// print only); the print's page fill; for the five-line print the remark in rows 3 to 5.
documents::PrintRows documentPrintRows(engine::Database &db, const engine::Cursor &header, engine::Cursor &lines,
                                       PrintKind kind, const PrintSettings &settings, bool noPrices);

// The looked-up rows a document's layout variables read, by field name (the fields customerFields(),
// salespersonFields() and footerFields() list); null when the code has no row.
struct PartnerRows
{
    const QVariantMap *customer = nullptr, *salesperson = nullptr, *footer = nullptr;
};
const QStringList &customerFields();    // of CTM, found by the header's ctmno
const QStringList &salespersonFields(); // of SALES, by salesno
const QStringList &footerFields();      // of SIG, by signo (read only when the format is not '0')

// The layout variables of a print of `kind` that no document changes (the settings' texts, the public decimals and
// the looked-up fields' blanks), made once per run.
QVariantMap baseVariables(PrintKind kind);
// The layout variables of a document: `base` (baseVariables of the kind) with the fields of its header row (the
// sales window's current header or a row of the batch's header table) and its looked-up rows, as the print of
// `kind` fills them. `noPrices` is 不印單價 (the five-line print has none).
QVariantMap printVariables(const QVariantMap &base, const engine::Cursor &header, PrintKind kind,
                           const PrintSettings &settings, bool noPrices, const PartnerRows &partners);

// A layout variable filled from a field of a row (the header, the customer, the salesperson or the footer).
struct FieldVariable
{
    QString name, field;
};
// The header's fields the variables of a print of `kind` read, in the order documentVariables sets them.
std::span<const FieldVariable> headerVariables(PrintKind kind);
// The customer's (customerFields()) and the footer's (footerFields()), in the order documentVariables sets them.
std::span<const FieldVariable> customerVariables();
std::span<const FieldVariable> footerVariables();

// The variables printVariables sets over the base, by name, in the order it sets them (of two of one name the later
// holds).
using VariableValues = std::vector<std::pair<QString, QVariant>>;
VariableValues documentVariables(const engine::Cursor &header, PrintKind kind, const PrintSettings &settings,
                                 bool noPrices, const PartnerRows &partners);

// The layout variables of the documents of a run over one base: the map of the first document is made by name,
// every later one that sets the same names is a copy of it with its values put in by their places in the map,
// instead of some forty values sought and inserted by name for every document.
class VariableMaps
{
public:
    explicit VariableMaps(QVariantMap base) : m_base(std::move(base)) {}
    // `base` with `values` put in, as each were set in turn.
    QVariantMap of(VariableValues values);

private:
    QVariantMap m_base;
    QVariantMap m_first;                            // the base with the names of m_names set
    std::vector<QString> m_names;                   // the names the places were found for, in their order
    std::vector<std::pair<qsizetype, size_t>> m_at; // each value's place in m_first and its index, in map order
};

// The customer, salesperson and footer look-ups of a print run, kept open for every document of the run.
class PrintLookups
{
public:
    explicit PrintLookups(engine::Database &db);
    ~PrintLookups();
    PrintLookups(const PrintLookups &) = delete;
    PrintLookups &operator=(const PrintLookups &) = delete;

    // printVariables with the document's rows sought by their codes.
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
// The headers of a batch print: the chosen sales headers in ascending number (then in file order), read by one
// statement the moment the batch chooses them, with the fields the batch reads of them (the number, the tax kind, the
// codes of the looked-up rows and the fields documentVariables reads for the batch), in their stored form. A document
// of the batch is its place among them; what other workstations store after the choice changes none of them. A header
// takes a cell of 16 bytes for each of its 18 fields and its texts' bytes: some 330 to 500 bytes, 33 to 50 MB for
// 10^5 headers (the window's last run keeps each document's 45 or so variables besides, about ten times that).
class BatchHeaders
{
public:
    // `marked`: the first fields, those rows are found by, whose blobs are marked.
    BatchHeaders(std::vector<engine::FieldDef> fields, size_t marked) : m_rows(std::move(fields)), m_marked(marked) {}
    // Appends the statement's current row (its columns in the fields' order).
    void read(sqlite3_stmt *stmt);

    const documents::StoredRows &rows() const { return m_rows; }
    size_t size() const { return m_rows.size(); }
    // The field's place among the fields read (-1: OUTP lacks it).
    int field(const QString &name) const;
    // Whether a marked field's stored form is a blob (its bytes, which rows() keeps as a text's): a blob is equal to
    // no text, also under the BIG5 collation.
    bool blob(size_t row, int field) const { return m_blobs.empty() ? false : (m_blobs[row] >> field) & 1u; }
    // Whether they were every header stored at the moment they were chosen.
    bool everyStored() const { return m_everyStored; }
    void setEveryStored(bool every) { m_everyStored = every; }

private:
    documents::StoredRows m_rows;
    size_t m_marked;
    std::vector<uint32_t> m_blobs; // of each row, bit i for marked field i; empty while no row has one
    bool m_everyStored = false;
};
// The headers of a batch print; null with `error` when they cannot be read. Every bound is a bound value.
std::shared_ptr<const BatchHeaders> selectBatchHeaders(engine::Database &db, const BatchBounds &bounds,
                                                       QString *error = nullptr);

} // namespace sales
