#pragma once

#include "framework/stdforms.h"

class QRadioButton;
class QPushButton;

namespace framework {
class getkey;
class prtseter;
} // namespace framework

namespace maintenance {

// The user print "使用者密碼列印視窗": the user shown in the users and rights editor with that user's rights rows,
// through the installation's layout `rpumark`. Modal, in the editing state, in the editor's session: it
// prints the editor's current USERMARK_V row and the rows of USERITEM_V as they stand (changes not yet saved
// included), the code taken from the editor's variable cLogno. Opened without the editor's views (by name
// from elsewhere, the code as first argument) it reads that user and its stored rights rows itself. It hands
// the layout no password in any form: neither the user's stored password form nor the rights rows' password
// column.
class pusermark : public framework::stdforms
{
    Q_OBJECT
public:
    explicit pusermark(QWidget *parent = nullptr);

    framework::getkey *codeBox() const { return m_code; }
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook: the user's values and a temporary copy of the rights rows to the report
    // output; the copy is erased again whatever the output did.
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    framework::getkey *m_code;
    framework::prtseter *m_bar;
    bool m_ownViews = false;
};

// The user print's adjustment window "調整處理視窗": its layout, its screen program and its export program
// opened for editing. Opened by the print bar's adjust button with the print window's name.
class scr_pusermark : public framework::stdforms
{
    Q_OBJECT
public:
    explicit scr_pusermark(QWidget *parent = nullptr);

    QRadioButton *option(int n) const; // 1 … 3
    QPushButton *okButton() const { return m_ok; }
    QPushButton *quitButton() const { return m_quit; }
    // The OK button: the chosen adjustment. The window stays open.
    void confirm();

protected:
    bool Init(const QVariantList &args) override;

private:
    QList<QRadioButton *> m_options;
    QPushButton *m_ok;
    QPushButton *m_quit;
};

// Registers "pusermark" and its adjustment window "scr_pusermark".
void registerUserPrintWindows();

} // namespace maintenance
