#pragma once

#include <QDateTime>
#include <QString>

namespace engine {
class Database;
}

namespace runtime {

// What one press of "進入系統" came to.
struct LoginAttempt
{
    enum class Outcome {
        Entered,       // the user is in: the public values and the rights array are set
        UnknownUser,   // "W無此使用識別碼,請重新輸入"
        WrongPassword, // "W密碼不符;請重新輸入"
        NoRights,      // "W使用等級未建立,請洽系統管理員"
    };
    Outcome outcome = Outcome::UnknownUser;
    QString message;               // the refusal for msgbox, with its kind letter; empty on entry
    bool passwordUpgraded = false; // an old plain password was replaced by its stored form
};

// The checks of the login window without the window: user code, password, rights rows, in that order, and
// on success the values of the running user (`_xnowuser`, `_xcostmark`, `_xtelidno` when the extension
// comes from the user's record) and the rights array `_xUr`. A refusal changes nothing. An old plain password
// that matched is replaced by its stored form; when that write fails the entry still succeeds and the old value
// stays until the next entry. The typed password is never kept, logged or shown.
class Login
{
public:
    explicit Login(engine::Database &db);

    LoginAttempt enter(const QString &typedCode, const QString &typedPassword);

    // The code as compared and kept in `_xnowuser`: the typed text trimmed, its first 10 characters, padded
    // with blanks to 10.
    static QString userCode(const QString &typed);
    // The password as checked and stored: the typed text trimmed, its first 15 characters.
    static QString passwordText(const QString &typed);
    // Whether a stored `logno` names the code: compared over the code's 10 characters, trailing blanks
    // not counting.
    static bool sameUser(const QString &storedLogno, const QString &code);

    // The window caption: "系統登入處理", ten blanks, "[" yyyymmdd "-" hh:mm:ss "]", "#" and the workstation
    // identity.
    static QString caption(const QDate &today, const QTime &opened, const QString &workstation);

private:
    engine::Database &m_db;
};

} // namespace runtime
