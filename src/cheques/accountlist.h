#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace engine {
class DataSession;
}

namespace framework {
class combo;
}

namespace cheques {

// The bank account drop-down of the cheque windows: every ACCOUNT code in code order, its list showing the code,
// the bank's full name and the account's number; a typed code is taken as typed.
void fillAccountList(engine::DataSession &session, framework::combo *box);
// The same for any code table: its rows in `tag` order, the list showing `columns` (the code first), the code the
// box's text. The table is read through a cursor of the session's own ("list_" and the table's name).
void fillCodeList(engine::DataSession &session, const QString &table, const QString &tag, const QStringList &columns,
                  framework::combo *box);

// The field `field` of the first row of the session's table cursor `alias` whose key on tag `tag` is `code`; blank
// for a blank code or one not on file (a name shown beside a code box). The table is read through a cursor of the
// session's own ("look_" and the table's name), so a window's own cursor of the table does not move.
QString nameOf(engine::DataSession &session, const QString &table, const QString &tag, const QString &code,
               const QString &field);

// The same field as stored (Decimal, QDate …); invalid when no row has the code.
QVariant valueOf(engine::DataSession &session, const QString &table, const QString &tag, const QString &code,
                 const QString &field);

// The bank's full name of an account code (blank when it is not on file).
QString accountName(engine::DataSession &session, const QString &accno);

} // namespace cheques
