#pragma once

// Fixture of the touch kit's tests: a data folder with every database built and the sample touch menu loaded, the
// kit's windows registered, a recording message UI.

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/stdforms.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/tables/sampleset.h"
#include "touchkit/touchkitwindows.h"

#include "framework/mainframe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QtTest/QTest>

#include <memory>

#include <gtest/gtest.h>

namespace touchtest {

using namespace Qt::StringLiterals;

// The captions of a container's shown tiles, in order.
inline QStringList shownCaptions(const touchkit::TileContainer *c)
{
    QStringList out;
    for (int i = 1; i <= c->tileCount(); ++i)
        if (auto *t = qobject_cast<touchkit::MenuBookTile *>(c->tile(i)); t && !t->isHidden())
            out << t->gname()->text();
    return out;
}
// A touch on a tile's touch area, as a finger or the mouse gives it.
inline void touchTile(QWidget *tile)
{
    testsupport::click(qobject_cast<touchkit::MenuBookTile *>(tile)->touchArea());
}

// A demo host opened as the clerk opens it: a main frame with the 觸控 pad, Alt+T, then the bar's letter; the host of
// that registered name once it is open (null when none opened). The frame lives in `frame`.
inline framework::stdforms *openFromTouchPad(std::unique_ptr<framework::MainFrame> &frame, Qt::Key bar,
                                             const QString &host)
{
    frame = std::make_unique<framework::MainFrame>();
    touchkit::installTouchMenu(frame->menuBar());
    frame->show();
    EXPECT_TRUE(testsupport::activate(frame.get()));
    // The frame's area holds the focus while no window is open.
    frame->mdiArea()->setFocus();
    EXPECT_TRUE(testsupport::waitFor([&frame] { return testsupport::focused() == frame->mdiArea(); }));
    testsupport::alt('T');
    EXPECT_TRUE(testsupport::waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    // The open pad takes the keys (a popup is in front of every window).
    QTest::keyClick(QApplication::activePopupWidget(), bar);
    return testsupport::waitForWindow(host);
}

class TouchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
        ASSERT_TRUE(touchkit::loadSampleSet(db(), &err)) << err.toStdString();
        framework::setCurrentDatabase(&db());
        touchkit::registerWindows();
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db().defaultSession().closeAll();
        framework::setCurrentDatabase(nullptr);
    }
    engine::Database &db() { return m_folder.db(); }
    qint64 rows(const QString &table) { return db().scalar(u"SELECT count(*) FROM "_s + table).toLongLong(); }
    bool exec(const QString &sql, const QVariantList &params = {})
    {
        QString err;
        const bool ok = db().exec(sql, params, &err);
        EXPECT_TRUE(ok) << err.toStdString();
        return ok;
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    testsupport::TempDataFolder m_folder;
};

} // namespace touchtest
