#pragma once

// The touch kit's server-road benchmarks' server: a PostgreSQL of the program's own (a Unix socket, stopped with the
// object), the program's connection in `_xconnectionid` on the tables filled from the local ones
// (testsupport::ServerTables) and analysed, and a libpq connection of its own for the statements by hand.

#include "benchcommon.h"

#include "database/serverschema.h"
#include "runtime/sqlaccess.h"
#include "support/pgserver.h"
#include "support/servertables.h"

#include <libpq-fe.h>

#include <memory>

namespace bench {

struct ServerBench
{
    std::unique_ptr<testsupport::PgServer> server;
    testsupport::ServerTables tables;
    pg_conn *hand = nullptr; // the connection of the statements by hand

    ServerBench() = default;
    ServerBench(const ServerBench &) = delete;
    ServerBench &operator=(const ServerBench &) = delete;
    ~ServerBench()
    {
        if (hand)
            PQfinish(hand);
    }

    void start(const char *who, engine::Database &db, const QStringList &local)
    {
        using namespace Qt::StringLiterals;
        QString err;
        server = testsupport::PgServer::startPrivate(&err);
        if (!server || !tables.connect(*server, db, local, &err))
            die(who, err);
        QStringList names;
        for (const QString &t : local)
            names << database::serverTableName(t);
        runtime::SqlConnection *c = runtime::sqlConnection(runtime::currentSqlHandle());
        runtime::SqlRows rows;
        if (!c->run(u"ANALYZE "_s + names.join(u", "_s), {}, &rows))
            die(who, c->lastError());
        const testsupport::ServerLogin &login = tables.login();
        const QByteArray conninfo =
            u"host='%1' dbname='%2' user='%3'"_s.arg(login.server, login.database, login.user).toUtf8();
        hand = PQconnectdb(conninfo.constData());
        if (PQstatus(hand) != CONNECTION_OK)
            die(who, QString::fromUtf8(PQerrorMessage(hand)));
    }
};

} // namespace bench
