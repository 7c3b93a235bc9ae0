// The user-defined button: each instance runs the program of its own name from prg/ in its window's host, waits
// for it and keeps what it did; a missing program, a name that is not plain and any error of a program show the
// one message, an error's file and line going to the log; a loop without end is stopped by the host's time limit.
#include "framework/inputboxes.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "script/scripthost.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/logrecorder.h"
#include "support/runtimestate.h"
#include "touchkit/buttons/udfbtn.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using touchkit::udfbtn;

class UdfbtnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid());
        runtime::env().setProgramFolder(m_program.path());
        QDir(m_program.path()).mkpath(u"prg"_s);
        // A program outside prg/, in the program folder itself, that a name with a folder part would reach.
        writeProgram(u"x_click.js"_s, "ooKey.stextbox1.value = 'outside';\n", u""_s);
        m_form = new framework::stdforms(u"tshostdemo"_s);
        auto *column = new QVBoxLayout(m_form);
        m_box = new framework::stextbox(m_form);
        m_box->setObjectName(u"stextbox1"_s);
        column->addWidget(m_box);
        for (const QString &name :
             {u"udfa"_s, u" udfb "_s, u"udfhalf"_s, u"udfnone"_s, u"../x"_s, u"a b"_s, u"udfloop"_s})
            column->addWidget(new udfbtn(name, m_form));
        ASSERT_TRUE(m_form->open());
        // Short enough that the loop test ends soon; the host's own limit is what stops it.
        m_form->scriptHost()->setTimeLimit(300);
    }
    void TearDown() override { m_form->release(); }

    void writeProgram(const QString &file, const char *code, const QString &folder = u"prg/"_s)
    {
        QFile f(QDir(m_program.path()).filePath(folder + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(code);
    }
    udfbtn *button(const QString &name) const
    {
        for (udfbtn *b : m_form->findChildren<udfbtn *>())
            if (b->objectName() == name)
                return b;
        return nullptr;
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
    framework::stdforms *m_form = nullptr;
    framework::stextbox *m_box = nullptr;
};

TEST_F(UdfbtnTest, EachInstanceRunsItsOwnProgramAndKeepsWhatItDid)
{
    writeProgram(u"udfa_click.js"_s, "ooKey.stextbox1.value = 'A';\n");
    // Found without regard to case; the instance's blanks trimmed from its name.
    writeProgram(u"UDFB_Click.js"_s, "ooKey.stextbox1.value = ooKey.stextbox1.value + 'B';\n");
    // A program file whose name holds a blank: found by the folder look-up, never run by a button.
    writeProgram(u"a b_click.js"_s, "ooKey.stextbox1.value = 'spaced';\n");
    writeProgram(u"udfhalf_click.js"_s,
                 "ooKey.stextbox1.value = 'half';\nnoSuchCall();\nooKey.stextbox1.value = 'end';\n");

    struct Case
    {
        QString instance;
        QString box;     // what the box shows after the touch
        QString message; // the one box shown, empty for none
        QString logged;  // a log line holding this, empty for none
    };
    const QString none;
    const Case cases[] = {
        {u"udfa"_s, u"A"_s, none, none},
        {u" udfb "_s, u"AB"_s, none, none},
        // An error halfway: the message, what ran before it stays, its file and line logged.
        {u"udfhalf"_s, u"half"_s, u"W程式檔udfhalf_click未建立,請先建立!"_s, u"prg/udfhalf_click.js:2"_s},
        {u"udfnone"_s, u"half"_s, u"W程式檔udfnone_click未建立,請先建立!"_s, none},
        // A name with a folder part or a blank runs nothing, not even a program it would name elsewhere.
        {u"../x"_s, u"half"_s, u"W程式檔../x_click未建立,請先建立!"_s, none},
        {u"a b"_s, u"half"_s, u"W程式檔a b_click未建立,請先建立!"_s, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.instance.toStdString());
        m_ui.reset();
        testsupport::LogRecorder log;
        testsupport::click(button(c.instance));
        EXPECT_EQ(m_box->text(), c.box);
        EXPECT_EQ(m_ui.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.logged.isEmpty()) {
            EXPECT_TRUE(testsupport::LogRecorder::holds(c.logged)) << log.lines().join(u'|').toStdString();
        }
    }
}

TEST_F(UdfbtnTest, ALoopWithoutEndIsStoppedByTheTimeLimit)
{
    writeProgram(u"udfloop_click.js"_s, "ooKey.stextbox1.value = 'looping';\nwhile (true) {}\n");
    testsupport::LogRecorder log;
    testsupport::click(button(u"udfloop"_s));
    EXPECT_EQ(m_ui.texts(), QStringList{u"W程式檔udfloop_click未建立,請先建立!"_s});
    EXPECT_EQ(m_box->text(), u"looping"_s);
    EXPECT_TRUE(testsupport::LogRecorder::holds(u"prg/udfloop_click.js"_s)) << log.lines().join(u'|').toStdString();
    EXPECT_TRUE(m_form->isOpen());
}

TEST(Udfbtn, TheProgramNameAndItsCharacters)
{
    EXPECT_EQ(udfbtn::programName(u"  udfbtn1 "_s), u"udfbtn1_click"_s);
    const std::pair<const char *, bool> names[] = {{"udfbtn1_click", true},
                                                   {"A_z09_click", true},
                                                   {"../x_click", false},
                                                   {"a b_click", false},
                                                   {"a.b_click", false},
                                                   {"菜_click", false},
                                                   {"", false}};
    for (const auto &[name, plain] : names)
        EXPECT_EQ(udfbtn::isPlainName(QString::fromUtf8(name)), plain) << name;
}

} // namespace
