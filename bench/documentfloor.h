#pragma once

// The floor of a stock document's save, edit and delete through its window: the same work written by hand on the
// SQLite C API, on the window's own connection, with the kind's tables and stock and counter steps
// (documents::DocumentKindRules) and the values of the document the window stored:
// - save: in one transaction the number looked for, the header and every line inserted (prepared once, bound per
//   line), each line's warehouse (and total) and counter rows moved by relative updates; after the commit the header
//   and its lines read back, as the window's repaint reads them;
// - edit: in one transaction the stored lines read, each line updated in place with the fields the edit changed and
//   its rows moved by the difference, the header's changed fields written; then read back;
// - delete: in one transaction the stored lines read, their rows moved back line by line, the lines and the header
//   deleted; then the document that follows in number order and its lines read.
// The kind's own rules beyond its steps (an average cost, a credit, a generated sale, the refusals) are left out,
// as a floor leaves them out.

#include "documents/stockdocument.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

struct sqlite3;

namespace engine {
class Database;
}

namespace bench {

class DocumentFloor
{
public:
    DocumentFloor(engine::Database &db, documents::DocumentKindRules kind, QString quantityField);
    ~DocumentFloor();

    // The stored document `number` (its header and every line, all fields) as the floor's new version, then as its
    // edited one; untimed.
    void takeNew(const QString &number);
    void takeEdited(const QString &number);

    struct Times
    {
        double save = 0, edit = 0, remove = 0; // seconds
    };
    // Saves the new version under `number`, edits it to the edited one and deletes it.
    Times run(const QString &number);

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
    Document read(const QString &number);
    double save(const QByteArray &number);
    double edit(const QByteArray &number);
    // Writes the fields in which `now` differs from `was` (the number apart) to the row of `table` where `whereField`
    // holds `where`; false when none differs.
    bool updateChanged(const QString &table, const QStringList &columns, const Row &was, const Row &now,
                       const QString &whereField, const QVariant &where);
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
    std::map<QString, std::unique_ptr<Stmt>> m_statements;
};

} // namespace bench
