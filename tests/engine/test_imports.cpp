// Outside data into the engine: the CSV reader, values read from CSV text, round trips through copyToCsv,
// all-or-nothing appends, stored values and catalogues of damaged or foreign files.

#include "enginefixture.h"

#include "engine/big5.h"
#include "engine/csv.h"
#include "engine/value.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using engine::Decimal;
using engine::FieldType;

namespace {

// Truncate matters because tests write to the same path again and again; a longer earlier file
// would otherwise leave its tail. The QFile is closed when the helper returns, so the bytes are on
// disk before the engine opens the path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Counts through SQL, independent of any cursor's position or order. The table name is pasted into
// the statement unescaped, so pass only fixed names.
qint64 rowCount(engine::Database &db, const QString &table)
{
    return db.scalar(u"SELECT COUNT(*) FROM %1"_s.arg(table)).toLongLong();
}

// Collects one run of the reader. lines[i] belongs to records[i], and records read before an error
// are kept.
struct Parsed
{
    std::vector<QStringList> records;
    // The line on which each record begins, counted from 1; line ends inside quotes and skipped
    // empty lines count too.
    std::vector<qint64> lines;
    QString error;
};

Parsed parse(const QByteArray &bytes, engine::CsvOptions options = {})
{
    QBuffer buffer;
    // setData() has to come before open(), since QBuffer ignores it on an open buffer.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    engine::CsvReader reader(&buffer, options);
    Parsed p;
    QStringList fields;
    // next() returns false both at the end of the input and at an error. Only error(), read after
    // the loop, tells the two apart.
    while (reader.next(&fields)) {
        p.records.push_back(fields);
        p.lines.push_back(reader.line());
    }
    p.error = reader.error();
    return p;
}

} // namespace

// --- the CSV reader ---------------------------------------------------------------------------------------

TEST(CsvReader, ReadsQuotingAndEveryLineEnd)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        std::vector<QStringList> records;
        std::vector<qint64> lines;
    };
    const Case cases[] = {
        {"CRLF", "a,b\r\n1,2\r\n", {{u"a"_s, u"b"_s}, {u"1"_s, u"2"_s}}, {1, 2}},
        {"LF, no end at the last line", "a,b\n1,2", {{u"a"_s, u"b"_s}, {u"1"_s, u"2"_s}}, {1, 2}},
        {"CR only", "a,b\r1,2\r3,4\r", {{u"a"_s, u"b"_s}, {u"1"_s, u"2"_s}, {u"3"_s, u"4"_s}}, {1, 2, 3}},
        {"quoted comma, quote and line ends kept",
         "\"x,y\",\"say \"\"hi\"\"\",\"l1\r\nl2\rl3\nl4\"\r\nnext",
         {{u"x,y"_s, u"say \"hi\""_s, u"l1\r\nl2\rl3\nl4"_s}, {u"next"_s}},
         {1, 5}},
        {"empty and quoted empty fields", ",\"\",\r\n", {{QString(), QString(), QString()}}, {1}},
        {"blanks are data", " a , b \n", {{u" a "_s, u" b "_s}}, {1}},
        {"empty lines skipped", "a\r\n\r\n\nb\r\r", {{u"a"_s}, {u"b"_s}}, {1, 4}},
        {"byte-order mark skipped",
         "\xEF\xBB\xBF"
         "a,b\r\n",
         {{u"a"_s, u"b"_s}},
         {1}},
        {"UTF-8 Chinese", "名稱,數量\n", {{u"名稱"_s, u"數量"_s}}, {1}},
    };
    for (const Case &c : cases) {
        const Parsed p = parse(c.bytes);
        EXPECT_TRUE(p.error.isEmpty()) << c.name << ": " << s(p.error);
        EXPECT_EQ(p.records, c.records) << c.name;
        EXPECT_EQ(p.lines, c.lines) << c.name;
    }
}

TEST(CsvReader, RefusesMalformedInputNamingTheLine)
{
    QByteArray thousand = "h\n1\n\"open\n";
    for (int i = 4; i <= 1001; ++i)
        thousand += QByteArray::number(i) + "\n";
    const QByteArray big5Name = engine::big5::encode(u"名稱"_s);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        engine::TextEncoding encoding;
        // Only a part of the message, matched with contains(). Lines and columns in it count from
        // 1.
        const char16_t *error;
    };
    const Case cases[] = {
        {"unclosed quote on line 3 of 1,001", thousand, engine::TextEncoding::Utf8, u"第 3 行: 引號沒有結束"},
        {"unclosed quote after a quoted line break", "a\n\"x\ny\"\n\"open", engine::TextEncoding::Utf8,
         u"第 4 行: 引號沒有結束"},
        {"text after the closing quote", "a\n\"a\"b,c", engine::TextEncoding::Utf8, u"第 2 行: 引號後面只能是"},
        {"quote inside an unquoted field", "ab\"c\"", engine::TextEncoding::Utf8,
         u"第 1 行: 沒有引號的欄位中不可有引號"},
        {"lone continuation byte", "a,\x80", engine::TextEncoding::Utf8, u"第 1 行: 第 2 欄不是有效的 UTF-8"},
        {"overlong form", "\xC0\xAF", engine::TextEncoding::Utf8, u"第 1 行: 第 1 欄不是有效的 UTF-8"},
        {"surrogate", "a\n\xED\xA0\x80", engine::TextEncoding::Utf8, u"第 2 行: 第 1 欄不是有效的 UTF-8"},
        {"cut sequence", "\xE4\xB8,x", engine::TextEncoding::Utf8, u"第 1 行: 第 1 欄不是有效的 UTF-8"},
        {"Big5 bytes read as UTF-8", "x\n" + big5Name, engine::TextEncoding::Utf8, u"第 2 行: 第 1 欄不是有效的 UTF-8"},
        {"lone Big5 lead byte", "a,\xA4", engine::TextEncoding::Big5, u"第 1 行: 第 2 欄不是有效的 Big5"},
        {"Big5 lead before a non-trail byte", "\xA4\x20", engine::TextEncoding::Big5,
         u"第 1 行: 第 1 欄不是有效的 Big5"},
        {"UTF-8 read as Big5", "名稱", engine::TextEncoding::Big5, u"第 1 行: 第 1 欄不是有效的 Big5"},
    };
    for (const Case &c : cases) {
        engine::CsvOptions options;
        options.encoding = c.encoding;
        const Parsed p = parse(c.bytes, options);
        EXPECT_TRUE(p.error.contains(QString::fromUtf16(c.error))) << c.name << ": " << s(p.error);
    }
    // Valid Big5 when the caller says so.
    engine::CsvOptions big5;
    big5.encoding = engine::TextEncoding::Big5;
    // The name appears once bare and once quoted, so both ways of reading a field are decoded.
    const Parsed p = parse(big5Name + ",\"" + big5Name + "\"\r\n", big5);
    EXPECT_TRUE(p.error.isEmpty()) << s(p.error);
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_EQ(p.records[0], (QStringList{u"名稱"_s, u"名稱"_s}));
}

TEST(CsvReader, BoundsWhatOneRecordHolds)
{
    engine::CsvOptions options;
    // The limit is inclusive: 16 bytes pass and 17 are refused, with or without quotes.
    options.maxFieldBytes = 16;
    EXPECT_TRUE(parse("a\n" + QByteArray(16, 'x'), options).error.isEmpty());
    EXPECT_TRUE(parse("a\n" + QByteArray(17, 'x'), options).error.contains(u"第 2 行: 第 1 欄超過 16 位元組"_s));
    EXPECT_TRUE(parse("\"" + QByteArray(17, 'x') + "\"", options).error.contains(u"第 1 行"_s));
    // Raised so that the 20-byte fields below cannot trip the field limit and the record limit
    // alone decides.
    options.maxFieldBytes = 1024;
    options.maxRecordBytes = 40;
    // 20 and 20 bytes pass at a limit of 40, so the comma between them is not counted; 20 and 21
    // make 41 and are refused.
    EXPECT_TRUE(parse(QByteArray(20, 'x') + "," + QByteArray(20, 'y'), options).error.isEmpty());
    EXPECT_TRUE(
        parse(QByteArray(20, 'x') + "," + QByteArray(21, 'y'), options).error.contains(u"第 1 行: 一筆超過 40"_s));
    options.maxFields = 3;
    EXPECT_TRUE(parse("a,b,c", options).error.isEmpty());
    EXPECT_TRUE(parse("a,b,c,d", options).error.contains(u"第 1 行: 超過 3 欄"_s));
    // The default refuses a field of more than 16 MB, reading no further than that.
    const Parsed huge = parse("a\n\"" + QByteArray(16 * 1024 * 1024 + 1, 'x'));
    // The field also lacks its closing quote. Getting the size message shows that the reader
    // stopped at the limit and did not read on to the end to find the quote missing.
    EXPECT_TRUE(huge.error.contains(u"第 2 行: 第 1 欄超過"_s)) << s(huge.error);
}

// --- values from CSV text ---------------------------------------------------------------------------------

TEST_F(EngineTest, CsvValuesAreReadStrictlyOrRefusedNamingLineFieldAndValue)
{
    struct Case
    {
        const char *field;
        // Placed in the file as it stands, so quotes in it act as CSV quotes and keep the comma of
        // -1,234.5 inside the field.
        const char *text;
        // A QVariant holding an empty QDate is itself valid, so an empty date counts as an
        // expected value and is not mistaken for a refusal.
        QVariant expected; // invalid: refused
    };
    // price holds 14 characters with 4 decimals: 999999999.9999 just fits, while 1000000000 would
    // be written with 15. Eighteen nines fit 64 bits as a whole number but not once 4 decimals are
    // added. Numbers and dates out of bounds are refused, whereas text is cut: the 21st character
    // of goodname is dropped without an error. Logical fields take T, Y, 1 and .T. and their
    // opposites, and empty text is false.
    const Case cases[] = {
        {"active", "T", true},
        {"active", "t", true},
        {"active", "Y", true},
        {"active", "y", true},
        {"active", ".T.", true},
        {"active", ".t.", true},
        {"active", "1", true},
        {"active", "F", false},
        {"active", "f", false},
        {"active", "N", false},
        {"active", "n", false},
        {"active", ".F.", false},
        {"active", ".f.", false},
        {"active", "0", false},
        {"active", "", false},
        {"active", "no", {}},
        {"active", "false", {}},
        {"active", "true", {}},
        {"active", "yes", {}},
        {"active", "2", {}},
        {"active", ".T", {}},
        {"active", "TF", {}},
        {"price", "12.34567", dec("12.3457")},
        {"price", "\"-1,234.5\"", dec("-1234.5")},
        {"price", "999999999.9999", dec("999999999.9999")},
        {"price", "1000000000", {}},
        {"price", "9999999999999999999", {}},
        {"price", "999999999999999999", {}},
        {"price", "1e3", {}},
        {"price", "", dec("0")},
        {"indate", "2024-02-29", QDate(2024, 2, 29)},
        {"indate", "", QDate()},
        {"indate", "2024-02-30", {}},
        {"indate", "garbage", {}},
        {"indate", "20240101", {}},
        {"indate", "2024/01/01", {}},
        {"cnt", "-5", -5},
        {"cnt", "2147483647", 2147483647},
        {"cnt", "2147483648", {}},
        {"cnt", "1.5", {}},
        {"goodname", "\"一二三四五六七八九十一二三四五六七八九十X\"", u"一二三四五六七八九十一二三四五六七八九十"_s},
    };
    const QString csv = folder.path() + u"/v.csv"_s;
    engine::DataSession session(db());
    for (const Case &c : cases) {
        const QString label = u"%1=%2"_s.arg(QString::fromLatin1(c.field), QString::fromUtf8(c.text));
        writeFile(csv, QByteArray("goodno,") + c.field + "\r\nG1," + c.text + "\r\n");
        // Each case starts from an empty table, so first() finds that case's row and a refused
        // case must leave the count at 0.
        ASSERT_TRUE(db().zap(u"GOODS"_s));
        QString err;
        const auto n = db().appendFromCsv(u"GOODS"_s, csv, &err);
        if (!c.expected.isValid()) {
            EXPECT_FALSE(n) << s(label);
            EXPECT_TRUE(err.contains(u"第 2 行"_s) && err.contains(QString::fromLatin1(c.field)) &&
                        err.contains(QString::fromUtf8(c.text).remove(u'"')))
                << s(label) << ": " << s(err);
            EXPECT_EQ(rowCount(db(), u"GOODS"_s), 0) << s(label);
            continue;
        }
        ASSERT_TRUE(n) << s(label) << ": " << s(err);
        engine::TableCursor *g = session.useTable(u"GOODS"_s);
        ASSERT_TRUE(g->first()) << s(label);
        const QVariant v = g->value(QString::fromLatin1(c.field));
        // value() would return goodname padded to its full width, so text is compared through
        // text(), which drops trailing blanks.
        if (c.expected.typeId() == QMetaType::QString)
            EXPECT_EQ(g->text(QString::fromLatin1(c.field)), c.expected.toString()) << s(label);
        else if (c.expected.metaType() == QMetaType::fromType<Decimal>())
            EXPECT_EQ(v.value<Decimal>(), c.expected.value<Decimal>()) << s(label);
        else
            EXPECT_EQ(v, c.expected) << s(label);
        // The cursor is closed before the next turn empties the table.
        session.close(u"GOODS"_s);
    }
}

TEST_F(EngineTest, CsvRecordsMustMatchTheHeader)
{
    const QString csv = folder.path() + u"/short.csv"_s;
    // The record for G1 is complete and comes before the short one, so the count of 0 below shows
    // that it was taken back too.
    writeFile(csv, "goodno,price\r\nG1,1\r\nG2\r\n");
    QString err;
    EXPECT_FALSE(db().appendFromCsv(u"GOODS"_s, csv, &err));
    EXPECT_TRUE(err.contains(u"第 3 行有 1 欄, 標題列有 2 欄"_s)) << s(err);
    EXPECT_TRUE(err.contains(csv)) << s(err);
    EXPECT_EQ(rowCount(db(), u"GOODS"_s), 0);
    // A header that names none of the table's fields would load rows of empty values.
    writeFile(csv, "tradeno,amount\r\nT1,1\r\n");
    // Unknown columns by themselves are no error, as the next file shows, so this refusal depends
    // on not one column being known.
    EXPECT_FALSE(db().appendFromCsv(u"GOODS"_s, csv, &err));
    EXPECT_TRUE(err.contains(u"標題列沒有資料表 GOODS 的欄位"_s)) << s(err);
    // A Big5 file when the caller says so; unknown columns are dropped.
    writeFile(csv, "goodno,goodname,unknown\r\nG1," + engine::big5::encode(u"舊系統品名"_s) + ",x\r\n");
    auto n = db().appendFromCsv(u"GOODS"_s, csv, &err, engine::TextEncoding::Big5);
    ASSERT_TRUE(n) << s(err);
    EXPECT_EQ(db().scalar(u"SELECT goodname FROM GOODS"_s).toString(), u"舊系統品名"_s);
    // The same file without the encoding argument is read as UTF-8 and refused; the engine does
    // not guess the encoding.
    EXPECT_FALSE(db().appendFromCsv(u"GOODS"_s, csv, &err));
    EXPECT_TRUE(err.contains(u"UTF-8"_s)) << s(err);
}

// Every field type written by copyToCsv is read back exactly, and a second export gives the same bytes.
TEST_F(EngineTest, CsvExportImportRoundTripIsExact)
{
    // One field for each type used here, so a type added to the engine needs a field and matching
    // values below to be covered.
    const engine::TableDef all{u"ALLTYPES"_s,
                               {{u"c"_s, FieldType::Char, 20, 0},
                                {u"n"_s, FieldType::Numeric, 12, 3},
                                {u"d"_s, FieldType::Date, 8, 0},
                                {u"t"_s, FieldType::DateTime, 8, 0},
                                {u"l"_s, FieldType::Logical, 1, 0},
                                {u"m"_s, FieldType::Memo, 4, 0},
                                {u"i"_s, FieldType::Integer, 4, 0}}};
    QString err;
    ASSERT_TRUE(db().createTempTable(all, &err)) << s(err);
    const QDateTime when(QDate(2024, 1, 2), QTime(3, 4, 5));
    // The values sit where CSV tends to lose something: commas, quotes and all three line ends
    // inside a memo, leading blanks, a memo of blanks only, empty dates, the first and last years,
    // and both ends of the 32-bit range. 99999999.999 fills the 12 characters of the numeric
    // field.
    const std::vector<QVariantList> rows = {
        {u"a,b \"q\""_s, dec("-1234.567"), QDate(2024, 2, 29), when, false, u"line1\r\nline2\rline3\nend \"x\", "_s,
         int(INT32_MIN)},
        {u"  leading"_s, dec("0"), QDate(), QDateTime(), true, QString(), 0},
        {u"中文名稱,逗號"_s, dec("99999999.999"), QDate(9999, 12, 31), when.addDays(400), true, u"  "_s,
         int(INT32_MAX)},
        {QString(), dec("-0.001"), QDate(1, 1, 1), QDateTime(), false, u"\""_s, -1},
    };
    {
        // The session is scoped so that its cursor is gone before the table is exported and
        // emptied.
        engine::DataSession session(db());
        engine::TableCursor *c = session.useTable(all.name);
        for (const QVariantList &r : rows)
            ASSERT_TRUE(c->append(r, &err)) << s(err);
    }
    const QString first = folder.path() + u"/all1.csv"_s, second = folder.path() + u"/all2.csv"_s;
    ASSERT_TRUE(db().copyToCsv(all.name, first, &err)) << s(err);
    ASSERT_TRUE(db().zap(all.name));
    const auto n = db().appendFromCsv(all.name, first, &err);
    ASSERT_TRUE(n) << s(err);
    EXPECT_EQ(*n, qint64(rows.size()));

    engine::DataSession session(db());
    engine::TableCursor *c = session.useTable(all.name);
    ASSERT_TRUE(c->first());
    // No tag is set, and the rows are expected back in the order they were appended, which is what
    // lets r index both sides.
    for (size_t r = 0; r < rows.size(); ++r, c->next()) {
        ASSERT_FALSE(c->eof()) << r;
        for (int f = 0; f < int(all.fields.size()); ++f) {
            QVariant expected;
            // The expected value goes through the same normalising as stored values, for example
            // padding to 20 blanks. The comparison therefore judges the trip through CSV and not
            // the storage rules.
            ASSERT_TRUE(engine::normalize(rows[r][f], all.fields[size_t(f)], &expected, &err));
            const QVariant got = c->value(f);
            // Decimal's == ignores the scale, so numbers are compared as text: a zero has to come
            // back as 0.000 with its three decimals.
            if (all.fields[size_t(f)].type == FieldType::Numeric)
                EXPECT_EQ(got.value<Decimal>().toString(), expected.value<Decimal>().toString()) << r << "," << f;
            else
                EXPECT_EQ(got, expected) << "row " << r << " field " << s(all.fields[size_t(f)].name);
        }
    }
    ASSERT_TRUE(db().copyToCsv(all.name, second, &err)) << s(err);
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Equal bytes also catch a change that reads back as an equal value, such as a number written
    // with fewer decimals.
    EXPECT_EQ(a.readAll(), b.readAll());
}

// --- all or nothing ---------------------------------------------------------------------------------------

TEST_F(EngineTest, HundredThousandCsvRowsLandWholeOrNotAtAll)
{
    engine::DataSession session(db());
    engine::TableCursor *g = session.useTable(u"GOODS"_s);
    // Rows that were there before the import must outlive every refused file, which an import that
    // cleared the table on failure would not manage.
    for (const char *no : {"KEEP1", "KEEP2", "KEEP3"})
        ASSERT_TRUE(g->append({QString::fromLatin1(no), u"x"_s}));
    // Builds the whole file in memory. An empty argument means a good value in that column, so
    // file({}, {}) has no bad row.
    auto file = [](const QByteArray &badPrice, const QByteArray &badDate) {
        QByteArray b = "goodno,goodname,price,indate,active\r\n";
        b.reserve(5'000'000);
        for (int i = 1; i <= 100'000; ++i) {
            const bool bad = i == 50'000;
            b += "G" + QByteArray::number(i) + ",品名 " + QByteArray::number(i) + "," +
                 (bad && !badPrice.isEmpty() ? badPrice : QByteArray::number(i % 1000) + ".25") + "," +
                 (bad && !badDate.isEmpty() ? badDate : QByteArray("2024-03-01")) + "," + (i % 2 ? "T" : "F") + "\r\n";
        }
        return b;
    };
    struct Case
    {
        const char *name;
        QByteArray price, date;
        const char16_t *field;
    };
    const Case bad[] = {
        {"number too wide", "12345678901234", {}, u"price"},
        {"day that does not exist", {}, "2024-02-30", u"indate"},
    };
    const QString csv = folder.path() + u"/big.csv"_s;
    for (const Case &c : bad) {
        writeFile(csv, file(c.price, c.date));
        QString err;
        EXPECT_FALSE(db().appendFromCsv(u"GOODS"_s, csv, &err)) << c.name;
        // Each bad case sets only one of the two texts, and the message has to quote that one.
        const QString value = QString::fromLatin1(c.price.isEmpty() ? c.date : c.price);
        EXPECT_TRUE(err.contains(u"第 50001 行"_s) && err.contains(QString::fromUtf16(c.field)) && err.contains(value))
            << c.name << ": " << s(err);
        // Checked after each file, so the second bad file and the good one both start from the
        // three kept rows.
        EXPECT_EQ(rowCount(db(), u"GOODS"_s), 3) << c.name;
    }
    writeFile(csv, file({}, {}));
    QString err;
    const auto n = db().appendFromCsv(u"GOODS"_s, csv, &err);
    ASSERT_TRUE(n) << s(err);
    EXPECT_EQ(*n, 100'000);
    EXPECT_EQ(rowCount(db(), u"GOODS"_s), 100'003);
    // Even numbers are written as F, half of 100,000. The KEEP rows have a false active as well,
    // and the LIKE keeps them out of the count.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS WHERE active = 0 AND goodno LIKE 'G%'"_s).toInt(), 50'000);
}

// Inside the caller's transaction a refused append undoes only its own rows; the caller's work stays and commits.
TEST_F(EngineTest, RefusedAppendInsideATransactionKeepsTheCallersWork)
{
    const QString csv = folder.path() + u"/bad.csv"_s;
    writeFile(csv, "goodno,price\r\nA1,1\r\nA2,x\r\n");
    engine::DataSession session(db());
    {
        engine::Transaction t(db());
        ASSERT_TRUE(session.useTable(u"OUTP"_s)->append({u"T1"_s}));
        QString err;
        EXPECT_FALSE(db().appendFromCsv(u"GOODS"_s, csv, &err));
        EXPECT_TRUE(err.contains(u"第 3 行"_s)) << s(err);
        // SQLite does not nest transactions, so a plain rollback by the append would end the
        // caller's transaction and take T1 with it.
        EXPECT_TRUE(db().inTransaction());
        ASSERT_TRUE(t.commit()) << s(t.error());
    }
    EXPECT_EQ(rowCount(db(), u"OUTP"_s), 1);
    EXPECT_EQ(rowCount(db(), u"GOODS"_s), 0);
}

// --- another data file ------------------------------------------------------------------------------------

TEST_F(EngineTest, AppendFromFileRefusesStoredValuesThatAreNotOfTheirType)
{
    struct Case
    {
        const char *name;
        const char *set; // SQL assignment on source row 3
        const char16_t *field;
        // The text the message must quote. For a price it is the number as a reader would see it,
        // not the stored integer.
        const char16_t *value;
    };
    // Prices are stored as whole units at 4 decimals, so 1.5 is a real where an integer belongs,
    // and 1000000000000000 units are 100000000000.0000, which needs 17 characters where the field
    // has 14. For the bytes that are not UTF-8, only the readable A in front is looked for.
    const Case cases[] = {
        {"day that does not exist", "indate = '2024-02-30'", u"indate", u"2024-02-30"},
        {"text in a date", "indate = 'garbage'", u"indate", u"garbage"},
        {"a date as a number", "indate = 20240101", u"indate", u"20240101"},
        {"text in a number", "price = 'abc'", u"price", u"abc"},
        {"a real in a number", "price = 1.5", u"price", u"1.5"},
        {"a number too wide for the target", "price = 1000000000000000", u"price", u"100000000000.0000"},
        {"logical other than 0/1", "active = 2", u"active", u"2"},
        {"integer beyond 32 bits", "cnt = 1099511627776", u"cnt", u"1099511627776"},
        {"text that is not UTF-8", "goodname = CAST(x'41FF80' AS TEXT)", u"goodname", u"A"},
    };
    testsupport::TempDataFolder old;
    buildDatabase(old.db(), testST());
    const QString file = old.path() + u"/data/st.db"_s;
    engine::DataSession os(old.db());
    // Five rows with the damage in the third: two good rows are read before the fault, and the
    // message has to give 3 as the source row.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(os.useTable(u"GOODS"_s)->append({u"OLD%1"_s.arg(i), u"舊"_s, dec("9.5")}));
    os.close(u"GOODS"_s);
    engine::DataSession session(db());
    ASSERT_TRUE(session.useTable(u"GOODS"_s)->append({u"KEEP"_s}));
    for (const Case &c : cases) {
        QString err;
        // The update is plain SQL, which goes past the checks a cursor makes on assignment and so
        // can store a value the engine would not write.
        ASSERT_TRUE(old.db().exec(u"UPDATE GOODS SET %1 WHERE recno = 3"_s.arg(QString::fromLatin1(c.set)), {}, &err))
            << s(err);
        EXPECT_FALSE(db().appendFromFile(u"GOODS"_s, file, u"GOODS"_s, &err)) << c.name;
        EXPECT_TRUE(err.contains(u"來源第 3 筆"_s) && err.contains(QString::fromUtf16(c.field)) &&
                    err.contains(QString::fromUtf16(c.value)))
            << c.name << ": " << s(err);
        // Only KEEP is left, so the two good rows read before the damaged one were withdrawn.
        EXPECT_EQ(rowCount(db(), u"GOODS"_s), 1) << c.name;
        // Put the row back as it was for the next case.
        ASSERT_TRUE(old.db().exec(u"UPDATE GOODS SET goodname = '舊', price = 95000, indate = '', active = 0, "
                                  "cnt = 0 WHERE recno = 3"_s,
                                  {}, &err))
            << s(err);
    }
    QString err;
    // With the row restored the same file is taken whole, which shows that each refusal above was
    // due to the changed value alone.
    const auto n = db().appendFromFile(u"GOODS"_s, file, u"GOODS"_s, &err);
    ASSERT_TRUE(n) << s(err);
    EXPECT_EQ(*n, 5);
    EXPECT_FALSE(db().appendFromFile(u"GOODS"_s, file, u"NOSUCH"_s, &err));
    EXPECT_TRUE(err.contains(u"NOSUCH"_s)) << s(err);
}

// A catalogue row outside what the engine can hold refuses the file, naming it: another file appended from,
// and a data folder opened.
TEST_F(EngineTest, BadCatalogueRowsRefuseTheFile)
{
    struct Case
    {
        const char *name;
        const char *row; // tbl, ordinal, name, type, width, decimals
    };
    // A numeric width has to hold the leading zero and the point besides the decimals: with 9
    // decimals 0.123456789 takes 11 characters, so a width of 10 is refused. Each row breaks one
    // rule of the catalogue, apart from the row with 50 decimals, which could not fit its width of
    // 30 either.
    const Case cases[] = {
        {"NULL type", "'GOODS', 1, 'price', NULL, 14, 4"},
        {"unknown letter", "'GOODS', 1, 'price', 'X', 14, 4"},
        {"two letters", "'GOODS', 1, 'price', 'NN', 14, 4"},
        {"decimals past 9", "'GOODS', 1, 'price', 'N', 30, 50"},
        {"no room for the point", "'GOODS', 1, 'price', 'N', 10, 9"},
        {"numeric too wide", "'GOODS', 1, 'price', 'N', 21, 0"},
        {"text of width 0", "'GOODS', 1, 'goodno', 'C', 0, 0"},
        {"text too wide", "'GOODS', 1, 'goodno', 'C', 255, 0"},
        {"width as text", "'GOODS', 1, 'goodno', 'C', 'ten', 0"},
        {"NULL name", "'GOODS', 1, NULL, 'C', 10, 0"},
    };
    // Nor does the engine write such a row itself.
    QString err;
    EXPECT_FALSE(db().createTable(u"ST"_s, {u"BADN"_s, {{u"n"_s, FieldType::Numeric, 30, 50}}}, &err));
    EXPECT_TRUE(err.contains(u"BADN"_s)) << s(err);
    // The refused definition must not stay known in memory either, or later calls would find a
    // table that was not created.
    EXPECT_FALSE(db().table(u"BADN"_s));
    for (const Case &c : cases) {
        // A new directory for each case, removed at the end of the turn, so no file or folder of
        // an earlier case can be opened by mistake.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"st.db"_s);
        sqlite3 *raw = nullptr;
        // The file is made with SQLite directly because the engine would not write such a
        // catalogue.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
        // A foreign file's catalogue need not carry our NOT NULL constraints.
        const QByteArray sql = QByteArray("CREATE TABLE _cat_tables (ordinal INTEGER PRIMARY KEY, name TEXT);"
                                          "CREATE TABLE _cat_fields (tbl, ordinal, name, type, width, decimals);"
                                          "INSERT INTO _cat_tables (name) VALUES ('GOODS');"
                                          "CREATE TABLE GOODS (recno INTEGER PRIMARY KEY, goodno TEXT, price INTEGER);"
                                          "INSERT INTO GOODS (goodno, price) VALUES ('A', 1);"
                                          "INSERT INTO _cat_fields VALUES (") +
                               c.row + ");";
        // The columns of _cat_fields have no declared type, so SQLite keeps NULL and the text ten
        // exactly as given.
        ASSERT_EQ(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
        // Closed before the engine opens the file, and before it is copied, so that what is read
        // is complete.
        sqlite3_close(raw);
        EXPECT_FALSE(db().appendFromFile(u"GOODS"_s, file, u"GOODS"_s, &err)) << c.name;
        EXPECT_TRUE(err.contains(file) && err.contains(u"資料目錄"_s)) << c.name << ": " << s(err);
        EXPECT_EQ(rowCount(db(), u"GOODS"_s), 0) << c.name;

        // The same file as the main database of a data folder.
        QDir(dir.path()).mkpath(u"data"_s);
        ASSERT_TRUE(QFile::copy(file, dir.filePath(u"data/st.db"_s)));
        const auto opened = testsupport::openDataFolder(dir.path(), u"tmp"_s, &err);
        EXPECT_FALSE(opened) << c.name;
        // err is reused from the append above. The path with data/ in it differs from the one
        // named there, so a stale message cannot satisfy this check.
        EXPECT_TRUE(err.contains(dir.filePath(u"data/st.db"_s))) << c.name << ": " << s(err);
    }
}

// --- stored values of damaged files -----------------------------------------------------------------------

// Bytes that are not UTF-8 in a stored C value read as U+FFFD (one per bad byte), within the field's width.
TEST_F(EngineTest, StoredTextThatIsNotUtf8ReadsWithinTheFieldWidth)
{
    const QString bad(1, QChar(0xFFFD));
    struct Case
    {
        const char *name;
        // Inserted with CAST(? AS TEXT), which relabels the bytes as text without checking that
        // they are valid UTF-8.
        QByteArray bytes;
        QString text; // null: only the width and the replacement are checked
    };
    // The replacement character counts as two bytes of width, so ten of them fill the 20 bytes of
    // goodno, whether 30 or 100,000 bad bytes are stored. Where text is left null, the number of
    // replacements is not laid down, only that there is at least one.
    const Case cases[] = {
        {"100,000 continuation bytes", QByteArray(100'000, '\x80'), bad.repeated(10)},
        {"30 continuation bytes", QByteArray(30, '\x80'), bad.repeated(10)},
        {"one bad byte among ASCII",
         "AB\xFF"
         "CD",
         u"AB"_s + bad + u"CD"_s},
        {"bad bytes after Chinese", "\xE4\xB8\xAD\x80\x80", u"中"_s + bad + bad},
        {"cut sequence", "AB\xE4\xB8", {}},
        {"overlong form",
         "\xC0\xAF"
         "A",
         {}},
        {"surrogate", "\xED\xA0\x80", {}},
        {"well-formed", "中文 AB", u"中文 AB"_s},
    };
    engine::DataSession session(db());
    for (const Case &c : cases) {
        QString err;
        ASSERT_TRUE(db().zap(u"GOODS"_s));
        // goodno is C(20): the damaged value goes in as raw bytes, as another program could have left it.
        ASSERT_TRUE(db().exec(u"INSERT INTO GOODS (goodno) VALUES (CAST(? AS TEXT))"_s, {c.bytes}, &err)) << s(err);
        engine::TableCursor *g = session.useTable(u"GOODS"_s);
        ASSERT_TRUE(g->first()) << c.name;
        const QString v = g->value(u"goodno"_s).toString();
        // The width is exactly 20 in every case: short values are padded after the replacement and
        // long ones cut, so code that relies on fixed-width text also works on damaged rows.
        EXPECT_EQ(engine::big5::width(v), 20) << c.name;
        // isNull() and not isEmpty(): null marks a case without an expected text, while an empty
        // string would still be a text to compare.
        if (!c.text.isNull())
            EXPECT_EQ(g->text(u"goodno"_s), c.text) << c.name;
        else
            EXPECT_TRUE(v.contains(bad)) << c.name;
        session.close(u"GOODS"_s);
    }
}
