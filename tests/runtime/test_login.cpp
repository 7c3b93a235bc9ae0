/*
 * Checks sign-in from the typed code and password through to the values of the running user. The
 * fixture builds the tables in a temporary data folder and sets env() and the settings to known
 * values. A test then adds USERMARK and USERITEM rows and calls Login::enter. What comes back is
 * compared in three places: the returned attempt, the values in env() and the logid kept in
 * USERMARK. The env() values are shared state, so the starting values in SetUp and the ones
 * expectNothingSet looks for must stay the same.
 */
#include "runtime/env.h"
#include "runtime/login.h"
#include "runtime/passwords.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/runtimestate.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Outcome = runtime::LoginAttempt::Outcome;
using runtime::env;
using runtime::Login;

namespace {

class LoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables must exist before addUser and addRight can open them, so a failure here stops
        // the test before its body runs.
        QString error;
        ASSERT_TRUE(database::_indexst(db(), {}, &error)) << error.toStdString();
        runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s);
        // With "0" in this mark the telidno of the user's record is not used; the test that wants
        // it sets the mark to "1".
        runtime::Settings::instance().setMark(u'5', 42, 1, u"0"_s);
        env().clearRights();
        env()._xnowuser.clear();
        env()._xcostmark = u"1"_s;
        env()._xtelidno = u"201"_s;
    }

    engine::Database &db() { return folder.db(); }

    // The logid is written just as given, so the caller chooses between plain text and the result
    // of pwdstore. A failed ASSERT leaves this helper, not the test that called it.
    void addUser(const QString &code, const QString &logid, int costmark = 1, const QString &telidno = QString())
    {
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"USERMARK"_s);
        ASSERT_TRUE(t);
        QString error;
        ASSERT_TRUE(t->appendBlank(&error)) << error.toStdString();
        ASSERT_TRUE(t->replace({{u"logno"_s, code},
                                {u"logname"_s, u"使用者"_s},
                                {u"logid"_s, logid},
                                {u"costmark"_s, QVariant::fromValue(engine::Decimal::fromInt(costmark))},
                                {u"telidno"_s, telidno}},
                               &error))
            << error.toStdString();
    }

    // The two numbers in funno are the indexes of the rights array: "01-02" is read back as ur(1,
    // 2).
    void addRight(const QString &code, const QString &funno, const QString &usright)
    {
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"USERITEM"_s);
        ASSERT_TRUE(t);
        QString error;
        ASSERT_TRUE(t->appendBlank(&error));
        ASSERT_TRUE(t->replace({{u"logno"_s, code}, {u"funno"_s, funno}, {u"usright"_s, usright}}, &error))
            << error.toStdString();
    }

    // Reads the table directly, so a test sees what is stored and not what Login reports.
    QString storedLogid(const QString &code)
    {
        return db().scalar(u"SELECT logid FROM USERMARK WHERE logno = ?"_s, {code}).toString();
    }

    // Whether a refusal left every value of the running user as it was.
    void expectNothingSet()
    {
        EXPECT_TRUE(env()._xnowuser.isEmpty());
        EXPECT_EQ(env()._xcostmark, u"1"_s);
        EXPECT_EQ(env()._xtelidno, u"201"_s);
        // ur(1, 1) is the place that MARY's "01-01" row would fill, so rights loaded before a
        // refusal would show here.
        EXPECT_TRUE(env().ur(1, 1).isNull());
    }

    testsupport::ScopedRuntimeState state;
    testsupport::TempDataFolder folder;
};

// A code is trimmed, cut to ten characters and padded back to ten; a password is trimmed and cut
// to fifteen but not padded.
TEST_F(LoginTest, CodeAndPasswordAreTakenTrimmedAndCut)
{
    EXPECT_EQ(Login::userCode(u"  ADMIN  "_s), u"ADMIN     "_s);
    EXPECT_EQ(Login::userCode(u"ABCDEFGHIJKL"_s), u"ABCDEFGHIJ"_s);
    // A null code becomes ten blanks, not an empty text.
    EXPECT_EQ(Login::userCode(QString()), QString(10, u' '));
    EXPECT_EQ(Login::passwordText(u"  pw  "_s), u"pw"_s);
    EXPECT_EQ(Login::passwordText(u"123456789012345678"_s), u"123456789012345"_s);
    EXPECT_TRUE(Login::sameUser(u"ADMIN"_s, u"ADMIN     "_s));
    EXPECT_FALSE(Login::sameUser(u"ADMIN2"_s, u"ADMIN     "_s)); // a longer code is another user
    EXPECT_FALSE(Login::sameUser(u"ADM"_s, u"ADMIN     "_s));
    EXPECT_TRUE(Login::sameUser(u"ABCDEFGHIJKL"_s, u"ABCDEFGHIJ"_s)); // compared over ten characters
}

TEST_F(LoginTest, WithoutUsersEveryTryIsAnUnknownCode)
{
    Login login(db());
    for (const QString &code : {u"ADMIN"_s, QString(), u"  "_s}) {
        const runtime::LoginAttempt a = login.enter(code, u"x"_s);
        EXPECT_EQ(a.outcome, Outcome::UnknownUser);
        EXPECT_EQ(a.message, u"W無此使用識別碼,請重新輸入"_s);
    }
    expectNothingSet();
}

TEST_F(LoginTest, RefusalsComeInTheirOrderAndChangeNothing)
{
    addUser(u"MARY"_s, u"Secret"_s);
    addUser(u"NORIGHTS"_s, u"pw"_s);
    // MARY has a right, so a wrong password is the one thing that can refuse her; NORIGHTS has no
    // USERITEM row at all.
    addRight(u"MARY"_s, u"01-01"_s, u"1111111111"_s);
    Login login(db());

    struct Case
    {
        QString code, password;
        Outcome outcome;
        QString message;
    };
    const Case cases[] = {
        {u"JOHN"_s, u"Secret"_s, Outcome::UnknownUser, u"W無此使用識別碼,請重新輸入"_s},
        {u"MAR"_s, u"Secret"_s, Outcome::UnknownUser, u"W無此使用識別碼,請重新輸入"_s}, // a prefix is no code
        {u"MARY"_s, u"secret"_s, Outcome::WrongPassword, u"W密碼不符;請重新輸入"_s},    // letter case counts
        {u"MARY"_s, QString(), Outcome::WrongPassword, u"W密碼不符;請重新輸入"_s},
        {u"NORIGHTS"_s, u"wrong"_s, Outcome::WrongPassword, u"W密碼不符;請重新輸入"_s}, // password first
        {u"NORIGHTS"_s, u"pw"_s, Outcome::NoRights, u"W使用等級未建立,請洽系統管理員"_s},
    };
    // One Login object serves the whole list, so a refusal must not influence the next try either.
    for (const Case &c : cases) {
        const runtime::LoginAttempt a = login.enter(c.code, c.password);
        EXPECT_EQ(a.outcome, c.outcome) << c.code.toStdString();
        EXPECT_EQ(a.message, c.message) << c.code.toStdString();
        expectNothingSet();
    }
    // No stored password changed on a refusal, not even the plain one of the user without rights.
    EXPECT_EQ(storedLogid(u"NORIGHTS"_s), u"pw"_s);
    // Plain passwords are replaced at a successful entry, so finding the plain text here shows
    // that the refusals stopped short of that step.
    EXPECT_EQ(storedLogid(u"MARY"_s), u"Secret"_s);
}

TEST_F(LoginTest, EntrySetsTheRunningUserAndTheRightsArray)
{
    // The password is already in its stored form, which is why passwordUpgraded is expected to be
    // false below. The telidno is filled in to show that it is ignored while the mark is "0".
    addUser(u"MARY"_s, *runtime::pwdstore(u"pw"_s), 0, u" 3 05 "_s);
    addRight(u"MARY"_s, u"01-02"_s, u"0111111111"_s);
    addRight(u"JOHN"_s, u"01-03"_s, u"0000000000"_s); // another user's row
    addRight(u"MARY"_s, u"15-03"_s, u"1011111111"_s);
    addRight(u"MARY"_s, u"99-03"_s, u"0000000000"_s); // outside the array: ignored

    Login login(db());
    const runtime::LoginAttempt a = login.enter(u"  MARY "_s, u" pw  "_s); // blanks around both
    ASSERT_EQ(a.outcome, Outcome::Entered) << a.message.toStdString();
    EXPECT_FALSE(a.passwordUpgraded);
    EXPECT_EQ(env()._xnowuser, u"MARY      "_s);
    // SetUp left "1" here, so "0" can only have come from the user's record, where it is a number
    // and not a text.
    EXPECT_EQ(env()._xcostmark, u"0"_s);
    EXPECT_EQ(env()._xtelidno, u"201"_s); // extension from the settings ("0")
    EXPECT_TRUE(env()._xnowpwd.isEmpty());
    EXPECT_EQ(env().ur(1, 2), u"0111111111"_s);
    EXPECT_EQ(env().ur(15, 3), u"1011111111"_s);
    // JOHN's row for this place holds ten zeros; a null value shows that it was not loaded, which
    // zeros would not.
    EXPECT_TRUE(env().ur(1, 3).isNull());
}

TEST_F(LoginTest, ExtensionFromTheUsersRecordWithoutBlanks)
{
    // Must be set before enter, which picks the source of the extension. Blanks inside the number
    // go too: " 3 05 " becomes "305".
    runtime::Settings::instance().setMark(u'5', 42, 1, u"1"_s);
    addUser(u"MARY"_s, QString(), 1, u" 3 05 "_s); // an empty password
    addRight(u"MARY"_s, u"01-01"_s, u"1111111111"_s);
    Login login(db());
    ASSERT_EQ(login.enter(u"MARY"_s, QString()).outcome, Outcome::Entered);
    EXPECT_EQ(env()._xtelidno, u"305"_s);
}

TEST_F(LoginTest, AnOldPlainPasswordIsReplacedByItsStoredFormAtEntry)
{
    addUser(u"MARY"_s, u"Secret"_s);
    addRight(u"MARY"_s, u"01-01"_s, u"1111111111"_s);
    Login login(db());

    const runtime::LoginAttempt first = login.enter(u"MARY"_s, u"Secret"_s);
    ASSERT_EQ(first.outcome, Outcome::Entered);
    EXPECT_TRUE(first.passwordUpgraded);
    // Kept so that the second entry can be shown to leave the very same text in place.
    const QString stored = storedLogid(u"MARY"_s);
    EXPECT_TRUE(runtime::isStoredForm(stored));
    EXPECT_EQ(stored.size(), 96);
    EXPECT_FALSE(stored.contains(u"Secret"_s));
    // USERITEM rows carry no copy of the password.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM USERITEM WHERE logid <> ''"_s).toInt(), 0);

    // The same password still enters, and the stored form is not written again.
    const runtime::LoginAttempt second = login.enter(u"MARY"_s, u"Secret"_s);
    EXPECT_EQ(second.outcome, Outcome::Entered);
    EXPECT_FALSE(second.passwordUpgraded);
    EXPECT_EQ(storedLogid(u"MARY"_s), stored);
    // Letter case still counts once the password is in its stored form.
    EXPECT_EQ(login.enter(u"MARY"_s, u"secret"_s).outcome, Outcome::WrongPassword);
}

// Date and time are passed in, so the text does not depend on the clock; month, day, hour, minute
// and second are filled to two digits.
TEST_F(LoginTest, CaptionCarriesDateTimeAndWorkstation)
{
    EXPECT_EQ(Login::caption(QDate(2025, 3, 7), QTime(9, 5, 1), u"POS-01#mary"_s),
              u"系統登入處理          [20250307-09:05:01]#POS-01#mary"_s);
}

} // namespace
