#pragma once

#include "framework/stdforms.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace engine {
class Database;
}

namespace framework {

// The login window: identifies the user at start-up when the login switch (getmark(40,1)) is "1". Modal,
// centred, without close, minimise or maximise buttons; only "進入系統" (with a user that passes the checks)
// and "放棄登入" end it. The checks and what an entry sets are runtime::Login's; a refusal shows its message,
// puts the focus in the code box and keeps what was typed. The typed password is never kept, logged or shown:
// the box shows "*" for each character and is emptied when the window goes.
class getpass : public stdforms
{
    Q_OBJECT
public:
    // `db`: where the users are (the current database when null).
    explicit getpass(engine::Database *db = nullptr, QWidget *parent = nullptr);
    ~getpass() override;

    // Opens the login window and waits: true after a successful entry, false after "放棄登入".
    static bool run(engine::Database *db = nullptr);
    // exec()'s result when the user entered.
    static QString enteredResult() { return QStringLiteral(".T."); }

    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *passwordBox() const { return m_password; }
    QPushButton *enterButton() const { return m_enter; }
    QPushButton *quitButton() const { return m_quit; }

protected:
    // The login has no pad and bar: no rights set-up.
    bool Init(const QVariantList &args) override;
    void unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterSystem();
    void giveUp();

    engine::Database *m_db;
    QLabel *m_company = nullptr;
    QLabel *m_version = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_enter = nullptr;
    QPushButton *m_quit = nullptr;
    QLabel *m_enterPicture = nullptr;
    QLabel *m_quitPicture = nullptr;
};

} // namespace framework
