#pragma once

#include "ledger/ledgerbooks.h"
#include "ledger/ledgerreportwindow.h"

namespace framework {
class chkbox;
class fgetkey;
class pchoice_w;
} // namespace framework

// The windows of the ledger's books (ledgerbooks.h builds their tables): the journal and the history journal, the
// account ledger and the history ledger, the continuous ledger, the cash book, the history memo search and the
// continuous voucher print. Each is a ledger report window (ledgerreportwindow.h) in its own session; its print
// bar's buttons run the book and hand it to the report output; nothing is written.
namespace ledger {

// `pacc` "日記帳列印" (statements 11/1) and `pacch` "歷史日記帳列印" (history 14/35): "查詢型態" by voucher date or by
// entry date, the period shown when the window opens from the headers' earliest and latest voucher date; `pacc`
// with the memo filter "摘        要". Layouts `rpacc`, `rpacch`.
class pacc : public LedgerReportWindow
{
    Q_OBJECT
public:
    explicit pacc(bool history);
    framework::stextbox *memoBox() const { return m_memo; } // null in the history journal
    void run(int mode, int first, int last, const QString &exportProgram) override;

private:
    bool m_history;
    framework::stextbox *m_memo = nullptr;
};

// `pditem` "分類明細帳查詢" (statements 11/3) and `pditemh` "歷史分類明細帳查詢" (history 14/36): one account's book
// over a period. Two account boxes "科目代號", one visible by "科目型態" (the detail box with `seekitem`, the general
// one with `seekitem1`), each refusing a code not in the chart; the history ledger's read-only year box "年度".
// Layouts `rpditem`, `rpditemH`.
class pditem : public LedgerReportWindow
{
    Q_OBJECT
public:
    explicit pditem(bool history);
    framework::fgetkey *detailBox() const { return m_detail; }
    framework::fgetkey *generalBox() const { return m_general; }
    framework::stextbox *yearBox() const { return m_year; } // null in the account ledger
    void run(int mode, int first, int last, const QString &exportProgram) override;

protected:
    bool Init(const QVariantList &args) override;

private:
    void showKind();
    void fillYear();

    bool m_history;
    framework::fgetkey *m_detail;
    framework::fgetkey *m_general;
    framework::stextbox *m_year = nullptr;
};

// `pditem1` "連續分類明細帳查詢" (statements 11/4): the book of every account of a code range, one output each in one
// printer job, with the notice of the account being built; F4 stops the run before and after each account.
// "月份小計" prints through `rpditem3`; the ledger option 3/250 "1" leaves out the books of the opening row alone.
class pditem1 : public LedgerReportWindow
{
    Q_OBJECT
public:
    pditem1();
    framework::pchoice_w *detailRange() const { return m_detail; }
    framework::pchoice_w *generalRange() const { return m_general; }
    framework::chkbox *monthly() const { return m_monthly; }
    void run(int mode, int first, int last, const QString &exportProgram) override;

private:
    void showKind();

    framework::pchoice_w *m_detail;
    framework::pchoice_w *m_general;
    framework::chkbox *m_monthly;
};

// `pcashlist` "現金帳" (statements 11/2): the cash book over a period that opens on today, through `rpcashlist`.
class pcashlist : public LedgerReportWindow
{
    Q_OBJECT
public:
    pcashlist();
    void run(int mode, int first, int last, const QString &exportProgram) override;
};

// `pdmemo` "歷史傳票摘要查詢" (history 14/37): the history lines whose memo holds "查詢摘要", through `rpdmemo`.
class pdmemo : public LedgerReportWindow
{
    Q_OBJECT
public:
    pdmemo();
    framework::stextbox *memoBox() const { return m_memo; }
    void run(int mode, int first, int last, const QString &exportProgram) override;

private:
    framework::stextbox *m_memo;
};

// `ppriacc` "連續傳票列印" (vouchers 10/3): every voucher of a number range "傳票代號 從" … "至" (the picker `seekacc`,
// preset with the smallest and largest number), each printed as the single-voucher print prints it, on the voucher
// form of the ledger settings, one output per voucher in one printer job.
class ppriacc : public LedgerReportWindow
{
    Q_OBJECT
public:
    ppriacc();
    framework::pchoice_w *numbers() const { return m_numbers; }
    void run(int mode, int first, int last, const QString &exportProgram) override;

private:
    framework::pchoice_w *m_numbers;
};

// Registers the eight windows, their adjustment windows and the account ledger's export end routine.
void registerBookWindows();

} // namespace ledger
