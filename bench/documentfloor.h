#pragma once

// The floor of a stock document's save, edit and delete through its window: the same work written by hand on the
// SQLite C API, on the window's own connection, with the kind's tables and stock and counter steps
// (documents::DocumentKindRules) and the values of the document the window stored:
// - save: in one transaction the number looked for, with the kind's stock refusal on (FloorRefusal) each goods'
//   total checked against its first stock row, the header and every line inserted (prepared once, bound per
//   line), each line's warehouse (and total) and counter rows moved by relative updates; after the commit the header
//   and its lines read back, as the window's repaint reads them;
// - edit: in one transaction the stored header found by its number (another workstation may have deleted it: the
//   edit is refused then) and the stored lines read whole, so that each line is written with the fields in which the
//   edit differs from what is stored now (not from what the floor saved: another workstation may have changed it)
//   and its rows moved by the difference to the stored quantity; with the kind's stock refusal on (FloorRefusal),
//   each goods' total checked against its first stock row plus what the stored lines gave back there, before
//   anything is written; the header's changed fields written; then read back. The bare edit (editBare, the floor of
//   the earlier rounds) leaves out the header's check, the refusal and the stored lines' fields: it reads their row
//   numbers and quantities and writes what differs from the version it saved itself;
// - delete: in one transaction the stored lines read, their rows moved back line by line, the lines and the header
//   deleted; then the document that follows in number order and its lines read.
// With a generated sale (the consignment sale's and the counter count's OUTP/OPITEM document, named by the header's
// field `link`, its OUTP row naming the document back in `source`), the floor writes it too, in the same transaction
// and so over both files, as the window must: the window's generated header and lines copied under the floor's
// number at the save, the fields the edit changed written in place (the window replaces its lines), both deleted
// by number at the delete.
// With FloorChecks the checked save and edit also refuse what the window's Save refuses by reading the file, before
// anything is written (a refusal rolls the transaction back and stores nothing): the header's partner on file, every
// line's goods on file in one statement for all codes (json_each, as the window looks them up), a counter count's most
// goods, the generated sale's number held by no other document, and every move's sum fitting its field (the update
// leaves a row whose sum would not fit alone, which refuses the save). The save and edit without them (timed as
// Times::saveNoCheck and editNoCheck) are the floor of the earlier rounds, kept so that the figures stay comparable.
// With a number take (takesNumbers, the kinds whose window draws the new document's number at Save), the checked
// save first takes a number as the window's take does, in its own commit before the save's transaction
// (bench::FloorNumber); the save itself stays under the floor's own number. Its time without the take is kept
// (Times::saveNoNumber), the floor of the earlier rounds.
// The kind's other rules beyond its steps (an average cost, a credit) are left out, as a floor leaves them out.

#include "documents/stockdocument.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace engine {
class Database;
}

namespace bench {

struct GeneratedSaleLink
{
    QString link;   // the header's field holding the sales number: "tradeno"
    QString source; // OUTP's field naming the document: "upno", "ctmgkno"
};

// The stock refusal of the kind's save when the fixture has it on: each goods' total of the edited lines against the
// first stock row of the header's warehouse (DGOODS.quantity) or of the header's customer's counter (CGOODS.tradeqty).
enum class FloorRefusal { None, Warehouse, Counter };

// The checks of the window's Save that read the file, beyond the number taken, the stored header of an edit and the
// stock refusal (FloorRefusal), which every floor makes.
struct FloorChecks
{
    QString partnerTable, partnerKey; // the header's partner (the kind's partnerField) on file there; empty: none
    bool goods = false;               // every line's goods on file in GOODS (a stock count takes codes not on file)
    int mostGoods = 0;                // more lines than this must not name more goods (0: no limit)
};

class FloorNumber;
class FloorStatement;

class DocumentFloor
{
public:
    DocumentFloor(engine::Database &db, documents::DocumentKindRules kind, QString quantityField,
                  std::optional<GeneratedSaleLink> sale = {}, FloorRefusal refusal = FloorRefusal::None,
                  FloorChecks checks = {});
    ~DocumentFloor();

    // The stored document `number` (its header and every line, all fields) as the floor's new version, then as its
    // edited one; untimed.
    void takeNew(const QString &number);
    void takeEdited(const QString &number);
    // The checked save takes its number first through `number` (kept by the caller; nullptr: none).
    void takesNumbers(FloorNumber *number) { m_number = number; }

    struct Times
    {
        double save = 0, edit = 0, remove = 0;   // seconds
        double editBare = 0;                     // the bare edit's
        double saveNoCheck = 0, editNoCheck = 0; // without the checks of FloorChecks and the moves' fit
        double saveNoNumber = 0;                 // the checked save without its number take (save less the take)
    };
    // Saves the new version under `number`, edits it to the edited one and deletes it; then, unless `bareNumber` is
    // empty, the same under `bareNumber` without the checks and with the bare edit (the save's and that edit's times
    // kept), and under `noCheckNumber` (unless empty) without the checks (the edit's time kept).
    Times run(const QString &number, const QString &bareNumber = {}, const QString &noCheckNumber = {});

    // What the checks find missing in the self-check of refusesMissing.
    enum class Missing { Goods, Partner };
    // The new version with its first line's goods (or its partner) replaced by `code`, which is not on file, saved
    // under `number` with the checks: true when the save refused it and nothing of it is stored (no header, line or
    // generated sale under `number`).
    bool refusesMissing(const QString &number, Missing what, const QString &code);

private:
    using Stmt = FloorStatement;
    // The statement of that SQL, prepared once (as the engine's cache keeps its statements) and reset.
    Stmt &cached(const QString &sql);
    struct Row
    {
        std::vector<QVariant> values; // by column, as stored
    };
    struct Document
    {
        Row header;
        std::vector<Row> lines;
    };
    // The stored document `number` of those tables, its first header and every line.
    Document read(const QString &headerTable, const QString &itemTable, const QString &keyField,
                  const QStringList &headerColumns, const QStringList &lineColumns, const QVariant &number) const;
    void takeSale(const Document &document, Document *sale);
    // A save or edit with the checks (`checked`) or without them; nullopt when a check refused it (rolled back).
    std::optional<double> save(const QByteArray &number, bool checked);
    std::optional<double> edit(const QByteArray &number, bool checked);
    double editBare(const QByteArray &number);
    // The checks of FloorChecks and the generated sale's number on `document` before anything is written; false
    // refuses the save (a partner or goods not on file, too many goods, the sales number another document's).
    bool onFile(const Document &document, const QByteArray &number);
    // Each timed step: its seconds, ending the run when a check refused it (the fixture's documents never are).
    double timed(std::optional<double> seconds, const char *step) const;
    // The refusal's check of `document` (the new version at a save, the edited one at an edit) against the stored lines
    // `stored` of the stored header `was` (none at a save: nothing is given back); ends the run when a goods is short
    // (the fixture's saves and edits are never refused).
    void checkStock(const Document &document, const Row *was, const std::vector<Row> &stored);
    // Writes the fields in which `now` differs from `was` (the numbers in `own` apart) to the row of `table` where
    // `whereField` holds `where`; false when none differs.
    bool updateChanged(const QString &table, const QStringList &columns, const Row &was, const Row &now,
                       const QString &whereField, const QVariant &where, const QStringList &own);
    struct Insert;
    // Inserts `row` through that kept statement, its number columns holding `number`.
    void insert(Insert &into, const Row &row, const QByteArray &number);
    // The generated sale's steps.
    void saveSale(const QByteArray &number);
    void editSale(const QByteArray &number);
    void removeSale(const QByteArray &number);
    double remove(const QByteArray &number);
    void readBack(const QByteArray &number, bool following);
    // Each line's moves, `sign` × its quantity (units of the line's field) at its warehouse and counter rows; with
    // the checks (m_checking) false when a sum would not fit its field or no row moves.
    bool move(const Row &line, const Row &header, qint64 units, int sign);

    sqlite3 *m_h;
    documents::DocumentKindRules m_kind;
    QString m_quantityField;
    QStringList m_headerColumns, m_lineColumns;
    qint64 m_lineScale, m_warehouseScale, m_goodsScale, m_counterScale; // 10^decimals of the quantities' fields
    Document m_new, m_edited;
    std::optional<GeneratedSaleLink> m_sale;
    FloorRefusal m_refusal;
    FloorChecks m_checks;
    bool m_checking = false; // the running save or edit makes the checks
    FloorNumber *m_number = nullptr;
    QStringList m_saleHeaderColumns, m_saleLineColumns;
    Document m_newSale, m_editedSale;
    std::map<QString, std::unique_ptr<Stmt>> m_statements;

    // The save's, the delete's and the read-back's statements, prepared once when the floor is made and bound per
    // row, and the places of the fields the moves read, found once: nothing of them is looked up or built per row.
    struct Insert
    {
        std::unique_ptr<Stmt> statement;
        std::vector<char> number; // by column: the column takes the floor's number
    };
    struct Move
    {
        int sign = 0;
        bool fromLine = false; // the code is the line's field, else the header's
        qsizetype field = -1;  // that field's column
        bool warehouseOnly = false;
    };
    void prepare();
    Insert insertInto(const QString &table, const QStringList &columns, const QStringList &numbers);
    std::unique_ptr<Stmt> statement(const QString &sql) const;
    static Stmt &fresh(const std::unique_ptr<Stmt> &st);
    Insert m_insertHeader, m_insertLine, m_insertSaleHeader, m_insertSaleLine;
    std::unique_ptr<Stmt> m_taken, m_lines, m_header, m_following, m_deleteLines, m_deleteHeader, m_deleteSaleLines,
        m_deleteSale, m_moveWarehouse, m_moveGoods, m_moveCounter;
    // The checks' statements: the partner's first row, the goods codes not on file, the generated sale's owners; the
    // moves that leave a row whose sum would not fit its field alone.
    std::unique_ptr<Stmt> m_partner, m_missingGoods, m_saleOwner, m_fitWarehouse, m_fitGoods, m_fitCounter;
    qsizetype m_partnerColumn = -1;
    qsizetype m_goodsColumn = -1, m_quantityColumn = -1, m_shownColumn = -1;
    std::vector<Move> m_stockMoves, m_counterMoves;
};

} // namespace bench
