// The catalogue of each database: its tables, fields, tags and views read from the _cat_* tables, and the
// creation of tables, tags, indexes and views that keeps the catalogue and the SQLite schema in step.

#include "engine/database.h"

#include "engine/databaseparts.h"
#include "engine/schema.h"
#include "engine/value.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace engine {

using detail::fail;
using detail::q;
using detail::sqliteError;

namespace {

// Computed view fields are stored as "name:type:width:decimals;…".
QString encodeFields(const std::vector<FieldDef> &fields)
{
    QStringList parts;
    // A field QTY with type character N, width 10 and 2 decimals becomes "QTY:N:10:2". Since ':'
    // and ';' separate the parts, a name holding either would not decode again.
    for (const FieldDef &f : fields)
        parts << u"%1:%2:%3:%4"_s.arg(f.name, QChar(char16_t(f.type))).arg(f.width).arg(f.decimals);
    return parts.join(u';');
}

// The computed fields of a stored view; an entry that is not a usable field definition is an error.
bool decodeFields(const QString &text, std::vector<FieldDef> *out, QString *error)
{
    // Empty parts are skipped, so a view without computed fields decodes to none. Entries accepted
    // before a bad one stay in out.
    for (const QString &p : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = p.split(u':');
        bool wOk = false, dOk = false;
        // Both flags stay false unless the entry has four parts and a one-character type, so
        // "QTY:N:10" falls through to the error below without a number being parsed.
        const FieldDef fd = f.size() == 4 && f[1].size() == 1
                                ? FieldDef{f[0], FieldType(f[1].at(0).toLatin1()), f[2].toInt(&wOk), f[3].toInt(&dOk)}
                                : FieldDef{};
        const QString why = wOk && dOk ? fieldDefError(fd) : u"欄位定義 %1 不合"_s.arg(p);
        if (!why.isEmpty())
            return fail(error, why);
        out->push_back(fd);
    }
    return true;
}

} // namespace

// Appends to fields in ordinal order and stops at the first bad row, leaving the earlier ones in
// place. The schema name becomes part of the SQL text, while the table name is bound as a value.
bool Database::readFields(const QString &schema, const QString &table, std::vector<FieldDef> *fields, QString *error)
{
    Statement f = prepare(u"SELECT name, type, width, decimals FROM %1._cat_fields WHERE tbl = ? COLLATE NOCASE "
                          "ORDER BY ordinal"_s.arg(schema),
                          error);
    if (!f)
        return false;
    f.bind(1, table);
    auto text = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(f.get(), c)),
                                 sqlite3_column_bytes(f.get(), c));
    };
    // A width that is not a small integer (text, NULL, beyond int) is out of range like a negative one.
    auto number = [&](int c) {
        // Read as 64 bits so the range test sees the whole value: 4294967306 narrowed to int first
        // would pass as a width of 10.
        const sqlite3_int64 v = sqlite3_column_int64(f.get(), c);
        return sqlite3_column_type(f.get(), c) == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX ? int(v) : -1;
    };
    while (f.step()) {
        FieldDef fd;
        fd.name = text(0);
        const QString type = text(1);
        fd.type = FieldType(type.size() == 1 ? type.at(0).toLatin1() : 0);
        fd.width = number(2);
        fd.decimals = number(3);
        const QString why = type.size() == 1 ? fieldDefError(fd) : u"欄位 %1 的型態 %2 不明"_s.arg(fd.name, type);
        if (!why.isEmpty())
            return fail(error, u"資料檔 %1 的資料目錄有誤 (資料表 %2): %3"_s.arg(fileOf(schema), table, why));
        fields->push_back(fd);
    }
    // The loop also ends when a step fails, so a read cut short must be told apart from the end of
    // the rows.
    return f.ok() || fail(error, f.error());
}

QString Database::fileOf(const QString &schema) const
{
    // SQLite gives a null pointer for a schema name it does not know, and the message then shows
    // the schema name instead.
    const char *path = sqlite3_db_filename(m_db, schema.toUtf8().constData());
    return path ? QString::fromUtf8(path) : schema;
}

void Database::purgeStatements(const QString &containing)
{
    m_cache.purge(containing);
}

bool Database::reloadCatalogues(QString *error)
{
    bool ok = true;
    // Loading goes on after a failure so the other databases are still refreshed. The call stands
    // left of && for that reason, and error is passed only until the first failure, whose text is
    // kept.
    for (const QString &name : databaseNames())
        ok = loadCatalogue(name, ok ? error : nullptr) && ok;
    return ok;
}

// Everything is read into a local DatabaseDef that replaces the stored one only at the end, so a
// failed load leaves the previous catalogue in use. The name is the map key as given and
// catalogue() looks it up in upper case, so it must arrive in upper case.
bool Database::loadCatalogue(const QString &databaseName, QString *error)
{
    const QString s = schemaFor(databaseName);
    DatabaseDef def;
    def.name = databaseName;
    QString err;
    {
        // The order matters beyond display: tableNo() turns a table's position into its lock byte,
        // so workstations agree on a lock only if they read the tables in the same order.
        Statement t = prepare(u"SELECT name FROM %1._cat_tables ORDER BY ordinal"_s.arg(s), &err);
        if (!t)
            return fail(error, err);
        while (t.step())
            def.tables.push_back(
                {QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(t.get(), 0))), {}});
    }
    for (TableDef &table : def.tables)
        if (!readFields(s, table.name, &table.fields, &err))
            return fail(error, err);
    {
        Statement t = prepare(u"SELECT tbl, name, fields, kind FROM %1._cat_tags ORDER BY ordinal"_s.arg(s), &err);
        if (!t)
            return fail(error, err);
        auto text = [&](int c) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(t.get(), c)));
        };
        while (t.step()) {
            const int kind = sqlite3_column_int(t.get(), 3);
            // The range is tested before the cast, so a number outside the enumeration never
            // becomes a TagKind.
            if (kind < int(TagKind::Regular) || kind > int(TagKind::Primary))
                return fail(error,
                            u"資料檔 %1 的資料目錄有誤: 索引 %2 的種類 %3 不明"_s.arg(fileOf(s), text(1)).arg(kind));
            // The query returns the table before the name, while TagDef starts with the name,
            // hence text(1) ahead of text(0). A field list "CODE,DAY" becomes two entries.
            def.tags.push_back({text(1), text(0), text(2).split(u',', Qt::SkipEmptyParts), TagKind(kind)});
        }
    }
    {
        Statement v = prepare(u"SELECT name, kind, sql, params, base, alias, keys, updatable, send, computed "
                              "FROM %1._cat_views ORDER BY ordinal"_s.arg(s),
                              &err);
        if (!v)
            return fail(error, err);
        auto text = [&](int c) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(v.get(), c)));
        };
        while (v.step()) {
            ViewDef vd;
            vd.name = text(0);
            const int kind = sqlite3_column_int(v.get(), 1);
            if (kind < int(ViewKind::Editable) || kind > int(ViewKind::Board))
                return fail(error,
                            u"資料檔 %1 的資料目錄有誤: 檢視 %2 的種類 %3 不明"_s.arg(fileOf(s), vd.name).arg(kind));
            vd.kind = ViewKind(kind);
            vd.sql = text(2);
            vd.parameters = text(3).split(u',', Qt::SkipEmptyParts);
            vd.baseTable = text(4);
            vd.baseAlias = text(5);
            vd.keyFields = text(6).split(u',', Qt::SkipEmptyParts);
            vd.updatableFields = text(7).split(u',', Qt::SkipEmptyParts);
            vd.sendUpdates = sqlite3_column_int(v.get(), 8) != 0;
            if (!decodeFields(text(9), &vd.computedFields, &err))
                return fail(error, u"資料檔 %1 的資料目錄有誤 (檢視 %2): %3"_s.arg(fileOf(s), vd.name, err));
            def.views.push_back(vd);
        }
    }
    // The index holds pointers into the table definitions about to be replaced, so it is emptied
    // first.
    m_tableIndex.clear();
    m_catalogues[databaseName] = std::move(def);
    return true;
}

const DatabaseDef &Database::catalogue(const QString &databaseName) const
{
    // An unknown database yields this shared empty definition, so callers can go through the
    // result without a null check.
    static const DatabaseDef none;
    auto it = m_catalogues.find(databaseName.toUpper());
    return it == m_catalogues.end() ? none : it->second;
}

// Matches views as well as tables. Temporary tables are not searched, and the empty result for
// them is what lets the lock methods skip locking.
QString Database::databaseOf(const QString &name) const
{
    for (const auto &[dbName, def] : m_catalogues)
        if (def.table(name) || def.view(name))
            return dbName;
    return {};
}

const TableDef *Database::table(const QString &name) const
{
    // The index saves the search through the catalogues. Its pointers stay valid only because each
    // method that adds, replaces or removes table definitions clears it.
    if (const auto known = m_tableIndex.constFind(name); known != m_tableIndex.cend())
        return *known;
    const TableDef *found = nullptr;
    for (const auto &[dbName, def] : m_catalogues)
        if ((found = def.table(name)))
            break;
    // Temporary tables come last, so a catalogue table of the same name wins.
    if (!found) {
        auto it = m_tempTables.find(name.toUpper());
        found = it == m_tempTables.end() ? nullptr : &it->second;
    }
    if (found) // a table missing now may be created later
        m_tableIndex.insert(name, found);
    return found;
}

// The pointer leads into the catalogue's list of views; createView() or a reload can move or
// replace that list, so it must not be kept across them.
const ViewDef *Database::view(const QString &name) const
{
    for (const auto &[dbName, def] : m_catalogues)
        if (const ViewDef *v = def.view(name))
            return v;
    return nullptr;
}

// Numbers start at 1 within each database, so the third table gives 3 and 0 means not found.
// Tables of two databases can share a number, which is why the lock methods pair it with the
// database's own lock file.
int Database::tableNo(const QString &table) const
{
    for (const auto &[dbName, def] : m_catalogues)
        for (size_t i = 0; i < def.tables.size(); ++i)
            if (def.tables[i].name.compare(table, Qt::CaseInsensitive) == 0)
                return int(i) + 1;
    return 0;
}

bool Database::dropDatabaseObjects(const QString &databaseName, QString *error)
{
    // Marks the catalogue as changed only inside a transaction, where rollback() must then read it
    // back from the files. An earlier mark is kept.
    m_catalogueChanged = m_catalogueChanged || inTransaction();
    const QString s = schemaFor(databaseName);
    QStringList tables;
    {
        // The backslashes make the underscores literal; unescaped, each would match any character
        // and a table named XCATS1 would be skipped. The names are collected first so that this
        // statement is finished before the tables are dropped.
        Statement st = prepare(u"SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                               "'sqlite_%' AND name NOT LIKE '\\_cat\\_%' ESCAPE '\\'"_s.arg(s),
                               error);
        if (!st)
            return false;
        while (st.step())
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    }
    // Dropping tables invalidates cached statements that read them.
    purgeStatements({});
    for (const QString &t : tables)
        if (!exec(u"DROP TABLE %1.%2"_s.arg(s, q(t)), {}, error))
            return false;
    // The catalogue tables are emptied, not dropped, because createTable() and loadCatalogue()
    // expect to find them.
    for (const char *cat : {"_cat_tables", "_cat_fields", "_cat_tags", "_cat_views"})
        if (!exec(u"DELETE FROM %1.%2"_s.arg(s, QString::fromLatin1(cat)), {}, error))
            return false;
    m_tableIndex.clear();
    m_catalogues[databaseName.toUpper()] = DatabaseDef{databaseName.toUpper(), {}, {}, {}, {}};
    return true;
}

// Writes the SQLite table, then its catalogue rows, then the copy in memory. A failure part-way
// returns without undoing the earlier steps, so a caller that needs all or nothing must hold a
// transaction and roll it back.
bool Database::createTable(const QString &databaseName, const TableDef &table, QString *error)
{
    // What the catalogue would refuse to read back is never written to it.
    for (const FieldDef &f : table.fields)
        if (const QString why = fieldDefError(f); !why.isEmpty())
            return fail(error, u"資料表 %1: %2"_s.arg(table.name, why));
    m_catalogueChanged = m_catalogueChanged || inTransaction();
    const QString s = schemaFor(databaseName);
    if (!exec(schema::createTable(table, s), {}, error))
        return false;
    if (!exec(u"INSERT INTO %1._cat_tables (name) VALUES (?)"_s.arg(s), {table.name}, error))
        return false;
    for (size_t i = 0; i < table.fields.size(); ++i) {
        const FieldDef &f = table.fields[i];
        // The values follow the column order of _cat_fields, as no column names are given. The
        // ordinal counts from 0, so the third field is stored with 2.
        if (!exec(u"INSERT INTO %1._cat_fields VALUES (?, ?, ?, ?, ?, ?)"_s.arg(s),
                  {table.name, int(i), f.name, QString(QChar(char16_t(f.type))), f.width, f.decimals}, error))
            return false;
    }
    // Adding to the list can move the definitions already in it, which would leave the indexed
    // pointers dangling.
    m_tableIndex.clear();
    m_catalogues[databaseName.toUpper()].tables.push_back(table);
    return true;
}

bool Database::createTag(const QString &databaseName, const TagDef &tag, QString *error)
{
    m_catalogueChanged = m_catalogueChanged || inTransaction();
    const QString s = schemaFor(databaseName);
    if (!exec(schema::createIndex(tag, s), {}, error))
        return false;
    // The field names are stored as one comma-separated text that loadCatalogue() splits again, so
    // a name must not contain a comma.
    if (!exec(u"INSERT INTO %1._cat_tags (tbl, name, fields, kind) VALUES (?, ?, ?, ?)"_s.arg(s),
              {tag.table, tag.name, tag.fields.join(u','), int(tag.kind)}, error))
        return false;
    m_catalogues[databaseName.toUpper()].tags.push_back(tag);
    return true;
}

bool Database::createIndex(const QString &databaseName, const IndexDef &index, QString *error)
{
    // No catalogue row is written and the copy in memory is untouched, so a reload does not bring
    // the index back as a tag.
    return exec(schema::createIndex(index, schemaFor(databaseName)), {}, error);
}

bool Database::createView(const QString &databaseName, const ViewDef &view, QString *error)
{
    m_catalogueChanged = m_catalogueChanged || inTransaction();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = schema::viewSelect(view).toUtf8();
    // The select is compiled but never run, to refuse a faulty view before it is stored. The
    // tables it reads must therefore exist already. No SQLite view is created, only the definition
    // is kept.
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        return fail(error, u"view %1: %2"_s.arg(view.name, sqliteError(m_db)));
    sqlite3_finalize(stmt);
    const QString s = schemaFor(databaseName);
    if (!exec(u"INSERT INTO %1._cat_views (name, kind, sql, params, base, alias, keys, updatable, send, computed) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(s),
              {view.name, int(view.kind), view.sql, view.parameters.join(u','), view.baseTable, view.baseAlias,
               view.keyFields.join(u','), view.updatableFields.join(u','), view.sendUpdates ? 1 : 0,
               encodeFields(view.computedFields)},
              error))
        return false;
    m_catalogues[databaseName.toUpper()].views.push_back(view);
    return true;
}

} // namespace engine
