#include "framework/getpass.h"
#include "runtime/env.h"
#include "runtime/passwords.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"
#include "support/whenopen.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using runtime::env;

namespace {

class GetpassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(database::_indexst(folder.db(), {}, &error)) << error.toStdString();
        framework::setCurrentDatabase(&folder.db());
        runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s);
        env()._xtitle = u"甲 乙 公司"_s;
        env()._xtoday = QDate(2025, 3, 7);
        env()._xcostmark = u"1"_s;
        env().clearRights();
        engine::DataSession s(folder.db());
        engine::TableCursor *users = s.useTable(u"USERMARK"_s);
        ASSERT_TRUE(users->appendBlank(&error) &&
                    users->replace({{u"logno"_s, u"MARY"_s}, {u"logid"_s, u"Secret"_s}}, &error))
            << error.toStdString();
        engine::TableCursor *items = s.useTable(u"USERITEM"_s);
        ASSERT_TRUE(items->appendBlank(&error) &&
                    items->replace({{u"logno"_s, u"MARY"_s}, {u"funno"_s, u"02-05"_s}, {u"usright"_s, u"1011111111"_s}},
                                   &error))
            << error.toStdString();
    }
    void TearDown() override { framework::setCurrentDatabase(nullptr); }

    // Runs the login window with `steps` done on it once it is open; a window the steps leave open is given up
    // afterwards so that a failing test cannot hang.
    bool runWith(const std::function<void(framework::getpass *)> &steps)
    {
        QTimer::singleShot(0, [steps] {
            auto *w = qobject_cast<framework::getpass *>(framework::stdforms::openWindow(u"getpass"_s));
            ASSERT_TRUE(w);
            steps(w);
            if (auto *still = qobject_cast<framework::getpass *>(framework::stdforms::openWindow(u"getpass"_s)))
                still->quitButton()->click();
        });
        return framework::getpass::run();
    }

    static void tryEntry(framework::getpass *w, const QString &code, const QString &password)
    {
        w->codeBox()->setText(code);
        w->passwordBox()->setText(password);
        w->enterButton()->click();
    }

    testsupport::ScopedRuntimeState state;
    testsupport::ScopedMessageUi ui;
    testsupport::TempDataFolder folder;
};

TEST_F(GetpassTest, RefusedTriesKeepTheWindowOpenUntilTheRightEntry)
{
    const bool entered = runWith([this](framework::getpass *w) {
        tryEntry(w, u"JOHN"_s, u"Secret"_s);
        tryEntry(w, u"MARY"_s, u"secret"_s);
        EXPECT_EQ(ui.texts(), (QStringList{u"W無此使用識別碼,請重新輸入"_s, u"W密碼不符;請重新輸入"_s}));
        EXPECT_FALSE(w->isReleased());
        EXPECT_EQ(w->focusWidget(), w->codeBox());  // back in the code box
        EXPECT_EQ(w->codeBox()->text(), u"MARY"_s); // what was typed stays
        EXPECT_TRUE(env()._xnowuser.isEmpty());
        tryEntry(w, u" MARY "_s, u"Secret"_s);
        EXPECT_TRUE(w->isReleased());
    });
    EXPECT_TRUE(entered);
    EXPECT_EQ(env()._xnowuser, u"MARY      "_s);
    EXPECT_EQ(env()._xcostmark, u"0"_s);
    EXPECT_EQ(env().ur(2, 5), u"1011111111"_s);
    EXPECT_TRUE(env()._xnowpwd.isEmpty());
    EXPECT_TRUE(
        runtime::isStoredForm(folder.db().scalar(u"SELECT logid FROM USERMARK WHERE logno = 'MARY'"_s).toString()));
}

// Typed as a clerk does: after a refusal the box is closed by Enter and the focus is back in the code box with what
// was typed there selected, so the code typed again replaces it; Enter then walks to the password, selected alike.
TEST_F(GetpassTest, AfterARefusalTheKeysTypedReplaceTheCode)
{
    testsupport::RealMessageBoxes boxes;
    const auto walk = [&boxes](framework::getpass *w) {
        testsupport::enter(u"MARY"_s);
        testsupport::enter(u"wrong"_s);
        ASSERT_EQ(boxes.texts(), QStringList{u"密碼不符;請重新輸入"_s});
        ASSERT_TRUE(testsupport::waitFor([w] { return w->codeBox()->hasFocus(); }));
        EXPECT_EQ(w->codeBox()->selectedText(), u"MARY"_s);
        EXPECT_EQ(w->passwordBox()->text(), u"wrong"_s); // the password typed stays too
        testsupport::type(u"MARY"_s);
        EXPECT_EQ(w->codeBox()->text(), u"MARY"_s);
        testsupport::key(Qt::Key_Return);
        ASSERT_TRUE(w->passwordBox()->hasFocus());
        testsupport::enter(u"Secret"_s);
    };
    testsupport::whenOpen(u"getpass"_s, [&walk](framework::stdforms *form) {
        auto *w = static_cast<framework::getpass *>(form);
        walk(w);
        if (!w->isReleased())
            w->quitButton()->click(); // a failing walk cannot hang
    });
    EXPECT_TRUE(framework::getpass::run());
    EXPECT_EQ(env()._xnowuser, u"MARY      "_s);
}

TEST_F(GetpassTest, GivingUpChangesNothing)
{
    EXPECT_FALSE(runWith([](framework::getpass *w) { w->quitButton()->click(); }));
    // The picture beside the button does the same.
    EXPECT_FALSE(runWith([](framework::getpass *w) {
        w->codeBox()->setText(u"MARY"_s);
        w->passwordBox()->setText(u"Secret"_s);
        auto *picture = w->findChild<QLabel *>(u"quitimage"_s);
        ASSERT_TRUE(picture);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(picture, &release);
        EXPECT_TRUE(w->isReleased());
    }));
    EXPECT_TRUE(env()._xnowuser.isEmpty());
    EXPECT_TRUE(env().ur(2, 5).isNull());
    EXPECT_EQ(folder.db().scalar(u"SELECT logid FROM USERMARK WHERE logno = 'MARY'"_s).toString(), u"Secret"_s);
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(GetpassTest, WhatTheWindowShows)
{
    runWith([](framework::getpass *w) {
        EXPECT_TRUE(w->windowTitle().startsWith(u"系統登入處理          [20250307-"_s))
            << w->windowTitle().toStdString();
        EXPECT_TRUE(w->windowTitle().contains(u"]#"_s));
        EXPECT_EQ(w->findChild<QLabel *>(u"companybox"_s)->text(), u"甲乙公司"_s);
        EXPECT_EQ(w->findChild<QLabel *>(u"versionbox"_s)->text(), u"Ver 3.00"_s);
        EXPECT_EQ(w->passwordBox()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(w->enterButton()->text(), u"進入系統"_s);
        EXPECT_EQ(w->quitButton()->text(), u"放棄登入"_s);
        // A close box (it gives up as the quit button does), no minimise or maximise button.
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(w->isModalWindow());
    });
}

TEST_F(GetpassTest, TheCloseBoxGivesUpAsTheQuitButtonDoes)
{
    EXPECT_FALSE(runWith([](framework::getpass *w) {
        w->codeBox()->setText(u"MARY"_s);
        w->passwordBox()->setText(u"Secret"_s);
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(w->isReleased());
    }));
    EXPECT_TRUE(env()._xnowuser.isEmpty());
}

} // namespace
