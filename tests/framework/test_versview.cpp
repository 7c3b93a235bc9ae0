/*
 * Checks the about box: its caption, product and version texts, link lines, adjust button and
 * modal run. The box takes its contents from the runtime environment, the settings marks and files
 * in a temporary program folder, so a test prepares these before it constructs the box. Web, mail
 * and editor actions go through replaceable hooks that record the call or return a chosen result.
 * The messages the box raises are collected in the fixture and compared as texts, where the
 * leading letter such as W or S is part of the text.
 */
#include "framework/programeditor.h"
#include "framework/versview.h"
#include "runtime/env.h"
#include "runtime/mail.h"
#include "runtime/settings.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using framework::ProductInfo;
using framework::versview;

namespace {

// Stands in for the mail program: it starts nothing, copies the argument list to the caller and
// answers with the status fixed at construction. The list is not owned and must outlive the
// launcher.
class RecordingLauncher : public runtime::MailLauncher
{
public:
    RecordingLauncher(QStringList *arguments, runtime::LaunchOutcome::Status status)
        : m_arguments(arguments), m_status(status)
    {
    }
    runtime::LaunchOutcome launch(const QString &, const QStringList &arguments) override
    {
        *m_arguments = arguments;
        // The status alone decides the outcome here; the accompanying string stays empty.
        return {m_status, QString()};
    }

private:
    QStringList *m_arguments;
    runtime::LaunchOutcome::Status m_status;
};

class VersviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::env().setProgramFolder(program.path());
        runtime::env()._xtitle = u"甲 乙 公司"_s;
        runtime::env()._xverno = u"06.00.0021"_s;
    }
    // The hooks are static and outlive a test, while the installed lambdas and launchers refer to
    // locals of the test body. Clearing them here keeps a later test from calling into dead
    // variables.
    void TearDown() override
    {
        versview::setUrlOpener({});
        framework::setProgramEditor({});
        runtime::setMailLauncher(nullptr);
    }
    void touch(const QString &name, const QByteArray &content = {})
    {
        // Creates the parent folder first, because opening a file for writing does not create prg.
        QDir().mkpath(QFileInfo(QDir(program.path()).filePath(name)).path());
        QFile f(QDir(program.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QString text(versview &box, const QString &name) { return box.findChild<QLabel *>(name)->text(); }
    // Asks isHidden rather than isVisible: children of a box that has not been shown are never
    // visible, whereas isHidden tells only whether the widget itself was hidden.
    static bool shown(versview &box, const QString &name) { return !box.findChild<QWidget *>(name)->isHidden(); }

    QTemporaryDir program;
    testsupport::ScopedRuntimeState state;
    testsupport::ScopedMessageUi ui;
};

TEST_F(VersviewTest, NormalAndNeutralContents)
{
    {
        versview box;
        EXPECT_EQ(box.windowTitle(), u"關於"_s + ProductInfo::name());
        EXPECT_EQ(text(box, u"productline"_s), ProductInfo::maker() + u' ' + ProductInfo::name());
        EXPECT_EQ(text(box, u"versionline"_s), u"Ver 06.00.0021"_s);
        EXPECT_EQ(text(box, u"companyline"_s), u"甲乙公司"_s); // blanks removed
        // This build names no maker site: no link lines, and no made-up address anywhere.
        for (const QString &name : {u"weblabel"_s, u"weblink"_s, u"maillabel"_s, u"maillink"_s})
            EXPECT_FALSE(shown(box, name)) << name.toStdString();
        for (QLabel *l : box.findChildren<QLabel *>())
            EXPECT_FALSE(l->text().contains(u"example"_s)) << l->objectName().toStdString();
        EXPECT_FALSE(shown(box, u"adjustbtn"_s)); // no sysinit.set
        EXPECT_FALSE(ProductInfo::name().isEmpty());
    }
    {
        // A site program that names the maker's addresses shows both lines.
        touch(u"prg/scr_versview.js"_s, "ooKey.pnorvane_url = 'https://maker.tw/';\n"
                                        "ooKey.pnorvane_mail = 'help@maker.tw';\n");
        auto *box = new versview;
        // Queued before exec, which blocks; the zero timer fires once the event loop of the box
        // runs, and the checks then see the box on screen.
        QTimer::singleShot(0, box, [box] {
            for (const QString &name : {u"weblabel"_s, u"weblink"_s, u"maillabel"_s, u"maillink"_s})
                EXPECT_TRUE(shown(*box, name)) << name.toStdString();
            EXPECT_TRUE(text(*box, u"maillink"_s).contains(u"help@maker.tw"_s));
            box->release();
        });
        box->exec();
        // Without this removal the site program would still be there for the box built below,
        // which expects no link lines.
        QFile::remove(QDir(program.path()).filePath(u"prg/scr_versview.js"_s));
    }
    // Empty files are enough for these two, and both must exist before the box is constructed.
    touch(u"ODM.INI"_s);
    touch(u"sysinit.set"_s);
    versview box;
    EXPECT_EQ(box.windowTitle(), u"關於ERP系統"_s);
    EXPECT_EQ(text(box, u"productline"_s), ProductInfo::name()); // no maker
    for (const QString &name : {u"weblabel"_s, u"weblink"_s, u"maillabel"_s, u"maillink"_s})
        EXPECT_FALSE(shown(box, name)) << name.toStdString();
    EXPECT_TRUE(shown(box, u"adjustbtn"_s));
}

// The edition in the box is the one the main window's caption names for the menu layout in use.
TEST_F(VersviewTest, TheEditionIsTheMenuLayouts)
{
    struct Case
    {
        const char16_t *layout, *edition;
    };
    for (const Case &c : {Case{u"001", u"整合版"}, Case{u"010", u"寄賣版"}, Case{u"100", u"整合版"}}) {
        const QString layout = QString::fromUtf16(c.layout);
        // Digit i of the layout goes into its own mark: for 010, mark 253 gets 0, mark 262 gets 1
        // and mark 374 gets 0. All three are written each round, so nothing remains of the
        // previous case.
        for (int i = 0; i < 3; ++i)
            runtime::Settings::instance().setMark(u'1', std::array{253, 262, 374}[size_t(i)], 1, layout.mid(i, 1));
        versview box;
        EXPECT_TRUE(box.windowTitle().endsWith(QString::fromUtf16(c.edition))) << box.windowTitle().toStdString();
        EXPECT_TRUE(text(box, u"productline"_s).endsWith(QString::fromUtf16(c.edition)));
        EXPECT_FALSE(box.windowTitle().contains(u"標準版"_s));
    }
}

TEST_F(VersviewTest, LinksReportWhatFails)
{
    versview box;
    box.pnorvane_url = u"https://maker.tw/"_s;
    box.pnorvane_mail = u"help@maker.tw"_s;
    QUrl opened;
    versview::setUrlOpener([&opened](const QUrl &url) {
        opened = url;
        return true;
    });
    box.openWeb();
    EXPECT_EQ(opened, QUrl(box.pnorvane_url));
    EXPECT_TRUE(ui.texts().isEmpty());
    versview::setUrlOpener([](const QUrl &) { return false; });
    box.openWeb();
    // Comparing the whole list also proves that the failed opening reports exactly once.
    EXPECT_EQ(ui.texts(), QStringList{u"W網路無法連接或網路未設定完成,請洽硬體管理人員"_s});

    QStringList arguments;
    runtime::setMailLauncher(std::make_unique<RecordingLauncher>(&arguments, runtime::LaunchOutcome::Status::Done));
    const QString folder = QDir::currentPath();
    box.openMail();
    EXPECT_EQ(arguments.last(), u"mailto:"_s + box.pnorvane_mail); // the address only
    EXPECT_FALSE(arguments.contains(u"--subject"_s));
    EXPECT_EQ(QDir::currentPath(), folder);
    // Still the one message of the failed web link: a mail launch that is Done adds none.
    EXPECT_EQ(ui.texts().size(), 1);
    runtime::setMailLauncher(std::make_unique<RecordingLauncher>(&arguments, runtime::LaunchOutcome::Status::NotFound));
    box.openMail();
    EXPECT_EQ(ui.texts().last(), u"W電子郵件服務程式未安裝完整,請洽硬體資訊人員"_s);
}

TEST_F(VersviewTest, AdjustButtonEditsAndCompilesTheProgram)
{
    versview box;
    QStringList edited;
    framework::setProgramEditor([&edited](const QString &path) { edited << path; });

    box.adjust();
    // Stops the test here if the count differs, since at(0) needs an entry.
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(ui.texts().at(0),
              u"S欄位名稱調整檔("_s + QDir(program.path()).filePath(u"prg/scr_versview.js"_s) + u"),不存在"_s);
    EXPECT_TRUE(edited.isEmpty());

    // The file differs in letter case from the path in the message above, so the box has to find
    // it regardless of case, also on a case-sensitive file system.
    touch(u"prg/Scr_Versview.js"_s, "var a = 1;\n");
    ui.reset();
    box.adjust();
    EXPECT_EQ(edited.size(), 1);
    EXPECT_EQ(ui.texts(), QStringList{u"S請按確定鈕開始編譯程式!"_s});

    touch(u"prg/Scr_Versview.js"_s, "var a = ;\n");
    ui.reset();
    box.adjust();
    // The compile prompt comes first and the error second; the error names the file as spelled on
    // disk.
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_TRUE(ui.texts().at(1).startsWith(u"W調整程式prg/Scr_Versview.js有誤"_s)) << ui.texts().at(1).toStdString();
}

TEST_F(VersviewTest, OpensModallyAndTheExitPictureCloses)
{
    // Queued before run, which returns only after the box is closed; the click inside the timer is
    // what ends it.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<versview *>(framework::stdforms::openWindow(u"versview"_s));
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isModalWindow());
        box->findChild<QPushButton *>(u"exitbtn"_s)->click();
    });
    versview::run({7, 13}); // pad and bar of the launcher change nothing
    EXPECT_EQ(framework::stdforms::openWindow(u"versview"_s), nullptr);
}

} // namespace
