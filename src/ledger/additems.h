#pragma once

#include "framework/stdforms.h"

namespace framework {
class combo;
class fgetkey;
class getkey;
class scmdbtn;
class stextbox;
} // namespace framework

namespace ledger {

// `additems` "新增會計科目視窗": the quick creation of accounts behind the chart window's "新增", in its session:
// code ("科目代號", the picker seekitem, any text taken), name, balance side ("+/-") and class ("類別代號", the
// classes of KIND, with the class's name beside). OK adds the account with zero opening balances, unless its code
// is on file or blank, then asks "Y存檔完成,是否繼續新增?": Yes clears the entries for the next account, No
// closes. A refused or failed OK keeps the entries. Quit clears them and closes.
class additems : public framework::stdforms
{
    Q_OBJECT
public:
    additems();
    framework::fgetkey *codeBox() const { return m_code; }
    framework::getkey *nameBox() const { return m_name; }
    framework::getkey *signBox() const { return m_sign; }
    framework::combo *kindBox() const { return m_kind; }
    framework::stextbox *kindNameBox() const { return m_kindName; }
    framework::scmdbtn *okButton() const { return m_ok; }
    void ok();

protected:
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    void clearEntries();
    QString chosenKind() const;
    void showKindName();

    framework::fgetkey *m_code;
    framework::getkey *m_name;
    framework::getkey *m_sign;
    framework::combo *m_kind;
    framework::stextbox *m_kindName;
    framework::scmdbtn *m_ok;
    framework::scmdbtn *m_quit;
    bool m_ownKind = false; // the class table was opened here, not by the opener
};

} // namespace ledger
