#pragma once

#include "ledger/ledgerreportwindow.h"

namespace ledger {

// The trial balance `ptrial` "試算表" (statements 11/5): for a period "試算期間  從" … "至", every account with what
// the period brings forward, the period's debits and credits and the closing balance, in the detail or the general
// view, under periodic inventory with the stock adjustment (ledgerreports.h, trialBalance), through `rptrial`.
class ptrial : public LedgerReportWindow
{
    Q_OBJECT
public:
    ptrial();
    void run(int mode, int first, int last, const QString &exportProgram) override;
};

} // namespace ledger
