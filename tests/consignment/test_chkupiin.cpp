// The data-collector import of consignment sale lines: the name check, the records cut by the record layout and
// priced for the sale's customer at its rate, and the window as the sale window opens it, by clicks: the refusals
// that keep it open, the question before replacing, the lines replaced only once the file is read.

#include "scanfilefixture.h"
#include "upoifixture.h"

#include "consignment/chkupiin.h"
#include "consignment/upoiload.h"
#include "consignment/upoirules.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "runtime/env.h"
#include "support/whenopen.h"

#include <QPushButton>

namespace upoitest {
namespace {

class ScannerImport : public UpoiTest
{
protected:
    void SetUp() override
    {
        UpoiTest::SetUp();
        // The goods code at 1–13, the quantity at 14–18, no warehouse.
        scantest::setScanLayout(1, 13, true, 14, 5, true);
        mark(u'8', 376, u"0"_s); // the standard cost
        mark(u'8', 372, u"1"_s); // the list price
        add(u"GOODS"_s, {{u"goodno"_s, u"4710001000017"_s}, {u"listprice"_s, num("120")}, {u"scost"_s, num("320")}});
        ASSERT_TRUE(m_files.isValid());
    }
    QString file(const QString &name, const QByteArray &text) { return m_files.write(name, text); }
    scantest::ScanFiles m_files;
};

TEST_F(ScannerImport, TheNameMustHoldTxtInAnyCase)
{
    const std::pair<const char *, bool> names[] = {
        {"C:\\TEMP\\count.txt", true}, {"count.TXT", true}, {"count.csv", false}, {"count.txt.bak", true}};
    for (const auto &[name, ok] : names)
        EXPECT_EQ(consignment::isScannerFileName(QString::fromLatin1(name)), ok) << name;
}

// A 13-character code, four blanks and "5": that goods, 5 of it, at its list price; its standard cost 320 at rate
// 32 is 10; a blank record and a code not on file still give their lines.
TEST_F(ScannerImport, EachRecordIsCutAndPricedForTheCustomerAtItsRate)
{
    QString error;
    const auto imported = consignment::importedSaleLines(
        db(), runtime::ScanRecords::fromBytes("4710001000017    5\r\n\r\nNOSUCH       2.5\r\n"), u"C001"_s,
        engine::Decimal::fromInt(32), &error);
    ASSERT_TRUE(imported) << error.toStdString();
    const auto &lines = *imported;
    ASSERT_EQ(lines.size(), 3u);
    auto text = [](const consignment::ImportedLine &l) {
        return l.goodno + u':' + testsupport::plainNumber(l.tradeqty.toString()) + u':' +
               testsupport::plainNumber(l.saleprice.toString()) + u'/' +
               testsupport::plainNumber(l.discrate.toString()) + u'/' +
               testsupport::plainNumber(l.saleprice2.toString()) + u'/' + testsupport::plainNumber(l.cost.toString());
    };
    EXPECT_EQ(text(lines[0]), u"4710001000017:5:120/100/120/10"_s);
    EXPECT_EQ(text(lines[1]), u":0:0/100/0/0"_s);
    EXPECT_EQ(text(lines[2]), u"NOSUCH:2.5:0/100/0/0"_s);
}

// Each goods is looked up once for all its records, and whole: a code wider than the goods code field whose first 20
// characters are a goods' code is no goods', so it takes neither that goods' price nor its cost.
TEST_F(ScannerImport, RecordsOfOneGoodsShareItsLookUpAndAWideCodeIsNoGoods)
{
    scantest::setScanLayout(1, 24, true, 25, 5, true);
    add(u"GOODS"_s, {{u"goodno"_s, u"ABCDEFGHIJKLMNOPQRST"_s}, {u"listprice"_s, num("50")}, {u"scost"_s, num("64")}});
    QString error;
    const auto imported =
        consignment::importedSaleLines(db(),
                                       runtime::ScanRecords::fromBytes("4710001000017               1\r\n"
                                                                       "4710001000017               3\r\n"
                                                                       "ABCDEFGHIJKLMNOPQRST        4\r\n"),
                                       u"C001"_s, engine::Decimal::fromInt(32), &error);
    ASSERT_TRUE(imported) << error.toStdString();
    QStringList lines;
    for (const consignment::ImportedLine &l : *imported)
        lines << l.goodno + u':' + testsupport::plainNumber(l.tradeqty.toString()) + u':' +
                     testsupport::plainNumber(l.saleprice.toString()) + u'/' +
                     testsupport::plainNumber(l.cost.toString());
    EXPECT_EQ(lines, (QStringList{u"4710001000017:1:120/10"_s, u"4710001000017:3:120/10"_s,
                                  u"ABCDEFGHIJKLMNOPQRST:4:50/2"_s}));
    // A code wider than the line's goods field would be stored cut, as the goods of its first 20 bytes: the file is
    // refused, named by the record.
    EXPECT_FALSE(consignment::importedSaleLines(db(),
                                                runtime::ScanRecords::fromBytes("4710001000017               1\r\n"
                                                                                "ABCDEFGHIJKLMNOPQRSTUV      2\r\n"),
                                                u"C001"_s, engine::Decimal::fromInt(32), &error));
    EXPECT_EQ(error, u"S匯入檔案第 2 筆資料的貨品編號超過欄位寬度,無法匯入"_s);
}

// A code is the text of its field, however its bytes stand: blanks or a tab around it, or a Big5 ideographic space
// before or after it, make the same code, its goods' and its prices; a character below the blank that is none
// (0x1C) stays part of the code. A code too wide is refused at its first record, after Big5 bytes as after others.
TEST_F(ScannerImport, FieldsOfOtherBytesButOneTextAreOneCode)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"Q7"_s}, {u"listprice"_s, num("80")}, {u"scost"_s, num("64")}});
    const QByteArray wideSpace = engine::big5::encode(u"\u3000"_s);
    QByteArray file;
    int quantity = 0;
    const QByteArray codes[] = {"Q7", "  Q7", "\tQ7\v", wideSpace + "Q7", "\x1cQ7", "Q7" + wideSpace, " Q7 ", "NOSUCH"};
    for (const QByteArray &code : codes)
        file += code.leftJustified(13) + QByteArray::number(++quantity).rightJustified(5) + "\r\n";
    QString error;
    const auto imported = consignment::importedSaleLines(db(), runtime::ScanRecords::fromBytes(file), u"C001"_s,
                                                         engine::Decimal::fromInt(32), &error);
    ASSERT_TRUE(imported) << error.toStdString();
    QStringList lines;
    for (const consignment::ImportedLine &l : *imported)
        lines << l.goodno + u':' + testsupport::plainNumber(l.tradeqty.toString()) + u':' +
                     testsupport::plainNumber(l.saleprice.toString()) + u'/' +
                     testsupport::plainNumber(l.saleprice2.toString()) + u'/' +
                     testsupport::plainNumber(l.cost.toString());
    EXPECT_EQ(lines, (QStringList{u"Q7:1:80/80/2"_s, u"Q7:2:80/80/2"_s, u"Q7:3:80/80/2"_s, u"Q7:4:80/80/2"_s,
                                  u"\x1cQ7:5:0/0/0"_s, u"Q7:6:80/80/2"_s, u"Q7:7:80/80/2"_s, u"NOSUCH:8:0/0/0"_s}));

    scantest::setScanLayout(1, 24, true, 25, 5, true);
    EXPECT_FALSE(
        consignment::importedSaleLines(db(),
                                       runtime::ScanRecords::fromBytes(wideSpace + "Q7                      1\r\n"
                                                                                   "Q7                      2\r\n"
                                                                                   "ABCDEFGHIJKLMNOPQRSTUV  3\r\n"),
                                       u"C001"_s, engine::Decimal::fromInt(32), &error));
    EXPECT_EQ(error, u"S匯入檔案第 3 筆資料的貨品編號超過欄位寬度,無法匯入"_s);
}

// A quantity a sale line cannot hold (tradeqty N(13,3)) refuses the file, named by its record, as the stock count's
// import refuses it; the largest a line holds is taken whole.
TEST_F(ScannerImport, AQuantityTooLargeForALineRefusesTheFile)
{
    scantest::setScanLayout(1, 13, true, 14, 17, true);
    const auto import = [&](const QByteArray &quantity, QString *error) {
        return consignment::importedSaleLines(
            db(), runtime::ScanRecords::fromBytes("G1           1\r\nG2           " + quantity + "\r\n"), u"C001"_s, {},
            error);
    };
    for (const char *quantity : {"1000000000", "12345678901234567"}) {
        QString error;
        EXPECT_FALSE(import(quantity, &error)) << quantity;
        EXPECT_EQ(error, u"S匯入檔案第 2 筆資料的數量過大,無法匯入"_s);
    }
    QString error;
    const auto lines = import("999999999.999", &error);
    ASSERT_TRUE(lines) << error.toStdString();
    EXPECT_EQ(lines->back().tradeqty.toString(3), u"999999999.999"_s);
}

// The lines go in together: a cost too wide for the line's field (a rate far below 1 makes one) is refused with that
// field's message and adds no line, never a line of cost 0; lines that fit replace those there.
TEST_F(ScannerImport, AFigureTooWideForItsLineFieldAddsNoLine)
{
    engine::DataSession s(db());
    const framework::DocumentViews v = consignment::consignmentSaleViews(s);
    v.headerView()->appendRow();
    v.detail(1)->requery();
    engine::ViewCursor &lines = *v.detail(1);
    using engine::Decimal;
    std::vector<consignment::ImportedLine> imported{
        {u"G1"_s, u"W1"_s, Decimal::fromInt(2), Decimal::fromInt(120), Decimal::fromInt(100), Decimal::fromInt(120),
         Decimal::fromInt(5)},
        {u"G2"_s, u"W1"_s, Decimal::fromInt(1), {}, {}, {}, Decimal(1'000'000'000'000'000'000, 0)}};
    QString error;
    EXPECT_FALSE(consignment::replaceSaleLines(lines, imported, &error));
    EXPECT_TRUE(error.contains(u"cost"_s) && error.contains(u"超過欄位寬度"_s)) << error.toStdString();
    EXPECT_EQ(lines.rowCount(), 0);
    imported.pop_back();
    ASSERT_TRUE(consignment::replaceSaleLines(lines, imported, &error)) << error.toStdString();
    ASSERT_EQ(lines.rowCount(), 1);
    ASSERT_TRUE(lines.first());
    EXPECT_EQ(lines.text(u"goodno"_s).trimmed() + u'/' + shown(lines.value(u"line_no"_s)) + u'/' +
                  shown(lines.value(u"pkno"_s)) + u'/' + shown(lines.value(u"cost"_s)),
              u"G1/1/0/5"_s);
}

// From the sale window: the refusals keep the import open; a line with goods asks first; the lines are replaced,
// numbered in file order with no keys, only once the file is read.
TEST_F(ScannerImport, TheWindowReplacesTheLinesOnceTheFileIsRead)
{
    const QString good = file(u"count.txt"_s, "4710001000017    5\r\nG1               3\r\n");
    const QString tooLarge = file(u"large.txt"_s, "G1           1000000000\r\n");
    upoi *w = startSale(u"C001"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G2"_s, u"1"_s);
    auto *button = w->findChild<QPushButton *>(u"chkupiinbtn"_s);
    QStringList seen;
    const testsupport::Pending ran = testsupport::whenClassShown<consignment::chkupiin>([&](consignment::chkupiin *c) {
        EXPECT_EQ(c->caption(), u"盤點資料匯入"_s);
        EXPECT_EQ(c->fileBox()->value(), runtime::env()._xtemppath); // the temporary folder
        c->fileBox()->setValue(m_files.path(u"count.csv"_s));
        EXPECT_FALSE(c->import());
        scantest::setScanLayout(1, 13, false, 14, 5, false);
        c->fileBox()->setValue(good);
        EXPECT_FALSE(c->import());
        scantest::setScanLayout(1, 13, true, 14, 5, true);
        c->fileBox()->setValue(m_files.path(u"missing.txt"_s));
        EXPECT_FALSE(c->import()) << "a file that cannot be read";
        scantest::setScanLayout(1, 13, true, 14, 17, true);
        c->fileBox()->setValue(tooLarge);
        EXPECT_FALSE(c->import()) << "a quantity too large for a line";
        scantest::setScanLayout(1, 13, true, 14, 5, true);
        seen = boxes.texts();
        c->fileBox()->setValue(good);
        boxes.answer({{Qt::Key_Y}});
        EXPECT_TRUE(c->import());
    });
    testsupport::click(button);
    EXPECT_TRUE(ran.ran());
    // Each press asks first, as the current line holds goods.
    EXPECT_EQ(seen.size(), 8);
    EXPECT_EQ(seen.count(u"此寄櫃單已有資料,是否刪除重新抓入"_s), 4);
    EXPECT_TRUE(seen.contains(u"匯入檔案第 1 筆資料的數量過大,無法匯入"_s));
    EXPECT_TRUE(seen.contains(u"所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s));
    EXPECT_TRUE(seen.contains(u"參數寄櫃匯入檔案格式至少要選擇一個"_s));
    framework::CursorModel *m = w->lineGrid()->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->value(0, u"goodno"_s).toString().trimmed(), u"4710001000017"_s);
    EXPECT_EQ(m->value(1, u"goodno"_s).toString().trimmed(), u"G1"_s);
    EXPECT_EQ(shown(m->value(1, u"tradeqty"_s)) + u'/' + shown(m->value(1, u"line_no"_s)) + u'/' +
                  shown(m->value(1, u"pkno"_s)),
              u"3/2/0"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPOITEM"_s, {u"line_no"_s, u"pkno"_s, u"goodno"_s, u"tradeqty"_s}),
              "1:1:4710001000017:5 2:2:G1:3");
}

} // namespace
} // namespace upoitest
