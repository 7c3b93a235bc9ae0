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
#include "settings/settingsform.h"
#include "settings/settingswindows.h"
#include "support/activitylogrows.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"

#include "runtime/activitylog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <sqlite3.h>

namespace settingstest {

using namespace Qt::StringLiterals;
// Boxes are retyped with the keys sent to them (Reach::Focus): some are on pages or windows not in front.
using testsupport::Reach;
using testsupport::retype;

// One control of a table of cases: where it stores, what the user does to it, and the bytes stored.
struct MarkCase
{
    QChar key;
    int pos;
    int width;
    QString input;  // option: the option number; check: "1"/"0"; spinner: the value; text: what is typed
    QString stored; // the bytes the save leaves at (key, pos, width)
};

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
        retype(box, input, Reach::Focus);
    } else {
        FAIL() << "no input control";
    }
}

// Positions written as "31;40;58-59".
inline std::set<int> positions(const QString &list)
{
    std::set<int> out;
    for (const QString &part : list.split(u';', Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(u'-');
        for (int p = ends.first().toInt(); p <= ends.last().toInt(); ++p)
            out.insert(p);
    }
    return out;
}

// What a window owns, string by string, as position lists.
using Owned = std::map<QChar, QString>;

// The positions a window's controls cover, with `extra` ones it writes itself (fixed values).
inline std::map<QChar, std::set<int>> boundPositions(const settings::MarkBinder &binder,
                                                     const std::vector<std::pair<QChar, int>> &extra = {})
{
    std::map<QChar, std::set<int>> bound;
    for (const auto &b : binder.bindings())
        for (int p = b.pos; p < b.pos + b.width; ++p)
            bound[b.key].insert(p);
    for (const auto &[key, pos] : extra)
        bound[key].insert(pos);
    return bound;
}

inline void expectBoundAsOwned(const settings::MarkBinder &binder, const Owned &owned,
                               const std::vector<std::pair<QChar, int>> &extra = {})
{
    std::map<QChar, std::set<int>> bound = boundPositions(binder, extra);
    for (const auto &[key, list] : owned)
        EXPECT_EQ(bound[key], positions(list)) << "string " << key.toLatin1();
}

// After a save over strings filled with "x": every position a window does not own still holds "x", and each
// string has the length `length` gives.
inline void expectOthersKept(const Owned &owned, const std::function<int(QChar)> &length)
{
    for (const auto &[key, list] : owned) {
        const std::set<int> mine = positions(list);
        const QString s = runtime::Settings::instance().string(key);
        EXPECT_EQ(engine::big5::width(s), length(key)) << "string " << key.toLatin1();
        for (int p = 1; p <= engine::big5::width(s); ++p)
            if (!mine.count(p)) {
                EXPECT_EQ(s.mid(p - 1, 1), u"x"_s) << "string " << key.toLatin1() << " position " << p;
            }
    }
}

// Gives every control of the cases its input.
template <size_t N> void enterAll(const settings::SettingsForm *form, const MarkCase (&cases)[N])
{
    for (const MarkCase &c : cases) {
        QWidget *control = form->markControl(c.key, c.pos);
        ASSERT_TRUE(control) << c.key.toLatin1() << "/" << c.pos;
        enter(control, c.input);
    }
}

template <size_t N> void expectStored(const MarkCase (&cases)[N], const char *where)
{
    for (const MarkCase &c : cases)
        EXPECT_EQ(runtime::getNmark(c.key, c.pos, c.width), c.stored)
            << where << " " << c.key.toLatin1() << "/" << c.pos << " typed " << c.input.toStdString();
}

// A window opened again shows what was stored: its controls give back the same stored form.
template <size_t N> void expectShown(const settings::SettingsForm *form, const MarkCase (&cases)[N])
{
    const auto writes = form->binder().collect();
    for (const MarkCase &c : cases) {
        const auto it = std::find_if(writes.begin(), writes.end(),
                                     [&](const settings::MarkWrite &m) { return m.key == c.key && m.pos == c.pos; });
        ASSERT_NE(it, writes.end());
        EXPECT_EQ(it->value, c.stored) << "reopened " << c.key.toLatin1() << "/" << c.pos;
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
    template <typename W> W *openWindow(const QString &name, const QVariantList &args = {15, 4})
    {
        auto *w = qobject_cast<W *>(framework::createWindow(name));
        EXPECT_TRUE(w) << name.toStdString();
        if (!w)
            return nullptr;
        EXPECT_TRUE(w->open(args));
        return w;
    }

    // The consignment database's counter table when a test took that database away (the ledger's SEQNO and the
    // customer-relations CRSEQNO come with their databases).
    void createCounterTables()
    {
        auto table = [](const char16_t *name, std::initializer_list<const char16_t *> fields) {
            engine::TableDef t;
            t.name = QString::fromUtf16(name);
            for (const char16_t *f : fields)
                t.fields.push_back({QString::fromUtf16(f), engine::FieldType::Char, 10, 0});
            return t;
        };
        QString err;
        if (!db().table(u"CSSEQNO"_s)) {
            ASSERT_TRUE(db().createTable(
                u"CS"_s, table(u"CSSEQNO", {u"cabseqno", u"upobseqno", u"upoiseqno", u"ckseqno"}), &err))
                << err.toStdString();
        }
        ASSERT_TRUE(db().table(u"CRSEQNO"_s)) << "the customer-relations database lacks CRSEQNO";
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
    static QStringList logActions() { return testsupport::activityLogColumn("cmdname"); }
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
