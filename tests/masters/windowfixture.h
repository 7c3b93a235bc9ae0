#pragma once

// Fixture of the master windows' tests: a data folder with the main database built, the windows registered
// under their names, a recording message UI and a file chooser that answers from the test.

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/filechooser.h"
#include "framework/stdforms.h"
#include "masters/listwindows.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace masterstest {

using namespace Qt::StringLiterals;
// Boxes are retyped with the keys sent to them (Reach::Focus): some are on pages or windows not in front.
using testsupport::Reach;
using testsupport::retype;

class PickedFile : public framework::FileChooser
{
public:
    QString answer;
    QString caption;
    QString openFileName(QWidget *, const QString &c, const QString &, const QString &) override
    {
        caption = c;
        return answer;
    }
    QString saveFileName(QWidget *, const QString &c, const QString &, const QString &) override
    {
        caption = c;
        return answer;
    }
};

class WindowTest : public ::testing::Test, public testsupport::Toolbox
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << err.toStdString();
        framework::setCurrentDatabase(&db());
        framework::setFileChooser(&m_chooser);
        masters::registerListWindows();
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db().defaultSession().closeAll();
        framework::setFileChooser(nullptr);
        framework::setCurrentDatabase(nullptr);
    }
    // Opens a window by its registered name with the menu's pad and bar, and makes it the active window.
    template <typename W> W *open(const QString &name, const QVariantList &args = {14, 1})
    {
        auto *w = qobject_cast<W *>(framework::createWindow(name));
        EXPECT_TRUE(w) << name.toStdString();
        if (!w)
            return nullptr;
        EXPECT_TRUE(w->open(args));
        w->activateWindow();
        QApplication::setActiveWindow(w);
        // Under a window manager the activation arrives a moment later: keys and focus go to the window once
        // it is the active one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window())) << name.toStdString();
        return w;
    }
    engine::Database &db() { return m_folder.db(); }
    QString cell(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toString(); }
    qint64 rows(const QString &table) { return db().scalar(u"SELECT count(*) FROM "_s + table).toLongLong(); }
    void add(const QString &table, const std::vector<database::rules::detail::FieldValue> &values)
    {
        testsupport::addRow(db(), table, values);
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    testsupport::TempDataFolder m_folder;
    PickedFile m_chooser;
};

} // namespace masterstest
