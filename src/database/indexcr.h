#pragma once

#include "engine/catalogue.h"

namespace database {

// The customer-relations database CR as its builder creates it: the message log SVEVENT, the one-row counter
// CRSEQNO, the message period counters SVESEQNO, the to-do items WKMSG and their period counters CRWKSEQNO (fields in
// stored order), their seven tags in creation order (the to-do number `wkmsgn` a candidate tag, unique among live rows;
// no tag keeps two messages from one number: the message log checks it at its save), and four read-only views: the
// search views SVEVENT_SV and WKMSG_SV from the window's start value, the open-item views SVEVENT_TV and WKMSG_TV by
// date and time. Built once; the names, types and widths are the contract through which saved rows are reloaded
// after a structure update.
const engine::DatabaseDef &crDatabase();

} // namespace database
