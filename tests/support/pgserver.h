#pragma once

// A real PostgreSQL server for the tests of the database-server road.
//
// initdb and pg_ctl make and start a server in a folder of its own, on a Unix socket only (no TCP port), with
// password (SCRAM) authentication for every login. PostgreSQL refuses to run as root, and CI runs as root: the
// server's programs then run as the user `nobody` (a child process that gives up root before it starts them);
// as any other user they run as that user.
//
// One server serves a whole test executable: under CTest the fixture tests `pgserver.start` / `pgserver.stop`
// start it once for the run and stop it at the end (VEZIZ_TEST_PGSERVER names its folder); run by hand, the first
// test that asks starts one for the process and it stops when the process ends. Each test takes an account of its
// own on it (newAccount: a database and a login with a password), so tests running side by side do not meet.
// A test that stops the server between two attempts starts a private one (startPrivate) and leaves the shared one
// alone.
//
//     testsupport::PgServer *server = testsupport::PgServer::shared(&error);
//     ASSERT_TRUE(server) << error;
//     const auto account = server->newAccount(&error);
//     runtime::SqlLogin login{server->socketFolder(), account->database, account->user, account->password};

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace testsupport {

class PgServer
{
public:
    struct Account
    {
        QString database;
        QString user;
        QString password;
    };

    // The server of this run (see above); nullptr with `error` when none can be had (which fails the test).
    static PgServer *shared(QString *error = nullptr);
    // A new server in a new temporary folder, owned by the caller: stopped and removed with the object.
    static std::unique_ptr<PgServer> startPrivate(QString *error = nullptr);
    // The fixture's two steps: a server made and started in `folder` (anything there before is removed), left
    // running; and stopped, its folder removed.
    static bool startInFolder(const QString &folder, QString *error);
    static bool stopInFolder(const QString &folder, QString *error);

    ~PgServer();
    PgServer(const PgServer &) = delete;
    PgServer &operator=(const PgServer &) = delete;

    // The server name a connection takes (the socket folder).
    QString socketFolder() const;
    // Stops the server (fast shutdown: connections are closed) and starts it again, in the same folder.
    bool stop(QString *error = nullptr);
    bool start(QString *error = nullptr);

    // Runs statements as the server's administrator on a database ("postgres" unless given).
    bool admin(const QString &statements, QString *error = nullptr, const QString &database = QString());
    // A database and a login of their own (the login owns the database), unique in the run.
    std::optional<Account> newAccount(QString *error = nullptr);

    // Writes a libpq password file (0600) with one line for the account's database and user and `password`.
    static bool writePassFile(const QString &path, const Account &account, const QString &password,
                              QString *error = nullptr);

private:
    explicit PgServer(QString folder, bool owned);
    bool readInfo(QString *error);

    QString m_folder;
    bool m_owned;
    QString m_adminPassword;
};

} // namespace testsupport
