/*
 * Makes throwaway PostgreSQL clusters and talks to them in two ways: server programs go through
 * runServerProgram, SQL goes through libpq in admin(). startInFolder lays out a folder with the
 * data, the socket, the logs and admin.txt, and readInfo later takes the administrator's password
 * from that admin.txt, so a process that did not start the server can still use it. Ownership is
 * one flag: an object made as owned stops its server and deletes the folder when it dies, while an
 * attached one leaves both alone. stop() and start() keep the folder and so the data.
 */
#include "support/pgserver.h"

#include "support/childprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// The superuser initdb creates and admin() logs in as; both must use the same name.
constexpr char kAdmin[] = "veziz_admin";

QString binFolder()
{
    // Debian keeps each major version's programs apart; the newest installed serves.
    QDir root(u"/usr/lib/postgresql"_s);
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted as numbers, since as text "16" would come before "9". A name that is not a number
    // counts as 0 and so is tried after the real versions.
    std::sort(versions.begin(), versions.end(),
              [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    // From the newest down, passing over a version folder without initdb: with 15 and 17 present
    // but initdb only in 15, the answer is 15/bin.
    for (auto it = versions.crbegin(); it != versions.crend(); ++it)
        if (QFile::exists(root.filePath(*it + u"/bin/initdb"_s)))
            return root.filePath(*it + u"/bin"_s);
    return QString();
}

// The user the server runs as: nobody under root, else the user running the tests.
bool serverUser(uid_t *uid, gid_t *gid, QString *error)
{
    if (::geteuid() != 0) {
        *uid = ::geteuid();
        *gid = ::getegid();
        return true;
    }
    const passwd *pw = ::getpwnam("nobody");
    if (!pw) {
        *error = u"no user nobody to run the database server as"_s;
        return false;
    }
    *uid = pw->pw_uid;
    *gid = pw->pw_gid;
    return true;
}

// Only root may hand a file to another user, so the chown is left out otherwise; the path then
// already belongs to the user running the server. The || stops at the first failing call, so errno
// is still that call's.
bool giveTo(const QString &path, uid_t uid, gid_t gid, mode_t mode, QString *error)
{
    const QByteArray p = QFile::encodeName(path);
    if ((::geteuid() == 0 && ::chown(p.constData(), uid, gid) != 0) || ::chmod(p.constData(), mode) != 0) {
        *error = u"%1: %2"_s.arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

// Runs one of the server's programs as the server's user, its output into `log`; true when it exits with 0.
bool runServerProgram(const QString &program, const QStringList &args, const QString &log, QString *error)
{
    uid_t uid;
    gid_t gid;
    if (!serverUser(&uid, &gid, error))
        return false;
    const QString bin = binFolder();
    if (bin.isEmpty()) {
        *error = u"PostgreSQL is not installed (scripts/setup.sh installs it)"_s;
        return false;
    }
    // Everything the child needs is built before the fork. cargv points into the arrays argv
    // holds, so argv must stay alive and unchanged until execv.
    std::vector<QByteArray> argv{QFile::encodeName(bin + u'/' + program)};
    for (const QString &a : args)
        argv.push_back(QFile::encodeName(a));
    std::vector<char *> cargv;
    for (QByteArray &a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const QByteArray logPath = QFile::encodeName(log);
    const pid_t pid = ::fork();
    if (pid < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The order matters: groups, then group, then user, because after setuid the process no longer
    // has the right to change the other two. The child leaves through _exit, so it never runs the
    // parent's static destructors, one of which stops a server.
    if (pid == 0) {
        // The child: no descriptor of the parent's (a test runner's pipe) goes on into the server.
        // Root is given up first, so the log belongs to the server's user, who appends to it later.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(126);
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0)
            ::_exit(126);
        // Closes in and out as well, whose copies now serve as 0, 1 and 2.
        for (int fd = 3; fd < 1024; ++fd)
            ::close(fd);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal arriving in the parent interrupts the wait without the child having ended, so it is
    // taken up again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal counts as failure too. The number reported is the raw wait status, so on
    // Linux an exit with 1 reads as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // The log is appended to, so its last 2000 bytes are the part that belongs to this
        // failure.
        QFile f(log);
        const QString tail = f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
        *error = u"%1 failed (%2):\n%3"_s.arg(program).arg(status).arg(tail);
        return false;
    }
    return true;
}

// Two hex digits for each byte: 16 bytes give 32 characters. Having only 0-9 and a-f, the result
// can stand in an SQL literal or a password file without escaping.
QString randomHex(int bytes)
{
    QByteArray b(bytes, '\0');
    for (char &c : b)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(b.toHex());
}

bool writeFile(const QString &path, const QByteArray &text, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size()) {
        *error = u"%1: %2"_s.arg(path, f.errorString());
        return false;
    }
    return true;
}

// Being static, it is destroyed at normal process exit, and its destructor then stops the server
// and removes the folder.
std::unique_ptr<PgServer> g_processServer; // started by shared() when no fixture server runs

} // namespace

PgServer::PgServer(QString folder, bool owned) : m_folder(std::move(folder)), m_owned(owned) {}

PgServer::~PgServer()
{
    if (m_owned) {
        QString error;
        stopInFolder(m_folder, &error);
    }
}

bool PgServer::readInfo(QString *error)
{
    QFile f(QDir(m_folder).filePath(u"admin.txt"_s));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = u"no database server runs in %1 (%2)"_s.arg(m_folder, f.errorString());
        return false;
    }
    m_adminPassword = QString::fromUtf8(f.readAll()).trimmed();
    return true;
}

PgServer *PgServer::shared(QString *error)
{
    QString err;
    // The initializer runs once per process, so a failure is remembered too: later calls start
    // nothing and return nullptr, and as err is then empty they report the general message instead
    // of the first cause.
    static PgServer *attached = [&]() -> PgServer * {
        const QString folder = qEnvironmentVariable("VEZIZ_TEST_PGSERVER");
        if (!folder.isEmpty()) {
            // Not owned: the server belongs to the fixture and must outlive this process for the
            // other test executables.
            static PgServer fixture(folder, false);
            return fixture.readInfo(&err) ? &fixture : nullptr;
        }
        g_processServer = startPrivate(&err);
        return g_processServer.get();
    }();
    if (!attached && error)
        *error = err.isEmpty() ? u"the test run's database server could not be started"_s : err;
    return attached;
}

std::unique_ptr<PgServer> PgServer::startPrivate(QString *error)
{
    QString err;
    QTemporaryDir dir(QDir::tempPath() + u"/veziz-pg-XXXXXX"_s);
    // The folder must outlive this local object; from here on the PgServer made below is
    // responsible for removing it.
    dir.setAutoRemove(false);
    if (!dir.isValid() || !startInFolder(dir.path(), &err)) {
        if (error)
            *error = err.isEmpty() ? u"no temporary folder"_s : err;
        QDir(dir.path()).removeRecursively();
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. Once this object exists, an early
    // return also stops the server and removes the folder through the destructor.
    auto server = std::unique_ptr<PgServer>(new PgServer(dir.path(), true));
    if (!server->readInfo(&err)) {
        if (error)
            *error = err;
        return nullptr;
    }
    return server;
}

bool PgServer::startInFolder(const QString &folder, QString *error)
{
    QString ignored;
    stopInFolder(folder, &ignored); // what a run that was killed left behind
    uid_t uid;
    gid_t gid;
    QDir dir(folder);
    if (!serverUser(&uid, &gid, error) || !QDir().mkpath(folder) || !dir.mkpath(u"sock"_s) ||
        !giveTo(folder, uid, gid, 0755, error) || !giveTo(dir.filePath(u"sock"_s), uid, gid, 0755, error))
        return false;
    const QString password = randomHex(16);
    const QString pwfile = dir.filePath(u"pwfile"_s);
    // initdb runs as the server's user, so that user must own the file to read it at mode 0600. It
    // is deleted as soon as initdb returns, whether that succeeded or not.
    if (!writeFile(pwfile, password.toUtf8() + '\n', error) || !giveTo(pwfile, uid, gid, 0600, error))
        return false;
    const QString data = dir.filePath(u"data"_s);
    const QString log = dir.filePath(u"server.log"_s);
    const bool made = runServerProgram(u"initdb"_s,
                                       {u"-D"_s, data, u"-U"_s, QString::fromLatin1(kAdmin), u"--pwfile"_s, pwfile,
                                        u"-A"_s, u"scram-sha-256"_s, u"-E"_s, u"UTF8"_s, u"--locale=C"_s,
                                        u"--no-sync"_s, u"--no-instructions"_s},
                                       log, error);
    QFile::remove(pwfile);
    if (!made)
        return false;
    // Test settings: the socket only, no disk flushes (the data are thrown away).
    const QByteArray conf = "listen_addresses = ''\n"
                            "unix_socket_directories = '" +
                            QFile::encodeName(dir.filePath(u"sock"_s)) +
                            "'\n"
                            "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
                            "shared_buffers = 16MB\nmax_connections = 60\n";
    // Appended at the end because PostgreSQL takes the last of several entries for one setting, so
    // these win over what initdb wrote.
    QFile c(dir.filePath(u"data/postgresql.conf"_s));
    if (!c.open(QIODevice::Append) || c.write(conf) != conf.size()) {
        *error = u"postgresql.conf: "_s + c.errorString();
        return false;
    }
    c.close();
    // pg_hba.conf is truncated in place and so keeps its owner and mode, which the server needs to
    // read it. admin.txt goes the other way: under root it stays root's at 0600, out of reach of
    // the server's user.
    if (!writeFile(dir.filePath(u"data/pg_hba.conf"_s), "local all all scram-sha-256\n", error) ||
        !writeFile(dir.filePath(u"admin.txt"_s), password.toUtf8() + '\n', error) ||
        !giveTo(dir.filePath(u"admin.txt"_s), 0, 0, 0600, error))
        return false;
    // Not owned, so that the destructor at the end of this function leaves the server running.
    PgServer server(folder, false);
    return server.start(error);
}

bool PgServer::stopInFolder(const QString &folder, QString *error)
{
    QDir dir(folder);
    bool ok = true;
    // No postmaster.pid means nothing to stop, and that counts as success. An immediate stop skips
    // the orderly shutdown, which costs nothing as the data are deleted next; -w waits until the
    // server has gone before that happens.
    if (QFile::exists(dir.filePath(u"data/postmaster.pid"_s)))
        ok = runServerProgram(u"pg_ctl"_s,
                              {u"-D"_s, dir.filePath(u"data"_s), u"-m"_s, u"immediate"_s, u"-w"_s, u"stop"_s},
                              dir.filePath(u"server.log"_s), error);
    if (dir.exists())
        dir.removeRecursively();
    return ok;
}

QString PgServer::socketFolder() const
{
    return QDir(m_folder).filePath(u"sock"_s);
}

bool PgServer::stop(QString *error)
{
    QString err;
    QDir dir(m_folder);
    const bool ok =
        runServerProgram(u"pg_ctl"_s, {u"-D"_s, dir.filePath(u"data"_s), u"-m"_s, u"fast"_s, u"-w"_s, u"stop"_s},
                         dir.filePath(u"server.log"_s), &err);
    if (!ok && error)
        *error = err;
    return ok;
}

bool PgServer::start(QString *error)
{
    QString err;
    QDir dir(m_folder);
    // Two logs: the server writes to server.log, pg_ctl's own messages go to pg_ctl.log, and a
    // failure quotes the latter. -w with -t 60 returns once the server accepts connections, or
    // fails after 60 seconds.
    const bool ok = runServerProgram(u"pg_ctl"_s,
                                     {u"-D"_s, dir.filePath(u"data"_s), u"-l"_s, dir.filePath(u"server.log"_s), u"-w"_s,
                                      u"-t"_s, u"60"_s, u"start"_s},
                                     dir.filePath(u"pg_ctl.log"_s), &err);
    if (!ok && error)
        *error = err;
    return ok;
}

bool PgServer::admin(const QString &statements, QString *error, const QString &database)
{
    if (m_adminPassword.isEmpty() && !readInfo(error))
        return false;
    const QByteArray host = QFile::encodeName(socketFolder());
    const QByteArray db = database.isEmpty() ? QByteArray("postgres") : database.toUtf8();
    const QByteArray password = m_adminPassword.toUtf8();
    const char *keys[] = {"host", "dbname", "user", "password", "connect_timeout", nullptr};
    // libpq takes a host beginning with a slash as the folder of a Unix socket.
    const char *values[] = {host.constData(), db.constData(), kAdmin, password.constData(), "30", nullptr};
    PGconn *conn = PQconnectdbParams(keys, values, 0);
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        // Several statements in one call run as a single transaction unless they contain
        // transaction commands of their own, and the result is that of the last one run.
        PGresult *r = PQexec(conn, statements.toUtf8().constData());
        const ExecStatusType s = PQresultStatus(r);
        ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
        PQclear(r);
    }
    // The message belongs to the connection, so it is copied before PQfinish, which is due even
    // when connecting failed.
    if (!ok && error)
        *error = QString::fromUtf8(PQerrorMessage(conn));
    PQfinish(conn);
    return ok;
}

std::optional<PgServer::Account> PgServer::newAccount(QString *error)
{
    // Base 36 keeps names short: process 4242 is "39u", so its first account is database "d39u1"
    // and user "u39u1". The letters are lower case, so PostgreSQL's folding of unquoted names
    // changes nothing.
    static std::atomic<int> counter{0};
    // Short names: the program's logins are user codes of at most 10 characters.
    const QString id = QString::number(::getpid(), 36) + QString::number(++counter, 36);
    Account a{u"d"_s + id, u"u"_s + id, randomHex(8)};
    // Two calls, because CREATE DATABASE cannot run inside the transaction that statements sent
    // together share. The role comes first, as the database names it as owner.
    if (!admin(u"CREATE ROLE %1 LOGIN PASSWORD '%2'"_s.arg(a.user, a.password), error) ||
        !admin(u"CREATE DATABASE %1 OWNER %2"_s.arg(a.database, a.user), error))
        return std::nullopt;
    return a;
}

// The password is separate from the account's, so a caller can write a different one. It goes in
// unescaped and must hold no bare colon or backslash. The stars match any host and port; libpq
// ignores the file if group or others have access, hence the 0600.
bool PgServer::writePassFile(const QString &path, const Account &account, const QString &password, QString *error)
{
    QString err;
    const QByteArray line =
        "*:*:" + account.database.toUtf8() + ':' + account.user.toUtf8() + ':' + password.toUtf8() + '\n';
    if (!writeFile(path, line, &err) || ::chmod(QFile::encodeName(path).constData(), 0600) != 0) {
        if (error)
            *error = err.isEmpty() ? u"chmod failed"_s : err;
        return false;
    }
    return true;
}

// The CTest fixture's steps: `<test executable> --veziz-child=pgserverStart <folder>` and `…pgserverStop <folder>`.
static ChildRegistrar pgStart(u"pgserverStart"_s, [](const QStringList &args) {
    QString error;
    if (args.isEmpty() || !PgServer::startInFolder(args.first(), &error)) {
        std::fprintf(stderr, "the tests' database server did not start: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
});
// Succeeds when no server runs in the folder, since stopInFolder then has only the folder to
// remove.
static ChildRegistrar pgStop(u"pgserverStop"_s, [](const QStringList &args) {
    QString error;
    if (args.isEmpty() || !PgServer::stopInFolder(args.first(), &error)) {
        std::fprintf(stderr, "the tests' database server did not stop: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
});

} // namespace testsupport
