// The data engine against the SQLite C API on one table of 30 mixed fields (C of several widths with Chinese
// text, N with decimals, D, L, I, M) and 1,000,000 rows: a bulk append in one transaction, a scan that reads
// every field, a walk by next() (on the table and on a temporary copy), 100,000 seeks by a tag on a C key and a
// view of 10,000 rows read whole. The same work runs directly on
// SQLite in the same process, on the same schema (BIG5 collation included) and the same values, read into
// comparable C++ values (QString from UTF-8, Decimal, QDate, bool, int), so the summary shows the engine's
// own cost as a ratio. VEZIZ_BENCH_ROWS=<n> runs on fewer rows (for profiling).

#include "benchcommon.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/schema.h"
#include "engine/session.h"
#include "engine/value.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;
using engine::Decimal;
using engine::FieldDef;
using engine::FieldType;

namespace {

// Row i goes to group i % kGroups, so a group holds exactly rows / 100 rows only when the row
// total is a multiple of 100. Both view benchmarks check for that figure and stop the run on any
// other count.
constexpr int kGroups = 100; // the view selects one group: rows / 100 = 10,000 rows
constexpr int kSeeks = 100'000;
// 997 and 100 share no factor, so a group's rows run through the value sets instead of repeating a
// few: group 0 takes rows 0, 100, … 900, 1000 and with them samples 0, 100, … 900, 3. With 10,000
// rows a group meets all 997.
constexpr int kSamples = 997; // distinct value sets, cycled over the rows

int rowTotal()
{
    // Read once, so every benchmark, count check and rate in the process works with the same
    // total. An unset, non-numeric, zero or negative variable gives 1,000,000.
    static const int n = [] {
        const int v = qEnvironmentVariableIntValue("VEZIZ_BENCH_ROWS");
        return v > 0 ? v : 1'000'000;
    }();
    return n;
}

[[noreturn]] void die(const QString &what) { bench::die("bench_engine", what); }

// --- the table ------------------------------------------------------------------------------------------

FieldDef C(const char *n, int w)
{
    return {QString::fromLatin1(n), FieldType::Char, w, 0};
}
FieldDef N(const char *n, int w, int d)
{
    return {QString::fromLatin1(n), FieldType::Numeric, w, d};
}
FieldDef D(const char *n)
{
    return {QString::fromLatin1(n), FieldType::Date, 8, 0};
}
FieldDef L(const char *n)
{
    return {QString::fromLatin1(n), FieldType::Logical, 1, 0};
}
FieldDef I(const char *n)
{
    return {QString::fromLatin1(n), FieldType::Integer, 4, 0};
}
FieldDef M(const char *n)
{
    return {QString::fromLatin1(n), FieldType::Memo, 4, 0};
}

// These size the arrays of DirectRow, which are indexed through slots() without a bounds check.
// They have to match the number of fields of each kind in benchFields(), so a field added there
// means raising the count here.
constexpr int kTexts = 13, kNumbers = 7, kDates = 3, kFlags = 3, kInts = 2, kMemos = 2;

const std::vector<FieldDef> &benchFields()
{
    // The order matters: code and grp have to stay first, because directAppend() rebinds
    // parameters 1 and 2 and engineAppend() overwrites values 0 and 1 with the row's own key and
    // group. The column list, the samples and slots() all follow this same order.
    static const std::vector<FieldDef> f = {
        C("code", 10),      C("grp", 4),        C("name", 40),     C("addr", 60),   C("ctmno", 10),  C("tel", 12),
        C("curtype", 3),    C("flag", 1),       C("kind", 2),      C("unit", 8),    C("spec", 20),   C("remark", 50),
        C("salesno", 10),   N("amount", 14, 3), N("price", 14, 4), N("qty", 13, 3), N("tax", 10, 0), N("rate", 10, 4),
        N("line_no", 5, 1), N("cost", 12, 2),   D("tradedate"),    D("shipdate"),   D("paydate"),    L("closed"),
        L("printed"),       L("taxed"),         I("seq"),          I("stmark"),     M("memo"),       M("note"),
    };
    return f;
}

engine::TableDef benchTable(const QString &name)
{
    return {name, benchFields()};
}

// The first tag serves the seeks by code. The second starts with grp and goes on with code, which
// matches the view's filter and its sort order. Both sides build their indexes from this list, so
// an append keeps up the same two indexes on each.
std::vector<engine::TagDef> benchTags(const QString &table)
{
    return {{u"code"_s, table, {u"code"_s}, engine::TagKind::Regular},
            {u"grpcode"_s, table, {u"grp"_s, u"code"_s}, engine::TagKind::Regular}};
}

QString columnList()
{
    QStringList cols;
    for (const FieldDef &f : benchFields())
        cols << u'"' + f.name + u'"';
    return cols.join(u',');
}

// The editable view of one group, in code order.
engine::ViewDef benchView()
{
    // The single ? is filled from pgrp on the engine's side, which engineViewBench() sets as a
    // session variable before it opens the view. The direct side takes its SQL from this same
    // definition and binds the group as parameter 1.
    engine::ViewDef v;
    v.name = u"BENCH_V"_s;
    v.sql = u"SELECT %1 FROM BENCH WHERE BENCH.grp = ? ORDER BY BENCH.code, BENCH.recno"_s.arg(columnList());
    v.parameters = {u"pgrp"_s};
    v.baseTable = u"BENCH"_s;
    v.keyFields = {u"code"_s};
    v.sendUpdates = true;
    return v;
}

// --- values -----------------------------------------------------------------------------------------------

// A row as hand-written code on the C API would hold it.
struct DirectRow
{
    qint64 recno = 0;
    std::array<QString, kTexts> text;
    std::array<Decimal, kNumbers> number;
    std::array<QDate, kDates> date;
    std::array<bool, kFlags> flag{};
    std::array<int, kInts> integer{};
    std::array<QString, kMemos> memo;
};

// Tells the direct code where the value of a column lives: the kind chooses the array of
// DirectRow, the index the element in it. Entry i belongs to field i of benchFields().
struct Slot
{
    FieldType type;
    int index;    // within its kind in DirectRow
    int decimals; // N fields
};

const std::vector<Slot> &slots()
{
    static const std::vector<Slot> s = [] {
        std::vector<Slot> out;
        // One running count for each field kind, indexed by the enum's value, which therefore has
        // to stay below 128. The fields code, grp and name get Char indexes 0, 1 and 2, while
        // amount, the fourteenth field, starts again at Numeric index 0.
        int counts[128] = {};
        for (const FieldDef &f : benchFields())
            out.push_back({f.type, counts[int(f.type)]++, f.decimals});
        return out;
    }();
    return s;
}

const char16_t *const kChinese[] = {
    u"台北市信義區松仁路一段", u"王小明",     u"有限公司",   u"新竹縣竹北市光明六路東一段",
    u"高雄市前鎮區成功二路",   u"三和五金行", u"又一村餐廳", u"大型紙箱（五十入）",
    u"臺中市西屯區",           u"個",         u"箱",         u"打",
};
const char *const kAscii[] = {"A123", "B-45 x", "Z9", "Q000123456", "hello world", "Taipei 101", "NT", "US", "X"};

// Picks text by arithmetic alone, so each run stores the same values. For name (field 2) in sample
// 1, k is 7 + 6 = 13: 13 % 12 gives entry 1 of kChinese and 13 / 3 = 4 gives entry 4, joined into
// one string.
QString textFor(const FieldDef &f, int sample, int field)
{
    // The fields are recognised by name, so one renamed in benchFields() and not here would
    // quietly turn into plain ASCII text.
    const bool chinese = f.name == u"name"_s || f.name == u"addr"_s || f.name == u"unit"_s;
    const bool mixed = f.name == u"remark"_s;
    const int k = sample * 7 + field * 3;
    QString s;
    if (chinese)
        s = QString::fromUtf16(kChinese[k % int(std::size(kChinese))]) +
            QString::fromUtf16(kChinese[(k / 3) % int(std::size(kChinese))]);
    else if (mixed)
        s = QString::fromLatin1(kAscii[k % int(std::size(kAscii))]) + u' ' +
            QString::fromUtf16(kChinese[k % int(std::size(kChinese))]);
    else
        s = QString::fromLatin1(kAscii[k % int(std::size(kAscii))]);
    // Cut to the field as the engine stores it, so both sides hold the same text.
    return engine::big5::rtrim(engine::big5::cut(s, f.width));
}

QVariant sampleValue(const FieldDef &f, int sample, int field)
{
    switch (f.type) {
    case FieldType::Char:
        return textFor(f, sample, field);
    case FieldType::Memo:
        // Every fifth sample has an empty memo. The others repeat a Chinese text one to four
        // times, so the lengths differ: sample 7 repeats it 1 + 7 % 4 = 4 times.
        if (sample % 5 == 0)
            return QString();
        return QString::fromUtf16(kChinese[(sample + field) % int(std::size(kChinese))]).repeated(1 + sample % 4) +
               u" memo "_s + QString::number(sample);
    case FieldType::Numeric: {
        // Takes the decimals, their point and one more place off the width, so that the value fits
        // the field. N(14,3) leaves 14 - 4 - 1 = 9 integer digits; N(10,0) has no point to take
        // off and also leaves 9.
        const int intDigits = f.width - (f.decimals > 0 ? f.decimals + 1 : 0) - 1;
        int64_t mod = 1;
        for (int i = 0; i < intDigits + f.decimals; ++i)
            mod *= 10;
        // The value is made as a whole number of the field's smallest unit and kept below 10 to
        // the number of digits. For line_no, N(5,1) and field 18, sample 1 gives 7919 + 1885122 =
        // 1893041, modulo 1000 is 41, which is 4.1. The 64-bit operands keep the products from
        // overflowing.
        const int64_t units = (int64_t(sample) * 7919 + int64_t(field) * 104729) % mod;
        return QVariant::fromValue(Decimal(units, f.decimals));
    }
    case FieldType::Date:
        // Samples divisible by 13 have no date, so the empty case is measured too. The others fall
        // within 2000 days of 1 January 2020: sample 1 of tradedate (field 20) is 57 days on, 27
        // February 2020.
        return sample % 13 == 0 ? QDate() : QDate(2020, 1, 1).addDays((sample * 37 + field) % 2000);
    case FieldType::Logical:
        return (sample + field) % 2 == 0;
    case FieldType::Integer:
        return sample * 31 + field;
    case FieldType::DateTime:
        break;
    }
    return {};
}

struct Sample
{
    QVariantList values; // what the engine is given
    DirectRow direct;    // the same values for the direct code
};

struct Data
{
    std::vector<Sample> samples;
    std::vector<QString> keys;   // code of row i
    std::vector<QString> groups; // grp of group g
    std::vector<QString> seekKeys;
};

// Built on the first call and kept for the life of the process. The benchmarks call it, directly
// or through shared(), before a stopwatch starts, so that making the keys and samples is not
// counted as database work.
const Data &data()
{
    static const Data d = [] {
        Data out;
        const auto &fields = benchFields();
        for (int s = 0; s < kSamples; ++s) {
            Sample sample;
            for (size_t f = 0; f < fields.size(); ++f) {
                const QVariant v = sampleValue(fields[f], s, int(f));
                // The one QVariant feeds both forms of the sample, so the engine and the direct
                // code cannot drift apart in what they write.
                sample.values << v;
                const Slot &slot = slots()[f];
                switch (slot.type) {
                case FieldType::Char:
                    sample.direct.text[size_t(slot.index)] = v.toString();
                    break;
                case FieldType::Memo:
                    sample.direct.memo[size_t(slot.index)] = v.toString();
                    break;
                case FieldType::Numeric:
                    sample.direct.number[size_t(slot.index)] = v.value<Decimal>();
                    break;
                case FieldType::Date:
                    sample.direct.date[size_t(slot.index)] = v.toDate();
                    break;
                case FieldType::Logical:
                    sample.direct.flag[size_t(slot.index)] = v.toBool();
                    break;
                case FieldType::Integer:
                    sample.direct.integer[size_t(slot.index)] = v.toInt();
                    break;
                case FieldType::DateTime:
                    break;
                }
            }
            out.samples.push_back(std::move(sample));
        }
        const int rows = rowTotal();
        out.keys.reserve(size_t(rows));
        // Row 0 is K0000001 and row 999,999 is K1000000. The zero padding makes code order the
        // same as insertion order as long as the number fits seven digits, and every code is
        // unique, so a seek has one right row.
        for (int i = 0; i < rows; ++i)
            out.keys.push_back(QString::asprintf("K%07d", i + 1));
        for (int g = 0; g < kGroups; ++g)
            out.groups.push_back(QString::asprintf("G%03d", g));
        // A linear congruential generator with a fixed seed, wrapping at 32 bits, so each run
        // seeks the same keys in the same scattered order. The low 8 bits are dropped because they
        // repeat with short periods. The first step gives 87628868, shifted 342300, which with
        // 1,000,000 rows is key K0342301.
        uint32_t x = 12345;
        for (int i = 0; i < kSeeks; ++i) {
            x = x * 1664525u + 1013904223u;
            out.seekKeys.push_back(out.keys[size_t(x >> 8) % out.keys.size()]);
        }
        return out;
    }();
    return d;
}

// --- direct SQLite ----------------------------------------------------------------------------------------

class Direct
{
public:
    explicit Direct(const QString &file)
    {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            die(u"cannot open "_s + file);
        // SQLite keeps collations per connection, so this one has to be registered before
        // createTable() runs a schema that names it or a statement compares by it.
        if (!engine::big5::registerCollation(m_db))
            die(u"cannot register BIG5"_s);
        // The engine's settings: rollback journal, full sync, temporary data in memory.
        exec("PRAGMA journal_mode=DELETE");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA temp_store=MEMORY");
    }
    ~Direct() { sqlite3_close_v2(m_db); }
    // The object owns its connection; a copy would close the same handle a second time.
    Direct(const Direct &) = delete;
    Direct &operator=(const Direct &) = delete;

    sqlite3 *handle() const { return m_db; }
    void exec(const QString &sql) { exec(sql.toUtf8().constData()); }
    void exec(const char *sql)
    {
        char *msg = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &msg) != SQLITE_OK)
            die(QString::fromUtf8(msg ? msg : "?") + u" in: "_s + QString::fromUtf8(sql));
    }
    // The caller owns the statement and has to finalize it. Failure to compile the SQL ends the
    // run, so callers do not test the result.
    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
            die(QString::fromUtf8(sqlite3_errmsg(m_db)) + u" in: "_s + sql);
        return st;
    }
    void createTable(const QString &name)
    {
        // Dropping the table takes its indexes with it, so their names are free again and each
        // append iteration starts from an empty table. The DDL comes from the engine's own schema
        // code, which keeps the two sides alike.
        exec(u"DROP TABLE IF EXISTS \"%1\""_s.arg(name));
        exec(engine::schema::createTable(benchTable(name), u"main"_s));
        for (const engine::TagDef &t : benchTags(name))
            exec(engine::schema::createIndex(t, u"main"_s));
    }

private:
    sqlite3 *m_db = nullptr;
};

// Dates travel as yyyy-MM-dd, formatted and parsed by hand as careful direct code would (Qt's general date
// formatter would cost more than the rest of the row).
void bindDate(sqlite3_stmt *st, int c, const QDate &d)
{
    // An invalid date is stored as empty text, not NULL; columnDate() turns it back into an
    // invalid date because its length is not 10. The literal outlives the statement, so SQLite
    // need not copy it.
    if (!d.isValid()) {
        sqlite3_bind_text(st, c, "", 0, SQLITE_STATIC);
        return;
    }
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // Ten characters and the terminating zero. The buffer is gone before the statement is stepped,
    // hence SQLITE_TRANSIENT, which makes SQLite take a copy at once.
    char b[11];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", y, m, day);
    sqlite3_bind_text(st, c, b, 10, SQLITE_TRANSIENT);
}

QDate columnDate(sqlite3_stmt *st, int c)
{
    const int n = sqlite3_column_bytes(st, c);
    if (n != 10)
        return QDate();
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
    // Reads fixed positions and does not check for digits, relying on what bindDate() wrote:
    // 2020-02-27 gives 2020 from position 0, 2 from position 5 and 27 from position 8.
    auto num = [&](int i, int len) {
        int v = 0;
        for (int k = 0; k < len; ++k)
            v = v * 10 + (p[i + k] - '0');
        return v;
    };
    return QDate(num(0, 4), num(5, 2), num(8, 2));
}

void bindText(sqlite3_stmt *st, int c, const QString &s)
{
    // The UTF-8 bytes live only until this function returns, while the step comes later, so SQLite
    // has to copy them.
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, c, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void bindDirect(sqlite3_stmt *st, const DirectRow &r)
{
    const auto &sl = slots();
    for (size_t i = 0; i < sl.size(); ++i) {
        // SQL parameters count from 1, the slots from 0.
        const int c = int(i) + 1;
        const size_t k = size_t(sl[i].index);
        switch (sl[i].type) {
        case FieldType::Char:
            bindText(st, c, r.text[k]);
            break;
        case FieldType::Memo:
            bindText(st, c, r.memo[k]);
            break;
        case FieldType::Numeric:
            // Numbers are stored as whole units at the field's scale, so an amount of 1369.396 in
            // N(14,3) goes in as 1369396. readDirect() puts the scale back from the same slot.
            sqlite3_bind_int64(st, c, r.number[k].unitsAt(sl[i].decimals));
            break;
        case FieldType::Date:
            bindDate(st, c, r.date[k]);
            break;
        case FieldType::Logical:
            sqlite3_bind_int(st, c, r.flag[k] ? 1 : 0);
            break;
        case FieldType::Integer:
            sqlite3_bind_int(st, c, r.integer[k]);
            break;
        case FieldType::DateTime:
            break;
        }
    }
}

// Reads "recno, <every field>" of a stepped statement.
void readDirect(sqlite3_stmt *st, DirectRow &r)
{
    // Every SELECT read here has to return recno as column 0 and then the fields in benchFields()
    // order, which is why field i is found in column i + 1. The row is passed in, so a caller can
    // reuse one object for many rows.
    r.recno = sqlite3_column_int64(st, 0);
    const auto &sl = slots();
    for (size_t i = 0; i < sl.size(); ++i) {
        const int c = int(i) + 1;
        const size_t k = size_t(sl[i].index);
        switch (sl[i].type) {
        case FieldType::Char:
            r.text[k] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                          sqlite3_column_bytes(st, c));
            break;
        case FieldType::Memo:
            r.memo[k] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                          sqlite3_column_bytes(st, c));
            break;
        case FieldType::Numeric:
            r.number[k] = Decimal(sqlite3_column_int64(st, c), sl[i].decimals);
            break;
        case FieldType::Date:
            r.date[k] = columnDate(st, c);
            break;
        case FieldType::Logical:
            r.flag[k] = sqlite3_column_int(st, c) != 0;
            break;
        case FieldType::Integer:
            r.integer[k] = sqlite3_column_int(st, c);
            break;
        case FieldType::DateTime:
            break;
        }
    }
}

QString insertSql(const QString &table)
{
    // One mark for each field, in the order of columnList(). The column recno is left out, so the
    // table supplies it on insert.
    QStringList marks;
    for (size_t i = 0; i < benchFields().size(); ++i)
        marks << u"?"_s;
    return u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(table, columnList(), marks.join(u','));
}

// Appends the rows in one transaction, as a direct caller would: one prepared INSERT, bound per row.
void directAppend(Direct &d, const QString &table)
{
    const Data &dt = data();
    sqlite3_stmt *ins = d.prepare(insertSql(table));
    // Takes the write lock at the start instead of at the first insert. One transaction round all
    // the rows means one synced commit, not one per row.
    d.exec("BEGIN IMMEDIATE");
    for (size_t i = 0; i < dt.keys.size(); ++i) {
        bindDirect(ins, dt.samples[i % dt.samples.size()].direct);
        // These two have to come after bindDirect(), which binds the sample's own text to code and
        // grp as well. Row 1234 ends up with the values of sample 237, key K0001235 and group
        // G034.
        bindText(ins, 1, dt.keys[i]);
        bindText(ins, 2, dt.groups[i % kGroups]);
        if (sqlite3_step(ins) != SQLITE_DONE)
            die(QString::fromUtf8(sqlite3_errmsg(d.handle())));
        // A stepped statement refuses new bindings until it is reset.
        sqlite3_reset(ins);
    }
    d.exec("COMMIT");
    sqlite3_finalize(ins);
}

// --- the engine ---------------------------------------------------------------------------------------------

std::unique_ptr<engine::Database> openEngine(const QString &folder) { return bench::openFolder("bench_engine", folder); }

void createEngineTable(engine::Database &db, const QString &database, const QString &table)
{
    QString err;
    // This clears the whole named database, not just the one table, so callers may pass only a
    // database whose contents they can lose. The tags are made while the table is still empty, so
    // the appends pay for index upkeep just as on the direct side.
    if (!db.dropDatabaseObjects(database, &err) || !db.createTable(database, benchTable(table), &err))
        die(err);
    for (const engine::TagDef &t : benchTags(table))
        if (!db.createTag(database, t, &err))
            die(err);
}

// The target lives in CS: the transaction declares that one file, as a save declares what it writes. Declaring
// every database would commit over six files through a super-journal (a file and the folder synced more), a
// fixed cost the direct side, writing one file, never pays.
void engineAppend(engine::Database &db, engine::TableCursor *tc)
{
    const Data &dt = data();
    engine::Transaction t(db, {u"CS"_s});
    if (!t.ok())
        die(t.error());
    QString err;
    for (size_t i = 0; i < dt.keys.size(); ++i) {
        // A copy, because the sample is shared by every row that uses it; the key and group are
        // written into the copy. That work is part of the measured time.
        QVariantList v = dt.samples[i % dt.samples.size()].values;
        v[0] = dt.keys[i];
        v[1] = dt.groups[i % kGroups];
        if (!tc->append(v, &err))
            die(err);
    }
    if (!t.commit())
        die(t.error());
}

// The 1M-row table on both sides, built once per process: filled directly, then copied into the engine's
// data folder, so both hold the same rows in the same order.
struct Shared
{
    QString folder;
    std::unique_ptr<engine::Database> db;
    std::unique_ptr<Direct> direct;
};

Shared &shared()
{
    // Filled on the first call, which takes far longer than a normal call, so benchmarks fetch it
    // before their stopwatch. Later benchmarks find the rows in place and must leave BENCH
    // unchanged.
    static Shared s = [] {
        Shared out;
        out.folder = bench::scratchFolder() + u"/shared"_s;
        QDir().mkpath(out.folder);
        const QString directFile = out.folder + u"/direct.db"_s;
        out.direct = std::make_unique<Direct>(directFile);
        out.direct->createTable(u"BENCH"_s);
        directAppend(*out.direct, u"BENCH"_s);

        out.db = openEngine(out.folder);
        createEngineTable(*out.db, u"ST"_s, u"BENCH"_s);
        QString err;
        if (!out.db->createView(u"ST"_s, benchView(), &err))
            die(err);
        if (!out.db->exec(u"ATTACH DATABASE ? AS xsrc"_s, {directFile}, &err))
            die(err);
        {
            engine::Transaction t(*out.db);
            // SELECT * copies by position, recno included, so both tables need the same columns in
            // the same order. ST, where the table was just created, is addressed as main on this
            // connection.
            if (!out.db->exec(u"INSERT INTO main.BENCH SELECT * FROM xsrc.BENCH ORDER BY recno"_s, {}, &err))
                die(err);
            if (!t.commit())
                die(t.error());
        }
        // Stands outside the block above because SQLite does not detach a database while a
        // transaction is open.
        out.db->exec(u"DETACH DATABASE xsrc"_s);
        const qint64 n = out.db->scalar(u"SELECT COUNT(*) FROM BENCH"_s).toLongLong();
        if (n != rowTotal())
            die(u"shared table holds %1 rows"_s.arg(n));
        return out;
    }();
    return s;
}

// Folders for the append benchmarks: a fresh table each iteration.
struct AppendTarget
{
    std::unique_ptr<engine::Database> db;
    std::unique_ptr<Direct> direct;
};

AppendTarget &appendTarget()
{
    // Has its own folder, apart from the shared table, so the drops and rebuilds of the append
    // benchmarks cannot touch the rows that the scans, seeks and views read.
    static AppendTarget a = [] {
        AppendTarget out;
        const QString folder = bench::scratchFolder() + u"/append"_s;
        QDir().mkpath(folder);
        out.db = openEngine(folder);
        out.direct = std::make_unique<Direct>(folder + u"/direct.db"_s);
        return out;
    }();
    return a;
}

// --- benchmarks -------------------------------------------------------------------------------------------

const std::string kDirectAppend = "direct/append";
// Each string is both the name a benchmark is registered under and the key its times are filed and
// compared by. They have to stand above the registrations and kPairs: objects at this level are
// initialised in order of definition, and those use the strings before main() runs.
const std::string kEngineAppend = "engine/append";
const std::string kDirectScan = "direct/scan";
const std::string kEngineScan = "engine/scan";
const std::string kEngineWalk = "engine/walk";
const std::string kEngineWalkTemp = "engine/walk temporary";
const std::string kDirectSeek = "direct/seek100k";
const std::string kEngineSeek = "engine/seek100k";
const std::string kDirectView = "direct/view10k";
const std::string kEngineView = "engine/view10k";

void setRows(benchmark::State &state, double rowsPerIteration)
{
    state.counters["rows"] = rowsPerIteration;
    // The figure is per iteration; the library multiplies it by the iterations and divides by the
    // measured time. Two iterations of 1,000,000 rows in 8 seconds show as 250,000 rows per
    // second.
    state.counters["rows_per_s"] = benchmark::Counter(rowsPerIteration, benchmark::Counter::kIsIterationInvariantRate);
}

void directAppendBench(benchmark::State &state)
{
    bench::resetMeasured(kDirectAppend);
    AppendTarget &a = appendTarget();
    // Called only so that the keys and samples exist before the first stopwatch; otherwise the
    // first iteration would pay for building them.
    data();
    for (auto _ : state) {
        a.direct->createTable(u"APPEND"_s);
        bench::Stopwatch w(state, kDirectAppend);
        directAppend(*a.direct, u"APPEND"_s);
    }
    a.direct->exec("DROP TABLE IF EXISTS APPEND");
    setRows(state, rowTotal());
}

void engineAppendBench(benchmark::State &state)
{
    bench::resetMeasured(kEngineAppend);
    AppendTarget &a = appendTarget();
    data();
    for (auto _ : state) {
        // The target lives in CS, so dropping it leaves nothing else behind.
        createEngineTable(*a.db, u"CS"_s, u"APPEND"_s);
        // A new session each time, since the table its cursor stands on is dropped and made again.
        // The stopwatch is declared after it and so is destroyed first, which keeps the closing of
        // the session out of the time.
        engine::DataSession session(*a.db);
        engine::TableCursor *tc = session.useTable(u"APPEND"_s);
        if (!tc)
            die(u"no APPEND"_s);
        bench::Stopwatch w(state, kEngineAppend);
        engineAppend(*a.db, tc);
    }
    QString err;
    a.db->dropDatabaseObjects(u"CS"_s, &err);
    setRows(state, rowTotal());
    bench::reportRatio(state, kEngineAppend, kDirectAppend);
}

void directScanBench(benchmark::State &state)
{
    bench::resetMeasured(kDirectScan);
    Shared &s = shared();
    sqlite3_stmt *st = s.direct->prepare(u"SELECT recno, %1 FROM BENCH ORDER BY recno"_s.arg(columnList()));
    for (auto _ : state) {
        bench::Stopwatch w(state, kDirectScan);
        DirectRow r;
        qint64 n = 0;
        // An error ends this loop just as the end of the rows does; the count below tells the two
        // apart. The reset lets the next iteration start again from the first row.
        while (sqlite3_step(st) == SQLITE_ROW) {
            readDirect(st, r);
            benchmark::DoNotOptimize(r);
            ++n;
        }
        sqlite3_reset(st);
        if (n != rowTotal())
            die(u"direct scan read %1 rows"_s.arg(n));
    }
    sqlite3_finalize(st);
    setRows(state, rowTotal());
}

void engineScanBench(benchmark::State &state)
{
    bench::resetMeasured(kEngineScan);
    Shared &s = shared();
    engine::DataSession session(*s.db);
    engine::TableCursor *tc = session.useTable(u"BENCH"_s);
    const int fields = int(tc->fields().size());
    for (auto _ : state) {
        bench::Stopwatch w(state, kEngineScan);
        qint64 n = 0;
        // The callback returns true on every row to carry on to the end, which the count then
        // confirms. Each value is handed to DoNotOptimize so that the compiler cannot drop the
        // read.
        tc->scan([&](const engine::TableCursor &c) {
            for (int f = 0; f < fields; ++f) {
                QVariant v = c.value(f);
                benchmark::DoNotOptimize(v);
            }
            ++n;
            return true;
        });
        if (n != rowTotal())
            die(u"engine scan read %1 rows"_s.arg(n));
    }
    setRows(state, rowTotal());
    bench::reportRatio(state, kEngineScan, kDirectScan);
}

// The row-by-row walk a report or a batch run makes: first(), then next() to the end, every field read. On the
// shared table each step is a statement of its own (it must see other workstations' changes); on a temporary
// table (what a report prints from) the cursor reads ahead while the connection changes nothing.
template <bool temporary> void engineWalkBench(benchmark::State &state)
{
    const std::string &key = temporary ? kEngineWalkTemp : kEngineWalk;
    bench::resetMeasured(key);
    Shared &s = shared();
    engine::DataSession session(*s.db);
    const QString table = temporary ? u"BENCHTMP"_s : u"BENCH"_s;
    // The temporary table belongs to the shared connection and outlives this session, so it is
    // filled only if it is not there yet. The filling is done before any timing, and the table
    // gets no tags.
    if (temporary && !s.db->table(table)) {
        QString err;
        if (!s.db->createTempTable(benchTable(table), &err) ||
            !s.db->exec(u"INSERT INTO \"%1\" SELECT * FROM main.BENCH ORDER BY recno"_s.arg(table), {}, &err))
            die(err);
    }
    engine::TableCursor *tc = session.useTable(table);
    if (!tc)
        die(u"no "_s + table);
    const int fields = int(tc->fields().size());
    for (auto _ : state) {
        bench::Stopwatch w(state, key);
        qint64 n = 0;
        for (bool more = tc->first(); more; more = tc->next()) {
            for (int f = 0; f < fields; ++f) {
                QVariant v = tc->value(f);
                benchmark::DoNotOptimize(v);
            }
            ++n;
        }
        if (n != rowTotal())
            die(u"engine walk read %1 rows"_s.arg(n));
    }
    setRows(state, rowTotal());
    // There is no direct counterpart to a walk, so both forms are set against the direct scan,
    // which reads the same fields of as many rows in one statement.
    bench::reportRatio(state, key, kDirectScan);
}

void directSeekBench(benchmark::State &state)
{
    bench::resetMeasured(kDirectSeek);
    Shared &s = shared();
    const Data &dt = data();
    sqlite3_stmt *st = s.direct->prepare(u"SELECT recno, %1 FROM BENCH WHERE code = ? LIMIT 1"_s.arg(columnList()));
    for (auto _ : state) {
        bench::Stopwatch w(state, kDirectSeek);
        DirectRow r;
        int found = 0;
        for (const QString &key : dt.seekKeys) {
            bindText(st, 1, key);
            if (sqlite3_step(st) == SQLITE_ROW) {
                readDirect(st, r);
                benchmark::DoNotOptimize(r);
                ++found;
            }
            sqlite3_reset(st);
        }
        // The keys were drawn from the rows themselves, so every seek has to hit; one miss means
        // the table or the collation differs from what was written.
        if (found != kSeeks)
            die(u"direct seeks found %1"_s.arg(found));
    }
    sqlite3_finalize(st);
    setRows(state, kSeeks);
}

void engineSeekBench(benchmark::State &state)
{
    bench::resetMeasured(kEngineSeek);
    Shared &s = shared();
    const Data &dt = data();
    engine::DataSession session(*s.db);
    engine::TableCursor *tc = session.useTable(u"BENCH"_s);
    // seek() below is given only a code, so the tag on that field has to be the cursor's order
    // first.
    if (!tc->setOrder(u"code"_s))
        die(u"no tag code"_s);
    for (auto _ : state) {
        bench::Stopwatch w(state, kEngineSeek);
        int found = 0;
        // Only the hit is counted and no field is read through the cursor, whereas the direct side
        // also reads out the whole row it finds. Keep this in mind when comparing the two figures.
        for (const QString &key : dt.seekKeys)
            found += tc->seek({key}) ? 1 : 0;
        if (found != kSeeks)
            die(u"engine seeks found %1"_s.arg(found));
    }
    setRows(state, kSeeks);
    bench::reportRatio(state, kEngineSeek, kDirectSeek);
}

void directViewBench(benchmark::State &state)
{
    bench::resetMeasured(kDirectView);
    Shared &s = shared();
    const Data &dt = data();
    // readDirect() expects recno ahead of the fields, though benchView() does not select it, so
    // this relies on viewSelect() putting it in the first column.
    sqlite3_stmt *st = s.direct->prepare(engine::schema::viewSelect(benchView()));
    int g = 0;
    std::vector<DirectRow> rows;
    for (auto _ : state) {
        {
            bench::Stopwatch w(state, kDirectView);
            // Each iteration reads the next group, so 20 iterations take G000 to G019 and none
            // rereads the rows of the one before. The engine's benchmark goes through the groups
            // in the same order.
            bindText(st, 1, dt.groups[size_t(g++ % kGroups)]);
            while (sqlite3_step(st) == SQLITE_ROW) {
                rows.emplace_back();
                readDirect(st, rows.back());
            }
            sqlite3_reset(st);
        }
        if (rows.size() != size_t(rowTotal() / kGroups))
            die(u"direct view holds %1 rows"_s.arg(rows.size()));
        // Emptied outside the timed block, so freeing the rows is not measured. The vector keeps
        // its capacity, so only the first iteration pays for growing it.
        rows.clear();
    }
    sqlite3_finalize(st);
    setRows(state, rowTotal() / kGroups);
}

void engineViewBench(benchmark::State &state)
{
    bench::resetMeasured(kEngineView);
    Shared &s = shared();
    const Data &dt = data();
    engine::DataSession session(*s.db);
    int g = 0;
    for (auto _ : state) {
        session.setVariable(u"pgrp"_s, dt.groups[size_t(g++ % kGroups)]);
        qint64 n = 0;
        {
            // With table buffering (as a document's lines are edited) the view reads every row, as the direct
            // code does; a row-buffered view would read one page and count the rest.
            bench::Stopwatch w(state, kEngineView);
            engine::ViewCursor *v = session.useView(u"BENCH_V"_s, u"bv"_s, engine::Buffering::Table);
            // A view that cannot be opened gives -1, which no expected count equals, so the check
            // below stops the run instead of timing nothing.
            n = v ? v->rowsFetched() : -1;
        }
        if (n != rowTotal() / kGroups)
            die(u"engine view holds %1 rows"_s.arg(n));
        // Frees the alias, so the next iteration opens the view again and reads it with the new
        // value of pgrp; this too is outside the time.
        session.close(u"bv"_s);
    }
    setRows(state, rowTotal() / kGroups);
    bench::reportRatio(state, kEngineView, kDirectView);
}

// Direct before engine, so each engine figure can be given as a ratio.
BENCHMARK(directAppendBench)->Name(kDirectAppend)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(engineAppendBench)->Name(kEngineAppend)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(directScanBench)->Name(kDirectScan)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(engineScanBench)->Name(kEngineScan)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(engineWalkBench<false>)->Name(kEngineWalk)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(engineWalkBench<true>)->Name(kEngineWalkTemp)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(directSeekBench)->Name(kDirectSeek)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(engineSeekBench)->Name(kEngineSeek)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(directViewBench)->Name(kDirectView)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(engineViewBench)->Name(kEngineView)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The lambda runs while the program's globals are set up, so the pairs are known before any
// benchmark starts; the bool exists only to give it something to initialise. The walk over the
// shared table reports its ratio but has no pair here.
[[maybe_unused]] const bool kPairs = [] {
    bench::addPair("append 1M rows, one transaction", kEngineAppend, kDirectAppend, 1.5);
    bench::addPair("scan 1M rows, every field", kEngineScan, kDirectScan, 1.2);
    bench::addPair("walk of a temporary table by next()", kEngineWalkTemp, kDirectScan, 2.0);
    bench::addPair("100,000 seeks by a C tag", kEngineSeek, kDirectSeek, 2.0);
    bench::addPair("view of 10,000 rows", kEngineView, kDirectView, 2.0);
    return true;
}();

} // namespace
