// The demo retail host tsretail walked by touches from the 觸控 pad: a customer of level 3 under 3/133 "1", the
// composite barcode, an assembled goods with its parts, a quantity promotion of 3 + 1 opening getitemg at the third
// touch, "三聯" totals, C2 on a recording port, the second screen's rows, Save; a cancelled prbom1 leaves no process
// table; a failed save keeps every entry.
#include "displayfake.h"
#include "retailfixture.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/mainframe.h"
#include "support/keyboard.h"
#include "touchkit/display/secondscreen.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/retail/goodstiles.h"
#include "touchkit/retail/processpicker.h"
#include "touchkit/retail/tsretail.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

namespace {

using namespace touchtest;
using touchkit::retail::GoodsTile;
using touchkit::retail::tsretail;

// Fixture for walks of the retail host. It swaps the display port factory for one that records,
// and keeps the main frame alive for as long as a test uses a window opened from its pad.
class TsretailWalk : public RetailTest
{
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        // The caller of the factory owns the port; m_ports keeps a plain pointer beside it, so the
        // writes may be read only while that owner still holds the port.
        touchkit::setDisplayPortFactory([this] {
            auto port = std::make_unique<RecordingDisplayPort>();
            m_ports.push_back(port.get());
            return port;
        });
    }
    void TearDown() override
    {
        RetailTest::TearDown();
        // The frame goes after the base teardown, so it still exists while that runs. The factory
        // captures this fixture and has to be cleared before the fixture is destroyed.
        m_frame.reset();
        touchkit::setDisplayPortFactory({});
    }
    // Opens tsretail by keys: Alt+T for the pad, then R for its bar. The result is null when the
    // window that came up is not a tsretail, so callers assert it first.
    tsretail *openFromPad()
    {
        m_frame = std::make_unique<framework::MainFrame>();
        touchkit::installTouchMenu(m_frame->menuBar());
        m_frame->show();
        EXPECT_TRUE(testsupport::activate(m_frame.get()));
        m_frame->mdiArea()->setFocus();
        // The focus change is waited for, because Alt+T is a key stroke and needs the frame's area
        // to hold the focus.
        EXPECT_TRUE(testsupport::waitFor([this] { return testsupport::focused() == m_frame->mdiArea(); }));
        testsupport::alt('T');
        EXPECT_TRUE(testsupport::waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
        return qobject_cast<tsretail *>(testsupport::waitForWindow(u"tsretail"_s));
    }
    static GoodsTile *tile(tsretail *w, int n) { return w->container(u"goodctn"_s)->tileAs<GoodsTile>(n); }
    // Finds a tile by the code it carries now, counting from 1 and ignoring padding. The first
    // match wins; null means no tile of the container carries the code, as for goods of a kind not
    // shown.
    static GoodsTile *tileOf(tsretail *w, const QString &code)
    {
        for (int n = 1; n <= w->container(u"goodctn"_s)->tileCount(); ++n)
            if (tile(w, n)->pgoodno.trimmed() == code)
                return tile(w, n);
        return nullptr;
    }
    // The assertion leaves only this helper, so after a missing tile the calling test runs on
    // without the touch.
    static void touchGoods(tsretail *w, const QString &code)
    {
        GoodsTile *t = tileOf(w, code);
        ASSERT_TRUE(t) << code.toStdString();
        testsupport::click(t->touchArea());
    }
    static QString box(tsretail *w, const char *name) { return testsupport::boxText(w, QString::fromLatin1(name)); }
    std::vector<RecordingDisplayPort *> m_ports;
    std::unique_ptr<framework::MainFrame> m_frame;
};

TEST_F(TsretailWalk, ASaleByTouchesThroughItsStepsAndSaved)
{
    setDecimals(0, 0, 0);
    goods(u"A00001"_s, {{u"kindno"_s, u"K1"_s}, {u"listprice"_s, 500}});
    // G1 is given only listprice3, so a sale at 80 can come only from the customer's level. The
    // other goods are given listprice alone and still sell at it.
    goods(u"G1"_s, {{u"kindno"_s, u"K1"_s}, {u"listprice3"_s, 80}});
    goods(u"PROMO"_s, {{u"kindno"_s, u"K1"_s}, {u"listprice"_s, 10}});
    goods(u"SET"_s, {{u"kindno"_s, u"K1"_s}, {u"listprice"_s, 300}}, {{u"cobmk"_s, 1}});
    goods(u"FREE"_s, {{u"kindno"_s, u"K2"_s}, {u"listprice"_s, 40}});
    goods(u"PA"_s, {{u"kindno"_s, u"K2"_s}});
    insert(u"CTM"_s, {{u"ctmno"_s, u"C01"_s}, {u"outside"_s, 3}});
    billOfMaterials(u"SET"_s, {{u"PA"_s, dec("2")}});
    // Three PROMO offer one FREE at 50 percent of its list price: 40 becomes 20.
    promotion(u"PROMOTION2"_s, {{u"goodno"_s, u"PROMO"_s},
                                {u"goodno2"_s, u"FREE"_s},
                                {u"tradeqty"_s, 3},
                                {u"tradeqty2"_s, 1},
                                {u"promdis"_s, 50}});
    mark('3', 133, u"1"_s);
    mark('1', 274, u"1"_s);
    mark('7', 84, u"1"_s);
    mark('9', 300, u"1"_s);
    // Pairs of start and length for the composite barcode: 01 06, 07 05 and 12 02 cut
    // A00001004507X into A00001, 00450 and 7X.
    mark('5', 207, u"010607051202"_s);
    mark('6', 208, u"1"_s);
    mark('6', 308, u"1"_s);
    mark('3', 91, u"1"_s);
    mark('6', 380, u"1"_s);

    tsretail *w = openFromPad();
    ASSERT_TRUE(w);
    EXPECT_EQ(tile(w, 1)->pgoodno.trimmed(), u"A00001"_s);
    // The four goods of K1 take tiles 1 to 4. FREE and PA belong to K2, so tile 5 has nothing to
    // show.
    EXPECT_TRUE(tile(w, 5)->slabel1()->isHidden());
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    // The customer is entered before the first touch, so the level is known when G1 is priced.
    testsupport::retype(w->findChild<framework::fgetkey *>(u"fgetkey2"_s)->text1(), u"C01"_s);
    testsupport::retype(w->findChild<framework::getkey *>(u"getkey11"_s)->text1(), u"三聯"_s);

    // Level 3 under 3/133 "1": listprice3; a goods without a photo shows the firm's picture.
    touchGoods(w, u"G1"_s);
    EXPECT_EQ(w->image3()->property("picture").toString(), u"emplogo.bmp"_s);
    // The host gives a tile a composite barcode: goods A00001, price 450, remark "7X" (while codes are split, a
    // plain code is a barcode of its own without a price: its list price).
    mark('5', 206, u"1"_s);
    tileOf(w, u"A00001"_s)->pgoodno = u"A00001004507X"_s;
    // Touched by its number, because the tile no longer carries the code A00001 that tileOf would
    // look for.
    testsupport::click(tile(w, 1)->touchArea());
    mark('5', 206, u"0"_s);
    // The assembled goods and its part.
    touchGoods(w, u"SET"_s);
    // The third touch of PROMO opens getitemg; its Enter takes one add-on.
    touchGoods(w, u"PROMO"_s);
    touchGoods(w, u"PROMO"_s);
    bool offered = false;
    // Set up before the touch: the picker is modal, so the click does not return until the
    // handler's Enter has closed it.
    testsupport::whenModalShows([&offered](QWidget *picker) {
        offered = picker->objectName() == u"getitemg"_s || qobject_cast<framework::stdforms *>(picker);
        testsupport::key(Qt::Key_Return);
    });
    touchGoods(w, u"PROMO"_s);
    EXPECT_TRUE(offered);

    engine::ViewCursor *lines = w->session()->viewCursor(u"opitem_v"_s);
    // G1, A00001, SET with its part PA, three separate PROMO lines and FREE: 1 + 1 + 2 + 3 + 1 =
    // 8, in the order of the touches.
    ASSERT_EQ(lines->rowCount(), 8);
    const auto at = [&](int row, const char *field) {
        return lines->valueAt(row, lines->fieldIndex(QString::fromLatin1(field)));
    };
    const auto number = [&](int row, const char *field) {
        return engine::toDecimal(at(row, field)).value_or(Decimal());
    };
    EXPECT_EQ(number(0, "saleprice"), dec("80"));
    EXPECT_EQ(at(1, "goodno").toString().trimmed(), u"A00001"_s);
    EXPECT_EQ(number(1, "saleprice"), dec("450"));
    EXPECT_EQ(at(1, "rem").toString().trimmed(), u"7X"_s);
    EXPECT_EQ(at(3, "okind").toString().trimmed(), u"附"_s);
    // One SET needs two PA, so the part line carries 2.
    EXPECT_EQ(number(3, "tradeqty"), dec("2"));
    EXPECT_EQ(at(7, "goodno").toString().trimmed(), u"FREE"_s);
    EXPECT_EQ(number(7, "saleprice"), dec("20"));
    // 80 + 450 + 300 + 3 × 10 + 20 = 880; 三聯: tax 44, total 924.
    EXPECT_EQ(box(w, "getkey6"), u"880"_s);
    EXPECT_EQ(box(w, "getkey7"), u"44"_s);
    EXPECT_EQ(w->findChild<framework::stextbox *>(u"stextbox3"_s)->text(), u"924"_s);
    // This box counts lines, not pieces: the quantities would add up to 9, as PA alone has 2.
    EXPECT_EQ(w->findChild<framework::stextbox *>(u"stextbox8"_s)->text(), u"8"_s);

    // C2 on the recording port, for the line of the last touch (PROMO, its total the sale's).
    ASSERT_FALSE(m_ports.empty());
    touchkit::pole::Values v;
    v.name = engine::big5::pad(u"商品PROMO"_s, 40);
    v.quantity = dec("1");
    v.amount = dec("10");
    // The total already includes the FREE line that the same touch added, while the amount is that
    // of the single PROMO.
    v.total = dec("924");
    v.width = 30;
    QList<QByteArray> expected = touchkit::pole::layoutTexts(touchkit::pole::Layout::C2, v);
    expected.prepend(QByteArray(1, touchkit::pole::kFormFeed));
    const QList<QByteArray> &writes = m_ports.back()->writes;
    // Earlier touches wrote to the port too, so only the tail is compared. The size check keeps
    // the start position from going negative.
    ASSERT_GE(writes.size(), expected.size());
    EXPECT_EQ(writes.mid(writes.size() - expected.size()), expected);

    // One row on the second screen per touch that left a line of its own.
    touchkit::SecondScreen screen(touchkit::secondScreenFile(db().dataFolder()), true);
    // Six touches, six rows: G1, A00001, SET and three times PROMO. PA and FREE came along with
    // another goods and get no row here.
    EXPECT_EQ(screen.lines()->size(), 6u);
    EXPECT_EQ(screen.summary()->tamount, dec("924"));

    // Alt+S goes to the active window, so the host is made active again after the picker.
    EXPECT_TRUE(testsupport::activate(w));
    testsupport::alt('S');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(rows(u"TOUTP"_s), 1);
    EXPECT_EQ(rows(u"TOPITEM"_s), 8);
    // The stored taxamount is the 880 before tax, scaled by 10,000 to 8800000; section() drops
    // whatever follows a decimal point.
    EXPECT_EQ(db().scalar(u"SELECT imaxno || '/' || taxamount FROM TOUTP"_s).toString().section(u'.', 0, 0),
              u"8/8800000"_s);
    EXPECT_EQ(db().scalar(u"SELECT group_concat(pkno || ':' || line_no, ' ') FROM TOPITEM"_s).toString(),
              u"1:10 2:20 3:30 4:40 5:50 6:60 7:70 8:80"_s);
}

TEST_F(TsretailWalk, ACancelledProcessPickerLeavesNoProcessTableAndAConfirmedOneAddsTheGroup)
{
    goods(u"NOODLE"_s, {{u"kindno"_s, u"K1"_s}}, {{u"prmark"_s, 1}});
    goods(u"PLAIN"_s, {{u"kindno"_s, u"K1"_s}});
    for (int k = 1; k <= 3; ++k) {
        // The pkno values 3, 6 and 9 differ from the box numbers 1 to 3, so the list "3,9,"
        // checked below proves that pklist1 holds pkno values and not positions.
        insert(u"PRBITEM"_s, {{u"pkno"_s, k * 3}, {u"goodno"_s, u"NOODLE"_s}, {u"mkno"_s, u"M%1"_s.arg(k)}});
        insert(u"MAKEI"_s, {{u"mkno"_s, u"M%1"_s.arg(k)}, {u"mkname"_s, u"加工%1"_s.arg(k)}});
    }
    // Counts the tables in xtemp without SQLite's own. The baseline is taken after the order is
    // begun, so tables made by opening the window do not disturb the comparison.
    const auto tempTables = [this] {
        return db()
            .scalar(u"SELECT count(*) FROM xtemp.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"_s)
            .toInt();
    };
    auto *w = new tsretail(nullptr, 6, 12, u"thobjpr"_s);
    ASSERT_TRUE(w->open());
    ASSERT_TRUE(w->newOrder());
    const int before = tempTables();
    // PLAIN has no prmark and needs no handler. Its line is the one that must remain alone after
    // the picker for NOODLE is cancelled by Escape.
    testsupport::click(tileOf(w, u"PLAIN"_s)->touchArea());
    testsupport::whenModalShows([](QWidget *) { testsupport::key(Qt::Key_Escape); });
    testsupport::click(tileOf(w, u"NOODLE"_s)->touchArea());
    engine::ViewCursor *lines = w->session()->viewCursor(u"opitem_v"_s);
    EXPECT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(tempTables(), before);

    // Two of three processes, quantity 2 at 150.
    testsupport::whenModalShows([](QWidget *picker) {
        auto *p = qobject_cast<touchkit::retail::prbom1 *>(picker);
        ASSERT_TRUE(p);
        testsupport::click(p->chomk(1));
        testsupport::click(p->chomk(3));
        testsupport::retype(p->text1(), u"2"_s);
        testsupport::retype(p->text2(), u"150"_s);
        testsupport::key(Qt::Key_Return);
    });
    testsupport::click(tileOf(w, u"NOODLE"_s)->touchArea());
    EXPECT_EQ(tempTables(), before);
    // PLAIN, NOODLE and one line for each of the two chosen processes.
    ASSERT_EQ(lines->rowCount(), 4);
    const auto at = [&](int row, const char *field) {
        return lines->valueAt(row, lines->fieldIndex(QString::fromLatin1(field)));
    };
    EXPECT_EQ(at(1, "pklist1").toString().trimmed(), u"3,9,"_s);
    EXPECT_EQ(engine::toDecimal(at(1, "saleprice")).value_or(Decimal()), dec("150"));
    EXPECT_EQ(at(2, "goodname2").toString().trimmed(), u"-加工1"_s);
    EXPECT_EQ(at(3, "goodname2").toString().trimmed(), u"-加工3"_s);
    // A process line takes over the quantity entered for its goods.
    EXPECT_EQ(engine::toDecimal(at(3, "tradeqty")).value_or(Decimal()), dec("2"));
    const auto group = [&](int row) { return engine::toDecimal(at(row, "bpkno")).value_or(Decimal()); };
    EXPECT_EQ(group(0), dec("1"));
    // NOODLE and its process lines share one bpkno. It is 2, next after PLAIN, so the cancelled
    // touch used up no number.
    EXPECT_EQ(group(1), dec("2"));
    EXPECT_EQ(group(2), dec("2"));
    EXPECT_EQ(group(3), dec("2"));
    // Lines not yet saved are numbered 1, 2, 3, 4; the steps of ten appear in the rows that a save
    // stores.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(engine::toDecimal(at(r, "line_no")).value_or(Decimal()), Decimal::fromInt(r + 1));
}

TEST_F(TsretailWalk, AFailedSaveKeepsEveryEntry)
{
    goods(u"G1"_s, {{u"kindno"_s, u"K1"_s}});
    tsretail *w = openFromPad();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    touchGoods(w, u"G1"_s);
    // Stored between New and Save, this row takes the order number that the window is about to
    // use, which makes the save fail.
    exec(u"INSERT INTO TOUTP (tradeno) VALUES ('0000000001')"_s);
    testsupport::alt('S');
    ASSERT_FALSE(m_ui.texts().isEmpty());
    EXPECT_TRUE(m_ui.texts().back().startsWith(u"S存檔不成功"_s)) << m_ui.texts().back().toStdString();
    // The window stays in adding with its line in the cursor, and that lets the second Alt+S work
    // without anything being entered again.
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->session()->viewCursor(u"opitem_v"_s)->rowCount(), 1);
    // Removing the other order frees the number for the second try.
    exec(u"DELETE FROM TOUTP"_s);
    testsupport::alt('S');
    EXPECT_EQ(rows(u"TOPITEM"_s), 1);
}

} // namespace
