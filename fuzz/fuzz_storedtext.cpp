// Stored values as a damaged or foreign file can hold them: any bytes as the text of a C, M, D or T column and
// any 64-bit integer in an N, L or I column, read as the cursors read them. A C value must always come back
// exactly as wide as its field. The first byte is the C width, the second the N decimals.

#include "fuzzcheck.h"

#include "engine/big5.h"
#include "engine/value.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

sqlite3_stmt *selectParameter()
{
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        sqlite3_open(":memory:", &d);
        return d;
    }();
    static sqlite3_stmt *stmt = [] {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "SELECT ?", -1, &s, nullptr);
        return s;
    }();
    sqlite3_reset(stmt);
    return stmt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using engine::FieldType;
    if (size < 2)
        return 0;
    const engine::FieldDef text[] = {
        {QStringLiteral("c"), FieldType::Char, 1 + data[0] % 254, 0},
        {QStringLiteral("m"), FieldType::Memo, 4, 0},
        {QStringLiteral("d"), FieldType::Date, 8, 0},
        {QStringLiteral("t"), FieldType::DateTime, 8, 0},
    };
    const engine::FieldDef numbers[] = {
        {QStringLiteral("n"), FieldType::Numeric, 20, data[1] % 10},
        {QStringLiteral("l"), FieldType::Logical, 1, 0},
        {QStringLiteral("i"), FieldType::Integer, 4, 0},
    };
    // A value a cursor already holds is decoded into in place when it has room: keep one across inputs.
    static QVariant held = QString(300, QLatin1Char(' '));

    sqlite3_stmt *stmt = selectParameter();
    sqlite3_bind_text(stmt, 1, reinterpret_cast<const char *>(data + 2), int(size - 2), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        for (const engine::FieldDef &f : text) {
            const QVariant v = engine::readColumn(stmt, 0, f);
            if (f.type == FieldType::Char) {
                FUZZ_CHECK(engine::big5::width(v.toString()) == f.width);
                engine::readColumnInto(stmt, 0, f, held);
                FUZZ_CHECK(held.toString() == v.toString());
            }
        }
    }
    int64_t units = 0;
    std::memcpy(&units, data + 2, std::min<size_t>(size - 2, sizeof units));
    stmt = selectParameter();
    sqlite3_bind_int64(stmt, 1, units);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        for (const engine::FieldDef &f : numbers) {
            const QVariant v = engine::readColumn(stmt, 0, f);
            QVariant n;
            QString error;
            if (!engine::normalize(v, f, &n, &error))
                FUZZ_CHECK(!error.isEmpty());
        }
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return 0;
}
