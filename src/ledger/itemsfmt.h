#pragma once

#include "framework/stdforms.h"

namespace framework {
class fgetkey;
class scmdbtn;
class showgrid;
} // namespace framework

namespace ledger {

// The session variable through which the account query and the account list hand an account code back.
inline constexpr char16_t kItemnoVariable[] = u"cItemno";

// `itemsfmt` "科目代號查詢視窗": the chart window's search conditions, one code box ("科目代號", the picker seekitem,
// any text taken) in the opener's session. OK takes the typed text, trimmed, and looks for the accounts whose code
// begins with it: none shows "S無此查詢資料" and the window stays open; one leaves the typed text in `cItemno`;
// several open `lookitems`, whose choice replaces it. Quit leaves "NOSHOW" and two blanks.
class itemsfmt : public framework::stdforms
{
    Q_OBJECT
public:
    itemsfmt();
    framework::fgetkey *codeBox() const { return m_code; }
    framework::scmdbtn *okButton() const { return m_ok; }
    void ok();
    void quit();

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::fgetkey *m_code;
    framework::scmdbtn *m_ok;
    framework::scmdbtn *m_quit;
};

// The accounts whose code begins with `text` (one or more) listed by `lookitems` from `opener`, in code order: a
// choice puts its code into the opener's `cItemno`, quit leaves it.
void listAccountsBeginning(framework::stdforms *opener, const QString &text);

// `lookitems` "會計科目資料瀏覽視窗": lists the cursor (alias, the first argument) of accounts the caller made, with
// "科目代號" and "科目名稱"; a choice puts the first eight characters of the code into `cItemno`, quit leaves it.
class lookitems : public framework::stdforms
{
    Q_OBJECT
public:
    lookitems();
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::showgrid *m_list;
};

} // namespace ledger
