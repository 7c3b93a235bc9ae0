#pragma once

#include "settings/settingsform.h"

namespace framework {
class textget;
}

namespace settings {

// The advanced settings window: caller ID, SMS, mail, to-do items, user-defined sales fields, stock counts
// and their import, transfers and the sales-side numbering, prices and print formats, on sixteen pages with
// the live counters of nine document kinds. Opened with (pad, bar) or (pad, bar, page); modeless, at the
// launcher's third anchor. The SMS account's password is kept out of the settings strings, in the password
// file of the SMS gateway (platform/smsgateway.h), the mail server account's in its own (platform/smtpaccount.h);
// both are shown masked.
class advmark : public SettingsForm
{
    Q_OBJECT
public:
    explicit advmark(QWidget *parent = nullptr);
    void save() override;

    // The balance query of the SMS page ("簡訊餘額查詢"), on the stored account and password.
    void queryBalance();
    framework::stextbox *smsPasswordBox() const { return m_password; }
    // The mail server account's password (mail page), kept in its own file as the SMS password is.
    framework::stextbox *smtpPasswordBox() const { return m_smtpPassword; }
    QPushButton *balanceButton() const { return m_balance; }
    framework::textget *textget1() const { return m_textget; }

    // How long the balance query waits for the gateway (tests shorten it).
    static void setBalanceTimeout(int ms);

protected:
    bool Init(const QVariantList &args) override;

private:
    void buildPages();

    framework::stextbox *m_password = nullptr;
    QPushButton *m_balance = nullptr;
    framework::textget *m_textget = nullptr;
    QString m_storedPassword;
    framework::stextbox *m_smtpPassword = nullptr;
    QString m_storedSmtpPassword;
};

} // namespace settings
