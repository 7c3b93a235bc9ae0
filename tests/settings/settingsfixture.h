#pragma once

// Fixture of the settings windows' tests: a program folder of its own (the settings file, the SMS password
// file, the activity log), a data folder with the main database built, a recording message UI, the settings
// strings at their defaults and everything put back afterwards. Controls are driven as a user drives them:
// option buttons clicked, text typed key by key (so the width limits apply), buttons pressed.

#include "database/builders.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "settings/settingswindows.h"
#include "testsupport/datafolder.h"
#include "testsupport/fakemessageui.h"
#include "testsupport/runtimestate.h"

#include "runtime/activitylog.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace settingstest {

using namespace Qt::StringLiterals;

// One control of a table of cases: where it stores, what the user does to it, and the bytes stored.
struct MarkCase
{
    QChar key;
    int pos;
    int width;
    QString input;  // option: the option number; check: "1"/"0"; spinner: the value; text: what is typed
    QString stored; // the bytes the save leaves at (key, pos, width)
};

// Types a text key by key (Chinese characters too, as an input method hands them over).
inline void typeKeys(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

inline void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeKeys(box, text);
}

// Does to a control what a user does to give it `input`.
inline void enter(QWidget *control, const QString &input)
{
    if (auto *group = qobject_cast<framework::opkey *>(control)) {
        QRadioButton *b = group->button(input.toInt());
        ASSERT_TRUE(b) << "option " << input.toStdString();
        b->click();
    } else if (auto *check = qobject_cast<framework::chkbox *>(control)) {
        if (check->isChecked() != (input == u"1"_s))
            check->click();
    } else if (auto *spinner = qobject_cast<framework::spin *>(control)) {
        spinner->setFocus();
        spinner->selectAll();
        QTest::keyClicks(spinner, input); // digits only
        spinner->interpretText();
    } else if (auto *box = qobject_cast<QLineEdit *>(control)) {
        type(box, input);
    } else {
        FAIL() << "no input control";
    }
}

class SettingsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid());
        runtime::Settings::instance().resetToDefaults();
        runtime::env().setProgramFolder(m_program.path());
        runtime::env()._xtemppath = m_program.path() + u"/tmp/"_s;
        runtime::env()._xformrgb = 14215660;
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(m_folder.db(), {}, &err)) << err.toStdString();
        framework::setCurrentDatabase(&m_folder.db());
        settings::registerWindows();
    }
    void TearDown() override
    {
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_folder.db().defaultSession().closeAll();
        framework::setCurrentDatabase(nullptr);
    }

    // Opens a window by the name the menus use, as the menus pass pad and bar.
    template <typename W>
    W *openWindow(const QString &name, const QVariantList &args = {15, 4})
    {
        auto *w = qobject_cast<W *>(framework::createWindow(name));
        EXPECT_TRUE(w) << name.toStdString();
        if (!w)
            return nullptr;
        EXPECT_TRUE(w->open(args));
        return w;
    }

    // Puts the settings strings and public values back to what the settings file holds.
    void reloadFromFile()
    {
        runtime::Settings::instance().resetToDefaults();
        runtime::env()._xtitle.clear();
        runtime::env()._xsyspwd.clear();
        const runtime::SettingsFileResult r = runtime::env().restore();
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
    }

    static QString mark(QChar key, int pos, int width) { return runtime::getNmark(key, pos, width); }
    static void setMark(QChar key, int pos, const QString &value)
    {
        runtime::Settings::instance().setMark(key, pos, engine::big5::width(value), value);
    }
    // Every position of the strings filled with `c`, so that a save shows which positions it writes.
    static void fillStrings(QChar c, const QString &keys = u"1234567890"_s)
    {
        for (QChar key : keys)
            runtime::Settings::instance().setString(key, QString(500, c));
    }
    // The action texts of the activity log's rows, in order.
    static QStringList logActions()
    {
        QStringList out;
        sqlite3 *raw = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(runtime::activityLogPath()).constData(), &raw, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(raw, "SELECT cmdname FROM sysqvlog ORDER BY recno", -1, &st, nullptr);
            while (st && sqlite3_step(st) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).trimmed();
            sqlite3_finalize(st);
        }
        sqlite3_close_v2(raw);
        return out;
    }
    QString programFile(const QString &name) const { return QDir(m_program.path()).filePath(name); }
    engine::Database &db() { return m_folder.db(); }
    QString counterValue(const QString &table, const QString &field)
    {
        return db().scalar(u"SELECT %1 FROM %2 ORDER BY recno LIMIT 1"_s.arg(field, table)).toString();
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
    testsupport::TempDataFolder m_folder;
};

} // namespace settingstest
