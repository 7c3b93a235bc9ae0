// Another data file, as appendFromFile reads it: its catalogue rows and its stored values, both from the input.
// The input is lines of tab-separated cells:
//   F <name> <type> <width> <decimals>   a catalogue row of table GOODS (a cell "NULL" is NULL, digits an integer)
//   R <value> ...                        a row of GOODS, one cell per F line: "i:<n>" integer, "r:<x>" real,
//                                        "x:<hex>" raw bytes as text, "n:" NULL, anything else text
// The file is written with those rows, then appended into a table with a field of every type. An append
// either takes every row or leaves the table as it was.

#include "fuzzcheck.h"

#include "engine/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Target
{
    QTemporaryDir dir;
    std::unique_ptr<engine::Database> db;
};

Target &target()
{
    static Target *t = [] {
        auto *n = new Target;
        engine::Database::Options o;
        o.dataFolder = n->dir.filePath(u"data"_s);
        o.tempFolder = n->dir.filePath(u"tmp"_s);
        QString error;
        n->db = engine::Database::open(o, &error);
        FUZZ_CHECK(n->db);
        using engine::FieldType;
        const engine::TableDef goods{u"GOODS"_s,
                                     {{u"c"_s, FieldType::Char, 10, 0},
                                      {u"n"_s, FieldType::Numeric, 14, 4},
                                      {u"d"_s, FieldType::Date, 8, 0},
                                      {u"t"_s, FieldType::DateTime, 8, 0},
                                      {u"l"_s, FieldType::Logical, 1, 0},
                                      {u"m"_s, FieldType::Memo, 4, 0},
                                      {u"i"_s, FieldType::Integer, 4, 0}}};
        FUZZ_CHECK(n->db->createTable(u"ST"_s, goods, &error));
        return n;
    }();
    return *t;
}

QString quoted(const QByteArray &name)
{
    return u'"' + QString::fromUtf8(name).replace(u'"', u"\"\""_s) + u'"';
}

void bindCell(sqlite3_stmt *stmt, int index, const QByteArray &cell)
{
    if (cell == "NULL" || cell.startsWith("n:")) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    bool isNumber = false;
    const qlonglong v = cell.startsWith("i:") ? cell.mid(2).toLongLong(&isNumber) : cell.toLongLong(&isNumber);
    if (isNumber) {
        sqlite3_bind_int64(stmt, index, v);
    } else if (cell.startsWith("r:")) {
        sqlite3_bind_double(stmt, index, cell.mid(2).toDouble());
    } else {
        const QByteArray bytes = cell.startsWith("x:") ? QByteArray::fromHex(cell.mid(2)) : cell;
        sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
}

bool run(sqlite3 *db, const QString &sql, const QList<QByteArray> &cells = {})
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    for (int i = 0; i < cells.size(); ++i)
        bindCell(stmt, i + 1, cells[i]);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Writes the source file; false when the input does not describe one SQLite accepts.
bool writeSource(const QString &path, const QByteArray &input, qint64 *rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool ok = run(db, u"CREATE TABLE _cat_fields (tbl, ordinal, name, type, width, decimals)"_s);
    QStringList columns;
    std::vector<QList<QByteArray>> data;
    for (const QByteArray &line : input.split('\n')) {
        QList<QByteArray> cells = line.split('\t');
        const QByteArray kind = cells.takeFirst();
        if (kind == "F" && cells.size() == 4) {
            ok =
                ok && run(db, u"INSERT INTO _cat_fields VALUES ('GOODS', %1, ?, ?, ?, ?)"_s.arg(columns.size()), cells);
            columns << quoted(cells[0]);
        } else if (kind == "R") {
            data.push_back(cells);
        }
    }
    ok = ok && !columns.isEmpty() &&
         run(db, u"CREATE TABLE GOODS (recno INTEGER PRIMARY KEY, %1)"_s.arg(columns.join(u',')));
    *rows = 0;
    for (QList<QByteArray> &cells : data) {
        if (!ok)
            break;
        while (cells.size() < columns.size())
            cells << "n:";
        cells = cells.mid(0, columns.size());
        QStringList marks(columns.size(), u"?"_s);
        ok = run(db, u"INSERT INTO GOODS (%1) VALUES (%2)"_s.arg(columns.join(u','), marks.join(u',')), cells);
        ++*rows;
    }
    sqlite3_close(db);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Target &t = target();
    const QString path = t.dir.filePath(u"source.db"_s);
    QFile::remove(path);
    qint64 rows = 0;
    if (writeSource(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &rows)) {
        QString error;
        const std::optional<qint64> added = t.db->appendFromFile(u"GOODS"_s, path, u"GOODS"_s, &error);
        const qint64 count = t.db->scalar(u"SELECT COUNT(*) FROM GOODS"_s).toLongLong();
        if (added)
            FUZZ_CHECK(*added == rows && count == rows);
        else
            FUZZ_CHECK(count == 0 && !error.isEmpty());
        t.db->zap(u"GOODS"_s);
    }
    QFile::remove(path);
    return 0;
}
