#pragma once

#include "ledger/ledgerreportwindow.h"

namespace ledger {

// The balance sheets on one day "查詢日期  至": `passeta` "資產負債表查詢 [報告式]" (statements 11/7) assets,
// liabilities and equity one block under the other with the percentages of total assets, through `rpasseta`;
// `passetb` "資產負債表查詢 [帳戶式]" (11/8) assets beside liabilities and equity, through `rpassetb`
// (ledgerreports.h, balanceSheetReport and balanceSheetAccounts).
class passet : public LedgerReportWindow
{
    Q_OBJECT
public:
    enum Form { Report, Accounts };
    explicit passet(Form form);
    void run(int mode, int first, int last, const QString &exportProgram) override;

private:
    Form m_form;
};

} // namespace ledger
