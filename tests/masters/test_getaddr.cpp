// The address pad and its level picker over a small address tree.

#include "masterfixture.h"

#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/getaddr.h"
#include "masters/seekcity1.h"

#include <QPushButton>
#include <QTimer>

namespace mastertest {
namespace {

class AddressPadTest : public MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // Stored in an order other than serno: the lists follow serno.
        addNode(u"100002"_s, {}, u"丁縣"_s, u"200"_s);
        addNode(u"100001"_s, {}, u"甲市"_s, u"100"_s);
        addNode(u"200002"_s, u"100001"_s, u"己區"_s, u"103"_s);
        addNode(u"200001"_s, u"100001"_s, u"乙區"_s, u"101"_s);
        addNode(u"300001"_s, u"200001"_s, u"丙路"_s, u"10155"_s);
        addNode(u"300002"_s, u"200001"_s, u"戊街"_s, u"102"_s);
        // The level picker stand-in picks the row named in `pick` (or quits) and records what it listed.
        standIn(u"seekcity1"_s, [this](StandIn *s, const QVariantList &) {
            engine::TableCursor *list = s->session()->tableCursor(u"addr_sv"_s);
            QStringList names;
            QString answer = u"NOSHOW"_s;
            for (bool more = list && list->first(); more; more = list->next()) {
                names << list->text(u"name"_s);
                if (list->text(u"name"_s) == pick)
                    answer = list->value(u"name"_s).toString() + list->value(u"serno"_s).toString() +
                             list->value(u"areano"_s).toString();
            }
            listed << names.join(u' ');
            return answer;
        });
    }
    void addNode(const QString &serno, const QString &father, const QString &name, const QString &areano)
    {
        add(u"ADDR"_s, {{u"serno"_s, serno},
                        {u"fatherno"_s, father},
                        {u"name"_s, name},
                        {u"areano"_s, areano},
                        {u"scoop"_s, u"全"_s}});
    }

    // Runs the pad through a sequence of presses: "L1:甲市" a level button with the row to pick ("" quits),
    // anything else a word or digit button.
    QString runPad(const QStringList &presses, bool ok = true)
    {
        QString result = u"(not run)"_s;
        QTimer::singleShot(0, [&] {
            auto *pad = qobject_cast<masters::AddressPad *>(framework::stdforms::openWindow(u"getaddr"_s));
            if (!pad)
                return;
            for (const QString &p : presses) {
                if (p.startsWith(u"L"_s)) {
                    pick = p.mid(3);
                    pad->findChild<QPushButton *>(u"levelbtn"_s + p.mid(1, 1))->click();
                } else {
                    const int i = masters::AddressPad::words().indexOf(p);
                    EXPECT_GE(i, 0) << p.toStdString();
                    pad->findChild<QPushButton *>(u"wordbtn%1"_s.arg(i + 1))->click();
                }
            }
            pad->findChild<QPushButton *>(ok ? u"okbtn"_s : u"quitbtn"_s)->click();
        });
        result = framework::callWindow(u"getaddr"_s, {}, nullptr).value_or(u"(missing)"_s);
        return result;
    }

    QString pick;
    QStringList listed;
};

TEST_F(AddressPadTest, SequencesOfPicksAndButtons)
{
    struct Case
    {
        QStringList presses;
        QString result;
        QStringList listed;
    };
    const QList<Case> cases{
        {{u"L1:甲市"_s, u"L2:乙區"_s, u"L3:丙路"_s, u"一"_s, u"段"_s, u"1"_s, u"2"_s, u"號"_s},
         u"10155甲市乙區丙路一段12號"_s,
         {u"甲市 丁縣"_s, u"乙區 己區"_s, u"丙路 戊街"_s}},
        // A road before any district lists the cities; the city's code goes in front.
        {{u"L3:甲市"_s}, u"100  甲市"_s, {u"甲市 丁縣"_s}},
        // A district before any city lists the cities; the city picked there leads the road list to districts.
        {{u"L2:甲市"_s, u"L3:乙區"_s}, u"101  甲市乙區"_s, {u"甲市 丁縣"_s, u"乙區 己區"_s}},
        // A second road pick puts its code in front of the first one's.
        {{u"L1:甲市"_s, u"L2:乙區"_s, u"L3:丙路"_s, u"L3:戊街"_s},
         u"102  10155甲市乙區丙路戊街"_s,
         {u"甲市 丁縣"_s, u"乙區 己區"_s, u"丙路 戊街"_s, u"丙路 戊街"_s}},
        // A quit in the picker changes nothing, the chosen city included.
        {{u"L1:甲市"_s, u"L1:"_s, u"L2:乙區"_s}, u"甲市乙區"_s, {u"甲市 丁縣"_s, u"甲市 丁縣"_s, u"乙區 己區"_s}},
        // Picking a city again keeps the chosen district.
        {{u"L2:甲市"_s, u"L1:丁縣"_s, u"L3:乙區"_s},
         u"101  甲市丁縣乙區"_s,
         {u"甲市 丁縣"_s, u"甲市 丁縣"_s, u"乙區 己區"_s}},
        {{}, QString(), {}},
        {{u"之"_s, u"0"_s, u"萬"_s}, u"之0萬"_s, {}},
    };
    const qint64 tempTables =
        count(u"SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' AND name <> 'sqlite_sequence'"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.presses.join(u' ').toStdString());
        listed.clear();
        EXPECT_EQ(runPad(c.presses), c.result);
        EXPECT_EQ(listed, c.listed);
    }
    // Quit hands back an empty text whatever was composed.
    EXPECT_EQ(runPad({u"L1:甲市"_s}, false), QString());
    EXPECT_EQ(masters::AddressPad::words().size(), 41);
    EXPECT_EQ(count(u"SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' AND name <> 'sqlite_sequence'"_s),
              tempTables)
        << db().scalar(
                   u"SELECT group_concat(name) FROM sqlite_temp_master WHERE type = 'table' AND name <> 'sqlite_sequence'"_s)
               .toString()
               .toStdString();
}

TEST_F(AddressPadTest, PickerReturnsTheRowAtFullWidthOrNoshow)
{
    framework::unregisterWindow(u"seekcity1"_s);
    masters::registerMasterWindows();
    engine::DataSession &session = db().defaultSession();
    ASSERT_EQ(masters::fillAddressList(session, u"200001"_s), 2);
    for (const bool choose : {true, false}) {
        QTimer::singleShot(0, [choose] {
            auto *p = qobject_cast<masters::CityPicker *>(framework::stdforms::openWindow(u"seekcity1"_s));
            ASSERT_TRUE(p);
            EXPECT_EQ(p->caption(), u"縣市資料瀏覽"_s);
            p->list()->grid1()->setCurrentIndex(p->list()->model()->index(1, 0));
            choose ? p->list()->choose() : p->list()->quit();
        });
        const QString answer = framework::callWindow(u"seekcity1"_s, {}, nullptr).value_or(QString());
        // 戊街 takes four bytes of sixteen; a three-digit code keeps its two blanks.
        EXPECT_EQ(answer.toStdString(), (choose ? u"戊街            300002102  "_s : u"NOSHOW"_s).toStdString());
    }
}

} // namespace
} // namespace mastertest
