#pragma once

#include "engine/catalogue.h"

#include <QList>
#include <QString>

namespace engine {
class Database;
}

namespace database {

// The posting database SG as its builder creates it: the posting templates (MODEL, MODELI) and the names of their
// amount sources (DBSOURCE), the partner accounts (CTMITEM, SUPITEM), the one-row counter TSEQNO and the header,
// document and voucher-line tables of the six posting runs: 24 tables in alphabetical order (fields in stored
// order), each followed by its tag (22, all plain: partners, template codes and transfer numbers are kept apart
// by the windows), then the 29 views in build order (22 editable, 7 search). Built once; the names, types and
// widths are the contract through which saved rows are reloaded after a structure update.
const engine::DatabaseDef &sgDatabase();

// The amount sources a new posting database starts with (DBSOURCE): the codes the posting runs compute, named as
// the template print names them, so that the template window's source lists are filled from the first day. The
// builder itself leaves DBSOURCE empty.
struct AmountSource
{
    int dbno;
    QString sname;
};
const QList<AmountSource> &shippedAmountSources();
// Appends the shipped sources to an empty DBSOURCE; a DBSOURCE that holds rows is left as it is. False with `error`
// when the rows cannot be written.
bool addShippedAmountSources(engine::Database &db, QString *error);

} // namespace database
