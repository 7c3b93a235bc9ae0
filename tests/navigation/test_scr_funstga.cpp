#include "navfixture.h"

#include "framework/programeditor.h"
#include "framework/versview.h"
#include "navigation/navigation.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

class AdjustmentWindowTest : public navtest::NavigationTest
{
protected:
    void TearDown() override
    {
        framework::setProgramEditor({});
        NavigationTest::TearDown();
    }
    // Opens the window modally by its name and runs `drive` on it once it shows; `drive` closes it.
    void drive(const std::function<void(framework::stdforms *)> &steps)
    {
        navigation::registerWindows();
        QTimer::singleShot(0, [steps] {
            framework::stdforms *w = framework::stdforms::openWindow(u"scr_funstga"_s);
            ASSERT_TRUE(w);
            steps(w);
        });
        EXPECT_TRUE(framework::callWindow(u"scr_funstga"_s, {u"funstga"_s}, nullptr).has_value());
    }
};

TEST_F(AdjustmentWindowTest, TheFirstOptionEditsTheLaunchersProgramAndTheWindowStaysOpen)
{
    QStringList edited;
    framework::setProgramEditor([&](const QString &path) { edited << path; });
    drive([&](framework::stdforms *w) {
        EXPECT_EQ(w->caption(), u"調整處理視窗"_s);
        EXPECT_EQ(w->pfuture2(), u"funstga"_s);
        EXPECT_EQ(w->pcondflag(), framework::CondEditing);
        EXPECT_EQ(w->puserright(), u"          "_s); // takes no rights
        auto *ok = w->findChild<QPushButton *>(u"surebtn"_s);
        // No program yet: the message names the path; pressed again, the same.
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_EQ(m_ui.texts().size(), 2);
        EXPECT_TRUE(m_ui.texts().at(0).startsWith(u"S欄位名稱調整檔("_s));
        EXPECT_TRUE(m_ui.texts().at(0).endsWith(u"prg/scr_funstga.js),不存在"_s));
        EXPECT_EQ(m_ui.texts().at(1), m_ui.texts().at(0));
        // With the launcher's program (its name in another case), it is edited and then compiled.
        QDir(m_program.path()).mkpath(u"prg"_s);
        QFile f(QDir(m_program.path()).filePath(u"prg/Scr_funstga.js"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ooKey.mainscrudf1.visible = true;\n");
        f.close();
        m_ui.reset();
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(edited.size(), 1);
        EXPECT_TRUE(edited.value(0).endsWith(u"prg/Scr_funstga.js"_s));
        EXPECT_EQ(m_ui.texts(), QStringList{u"S請按確定鈕開始編譯程式!"_s});
        EXPECT_TRUE(w->isOpen());
        // The second option does nothing at all.
        QTest::mouseClick(w->findChild<QRadioButton *>(u"Option2"_s), Qt::LeftButton);
        m_ui.reset();
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(m_ui.texts().isEmpty());
        EXPECT_EQ(edited.size(), 1);
        QTest::mouseClick(w->findChild<QPushButton *>(u"quitbtn"_s), Qt::LeftButton);
    });
    EXPECT_FALSE(framework::stdforms::openWindow(u"scr_funstga"_s));
}

} // namespace
