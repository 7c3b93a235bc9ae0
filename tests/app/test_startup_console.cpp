#include "app/startup.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "runtime/settingsfile.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Types the keys into the service console once it is on screen, one entry after another.
void driveConsole(const QStringList &entries)
{
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [entries, step](int i) {
        testsupport::whenOpen(u"qvtool"_s, [entries, step, i](framework::stdforms *w) {
            auto *e = w->findChild<QLineEdit *>(u"input1"_s);
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClicks(e, entries.at(i));
            QTest::keyClick(e, Qt::Key_Return);
            if (i + 1 < entries.size())
                (*step)(i + 1);
        });
    };
    (*step)(0);
}

TEST(StartupConsole, TheMarkerFileOpensTheConsoleInsteadOfTheSystemAndIsErased)
{
    testsupport::ScopedRuntimeState state;
    testsupport::ScopedMessageUi ui;
    QTemporaryDir program;
    const QString marker = QDir(program.path()).filePath(u"sysinit.exe"_s);
    {
        QFile f(marker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    app::Startup::Options o;
    o.programFolder = program.path();
    o.showFrame = false;
    bool loginAsked = false;
    o.login = [&](engine::Database &) { return loginAsked = true; };
    {
        app::Startup s(o);
        driveConsole({u"K"_s, u"0"_s});
        EXPECT_FALSE(s.start());
        EXPECT_EQ(s.exitCode(), 0);
        EXPECT_EQ(s.database(), nullptr); // no data opened, no main window, no login
        EXPECT_EQ(s.frame(), nullptr);
    }
    EXPECT_FALSE(loginAsked);
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(QDir(program.path()).exists(u"data"_s));
    EXPECT_EQ(ui.texts(), QStringList{u"S頁數選擇設定完成"_s});
    // What the console changed is in the settings file.
    runtime::SettingsValues v;
    ASSERT_TRUE(runtime::readSettingsFile(QDir(program.path()).filePath(u"sysinit.ovl"_s), &v).ok());
    bool found = false;
    for (const runtime::NamedSettingsValue &nv : v)
        if (nv.name.compare(u"_xsysmark"_s, Qt::CaseInsensitive) == 0) {
            found = true;
            EXPECT_EQ(nv.value.text.mid(77, 1), u"1"_s);
        }
    EXPECT_TRUE(found);
}

} // namespace
