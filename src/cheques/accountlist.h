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
// the bank's full name and the account's number; a typed code is taken as typed. Opens ACCOUNT under "account" in
// the window's session.
void fillAccountList(engine::DataSession &session, framework::combo *box);
// The same for any code table: its rows in `tag` order, the list showing `columns` (the code first), the code the
// box's text. The table is opened under its name in lower case when the session lacks it.
void fillCodeList(engine::DataSession &session, const QString &table, const QString &tag, const QStringList &columns,
                  framework::combo *box);

// The field `field` of the first row of the session's table cursor `alias` whose key on tag `tag` is `code`; blank
// for a blank code or one not on file (a name shown beside a code box). The table is opened under `alias` when the
// session lacks it.
QString nameOf(engine::DataSession &session, const QString &table, const QString &tag, const QString &code,
               const QString &field);

// The same field as stored (Decimal, QDate …); invalid when no row has the code.
QVariant valueOf(engine::DataSession &session, const QString &table, const QString &tag, const QString &code,
                 const QString &field);

// The bank's full name of an account code (blank when it is not on file).
QString accountName(engine::DataSession &session, const QString &accno);

} // namespace cheques
