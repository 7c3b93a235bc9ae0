#pragma once

#include <QString>
#include <QStringList>

namespace database {

// The server's name of a local table (compared without regard to case): the one prefix map of the server road.
// The main database's tables are `st_<table>`, the touch database's `ts_<table>` (the waiters' codes PSUSERMARK
// `ts_usermark`), the touch floor plan and retail tables the counter reads with the main database (TSAREA,
// TSTABLE, TOUTP, ENDSALES, CGITEM, BOM, BITEM) `st_<table>`, the holidays `sa_holitem`, the members `me_meb`;
// any other name `st_<table>`. Lower case.
QString serverTableName(const QString &table);
// The one exception of the map: a floor plan of one row per area (the second table tile's) reads its table list
// TSTABLE from the touch database, `ts_tstable`, where the floor of one row per table reads `st_tstable`.
QString serverAreaRowsTableName();

// The tables of the database server (the server road), made from the local catalogue: every table of the main
// database ST as `st_<table>`, every table of the touch database TS as `ts_<table>`, the touch tables the counter
// reads with the main database's (the floor plan, the sales-day list, the customer prices and the bills of
// materials) also as `st_<table>`, the holidays as `sa_holitem`, the members as `me_meb` (the customer master CTM's
// layout), and the settings table `sysinit` (`prgname` and the twenty strings `sysmark` … `sysmarkj`, 500 characters
// each). Same fields in the same order with the same types and widths: C(n) CHAR(n), N(w,d) NUMERIC(w,d), D DATE (the
// empty date NULL), T TIMESTAMP, L BOOLEAN, I INTEGER, M TEXT; every field but the dates NOT NULL with the empty value
// as default; a hidden `recno` identity after the fields, as the local tables have; an index for each tag. Names in
// lower case.
QStringList serverSchemaStatements();
// The statements as one script, as scripts/server-schema.sql holds it.
QString serverSchemaScript();

} // namespace database
