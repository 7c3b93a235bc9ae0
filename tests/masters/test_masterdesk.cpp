// The master windows on a small desktop screen: every toolbar button visible and within reach, in browsing and
// in adding, at the size a 1,366 × 768 screen gives and at the narrowest the window allows; the buttons that
// show a figure carry their caption.

#include "masterfixture.h"

#include "framework/cmdmenu.h"

#include <QAbstractButton>
#include <QPushButton>

namespace mastertest {
namespace {

class MasterDeskTest : public MasterTest
{
};

// A button the user can see and click: shown, inside the window, and the widget under its middle is the button
// itself (nothing lies over it).
void expectReachable(QWidget *window, QAbstractButton *b)
{
    SCOPED_TRACE(b->objectName().toStdString() + " " + b->text().toStdString());
    EXPECT_TRUE(b->isVisibleTo(window));
    const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
    EXPECT_TRUE(window->rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " in "
                                            << window->width() << "x" << window->height();
    QWidget *under = window->childAt(r.center());
    EXPECT_TRUE(under == b || b->isAncestorOf(under)) << (under ? under->objectName().toStdString() : "nothing");
}

TEST_F(MasterDeskTest, EveryToolbarButtonIsVisibleAndWithinReachOnASmallScreen)
{
    struct Case
    {
        const char16_t *window;
        const char16_t *stockButton;
        const char16_t *stockCaption;
    };
    const Case cases[] = {
        {u"ctm", u"cgoodsbtn", u"寄售庫存"}, {u"sup", nullptr, nullptr}, {u"goods", u"stockbtn", u"分倉庫存"}};
    const QSize desk(1366, 768);
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.window).toStdString());
        auto *w = openNamed<framework::stdforms>(QString::fromUtf16(c.window));
        ASSERT_TRUE(w);
        auto *bar = w->findChild<framework::cmdmenu *>(u"cmdmenu1"_s);
        ASSERT_TRUE(bar);
        // The window fits the screen with room for its title bar.
        EXPECT_LE(w->minimumSizeHint().width(), desk.width());
        EXPECT_LE(w->minimumSizeHint().height(), desk.height() - 40);
        if (c.stockButton) {
            auto *stock = w->findChild<QPushButton *>(QString::fromUtf16(c.stockButton));
            ASSERT_TRUE(stock);
            EXPECT_EQ(stock->text(), QString::fromUtf16(c.stockCaption));
        }
        for (const bool adding : {false, true}) {
            SCOPED_TRACE(adding ? "adding" : "browsing");
            if (adding)
                bar->click(framework::cmdmenu::New);
            for (const QSize size : {w->minimumSizeHint(), w->sizeHint().boundedTo(desk - QSize(0, 40))}) {
                w->resize(size);
                QCoreApplication::processEvents();
                int shown = 0;
                for (QAbstractButton *b : bar->findChildren<QAbstractButton *>()) {
                    if (b->isHidden())
                        continue;
                    ++shown;
                    expectReachable(w, b);
                }
                EXPECT_GE(shown, adding ? 2 : 7);
                if (adding) {
                    auto *save = bar->findChild<QAbstractButton *>(u"savebtn"_s);
                    ASSERT_TRUE(save);
                    EXPECT_FALSE(save->isHidden());
                    EXPECT_TRUE(save->isEnabled());
                }
            }
        }
        bar->click(framework::cmdmenu::Undo);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace mastertest
