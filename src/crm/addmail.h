#pragma once

#include "framework/stdforms.h"

namespace framework {
class getkey;
class msmail;
class scmdbtn;
class textget;
} // namespace framework

namespace crm {

// `addmail` "郵件傳送視窗": one e-mail to one address, modal, in its opener's session. The opener hands the partner
// over in the session's variables `cTtype`, `cTno`, `cTname` and `cEmail`, read once on opening (the launchers set
// them empty). The mail panel's "傳郵件" sends: with 5/94 "1" the message goes to the workstation's mail client
// (runtime::qvmail), whose window lets the clerk complete it; any other value sends it straight by the mail server
// of the settings (platform/smtpaccount.h), to the one address shown, with the one attachment chosen. A subject or
// address that could break the mail's headers is refused first; any failure is "W電子郵件服務程式未安裝完整,請洽
// 硬體資訊人員" with everything typed kept. Success says nothing; the window stays open until "離開".
class addmail : public framework::stdforms
{
    Q_OBJECT
public:
    addmail();
    framework::getkey *box(const QString &field) const;
    framework::textget *textBox() const { return m_text; }
    framework::scmdbtn *fileButton() const { return m_file; }
    framework::msmail *mailPanel() const { return m_mail; }

    void chooseAttachment();
    // "傳郵件"; true when the message was sent or handed to the mail client.
    bool send();

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::getkey *addBox(const QString &field, const QString &caption, int width);

    QList<framework::getkey *> m_boxes;
    framework::textget *m_text;
    framework::scmdbtn *m_file;
    framework::msmail *m_mail;
};

} // namespace crm
