#pragma once

#include "framework/stdforms.h"
#include "inventory/carryforward.h"

class QPushButton;

namespace framework {
class getkey;
}

namespace inventory {

// The carry-forward wizard `clstran` ("資料帳款庫存結轉精靈處理"): a cut-off date (starting at today's system date)
// and three runs over it (carryforward.h): "執行結轉" replaces the trading documents of ST dated up to it by the
// opening documents, "銷貨刪除" and "進貨刪除" only delete the sales or the purchase side; "結束作業" closes. Each run
// asks its question first; after a run the window stays open, except when another program had the data open.
// Its own data session, state 3 (the date box takes input).
class clstran : public framework::stdforms
{
    Q_OBJECT
public:
    clstran();

    framework::getkey *dateBox() const { return m_date; }
    QPushButton *carryForwardButton() const { return m_carry; }
    QPushButton *salesDeletionButton() const { return m_sales; }
    QPushButton *purchaseDeletionButton() const { return m_purchases; }
    QPushButton *closeButton() const { return m_close; }
    const CarryForwardResult &lastResult() const { return m_last; }

protected:
    void load() override;

private:
    void run(CarryForwardKind kind);

    framework::getkey *m_date;
    QPushButton *m_carry;
    QPushButton *m_sales;
    QPushButton *m_purchases;
    QPushButton *m_close;
    CarryForwardResult m_last;
};

} // namespace inventory
