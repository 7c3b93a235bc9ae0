#pragma once

#include "engine/cursor.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>

namespace engine {

class Database;

// A data session owns named cursors (aliases are case-insensitive). A window's private session lives as
// long as the window; pickers and dialogs a window opens work in its session. Session variables
// (`pkeyvalue` …) are the window's values that view parameters read.
class DataSession
{
public:
    explicit DataSession(Database &db, QString name = QString());
    ~DataSession();
    DataSession(const DataSession &) = delete;
    DataSession &operator=(const DataSession &) = delete;

    Database &database() const { return m_db; }
    QString name() const { return m_name; }

    // Opens a table (shared) under an alias (default: the table name). nullptr with error when unknown.
    TableCursor *useTable(const QString &table, const QString &alias = {}, QString *error = nullptr);
    // Opens a view; `noData` opens it without running the query.
    ViewCursor *useView(const QString &view, const QString &alias = {}, Buffering buffering = Buffering::Row,
                        bool noData = false, QString *error = nullptr);
    // A table opened through a buffer, as a master-data window edits its one table: a view over every row
    // in the order of the tag (or recno), sending updates to the table by recno. An unforced update fails
    // when another workstation changed a field this window changed.
    ViewCursor *useBufferedTable(const QString &table, const QString &alias = {}, Buffering buffering = Buffering::Row,
                                 const QString &tag = {}, QString *error = nullptr);
    // A read-only cursor over a SELECT made at run time ("select … into cursor"): `query.sql` a plain
    // "SELECT … FROM … [WHERE …] ORDER BY …" whose parameters are named in `query.parameters` (session
    // variables, read at each requery). It sends no updates and is paged by key like the search views.
    ViewCursor *useQuery(const ViewDef &query, const QString &alias, bool noData = false, QString *error = nullptr);
    Cursor *cursor(const QString &alias) const;
    TableCursor *tableCursor(const QString &alias) const;
    ViewCursor *viewCursor(const QString &alias) const;
    bool isUsed(const QString &alias) const { return cursor(alias) != nullptr; }
    // Whether a cursor of this session has the table open directly.
    bool usesTable(const QString &table) const;
    void close(const QString &alias);
    void closeAll();
    QStringList aliases() const;

    void setVariable(const QString &name, const QVariant &value);
    QVariant variable(const QString &name) const;
    // A view parameter: "VIEW.field" reads the current row of that cursor (the field's empty value when the
    // cursor is missing or at eof); any other name is a session variable.
    QVariant parameter(const QString &name) const;

private:
    // Frees the alias and, for a table, takes its shared opening (false with error when refused).
    bool prepareAlias(const QString &key, const QString &table, QString *error);
    // Keeps the cursor under the alias; `table` is the table it holds open (empty for a view).
    template <typename C> C *adopt(const QString &key, std::unique_ptr<C> cursor, const QString &table);

    Database &m_db;
    QString m_name;
    std::map<QString, std::unique_ptr<Cursor>> m_cursors; // by lower-case alias
    std::map<QString, QString> m_tables;                  // lower-case alias → table held
    QHash<QString, QVariant> m_variables;                 // by lower-case name
};

} // namespace engine
