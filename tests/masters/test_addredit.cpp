// The address maintenance: loading a level, writing ticked rows (same serno anywhere, else a new row numbered
// in the level's range under the level's parent), and the window driven through its picker and buttons.

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "framework/xbrowse.h"
#include "masters/addredit.h"
#include "windowfixture.h"

#include <QPushButton>

#include <sqlite3.h>

namespace {

using namespace Qt::StringLiterals;

// A picker that hands back a fixed code.
class PickStandIn : public framework::stdforms
{
public:
    explicit PickStandIn(QString code) : stdforms(u"seekcity1"_s), m_code(std::move(code)) {}
    static inline QVariantList lastArgs;

protected:
    bool Init(const QVariantList &args) override
    {
        lastArgs = args;
        setPkeyvalue(m_code);
        QMetaObject::invokeMethod(
            this, [this] { release(); }, Qt::QueuedConnection);
        return true;
    }

private:
    QString m_code;
};

class AddressEditTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (const char *row : {"100001||臺北市|100|0", "100002||基隆市|200|0", "200001|100001|中正區|100|0",
                                "200002|100001|大同區|103|0", "300001|200001|中山南路|10048|1"}) {
            const QStringList p = QString::fromUtf8(row).split(u'|');
            ASSERT_TRUE(db().exec(u"INSERT INTO addr (serno, fatherno, name, areano, type) VALUES (?, ?, ?, ?, ?)"_s,
                                  {p[0], p[1], p[2], p[3], p[4]}));
        }
        QString err;
        m_work = masters::createAddressWorkTable(db(), &err);
        ASSERT_FALSE(m_work.isEmpty()) << err.toStdString();
    }
    QStringList addr(const QString &where = u"1"_s)
    {
        QStringList out;
        engine::Statement st = db().prepare(
            u"SELECT serno || '|' || fatherno || '|' || name || '|' || areano || '|' || type FROM addr WHERE "_s +
            where + u" ORDER BY serno"_s);
        while (st.step())
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
        return out;
    }
    void tick(const QString &serno, const QString &name)
    {
        ASSERT_TRUE(
            db().exec(u"UPDATE xtemp.\"%1\" SET tranmk = 1, name = ? WHERE serno = ?"_s.arg(m_work), {name, serno}));
    }
    void addWorkRow(const QString &serno, const QString &name, int tranmk = 1)
    {
        ASSERT_TRUE(db().exec(u"INSERT INTO xtemp.\"%1\" (serno, name, tranmk) VALUES (?, ?, ?)"_s.arg(m_work),
                              {serno, name, tranmk}));
    }
    QString m_work;
};

TEST_F(AddressEditTest, LevelsLoadByTheirParent)
{
    struct Case
    {
        QString parent;
        qint64 rows;
    } cases[] = {{u""_s, 2}, {u"100001"_s, 2}, {u"200001"_s, 1}, {u"100002"_s, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(masters::loadAddressLevel(db(), m_work, c.parent), c.rows) << c.parent.toStdString();
}

TEST_F(AddressEditTest, TickedRowsUpdateBySernoOrAddInTheLevelsRange)
{
    masters::loadAddressLevel(db(), m_work, u"100001"_s);
    tick(u"200002"_s, u"大同區改"_s);
    addWorkRow(u"300001"_s, u"中山南路改"_s); // a row of another level, found by its serno
    addWorkRow(QString(), u"萬華區"_s);       // new: 200003 under the city
    addWorkRow(u"x"_s, u"信義區"_s);          // new as well: no ADDR row has that serno
    addWorkRow(QString(), u"不寫"_s, 0);      // not ticked
    ASSERT_TRUE(masters::saveAddressLevel(db(), m_work, u"100001"_s));
    EXPECT_EQ(addr(u"fatherno = '100001'"_s),
              (QStringList{u"200001|100001|中正區|100|0"_s, u"200002|100001|大同區改|103|0"_s,
                           u"200003|100001|萬華區||0"_s, u"200004|100001|信義區||0"_s}));
    EXPECT_EQ(addr(u"serno = '300001'"_s), QStringList{u"300001|200001|中山南路改||1"_s})
        << "name, postal code and remark come from the list row; parent and type stay";
    EXPECT_TRUE(addr(u"name = '不寫'"_s).isEmpty());

    // A new city is numbered in the cities' range.
    masters::loadAddressLevel(db(), m_work, QString());
    addWorkRow(QString(), u"新竹市"_s);
    ASSERT_TRUE(masters::saveAddressLevel(db(), m_work, QString()));
    EXPECT_EQ(addr(u"name = '新竹市'"_s), QStringList{u"100003||新竹市||0"_s});
}

TEST_F(AddressEditTest, AFailedSaveWritesNothing)
{
    ASSERT_TRUE(db().exec(u"CREATE TRIGGER refuse BEFORE INSERT ON addr WHEN NEW.name = '壞' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    masters::loadAddressLevel(db(), m_work, u"100001"_s);
    tick(u"200001"_s, u"中正區改"_s);
    addWorkRow(QString(), u"壞"_s);
    EXPECT_FALSE(masters::saveAddressLevel(db(), m_work, u"100001"_s));
    EXPECT_EQ(addr(u"serno = '200001'"_s), QStringList{u"200001|100001|中正區|100|0"_s});
}

TEST_F(AddressEditTest, WindowLoadsPicksAndSaves)
{
    auto *w = open<masters::addredit>(u"addredit"_s, {15, 9});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"全省地址維護處理"_s);
    EXPECT_FALSE(w->saveButton()->isEnabled());

    // A city without districts: nothing to load.
    framework::registerWindow(u"seekcity1"_s, [] { return new PickStandIn(u"100002"_s); });
    w->pickCity();
    EXPECT_EQ(w->cityBox()->text(), u"基隆市"_s);
    w->loadButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"W無此期間資料"_s);
    EXPECT_FALSE(w->saveButton()->isEnabled());

    framework::registerWindow(u"seekcity1"_s, [] { return new PickStandIn(u"100001"_s); });
    w->pickCity();
    EXPECT_EQ(w->currentParent(), u"100001"_s);
    w->loadButton()->click();
    ASSERT_TRUE(w->saveButton()->isEnabled());
    engine::ViewCursor *rows = w->session()->viewCursor(u"addrwork"_s);
    ASSERT_TRUE(rows);
    ASSERT_TRUE(rows->first());
    EXPECT_EQ(rows->text(u"serno"_s), u"200001"_s);
    // The user ticks the first row and renames it.
    rows->setValue(u"name"_s, u"中正"_s);
    rows->setValue(u"tranmk"_s, 1);
    m_ui.answer({runtime::AnswerYes});
    w->saveButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"Y存檔完成,是否繼續"_s);
    EXPECT_EQ(addr(u"serno = '200001'"_s), QStringList{u"200001|100001|中正|100|0"_s});
    EXPECT_FALSE(w->saveButton()->isEnabled());
    EXPECT_FALSE(w->isReleased());
    w->quitButton()->click();
    EXPECT_TRUE(w->isReleased());
}

} // namespace
