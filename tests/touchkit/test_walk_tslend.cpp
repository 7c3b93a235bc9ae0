// The goods-lending board tslend walked by touches and keys from the 觸控 pad: the goods of a kind shown as tiles
// (free on the host's colour, code and name only), a lending through borrowadd typed and stored by Alt+S (the tile
// lent: see-through, all four values, the member as code/name; TSGOODS written, its row added), a return through
// retboradd (gobj: the name empty; gobjs, on the server, in test_servertiles.cpp); forms closed without storing change
// nothing; a second workstation lending the item first refuses the lending and keeps the form's entries; the boxes take
// no more than their fields hold; a blank goods code ends the touch; the back colour text that is not three numbers of
// 0 … 255 gives white.
#include "touchfixture.h"

#include "framework/inputboxes.h"
#include "framework/mainframe.h"
#include "runtime/dates.h"
#include "support/keyboard.h"
#include "support/whenopen.h"
#include "touchkit/lending/gobj.h"
#include "touchkit/lending/lendingforms.h"
#include "touchkit/lending/tslend.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

namespace {

using namespace touchtest;
using touchkit::gobj;
using touchkit::tslend;

class LendWalk : public TouchTest
{
protected:
    void SetUp() override
    {
        TouchTest::SetUp();
        exec(u"INSERT INTO GOODS (goodno, goodname, kindno) VALUES ('LEND01', '投影機', 'LD'), "
             "('LEND02', '帳篷', 'LD'), ('OTHER1', '別類', 'XX')"_s);
        exec(u"INSERT INTO CTM (ctmno, ctmname) VALUES ('M001', '王小明'), ('M002', '李大同')"_s);
    }
    void TearDown() override
    {
        TouchTest::TearDown();
        m_frame.reset();
    }
    // tslend opened as the clerk opens it: Alt+T on the main frame, then the board's bar; the kind typed.
    tslend *openFromPad()
    {
        auto *w = qobject_cast<tslend *>(openFromTouchPad(m_frame, Qt::Key_B, u"tslend"_s));
        if (w) {
            EXPECT_TRUE(testsupport::waitForFocus(u"getkey1"_s));
            testsupport::enter(u"LD"_s);
        }
        return w;
    }
    QString lending(const char *goodno)
    {
        return db()
            .scalar(u"SELECT ctmno || '|' || btradeno || '|' || bedate FROM TSGOODS WHERE goodno = ?"_s,
                    {QString::fromLatin1(goodno)})
            .toString();
    }
    static QStringList shownBoxes(gobj *t)
    {
        QStringList out;
        for (int i = 1; i <= 4; ++i)
            if (!t->box(i)->isHidden())
                out << t->box(i)->text();
        return out;
    }
    // borrowadd answered: the member and the document typed box by box, stored by Alt+S.
    testsupport::Pending lendTo(const QString &member, const QString &document)
    {
        return testsupport::whenOpen(u"borrowadd"_s, [member, document](framework::stdforms *f) {
            EXPECT_TRUE(testsupport::waitForFocus(u"getkey1"_s));
            testsupport::retype(qobject_cast<touchkit::LendingForm *>(f)->box(1)->text1(), member);
            testsupport::retype(qobject_cast<touchkit::LendingForm *>(f)->box(2)->text1(), u"01151231"_s);
            testsupport::retype(qobject_cast<touchkit::LendingForm *>(f)->box(3)->text1(), document);
            testsupport::alt('S');
        });
    }
    std::unique_ptr<framework::MainFrame> m_frame;
};

TEST_F(LendWalk, LentAndReturnedByTouches)
{
    tslend *w = openFromPad();
    ASSERT_TRUE(w);
    gobj *projector = w->tile(1);
    ASSERT_TRUE(projector);
    // The kind's two goods, free: opaque, code and name only; the rest of the tiles hidden.
    EXPECT_EQ(shownBoxes(projector), (QStringList{u"LEND01"_s, u"投影機"_s}));
    EXPECT_TRUE(projector->isOpaque());
    EXPECT_TRUE(projector->pgstatus);
    EXPECT_EQ(w->tile(2)->pgoodno, u"LEND02"_s);
    EXPECT_TRUE(w->tile(3)->isHidden());

    // Lent to M001: TSGOODS gets the row, the tile shows all four on a see-through back.
    testsupport::Pending form = lendTo(u"M001"_s, u"B000000001"_s);
    testsupport::click(projector->touchArea());
    EXPECT_TRUE(form.ran());
    EXPECT_EQ(lending("LEND01"), u"M001|B000000001|2026-12-31"_s);
    EXPECT_FALSE(projector->pgstatus);
    EXPECT_FALSE(projector->isOpaque());
    EXPECT_EQ(shownBoxes(projector),
              (QStringList{u"LEND01"_s, u"投影機"_s, u"M001/王小明"_s, runtime::dtoc(QDate(2026, 12, 31))}));
    EXPECT_EQ(projector->ptradeno, u"B000000001"_s);

    // The return form closed without storing: still lent.
    testsupport::Pending giveUp =
        testsupport::whenOpen(u"retboradd"_s, [](framework::stdforms *) { testsupport::alt('C'); });
    testsupport::click(projector->touchArea());
    EXPECT_TRUE(giveUp.ran());
    EXPECT_FALSE(projector->pgstatus);
    EXPECT_EQ(lending("LEND01"), u"M001|B000000001|2026-12-31"_s);

    // Returned: the lending fields emptied, the tile free with the code and an empty name (gobj).
    testsupport::Pending back = testsupport::whenOpen(u"retboradd"_s, [](framework::stdforms *f) {
        auto *r = qobject_cast<touchkit::LendingForm *>(f);
        EXPECT_EQ(r->box(2)->value(), u"M001"_s);
        EXPECT_EQ(r->box(3)->value(), u"B000000001"_s);
        testsupport::alt('O');
    });
    testsupport::click(projector->touchArea());
    EXPECT_TRUE(back.ran());
    EXPECT_EQ(lending("LEND01"), u"||"_s);
    EXPECT_TRUE(projector->pgstatus);
    EXPECT_TRUE(projector->isOpaque());
    EXPECT_EQ(shownBoxes(projector), (QStringList{u"LEND01"_s, QString()}));

    // The lending form closed by its close box: nothing written, the tile still free.
    testsupport::Pending closed = testsupport::whenOpen(u"borrowadd"_s, [](framework::stdforms *f) {
        testsupport::type(u"M002"_s);
        f->close();
    });
    testsupport::click(w->tile(2)->touchArea());
    EXPECT_TRUE(closed.ran());
    EXPECT_TRUE(w->tile(2)->pgstatus);
    EXPECT_EQ(rows(u"TSGOODS WHERE goodno = 'LEND02'"_s), 0);
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// Another workstation lends the item while the form is open: the save is refused with the member's code, every entry
// of the form stays; given up, the tile stays free and nothing of this form is written.
TEST_F(LendWalk, AnItemLentMeanwhileByAnotherWorkstationIsRefused)
{
    tslend *w = openFromPad();
    ASSERT_TRUE(w);
    std::unique_ptr<engine::Database> other = m_folder.openAnother();
    testsupport::Pending form = testsupport::whenOpen(u"borrowadd"_s, [&](framework::stdforms *f) {
        auto *b = qobject_cast<touchkit::LendingForm *>(f);
        testsupport::retype(b->box(1)->text1(), u"M001"_s);
        testsupport::retype(b->box(3)->text1(), u"B1"_s);
        QString error;
        ASSERT_TRUE(
            other->exec(u"INSERT INTO TSGOODS (goodno, ctmno, btradeno) VALUES ('LEND01', 'M002', 'X9')"_s, {}, &error))
            << error.toStdString();
        testsupport::alt('S');
        EXPECT_EQ(m_ui.texts(), QStringList{u"W此物品已借給會員 M002,請重新整理"_s});
        EXPECT_TRUE(b->isOpen());
        EXPECT_EQ(b->box(1)->value(), u"M001"_s);
        EXPECT_EQ(b->box(3)->value(), u"B1"_s);
        testsupport::alt('U');
    });
    testsupport::click(w->tile(1)->touchArea());
    EXPECT_TRUE(form.ran());
    EXPECT_TRUE(w->tile(1)->pgstatus);
    EXPECT_EQ(lending("LEND01"), u"M002|X9|"_s);
}

// The member and the document boxes take no more than their TSGOODS fields hold (C(10) in Big5 bytes): a key past
// it is refused as it is typed, and what the boxes show is what is stored.
TEST_F(LendWalk, TheBoxesTakeNoMoreThanTheirFieldsHold)
{
    tslend *w = openFromPad();
    ASSERT_TRUE(w);
    testsupport::Pending form = testsupport::whenOpen(u"borrowadd"_s, [](framework::stdforms *f) {
        auto *b = qobject_cast<touchkit::LendingForm *>(f);
        const struct
        {
            int box;
            QString typed, kept;
        } cases[] = {
            {1, u"M0010000001"_s, u"M001000000"_s},
            {3, u"B12345678901"_s, u"B123456789"_s},
            {3, u"王大明借用單號碼"_s, u"王大明借用"_s},
        };
        for (const auto &c : cases) {
            testsupport::retype(b->box(c.box)->text1(), c.typed);
            EXPECT_EQ(b->box(c.box)->value(), c.kept) << c.typed.toStdString();
        }
        testsupport::alt('S');
    });
    testsupport::click(w->tile(1)->touchArea());
    EXPECT_TRUE(form.ran());
    EXPECT_EQ(lending("LEND01"), u"M001000000|王大明借用|"_s);
}

TEST_F(LendWalk, ABlankGoodsCodeEndsTheTouch)
{
    auto *w = new tslend(nullptr, 4);
    ASSERT_TRUE(w->open());
    gobj *empty = w->tile(1);
    empty->pgoodno = u"   "_s;
    empty->pgstatus = true;
    empty->pshow = true;
    empty->refresh();
    EXPECT_TRUE(shownBoxes(empty).isEmpty());
    EXPECT_FALSE(empty->touch());
    EXPECT_EQ(framework::stdforms::openWindow(u"borrowadd"_s), nullptr);
}

TEST(LendingColour, ThreeNumbersOfZeroTo255ElseWhite)
{
    const std::pair<const char *, QColor> cases[] = {
        {"255,255,0", QColor(255, 255, 0)}, {" 1, 2 ,3 ", QColor(1, 2, 3)},    {"0,0,0", QColor(0, 0, 0)},
        {"256,0,0", QColor(255, 255, 255)}, {"-1,0,0", QColor(255, 255, 255)}, {"1,2", QColor(255, 255, 255)},
        {"1,2,3,4", QColor(255, 255, 255)}, {"a,b,c", QColor(255, 255, 255)},  {"", QColor(255, 255, 255)},
        {"1.5,2,3", QColor(255, 255, 255)},
    };
    for (const auto &[text, colour] : cases)
        EXPECT_EQ(touchkit::lendingColour(QString::fromUtf8(text)), colour) << text;
}

} // namespace
