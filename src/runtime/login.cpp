#include "runtime/login.h"

#include "runtime/env.h"
#include "runtime/passwords.h"
#include "runtime/rights.h"
#include "runtime/settings.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"

#include <QDebug>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

constexpr int kCodeWidth = 10;
constexpr int kPasswordLength = 15;
// The upgrade of an old plain password waits this many times for another workstation's lock on the user's
// row, then gives up: the entry succeeds all the same and the old value is replaced at the next entry.
constexpr int kUpgradeLockAttempts = 5;

struct UserRow
{
    qint64 recno = 0;
    QString logid;
    QString telidno;
    QString costmark;
};

// Wipes the characters of a QString that held a password before it is released.
void wipe(QString &text)
{
    text.fill(QChar(u'\0'));
    text.clear();
}

} // namespace

Login::Login(engine::Database &db) : m_db(db) {}

QString Login::userCode(const QString &typed)
{
    return engine::big5::pad(typed.trimmed(), kCodeWidth);
}

QString Login::passwordText(const QString &typed)
{
    return typed.trimmed().left(kPasswordLength);
}

bool Login::sameUser(const QString &storedLogno, const QString &code)
{
    return engine::big5::equal(engine::big5::cut(storedLogno, kCodeWidth), code);
}

QString Login::caption(const QDate &today, const QTime &opened, const QString &workstation)
{
    return u"系統登入處理"_s + QString(10, u' ') + u'[' + today.toString(u"yyyyMMdd"_s) + u'-' +
           opened.toString(u"HH:mm:ss"_s) + u"]#"_s + workstation;
}

LoginAttempt Login::enter(const QString &typedCode, const QString &typedPassword)
{
    LoginAttempt result;
    const QString code = userCode(typedCode);
    QString password = passwordText(typedPassword);

    // The user tables are read shared in a session of the login's own, under cursor names of their own.
    engine::DataSession session(m_db, u"getpass"_s);

    std::optional<UserRow> user;
    engine::TableCursor *users = session.useTable(u"USERMARK"_s, tempfile(u'C'));
    if (users) {
        users->scan([&](const engine::TableCursor &row) {
            if (!sameUser(row.text(u"logno"_s), code))
                return true;
            user = UserRow{row.recno(), row.text(u"logid"_s), row.text(u"telidno"_s),
                           row.number(u"costmark"_s).toString(0)};
            return false;
        });
    }
    if (!user) {
        wipe(password);
        result.outcome = LoginAttempt::Outcome::UnknownUser;
        result.message = u"W無此使用識別碼,請重新輸入"_s;
        return result;
    }

    if (!pwdcheck(password, user->logid)) {
        wipe(password);
        result.outcome = LoginAttempt::Outcome::WrongPassword;
        result.message = u"W密碼不符;請重新輸入"_s;
        return result;
    }

    std::vector<RightsRow> rights;
    if (engine::TableCursor *items = session.useTable(u"USERITEM"_s, tempfile(u'C'))) {
        items->scan([&](const engine::TableCursor &row) {
            if (sameUser(row.text(u"logno"_s), code))
                rights.push_back(RightsRow{row.value(u"funno"_s).toString(), row.value(u"usright"_s).toString()});
            return true;
        });
    }
    if (rights.empty()) {
        wipe(password);
        result.outcome = LoginAttempt::Outcome::NoRights;
        result.message = u"W使用等級未建立,請洽系統管理員"_s;
        return result;
    }

    if (!isStoredForm(user->logid)) {
        const std::optional<QString> stored = pwdstore(password);
        if (stored) {
            int attempts = 0;
            const bool locked = m_db.lockRecord(u"USERMARK"_s, user->recno, [&attempts](int) {
                return ++attempts < kUpgradeLockAttempts ? engine::LockWait::Retry : engine::LockWait::GiveUp;
            });
            if (locked) {
                QString error;
                // Only a row that still holds the old value is replaced: another workstation may have set a
                // new password since it was read.
                if (users->go(user->recno) && users->text(u"logid"_s) == user->logid &&
                    users->setValue(u"logid"_s, *stored, &error))
                    result.passwordUpgraded = true;
                else if (!error.isEmpty())
                    qWarning() << "the stored form of a password could not be written:" << error;
                // The login runs before any window holds a lock on the user table, so releasing the table's locks
                // of this program releases only this one.
                m_db.unlockTable(u"USERMARK"_s);
            } else {
                qWarning() << "the user's row is locked: the old password is replaced at the next entry";
            }
        }
    }
    wipe(password);

    Env &e = env();
    e._xnowuser = code;
    e._xnowpwd.clear();
    e._xcostmark = user->costmark;
    if (getNmark(u'5', 42, 1) == u"1"_s)
        e._xtelidno = QString(user->telidno).remove(u' ');
    fillRights(rights);
    result.outcome = LoginAttempt::Outcome::Entered;
    return result;
}

} // namespace runtime
