#pragma once

#include "ledger/ledgerreportwindow.h"

namespace ledger {

// The income statement `pincome` "損益表查詢" (statements 11/6): the profit and loss of a period "查詢期間: 從" … "至"
// by class with its accounts, the four margins and the percentages of operating revenue, under periodic inventory
// with the counted stock on the opening- and closing-inventory accounts (ledgerreports.h, incomeStatement), through
// `rpincome`.
class pincome : public LedgerReportWindow
{
    Q_OBJECT
public:
    pincome();
    void run(int mode, int first, int last, const QString &exportProgram) override;
};

} // namespace ledger
