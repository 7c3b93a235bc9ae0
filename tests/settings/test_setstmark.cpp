#include "settingsfixture.h"

#include "runtime/folders.h"
#include "runtime/rights.h"
#include "settings/setstmark.h"

#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>

using namespace settingstest;
using settings::setstmark;

namespace {

// What the consignment settings own, string by string: the controls' stretches and the fixed values.
const Owned &consignmentOwned()
{
    static const Owned owned{
        {u'1', u"31;40;58-59;92;115;242;244;247;250-252;256-257;261;264;273-274;278-279;287-289;291;296-310;328-"
               u"329;335-337;377-378;400"_s},
        {u'2', u"121;162;164-166;180-224;256-347;356-357;359-360;400"_s},
        {u'3', u"1-36;39-96"_s},
        {u'8', u"1-30;42;316-338;364-372"_s},
        {u'0', u"1-60"_s},
    };
    return owned;
}

class SetstmarkTest : public SettingsWindowTest
{
protected:
    setstmark *open() { return openWindow<setstmark>(u"setstmark"_s, {10, 4}); }
};

// Every page: what the user enters, the bytes stored in memory and in the settings file, and what the window
// shows when it is opened again.
TEST_F(SetstmarkTest, EveryPageSavesByTheStoringRules)
{
    const MarkCase cases[] = {
        // general page
        {u'1', 31, 1, u"3"_s, u"2"_s},
        {u'1', 250, 1, u"3"_s, u"3"_s},
        {u'1', 252, 1, u"0"_s, u"0"_s},
        {u'1', 296, 2, u"ABC"_s, u"AB"_s},  // two characters at most
        {u'1', 298, 2, u"甲乙"_s, u"甲"_s}, // a Chinese character fills both
        {u'1', 335, 3, u" NT"_s, u"NT "_s}, // left-aligned
        {u'1', 400, 1, u"2"_s, u"1"_s},
        {u'1', 306, 1, u"2"_s, u"1"_s},
        {u'1', 307, 4, u"KG"_s, u"KG  "_s},
        {u'2', 346, 1, u"2"_s, u"1"_s},
        {u'2', 400, 1, u"2"_s, u"2"_s},
        {u'3', 35, 2, u"00"_s, u"20"_s}, // no lines means the readers' 20
        {u'3', 90, 5, u"05.50"_s, u"05.50"_s},
        {u'3', 96, 1, u"2"_s, u"1"_s},
        {u'8', 11, 20, u"G001"_s, u"G001                "_s},
        // operation page
        {u'8', 370, 1, u"9"_s, u"8"_s},
        {u'8', 316, 10, u"WH12345678X"_s, u"WH123456  "_s}, // eight typed, ten stored
        {u'3', 2, 4, u"長度"_s, u"長度"_s},
        {u'3', 16, 1, u"3"_s, u"3"_s},
        {u'2', 164, 1, u"3"_s, u"2"_s},
        {u'8', 42, 1, u"!"_s, u"!"_s},
        // numbering page
        {u'1', 242, 1, u"4"_s, u"3"_s},
        {u'1', 287, 1, u"P"_s, u"P"_s},
        {u'8', 365, 1, QString(), u" "_s}, // a blank head letter stays one blank
        {u'8', 368, 1, u"3"_s, u"2"_s},
        // custom fields page
        {u'2', 180, 8, u"顏色尺寸X"_s, u"顏色尺寸"_s},
        {u'2', 220, 1, u"1"_s, u"1"_s},
        {u'2', 345, 1, u"1"_s, u"1"_s},
        {u'1', 115, 1, u"2"_s, u"1"_s},
        {u'0', 41, 10, u"head.jpg"_s, u"head.jpg  "_s},
        // barcode page
        {u'3', 28, 1, u"8"_s, u"7"_s},
        {u'3', 29, 2, u"5"_s, u"5 "_s},
        {u'3', 40, 50, u"Godex EZ-1100"_s, u"Godex EZ-1100"_s + QString(37, u' ')},
    };
    setstmark *w = open();
    ASSERT_TRUE(w);
    enterAll(w, cases);
    w->confirmButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S系統參數更新完成,請關閉本系統,重新進入"_s});
    EXPECT_TRUE(w->isReleased());
    auto check = [&](const char *where) {
        expectStored(cases, where);
        // the fixed values
        EXPECT_EQ(mark(u'1', 58, 2), u"00"_s) << where;
        EXPECT_EQ(mark(u'1', 92, 1), u"0"_s) << where;
        EXPECT_EQ(mark(u'1', 247, 1), u"0"_s) << where;
        EXPECT_EQ(mark(u'1', 261, 1), u" "_s) << where;
    };
    check("in memory");
    reloadFromFile();
    check("in the file");

    setstmark *again = open();
    ASSERT_TRUE(again);
    expectShown(again, cases);
    EXPECT_FALSE(again->markControl(u'1', 307)->isHidden()); // the base-16 unit shows with "是"
}

// The window writes exactly the positions it owns; every other byte of the five strings stays, and the
// first, second and '0' strings end at position 400.
TEST_F(SetstmarkTest, WritesOnlyTheStretchesItOwns)
{
    fillStrings(u'x');
    setstmark *w = open();
    ASSERT_TRUE(w);

    expectBoundAsOwned(w->binder(), consignmentOwned(), {{u'1', 58}, {u'1', 59}, {u'1', 92}, {u'1', 247}, {u'1', 261}});
    w->confirmButton()->click();
    ASSERT_TRUE(w->isReleased());
    // The first, second and '0' strings end at position 400.
    expectOthersKept(consignmentOwned(), [](QChar key) { return QStringLiteral("120").contains(key) ? 400 : 500; });
    // Options that held a non-digit now hold the first option; text boxes keep what they held.
    EXPECT_EQ(mark(u'1', 31, 1), u"0"_s);
    EXPECT_EQ(mark(u'2', 220, 1), u"0"_s);
    EXPECT_EQ(mark(u'1', 250, 1), u"0"_s);
    EXPECT_EQ(mark(u'8', 1, 10), u"xxxxxxxxxx"_s);
}

// A new installation (the strings at their defaults): the code boxes open blank, ready to type into; the barcode
// label widths and printer name hold the zeros of a string never saved.
TEST_F(SetstmarkTest, ANewInstallationsCodeBoxesOpenBlank)
{
    setstmark *w = open();
    ASSERT_TRUE(w);
    const auto shown = [w](QChar key, int pos) { return qobject_cast<QLineEdit *>(w->markControl(key, pos))->text(); };
    EXPECT_EQ(shown(u'8', 1), QString(10, u' '));  // [17] the opening stock's supplier
    EXPECT_EQ(shown(u'8', 11), QString(20, u' ')); // [18] the opening balances' goods
    EXPECT_EQ(shown(u'8', 316), QString(10, u' '));
    EXPECT_EQ(shown(u'3', 29), u"00"_s);
    EXPECT_EQ(shown(u'3', 40), QString(50, u'0'));
}

TEST_F(SetstmarkTest, FreshStringsOpenOnFirstChoicesAndThePictureFolder)
{
    fillStrings(u' ', u"12380"_s);
    setMark(u'0', 1, QString(60, u'0'));
    setstmark *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(qobject_cast<framework::opkey *>(w->markControl(u'1', 31))->value(), 1);
    EXPECT_EQ(qobject_cast<framework::spin *>(w->markControl(u'1', 250))->value(), 0);
    EXPECT_FALSE(qobject_cast<framework::chkbox *>(w->markControl(u'2', 220))->isChecked());
    EXPECT_TRUE(w->markControl(u'1', 307)->isHidden()); // base-16 unit hidden with "否"
    w->confirmButton()->click();
    EXPECT_EQ(mark(u'1', 31, 1), u"0"_s);
    EXPECT_EQ(mark(u'8', 337, 1), u"0"_s); // a blank "[08]" saves "是": returns without the stock check
    EXPECT_EQ(mark(u'2', 220, 1), u"0"_s);
    EXPECT_EQ(mark(u'0', 1, 40), u"jpg\\"_s + QString(36, u' '));
    EXPECT_EQ(mark(u'0', 41, 10), QString(10, u'0')); // file names as loaded
    EXPECT_EQ(mark(u'3', 35, 2), u"  "_s);            // blank lines count stays blank (read as 20)
}

// The base-16 check comes before anything is taken over: a refused save changes nothing, in memory or on disk.
TEST_F(SetstmarkTest, Base16WithoutUnitIsRefusedWhileThePrintFormatIsSeven)
{
    setMark(u'1', 282, u"7"_s);
    setMark(u'1', 307, u"    "_s);
    runtime::env()._xbkdir = u"QV_BACK"_s;
    const QString before = runtime::Settings::instance().string(u'1');
    const QString tempBefore = runtime::env()._xtemppath;
    setstmark *w = open();
    ASSERT_TRUE(w);
    enter(w->markControl(u'1', 306), u"2"_s);
    enter(w->findChild<QLineEdit *>(u"bkdir"_s), u"OTHER"_s);
    QTemporaryDir temp(QDir::tempPath() +
                       u"/vz-XXXXXX"_s); // a folder outside the program's own that is there and takes files
    enter(w->findChild<QLineEdit *>(u"temppath"_s), temp.path());
    enter(w->markControl(u'1', 31), u"3"_s);
    w->confirmButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S為十六進位制，單位不可為空白"_s}); // shown without the blank
    EXPECT_FALSE(w->isReleased());
    EXPECT_EQ(runtime::Settings::instance().string(u'1'), before);
    EXPECT_EQ(runtime::env()._xbkdir, u"QV_BACK"_s);
    EXPECT_EQ(runtime::env()._xtemppath, tempBefore);
    EXPECT_FALSE(QFileInfo::exists(programFile(u"sysinit.ovl"_s)));

    // With another print format the blank unit is saved, and the folders are taken over.
    setMark(u'1', 282, u"3"_s);
    m_ui.reset();
    w->confirmButton()->click();
    EXPECT_TRUE(w->isReleased());
    EXPECT_EQ(mark(u'1', 306, 5), u"1    "_s);
    EXPECT_EQ(runtime::env()._xbkdir, u"OTHER"_s);
    EXPECT_EQ(runtime::env()._xtemppath, temp.path() + u'/');
    reloadFromFile();
    EXPECT_EQ(runtime::env()._xbkdir, u"OTHER"_s);
}

TEST_F(SetstmarkTest, CounterBoxesWriteTheirRowWhenLeft)
{
    setstmark *w = open();
    ASSERT_TRUE(w);
    framework::stextbox *purchases = w->counterBox(u"inpseqno"_s);
    ASSERT_TRUE(purchases && purchases->isEnabled());
    EXPECT_TRUE(purchases->text().isEmpty()); // no number taken yet
    retype(purchases, u"P00120"_s, Reach::Focus);
    QTest::keyClick(purchases, Qt::Key_Return);
    EXPECT_EQ(counterValue(u"STSEQNO"_s, u"inpseqno"_s), u"P00120"_s);

    // Typed and then quit: the counter is stored all the same, the settings are not.
    framework::stextbox *requisitions = w->counterBox(u"ppseqno"_s);
    retype(requisitions, u"E00007XXXXXX"_s, Reach::Focus); // ten characters at most
    enter(w->markControl(u'1', 31), u"3"_s);
    w->quitButton()->click();
    EXPECT_EQ(counterValue(u"STSEQNO"_s, u"ppseqno"_s), u"E00007XXXX"_s);
    EXPECT_EQ(counterValue(u"STSEQNO"_s, u"inpseqno"_s), u"P00120"_s);
    EXPECT_EQ(mark(u'1', 31, 1), u"0"_s);
    EXPECT_FALSE(QFileInfo::exists(programFile(u"sysinit.ovl"_s)));
    EXPECT_TRUE(m_ui.texts().isEmpty());

    // Without the consignment database its boxes stay disabled; with it they write its counter row.
    QString err;
    ASSERT_TRUE(db().dropDatabaseObjects(u"CS"_s, &err)) << err.toStdString();
    setstmark *again = open();
    EXPECT_EQ(again->counterBox(u"inpseqno"_s)->text(), u"P00120"_s);
    EXPECT_FALSE(again->counterBox(u"cabseqno"_s)->isEnabled());
    again->quitButton()->click();
    createCounterTables();
    setstmark *withCs = open();
    for (const char16_t *field : {u"cabseqno", u"upobseqno", u"upoiseqno"}) {
        framework::stextbox *box = withCs->counterBox(QString::fromUtf16(field));
        ASSERT_TRUE(box && box->isEnabled());
        retype(box, u"C0000"_s + QString::fromUtf16(field).left(1), Reach::Focus);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(counterValue(u"CSSEQNO"_s, QString::fromUtf16(field)),
                  u"C0000"_s + QString::fromUtf16(field).left(1));
    }
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM CSSEQNO"_s).toInt(), 1);
}

TEST_F(SetstmarkTest, PublicValuesColourAndActivityLog)
{
    ASSERT_TRUE(runtime::Crtqvlog());
    setMark(u'1', 104, u"1"_s);
    runtime::env()._xtemppath = QString(40, u'a');
    std::optional<QColor> next = QColor(10, 20, 30);
    settings::setColorChooser([&](const QColor &initial, QWidget *) {
        EXPECT_EQ(settings::rgbNumber(initial), runtime::env()._xformrgb);
        return next;
    });
    setstmark *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"temppath"_s)->text(), QString(30, u'a')); // cut to 30
    auto *colourButton = w->findChild<QPushButton *>(u"colorbtn"_s);
    colourButton->click();
    next.reset(); // cancelled: the colour in use again, not the earlier choice
    colourButton->click();
    auto *sample = w->findChild<QLabel *>(u"colorsample"_s);
    EXPECT_EQ(sample->palette().color(QPalette::Window), framework::stdforms::colorFromRgb(14215660));
    next = QColor(10, 20, 30);
    colourButton->click();
    enter(w->findChild<QLineEdit *>(u"temppath"_s), QString());
    // The root folder taken as one that takes files, whoever runs the test.
    runtime::setFolderWritableCheck([](const QString &) { return true; });
    w->confirmButton()->click();
    runtime::setFolderWritableCheck({});
    settings::setColorChooser({});
    EXPECT_EQ(runtime::env()._xformrgb, 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(runtime::env()._xtemppath, u"/"_s); // a blank folder is the root folder
    const QStringList log = logActions();
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log.contains(u"s參數設定-START"_s));
    EXPECT_EQ(log.indexOf(u"s參數設定-START"_s) + 1, log.indexOf(u"s參數設定-END"_s));
}

TEST_F(SetstmarkTest, BrandedInstallationKeepsItsPictureSettings)
{
    QFile marker(programFile(u"ODM.INI"_s));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    setMark(u'1', 115, u"1"_s);
    setMark(u'0', 1, u"brand/    "_s);
    setstmark *w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->markControl(u'1', 115)->isVisibleTo(w->pages()->widget(3)));
    w->confirmButton()->click();
    EXPECT_EQ(mark(u'1', 115, 1), u"1"_s);
    EXPECT_EQ(mark(u'0', 1, 10), u"brand/    "_s);
}

} // namespace

namespace {

// A settings file that cannot be written is reported, not passed off as done: the window stays open.
TEST_F(SetstmarkTest, AFailedSettingsFileWriteIsReported)
{
    setstmark *w = open();
    ASSERT_TRUE(w);
    runtime::env().setProgramFolder(programFile(u"missing/folder"_s));
    w->confirmButton()->click();
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_TRUE(m_ui.texts().first().startsWith(u"W"_s)) << m_ui.texts().first().toStdString();
    EXPECT_FALSE(w->isReleased());
}

} // namespace

namespace {

// Both settings windows of the form set "setmark" are found open by the names the menus test.
// The shown captions of the general page are numbered [01], [02] … in order, each number once.
TEST_F(SetstmarkTest, TheGeneralPagesCaptionsAreNumberedOnceEach)
{
    setstmark *w = open();
    ASSERT_TRUE(w);
    QWidget *page = w->pages()->pageAt(1);
    const QRegularExpression numbered(u"^\\[(\\d{2})\\]"_s);
    QList<int> numbers;
    QStringList captions;
    for (const QLabel *label : page->findChildren<QLabel *>())
        if (const QRegularExpressionMatch m = numbered.match(label->text()); m.hasMatch() && label->isVisibleTo(page)) {
            numbers << m.captured(1).toInt();
            captions << label->text();
        }
    QList<int> expected;
    for (int n = 1; n <= numbers.size(); ++n)
        expected << n;
    EXPECT_EQ(numbers, expected) << captions.join(u' ').toStdString();
    EXPECT_TRUE(captions.contains(u"[15]是否有16進位轉換"_s));
    EXPECT_TRUE(captions.contains(u"[16]二聯式產生傳票時是否反算稅金"_s));
    w->quitButton()->click();
}

TEST_F(SetstmarkTest, MenusFindTheOpenWindowByItsName)
{
    setstmark *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->formSetName(), u"setmark"_s);
    EXPECT_EQ(w->caption(), u"系統參數設定處理"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_TRUE(runtime::isnullobj(u"setstmark.form1.name"_s));
    EXPECT_FALSE(runtime::isnullobj(u"setgamark.form1.name"_s));
    const QStringList tabs{u"一般設定"_s, u"操作設定"_s, u"單號設定"_s, u"自定欄位"_s, u"條碼列印"_s};
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(w->pages()->tabText(i), tabs[i]);
    w->quitButton()->click();
    EXPECT_FALSE(runtime::isnullobj(u"setstmark.form1.name"_s));
}

} // namespace
