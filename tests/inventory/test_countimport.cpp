// The import of a data collector's file into a stock count: the records cut by the scanner layout, codes and
// barcodes made goods codes, totals per goods and warehouse, replace and merge, and every refusal leaving the lines
// as they were.
#include "countfixture.h"

#include "engine/big5.h"
#include "inventory/chkstockimport.h"
#include "runtime/settings.h"
#include "support/fakemessageui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace counttest;
using inventory::CountImportMode;

namespace {

// A record of the layout below: the code in 8 characters, the quantity right-aligned in 6, the warehouse.
QString rec(const QString &code, const QString &quantity, const QString &stno)
{
    return code.leftJustified(8) + quantity.rightJustified(6) + stno;
}

class CountImport : public CountDb
{
protected:
    void SetUp() override
    {
        CountDb::SetUp();
        // goods 1-8, quantity 9-14, warehouse 15-17; prices with 2 decimals.
        layout(true, true, true);
        rulestest::setMark(u'1', 251, "2");
        addGoods(u"G"_s, "0", "1.2345");
        exec(u"UPDATE GOODS SET gbarcode = '4710001' WHERE goodno = 'G'"_s);
        addGoods(u"H"_s, "0", "2");
        addWarehouseStock(u"W"_s, u"G"_s, "8");
        addWarehouseStock(u"V"_s, u"G"_s, "1");
        type(u"C1"_s, u"W"_s, {}, true);
    }
    static void layout(bool goods, bool quantity, bool warehouse)
    {
        runtime::Settings &s = runtime::Settings::instance();
        s.setMark(u'5', 154, 7, u"1  8  "_s + (goods ? u"1"_s : u"0"_s));
        s.setMark(u'5', 161, 7, u"9  6  "_s + (quantity ? u"1"_s : u"0"_s));
        s.setMark(u'5', 168, 7, u"15 3  "_s + (warehouse ? u"1"_s : u"0"_s));
    }
    QString file(const QString &name, const QStringList &records)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &r : records)
            f.write(engine::big5::encode(r) + "\r\n");
        return path;
    }
    QString folder(const QString &name)
    {
        EXPECT_TRUE(QDir(m_dir.path()).mkdir(name));
        return m_dir.filePath(name);
    }
    QString pipe(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    inventory::CountImportResult import(const QString &path, CountImportMode mode = CountImportMode::Replace)
    {
        return inventory::importCountFile(db(), *header(), *lines(), path, mode);
    }

    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_dir;
};

TEST_F(CountImport, RecordsAddUpPerGoodsAndWarehouse)
{
    const QString path =
        file(u"scan.txt"_s, {
                                rec(u"G"_s, u"3"_s, u"W"_s),                                // G three times in W
                                rec(u"4710001"_s, u"2"_s, u"W"_s),                          // G by its barcode
                                rec(u"G"_s, u"1.5"_s, u"W"_s), rec(u"G"_s, u"4"_s, u"V"_s), // G in V: a line of its own
                                rec(u"NOSUCH"_s, u"2"_s, u"W"_s), // on file by neither: as read
                                rec(u""_s, u"7"_s, u"W"_s),       // a blank code stays blank
                                rec(u"H"_s, u"1"_s, u""_s),       // H in the blank warehouse
                            });
    const inventory::CountImportResult r = import(path);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.totals, 5);
    EXPECT_EQ(shownLines(), QStringList({u"/W/0/7/7/0/1"_s, u"G/V/1/4/3/1.23/2"_s, u"G/W/8/6.5/-1.5/1.23/3"_s,
                                         u"H//0/1/1/2/4"_s, u"NOSUCH/W/0/2/2/0/5"_s}));
    EXPECT_EQ(header()->number(u"imaxno"_s), Decimal::fromInt(5));
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST_F(CountImport, WithoutTheWarehouseFieldEveryLineHasABlankWarehouse)
{
    layout(true, true, false);
    ASSERT_TRUE(import(file(u"scan.txt"_s, {rec(u"G"_s, u"3"_s, u"W"_s), rec(u"G"_s, u"2"_s, u"V"_s)})).ok);
    EXPECT_EQ(shownLines(), QStringList({u"G//0/5/5/1.23/1"_s}));
}

// A code is looked up whole: one wider than the barcode field is not the goods whose barcode is its first 25
// characters, and stays as read (the line keeps its first 20).
TEST_F(CountImport, ACodeWiderThanTheFieldIsNoGoodsCode)
{
    runtime::Settings &s = runtime::Settings::instance();
    s.setMark(u'5', 154, 7, u"1  30 1"_s);
    s.setMark(u'5', 161, 7, u"31 6  1"_s);
    s.setMark(u'5', 168, 7, u"37 3  1"_s);
    exec(u"UPDATE GOODS SET gbarcode = '4710001000000000000000001' WHERE goodno = 'G'"_s);
    const QString wide = u"4710001000000000000000001"_s + u"99"_s;
    const auto record = [](const QString &code) { return code.leftJustified(30) + u"2"_s.rightJustified(6) + u"W"_s; };
    // A barcode of 25 bytes reads as its goods.
    ASSERT_TRUE(import(file(u"scan.txt"_s, {record(u"4710001000000000000000001"_s)})).ok);
    EXPECT_EQ(shownLines(), QStringList({u"G/W/8/2/-6/1.23/1"_s}));
    // A code wider than the line's goods field is neither a goods' code nor its barcode; cut to the field it could be
    // another goods' code, so the file is refused and the lines stay.
    exec(u"INSERT INTO GOODS (goodno) VALUES ('47100010000000000000')"_s);
    const QStringList before = shownLines();
    m_ui.reset();
    EXPECT_FALSE(import(file(u"wide.txt"_s, {record(u"4710001000000000000000001"_s), record(wide)})).ok);
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages()[0].text, u"匯入檔案第 2 筆資料的貨品編號超過欄位寬度,無法匯入"_s);
    EXPECT_EQ(shownLines(), before);
}

// Merge: the line of a goods and warehouse in the file takes the file's total (not added to it), the others stay,
// the new ones come last without a key.
TEST_F(CountImport, MergeOverwritesTheMatchingLinesAndAppendsTheRest)
{
    type(u"C1"_s, u"W"_s, {{u"H"_s, u"W"_s, "0", "5"}, {u"G"_s, u"W"_s, "8", "20"}}, true);
    lines()->first();
    lines()->setValue(u"pkno"_s, 1);
    lines()->next();
    lines()->setValue(u"pkno"_s, 2);
    ASSERT_TRUE(import(file(u"scan.TXT.old"_s, {rec(u"G"_s, u"3"_s, u"W"_s), rec(u"G"_s, u"4"_s, u"V"_s)}),
                       CountImportMode::Merge)
                    .ok);
    EXPECT_EQ(shownLines(), QStringList({u"H/W/0/5/0/0/1"_s, u"G/W/8/3/-5/1.23/2"_s, u"G/V/1/4/3/1.23/0"_s}));
}

// Each refusal shows its message and changes no line: the name, the layout, the file, a quantity too wide for the
// layout's column, a total too wide for the count.
TEST_F(CountImport, ARefusedImportChangesNothing)
{
    type(u"C1"_s, u"W"_s, {{u"H"_s, u"W"_s, "0", "5"}}, true);
    const QStringList before = shownLines();
    struct Case
    {
        QString path;
        std::function<void()> setup;
        QString message; // a part of it
    } const cases[] = {
        {file(u"scan.csv"_s, {rec(u"G"_s, u"3"_s, u"W"_s)}), [] {},
         u"S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s},
        {file(u"scan.txt"_s, {rec(u"G"_s, u"3"_s, u"W"_s)}), [] { layout(false, false, false); },
         u"S參數匯入檔案格式至少要選擇一個"_s},
        {file(u"zero.txt"_s, {rec(u"G"_s, u"3"_s, u"W"_s)}),
         [] { runtime::Settings::instance().setMark(u'5', 157, 3, u"0  "_s); }, u"擷取字元個數"_s},
        {m_dir.filePath(u"none.txt"_s), [] {}, u"none.txt"_s},
        // The name is the file's, not the folders' of its path.
        {folder(u"in.TXT"_s) + u"/../scan.csv"_s, [] {}, u"S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s},
        // A named pipe is refused at once, not waited on for a writer.
        {pipe(u"pipe.txt"_s), [] {}, u"pipe.txt"_s},
        {file(u"last.txt"_s,
              {rec(u"G"_s, u"3"_s, u"W"_s), rec(u"H"_s, u"1"_s, u"W"_s), rec(u"G"_s, u"123456"_s, u"W"_s)}),
         [] {}, u"第 3 筆"_s},
        // 1001 × 99999 passes the 99,999,999 a counted quantity holds.
        {file(u"total.txt"_s, QStringList(1001, rec(u"G"_s, u"99999"_s, u"W"_s))), [] {}, u"第 1001 筆"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        m_ui.reset();
        layout(true, true, true);
        c.setup();
        EXPECT_FALSE(import(c.path).ok);
        ASSERT_EQ(m_ui.messages().size(), 1);
        EXPECT_TRUE((m_ui.messages()[0].kind + m_ui.messages()[0].text).contains(c.message))
            << qPrintable(m_ui.messages()[0].text);
        EXPECT_EQ(shownLines(), before);
    }
}

} // namespace
