#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace engine {
class Cursor;
class DataSession;
class TableCursor;
class ViewCursor;
} // namespace engine

namespace maintenance {

// The user print hands the layout the current user's descriptive fields and a list of that user's rights
// rows. It never hands over a password: the user's stored password form is not among the values, and the
// password column of the rights rows is written blank whatever the table holds.

// The named values of the layout and the user fields they come from, in order: cLogno (logno), cLogname,
// cDeptno, cAddress, cTel, cLogname2 … cLogname5, cRem.
struct UserPrintValue
{
    QString name;  // "cLogname"
    QString field; // "logname"
};
const QList<UserPrintValue> &userPrintValues();

// The values of the current row of the users cursor (texts without trailing blanks); every value empty when
// the cursor has no current row.
QVariantMap userPrintVariables(const engine::Cursor &users);

// Copies the visible rows of the rights cursor (none when it is null), in its order and without moving its pointer,
// into a new temporary table `file` (a path from tempfile('F')) with the fields of the rights table, opened exclusively
// in the session under the file's bare name. The password column is blank in every row. Null with the reason
// when the table cannot be made or filled (nothing is left behind then).
engine::TableCursor *copyUserRights(engine::DataSession &session, engine::ViewCursor *rights, const QString &file,
                                    QString *error = nullptr);

} // namespace maintenance
