// The postal conversion and the address import on dBase files the tests write, and their two windows.

#include "engine/session.h"
#include "framework/inputboxes.h"
#include "masters/addrtran.h"
#include "platform/dbf.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <sqlite3.h>

namespace {

using namespace Qt::StringLiterals;

struct Postal
{
    QString city, area, road, zipcode, zip3a, scoop;
};

class AddressTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_oldCurrent);
        WindowTest::TearDown();
    }
    QString path(const QString &name) const { return m_folder.path() + u'/' + name; }
    QString writeSource(const QString &name, const QList<Postal> &rows, int cityWidth = 20)
    {
        const QString p = path(name);
        EXPECT_TRUE(platform::DbfFile::create(p, {{u"city"_s, u'C', cityWidth, 0},
                                                  {u"area"_s, u'C', 20, 0},
                                                  {u"road"_s, u'C', 30, 0},
                                                  {u"zipcode"_s, u'C', 5, 0},
                                                  {u"zip3a"_s, u'C', 3, 0},
                                                  {u"scoop"_s, u'C', 60, 0}}));
        auto f = platform::DbfFile::open(p, true);
        for (const Postal &r : rows)
            EXPECT_TRUE(f->append({{u"city"_s, r.city},
                                   {u"area"_s, r.area},
                                   {u"road"_s, r.road},
                                   {u"zipcode"_s, r.zipcode},
                                   {u"zip3a"_s, r.zip3a},
                                   {u"scoop"_s, r.scoop}}));
        return p;
    }
    // serno|fatherno|name|areano|type|scoop of every record of a dBase address file.
    QStringList readAddressFile(const QString &p)
    {
        QStringList out;
        auto f = platform::DbfFile::open(p);
        if (!f)
            return out;
        for (qint64 r = 1; r <= f->recordCount(); ++r) {
            QStringList parts;
            for (const char *n : {"serno", "fatherno", "name", "areano", "type", "scoop"})
                parts << f->value(r, QString::fromLatin1(n)).toString().trimmed();
            out << parts.join(u'|');
        }
        return out;
    }
    QStringList addrRows()
    {
        QStringList out;
        engine::Statement st = db().prepare(
            u"SELECT serno || '|' || fatherno || '|' || name || '|' || areano || '|' || type || '|' || scoop "
            "FROM addr ORDER BY serno"_s);
        while (st.step())
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
        return out;
    }

    QString m_oldCurrent;
};

const QList<Postal> kSource{
    {u"臺北市"_s, u"中正區"_s, u"中山南路"_s, u"10048"_s, u"100"_s, u"　全　"_s},
    {u"基隆市"_s, u"仁愛區"_s, u"愛一路"_s, u"20041"_s, u"200"_s, u"單 1號至 9號"_s},
    {u"臺北市"_s, u"大同區"_s, u"承德路"_s, u"10341"_s, u"103"_s, u""_s},
    {u"臺北市"_s, u"中正區"_s, u"中山南路"_s, u"10049"_s, u"100"_s, u"雙　2號"_s},
};

TEST_F(AddressTest, ConversionNumbersLevelsAndLinksParents)
{
    const QString source = writeSource(u"rall1.dbf"_s, kSource);
    EXPECT_EQ(masters::convertPostalSource(source, path(u"oaddr.dbf"_s)), u"S 地址轉檔處理完成。"_s);
    EXPECT_EQ(readAddressFile(path(u"oaddr.dbf"_s)),
              (QStringList{u"100001||臺北市|100|0|"_s, u"100002||基隆市|200|0|"_s,
                           // Districts by city, then area, in byte order.
                           u"200001|100002|仁愛區|200|0|"_s, u"200002|100001|大同區|103|0|"_s,
                           u"200003|100001|中正區|100|0|"_s,
                           // Roads in source order; full-width spaces removed, half-width ones kept.
                           u"300001|200003|中山南路|10048|1|全"_s, u"300002|200001|愛一路|20041|1|單 1號至 9號"_s,
                           u"300003|200002|承德路|10341|1|"_s, u"300004|200003|中山南路|10049|1|雙2號"_s}));
    EXPECT_FALSE(QFile::exists(path(u"oaddr.dbf.new"_s)));
}

TEST_F(AddressTest, ConversionStopsWithoutWritingWhenAParentIsMissing)
{
    ASSERT_TRUE(QFile(path(u"oaddr.dbf"_s)).open(QIODevice::WriteOnly));
    const QString source =
        writeSource(u"long.dbf"_s, {{u"新北市政府所在"_s, u"板橋區"_s, u"文化路"_s, u"22041"_s, u"220"_s, u""_s}});
    EXPECT_EQ(masters::convertPostalSource(source, path(u"oaddr.dbf"_s)), u"D錯誤"_s);
    EXPECT_EQ(QFile(path(u"oaddr.dbf"_s)).size(), 0) << "the old address file stays";
    EXPECT_EQ(masters::convertPostalSource(path(u"none.dbf"_s), path(u"oaddr.dbf"_s)), u"W找不到檔案"_s);
    EXPECT_EQ(masters::convertPostalSource(u"  "_s, path(u"oaddr.dbf"_s)), QString());
}

TEST_F(AddressTest, ImportReplacesTheTreeOrKeepsIt)
{
    ASSERT_TRUE(db().exec(u"INSERT INTO addr (serno, name) VALUES ('999999', '舊')"_s));
    // A numeric serno is refused with the format message; the tree stays.
    const QString numeric = path(u"num.dbf"_s);
    ASSERT_TRUE(platform::DbfFile::create(numeric, {{u"serno"_s, u'N', 6, 0},
                                                    {u"fatherno"_s, u'C', 6, 0},
                                                    {u"name"_s, u'C', 16, 0},
                                                    {u"areano"_s, u'C', 5, 0},
                                                    {u"type"_s, u'C', 4, 0},
                                                    {u"scoop"_s, u'C', 100, 0}}));
    EXPECT_EQ(masters::importAddressFile(db(), numeric), u"W所選擇的匯入檔格式不正確，請確認"_s);
    EXPECT_EQ(masters::importAddressFile(db(), path(u"none.dbf"_s)), u"W找不到檔案"_s);

    const QString source = writeSource(u"rall1.dbf"_s, kSource);
    ASSERT_EQ(masters::convertPostalSource(source, path(u"oaddr.dbf"_s)), u"S 地址轉檔處理完成。"_s);

    // Another workstation has ADDR open: the import cannot have it and changes nothing.
    {
        auto other = m_folder.openAnother();
        ASSERT_TRUE(other->acquireTable(u"ADDR"_s, false));
        EXPECT_EQ(masters::importAddressFile(db(), path(u"oaddr.dbf"_s)), u"W檔案使用中(ADDR)"_s);
        EXPECT_EQ(addrRows(), QStringList{u"999999||舊|||"_s});
    }
    // A failure half-way leaves the old tree whole.
    ASSERT_TRUE(db().exec(u"CREATE TRIGGER refuse BEFORE INSERT ON addr WHEN NEW.serno = '300003' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    EXPECT_EQ(masters::importAddressFile(db(), path(u"oaddr.dbf"_s)), u"S存檔不成功,請重存!"_s);
    EXPECT_EQ(addrRows(), QStringList{u"999999||舊|||"_s});
    ASSERT_TRUE(db().exec(u"DROP TRIGGER refuse"_s));

    // The extra city field of the address file is ignored; every old row goes.
    EXPECT_EQ(masters::importAddressFile(db(), path(u"oaddr.dbf"_s)), u"S 匯入資料成功。"_s);
    const QStringList tree = addrRows();
    EXPECT_EQ(tree.size(), 9);
    EXPECT_EQ(tree.first(), u"100001||臺北市|100|0|"_s);
    EXPECT_FALSE(tree.contains(u"999999||舊|||"_s));
}

TEST_F(AddressTest, WindowsConvertAndImport)
{
    writeSource(u"rall1.dbf"_s, kSource);
    auto *convert = open<masters::addrtran>(u"addrtran2"_s, {});
    ASSERT_TRUE(convert);
    EXPECT_EQ(convert->caption(), u"全省地址轉檔處理"_s);
    EXPECT_EQ(convert->pathBox()->text(), path(u"rall1.dbf"_s));
    convert->runButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"S地址轉檔處理完成。"_s);
    EXPECT_TRUE(convert->isReleased());
    EXPECT_EQ(readAddressFile(path(u"oaddr.dbf"_s)).size(), 9);

    db().defaultSession().setVariable(u"lnExitmark"_s, 0);
    auto *import = open<masters::addrtran>(u"addrtran"_s, {});
    ASSERT_TRUE(import);
    EXPECT_EQ(import->caption(), u"全省地址匯入系統"_s);
    m_chooser.answer.clear();
    import->browseButton()->click();
    EXPECT_EQ(m_chooser.caption, u"請選擇欲匯入之資料檔"_s);
    import->runButton()->click();
    EXPECT_FALSE(import->isReleased()) << "an empty path does nothing";
    m_chooser.answer = path(u"oaddr.dbf"_s);
    import->browseButton()->click();
    import->runButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"S匯入資料成功。"_s);
    EXPECT_EQ(addrRows().size(), 9);
    EXPECT_EQ(db().defaultSession().variable(u"lnExitmark"_s).toInt(), 1);
}

} // namespace
