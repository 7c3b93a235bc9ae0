#pragma once

#include "cheques/chequekinds.h"
#include "cheques/chequelists.h"
#include "documents/printoutput.h"
#include "framework/stdforms.h"

namespace framework {
class fgetkey;
class getkey;
class opkey;
class pchoice_w;
class pchoice_x;
class prtseter;
} // namespace framework

namespace cheques {

// What one output request of a cheque print handed to the report output: the layout, the rows and the variables.
struct ChequeRun
{
    QString layout;
    documents::PrintRows rows;
    QVariantMap values;
};

// The period cheque lists `pckin` "期間應收票據列印" and `pckout` "期間應付票據報表列印": a period "查詢期間 從" … "至"
// (the earliest and latest due date on file, whatever the basis), a partner range, the state "票據狀況", the date
// the period applies to "資料類別", one bank account (blank: every one) and, pckout, the order "排序方式". The run
// selects (periodCheques) and hands the rows to rpckin / rpckout; nothing selected shows "W無此資料". The window
// works in its own session, rests in state 3 and changes no stored data.
class pck : public framework::stdforms
{
    Q_OBJECT
public:
    explicit pck(const ChequeKind &kind);
    framework::pchoice_x *period() const { return m_period; }
    framework::pchoice_w *partners() const { return m_partners; }
    framework::opkey *stateOption() const { return m_state; }
    framework::opkey *basisOption() const { return m_basis; }
    framework::opkey *sortOption() const { return m_sort; } // pckout only
    framework::fgetkey *bankBox() const { return m_bank; }
    framework::prtseter *printBar() const { return m_bar; }
    PeriodInputs inputs() const;
    void run(int mode, int first, int last, const QString &exportProgram);
    // What the last run handed to the output; no layout when it sent nothing.
    const ChequeRun &lastRun() const { return m_last; }

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    const ChequeKind &m_kind;
    framework::pchoice_x *m_period;
    framework::pchoice_w *m_partners;
    framework::opkey *m_state;
    framework::opkey *m_basis;
    framework::opkey *m_sort = nullptr;
    framework::fgetkey *m_bank;
    framework::prtseter *m_bar;
    ChequeRun m_last;
};

// The age list `pckage` "應收票齡分析表": the received cheques due on or after "起始日期" (today when it opens), the
// type "報表類型" 已兌 / 未兌 / 全部 (never a bounced cheque), by due date, to rpckage with dInitdate and nPtype; the
// layout derives the ages. Nothing selected: "S無此期間資料".
class pckage : public framework::stdforms
{
    Q_OBJECT
public:
    pckage();
    framework::getkey *startBox() const { return m_start; }
    framework::opkey *typeOption() const { return m_type; }
    framework::prtseter *printBar() const { return m_bar; }
    void run(int mode, int first, int last, const QString &exportProgram);
    const ChequeRun &lastRun() const { return m_last; }

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    framework::getkey *m_start;
    framework::opkey *m_type;
    framework::prtseter *m_bar;
    ChequeRun m_last;
};

// The sign-for receipts `pchksign` "票據簽收單列印": the issued cheques of a number range "票據號碼 從" … "至" (the
// lowest and highest number on file; a number not on file refused), whatever their state. "一般" runs rpchksign2 once
// per cheque with that cheque's values (signVariables), all in one report batch, so printing them is one printer
// job; "2張" runs rpchksign3 and "支票套印" rpcheckout once over them all. Nothing selected: "W無此資料". Modal, in a
// session of its own.
class pchksign : public documents::DocumentPrintWindow
{
    Q_OBJECT
public:
    pchksign();
    framework::pchoice_w *numbers() const { return m_numbers; }
    framework::opkey *typeOption() const { return m_type; }
    framework::prtseter *printBar() const { return m_bar; }
    void run(int mode, int first, int last, const QString &exportProgram);
    // Every output request of the last run, in order.
    const QList<ChequeRun> &lastRuns() const { return m_runs; }

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    framework::pchoice_w *m_numbers;
    framework::opkey *m_type;
    framework::prtseter *m_bar;
    QList<ChequeRun> m_runs;
};

// The cheque overprint `pcheckout` "應付票據列印", opened by the notes-payable window's Print with its cheque's
// number: the cheques of the number in "票據號碼" (any number, also one not on file, which prints an empty table)
// through rpcheckout (17.5 × 8.5 cm), with the decimals and cBomdec. Modal, in the opener's session and rights.
class pcheckout : public documents::DocumentPrintWindow
{
    Q_OBJECT
public:
    pcheckout();
    framework::fgetkey *numberBox() const { return m_number; }
    framework::prtseter *printBar() const { return m_bar; }
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::fgetkey *m_number;
    framework::prtseter *m_bar;
};

// The prints and their adjustment windows (scr_pckin, scr_pckout, scr_pckage, scr_pchksign, scr_pcheckout).
void registerChequePrintWindows();

} // namespace cheques
