#pragma once

// Child processes for tests that need a second program: another workstation holding a lock, a program
// killed in the middle of a transaction, …
//
// A test file declares what the child does:
//
//     TESTSUPPORT_CHILD(holdLock)
//     {
//         engine::LockFile f(args.value(0));          // args: what the parent passed to startChild
//         f.tryExclusive(5);
//         testsupport::childSendLine(u"LOCKED"_s);     // tell the parent
//         while (auto cmd = testsupport::childReadLine()) // EOF: the parent has gone, so leave
//             if (*cmd == u"EXIT"_s) break;
//         return 0;                                    // the child's exit code
//     }
//
// and the test starts it and talks to it line by line:
//
//     auto child = testsupport::startChild(u"holdLock"_s, {path});
//     ASSERT_TRUE(child && testsupport::waitForLine(*child, u"LOCKED"_s));
//     … child->kill(); testsupport::waitForExit(*child); // SIGKILL, as a crashed workstation
//
// The child is the test executable itself, run again as `<exe> --veziz-child=<name> args…`; the shared
// main() sees that argument and runs the registered function under a QCoreApplication instead of the
// tests. Protocol: the child writes lines to stdout (flushed by childSendLine) and reads commands from
// stdin; its stderr goes straight to the test's stderr, so its complaints show in the test log. When the
// parent dies, the child's stdin reaches EOF, so a child that reads commands ends by itself.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace testsupport {

using ChildMain = std::function<int(const QStringList &args)>;

// What the child runs under: a QCoreApplication, or a QApplication on the offscreen platform for a child that
// makes windows (a whole program start, say).
enum class ChildApp { Core, Widgets };

// Registers a child under `name` (done before main() by TESTSUPPORT_CHILD). A second registration of
// the same name aborts: two tests would otherwise silently share one child.
void registerChild(const QString &name, ChildMain main, ChildApp app = ChildApp::Core);

struct ChildRegistrar
{
    ChildRegistrar(const QString &name, ChildMain main, ChildApp app = ChildApp::Core)
    {
        registerChild(name, std::move(main), app);
    }
};

// Runs the registered child when argv[1] is `--veziz-child=<name>`; returns its exit code, or 127 when
// no child of that name exists. Returns std::nullopt when argv asks for no child (run the tests).
std::optional<int> runChildIfAsked(int argc, char **argv);

// Starts this test executable (or $VEZIZ_TEST_HELPER when set, e.g. under a wrapper such as valgrind)
// as child `name` with `args`, and waits until it has started. Returns nullptr (and writes why to
// stderr) when it cannot be started. Destroying the returned process kills it (SIGKILL) and reaps it.
std::unique_ptr<QProcess> startChild(const QString &name, const QStringList &args = {});

// Parent side. Reads the child's stdout lines (without line end) until one equals `line`; lines before
// it are dropped. False when the child ends or `timeoutMs` passes first (the lines seen go to stderr).
bool waitForLine(QProcess &child, const QString &line, int timeoutMs = 10000);
// The next stdout line of the child, or std::nullopt when it ends or `timeoutMs` passes first.
std::optional<QString> readLine(QProcess &child, int timeoutMs = 10000);
// Writes `line` and a line end to the child's stdin.
bool sendLine(QProcess &child, const QString &line);
// Waits until the child has ended; true also when it had ended already (QProcess::waitForFinished says
// false then). After child.kill() (SIGKILL) this reaps it: exitStatus() is then QProcess::CrashExit.
bool waitForExit(QProcess &child, int timeoutMs = 10000);

// Child side. Writes `line` and a line end to stdout and flushes it, so the parent sees it at once.
void childSendLine(const QString &line);
// Blocks for the next stdin line (without line end); std::nullopt at EOF (the parent closed or died).
std::optional<QString> childReadLine();

} // namespace testsupport

#define TESTSUPPORT_CHILD_CONCAT2(a, b) a##b
#define TESTSUPPORT_CHILD_CONCAT(a, b) TESTSUPPORT_CHILD_CONCAT2(a, b)

// Defines and registers a child named `name` (an identifier); the body sees `const QStringList &args`
// and returns the exit code.
#define TESTSUPPORT_CHILD(name)                                                                                        \
    static int TESTSUPPORT_CHILD_CONCAT(testsupportChild_, name)(const QStringList &args);                             \
    static const ::testsupport::ChildRegistrar TESTSUPPORT_CHILD_CONCAT(testsupportChildRegistrar_, name)(             \
        QStringLiteral(#name), &TESTSUPPORT_CHILD_CONCAT(testsupportChild_, name));                                    \
    static int TESTSUPPORT_CHILD_CONCAT(testsupportChild_, name)(const QStringList &args)

// The same for a child that makes widgets: it runs under a QApplication on the offscreen platform.
#define TESTSUPPORT_WIDGET_CHILD(name)                                                                                 \
    static int TESTSUPPORT_CHILD_CONCAT(testsupportChild_, name)(const QStringList &args);                             \
    static const ::testsupport::ChildRegistrar TESTSUPPORT_CHILD_CONCAT(testsupportChildRegistrar_, name)(             \
        QStringLiteral(#name), &TESTSUPPORT_CHILD_CONCAT(testsupportChild_, name), ::testsupport::ChildApp::Widgets);  \
    static int TESTSUPPORT_CHILD_CONCAT(testsupportChild_, name)(const QStringList &args)
