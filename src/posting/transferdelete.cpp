/*
 * Removes one transfer from the three tables of a posting run, checking for its header first and
 * committing only when all three deletes succeeded.
 */
#include "posting/transferdelete.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "posting/postingrun.h"

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace posting {

bool deleteTransfer(engine::Database &db, const RunMember &member, const QString &tranno, QString *error)
{
    const QVariantList key{engine::big5::key(tranno, 10)};
    engine::Transaction tx(db, {db.databaseOf(member.header)});
    if (!tx.ok())
        return detail::fail(error, tx.error());
    // A count of 0 also comes from a failed query, so a text already in `error` is kept and the
    // "no transfer" text is set only when there is none.
    if (db.scalar(u"SELECT count(*) FROM %1 WHERE tranno = ?"_s.arg(member.header), key, error).toLongLong() == 0)
        return error && !error->isEmpty() ? false : detail::fail(error, u"no transfer "_s + tranno);
    for (const QString &table : {member.lines, member.documents, member.header})
        if (!db.exec(u"DELETE FROM %1 WHERE tranno = ?"_s.arg(table), key, error))
            return false;
    return tx.commit() || detail::fail(error, tx.error());
}

} // namespace posting
