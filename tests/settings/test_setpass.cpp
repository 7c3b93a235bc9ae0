/*
 * Checks the window that sets the system name, password and login switch. Name and switch are
 * saved in the settings strings, while the password goes to _xsyspwd in a stored form that can be
 * matched against but not shown again. The tests type into the boxes, confirm or quit, then
 * inspect the strings, _xsyspwd and the settings file.
 */
#include "settingsfixture.h"

#include "runtime/passwords.h"
#include "settings/setpass.h"

#include <QFileInfo>

using namespace settingstest;
using settings::setpass;

namespace {

class SetpassTest : public SettingsWindowTest
{
protected:
    setpass *open() { return openWindow<setpass>(u"setpass"_s, {10, 3}); }
    // Gives an empty array when the file cannot be opened, so a search in it then finds nothing.
    QByteArray settingsFileBytes() const
    {
        QFile f(programFile(u"sysinit.ovl"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The system password is kept only in its stored form; the settings strings keep no password at all.
TEST_F(SetpassTest, StoresThePasswordOnlyInItsStoredForm)
{
    setMark(u'1', 100, u" "_s);
    // The three positions 253, 262 and 374 are given the pattern "010", which the save and the
    // reload must both leave as it is.
    setMark(u'1', 253, u"0"_s);
    setMark(u'1', 262, u"1"_s);
    setMark(u'1', 374, u"0"_s);
    setpass *w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->passwordBox()->text().isEmpty());
    EXPECT_EQ(w->passwordBox()->echoMode(), QLineEdit::Password);
    retype(w->nameBox(), u"ADMINISTRATOR"_s, Reach::Focus);            // ten at most
    retype(w->passwordBox(), u" Secret-Pass-1234567"_s, Reach::Focus); // the box takes fifteen characters
    enter(w->loginOption(), u"2"_s);
    w->confirmButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S系統參數設定完成!!"_s});
    EXPECT_TRUE(w->isReleased());

    // Run once after the save and once after the reload, so memory and file are held to the same
    // expectations.
    auto check = [&](const char *where) {
        // Ten positions of name and the fifteen blanked ones where an older plain password stood.
        EXPECT_EQ(mark(u'2', 1, 25), u"ADMINISTRA"_s + QString(15, u' ')) << where;
        EXPECT_EQ(mark(u'1', 40, 1), u"1"_s) << where;
        EXPECT_EQ(mark(u'1', 100, 1), u"0"_s) << where; // a blank screen option comes back as "0"
        EXPECT_EQ(mark(u'1', 253, 1) + mark(u'1', 262, 1) + mark(u'1', 374, 1), u"010"_s) << where;
        EXPECT_TRUE(runtime::isStoredForm(runtime::env()._xsyspwd)) << where;
    };
    check("in memory");
    // What the box holds, without its leading blank.
    EXPECT_TRUE(runtime::pwdcheck(u"Secret-Pass-12"_s, runtime::env()._xsyspwd));
    // Looks for a part of the password, so a shortened or padded copy would be found too.
    EXPECT_FALSE(settingsFileBytes().contains("Secret"));
    // The reload also clears _xsyspwd, so the stored form checked next was read from the file.
    reloadFromFile();
    check("in the file");
    setpass *again = open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->nameBox()->text(), u"ADMINISTRA"_s);
    EXPECT_TRUE(again->passwordBox()->text().isEmpty()); // the password is never shown
    EXPECT_EQ(again->loginOption()->value(), 2);
}

TEST_F(SetpassTest, AnEmptyBoxKeepsThePasswordAndMovesAnOldPlainOne)
{
    struct Case
    {
        QString plainInStrings; // positions 11-25 of the second string before
        QString storedBefore;   // _xsyspwd before
        QString matches;        // the password the stored form matches afterwards; empty: unchanged
    };
    // Made once and compared as a string later, so even a new stored form of the same password
    // would count as a change.
    const QString existing = *runtime::pwdstore(u"kept"_s);
    const Case cases[] = {
        {QString(15, u' '), existing, QString()},
        {QString(15, u'0'), existing, QString()}, // a fresh string holds no password
        {u"oldplain       "_s, existing, u"oldplain"_s},
    };
    for (const Case &c : cases) {
        // Both places are set before the window opens, and each case gets a new window, because
        // confirming releases the old one.
        setMark(u'2', 11, c.plainInStrings);
        runtime::env()._xsyspwd = c.storedBefore;
        m_ui.reset();
        setpass *w = open();
        ASSERT_TRUE(w);
        w->confirmButton()->click();
        ASSERT_TRUE(w->isReleased());
        // The old place ends up blank in each case, also where it held zeros and no password was
        // moved.
        EXPECT_EQ(mark(u'2', 11, 15), QString(15, u' '));
        if (c.matches.isEmpty()) {
            EXPECT_EQ(runtime::env()._xsyspwd, c.storedBefore) << c.plainInStrings.toStdString();
        } else {
            // The plain password replaces the existing stored form, and its padding is dropped:
            // "oldplain" matches without the seven blanks.
            EXPECT_TRUE(runtime::pwdcheck(c.matches, runtime::env()._xsyspwd)) << c.plainInStrings.toStdString();
            EXPECT_TRUE(runtime::isStoredForm(runtime::env()._xsyspwd));
            EXPECT_FALSE(settingsFileBytes().contains(c.matches.toUtf8()));
        }
    }
}

TEST_F(SetpassTest, CancelChangesNothing)
{
    setpass *w = open();
    ASSERT_TRUE(w);
    retype(w->passwordBox(), u"x"_s, Reach::Focus);
    enter(w->loginOption(), u"2"_s);
    w->quitButton()->click();
    // Option 2 would have stored "1"; the default "0" shows that the choice was dropped.
    EXPECT_EQ(mark(u'1', 40, 1), u"0"_s);
    EXPECT_TRUE(runtime::env()._xsyspwd.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(programFile(u"sysinit.ovl"_s)));
}

} // namespace
