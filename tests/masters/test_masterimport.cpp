// The goods and customer imports on files the tests write: TXT in Big5 at fixed widths, CSV with a heading
// line, .xlsx sheets; modes 忽略 and 取代 against new, existing and repeated codes; refusals of the map, the
// path and damaged files; a failed commit.

#include "database/builders.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "masters/masterimport.h"
#include "masters/xlsreader.h"
#include "runtime/dates.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/runtimestate.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zlib.h>

using namespace Qt::StringLiterals;
using masters::ImportKind;
using masters::ImportMode;

namespace {

using Row = QStringList;

// Each test starts from its own temporary database with one goods row, A001. It writes a file with
// write() or save(), imports it with run(), and reads the result back through goodsRow(),
// goodsCount() or text().
class MasterImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
        // A001 is the existing row that the modes must keep or overwrite. Its price of 500000 is
        // 50 in stored ten-thousandths.
        ASSERT_TRUE(db().exec(u"INSERT INTO goods (goodno, goodname, spec, listprice, lastin) "
                              "VALUES ('A001', '舊名', '舊規格', 500000, '2024-01-02')"_s,
                              {}, &err))
            << err.toStdString();
    }
    engine::Database &db() { return m_folder.db(); }
    QString file(const QString &name) const { return m_folder.path() + u'/' + name; }

    QString text(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toString(); }
    // A count and not a yes or no, so that a code inserted twice shows up as 2.
    int goodsCount(const QString &code)
    {
        return db().scalar(u"SELECT COUNT(*) FROM goods WHERE goodno = ?"_s, {code}).toInt();
    }
    // In SQL, joining with NULL gives NULL, which would come back as an empty string. An expected
    // value such as 乙||205000|2025-03-02 therefore also proves that the unnamed spec was stored as
    // empty text and not as NULL.
    QString goodsRow(const QString &code)
    {
        return text(u"SELECT goodname || '|' || spec || '|' || listprice || '|' || lastin FROM goods "
                    "WHERE goodno = ? ORDER BY recno LIMIT 1"_s,
                    {code});
    }

    // The file of the rows in a kind: TXT at the widths, CSV and sheets after a heading line.
    QString write(ImportKind kind, const QList<Row> &rows, const std::vector<int> &widths)
    {
        // Only this kind uses the widths, and it needs one for each value of a row; the other
        // kinds may be given an empty list.
        if (kind == ImportKind::Txt) {
            QByteArray bytes;
            for (const Row &r : rows) {
                QString line;
                for (qsizetype i = 0; i < r.size(); ++i)
                    line += engine::big5::pad(r[i], widths[size_t(i)]);
                bytes += engine::big5::encode(line) + "\r\n";
            }
            return save(u"in.txt"_s, bytes);
        }
        if (kind == ImportKind::Csv) {
            // The heading is fixed at four columns whatever the rows hold; the import passes over
            // this line.
            QString all = u"代號,名稱,售價,其他\r\n"_s;
            for (const Row &r : rows) {
                // Every value is quoted and its own quotes doubled, so commas and line breaks
                // inside a value stay part of it: a"b is written as "a""b".
                QStringList quoted;
                for (const QString &v : r)
                    quoted << u'"' + QString(v).replace(u'"', u"\"\""_s) + u'"';
                all += quoted.join(u',') + u"\r\n"_s;
            }
            return save(u"in.csv"_s, engine::big5::encode(all));
        }
        const QString path = file(u"in.xlsx"_s);
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        // The heading takes the first sheet row, so data row r goes to r + 1.
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        worksheet_write_string(ws, 0, 0, "代號", nullptr);
        for (qsizetype r = 0; r < rows.size(); ++r)
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                const QString v = rows[r][c];
                // Numeric text becomes a number cell, as a user's sheet would have it, so 20250301
                // and 45717 reach the import as numbers. The code column always stays text, and an
                // empty value leaves its cell out altogether.
                bool number = false;
                const double d = v.toDouble(&number);
                if (number && c > 0)
                    worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), d, nullptr);
                else if (!v.isEmpty())
                    worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toUtf8().constData(), nullptr);
            }
        // Closing is what writes the file, so it must come before the path is handed back.
        EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
        return path;
    }
    QString save(const QString &name, const QByteArray &bytes)
    {
        // The file is emptied first, so a shorter text leaves no tail of an earlier one; it is
        // closed when f goes out of scope on return.
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return f.fileName();
    }

    // Runs the goods import without a window. The slots name the columns after the code, which is
    // always the first column of the file and is not listed.
    QString run(ImportKind kind, const QString &path, ImportMode mode, const QStringList &slots)
    {
        masters::ImportRun r;
        r.kind = kind;
        r.path = path;
        r.mode = mode;
        // The names start at index 1, so slots[0] belongs to the second column of the file.
        for (qsizetype i = 0; i < slots.size(); ++i)
            r.names[size_t(i + 1)] = slots[i];
        return masters::runImport(db(), masters::goodsImportTarget(), r);
    }

    testsupport::TempDataFolder m_folder;
    testsupport::ScopedRuntimeState m_state;
};

// The expected rows are written in the form goodsRow() returns, with the price in stored units:
// 20.5 is 205000.
struct ModeCase
{
    ImportKind kind;
    ImportMode mode;
    const char *a001; // goodname|spec|listprice (units)|lastin
    const char *b001;
};

// Takes the helpers from the fixture and the case from the parameter, so each combination of kind
// and mode runs on a fresh database.
class ImportModes : public MasterImportTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Slot 3 is left empty on purpose: the price column follows the name column directly.
TEST_P(ImportModes, AppliesNewExistingAndRepeatedCodes)
{
    const ModeCase c = GetParam();
    const std::vector<int> widths{20, 40, 14, 8};
    // A001 exists already, and B001 comes twice. 忽略 keeps the old A001 and the first B001, because
    // by the second line the code is already there. 取代 lets the second B001 win, and its empty
    // date clears the 2025-03-02 of the first.
    const QList<Row> rows{{u"A001"_s, u"新名"_s, u"10"_s, u"20250301"_s},
                          {u"B001"_s, u"乙"_s, u"20.5"_s, u"20250302"_s},
                          {u"B001"_s, u"乙二"_s, u"30"_s, u""_s},
                          {u""_s, u"無代號"_s, u"1"_s, u""_s}};
    const QString path = write(c.kind, rows, widths);
    // The field names are typed in mixed case and still find their columns.
    EXPECT_EQ(run(c.kind, path, c.mode, {u"GoodName"_s, u""_s, u"LISTPRICE"_s, u"lastin"_s}), u"S 更新完成"_s);
    EXPECT_EQ(goodsRow(u"A001"_s), QString::fromUtf8(c.a001));
    EXPECT_EQ(goodsRow(u"B001"_s), QString::fromUtf8(c.b001));
    EXPECT_EQ(goodsCount(u"B001"_s), 1);
    EXPECT_EQ(goodsCount(u""_s), 0) << "a row without a code is passed over";
}

// The expected rows differ by mode only: the three kinds of file must lead to the same result.
INSTANTIATE_TEST_SUITE_P(
    KindsAndModes, ImportModes,
    ::testing::Values(
        ModeCase{ImportKind::Txt, ImportMode::Ignore, "舊名|舊規格|500000|2024-01-02", "乙||205000|2025-03-02"},
        ModeCase{ImportKind::Txt, ImportMode::Replace, "新名|舊規格|100000|2025-03-01", "乙二||300000|"},
        ModeCase{ImportKind::Csv, ImportMode::Ignore, "舊名|舊規格|500000|2024-01-02", "乙||205000|2025-03-02"},
        ModeCase{ImportKind::Csv, ImportMode::Replace, "新名|舊規格|100000|2025-03-01", "乙二||300000|"},
        ModeCase{ImportKind::Xls, ImportMode::Ignore, "舊名|舊規格|500000|2024-01-02", "乙||205000|2025-03-02"},
        ModeCase{ImportKind::Xls, ImportMode::Replace, "新名|舊規格|100000|2025-03-01", "乙二||300000|"}));

TEST_F(MasterImportTest, EmptyValuesClearNamedFieldsAndCodesMatchExactly)
{
    const std::vector<int> widths{20, 40, 14, 8};
    // Three codes that differ only in case or in a leading space. The padding after a code is
    // dropped, but nothing else is evened out, so the last two rows become goods of their own and
    // only the first updates A001.
    const QString path = write(ImportKind::Txt,
                               {{u"A001"_s, u""_s, u""_s, u""_s},
                                {u"a001"_s, u"小寫"_s, u"1"_s, u""_s},
                                {u" A001"_s, u"前空白"_s, u"2"_s, u""_s}},
                               widths);
    EXPECT_EQ(run(ImportKind::Txt, path, ImportMode::Replace, {u"goodname"_s, u"listprice"_s, u"lastin"_s}),
              u"S 更新完成"_s);
    // The price clears to 0 and the name and date to empty text, while spec, which no slot names,
    // keeps its value.
    EXPECT_EQ(goodsRow(u"A001"_s), u"|舊規格|0|"_s) << "empty values clear, unnamed fields keep";
    EXPECT_EQ(goodsRow(u"a001"_s), u"小寫||10000|"_s);
    EXPECT_EQ(goodsRow(u" A001"_s), u"前空白||20000|"_s);
    EXPECT_EQ(goodsCount(u"A001"_s), 1);
}

TEST_F(MasterImportTest, RefusesTheMapAndThePathBeforeReadingAnything)
{
    const QString txt = write(ImportKind::Txt, {{u"Z001"_s, u"新"_s}}, {20, 40});
    // A folder with .txt in its name holds a file without an extension, so only the folder part of
    // the path can match the kind.
    QDir().mkpath(file(u"old.txt"_s));
    const QString inTxtFolder = save(u"old.txt/list"_s, engine::big5::encode(u"Z002"_s));
    // Each case breaks one rule on a file that would otherwise import. A repeated name is reported
    // as it was typed the second time, and naming the code field counts as a repeat too, since the
    // first column already holds it. Text that is more than a field name is refused as an unknown
    // field.
    struct Case
    {
        ImportKind kind;
        QString path;
        QStringList slots;
        QString expected;
    } cases[] = {
        {ImportKind::None, txt, {u"goodname"_s}, u"S須選擇標準型態"_s},
        {ImportKind::Txt, u"C:\\TEMP\\"_s, {u"goodname"_s}, u"S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s},
        {ImportKind::Csv, txt, {u"goodname"_s}, u"S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s},
        {ImportKind::Txt, txt, {u"goodname"_s, u"GOODNAME"_s}, u"S 欄位建立已有重複，請檢查GOODNAME"_s},
        {ImportKind::Txt, txt, {u"spec"_s, u"GoodNo"_s}, u"S 欄位建立已有重複，請檢查GoodNo"_s},
        {ImportKind::Txt, txt, {u"goodname\"; DROP TABLE goods; --"_s}, u"S貨品基本資料無此欄位，請重新輸入"_s},
        {ImportKind::Txt, txt, {u"goodnam"_s}, u"S貨品基本資料無此欄位，請重新輸入"_s},
    };
    // After each refusal neither the new code Z001 nor a change to A001 may be in the table.
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.kind, c.path, ImportMode::Replace, c.slots), c.expected) << c.path.toStdString();
        EXPECT_EQ(goodsCount(u"Z001"_s), 0);
        EXPECT_EQ(goodsRow(u"A001"_s), u"舊名|舊規格|500000|2024-01-02"_s);
    }
    // The extension is looked for anywhere in the upper-cased path, the file opened as typed.
    EXPECT_TRUE(masters::pathMatchesKind(file(u"a.xlsx"_s), ImportKind::Xls));
    // No slots are named, so the file needs only its code; the single line has neither padding nor
    // a line end.
    EXPECT_EQ(run(ImportKind::Txt, inTxtFolder, ImportMode::Replace, {}), u"S 更新完成"_s);
    EXPECT_EQ(goodsCount(u"Z002"_s), 1);
}

TEST_F(MasterImportTest, DamagedFilesAndBadValuesChangeNothing)
{
    // A valid sheet with Z001 in it; half of its bytes make the cut file below, so that case fails
    // for being cut and not for what it holds.
    const QByteArray goodSheet = [&] {
        QFile f(write(ImportKind::Xls, {{u"Z001"_s, u"新"_s, u"1"_s}}, {}));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    struct Case
    {
        ImportKind kind;
        QString name;
        QByteArray bytes;
        QString expectedStart;
    } cases[] = {
        {ImportKind::Txt, u"bad.txt"_s, "Z001\xff\xff\xff", u"S匯入檔案無法讀取"_s},
        {ImportKind::Csv, u"bad.csv"_s, "h\r\nZ001,\"open", u"S匯入檔案無法讀取"_s},
        {ImportKind::Xls, u"cut.xlsx"_s, goodSheet.left(goodSheet.size() / 2), u"S匯入檔案無法讀取"_s},
        {ImportKind::Xls, u"junk.xlsx"_s, QByteArray("PK\x03\x04", 4) + QByteArray(300, 'x'), u"S匯入檔案無法讀取"_s},
        {ImportKind::Xls, u"junk.xls"_s, QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, '\x01'),
         u"S匯入檔案無法讀取"_s},
        {ImportKind::Xls, u"text.xls"_s, "Z001,abc", u"S匯入檔案無法讀取"_s},
        {ImportKind::Csv, u"price.csv"_s, "h\r\nZ001,新,1\r\nZ002,舊,abc\r\n",
         u"S匯入檔案第 3 行, 欄位 listprice 的值「abc」不是數字"_s},
        {ImportKind::Csv, u"wide.csv"_s, "h\r\nZ001,新,123456789012345\r\n",
         u"S匯入檔案第 2 行, 欄位 listprice 的值「123456789012345」超過欄位寬度 N(14,4)"_s},
        // A code wider than its field would update the goods its first 20 bytes name.
        {ImportKind::Csv, u"code.csv"_s, "h\r\nZ001,新,1\r\nZ001AAAAAAAAAAAAAAAABBBBBBBBBBBBBBBBBBBBB,舊,2\r\n",
         u"S匯入檔案第 3 行, 欄位 goodno 的值「Z001AAAAAAAAAAAAAAAABBBBBBBBBBBBBBBBBBBBB」超過欄位寬度 C(20)"_s},
    };
    for (const Case &c : cases) {
        // The CSV texts stand in the source as UTF-8 and are turned into Big5 here. The other
        // kinds go out byte for byte, so the \xff bytes reach the reader as they are.
        QByteArray bytes = c.bytes;
        if (c.kind == ImportKind::Csv)
            bytes = engine::big5::encode(QString::fromUtf8(bytes));
        const QString path = save(c.name, bytes);
        // Only the start is compared, since the message may go on with the detail of the failure.
        EXPECT_TRUE(run(c.kind, path, ImportMode::Replace, {u"goodname"_s, u"listprice"_s}).startsWith(c.expectedStart))
            << c.name.toStdString();
        EXPECT_EQ(goodsCount(u"Z001"_s), 0) << c.name.toStdString();
    }
    EXPECT_TRUE(run(ImportKind::Txt, file(u"none.txt"_s), ImportMode::Replace, {}).startsWith(u"S匯入檔案無法讀取"_s));
}

TEST_F(MasterImportTest, AFailedCommitLeavesTheMasterAsBefore)
{
    // The trigger makes the database itself refuse one code, an error that no check of the file
    // can find beforehand.
    ASSERT_TRUE(db().exec(u"CREATE TRIGGER refuse BEFORE INSERT ON goods WHEN NEW.goodno = 'BAD' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    // BAD is the last row, after a change to A001 and a new C001; both have to be undone along
    // with it.
    const QString path =
        write(ImportKind::Csv, {{u"A001"_s, u"新名"_s}, {u"C001"_s, u"丙"_s}, {u"BAD"_s, u"壞"_s}}, {});
    EXPECT_EQ(run(ImportKind::Csv, path, ImportMode::Replace, {u"goodname"_s}), u"S存檔不成功,請重存!"_s);
    EXPECT_EQ(goodsRow(u"A001"_s), u"舊名|舊規格|500000|2024-01-02"_s);
    EXPECT_EQ(goodsCount(u"C001"_s), 0);
}

TEST_F(MasterImportTest, TextFieldsLoseControlCharactersMemosKeepLineBreaks)
{
    // 300 characters against a memo length of 250: a memo that is too long is cut, where a code
    // that is too long refuses the file.
    const QString longMemo = QString(300, u'備');
    const QString path = write(
        ImportKind::Csv, {{u"Z001"_s, u"甲\r\n乙\x01丙"_s, u"第一行\r\n第二行"_s}, {u"Z002"_s, u"丁"_s, longMemo}}, {});
    EXPECT_EQ(run(ImportKind::Csv, path, ImportMode::Replace, {u"goodname"_s, u"desc1"_s}), u"S 更新完成"_s);
    // Each control character becomes one space, so the line break leaves two and \x01 leaves one.
    EXPECT_EQ(text(u"SELECT goodname FROM goods WHERE goodno = 'Z001'"_s), u"甲  乙 丙"_s);
    EXPECT_EQ(text(u"SELECT desc1 FROM goods WHERE goodno = 'Z001'"_s), u"第一行\r\n第二行"_s);
    EXPECT_EQ(text(u"SELECT desc1 FROM goods WHERE goodno = 'Z002'"_s), longMemo.left(250));
}

TEST_F(MasterImportTest, SlotsShowTheMastersDefinitions)
{
    // The typed name is trimmed and its case ignored, but it must be a whole field name: good is
    // refused although goodname begins with it. The same name can be valid for one master and
    // refused for the other.
    struct Case
    {
        const masters::MasterImportTarget *target;
        QString typed;
        QString shown; // type, length, decimals; empty: refused
    } cases[] = {
        {&masters::goodsImportTarget(), u" ListPrice "_s, u"N 14 4"_s},
        {&masters::goodsImportTarget(), u"desc1"_s, u"C 250 0"_s},
        {&masters::goodsImportTarget(), u"lastin"_s, u"D 8 0"_s},
        {&masters::goodsImportTarget(), u"bmark"_s, u"I 4 0"_s},
        {&masters::goodsImportTarget(), u"good"_s, u""_s},
        {&masters::customerImportTarget(), u"ctmno"_s, u"C 10 0"_s},
        {&masters::customerImportTarget(), u"goodname"_s, u""_s},
    };
    for (const Case &c : cases) {
        // An empty result means the name was refused, and it is shown as an empty string to match
        // the case.
        const auto slot = masters::importSlotFor(db(), *c.target, c.typed);
        const QString shown = slot ? u"%1 %2 %3"_s.arg(slot->type).arg(slot->length).arg(slot->decimals) : QString();
        EXPECT_EQ(shown, c.shown) << c.typed.toStdString();
    }
    EXPECT_EQ(masters::keySlot(db(), masters::goodsImportTarget()).length, 20);
}

} // namespace

namespace {

// The forms accepted depend on the kind. TXT takes only eight digits: 2025-3-1 fills the eight
// places exactly and is still refused. CSV also takes dashes and slashes, with or without leading
// zeros. A sheet holds a date as a day number, and 45717 is 1 March 2025.
TEST_F(MasterImportTest, DateFormsByKind)
{
    struct Case
    {
        ImportKind kind;
        QString text;
        QString stored; // lastin, or "!" when the run is refused
    } cases[] = {
        {ImportKind::Txt, u"20250301"_s, u"2025-03-01"_s},
        {ImportKind::Txt, u"2025-3-1"_s, u"!"_s},
        {ImportKind::Csv, u"2025-03-01"_s, u"2025-03-01"_s},
        {ImportKind::Csv, u"2025/3/1"_s, u"2025-03-01"_s},
        {ImportKind::Csv, u"20250301"_s, u"2025-03-01"_s},
        {ImportKind::Csv, u"2025-02-30"_s, u"!"_s},
        {ImportKind::Csv, u"明天"_s, u"!"_s},
        {ImportKind::Xls, u"45717"_s, u"2025-03-01"_s},
    };
    for (const Case &c : cases) {
        const QString path = write(c.kind, {{u"D001"_s, c.text}}, {20, 8});
        const QString result = run(c.kind, path, ImportMode::Replace, {u"lastin"_s});
        // A refused date refuses the whole run, so the code must not be there either.
        if (c.stored == u"!"_s) {
            EXPECT_TRUE(result.contains(u"不是日期"_s)) << result.toStdString();
            EXPECT_EQ(goodsCount(u"D001"_s), 0);
        } else {
            EXPECT_EQ(result, u"S 更新完成"_s) << c.text.toStdString();
            EXPECT_EQ(text(u"SELECT lastin FROM goods WHERE goodno = 'D001'"_s), c.stored) << c.text.toStdString();
        }
        // Every case uses the same code, so the row is removed to let the next case start without
        // it.
        db().exec(u"DELETE FROM goods WHERE goodno = 'D001'"_s);
    }
}

// A date in the date boxes' form is read in the date format of the settings.
TEST_F(MasterImportTest, DatesInTheDateBoxesFormOfEachDateFormat)
{
    // The setting is made before dtoc writes the date, so the text is in the format the import
    // then reads.
    for (const QString &format : {u"0"_s, u"1"_s, u"2"_s, u"3"_s}) {
        SCOPED_TRACE(format.toStdString());
        runtime::Settings::instance().setMark(u'1', 31, 1, format);
        // Day 7 and month 3 could each stand for the other, so a reading in the wrong order would
        // store 2025-07-03 and fail.
        const QString path = write(ImportKind::Csv, {{u"D001"_s, runtime::dtoc(QDate(2025, 3, 7))}}, {20, 10});
        EXPECT_EQ(run(ImportKind::Csv, path, ImportMode::Replace, {u"lastin"_s}), u"S 更新完成"_s);
        EXPECT_EQ(text(u"SELECT lastin FROM goods WHERE goodno = 'D001'"_s), u"2025-03-07"_s);
        db().exec(u"DELETE FROM goods WHERE goodno = 'D001'"_s);
    }
}

} // namespace

namespace {

// A small sheet in the older binary format (kept beside the tests: nothing here writes that format).
TEST_F(MasterImportTest, ReadsTheOlderSheetFormat)
{
    const QString kept = QStringLiteral(VEZIZ_SOURCE_DIR "/tests/masters/data/goods.xls");
    // The prices come back in stored units: 125000 is 12.5 and 30000 is 3.
    EXPECT_EQ(run(ImportKind::Xls, kept, ImportMode::Replace, {u"goodname"_s, u"listprice"_s}), u"S 更新完成"_s);
    EXPECT_EQ(text(u"SELECT goodname || '/' || listprice FROM goods WHERE goodno = 'X001'"_s), u"甲貨/125000"_s);
    EXPECT_EQ(text(u"SELECT goodname || '/' || listprice FROM goods WHERE goodno = 'X002'"_s), u"乙貨/30000"_s);
    EXPECT_EQ(goodsCount(u"代號"_s), 0) << "the heading row is not applied";
}

TEST_F(MasterImportTest, TheOlderSheetIsReadApartFromTheProgramWithinItsLimits)
{
    const QString kept = QStringLiteral(VEZIZ_SOURCE_DIR "/tests/masters/data/goods.xls");
    QList<masters::SheetCell> cells;
    // Called for each cell as it is read; returning true goes on to the next one.
    const auto take = [&](const masters::SheetCell &c, QString *) {
        cells << c;
        return true;
    };
    QString error;
    ASSERT_TRUE(masters::readXlsCells(kept, take, &error)) << error.toStdString();
    ASSERT_FALSE(cells.isEmpty());
    // Rows count from 0 and the reader hands over the heading like any other row; leaving it out
    // is up to the import.
    EXPECT_EQ(cells.first().row, 0u);
    EXPECT_EQ(cells.first().text, u"代號"_s);
    // A reader that runs out of memory (as on a hostile file) ends alone: the program gets a message naming
    // the file and goes on.
    cells.clear();
    EXPECT_FALSE(masters::readXlsCells(kept, take, &error, {0, 30}));
    EXPECT_TRUE(error.contains(u"goods.xls"_s)) << error.toStdString();
    // A refused cell ends the reading with the refusal.
    error.clear();
    // The callback's text must come back unchanged as the error, so that a caller can say why it
    // stopped the reading.
    EXPECT_FALSE(masters::readXlsCells(
        kept,
        [](const masters::SheetCell &, QString *why) {
            *why = u"no"_s;
            return false;
        },
        &error));
    // error was cleared before the call, so the text can only come from the callback.
    EXPECT_EQ(error, u"no"_s);
}

} // namespace

namespace {

// A .xlsx archive made by hand: its members deflated, their sizes as the writer declares them (the last
// member's unpacked size declared as `lastSize` when given: what a zip bomb declares, without the test making
// the bytes).
QByteArray zipOf(const QList<std::pair<QByteArray, QByteArray>> &members, quint32 lastSize = 0)
{
    // Two parts grow side by side: out takes each member's header and packed bytes, directory
    // takes an entry for each member and is put after the last of them.
    QByteArray out, directory;
    // Zip numbers are stored with the low byte first: 0x1234 becomes 34 12.
    auto u16 = [](quint32 v) {
        QByteArray b(2, '\0');
        b[0] = char(v & 0xff);
        b[1] = char(v >> 8 & 0xff);
        return b;
    };
    // The low half goes first, in keeping with u16.
    auto u32 = [&](quint32 v) { return u16(v & 0xffff) + u16(v >> 16); };
    for (const auto &[name, data] : members) {
        // compressBound gives the largest size the packed data can have, so a single deflate call
        // with Z_FINISH has room to complete.
        QByteArray packed(int(compressBound(uLong(data.size()))), '\0');
        z_stream z{};
        // Negative window bits give a bare deflate stream without the zlib header and trailer,
        // which is what a zip member holds.
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        z.avail_in = uInt(data.size());
        z.next_out = reinterpret_cast<Bytef *>(packed.data());
        z.avail_out = uInt(packed.size());
        deflate(&z, Z_FINISH);
        // Cut to the bytes really written, before the size is put into the headers.
        packed.resize(qsizetype(z.total_out));
        deflateEnd(&z);
        // Taken over the real data, so it does not follow a size declared through lastSize.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
        // The fields that the member's own header and its directory entry have in common. Building
        // them once makes both declare the same sizes, including lastSize for the last member; a
        // lastSize of 0 means the true size.
        const QByteArray common = u16(20) + u16(0) + u16(8) + u32(0) + u32(crc) + u32(quint32(packed.size())) +
                                  u32(lastSize && name == members.last().first ? lastSize : quint32(data.size())) +
                                  u16(quint32(name.size())) + u16(0);
        // The entry records where its member starts, which is the length of out at this moment, so
        // it has to be built before the member is appended.
        directory +=
            u32(0x02014b50) + u16(20) + common + u16(0) + u16(0) + u16(0) + u32(0) + u32(quint32(out.size())) + name;
        out += u32(0x04034b50) + common + name + packed;
    }
    // The end record needs the place where the directory begins, taken before the directory is
    // added.
    const quint32 at = quint32(out.size());
    out += directory + u32(0x06054b50) + u16(0) + u16(0) + u16(quint32(members.size())) + u16(quint32(members.size())) +
           u32(quint32(directory.size())) + u32(at) + u16(0);
    return out;
}

// Wraps ready-made row elements in the smallest sheet these tests need; the rows go in as they
// are, so the caller has to pass valid XML.
QByteArray sheetXml(const QByteArray &rows)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

const QByteArray kWorkbook = "<?xml version=\"1.0\"?><workbook><sheets><sheet name=\"a\"/></sheets></workbook>";

} // namespace

TEST_F(MasterImportTest, HostileFilesAreRefusedWithTheLimitTheyBreak)
{
    // Every sheet begins with this ordinary heading row, so the row under test comes after a good
    // one.
    QByteArray wideRows, manyRows, header = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>h</t></is></c></row>";
    // Twenty thousand one-cell rows in the last column: each would be padded to 16,384 cells.
    for (int r = 2; r <= 20001; ++r)
        wideRows +=
            "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    // 200,001 empty rows, one more than the 200,000 allowed even when the heading is not counted.
    for (int r = 2; r <= 200002; ++r)
        manyRows += "<row/>";
    struct Case
    {
        const char *why;
        QByteArray bytes;
        QString message;
    };
    // In the first case only the declared size is too large, 129 MB against the 128 allowed, while
    // the member itself is tiny, so the refusal has to come from the declaration. XFD is column
    // 16384, far past the 256 allowed, and the message names row 2, the first that uses it.
    const Case cases[] = {
        {"a zip bomb: a sheet that unpacks past the bound",
         zipOf({{"xl/workbook.xml", kWorkbook}, {"xl/worksheets/sheet1.xml", sheetXml(header)}}, 129u << 20),
         u"試算表檔解開後超過 128 MB,無法匯入"_s},
        {"cells far to the right",
         zipOf({{"xl/workbook.xml", kWorkbook}, {"xl/worksheets/sheet1.xml", sheetXml(header + wideRows)}}),
         u"試算表檔第 2 列用到第 16384 欄,超過可匯入的 256 欄"_s},
        {"more rows than a list",
         zipOf({{"xl/workbook.xml", kWorkbook}, {"xl/worksheets/sheet1.xml", sheetXml(header + manyRows)}}),
         u"試算表檔超過可匯入的 200000 列"_s},
    };
    // The whole message is compared, so a file refused for some other reason than its own limit
    // fails the test.
    for (const Case &c : cases) {
        const QString path = save(u"hostile.xlsx"_s, c.bytes);
        EXPECT_EQ(run(ImportKind::Xls, path, ImportMode::Replace, {u"goodname"_s}),
                  u"S匯入檔案無法讀取,未更新任何資料: "_s + c.message)
            << c.why;
    }
    // A text file past the bound is refused before it is read.
    for (const auto &[kind, name] :
         {std::pair{ImportKind::Csv, u"big.csv"_s}, std::pair{ImportKind::Txt, u"big.txt"_s}}) {
        const QString big = file(name);
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file gets its length without any content being written: 65 MB, just over the 64
        // allowed.
        ASSERT_TRUE(f.resize(65LL * 1024 * 1024));
        f.close();
        // The message gives the full path and the limit, and says that nothing was updated.
        EXPECT_EQ(run(kind, big, ImportMode::Replace, {u"goodname"_s}),
                  u"S匯入檔案無法讀取,未更新任何資料: 匯入檔案 "_s + big + u" 超過 64 MB,無法匯入"_s);
    }
}
