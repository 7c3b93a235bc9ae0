/*
 * Checks which menu bars are denied, whether costs are shown, and how open windows and their
 * properties are looked up by name. The functions under test read process-wide state: the rights
 * array and cost mark in env(), the settings string, the registered public objects and the active
 * window provider. Each test therefore puts that state in place first and then asks. The rights
 * and cost answers depend on the login switch as well as on the stored flags, so both are set for
 * each case.
 */
#include "runtime/env.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "support/runtimestate.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>

using namespace Qt::StringLiterals;
using runtime::env;

namespace {

class RightsTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the state member exists before this runs
    // and the rights array starts out empty every time.
    void SetUp() override { env().clearRights(); }
    static void setLogin(bool on) { runtime::Settings::instance().setMark(u'1', 40, 1, on ? u"1"_s : u"0"_s); }
    testsupport::ScopedRuntimeState state;
};

// A result of true from isgetright means that the bar is disabled, the reverse of what the name
// suggests.
TEST_F(RightsTest, MenuSkipTestOnlyDeniesAFilledCellBeginningWithZero)
{
    struct Case
    {
        const char *name;
        bool login;
        QString cell; // null: unfilled
        bool disabled;
    };
    const Case cases[] = {
        {"login off, first flag 0", false, u"0111111111"_s, false},
        {"login on, unfilled cell", true, QString(), false},
        {"login on, first flag 0", true, u"0111111111"_s, true},
        {"login on, only second flag 0", true, u"1011111111"_s, false},
        {"login on, all blanks", true, u"          "_s, false},
        {"login on, filled but empty", true, u""_s, false},
        {"login on, flags 8-10 only", true, u"1111111000"_s, false},
    };
    for (const Case &c : cases) {
        env().clearRights();
        setLogin(c.login);
        // A null cell is not written at all, which keeps "never filled" apart from "filled with an
        // empty string". Neither denies anything.
        if (!c.cell.isNull())
            env().setUr(12, 13, c.cell);
        EXPECT_EQ(runtime::isgetright(12, 13), c.disabled) << c.name;
    }
    // Outside the array there is nothing to deny.
    setLogin(true);
    // The login is switched on first because with it off the answer would be false for any cell,
    // and the bounds of 60 pads and 200 bars would go untested.
    EXPECT_FALSE(runtime::isgetright(0, 1));
    EXPECT_FALSE(runtime::isgetright(61, 1));
    EXPECT_FALSE(runtime::isgetright(1, 201));
}

TEST_F(RightsTest, FillingTheArrayFromRightsRows)
{
    // The numbers are taken by position, two characters on each side of one separator of any kind.
    // Text that is not a number gives 0, which is outside both ranges.
    EXPECT_EQ(runtime::funnoCell(u"01-02"_s), std::make_pair(1, 2));
    EXPECT_EQ(runtime::funnoCell(u"15x03"_s), std::make_pair(15, 3));
    EXPECT_EQ(runtime::funnoCell(u" 7- 9"_s), std::make_pair(7, 9));
    EXPECT_EQ(runtime::funnoCell(u"ab-cd"_s), std::make_pair(0, 0));

    env().setUr(40, 40, u"1111111111"_s); // left from before: the fill starts from an empty array
    runtime::fillRights({
        {u"01-02"_s, u"1011111111"_s},
        {u"61-01"_s, u"0000000000"_s}, // pad outside 1-60: skipped
        {u"01-00"_s, u"0000000000"_s}, // bar outside 1-200: skipped
        {u"60-99"_s, u"1111111110"_s},
        {u"01-02"_s, u"0111111111"_s}, // the later row of one cell wins
    });
    EXPECT_EQ(env().ur(1, 2), u"0111111111"_s);
    EXPECT_EQ(env().ur(60, 99), u"1111111110"_s);
    // An unfilled cell reads as null, so this shows that the old value was cleared, not merely
    // blanked.
    EXPECT_TRUE(env().ur(40, 40).isNull());
    EXPECT_TRUE(env().ur(1, 3).isNull());
}

TEST_F(RightsTest, CostsAreHiddenOnlyForALoggedInUserWithoutTheFlag)
{
    struct Case
    {
        bool login;
        QString costmark;
        bool visible;
    };
    // Only login on together with "0" hides the costs; a mark never set (null) leaves them
    // visible.
    const Case cases[] = {
        {false, u"0"_s, true}, {true, u"0"_s, false},   {true, u"1"_s, true},
        {true, u"1"_s, true},  {true, QString(), true},
    };
    for (const Case &c : cases) {
        setLogin(c.login);
        env()._xcostmark = c.costmark;
        EXPECT_EQ(runtime::costsVisible(), c.visible) << c.login << c.costmark.toStdString();
    }
}

TEST_F(RightsTest, OpenWindowTestFollowsThePublicObject)
{
    // True here means that the window is open, contrary to the name. The text before the first dot
    // is the name looked up.
    EXPECT_FALSE(runtime::isnullobj(u"chkall.form1.name"_s));
    {
        // Leaving this block destroys the window without unregistering it, so the lookup has to
        // notice by itself that the object is gone.
        auto window = std::make_unique<QObject>();
        runtime::setPublicObject(u"chkall"_s, window.get());
        EXPECT_TRUE(runtime::isnullobj(u"chkall.form1.name"_s));
        EXPECT_TRUE(runtime::isnullobj(u"CHKALL"_s)); // no dot: the name itself; case does not count
        EXPECT_FALSE(runtime::isnullobj(u"setpass.form1.name"_s));
    }
    // The window closed (its object is gone): the bar is usable again.
    EXPECT_FALSE(runtime::isnullobj(u"chkall.form1.name"_s));
    runtime::setPublicObject(u"chkall"_s, nullptr);
}

TEST_F(RightsTest, PropertyOfTheActiveWindow)
{
    runtime::setActiveWindowProvider({});
    EXPECT_EQ(runtime::isSenabled(u"text1.enabled"_s), QVariant(false)); // no active window

    // The form owns page and box as their QObject parent, so neither is deleted by hand.
    QObject form;
    form.setObjectName(u"form1"_s);
    form.setProperty("caption", u"銷貨單"_s);
    auto *page = new QObject(&form);
    page->setObjectName(u"pageframe1"_s);
    auto *box = new QObject(page);
    box->setObjectName(u"Text1"_s);
    box->setProperty("enabled", true);
    runtime::setActiveWindowProvider([&form] { return &form; });

    // A path without a dot names a property of the form itself. Letter case is ignored for objects
    // and properties alike: text1 finds Text1, and Enabled finds enabled.
    EXPECT_EQ(runtime::isSenabled(u"caption"_s), QVariant(u"銷貨單"_s));
    EXPECT_EQ(runtime::isSenabled(u"pageframe1.text1.Enabled"_s), QVariant(true));
    EXPECT_EQ(runtime::isSenabled(u"text1.enabled"_s), QVariant(true));        // found below the form
    EXPECT_EQ(runtime::isSenabled(u"objectName"_s), QVariant(u"form1"_s));     // a declared property
    EXPECT_EQ(runtime::isSenabled(u"nosuch.enabled"_s), QVariant(false));      // missing object
    EXPECT_EQ(runtime::isSenabled(u"pageframe1.nosuch.x"_s), QVariant(false)); // missing object further down
    // The provider holds a reference to the local form and must be removed before the form goes
    // out of scope.
    runtime::setActiveWindowProvider({});
}

} // namespace
