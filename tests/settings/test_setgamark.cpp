#include "settingsfixture.h"

#include "runtime/folders.h"
#include "settings/setgamark.h"

#include <QFileInfo>

using namespace settingstest;
using settings::setgamark;

namespace {

class SetgamarkTest : public SettingsWindowTest
{
protected:
    setgamark *open() { return openWindow<setgamark>(u"setgamark"_s, {15, 5}); }
};

TEST_F(SetgamarkTest, EveryPageSavesByTheStoringRules)
{
    const MarkCase cases[] = {
        {u'1', 31, 1, u"2"_s, u"1"_s},
        {u'3', 242, 1, u"2"_s, u"2"_s},
        {u'3', 243, 1, u"4"_s, u"3"_s},
        {u'3', 297, 1, u"3"_s, u"2"_s},
        {u'3', 350, 1, QString(), u" "_s}, // an empty copy mark stores a blank
        {u'2', 122, 1, u"2"_s, u"1"_s},
        {u'2', 127, 1, u"*"_s, u"*"_s},
        {u'4', 31, 1, u"!"_s, u"!"_s},
        {u'4', 32, 1, u"G"_s, u"G"_s},
        // accounts: one character per box
        {u'3', 309, 1, u"12"_s, u"1"_s},
        {u'3', 312, 1, u"9"_s, u"9"_s},
        {u'3', 344, 1, QString(), u" "_s},
        {u'2', 126, 1, u"7"_s, u"7"_s},
        // posting
        {u'4', 241, 1, u"2"_s, u"1"_s},
        {u'4', 368, 10, u"TAX-IN-0001X"_s, u"TAX-IN-000"_s},
        {u'4', 378, 10, u" OUT"_s, u"OUT       "_s},
        // pictures
        {u'1', 115, 1, u"2"_s, u"1"_s},
        {u'0', 51, 10, u"logo.png"_s, u"logo.png  "_s},
    };
    setgamark *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pages()->count(), 4);
    enterAll(w, cases);
    w->confirmButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S系統參數更新完成"_s});
    EXPECT_TRUE(w->isReleased());
    auto check = [&](const char *where) {
        expectStored(cases, where);
        EXPECT_EQ(mark(u'0', 1, 40), engine::big5::pad(u"jpg\\"_s, 40)) << where; // a fresh folder opens as jpg
    };
    check("in memory");
    reloadFromFile();
    check("in the file");
}

TEST_F(SetgamarkTest, WritesOnlyTheStretchesItOwnsAndTheFixedValues)
{
    const Owned owned{
        {u'1', u"31;40;58;59;92;115"_s},
        {u'2', u"122-128;346"_s},
        {u'3', u"241-244;246-251;253;296;297;299;300;309-312;317-344;348-351"_s},
        {u'4', u"31;32;241;247;366-387"_s},
        {u'0', u"1-60"_s},
    };
    fillStrings(u'x', u"12340"_s);
    setgamark *w = open();
    ASSERT_TRUE(w);
    expectBoundAsOwned(w->binder(), owned, {{u'1', 58}, {u'1', 59}, {u'1', 92}, {u'3', 246}, {u'3', 253}});
    w->confirmButton()->click();
    ASSERT_TRUE(w->isReleased());
    expectOthersKept(owned, [](QChar key) { return key == u'0' ? 400 : 500; });
    for (const auto &[key, pos] : {std::pair{u'1', 58}, {u'1', 59}, {u'1', 92}, {u'3', 246}, {u'3', 253}})
        EXPECT_EQ(mark(QChar(key), pos, 1), u"0"_s) << pos;
    EXPECT_EQ(mark(u'3', 309, 4), u"xxxx"_s); // one-character boxes keep what they held
}

// The login switch and the password mode are this window's only in the ledger-only layout; elsewhere they
// are hidden and written back as loaded. A branded installation is not offered the picture page.
TEST_F(SetgamarkTest, LayoutAndBrandingDecideWhatIsOffered)
{
    setMark(u'1', 40, u"1"_s);
    setgamark *w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->markControl(u'1', 40)->isHidden()); // layout "001"
    w->confirmButton()->click();
    EXPECT_EQ(mark(u'1', 40, 1), u"1"_s);

    setMark(u'1', 253, u"1"_s);
    setMark(u'1', 262, u"0"_s);
    setMark(u'1', 374, u"0"_s);
    QFile marker(programFile(u"odm.ini"_s));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    setMark(u'0', 41, u"brand.jpg "_s);
    setgamark *ledger = open();
    ASSERT_TRUE(ledger);
    EXPECT_FALSE(ledger->markControl(u'1', 40)->isHidden());
    EXPECT_EQ(ledger->pages()->count(), 3);
    enter(ledger->markControl(u'1', 40), u"1"_s);
    ledger->confirmButton()->click();
    EXPECT_EQ(mark(u'1', 40, 1), u"0"_s);
    EXPECT_EQ(mark(u'0', 41, 10), u"brand.jpg "_s);
}

// A folder box naming a folder that cannot be used refuses the save with the box's name and changes nothing: no
// folder is made, no settings file written, the running program keeps its folders. One that exists outside the
// program's folder and takes files is saved. (Whether a folder takes files is asked of an injected check: the tests
// may run as root, who writes anywhere.)
TEST_F(SetgamarkTest, AFolderThatCannotBeUsedIsRefused)
{
    QTemporaryDir elsewhere(QDir::tempPath() + u"/vz-XXXXXX"_s); // short: the boxes take 30 characters
    ASSERT_TRUE(elsewhere.isValid());
    const QString plainFile = elsewhere.filePath(u"plain"_s);
    QFile(plainFile).open(QIODevice::WriteOnly);
    const QString readOnly = elsewhere.filePath(u"locked"_s);
    ASSERT_TRUE(QDir().mkpath(readOnly));
    runtime::setFolderWritableCheck([readOnly](const QString &folder) { return folder != readOnly; });
    struct Case
    {
        const char16_t *box;
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {u"temppath", u"/nonexistent/zz/"_s, u"W暫存目錄 /nonexistent/zz/ 不存在,請輸入已存在的目錄"_s},
        {u"temppath", plainFile, u"W暫存目錄 %1/ 不是目錄,請重新輸入"_s.arg(plainFile)},
        {u"temppath", readOnly, u"W暫存目錄 %1/ 無法寫入,請確認權限後重新輸入"_s.arg(readOnly)},
        {u"bkdisk", u"/nonexistent"_s, u"W備份磁碟 /nonexistent 不存在,請輸入已存在的目錄"_s},
    };
    const QString tempBefore = runtime::env()._xtemppath;
    for (const Case &c : cases) {
        m_ui.reset();
        setgamark *w = open();
        ASSERT_TRUE(w);
        auto *box = w->findChild<QLineEdit *>(QString::fromUtf16(c.box));
        enter(box, c.typed);
        w->confirmButton()->click();
        EXPECT_EQ(m_ui.texts(), QStringList{c.message});
        EXPECT_FALSE(w->isReleased());
        EXPECT_EQ(w->focusWidget(), box);
        EXPECT_EQ(runtime::env()._xtemppath, tempBefore);
        EXPECT_FALSE(QFileInfo::exists(programFile(u"sysinit.ovl"_s)));
        w->release();
    }
    EXPECT_FALSE(QFileInfo::exists(u"/nonexistent"_s));

    m_ui.reset();
    setgamark *w = open();
    enter(w->findChild<QLineEdit *>(u"temppath"_s), elsewhere.path());
    w->confirmButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S系統參數更新完成"_s});
    EXPECT_EQ(runtime::env()._xtemppath, elsewhere.path() + u'/');
    runtime::setFolderWritableCheck({});
}

TEST_F(SetgamarkTest, LogsTheChangeAndQuitWritesNothing)
{
    ASSERT_TRUE(runtime::Crtqvlog());
    setMark(u'1', 104, u"1"_s);
    setgamark *w = open();
    ASSERT_TRUE(w);
    enter(w->markControl(u'1', 31), u"3"_s);
    enter(w->findChild<QLineEdit *>(u"temppath"_s), u"/var/tmp/veziz"_s);
    w->quitButton()->click();
    EXPECT_EQ(mark(u'1', 31, 1), u"0"_s);
    EXPECT_NE(runtime::env()._xtemppath, u"/var/tmp/veziz/"_s);
    EXPECT_FALSE(logActions().contains(u"g參數設定-START"_s));

    // A folder outside the program's own that is there and takes files.
    QTemporaryDir temp(QDir::tempPath() + u"/vz-XXXXXX"_s);
    setgamark *again = open();
    enter(again->findChild<QLineEdit *>(u"temppath"_s), temp.path());
    again->confirmButton()->click();
    EXPECT_EQ(runtime::env()._xtemppath, temp.path() + u'/');
    const QStringList log = logActions();
    EXPECT_EQ(log.indexOf(u"g參數設定-START"_s) + 1, log.indexOf(u"g參數設定-END"_s));
    EXPECT_GE(log.indexOf(u"g參數設定-START"_s), 0);
}

} // namespace
