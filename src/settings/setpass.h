#pragma once

#include "framework/stdforms.h"
#include "settings/markbinding.h"

class QPushButton;

namespace settings {

// The system password window: the single system user's name and password and the login switch. The
// password is kept only in its stored form (salt and key derivation, runtime/passwords.h) in `_xsyspwd`; the
// settings strings hold no password. Modal, centred, in the editing state; confirming writes the settings file.
class setpass : public framework::stdforms
{
    Q_OBJECT
public:
    explicit setpass(QWidget *parent = nullptr);

    framework::stextbox *nameBox() const { return m_name; }
    framework::stextbox *passwordBox() const { return m_password; }
    framework::opkey *loginOption() const { return m_login; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *quitButton() const { return m_quit; }
    void confirm();

private:
    MarkBinder m_binder;
    framework::stextbox *m_name;
    framework::stextbox *m_password;
    framework::opkey *m_login;
    framework::stextbox *m_layout;
    QPushButton *m_confirm;
    QPushButton *m_quit;
};

} // namespace settings
