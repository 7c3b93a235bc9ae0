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

class DocumentFloor
{
public:
    DocumentFloor(engine::Database &db, documents::DocumentKindRules kind, QString quantityField,
                  std::optional<GeneratedSaleLink> sale = {}, FloorRefusal refusal = FloorRefusal::None);
    ~DocumentFloor();

    // The stored document `number` (its header and every line, all fields) as the floor's new version, then as its
    // edited one; untimed.
    void takeNew(const QString &number);
    void takeEdited(const QString &number);

    struct Times
    {
        double save = 0, edit = 0, remove = 0; // seconds
        double editBare = 0;                   // the bare edit's
    };
    // Saves the new version under `number`, edits it to the edited one and deletes it; then, unless `bareNumber` is
    // empty, the same under `bareNumber` with the bare edit (only that edit's time kept).
    Times run(const QString &number, const QString &bareNumber = {});

private:
    class Stmt;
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
    double save(const QByteArray &number);
    double edit(const QByteArray &number);
    double editBare(const QByteArray &number);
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
    // Each line's moves, `sign` × its quantity (units of the line's field) at its warehouse and counter rows.
    void move(const Row &line, const Row &header, qint64 units, int sign);

    sqlite3 *m_h;
    documents::DocumentKindRules m_kind;
    QString m_quantityField;
    QStringList m_headerColumns, m_lineColumns;
    qint64 m_lineScale, m_warehouseScale, m_goodsScale, m_counterScale; // 10^decimals of the quantities' fields
    Document m_new, m_edited;
    std::optional<GeneratedSaleLink> m_sale;
    FloorRefusal m_refusal;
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
    qsizetype m_goodsColumn = -1, m_quantityColumn = -1, m_shownColumn = -1;
    std::vector<Move> m_stockMoves, m_counterMoves;
};

} // namespace bench
