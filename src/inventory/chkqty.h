#pragma once

#include "database/rules/stock.h"
#include "framework/stdforms.h"

#include <functional>

class QPushButton;

namespace inventory {

// The stock recalculation `chkqty` ("重新計算庫存數"): the maintenance tool that rebuilds the stock figures from the
// document lines whenever they have drifted from them. "重新計算庫存" rebuilds DGOODS and GOODS.quantity
// (database::rules::recalculateStock), "重新計算寄售庫存" the counter stock CGOODS.tradeqty (rebuildCounterStock),
// "會計總帳匯入" opens the ledger import `accin`, "結束" closes. No question, no exclusive use, no activity-log row;
// both runs can be repeated while the window is open. The shared default session.
class chkqty : public framework::stdforms
{
    Q_OBJECT
public:
    chkqty();

    QPushButton *stockButton() const { return m_stock; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *ledgerImportButton() const { return m_ledgerImport; }
    QPushButton *counterButton() const { return m_counter; }

private:
    void runStock();
    void runCounterStock();
    using Rebuild = std::function<bool(engine::Database &, QString *, const database::rules::StockNotice &)>;
    void runRebuild(const Rebuild &rebuild, const char *what);

    QPushButton *m_stock;
    QPushButton *m_close;
    QPushButton *m_ledgerImport;
    QPushButton *m_counter;
};

} // namespace inventory
