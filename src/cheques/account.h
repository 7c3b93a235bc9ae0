#pragma once

#include "masters/masterform.h"

namespace framework {
class combo;
class fgetkey;
class scmdbtn;
} // namespace framework

namespace cheques {

// `account` "銀行基本資料管理系統": the firm's bank accounts (ACCOUNT of the cheque database), one at a time in code
// order, through the document toolbar and the navigation bar. The code is refused when it is already stored,
// when the box is left and again inside the save's transaction, and blank at the save. The currency list puts
// the currency's rate into a rate of 0 only. The balances are typed; nothing computes them.
class account : public masters::MasterForm
{
    Q_OBJECT
public:
    explicit account(QWidget *parent = nullptr);
    framework::combo *currencyBox() const { return m_currency; }

    // The work of the window's own buttons (also for the tests).
    void search();
    void takeCurrencyRate();

protected:
    void openTables() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    framework::combo *m_currency = nullptr;
};

// `accousfmt` "帳戶主檔查詢視窗": one account-code box (seekaccount on F2, a code not on file refused); OK hands the
// code back when it is on file ("W資料不在檔內" otherwise, and nothing), blank when the box is; quit hands back
// "NOSHOW".
class accousfmt : public framework::stdforms
{
    Q_OBJECT
public:
    accousfmt();
    framework::fgetkey *codeBox() const { return m_code; }
    void ok();

private:
    framework::fgetkey *m_code;
};

// Registers `account`, `accousfmt`, `seekaccount`, `lookaccountbrs` (the masters' browse grid over a snapshot of
// every account, eight columns, each a sort choice) and the adjustment windows of the bank account and notes windows.
void registerAccountWindows();

} // namespace cheques
