// The dish tiles of the demo host tsorder walked by touches and keys, their screens and pickers the registered
// windows: a dish with sizes and seasonings answered in tsbomadd1 (size 85, seasoning 12.3: base 85, price 97.3) and
// shown in C1 on the recording port; a combo whose item is given quantity 0 on the keypad (its "附" line of 1) and the
// second screen's summary row; Save writing TOUTP and TOPITEM in one go; two 35s and a 10 under "三聯" with no
// decimals (80, 4, 84); a quantity promotion of 2 opening getitemg, which holds the guest to the most allowed; a save
// failing at TOPITEM keeping the order on screen; the companion picker's ticks and quantities.
#include "dishorderfixture.h"
#include "displayfake.h"

#include "engine/big5.h"

#include "framework/inputboxes.h"
#include "framework/mainframe.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "support/keyboard.h"
#include "support/toolbox.h"
#include "support/whenopen.h"
#include "touchkit/choices/choicescreen.h"
#include "touchkit/choices/choicetiles.h"
#include "touchkit/choices/tqtyadd.h"
#include "touchkit/display/displayport.h"
#include "touchkit/display/polebytes.h"
#include "touchkit/display/secondscreen.h"
#include "touchkit/menubook/dishorderwindows.h"

#include <QCheckBox>
#include <QLabel>

namespace {

using namespace touchtest;
using touchkit::TileContainer;

class DishOrderWalk : public ChoiceTest
{
protected:
    void SetUp() override
    {
        ChoiceTest::SetUp();
        exec(u"UPDATE TSMMG SET sizeqty = 2, tstqty = 6 WHERE tsmno = 'A' AND pkno = 1"_s);
        exec(u"UPDATE TSMMG SET pakmark = 1, pakqty = 2 WHERE tsmno = 'A' AND pkno = 2"_s);
        testsupport::mark(u'1', 250, u"0"_s);
        testsupport::mark(u'1', 251, u"2"_s);
        testsupport::mark(u'1', 252, u"0"_s);
        runtime::refreshPublicDecimals();
        touchkit::setDisplayPortFactory([this] {
            auto port = std::make_unique<RecordingDisplayPort>();
            m_ports.push_back(port.get());
            return port;
        });
        m_frame = std::make_unique<framework::MainFrame>();
        m_frame->show();
        ASSERT_TRUE(testsupport::activate(m_frame.get()));
        framework::openWindowNamed(u"tsorder"_s);
        m_host = qobject_cast<touchkit::tsorder *>(testsupport::waitForWindow(u"tsorder"_s));
        ASSERT_TRUE(m_host);
        testsupport::alt('A');
        ASSERT_EQ(m_host->pcondflag(), framework::CondAdding);
    }
    void TearDown() override
    {
        ChoiceTest::TearDown();
        touchkit::setDisplayPortFactory({});
        m_frame.reset();
    }
    QWidget *dishTile(int n) { return m_host->container(u"goodctn"_s)->tile(n); }
    engine::ViewCursor *lines() { return m_host->session()->viewCursor(u"opitem_v"_s); }
    engine::Decimal num(int row, const char *field)
    {
        return engine::toDecimal(lines()->valueAt(row, lines()->fieldIndex(QString::fromLatin1(field))))
            .value_or(engine::Decimal());
    }
    QString text(int row, const char *field)
    {
        return lines()->valueAt(row, lines()->fieldIndex(QString::fromLatin1(field))).toString().trimmed();
    }
    QString box(const char *name) { return testsupport::boxText(m_host, QString::fromLatin1(name)).trimmed(); }
    int gridRows() { return m_host->xbrowse1()->grid1()->model()->rowCount(); }
    static void touch(QWidget *tile) { touchTile(tile); }
    static touchkit::gmenubtns *item(TileContainer *c, int n) { return c->tileAs<touchkit::gmenubtns>(n); }

    std::unique_ptr<framework::MainFrame> m_frame;
    touchkit::tsorder *m_host = nullptr;
    std::vector<RecordingDisplayPort *> m_ports;
};

TEST_F(DishOrderWalk, SizesSeasoningsAComboTheDisplaysAndSave)
{
    testsupport::mark(u'3', 91, u"1"_s);
    testsupport::mark(u'8', 396, u"0"_s);
    testsupport::mark(u'7', 367, u"0"_s);
    testsupport::Pending sizes = testsupport::whenOpen(u"tsbomadd1"_s, [&](framework::stdforms *w) {
        auto *s = qobject_cast<touchkit::ChoiceScreen *>(w);
        ASSERT_TRUE(s);
        touch(item(s->container(u"menuctn"_s), 1));   // 大 85
        touch(item(s->container(u"menuctnoi"_s), 1)); // 辣1 +12.3
        testsupport::alt('O');
    });
    touch(dishTile(1));
    EXPECT_TRUE(sizes.ran());
    ASSERT_EQ(lines()->rowCount(), 1);
    EXPECT_EQ(num(0, "saleprice2"), dec("85"));
    EXPECT_EQ(num(0, "saleprice"), dec("97.3"));
    EXPECT_EQ(text(0, "rem"), u"大/辣1(+12)"_s);
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(box("stextbox1"), u"菜1"_s);
    EXPECT_EQ(box("getkey6"), u"97"_s);
    // C1 on the port: the name in its field's width, 1 at 97, 97 due.
    ASSERT_FALSE(m_ports.empty());
    touchkit::pole::Values v;
    v.name = engine::big5::pad(u"菜1"_s, 60);
    v.quantity = dec("1");
    v.amount = dec("97");
    v.total = dec("97");
    v.width = 30;
    QList<QByteArray> c1 = touchkit::pole::layoutTexts(touchkit::pole::Layout::C1, v);
    c1.prepend(QByteArray(1, touchkit::pole::kFormFeed));
    EXPECT_EQ(m_ports.front()->writes, c1);

    // The combo on the second screen: 雞腿 given 0 on its keypad still makes a "附" line of 1.
    testsupport::mark(u'3', 91, u"2"_s);
    testsupport::Pending combo = testsupport::whenOpen(u"tsbomadd2"_s, [&](framework::stdforms *w) {
        auto *s = qobject_cast<touchkit::ChoiceScreen *>(w);
        ASSERT_TRUE(s);
        testsupport::Pending keypad = testsupport::whenOpen(u"tqtyadd"_s, [&](framework::stdforms *k) {
            auto *q = qobject_cast<touchkit::tqtyadd *>(k);
            ASSERT_TRUE(q);
            testsupport::click(q->clearButton());
            testsupport::click(q->digit(0));
            testsupport::click(q->okButton());
        });
        touch(item(s->container(u"menuctnpi"_s), 1));
        EXPECT_TRUE(keypad.ran());
        ASSERT_TRUE(testsupport::activate(s));
        testsupport::alt('O');
    });
    touch(dishTile(2));
    EXPECT_TRUE(combo.ran());
    ASSERT_EQ(lines()->rowCount(), 3);
    EXPECT_EQ(text(1, "goodname2"), u"菜2"_s);
    EXPECT_EQ(text(2, "goodname2"), u"-雞腿"_s);
    EXPECT_EQ(text(2, "okind"), u"附"_s);
    EXPECT_EQ(num(2, "tradeqty"), dec("1"));
    EXPECT_EQ(num(2, "bpkno"), num(1, "bpkno"));
    EXPECT_EQ(box("stextbox8"), u"3"_s);
    EXPECT_EQ(box("stextbox5"), u"2"_s);
    EXPECT_EQ(gridRows(), 3);
    // The summary row: the order stands on its last line, the combo's item.
    const auto summary = touchkit::SecondScreen::forDishOrder(db().dataFolder()).summary();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->line1, u"-雞腿"_s);
    EXPECT_EQ(summary->line2, u"1 X 0.00=0"_s);
    EXPECT_EQ(summary->itemcount, 3);
    EXPECT_EQ(summary->tamount, dec("217"));

    // Save: the header and its three lines, in one go (the host in front again after the screen and its keypad).
    ASSERT_TRUE(testsupport::activate(m_host));
    testsupport::alt('S');
    EXPECT_EQ(m_host->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(rows(u"TOUTP"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT group_concat(pkno || '/' || bpkno || '/' || line_no || '/' || trim(okind), ' ') "
                          "FROM (SELECT * FROM TOPITEM ORDER BY line_no)"_s)
                  .toString(),
              u"1/1/10/ 2/2/20/ 3/2/30/附"_s);
    EXPECT_EQ(db().scalar(u"SELECT imaxno || '/' || bmaxno FROM TOUTP"_s).toString(), u"3/2"_s);
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// Two 35s and a 10 under "三聯", no decimals: 80, 4, 84. With the quantity promotion on, the third portion opens
// getitemg at most floor(3 ÷ 2) × 1 = 1: 2 is refused, 1 taken at the row's price.
TEST_F(DishOrderWalk, TaxUnderThreeCopyInvoicesAndAQuantityPromotion)
{
    runtime::env().setClock([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    exec(u"UPDATE GOODS SET listprice = ? WHERE goodno = 'TSG003'"_s, {scaled(35, 4)});
    exec(u"UPDATE GOODS SET listprice = ? WHERE goodno = 'TSG004'"_s, {scaled(10, 4)});
    exec(u"INSERT INTO PROMOTION2 (tsmno, gpkno, begdate, enddate, beghour, begmin, endhour, endmin, promprice, "
         "tsmno2, gpkno2, tradeqty, tradeqty2) VALUES ('A', 3, '2000-01-01', '2099-12-31', 0, 0, 23, 59, ?, 'A', 5, "
         "?, ?)"_s,
         {scaled(20, 4), scaled(2, 3), scaled(1, 3)});
    // The kind touched again: its dishes at their goods' new prices.
    touch(m_host->container(u"kindctn"_s)->tile(1));
    testsupport::retype(m_host->findChild<framework::getkey *>(u"getkey11"_s)->text1(), u"三聯"_s);
    for (int n : {3, 3, 4})
        touch(dishTile(n));
    EXPECT_EQ(box("getkey6"), u"80"_s);
    EXPECT_EQ(box("getkey7"), u"4"_s);
    EXPECT_EQ(box("stextbox3"), u"84"_s);

    testsupport::mark(u'8', 364, u"1"_s);
    testsupport::Pending picker = testsupport::whenOpen(u"getitemg"_s, [&](framework::stdforms *w) {
        auto *g = qobject_cast<touchkit::getitemg *>(w);
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->offerText()->text().contains(u"菜5"_s)) << g->offerText()->text().toStdString();
        EXPECT_TRUE(g->offerText()->text().contains(u"最多 1"_s)) << g->offerText()->text().toStdString();
        EXPECT_EQ(testsupport::focused(), g->text1());
        testsupport::retype(g->text1(), u"2"_s);
        testsupport::key(Qt::Key_Return);
        EXPECT_EQ(m_ui.texts().value(0), u"S數量須為 1 到 1"_s);
        EXPECT_FALSE(g->isReleased());
        testsupport::retype(g->text1(), u"1"_s);
        testsupport::key(Qt::Key_Return);
    });
    touch(dishTile(3));
    EXPECT_TRUE(picker.ran());
    ASSERT_EQ(lines()->rowCount(), 5);
    EXPECT_EQ(text(4, "goodname2"), u"菜5"_s);
    EXPECT_EQ(text(4, "okind"), u"促"_s);
    EXPECT_EQ(num(4, "saleprice"), dec("20"));
    EXPECT_EQ(num(4, "tradeqty"), dec("1"));
    // 35 + 35 + 10 + 35 + 20 = 135; the tax 6.75 rounded to 7.
    EXPECT_EQ(box("getkey6"), u"135"_s);
    EXPECT_EQ(box("getkey7"), u"7"_s);
    EXPECT_EQ(box("stextbox3"), u"142"_s);
}

// A save that fails at the lines writes neither the header nor a line, and the order stays on screen to be saved
// again.
TEST_F(DishOrderWalk, ASaveFailingAtTheLinesKeepsTheOrder)
{
    touch(dishTile(3));
    touch(dishTile(4));
    ASSERT_EQ(lines()->rowCount(), 2);
    exec(u"CREATE TEMP TRIGGER refuse_lines BEFORE INSERT ON ts.TOPITEM BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    testsupport::alt('S');
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_TRUE(m_ui.texts()[0].startsWith(u"S存檔不成功"_s)) << m_ui.texts()[0].toStdString();
    EXPECT_EQ(m_host->pcondflag(), framework::CondAdding);
    EXPECT_EQ(rows(u"TOUTP"_s), 0);
    EXPECT_EQ(rows(u"TOPITEM"_s), 0);
    EXPECT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(gridRows(), 2);
    EXPECT_EQ(box("stextbox8"), u"2"_s);
    EXPECT_EQ(box("getkey6"), u"270"_s);
    exec(u"DROP TRIGGER refuse_lines"_s);
    testsupport::alt('S');
    EXPECT_EQ(m_host->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(rows(u"TOUTP"_s), 1);
    EXPECT_EQ(rows(u"TOPITEM"_s), 2);
}

// The companion picker: each row a tick and a quantity; Space ticks the focused row, a ticked row's quantity must be
// above 0; Alt+O hands back the ticks and quantities, Alt+C none.
TEST_F(DishOrderWalk, TheCompanionPickerHandsBackTicksAndQuantities)
{
    std::vector<touchkit::promotions::CompanionRow> rows(2);
    rows[0].goodname2 = u"紅茶"_s;
    rows[0].promprice = dec("15");
    rows[0].selqty = dec("1");
    rows[1].goodname2 = u"咖啡"_s;
    rows[1].promprice = dec("25");
    rows[1].selqty = dec("2");
    touchkit::DialogPickers pickers(*m_host);
    testsupport::Pending picker = testsupport::whenOpen(u"gettsmenui2"_s, [&](framework::stdforms *w) {
        auto *p = qobject_cast<touchkit::gettsmenui2 *>(w);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->selqty(2)->text(), u"2"_s);
        EXPECT_EQ(testsupport::focused(), p->chkmark(1));
        testsupport::key(Qt::Key_Tab);
        testsupport::key(Qt::Key_Tab);
        ASSERT_EQ(testsupport::focused(), p->chkmark(2));
        testsupport::key(Qt::Key_Space);
        testsupport::retype(p->selqty(2), u"0"_s);
        testsupport::alt('O');
        EXPECT_EQ(m_ui.texts().value(0), u"S數量須大於 0"_s);
        EXPECT_FALSE(p->isReleased());
        testsupport::retype(p->selqty(2), u"3"_s);
        testsupport::alt('O');
    });
    const auto picked = pickers.gettsmenui2(rows);
    EXPECT_TRUE(picker.ran());
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].chkmark, 0);
    EXPECT_EQ(picked[1].chkmark, 1);
    EXPECT_EQ(picked[1].selqty, dec("3"));

    testsupport::Pending cancelled = testsupport::whenOpen(u"gettsmenui2"_s, [&](framework::stdforms *w) {
        testsupport::click(qobject_cast<touchkit::gettsmenui2 *>(w)->chkmark(1));
        testsupport::alt('C');
    });
    const auto none = pickers.gettsmenui2(rows);
    EXPECT_TRUE(cancelled.ran());
    EXPECT_EQ(none[0].chkmark + none[1].chkmark, 0);
}

} // namespace
