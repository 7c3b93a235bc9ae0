/*
 * Starts the second-screen program after an ordering and records the start in the exchange file.
 * startSecondScreen reads autoexit, checks the program path, calls the process-wide starter and
 * only then claims the start. Each failure before that is logged and ends the run with false,
 * while an autoexit of 0 or more ends it silently.
 */
#include "touchkit/floor/secondstart.h"

#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "touchkit/display/secondscreen.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

ProgramStarter &starter()
{
    static ProgramStarter s = detachedStarter();
    return s;
}

void logMissing(const QString &note)
{
    runtime::insertlog(u"觸控桌位"_s, QString(), QString(), u"ERROR"_s, note, QString());
}

} // namespace

ProgramStarter detachedStarter()
{
    // The program's own folder becomes its working directory.
    return
        [](const QString &program) { return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath()); };
}

void setProgramStarter(ProgramStarter s)
{
    // An empty function would throw when called, so the shared starter is never left empty.
    starter() = s ? std::move(s) : detachedStarter();
}

bool startSecondScreen(const QString &dataFolder)
{
    const QString file = secondScreenFile(dataFolder);
    QString error;
    if (!QFileInfo::exists(file)) {
        // A write that changes no row makes the file with its one row, autoexit -1.
        SecondScreen maker(file, true);
        if (!maker.removeLine(0, &error)) {
            logMissing(u"副螢幕資料檔無法建立:"_s + error);
            return false;
        }
    }
    SecondScreen screen(file, false);
    const std::optional<int> autoexit = screen.autoexit(&error);
    if (!autoexit) {
        logMissing(u"副螢幕資料檔無法讀取:"_s + error);
        return false;
    }
    if (*autoexit >= 0)
        return false;
    const QString program = runtime::env()._xscr2prog.trimmed();
    const QFileInfo info(program);
    // A folder can count as executable too, hence the test for a file.
    if (program.isEmpty() || !QDir::isAbsolutePath(program) || !info.isFile() || !info.isExecutable()) {
        logMissing(u"副螢幕程式不存在:"_s + program);
        return false;
    }
    if (!starter()(info.absoluteFilePath())) {
        logMissing(u"副螢幕程式無法啟動:"_s + program);
        return false;
    }
    // The program already runs, so a failed write is logged without changing the result.
    if (!screen.claimStart(&error))
        logMissing(u"副螢幕資料檔無法寫入:"_s + error);
    return true;
}

} // namespace touchkit
