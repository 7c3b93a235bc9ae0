#pragma once

// The main database in a temporary data folder, the master search windows registered, an opener window with
// a private data session (as the master and document windows have), and a way to drive the modal windows it
// opens as the user does.

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "framework/stdforms.h"
#include "masters/searchwindows.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace searchtest {

using namespace Qt::StringLiterals;

// A window that opens the pickers, in a private session of its own.
class Opener : public framework::stdforms
{
public:
    explicit Opener(engine::Database &db) : stdforms(u"opener"_s), m_db(db) {}

protected:
    void load() override { usePrivateSession(&m_db); }

private:
    engine::Database &m_db;
};

class SearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().resetToDefaults();
        runtime::env().setProgramFolder(m_program.path());
        QString error;
        ASSERT_TRUE(database::_indexst(db(), {}, &error)) << error.toStdString();
        framework::setCurrentDatabase(&db());
        masters::registerSearchWindows();
        opener = new Opener(db());
        ASSERT_TRUE(opener->open());
    }
    void TearDown() override
    {
        if (opener)
            opener->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        framework::setCurrentDatabase(nullptr);
    }

    engine::Database &db() { return m_folder.db(); }
    engine::DataSession &session() { return *opener->session(); }

    void add(const QString &table, const QVariantMap &values) { testsupport::addRecord(db(), table, values); }

    // Opens the window of that name from the opener; `user` acts on the open window (the last one opened)
    // once it shows, as the user would. Returns what the window hands back.
    std::optional<QString> call(const QString &name, const QVariantList &args,
                                const std::function<void(framework::stdforms *)> &user)
    {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            const QList<framework::stdforms *> open = framework::stdforms::openWindows();
            ASSERT_FALSE(open.isEmpty());
            framework::stdforms *w = open.last();
            acted = true;
            QPointer<framework::stdforms> keep = w;
            user(w);
            if (keep && !keep->isReleased()) {
                ADD_FAILURE() << "the window is still open after the user's steps";
                keep->release();
            }
        });
        const std::optional<QString> out = framework::callWindow(name, args, opener);
        if (!acted) // the window did not wait for the user (refused, or released at once)
            QCoreApplication::processEvents();
        return out;
    }

    // The grid panel of a picker window.
    static framework::showgrid *listOf(framework::stdforms *w) { return w->findChild<framework::showgrid *>(); }
    // The codes of the rows the grid shows (column 1), as shown.
    static QStringList shownCodes(framework::showgrid *list)
    {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->text(r, 0);
        return out;
    }
    // Types text into a box as the keyboard does (Chinese characters included).
    static void typeText(QWidget *box, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Types into a box of the active window as the user does, the old text selected and replaced.
    static void enter(QLineEdit *box, const QString &text)
    {
        QWidget *window = box->window();
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            QApplication::setActiveWindow(window);
        }
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }
    static void pressEnter(framework::showgrid *list) { QTest::keyClick(list->grid1(), Qt::Key_Return); }
    static void doubleClick(framework::showgrid *list, int row, int column)
    {
        framework::sgrid *g = list->grid1();
        const QRect cell = g->visualRect(g->model()->index(row, column));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QPointer<Opener> opener;
    QTemporaryDir m_program;
    testsupport::ScopedRuntimeState m_state;
    testsupport::TempDataFolder m_folder;
    testsupport::ScopedMessageUi ui;
};

} // namespace searchtest
