/*
 * Runs mail requests through runtime::qvmail with a launcher that only records, then checks the
 * argument list and the result handed back. A fixture test calls answer() first, which installs a
 * new FakeLauncher writing into the fixture's m_record; qvmail goes through that launcher and the
 * test reads the record. Launcher and settings are process-wide, so the fixture resets both after
 * each test. The last test does without the fixture and starts real programs through
 * ProcessMailLauncher.
 */
#include "runtime/mail.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Records what would have been started, and answers as told; no mail client is opened.
class FakeLauncher : public runtime::MailLauncher
{
public:
    // Kept apart from the launcher because setMailLauncher takes over the launcher object, while
    // the test still has to read what was recorded.
    struct Record
    {
        int calls = 0;
        QString program;
        QStringList arguments;
    };
    FakeLauncher(Record *record, runtime::LaunchOutcome answer) : m_record(record), m_answer(std::move(answer)) {}
    runtime::LaunchOutcome launch(const QString &program, const QStringList &arguments) override
    {
        ++m_record->calls;
        m_record->program = program;
        m_record->arguments = arguments;
        return m_answer;
    }

private:
    // Not owned: it points into the fixture, which has to outlive the installed launcher.
    Record *m_record;
    runtime::LaunchOutcome m_answer;
};

class Qvmail : public ::testing::Test
{
protected:
    void SetUp() override { runtime::Settings::instance().resetToDefaults(); }
    void TearDown() override
    {
        // Done while m_record still exists, so the launcher that points to it is replaced before
        // the fixture is destroyed.
        runtime::setMailLauncher(nullptr);
        runtime::Settings::instance().resetToDefaults();
    }
    // Replaces the launcher but does not clear m_record, so calls keeps adding up when a test
    // answers more than once.
    void answer(runtime::LaunchOutcome outcome)
    {
        runtime::setMailLauncher(std::make_unique<FakeLauncher>(&m_record, std::move(outcome)));
    }
    FakeLauncher::Record m_record;
};

TEST_F(Qvmail, AllBlankOpensAnEmptyMessage)
{
    answer({});
    const runtime::MailResult r = runtime::qvmail(QString(), QString(), QString(), QString());
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(m_record.calls, 1);
    EXPECT_EQ(m_record.program, u"xdg-email"_s);
    // Blank parts leave out their options altogether, and a blank address adds no mailto:
    // argument.
    EXPECT_EQ(m_record.arguments, QStringList{u"--utf8"_s});
}

TEST_F(Qvmail, PartsGoInAsSeparateArguments)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"報表 1.pdf"_s);
    {
        // The attachment has to exist, since qvmail refuses a missing one. The inner scope closes
        // the file before the call.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    answer({});
    const QString body = u"第一行\n; rm -rf ~ $(reboot) `x` \"q\""_s;
    const runtime::MailResult r = runtime::qvmail(u"客戶 <sales@example.com>"_s, u"--attach /etc/passwd"_s, body, file);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    // The option-like subject stays the value after --subject, and the body keeps its line break
    // and quotes as one element. Only the address is percent-encoded, from its UTF-8 bytes: 客
    // becomes %E5%AE%A2 and the blank %20, while @ stays.
    const QStringList expected{u"--utf8"_s,
                               u"--subject"_s,
                               u"--attach /etc/passwd"_s,
                               u"--body"_s,
                               body,
                               u"--attach"_s,
                               file,
                               u"mailto:%E5%AE%A2%E6%88%B6%20%3Csales@example.com%3E"_s};
    EXPECT_EQ(m_record.arguments, expected);
}

TEST_F(Qvmail, AddressCannotBecomeAnOption)
{
    const QStringList args = runtime::mailArguments({u"--attach=/etc/shadow"_s, {}, {}, {}});
    ASSERT_EQ(args.size(), 2);
    EXPECT_TRUE(args.last().startsWith(u"mailto:"_s));
    // The mailto: prefix keeps the argument from starting with a dash; = turns into %3D and / into
    // %2F.
    EXPECT_EQ(args.last(), u"mailto:--attach%3D%2Fetc%2Fshadow"_s);
}

TEST_F(Qvmail, FailuresAreReportedWithTheSystemMessage)
{
    struct Case
    {
        runtime::LaunchOutcome outcome;
        const char *detailPart;
    };
    // A detail from the launcher is passed on. With an empty one qvmail supplies its own text,
    // which names xdg-email for NotFound and says "failed" for Failed.
    const Case cases[] = {
        {{runtime::LaunchOutcome::Status::NotFound, {}}, "xdg-email"},
        {{runtime::LaunchOutcome::Status::NotFound, u"xdg-email was not found"_s}, "not found"},
        {{runtime::LaunchOutcome::Status::Failed, u"xdg-email ended with code 3"_s}, "code 3"},
        {{runtime::LaunchOutcome::Status::Failed, {}}, "failed"},
    };
    for (const Case &c : cases) {
        answer(c.outcome);
        const runtime::MailResult r = runtime::qvmail(u"a@example.com"_s, u"s"_s, u"t"_s, QString());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, u"W電子郵件服務程式未安裝完整,請洽硬體資訊人員"_s);
        EXPECT_TRUE(r.detail.contains(QString::fromLatin1(c.detailPart))) << r.detail.toStdString();
    }
    // This mark switches the message to its English wording; the leading W stays.
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    answer({runtime::LaunchOutcome::Status::NotFound, {}});
    EXPECT_EQ(runtime::qvmail({}).message,
              u"W The e-mail service is not install the full Please contact hardware information staff"_s);
}

TEST_F(Qvmail, MissingAttachmentIsRefusedBeforeAnythingStarts)
{
    // The launcher would report success, so the refusal can only come from qvmail's own look at
    // the file.
    answer({});
    const runtime::MailResult r =
        runtime::qvmail(u"a@example.com"_s, QString(), QString(), u"/nonexistent/veziz/report.pdf"_s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, u"W電子郵件服務程式未安裝完整,請洽硬體資訊人員"_s);
    EXPECT_TRUE(r.detail.contains(u"attachment"_s));
    EXPECT_EQ(m_record.calls, 0);
}

// The process launcher itself, on programs that are surely there or surely not (no mail client involved).
TEST(ProcessMailLauncher, ReportsMissingAndFailingPrograms)
{
    runtime::ProcessMailLauncher launcher;
    const runtime::LaunchOutcome missing = launcher.launch(u"veziz-no-such-mail-tool"_s, {});
    EXPECT_EQ(missing.status, runtime::LaunchOutcome::Status::NotFound);
    EXPECT_TRUE(missing.detail.contains(u"veziz-no-such-mail-tool"_s));

    // The program false ignores its arguments and ends with code 1, which has to show up in the
    // detail.
    const runtime::LaunchOutcome failing = launcher.launch(u"false"_s, {u"--utf8"_s});
    EXPECT_EQ(failing.status, runtime::LaunchOutcome::Status::Failed);
    EXPECT_TRUE(failing.detail.contains(u"code 1"_s)) << failing.detail.toStdString();

    // Arguments reach the program one by one, untouched by any shell.
    const runtime::LaunchOutcome fine = launcher.launch(u"test"_s, {u"a b"_s, u"="_s, u"a b"_s});
    EXPECT_EQ(fine.status, runtime::LaunchOutcome::Status::Done) << fine.detail.toStdString();
    // A shell would turn $(echo x) into x and make both sides equal; passed on literally they
    // differ, and test ends with a failure code.
    const runtime::LaunchOutcome unequal = launcher.launch(u"test"_s, {u"$(echo x)"_s, u"="_s, u"x"_s});
    EXPECT_EQ(unequal.status, runtime::LaunchOutcome::Status::Failed);
}

} // namespace
