// The flat ordering screen tsflat walked on the server road (1/88 "1"), opened from the 觸控 pad on the run's
// PostgreSQL: a member customer typed into the customer box, a dish touched and priced from the server's rows by the
// member rate (2/353 "1") and the member price (2/353 "2"), its goods code on the line; the order saved. The same walk
// on the local road leaves the dish at its own price without goods code.
#include "displayfake.h"
#include "serverfixture.h"
#include "touchfixture.h"

#include "engine/cursor.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/mainframe.h"
#include "support/keyboard.h"
#include "touchkit/display/displayport.h"
#include "touchkit/flat/flattiles.h"
#include "touchkit/flat/tsflat.h"

namespace {

using namespace touchtest;
using engine::Decimal;

const char *const kTables[] = {"TSMENU", "TSMENUI", "TSTSTG", "TASTE", "TOUTP", "CTM"};

class ServerFlatWalk : public OnServer<TouchTest>
{
protected:
    ServerFlatWalk() : OnServer(tableNames(kTables)) {}
    void SetUp() override
    {
        TouchTest::SetUp();
        exec(u"UPDATE TSMENU SET showmk = 0"_s);
        exec(u"INSERT INTO TSMENU (tsmno, tsmname, showmk) VALUES ('F1', '麵館', 1)"_s);
        // A dish of price 120 on goods G8 with a member price of 90; the member M01 pays 80 %.
        exec(u"INSERT INTO TSMENUI (tsmno, pkno, goodname, saleprice, mebprice, goodno) VALUES "
             "('F1', 8, '牛肉麵', 1200000, 900000, 'G8')"_s);
        exec(u"INSERT INTO CTM (ctmno, ctmname, discrate) VALUES ('M01', '會員甲', 800000)"_s);
        touchkit::setDisplayPortFactory([] { return std::make_unique<RecordingDisplayPort>(); });
        connectShared();
    }
    void TearDown() override
    {
        OnServer::TearDown();
        touchkit::setDisplayPortFactory({});
        m_frame.reset();
    }
    // One walk: tsflat from the pad on the road of 1/88, a new order (Alt+A) for the member typed into the customer
    // box, the dish touched once with 2/353 "1" and once with "2", saved (Alt+S). The saved lines: goods code,
    // quantity and price.
    QStringList walk(bool server)
    {
        runtime::Settings::instance().setMark(u'1', 88, 1, server ? u"1"_s : u"0"_s);
        auto *host = qobject_cast<touchkit::tsflat *>(openFromTouchPad(m_frame, Qt::Key_F, u"tsflat"_s));
        if (!host)
            return {u"not opened"_s};
        EXPECT_EQ(host->psqlquery, server);
        testsupport::alt('A');
        testsupport::retype(host->findChild<framework::fgetkey *>(u"fgetkey2"_s)->text1(), u"M01"_s);
        touchkit::TileContainer *dishes = host->container(u"goodctn"_s);
        auto *dish = dishes->tileAs<touchkit::tgmenubtn>(1);
        EXPECT_EQ(dish->pgoodname.trimmed(), u"牛肉麵"_s);
        for (const char *pricing : {"1", "2"}) {
            runtime::Settings::instance().setMark(u'2', 353, 1, QString::fromLatin1(pricing));
            testsupport::click(dish->touchArea());
        }
        testsupport::alt('S');
        const QString tradeno = host->session()->viewCursor(u"outp_v"_s)->value(u"tradeno"_s).toString();
        host->release();
        // Each saved line as the text of its goods code, quantity and price (the stored decimals).
        const QString lines = db().scalar(u"SELECT group_concat(goodno || ' ' || tradeqty || ' ' || saleprice, '|') "
                                          "FROM (SELECT * FROM TOPITEM WHERE tradeno = ? ORDER BY line_no)"_s,
                                          {tradeno})
                                  .toString();
        QStringList out = lines.split(u'|');
        out << db().scalar(u"SELECT ctmno FROM TOUTP WHERE tradeno = ?"_s, {tradeno}).toString();
        return out;
    }

    std::unique_ptr<framework::MainFrame> m_frame;
};

TEST_F(ServerFlatWalk, AMemberIsPricedOnTheServerRoadOnly)
{
    EXPECT_EQ(walk(true), (QStringList{u"G8 1000 960000"_s, u"G8 1000 900000"_s, u"M01"_s}));
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(walk(false), (QStringList{u" 1000 1200000"_s, u" 1000 1200000"_s, u"M01"_s}));
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

} // namespace
