#include "support/xserver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

pid_t g_server = 0;
pid_t g_manager = 0;

// Xvfb can miss a SIGTERM that arrives just before it goes to sleep in its event wait (it then sleeps until its
// screen saver's ten minutes are up), which left a finished test hanging at exit. The program's end is awaited on a
// process descriptor, which wakes the moment it ends; while it runs on, the signal is sent again, and after ten
// seconds it is killed. Without a process descriptor it is killed at once.
void stopServers()
{
    for (pid_t *pid : {&g_manager, &g_server})
        if (*pid > 0) {
            const int fd = int(::syscall(SYS_pidfd_open, *pid, 0));
            ::kill(*pid, fd < 0 ? SIGKILL : SIGTERM);
            for (int tries = 0; fd >= 0 && tries < 100; ++tries) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 100) > 0)
                    break; // it has ended
                ::kill(*pid, tries == 99 ? SIGKILL : SIGTERM);
            }
            if (fd >= 0)
                ::close(fd);
            ::waitpid(*pid, nullptr, 0);
            *pid = 0;
        }
}

// Forks a program that dies with this process; `keepFd` stays open in the child.
pid_t spawn(const std::vector<std::string> &args, int keepFd = -1)
{
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
        ::_exit(1);
    const int devnull = ::open("/dev/null", O_RDWR);
    ::dup2(devnull, STDIN_FILENO);
    ::dup2(devnull, STDOUT_FILENO);
    ::dup2(devnull, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd)
            ::close(fd);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

} // namespace

bool startPrivateXServerIfAsked(QString *error)
{
    if (qgetenv("VEZIZ_TEST_XSERVER") != "1")
        return true;
    int fds[2];
    if (::pipe(fds) != 0) {
        *error = u"pipe: "_s + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    g_server = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"},
        fds[1]);
    ::close(fds[1]);
    std::atexit(stopServers);
    // The server writes its display number once it accepts connections.
    QByteArray number;
    pollfd p{fds[0], POLLIN, 0};
    while (!number.endsWith('\n')) {
        if (::poll(&p, 1, 30000) <= 0)
            break;
        char c;
        if (::read(fds[0], &c, 1) != 1)
            break;
        number += c;
    }
    ::close(fds[0]);
    if (number.trimmed().isEmpty()) {
        *error = u"Xvfb did not start (is the xvfb package installed?)"_s;
        return false;
    }
    qputenv("DISPLAY", ":" + number.trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("VEZIZ_TEST_XSERVER", "0"); // child processes use this server

    // The window manager touches a file once it manages the screen: its creation in the folder is awaited (with
    // a limit), and so is the manager's own end, should it fail to start.
    static QTemporaryDir dir;
    const QString ready = dir.filePath(u"ready"_s);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE) < 0) {
        *error = u"inotify: "_s + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    g_manager = spawn({"openbox", "--sm-disable", "--startup", "touch " + ready.toStdString()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!QFileInfo::exists(ready)) {
        int status = 0;
        if (::waitpid(g_manager, &status, WNOHANG) == g_manager) {
            g_manager = 0;
            ::close(watch);
            *error = u"openbox ended at start (is the openbox package installed?)"_s;
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        // Wakes on any entry made in the folder (the ready file), or after a second to look at the manager again.
        pollfd p{watch, POLLIN, 0};
        if (::poll(&p, 1, int(std::min<qint64>(left.count(), 1000))) > 0) {
            char events[4096];
            [[maybe_unused]] const ssize_t n = ::read(watch, events, sizeof events);
        }
    }
    ::close(watch);
    if (!QFileInfo::exists(ready)) {
        *error = u"openbox did not start"_s;
        return false;
    }
    return true;
}

} // namespace testsupport
