#pragma once

#include "framework/stdforms.h"

class QPushButton;

namespace framework {
class fgetkey;
}

namespace masters {

// The copy dialogs `ctmcopy`, `supcopy` and `goodref`: a modal window in the opener's session that asks for the
// code of an existing customer, supplier or goods item. The code box refuses a code that is not on file; OK
// hands back the code padded with blanks or cut to the code's width, quit an empty text.
class mastercopy : public framework::stdforms
{
    Q_OBJECT
public:
    struct Kind
    {
        QString name; // ctmcopy, supcopy, goodref
        QString caption;
        QString label;      // the code box's caption
        QString seekWindow; // the master's search window
        QString table;      // CTM, SUP, GOODS
        QString tag;
        QString keyField;
        int width = 10;
    };
    explicit mastercopy(const Kind &kind);

    framework::fgetkey *fgetkey1() const { return m_code; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *quitButton() const { return m_quit; }

    void confirm();
    void quit();

protected:
    bool Init(const QVariantList &args) override;

private:
    Kind m_kind;
    framework::fgetkey *m_code;
    QPushButton *m_ok;
    QPushButton *m_quit;
};

// The adjustment windows `scr_ctm`, `scr_goods` and `scr_sup` ("調整視窗") of the customer, goods and supplier
// windows: OK edits the field-caption program of the master window and compiles it; both options lead to the
// same program. The window stays open until its close button.
class scr_master : public framework::stdforms
{
    Q_OBJECT
public:
    explicit scr_master(const QString &name);
    QPushButton *okButton() const { return m_ok; }
    QPushButton *closeButton() const { return m_close; }
    void confirm();

protected:
    bool Init(const QVariantList &args) override;

private:
    QPushButton *m_ok;
    QPushButton *m_close;
};

void registerCopyAndAdjustmentWindows();

} // namespace masters
