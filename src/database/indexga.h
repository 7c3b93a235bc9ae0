#pragma once

#include "engine/catalogue.h"

#include <QString>
#include <QStringList>

namespace engine {
class Database;
}

namespace database {

// The ledger database GA as its builder creates it: the 12 tables in build order (ACITEM, ITEMS, TOTST, SEQNO,
// KIND, HACC, HACITEM, HITEMS, HTOTST, CASHACC, CACITEM, ACC; fields in stored order), the tags of each table in
// creation order following the table order (all plain: uniqueness of voucher numbers, account codes and dates is
// the windows' business), and its 14 views in build order. Built once; the names, types and widths are the
// contract through which saved rows are reloaded after a structure update.
const engine::DatabaseDef &gaDatabase();

// The account classes a new ledger starts with (KIND): the classes the statements work with, so that the chart's
// class column and the statements have names from the first day. The builder itself leaves KIND empty.
struct AccountClass
{
    QString kindno;
    QString kindname;
};
const QList<AccountClass> &shippedAccountClasses();
// Appends the shipped classes to an empty KIND; a KIND that holds rows is left as it is. False with `error` when
// the rows cannot be written.
bool addShippedAccountClasses(engine::Database &db, QString *error);

} // namespace database
