/*
 * Runs the test executable a second time as a named child and carries lines of UTF-8 text between
 * the two processes over stdin and stdout. Registrars fill a map from name to function before
 * main(); in the new process runChildIfAsked() looks the name up there, while startChild() in the
 * parent builds the matching first argument. The parent waits with time limits, whereas the
 * child's read blocks until a line or the end of its input arrives.
 */
#include "support/childprocess.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

namespace testsupport {

namespace {

// The equals sign belongs to the prefix, so the name is whatever follows it:
// `--veziz-child=holdLock` asks for `holdLock`.
constexpr char ChildOption[] = "--veziz-child=";

struct Child
{
    ChildMain main;
    ChildApp app;
};

std::map<QString, Child> &registry()
{
    // A function-local static: registrars run during static initialisation in any order.
    static std::map<QString, Child> children;
    return children;
}

// Kills and reaps a child still running when the test lets go of it, so no child outlives its test and
// keeps a lock, and QProcess does not warn about a running process being destroyed.
class ChildProcess : public QProcess
{
public:
    ~ChildProcess() override
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished(10000);
        }
    }
};

QString chopLineEnd(QByteArray line)
{
    // Strips every trailing CR and LF, so "OK\r\n" becomes "OK". A blank line gives an empty
    // string, which callers can tell from the std::nullopt that means no line came.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace

void registerChild(const QString &name, ChildMain main, ChildApp app)
{
    // emplace() keeps the first entry and reports false for a name already taken. Registrars get
    // here before main(), when no test is running that could report the failure.
    if (!registry().emplace(name, Child{std::move(main), app}).second) {
        std::fprintf(stderr, "testsupport: child \"%s\" registered twice\n", qPrintable(name));
        std::abort();
    }
}

std::optional<int> runChildIfAsked(int argc, char **argv)
{
    // Only argv[1] is looked at, so the option has to come first; startChild() puts it ahead of
    // the child's own arguments.
    if (argc < 2 || std::strncmp(argv[1], ChildOption, std::strlen(ChildOption)) != 0)
        return std::nullopt;
    const QString name = QString::fromLocal8Bit(argv[1] + std::strlen(ChildOption));
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    const auto it = registry().find(name);
    if (it == registry().end()) {
        QCoreApplication app(argc, argv);
        std::fprintf(stderr, "testsupport: no child named \"%s\"\n", qPrintable(name));
        return 127;
    }
    if (it->second.app == ChildApp::Widgets) {
        // Has to be set before the QApplication is constructed, because the platform plugin is
        // chosen there.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return it->second.main(args);
    }
    QCoreApplication app(argc, argv);
    return it->second.main(args);
}

std::unique_ptr<QProcess> startChild(const QString &name, const QStringList &args)
{
    // A variable that is set but empty counts as not set.
    QString program = qEnvironmentVariable("VEZIZ_TEST_HELPER");
    if (program.isEmpty())
        program = QCoreApplication::applicationFilePath();

    auto child = std::make_unique<ChildProcess>();
    child->setProgram(program);
    child->setArguments(QStringList{QLatin1String(ChildOption) + name} + args);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->setReadChannel(QProcess::StandardOutput);
    child->start();
    if (!child->waitForStarted(10000)) {
        std::fprintf(stderr, "testsupport: cannot start child \"%s\" (%s): %s\n", qPrintable(name), qPrintable(program),
                     qPrintable(child->errorString()));
        return nullptr;
    }
    return child;
}

std::optional<QString> readLine(QProcess &child, int timeoutMs)
{
    // One deadline covers all turns of the loop, so output trickling in without a line end cannot
    // stretch the wait.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Asked before the state, so lines an ended child left in the buffer are still handed out
        // one by one.
        if (child.canReadLine())
            return chopLineEnd(child.readLine());
        if (child.state() == QProcess::NotRunning) {
            // A last line written without a line end still counts.
            if (child.bytesAvailable() > 0)
                return chopLineEnd(child.readAll());
            return std::nullopt;
        }
        if (deadline.hasExpired())
            return std::nullopt;
        if (!child.waitForReadyRead(int(deadline.remainingTime())) && child.state() != QProcess::NotRunning)
            child.waitForFinished(int(deadline.remainingTime())); // its stdout is closed: only its end can come
    }
}

bool waitForLine(QProcess &child, const QString &line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QStringList seen;
    // Each read gets only the time left: if 4000 of 10000 ms went on a line that did not match,
    // the next read has about 6000.
    while (const std::optional<QString> got = readLine(child, int(deadline.remainingTime()))) {
        if (*got == line)
            return true;
        seen.append(*got);
    }
    std::fprintf(stderr, "testsupport: child %s before \"%s\"; its lines: [%s]\n",
                 child.state() == QProcess::NotRunning ? "ended" : "timed out", qPrintable(line),
                 qPrintable(seen.join(QStringLiteral(" | "))));
    return false;
}

bool sendLine(QProcess &child, const QString &line)
{
    const QByteArray data = line.toUtf8() + '\n';
    // Both sides count UTF-8 bytes, not characters.
    if (child.write(data) != data.size())
        return false;
    // Pipes are small writes that the kernel takes at once; the wait only pushes Qt's buffer out.
    while (child.bytesToWrite() > 0)
        if (!child.waitForBytesWritten(10000))
            return false;
    return true;
}

bool waitForExit(QProcess &child, int timeoutMs)
{
    return child.state() == QProcess::NotRunning || child.waitForFinished(timeoutMs);
}

void childSendLine(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::optional<QString> childReadLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    // getline() has already dropped the LF; this removes a CR before it and decodes the text.
    return chopLineEnd(QByteArray::fromStdString(line));
}

} // namespace testsupport
