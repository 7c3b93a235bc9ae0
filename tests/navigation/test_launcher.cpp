#include "navfixture.h"

#include "database/builders.h"
#include "engine/session.h"
#include "framework/programeditor.h"
#include "framework/versview.h"
#include "navigation/funstga.h"
#include "navigation/navigation.h"
#include "platform/callerid.h"
#include "platform/dbf.h"
#include "support/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using navigation::funstga;
using navtest::openings;

namespace {

// Fixture for the launcher cases. Call open() before spot() or click(): both work on the launcher
// opened last, through m_launcher.
class LauncherTest : public navtest::NavigationTest
{
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        QString error;
        // A failed assertion here leaves SetUp at once, and the test framework then skips the test
        // body, so no case runs on a database without its tables.
        ASSERT_TRUE(database::_indexst(m_folder.db(), {}, &error)) << error.toStdString();
        framework::setCurrentDatabase(&m_folder.db());
        // The version label is checked against this value: "06.00.0021" must show as "Ver
        // 06.00.0021".
        runtime::env()._xverno = u"06.00.0021"_s;
        // The factory runs when a device is asked for, not here, so a case may still change
        // m_boxConnected before it opens a launcher. Ownership of the box leaves with the
        // unique_ptr; m_box only watches it and must not be deleted or used after its owner drops
        // it.
        platform::setCallerIdDeviceFactory([this] {
            auto box = std::make_unique<platform::SimulatedCallerIdDevice>();
            m_box = box.get();
            box->setInitResult(m_boxConnected ? 1 : 0);
            return box;
        });
        m_frame = new framework::MainFrame;
        m_frame->resize(1200, 800);
        m_frame->show();
    }
    void TearDown() override
    {
        NavigationTest::TearDown();
        // The launcher is a child of the frame's MDI viewport, so one still open goes with the
        // frame. If the frame was already destroyed, the QPointer is null and the delete does
        // nothing.
        delete m_frame.data();
        // The factory captures this fixture, so it must be gone before the fixture is. The same
        // holds for the current database, which points into m_folder.
        platform::setCallerIdDeviceFactory({});
        framework::setCurrentDatabase(nullptr);
    }
    funstga *open(const QString &layout)
    {
        // The launcher is checked with EXPECT because ASSERT cannot be used in a function that
        // returns a value. On failure the caller gets null and m_launcher is null too.
        funstga *l = navigation::openLauncher(layout, m_frame);
        EXPECT_TRUE(l);
        m_launcher = l;
        return l;
    }
    QToolButton *spot(const QString &name) const { return m_launcher->findChild<QToolButton *>(name); }
    void click(const QString &name)
    {
        // The assertion leaves only this helper: after a missing button is reported, the calling
        // case carries on with its next line.
        QToolButton *b = spot(name);
        ASSERT_TRUE(b) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void addPartner(const QString &table, const QString &code, const QString &name, const QString &tel1,
                    const QString &mobtel = {})
    {
        // Any table other than CTM is taken to be the supplier table. Table and field names are
        // put into the text of the statement, while the values are bound to the placeholders.
        // Address and contact are the same for every partner, which is why the pop-up cases expect
        // those two strings.
        const QString codeField = table == u"CTM"_s ? u"ctmno"_s : u"supno"_s;
        const QString nameField = table == u"CTM"_s ? u"ctmname"_s : u"supname"_s;
        QString error;
        ASSERT_TRUE(m_folder.db().exec(u"INSERT INTO %1 (%2, %3, tel1, mobtel, addressc, attention) "
                                       u"VALUES (?, ?, ?, ?, ?, ?)"_s.arg(table, codeField, nameField),
                                       {code, name, tel1, mobtel, u"台北市"_s, u"陳先生"_s}, &error))
            << error.toStdString();
    }

    testsupport::TempDataFolder m_folder;
    QPointer<framework::MainFrame> m_frame;
    QPointer<funstga> m_launcher;
    // Null until the factory has run, and replaced each time it runs again.
    platform::SimulatedCallerIdDevice *m_box = nullptr;
    bool m_boxConnected = true;
};

// Opens both layouts in turn in the same frame, so the second round also shows that a launcher can
// follow a released one and bring its own menu.
TEST_F(LauncherTest, EachLayoutOpensItsLauncherBehindTheWindowsAndInstallsItsMenu)
{
    struct Case
    {
        const char16_t *code;
        int hotSpots, userButtons, pads;
        // True when the launcher must cover the whole MDI viewport, not merely start at its top.
        bool filled;
    };
    // The pad counts 15 and 10 are also the lengths of the pad lists that test_menus.cpp expects
    // for mmenu and mmenu1.
    for (const Case &c : {Case{u"001", 34, 11, 15, false}, Case{u"010", 29, 7, 10, true}}) {
        const QString code = QString::fromUtf16(c.code);
        funstga *l = open(code);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->parentWidget(), m_frame->mdiArea()->viewport()) << code.toStdString();
        EXPECT_TRUE(m_frame->mdiArea()->subWindowList().isEmpty());
        int spots = 0;
        // The module buttons are tool buttons as well, so only names starting with "hot_" are
        // counted; each comparison adds 0 or 1.
        for (QToolButton *b : l->findChildren<QToolButton *>())
            spots += b->objectName().startsWith(u"hot_"_s);
        EXPECT_EQ(spots, c.hotSpots) << code.toStdString();
        int user = 0;
        for (QPushButton *b : l->findChildren<QPushButton *>())
            if (b->objectName().startsWith(u"mainscrudf"_s)) {
                // The user buttons start hidden with a placeholder text. A case that wants to
                // click one has to show it first.
                ++user;
                EXPECT_FALSE(b->isVisible());
                EXPECT_EQ(b->text(), u"Command1"_s);
            }
        EXPECT_EQ(user, c.userButtons);
        EXPECT_EQ(m_frame->menuBar()->actions().size(), c.pads);
        EXPECT_FALSE(l->callerStrip()->isVisible());
        EXPECT_FALSE(l->findChild<QLabel *>(u"Image6"_s)->isVisible());
        EXPECT_EQ(l->findChild<QLabel *>(u"verlabel"_s)->text(), u"Ver 06.00.0021"_s);
        EXPECT_EQ(l->geometry().top(), 0);
        if (c.filled) {
            EXPECT_EQ(l->geometry(), m_frame->mdiArea()->viewport()->rect());
        }
        // The placement slots follow the launcher's place, in character cells.
        const runtime::Env &e = runtime::env();
        // The rows can be fixed numbers because the launcher's top is 0. The columns are only
        // compared with each other, so these checks hold wherever its left edge falls.
        EXPECT_EQ(e._xtop1, 0);
        EXPECT_EQ(e._xtop2, 4);
        EXPECT_EQ(e._xtop3, 5);
        EXPECT_EQ(e._xtop4, 10);
        EXPECT_EQ(e._xleft4, e._xleft1);
        EXPECT_EQ(e._xleft3 - e._xleft1, 11);
        // Another window opens above it; the launcher cannot be brought over it.
        standIn(u"goods"_s);
        click(u"hot_goods"_s);
        ASSERT_EQ(m_frame->mdiArea()->subWindowList().size(), 1);
        l->raise();
        l->lower();
        // A widget's children are kept in stacking order from the bottom up, so being first among
        // them means lying behind every other window, even after raise().
        EXPECT_EQ(m_frame->mdiArea()->viewport()->children().first(), l);
        // The launcher counts as an open window too, so this loop releases it together with the
        // goods window and the next layout starts without either.
        for (framework::stdforms *w : framework::stdforms::openWindows())
            w->release();
        navtest::settle();
    }
    // A layout code of neither layout opens nothing.
    EXPECT_FALSE(navigation::openLauncher(u"100"_s, m_frame));
}

// One launcher serves all the rows. The login switch and the rights change while it is open, so
// the outcome depends on what they are at the click, not on what they were when the launcher
// opened.
TEST_F(LauncherTest, AHotSpotTestsTheRightsOfItsCellBeforeOpeningItsWindow)
{
    standIn(u"pgqty"_s);
    open(u"001"_s);
    struct Case
    {
        const char *why;
        bool login;
        // A null string means that no rights row is written at all, which is different from a row
        // with blank flags.
        QString cell;
        bool opens;
        QVariantList args;
    };
    // The last row is where hot spots and menu bars part: a blank first flag refuses the window
    // here, while the same flags leave a menu bar enabled. With the login off the window opens but
    // gets no arguments, so {} stands in the first row and {4, 1} in the next two.
    const Case cases[] = {
        {"login off: no test, no numbers", false, u"0111111111"_s, true, {}},
        {"no rights row", true, QString(), true, {4, 1}},
        {"allowed", true, u"1000000000"_s, true, {4, 1}},
        {"denied", true, u"0111111111"_s, false, {}},
        {"a blank first flag denies here", true, u" 111111111"_s, false, {}},
    };
    for (const Case &c : cases) {
        login(c.login);
        // The rights of the row before must go first, or the "no rights row" case would still find
        // them.
        runtime::env().clearRights();
        if (!c.cell.isNull())
            right(4, 1, c.cell);
        openings().clear();
        m_ui.reset();
        click(u"hot_pgqty"_s);
        if (c.opens) {
            ASSERT_EQ(openings().size(), 1) << c.why;
            EXPECT_EQ(openings().at(0).args, c.args) << c.why;
            EXPECT_TRUE(m_ui.texts().isEmpty()) << c.why;
            // Clicked again while open: the open window comes to the front, no second copy.
            click(u"hot_pgqty"_s);
            EXPECT_EQ(openings().size(), 1) << c.why;
            EXPECT_EQ(framework::stdforms::openWindows().size(), 2) << c.why; // the launcher and pgqty
            // pgqty has to be closed before the next row: while it is open a click only brings it
            // forward, and openings() would stay empty.
            framework::stdforms::openWindow(u"pgqty"_s)->release();
            navtest::settle();
        } else {
            EXPECT_TRUE(openings().isEmpty()) << c.why;
            // The recorded text includes its leading letter, so expected messages have to be
            // written with it.
            EXPECT_EQ(m_ui.texts(), QStringList{u"S使用權限不足,不可使用此功能"_s}) << c.why;
        }
    }
}

// The same spot stands for different cells in the two layouts: hot_pgqty hands over (4,1) in 001
// and (5,1) in 010. A mix-up of the tables would test the rights of the wrong cell.
TEST_F(LauncherTest, EachLayoutsHotSpotsUseTheCellsOfItsOwnMenu)
{
    for (const char16_t *n : {u"pgqty", u"ctm", u"ctmgck", u"pdayupoi"})
        standIn(QString::fromUtf16(n));
    login(true);
    struct Case
    {
        const char16_t *layout, *spot;
        QVariantList args;
    };
    // A spot's name may carry a suffix that its window's name does not: hot_pdayupoi_2 opens
    // pdayupoi, the name registered above.
    const Case cases[] = {
        {u"001", u"hot_pgqty", {4, 1}},      {u"001", u"hot_ctm", {5, 1}},   {u"001", u"hot_ctmgck", {14, 42}},
        {u"001", u"hot_pdayupoi_2", {2, 8}}, {u"010", u"hot_pgqty", {5, 1}}, {u"010", u"hot_ctmgck", {9, 35}},
    };
    for (const Case &c : cases) {
        funstga *l = open(QString::fromUtf16(c.layout));
        openings().clear();
        click(QString::fromUtf16(c.spot));
        ASSERT_EQ(openings().size(), 1) << QString::fromUtf16(c.spot).toStdString();
        EXPECT_EQ(openings().at(0).args, c.args) << QString::fromUtf16(c.spot).toStdString();
        for (framework::stdforms *w : framework::stdforms::openWindows())
            if (w != l)
                w->release();
        l->release();
        navtest::settle();
    }
    // In the consignment layout one cell governs the stock report and the customer window.
    funstga *l = open(u"010"_s);
    EXPECT_FALSE(spot(u"hot_items"_s));
    EXPECT_FALSE(spot(u"hot_sgsubmenu"_s));
    // Cell (5,1) denied must refuse both spots clicked below, giving two messages. The login is
    // still on from the start of the case; without it the rights would not be tested.
    right(5, 1, u"0111111111"_s);
    click(u"hot_pgqty"_s);
    click(u"hot_ctm"_s);
    EXPECT_EQ(m_ui.texts().size(), 2);
    l->release();
}

TEST_F(LauncherTest, TheModuleButtonsOpenTheirWindowsAndTheUserButtonsRunTheSitesCommands)
{
    for (const char16_t *n : {u"versview", u"registry", u"addmsg2", u"wkregistry"})
        standIn(QString::fromUtf16(n));
    funstga *l = open(u"001"_s);
    click(u"module1"_s);
    EXPECT_EQ(openings().last().name, u"versview"_s);
    EXPECT_EQ(openings().last().args, (QVariantList{7, 13}));
    // The mail window reads the partner from its session, all empty from here (a partner handed over before is
    // not handed again).
    standIn(u"addmail"_s);
    ASSERT_TRUE(l->session());
    // A leftover address is planted in the launcher's session first, so the check below shows that
    // the click empties it and not merely that nobody had set it.
    l->session()->setVariable(u"cEmail"_s, u"old@b.tw"_s);
    click(u"module4"_s);
    framework::stdforms *mail = framework::stdforms::openWindow(u"addmail"_s);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->opener(), l);
    ASSERT_EQ(mail->session(), l->session());
    // The expected value is a variant holding a string, so a variable that was never set does not
    // pass. Null and empty strings compare equal, so either is accepted.
    for (const char16_t *v : {u"cTtype", u"cTno", u"cTname", u"cEmail"})
        EXPECT_EQ(mail->session()->variable(QString::fromUtf16(v)), QVariant(QString()))
            << QString::fromUtf16(v).toStdString();
    mail->release();
    // Drops the mail window's entry from the record. That leaves versview alone; module2 adds
    // nothing and module5 adds addmsg2, which gives the size of 2 checked below.
    openings().removeLast();
    click(u"module2"_s); // only a picture
    click(u"module5"_s);
    EXPECT_EQ(openings().last().name, u"addmsg2"_s);
    EXPECT_EQ(openings().last().args, (QVariantList{QString()}));
    EXPECT_EQ(openings().size(), 2);
    // Caller ID off: the message board button says so; on, it opens the board.
    click(u"module6"_s);
    EXPECT_EQ(m_ui.texts().last(), u"S請選購或啟動來電精靈"_s);
    // The launcher is already open, so the button has to look at this mark when it is clicked.
    navtest::setMark(u'5', 1, u"1"_s);
    click(u"module6"_s);
    EXPECT_EQ(openings().last().name, u"registry"_s);
    // The backup is not in this version: an information box.
    click(u"module7"_s);
    EXPECT_EQ(m_ui.texts().last(), u"S此項功能本版本尚未提供,敬請期待!"_s);

    // Buttons 8 to 11 all run the seventh command; a failing command is named in the message.
    l->setProperty("pcmd7", u"ooKey.caption = 'seven'"_s);
    // This command names a procedure that does not exist. The message must quote the command as
    // entered, parentheses included.
    l->setProperty("pcmd2", u"no_such_procedure()"_s);
    auto *b11 = l->findChild<QPushButton *>(u"mainscrudf11"_s);
    b11->show();
    QTest::mouseClick(b11, Qt::LeftButton);
    // The script assigned the caption of ooKey, and the launcher's own caption changed: inside
    // these commands ooKey is the launcher.
    EXPECT_EQ(l->caption(), u"seven"_s);
    m_ui.reset();
    auto *b2 = l->findChild<QPushButton *>(u"mainscrudf2"_s);
    b2->show();
    QTest::mouseClick(b2, Qt::LeftButton);
    EXPECT_EQ(m_ui.texts(), QStringList{u"W程式檔no_such_procedure()未建立,請先建立!"_s});
}

// Runs the adjustment picture twice, first with no program file and then with one that cannot
// compile, and opens a second launcher to see the site's pictures switched off.
TEST_F(LauncherTest, TheSitesPicturesAndTheAdjustmentPictureFollowTheirSettingsAndFiles)
{
    QFile(QDir(m_program.path()).filePath(u"sysinit.set"_s)).open(QIODevice::WriteOnly);
    QDir(m_program.path()).mkpath(u"pics"_s);
    // The pixels are left unset, since the banner only has to load as a picture that is not null.
    QImage(4, 4, QImage::Format_RGB32).save(QDir(m_program.path()).filePath(u"pics/top.png"_s));
    navtest::setMark(u'1', 115, u"1"_s);
    // The names lie in fixed-width fields, so the padding matters. The folder fills positions 1 to
    // 40, "top.png" with three blanks fills 41 to 50, and "nologo.png", ten characters long, needs
    // none from 51 on.
    navtest::setMark(u'0', 1, u"pics"_s.leftJustified(40));
    navtest::setMark(u'0', 41, u"top.png   "_s);
    navtest::setMark(u'0', 51, u"nologo.png"_s);
    funstga *l = open(u"001"_s);
    EXPECT_TRUE(l->findChild<QLabel *>(u"banner"_s)->isVisible());
    EXPECT_FALSE(l->findChild<QLabel *>(u"banner"_s)->pixmap().isNull());
    EXPECT_FALSE(l->findChild<QLabel *>(u"logo"_s)->isVisible()); // its file does not exist
    QLabel *adjust = l->findChild<QLabel *>(u"Image6"_s);
    ASSERT_TRUE(adjust->isVisible());
    EXPECT_EQ(adjust->toolTip(), u"調整劃面"_s);
    QTest::mouseClick(adjust, Qt::LeftButton);
    ASSERT_EQ(m_ui.texts().size(), 1);
    // Only the two ends of the message are compared, because the path in the middle lies in a
    // folder made for the run.
    EXPECT_TRUE(m_ui.texts().at(0).startsWith(u"S欄位名稱及程式調整檔("_s));
    EXPECT_TRUE(m_ui.texts().at(0).endsWith(u"Scr_funstga.js),不存在"_s));
    // A program that does not compile: edited, then reported.
    QStringList edited;
    // This editor only notes the path and changes nothing, so the program is still broken when it
    // is compiled afterwards. It holds a reference to the local list and is therefore taken out
    // again before the case ends.
    framework::setProgramEditor([&](const QString &path) { edited << path; });
    QDir(m_program.path()).mkpath(u"prg"_s);
    // The letter case differs from the name in the first message. The launcher must still find the
    // file, and must report it under the name it has on disk.
    QFile prg(QDir(m_program.path()).filePath(u"prg/scr_FUNSTGA.js"_s));
    ASSERT_TRUE(prg.open(QIODevice::WriteOnly));
    prg.write("ooKey.mainscrudf1.visible = (;\n");
    // Closing writes the buffered text out, so the click below reads the complete program.
    prg.close();
    m_ui.reset();
    QTest::mouseClick(adjust, Qt::LeftButton);
    framework::setProgramEditor({});
    EXPECT_EQ(edited.size(), 1);
    // Two messages in this order: the prompt to compile, then the compile error.
    ASSERT_EQ(m_ui.texts().size(), 2);
    EXPECT_TRUE(m_ui.texts().at(0).startsWith(u"S按確定編譯程式"_s));
    EXPECT_TRUE(m_ui.texts().at(1).startsWith(u"W程式"_s));
    EXPECT_TRUE(m_ui.texts().at(1).endsWith(u"scr_FUNSTGA.js編寫錯誤,請修正"_s));
    QFile::remove(prg.fileName());
    l->release();
    navtest::settle();
    // The pictures' switch is read when a launcher opens, hence the new one here. The folder and
    // file names are still set, so a hidden banner can only come from the switch.
    navtest::setMark(u'1', 115, u"0"_s);
    l = open(u"001"_s);
    EXPECT_FALSE(l->findChild<QLabel *>(u"banner"_s)->isVisible());
}

TEST_F(LauncherTest, TheMakerLogoOpensTheWebPageAndTheModulePicturesFollowTheMouse)
{
    QList<QUrl> opened;
    bool reachable = false;
    // The opener captures both locals by reference: flipping reachable later changes its answer
    // without installing it again, and it has to be removed before they go out of scope.
    framework::versview::setUrlOpener([&](const QUrl &url) {
        opened << url;
        return reachable;
    });
    funstga *l = open(u"001"_s);
    QLabel *logo = l->findChild<QLabel *>(u"norvane"_s);
    QTest::mouseClick(logo, Qt::LeftButton);
    if (framework::ProductInfo::webAddress().isEmpty()) {
        // A build that names no maker site opens nothing and reports nothing.
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(m_ui.texts().isEmpty());
    } else {
        // The address is recorded even though the opener answers false. The message comes from
        // that answer, so the second click, answered true, leaves no text.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.at(0), QUrl(framework::ProductInfo::webAddress()));
        EXPECT_EQ(m_ui.texts(), QStringList{u"W網路無法連接或網路未設定完成,請洽硬體管理人員"_s});
        reachable = true;
        m_ui.reset();
        QTest::mouseClick(logo, Qt::LeftButton);
        EXPECT_TRUE(m_ui.texts().isEmpty());
    }
    // With the marker file of a neutral installation the logo opens nothing.
    QFile(QDir(m_program.path()).filePath(u"ODM.INI"_s)).open(QIODevice::WriteOnly);
    // The count so far depends on the build, 0 without a web address and 2 with one, so the check
    // compares with it instead of a fixed number.
    const qsizetype before = opened.size();
    QTest::mouseClick(logo, Qt::LeftButton);
    EXPECT_EQ(opened.size(), before);
    framework::versview::setUrlOpener({});

    QToolButton *service = spot(u"module2"_s);
    QLabel *picture = l->findChild<QLabel *>(u"qv_img02"_s);
    ASSERT_TRUE(service && picture);
    EXPECT_FALSE(picture->isVisible());
    // Enter and leave are sent straight to the button, so the result does not depend on where the
    // real pointer is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(service, &enter);
    EXPECT_TRUE(picture->isVisible());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(service, &leave);
    EXPECT_FALSE(picture->isVisible());
}

TEST_F(LauncherTest, TheTimerRunsOnlyInTheModesItsLayoutPollsIn)
{
    struct Case
    {
        const char16_t *layout, *mode;
        bool runs;
    };
    // Modes "1" and blank part the layouts: 010 polls in both, 001 in neither. Mode "0" keeps the
    // timer off in either layout and "3" runs it in either.
    const Case cases[] = {
        {u"001", u"0", false}, {u"001", u"1", false}, {u"001", u" ", false}, {u"001", u"2", true}, {u"001", u"3", true},
        {u"010", u"0", false}, {u"010", u"1", true},  {u"010", u" ", true},  {u"010", u"3", true},
    };
    for (const Case &c : cases) {
        // The mode must be in place before open(), because the timer is examined as soon as the
        // launcher exists.
        navtest::setMark(u'5', 1, QString::fromUtf16(c.mode));
        funstga *l = open(QString::fromUtf16(c.layout));
        EXPECT_EQ(l->timer()->isActive(), c.runs) << QString::fromUtf16(c.layout).toStdString() << " mode '"
                                                  << QString::fromUtf16(c.mode).toStdString() << "'";
        // The interval is set even when the timer stays off.
        EXPECT_EQ(l->timer()->interval(), 1000);
        l->release();
        navtest::settle();
    }
}

// Follows calls on several lines through reading, caller lookup, pop-up and clearing. The box
// counts lines from 0 and the pop-ups from 1, so opentel1 belongs to "AD101_GetCallerID 0".
TEST_F(LauncherTest, InBoxModeEachLineWithANumberOpensItsPopUpWithTheCaller)
{
    for (int k = 1; k <= 4; ++k)
        standIn(u"opentel%1"_s.arg(k));
    // All three partners come down to the digits 0223456789 despite dashes and brackets. C002 goes
    // in before C001, so a lookup that took the first row inserted would give the wrong customer.
    addPartner(u"CTM"_s, u"C002"_s, u"乙公司"_s, u"02-2345-6789"_s);
    addPartner(u"CTM"_s, u"C001"_s, u"甲公司"_s, u"(02)23456789"_s, u"02-23456789"_s);
    addPartner(u"SUP"_s, u"S001"_s, u"丙廠商"_s, u"0223456789"_s);
    navtest::setMark(u'5', 1, u"2"_s);
    navtest::setMark(u'5', 146, u"3"_s);
    funstga *l = open(u"001"_s);
    ASSERT_TRUE(m_box);
    EXPECT_TRUE(l->timer()->isActive());
    EXPECT_EQ(m_box->calls().mid(0, 2), (QStringList{u"AD101_InitDevice"_s, u"AD101_GetDevice"_s}));
    l->timer()->stop(); // the test ticks itself
    m_box->queueCall(1, u"0223456789#"_s);
    // No number of lines set: nothing is read.
    navtest::setMark(u'5', 146, u" "_s);
    // This tick leaves the queued call in the box, and the next one, with three lines set, still
    // finds it. The "#" at the end of the queued number must not reach the pop-up.
    l->tick();
    EXPECT_FALSE(m_box->calls().contains(u"AD101_GetCallerID 0"_s));
    navtest::setMark(u'5', 146, u"3"_s);
    m_box->queueCall(3, u"0800123123"_s);
    m_box->queueCall(4, u"0911999999"_s);
    l->tick();
    ASSERT_EQ(openings().size(), 2);
    const navtest::Opening &one = openings().at(0);
    EXPECT_EQ(one.name, u"opentel1"_s);
    // The lower customer code wins over the other customer and the supplier with the same digits.
    EXPECT_EQ(one.args.mid(2),
              (QVariantList{u"客戶"_s, u"C001"_s, u"0223456789"_s, u"甲公司"_s, u"台北市"_s, u"陳先生"_s}));
    EXPECT_EQ(one.args.at(0).toDouble(), 0.0);
    EXPECT_EQ(l->pcall1(), u"0223456789"_s);
    const navtest::Opening &three = openings().at(1);
    EXPECT_EQ(three.name, u"opentel3"_s);
    // An unknown caller still gets a pop-up, with the number filled in and the code, name, address
    // and contact empty.
    EXPECT_EQ(three.args.mid(2),
              (QVariantList{u"未知來電"_s, QString(), u"0800123123"_s, QString(), QString(), QString()}));
    EXPECT_GT(three.args.at(0).toDouble(), 0.0); // the bottom corner
    EXPECT_TRUE(m_box->calls().contains(u"AD101_ClearCallerID 0"_s));
    EXPECT_TRUE(m_box->calls().contains(u"AD101_ClearCallerID 2"_s));
    EXPECT_FALSE(m_box->calls().contains(u"AD101_GetCallerID 3"_s)); // only three lines

    // A line whose call is being handled is not read; a line whose pop-up still shows keeps its next number.
    for (framework::stdforms *w : framework::stdforms::openWindows())
        if (w != l)
            w->release();
    navtest::settle();
    runtime::env()._xcallids[0] = 1;
    m_box->queueCall(1, u"0223456789"_s);
    m_box->queueCall(2, u"0911222333"_s);
    l->tick();
    ASSERT_EQ(openings().size(), 3);
    EXPECT_EQ(openings().last().name, u"opentel2"_s);
    l->tick(); // opentel2 still open: line 2 waits
    EXPECT_EQ(openings().size(), 3);

    // The exit button frees the box before the run ends.
    navtest::setMark(u'1', 104, u"0"_s);
    click(u"module8"_s);
    navtest::settle();
    // Guards the next line, since last() must not be called on an empty list.
    ASSERT_FALSE(m_box->calls().isEmpty());
    EXPECT_EQ(m_box->calls().last(), u"AD101_FreeDevice"_s);
    EXPECT_FALSE(m_frame->isVisible());
}

TEST_F(LauncherTest, ABoxThatDoesNotStartIsReportedAndTheTimerStaysOff)
{
    // Has to be set before open(): the factory copies it into the box's start result as it builds
    // the box.
    m_boxConnected = false;
    navtest::setMark(u'5', 1, u"2"_s);
    funstga *l = open(u"001"_s);
    ASSERT_TRUE(l);
    EXPECT_EQ(m_ui.texts(), QStringList{u"W來電顯示設備未正確連接,無法啟動來電精靈功能"_s});
    EXPECT_FALSE(l->timer()->isActive());
    EXPECT_FALSE(m_box->calls().contains(u"AD101_GetDevice"_s));
    // A tick called by hand must read nothing either, although the mode still asks for the box.
    l->tick();
    EXPECT_FALSE(m_box->calls().contains(u"AD101_GetCallerID 0"_s));
    // The exit button still releases the box.
    click(u"module8"_s);
    navtest::settle();
    EXPECT_EQ(m_box->calls().last(), u"AD101_FreeDevice"_s);
}

// Adds the host's call table. Its SetUp leaves auto-answer off and no call in the table; cases add
// calls with ring() and switch auto-answer on where they need it.
class HostTableTest : public LauncherTest
{
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        QDir(m_program.path()).mkpath(u"host"_s);
        m_table = QDir(m_program.path()).filePath(u"host/FSTATUS.DBF"_s);
        ASSERT_TRUE(platform::DbfFile::create(m_table, {{u"telidno"_s, u'C', 5, 0},
                                                        {u"wstatus"_s, u'C', 1, 0},
                                                        {u"callid"_s, u'C', 20, 0},
                                                        {u"datem"_s, u'C', 14, 0}}));
        navtest::setMark(u'5', 1, u"3"_s);
        // The folder name takes 40 characters from position 2, so it ends at position 41, short of
        // the auto-answer mark at 48.
        navtest::setMark(u'5', 2, (m_program.path() + u"/host/"_s).leftJustified(40));
        navtest::setMark(u'5', 48, u"0"_s);
        runtime::env()._xtelidno = u"101"_s;
        addPartner(u"CTM"_s, u"C001"_s, u"甲公司"_s, u"02-2345-6789"_s);
        // The customer window marks the call as being handled while it is open.
        standIn(u"ctm"_s, true, [](navtest::StandIn *w) {
            runtime::env()._xtelstatus = u"1"_s;
            // The release waits for the event loop, so the window finishes opening first. With w
            // as context, the call is dropped if the window is gone by then.
            QTimer::singleShot(0, w, [w] { w->release(); });
        });
    }
    void ring(const QString &ext, const QString &status, const QString &number, const QString &stamp)
    {
        // The table is open only for the length of this function, so the row is in the file and
        // the handle released before a tick reads it.
        auto t = platform::DbfFile::open(m_table, true);
        ASSERT_TRUE(
            t && t->append({{u"telidno"_s, ext}, {u"wstatus"_s, status}, {u"callid"_s, number}, {u"datem"_s, stamp}}));
    }
    QString shownNumber() const { return m_launcher->findChild<QLabel *>(u"Label2"_s)->text(); }
    QString shownName() const { return m_launcher->findChild<QLabel *>(u"Label3"_s)->text(); }
    QString m_table;
};

// Of the two rows that qualify, the 10:00 call is written before the 09:00 one, so picking the
// earliest must go by the stamp and not by the order of rows. The stamp is fixed-width text, year
// first, so comparing text compares times.
TEST_F(HostTableTest, TheEarliestCallRingingOnThisExtensionIsShownOnTheStrip)
{
    ring(u"102"_s, u"1"_s, u"0911000000"_s, u"20261227080000"_s);  // another extension
    ring(u"1010"_s, u"1"_s, u"0911000001"_s, u"20261227080000"_s); // longer, not equal
    ring(u"101"_s, u"2"_s, u"0911000002"_s, u"20261227080000"_s);  // a dial request
    ring(u"101"_s, u"1"_s, u"0911777888"_s, u"20261227100000"_s);
    ring(u"101"_s, u"1"_s, u"0223456789"_s, u"20261227090000"_s);
    funstga *l = open(u"001"_s);
    l->timer()->stop();
    // Nothing shown yet: the strip's click does nothing.
    l->callerStripClicked();
    EXPECT_TRUE(openings().isEmpty());
    l->tick();
    EXPECT_TRUE(l->callerStrip()->isVisible());
    EXPECT_EQ(shownNumber(), u"0223456789"_s);
    EXPECT_EQ(shownName(), u"甲公司"_s);
    EXPECT_TRUE(openings().isEmpty()); // auto-answer off
    EXPECT_FALSE(l->paused());

    // Clicking the strip opens the caller's window whatever the auto-answer says.
    QTest::mouseClick(l->callerStrip(), Qt::LeftButton);
    ASSERT_EQ(openings().size(), 1);
    EXPECT_EQ(openings().at(0).args, (QVariantList{3, 1, u"C001"_s}));

    // An unknown number with auto-answer off leaves the name as it was.
    QFile::remove(m_table);
    platform::DbfFile::create(m_table, {{u"telidno"_s, u'C', 5, 0},
                                        {u"wstatus"_s, u'C', 1, 0},
                                        {u"callid"_s, u'C', 20, 0},
                                        {u"datem"_s, u'C', 14, 0}});
    ring(u"101"_s, u"1"_s, u"0800000000"_s, u"20261227110000"_s);
    runtime::env()._xtelstatus = u"0"_s;
    l->tick();
    EXPECT_EQ(shownNumber(), u"0800000000"_s);
    // The name still belongs to the previous caller, while the number above it is the new one.
    EXPECT_EQ(shownName(), u"甲公司"_s);

    // Without an extension, no call is this workstation's.
    runtime::env()._xtelidno.clear();
    l->tick();
    EXPECT_FALSE(l->callerStrip()->isVisible());
    EXPECT_EQ(shownNumber(), QString());
    EXPECT_EQ(runtime::env()._xtelstatus, u"0"_s);
}

TEST_F(HostTableTest, WithAutoAnswerTheCallersWindowOpensAndPollingPausesWhileItIsHandled)
{
    navtest::setMark(u'5', 48, u"1"_s);
    ring(u"101"_s, u"1"_s, u"0223456789"_s, u"20261227090000"_s);
    funstga *l = open(u"001"_s);
    l->timer()->stop();
    l->tick();
    ASSERT_EQ(openings().size(), 1);
    EXPECT_EQ(openings().at(0).name, u"ctm"_s);
    EXPECT_EQ(openings().at(0).args, (QVariantList{3, 1, u"C001"_s}));
    EXPECT_TRUE(l->paused());
    // Still ringing, but the call is being handled: the ticks wait.
    l->tick();
    l->tick();
    EXPECT_EQ(openings().size(), 1);
    // Handled: polling goes on and the ringing call opens the window again.
    runtime::env()._xtelstatus = u"0"_s;
    l->tick();
    EXPECT_EQ(openings().size(), 2);

    // The host's table missing: the tick ends and the strip keeps what it showed.
    runtime::env()._xtelstatus = u"0"_s;
    // The flag was reset once more just above, because the second opening set it again. Otherwise
    // the tick would stop at the pause and never get as far as the missing table.
    QFile::remove(m_table);
    l->tick();
    EXPECT_TRUE(l->callerStrip()->isVisible());
    EXPECT_EQ(openings().size(), 2);
}

TEST_F(HostTableTest, TheTimerNeverStartsATickWhileItsModalWindowIsOpen)
{
    navtest::setMark(u'5', 48, u"1"_s);
    ring(u"101"_s, u"1"_s, u"0223456789"_s, u"20261227090000"_s);
    // Starts at 0, so the check for 1 also fails if the window's callback never runs.
    int during = 0;
    standIn(u"ctm"_s, true, [&during, this](navtest::StandIn *w) {
        // Ticks that come while the window is open start nothing.
        m_launcher->tick();
        m_launcher->tick();
        during = int(openings().size());
        QTimer::singleShot(0, w, [w] { w->release(); });
    });
    funstga *l = open(u"001"_s);
    l->timer()->stop();
    l->tick();
    EXPECT_EQ(during, 1);
    EXPECT_EQ(openings().size(), 1);
}

} // namespace
