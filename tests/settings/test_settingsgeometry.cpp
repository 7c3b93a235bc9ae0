// The settings windows as they open on the screen (under the private X server, 1366 × 768): at the size of their
// pages and within the screen, no page scrolled sideways, no option or caption cut, and the window can be maximised.

#include "settingsfixture.h"

#include "support/waitlimit.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace settingstest;

namespace {

class SettingsGeometry : public SettingsWindowTest
{
};

TEST_F(SettingsGeometry, EachWindowFitsItsPagesWithinTheScreenAndMaximises)
{
    const bool desktop = QGuiApplication::platformName() == u"xcb"_s;
    const std::pair<const char16_t *, QVariantList> windows[] = {
        {u"setstmark", {10, 4}}, {u"setgamark", {15, 5}}, {u"advmark", {14, 1}}};
    for (const auto &[name, args] : windows) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        auto *w = openWindow<settings::SettingsForm>(QString::fromUtf16(name), args);
        ASSERT_TRUE(w);
        ASSERT_TRUE(testsupport::activate(w));
        const QRect screen = w->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(w->frameGeometry()))
            << w->frameGeometry().width() << "x" << w->frameGeometry().height();
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        for (int i = 0; i < w->pages()->count(); ++i) {
            w->pages()->setCurrentIndex(i);
            QWidget *page = w->pages()->widget(i);
            auto *scroll = page->findChild<QScrollArea *>();
            ASSERT_TRUE(scroll);
            ASSERT_TRUE(testsupport::waitFor([scroll] { return scroll->isVisible(); }));
            testsupport::settle();
            const std::string caption = w->pages()->tabText(i).toStdString();
            // A page narrower than the screen never scrolls sideways; on the desktop's screen every page is.
            if (desktop || scroll->widget()->sizeHint().width() < screen.width() - 40) {
                EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << caption;
            }
            if (scroll->horizontalScrollBar()->isVisible())
                continue;
            for (QWidget *c : scroll->widget()->findChildren<QWidget *>()) {
                if (!c->isVisibleTo(scroll->widget()) ||
                    !(qobject_cast<QRadioButton *>(c) || qobject_cast<QCheckBox *>(c) || qobject_cast<QLabel *>(c)))
                    continue;
                const int needed = qobject_cast<QLabel *>(c) ? c->minimumSizeHint().width() : c->sizeHint().width();
                EXPECT_GE(c->width(), needed) << caption << " " << c->objectName().toStdString();
            }
        }
        w->showMaximized();
        EXPECT_TRUE(
            testsupport::waitFor([w, screen] { return w->isMaximized() && w->width() >= screen.width() - 40; }));
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
