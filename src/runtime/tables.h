#pragma once

#include "engine/catalogue.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace engine {
class DataSession;
class TableCursor;
} // namespace engine

namespace runtime {

// Temporary tables, table opening and locking: the one way every window and routine makes scratch tables,
// opens a table shared or exclusively and locks a table or a row while several workstations share the data
// folder. The "current work area" of the system is a named cursor (alias) of the caller's data session, so
// the procedures take the session and the alias instead of a selected slot; nothing else is selected or
// reselected. Every procedure reports a failure with its message through msgbox (already shown when it
// returns) and a false or null result; `error`, when given, receives the same text without the kind letter.
//
// Temporary tables (`tempfile('F')` gives `_xtemppath` + a unique name) live in the connection's
// per-process temporary database under the bare name; the name's files in the temporary folder (exports,
// copies a caller made under the same name) are erased with the table.

// Closes the cursor whose alias equals `name` (callers pass the path, which is never an alias, and close the
// table themselves) and every cursor of the session on the temporary table of that bare name, drops that
// table, and erases every file named `name` or `name` plus an extension. A name with neither does nothing;
// a catalogued table of the data folder is never dropped.
void erasetemp(engine::DataSession &session, const QString &name);

// The variant for a caller that kept the alias. `alias` "0": closes the cursor whose alias equals `file` and
// erases nothing; "1": closes it and erases as erasetemp; any other text is an alias: that cursor is closed
// (when open) and `file` is erased as erasetemp.
void deltemp(engine::DataSession &session, const QString &file, const QString &alias);

// One field descriptor of createdbf: name, blank, type letter and width with decimals in brackets
// ("tel C(30)", "dbno1 N(2)", "amt N(14,4)", "smark L(1)", "ctmname C(50) null"). Types C N D L M I T;
// C needs a width of 1 to 254, N a width of 1 to 20 and fewer decimals than its width; the other types take
// no width (a width given is ignored). A trailing NULL / NOT NULL is accepted and ignored (every field is
// not null). nullopt with a message naming the descriptor and the fault.
std::optional<engine::FieldDef> parseFieldDescriptor(const QString &descriptor, QString *error = nullptr);

// Creates a free table at `file` (as a temporary table under the file's bare name) with the fields of the
// descriptors, in order, and opens it in the session under that bare name as alias. The callers' `cFld1` …
// `cFldN` with `nfldn` are the list. Any bad descriptor, a duplicate field name or an existing table of that
// name: the message, nothing created. Returns the open cursor.
engine::TableCursor *createdbf(engine::DataSession &session, const QString &file, const QStringList &fields,
                               QString *error = nullptr);

// The bare name a table name or path stands for: the file name without folder and extension.
QString tableNameOf(const QString &ctablename);

// Opens the table named in `ctablename` (a table of the data folder, or the path or name of a temporary
// table) shared, under `alias` (default: the bare name). Unknown table: "W找不到資料表 …"; refused because
// another workstation holds the table exclusively: "W檔案使用中(name)".
engine::TableCursor *openfile(engine::DataSession &session, const QString &ctablename, const QString &alias = {},
                              QString *error = nullptr);

// Opens the table exclusively. While a cursor of the caller's session has the table (or the alias) open, or
// another workstation has the table open, shows "W檔案使用中" and the trimmed name in parentheses once and
// returns nullptr without opening anything (the caller's session is unchanged). The exclusive hold lasts
// until the cursor is closed.
engine::TableCursor *openonly(engine::DataSession &session, const QString &ctablename, const QString &alias = {},
                              QString *error = nullptr);

// Locks the whole table of the cursor `alias` (lockfdb) or its current row (lockrdb), waiting until the lock
// is free. While another workstation holds a conflicting lock the attempt is repeated; every
// lockMessageInterval() refused attempts (200 ms apart) "S目前檔案被鎖定,請重試" / "S目前記錄被鎖定,請重試" is
// shown and, after OK, the waiting goes on. They return only with the lock held, or false at once when the
// lock cannot be had at all (no such cursor, no current row, a lock file the file system refuses).
bool lockfdb(engine::DataSession &session, const QString &alias);
bool lockrdb(engine::DataSession &session, const QString &alias);
// Appends a blank row to the table of the cursor and locks it with lockrdb.
bool appenddb(engine::DataSession &session, const QString &alias);
// Releases every file and record lock this program holds on the cursor's table.
void unlockdb(engine::DataSession &session, const QString &alias);
// Does nothing: put into a handler that must do nothing, so that no inherited handler runs in its place.
void nothing();

// Refused attempts between two lock messages (default 25, about five seconds); tests set 1. Returns the old.
int setLockMessageInterval(int attempts);
int lockMessageInterval();

// The library's message texts, in the wording the English switch (0/97 "!") chooses.
QString fileInUseMessage(const QString &tableName); // "W檔案使用中(OSEQNO)"
QString fileLockedMessage();                        // "S目前檔案被鎖定,請重試"
QString recordLockedMessage();                      // "S目前記錄被鎖定,請重試"

} // namespace runtime
