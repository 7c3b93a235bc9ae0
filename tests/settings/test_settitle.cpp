/*
 * Drives the settitle window through its boxes and buttons and checks what ends up in
 * runtime::env() and in the settings file. Values go into the environment before the window opens,
 * because the boxes are filled from there. Confirming writes the boxes back at their full widths,
 * and reloadFromFile() then shows whether the same values reached the disk. Quitting must leave
 * memory and file as they were.
 */
#include "settingsfixture.h"

#include "settings/settitle.h"

#include <QFileInfo>

using namespace settingstest;
using settings::settitle;

namespace {

class SettitleTest : public SettingsWindowTest
{
protected:
    settitle *open() { return openWindow<settitle>(u"settitle"_s, {15, 6}); }
};

// Each box shows its value cut or padded to its width and stores exactly that width, Chinese characters
// counting two positions.
TEST_F(SettitleTest, EveryValueKeepsItsBoxWidth)
{
    // One box and its round trip. With typed empty the box is not touched, so stored is then what
    // opening and saving alone make of before.
    struct Case
    {
        QString valueName;
        int width;
        QString before; // the value in memory when the window opens
        QString typed;  // empty: left as shown
        QString stored;
    };
    // 80 路 take 160 positions, so the box of 150 keeps 75 of them. The telephone text typed has 34
    // characters and its box takes 30; the literal it is compared with has 31, so left(30) drops
    // the last digit.
    const Case cases[] = {
        {u"_xtitle"_s, 60, QString(70, u'A'), QString(), QString(60, u'A')},
        {u"_xaddress"_s, 150, QString(80, u'路'), QString(), QString(75, u'路')},
        {u"_xetitle"_s, 70, u"Old Name"_s, u"Veziz Trading Co., Ltd."_s,
         engine::big5::pad(u"Veziz Trading Co., Ltd."_s, 70)},
        {u"_xeaddress1"_s, 70, QString(), u"No. 1, Sec. 2"_s, engine::big5::pad(u"No. 1, Sec. 2"_s, 70)},
        {u"_xeaddress2"_s, 70, QString(), u"Taipei"_s, engine::big5::pad(u"Taipei"_s, 70)},
        {u"_xtel"_s, 30, QString(), u"02-2345678912345678901234567890XYZ"_s,
         u"02-2345678912345678901234567890"_s.left(30)},
        {u"_xfax"_s, 30, u"02-1111"_s, QString(), engine::big5::pad(u"02-1111"_s, 30)},
        {u"_xmail"_s, 70, QString(), u"office@example.com"_s, engine::big5::pad(u"office@example.com"_s, 70)},
        {u"_xip"_s, 70, QString(), u"www.example.com"_s, engine::big5::pad(u"www.example.com"_s, 70)},
    };
    for (const Case &c : cases)
        runtime::env().setValue(c.valueName, c.before);
    settitle *w = open();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        framework::getkey *box = w->box(c.valueName);
        ASSERT_TRUE(box) << c.valueName.toStdString();
        // Checked before typing, so padding and cutting are seen on opening and not only after
        // saving.
        EXPECT_EQ(engine::big5::width(box->value()), c.width) << c.valueName.toStdString();
        if (!c.typed.isEmpty())
            retype(box->text1(), c.typed, Reach::Focus);
    }
    w->confirmButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S更新完成"_s});
    EXPECT_TRUE(w->isReleased());
    for (const Case &c : cases)
        EXPECT_EQ(runtime::env().value(c.valueName).toString(), c.stored) << c.valueName.toStdString();
    reloadFromFile();
    for (const Case &c : cases)
        EXPECT_EQ(runtime::env().value(c.valueName).toString(), c.stored) << "file " << c.valueName.toStdString();
    settitle *again = open();
    ASSERT_TRUE(again);
    for (const Case &c : cases)
        EXPECT_EQ(again->box(c.valueName)->value(), c.stored) << "reopened " << c.valueName.toStdString();
}

// By keys alone: Tab walks the boxes, each showing its blank-padded value from its start with the whole of it
// selected; Enter on the confirm button, reached by Tab, saves.
TEST_F(SettitleTest, TabShowsEachValueFromItsStartAndEnterOnTheButtonSaves)
{
    runtime::env()._xtitle = u"甲公司"_s;
    runtime::env()._xtel = u"02-1234"_s;
    settitle *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(testsupport::activate(w));
    testsupport::retype(w->box(u"_xtitle"_s)->text1(), u"乙公司"_s);
    int boxes = 0;
    // The limit of 20 ends the loop if Tab never reaches the button; the assertion below then
    // fails.
    for (; boxes < 20 && testsupport::focused() != w->confirmButton(); ++boxes) {
        testsupport::key(Qt::Key_Tab);
        if (auto *box = qobject_cast<QLineEdit *>(testsupport::focused())) {
            // A plain selectAll() leaves the cursor at the end. Position 0 with the whole text
            // selected means the selection runs backwards, which keeps the start of a long padded
            // value in view.
            EXPECT_EQ(box->cursorPosition(), 0) << box->parentWidget()->objectName().toStdString();
            EXPECT_EQ(box->selectedText(), box->text()) << box->parentWidget()->objectName().toStdString();
        }
    }
    ASSERT_EQ(testsupport::focused(), w->confirmButton());
    EXPECT_EQ(boxes, 9); // the eight other boxes, then the button
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S更新完成"_s});
    EXPECT_TRUE(w->isReleased());
    EXPECT_EQ(runtime::env()._xtitle, engine::big5::pad(u"乙公司"_s, 60));
    // Tab only passed through this box, yet it is saved padded: 7 characters and 23 blanks.
    EXPECT_EQ(runtime::env()._xtel, engine::big5::pad(u"02-1234"_s, 30));
}

TEST_F(SettitleTest, QuitChangesNothing)
{
    runtime::env()._xtitle = u"甲公司"_s;
    settitle *w = open();
    ASSERT_TRUE(w);
    retype(w->box(u"_xtitle"_s)->text1(), u"乙公司"_s, Reach::Focus);
    w->quitButton()->click();
    // Still the bare three characters: neither the typed name nor the padding to 60 was written
    // back.
    EXPECT_EQ(runtime::env()._xtitle, u"甲公司"_s);
    EXPECT_FALSE(QFileInfo::exists(programFile(u"sysinit.ovl"_s)));
    EXPECT_TRUE(m_ui.texts().isEmpty());
}

} // namespace
