// The data-collector import of a counter count's lines: one line per goods of the file (its records' counted
// quantities added), filled by the count's price option and cost setting; and the window `ctmgckin` opened in a
// count's session as the count window's button opens it, driven by clicks and keys: Yes replaces the lines, No
// merges into them, the refusals keep the window open and the lines as they were, a blank current line replaces
// without asking.

#include "scanfilefixture.h"
#include "upoifixture.h"

#include "consignment/ctmgckimport.h"
#include "consignment/ctmgckin.h"
#include "consignment/ctmgckrules.h"
#include "framework/inputboxes.h"
#include "runtime/env.h"
#include "support/whenopen.h"

#include <QLineEdit>

namespace upoitest {
namespace {

using consignment::ctmgckin;

// A count's views in a session of its own, as the count window holds them while a count is being added.
class CountHost : public framework::stdforms
{
public:
    CountHost() : stdforms(u"ctmgckhost"_s) {}
    engine::ViewCursor *lines() const { return m_views.detail(1); }

protected:
    void load() override
    {
        usePrivateSession();
        m_views = consignment::counterCountViews(*session());
    }

private:
    framework::DocumentViews m_views;
};

// A record of the fixture's layout: the goods code in 1–13, the quantity in the `width` characters after it.
QString record(const char *goods, const char *quantity, int width = 5)
{
    return QString::fromLatin1(goods).leftJustified(13, u' ') +
           QString::fromLatin1(quantity).rightJustified(width, u' ');
}
QByteArray fileOf(const QStringList &records)
{
    return (records.join(u"\r\n"_s) + u"\r\n"_s).toLatin1();
}
runtime::ScanRecords records(const QStringList &lines)
{
    return runtime::ScanRecords::fromBytes(fileOf(lines));
}

// The count: G1 scanned twice (3 and 2), G2 once.
const QStringList kCounted{record("G1", "3"), record("G2", "1"), record("G1", "2")};

class CountImport : public UpoiTest
{
protected:
    void SetUp() override
    {
        UpoiTest::SetUp();
        scantest::setScanLayout(1, 13, true, 14, 5, true);
        mark(u'8', 375, u"0"_s); // the customer's discount: C001's 85
        mark(u'8', 376, u"0"_s); // the standard cost
        set(u"GOODS"_s, u"goodno = 'G1'"_s, {{u"scost"_s, num("320")}, {u"cost"_s, num("640")}});
        set(u"GOODS"_s, u"goodno = 'G2'"_s, {{u"scost"_s, num("160")}, {u"cost"_s, num("96")}});
        set(u"CGOODS"_s, u"ctmno = 'C001' AND goodno = 'G1'"_s, {{u"discrate"_s, num("80")}});
        ASSERT_TRUE(m_files.isValid());
    }

    // The count's host with a new header of C001 at rate 32 and the lines typed (field, value), the last current.
    CountHost *openCount(const QList<QList<std::pair<QString, QVariant>>> &typed)
    {
        auto *host = new CountHost;
        EXPECT_TRUE(host->open());
        engine::DataSession *s = host->session();
        s->viewCursor(consignment::kCountHeader.toString())->appendRow();
        host->lines()->requery();
        for (const auto &line : typed) {
            host->lines()->appendRow();
            for (const auto &[field, value] : line)
                host->lines()->setValue(field, value);
        }
        s->setVariable(u"lcCtmno"_s, u"C001"_s);
        s->setVariable(u"lnExrate"_s, u"32"_s);
        return host;
    }
    // Opens ctmgckin from `host` as the count window's "盤點機匯入" does; `user` drives it and leaves it closed.
    static bool runImport(CountHost *host, const std::function<void(ctmgckin *)> &user)
    {
        const testsupport::Pending ran = testsupport::whenClassShown<ctmgckin>([&](ctmgckin *w) {
            QPointer<ctmgckin> keep = w;
            user(w);
            if (keep && !keep->isReleased()) {
                ADD_FAILURE() << "the import is still open after the user's steps";
                keep->release();
            }
        });
        framework::callDialog(u"ctmgckin"_s, {}, host);
        return ran.ran();
    }
    // "瀏覽" answered with `path`, then "匯入".
    void importFile(ctmgckin *w, const QString &path)
    {
        m_chooser.answer = path;
        testsupport::click(w->browseButton());
        EXPECT_EQ(w->fileBox()->value().trimmed(), path);
        testsupport::click(w->importButton());
    }
    // The lines of the count's view: line_no, goods, qtya, qtyb, tradeqty, the prices and rates (price, odis,
    // oprice, price1, newdis, newpri) and the cost.
    static std::string lines(CountHost *host)
    {
        engine::ViewCursor *d = host->lines();
        const int keep = d->position();
        QStringList out;
        for (bool more = d->first(); more; more = d->next()) {
            QStringList prices;
            for (const char *f : {"price", "odis", "oprice", "price1", "newdis", "newpri"})
                prices << shown(d->value(QString::fromLatin1(f)));
            out << QStringList{shown(d->value(u"line_no"_s)),  d->text(u"goodno"_s).trimmed(),
                               shown(d->value(u"qtya"_s)),     shown(d->value(u"qtyb"_s)),
                               shown(d->value(u"tradeqty"_s)), prices.join(u'/'),
                               shown(d->value(u"cost"_s))}
                       .join(u':');
        }
        d->goPosition(keep);
        return out.join(u' ').toStdString();
    }

    scantest::ScanFiles m_files;
};

// G1 is on C001's counter (5, discount 80), G2 is not; at rate 32 G1's costs are 10 (standard) and 20 (average),
// G2's 5 and 3. Each goods makes one line, whatever the option, its counted quantity the sum of its records.
TEST_F(CountImport, EachGoodsMakesOneLineFilledByTheCountsOption)
{
    const struct
    {
        const char *name;
        const char *option, *cost;
        bool quantityOn;
        const char *lines; // goods:counted:qtya:price/odis/oprice/price1/newdis/newpri:cost
    } cases[] = {
        {"customer discount, standard cost", "0", "0", true,
         "G1:5:5:120/85/102/120/85/102:10 G2:1:0:80/85/68/80/85/68:5"},
        {"list price, average cost", "1", "1", true, "G1:5:5:120/100/120/120/100/120:20 G2:1:0:80/100/80/80/100/80:3"},
        {"counter discount", "8", "0", true, "G1:5:5:120/80/96/120/80/96:10 G2:1:0:80/0/0/80/0/0:5"},
        {"no quantity field: nothing counted", "0", "0", false,
         "G1:0:5:120/85/102/120/85/102:10 G2:0:0:80/85/68/80/85/68:5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        mark(u'8', 375, QString::fromLatin1(c.option));
        mark(u'8', 376, QString::fromLatin1(c.cost));
        scantest::setScanLayout(1, 13, true, 14, 5, c.quantityOn);
        QString error;
        const auto got =
            consignment::importedCountLines(db(), records(kCounted), u"C001"_s, engine::Decimal::fromInt(32), &error);
        ASSERT_TRUE(got) << error.toStdString();
        QStringList text;
        for (const consignment::ImportedCountLine &l : *got) {
            const consignment::CountLineValues &v = l.values;
            QStringList prices;
            for (const engine::Decimal *p : {&v.price, &v.odis, &v.oprice, &v.price1, &v.newdis, &v.newpri})
                prices << testsupport::plainNumber(p->toString());
            text << QStringList{l.goodno, testsupport::plainNumber(l.counted.toString()),
                                testsupport::plainNumber(v.qtya.toString()), prices.join(u'/'),
                                testsupport::plainNumber(v.cost.toString())}
                        .join(u':');
        }
        EXPECT_EQ(text.join(u' ').toStdString(), c.lines);
    }
}

// The goods' prices and costs and the counter's quantity are read for all the goods together, from the first row of
// each code in file order: each line takes its own goods' rows whatever the others have (a goods on the counter but not
// on file, a goods on file but not on the counter), never a later row of the same code.
TEST_F(CountImport, EachGoodsTakesTheFirstRowsOfItsOwnCode)
{
    mark(u'8', 375, u"0"_s);
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"listprice"_s, num("999")}, {u"scost"_s, num("999")}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C001"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("99")}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C001"_s}, {u"goodno"_s, u"NOSUCH"_s}, {u"tradeqty"_s, num("7")}});
    QString error;
    const auto got = consignment::importedCountLines(
        db(), records({record("G1", "3"), record("NOSUCH", "2"), record("G2", "1"), record("G1", "2")}), u"C001"_s,
        engine::Decimal::fromInt(32), &error);
    ASSERT_TRUE(got) << error.toStdString();
    QStringList text;
    for (const consignment::ImportedCountLine &l : *got)
        text << l.goodno + u':' + testsupport::plainNumber(l.counted.toString()) + u':' +
                    testsupport::plainNumber(l.values.qtya.toString()) + u':' +
                    testsupport::plainNumber(l.values.price.toString()) + u'/' +
                    testsupport::plainNumber(l.values.oprice.toString()) + u':' +
                    testsupport::plainNumber(l.values.cost.toString());
    EXPECT_EQ(text, (QStringList{u"G1:5:5:120/102:10"_s, u"NOSUCH:2:7:0/0:0"_s, u"G2:1:0:80/68:5"_s}));
}

// A quantity, or a goods' total, that a count line cannot hold refuses the file, named by its record: the counted
// quantity holds nine digits before the point, the scanned quantity of a replaced line eight.
TEST_F(CountImport, AQuantityTooLargeForALineRefusesTheFile)
{
    scantest::setScanLayout(1, 13, true, 14, 17, true);
    auto rec = [](const char *goods, const char *quantity) { return record(goods, quantity, 17); };
    const std::pair<QStringList, QString> cases[] = {
        {{rec("G1", "1"), rec("G2", "9999999999")}, u"S匯入檔案第 2 筆資料的數量過大,無法匯入"_s},
        {{rec("G1", "100000000")}, u"S匯入檔案第 1 筆資料的數量過大,無法匯入"_s},
        {{rec("G1", "12345678901234567")}, u"S匯入檔案第 1 筆資料的數量過大,無法匯入"_s},
        {{rec("G1", "60000000"), rec("G2", "1"), rec("G1", "60000000")},
         u"S匯入檔案第 3 筆資料的數量合計過大,無法匯入"_s},
    };
    for (const auto &[lines, message] : cases) {
        QString error;
        EXPECT_FALSE(consignment::importedCountLines(db(), records(lines), u"C001"_s, {}, &error));
        EXPECT_EQ(error, message);
    }
    // The largest a line holds is taken whole.
    QString error;
    const auto got = consignment::importedCountLines(db(), records({rec("G1", "99999999.999")}), u"C001"_s, {}, &error);
    ASSERT_TRUE(got) << error.toStdString();
    EXPECT_EQ(got->front().counted.toString(3), u"99999999.999"_s);
    // A code wider than the line's goods field, whose first 20 bytes are a goods, refuses the file.
    scantest::setScanLayout(1, 24, true, 25, 5, true);
    add(u"GOODS"_s, {{u"goodno"_s, u"ABCDEFGHIJKLMNOPQRST"_s}});
    EXPECT_FALSE(consignment::importedCountLines(
        db(), records({u"ABCDEFGHIJKLMNOPQRST    1"_s, u"ABCDEFGHIJKLMNOPQRSTUV  2"_s}), u"C001"_s, {}, &error));
    EXPECT_EQ(error, u"S匯入檔案第 2 筆資料的貨品編號超過欄位寬度,無法匯入"_s);
}

// Yes: every line goes, one line per goods comes, numbered, its scanned total as qtyb and tradeqty; nothing is
// stored until the count is saved.
TEST_F(CountImport, YesReplacesTheLinesByOneLinePerGoods)
{
    CountHost *host = openCount({{{u"line_no"_s, num("1")}, {u"goodno"_s, u"G2"_s}, {u"qtyb"_s, num("7")}},
                                 {{u"line_no"_s, num("2")}, {u"goodno"_s, u"G9"_s}, {u"qtyb"_s, num("2")}}});
    const QString path = m_files.write(u"count.txt"_s, fileOf(kCounted));
    ASSERT_TRUE(runImport(host, [&](ctmgckin *w) {
        EXPECT_EQ(w->caption(), u"盤點資料匯入"_s);
        EXPECT_EQ(w->fileBox()->value().trimmed(), runtime::env()._xtemppath); // the temporary folder
        boxes.answer({{Qt::Key_Y}});
        importFile(w, path);
    }));
    EXPECT_EQ(boxes.texts(), QStringList{u"此盤點單已有資料,是否刪除重新抓入"_s});
    EXPECT_EQ(lines(host), "1:G1:5:5:5:120/85/102/120/85/102:10 2:G2:0:1:1:80/85/68/80/85/68:5");
    EXPECT_EQ(host->lines()->position(), 0);
    EXPECT_EQ(stored(u"CGKITEM"_s, {u"goodno"_s}), "");
}

// No: the first line of G1 takes the counter's quantity, the file's total of 5 (not added to the 1 typed) and the
// cost, and keeps its prices; a second typed line of G1 and a goods the file lacks stay; G2 is appended with its
// defaults, unnumbered.
TEST_F(CountImport, NoMergesIntoTheFirstLineOfEachGoods)
{
    CountHost *host = openCount({{{u"line_no"_s, num("1")},
                                  {u"goodno"_s, u"G1"_s},
                                  {u"qtya"_s, num("9")},
                                  {u"qtyb"_s, num("1")},
                                  {u"price"_s, num("150")},
                                  {u"odis"_s, num("90")},
                                  {u"oprice"_s, num("135")},
                                  {u"price1"_s, num("150")},
                                  {u"newdis"_s, num("90")},
                                  {u"newpri"_s, num("135")},
                                  {u"cost"_s, num("1")}},
                                 {{u"line_no"_s, num("2")}, {u"goodno"_s, u"G1"_s}, {u"qtyb"_s, num("4")}},
                                 {{u"line_no"_s, num("3")}, {u"goodno"_s, u"G9"_s}, {u"qtyb"_s, num("2")}}});
    const QString path = m_files.write(u"count.txt"_s, fileOf(kCounted));
    ASSERT_TRUE(runImport(host, [&](ctmgckin *w) {
        boxes.answer({{Qt::Key_N}});
        importFile(w, path);
    }));
    EXPECT_EQ(boxes.texts(), QStringList{u"此盤點單已有資料,是否刪除重新抓入"_s});
    EXPECT_EQ(lines(host), "1:G1:5:5:0:150/90/135/150/90/135:10 2:G1:0:4:0:0/0/0/0/0/0:0 "
                           "3:G9:0:2:0:0/0/0/0/0/0:0 0:G2:0:1:0:80/85/68/80/85/68:5");
}

// Each press asks first (the current line has goods); a name without ".TXT", a layout with no field on, a file
// that cannot be read and a quantity too large each refuse with the window open and the lines as they were; the
// quit button closes it. Opened again on a blank line, the import replaces without asking.
TEST_F(CountImport, TheRefusalsKeepTheWindowOpenAndTheLines)
{
    CountHost *host = openCount({{{u"line_no"_s, num("1")}, {u"goodno"_s, u"G2"_s}, {u"qtyb"_s, num("7")}}});
    const std::string before = lines(host);
    const QString good = m_files.write(u"count.txt"_s, fileOf(kCounted));
    const QString big = m_files.write(u"big.txt"_s, fileOf({record("G1", "9999999999", 12)}));
    ASSERT_TRUE(runImport(host, [&](ctmgckin *w) {
        auto step = [&](const char *what, const std::function<void()> &press) {
            SCOPED_TRACE(what);
            boxes.answer({{Qt::Key_N}});
            press();
            EXPECT_FALSE(w->isReleased());
            EXPECT_EQ(lines(host), before);
        };
        step("typed name without .TXT", [&] {
            testsupport::retype(w->fileBox()->text1(), m_files.path(u"count.csv"_s));
            testsupport::click(w->importButton());
        });
        step("no field on", [&] {
            scantest::setScanLayout(1, 13, false, 14, 5, false);
            importFile(w, good);
            scantest::setScanLayout(1, 13, true, 14, 5, true);
        });
        step("missing file", [&] { importFile(w, m_files.path(u"missing.txt"_s)); });
        step("quantity too large", [&] {
            scantest::setScanLayout(1, 13, true, 14, 12, true);
            importFile(w, big);
            scantest::setScanLayout(1, 13, true, 14, 5, true);
        });
        testsupport::click(w->leaveButton());
        EXPECT_TRUE(w->isReleased());
    }));
    const QStringList seen = boxes.texts();
    ASSERT_EQ(seen.size(), 8) << seen.join(u'|').toStdString();
    for (int i = 0; i < 8; i += 2)
        EXPECT_EQ(seen.at(i), u"此盤點單已有資料,是否刪除重新抓入"_s);
    EXPECT_EQ(seen.at(1), u"所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s);
    EXPECT_EQ(seen.at(3), u"參數匯入檔案格式至少要選擇一個"_s);
    EXPECT_TRUE(seen.at(5).contains(u"missing.txt"_s)) << seen.at(5).toStdString();
    EXPECT_EQ(seen.at(7), u"匯入檔案第 1 筆資料的數量過大,無法匯入"_s);
    EXPECT_EQ(lines(host), before);

    host->lines()->appendRow();
    ASSERT_TRUE(runImport(host, [&](ctmgckin *w) { importFile(w, good); }));
    EXPECT_EQ(boxes.count(), 8) << "no question over a blank line";
    EXPECT_EQ(lines(host), "1:G1:5:5:5:120/85/102/120/85/102:10 2:G2:0:1:1:80/85/68/80/85/68:5");
}

} // namespace
} // namespace upoitest
