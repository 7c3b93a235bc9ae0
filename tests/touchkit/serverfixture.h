#pragma once

// A touch fixture on the run's PostgreSQL: the server's tables made by the schema statements and filled from the
// local fixture's `tables` (testsupport::ServerTables), `_xconnectionid` the test's own account; closed again at
// TearDown.
#include "platform/sqlserver.h"
#include "runtime/sqlaccess.h"
#include "support/pgserver.h"
#include "support/servertables.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantList>

#include <memory>

namespace touchtest {

using namespace Qt::StringLiterals;

template <class Base> class OnServer : public Base
{
protected:
    explicit OnServer(QStringList tables) : m_serverTables(std::move(tables)) {}

    // After the local rows are in: the run's server, connected as below.
    void connectShared()
    {
        QString err;
        m_server = testsupport::PgServer::shared(&err);
        ASSERT_TRUE(m_server) << err.toStdString();
        connectTo(*m_server);
    }
    // A new account of `server` with the tables filled from the local ones.
    void connectTo(testsupport::PgServer &server)
    {
        QString err;
        ASSERT_TRUE(m_tables.connect(server, this->db(), m_serverTables, &err)) << err.toStdString();
    }
    void TearDown() override
    {
        m_tables.close();
        Base::TearDown();
    }
    void serverExec(const QString &sql, const QVariantList &params = {})
    {
        runtime::SqlConnection *c = runtime::sqlConnection(runtime::currentSqlHandle());
        ASSERT_TRUE(c);
        runtime::SqlRows rows;
        ASSERT_TRUE(c->run(sql, params, &rows)) << c->lastError().toStdString();
    }

    // Another workstation's connection holding `table` locked (ACCESS EXCLUSIVE) in its open transaction, so a
    // statement on it waits past the connection's timeout; the lock goes with the connection.
    void lockBy(std::unique_ptr<platform::SqlServerConnection> &locker, const QString &table)
    {
        const testsupport::ServerLogin &l = m_tables.login();
        QString err;
        locker = platform::SqlServerConnection::open({l.server, l.database, l.user, l.password}, &err);
        ASSERT_TRUE(locker) << err.toStdString();
        ASSERT_TRUE(locker->setManual(true));
        runtime::SqlRows rows;
        ASSERT_TRUE(locker->run(u"LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE"_s.arg(table), {}, &rows))
            << locker->lastError().toStdString();
    }

    testsupport::PgServer *m_server = nullptr;
    testsupport::ServerTables m_tables;
    QStringList m_serverTables;
};

// The names of a table list.
template <size_t N> QStringList tableNames(const char *const (&tables)[N])
{
    QStringList out;
    for (const char *t : tables)
        out << QString::fromLatin1(t);
    return out;
}

} // namespace touchtest
