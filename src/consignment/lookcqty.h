#pragma once

#include "framework/stdforms.h"

namespace framework {
class showgrid;
}

namespace consignment {

// `lookcqty` "寄售庫存查詢": the display-only list of one customer's counter stock that the customer window copies
// into its session (alias in its `cSelectedAlias`): "貨品代號" and "寄售庫存". OK, a pick and quit all just close
// it; nothing is handed back.
class lookcqty : public framework::stdforms
{
    Q_OBJECT
public:
    lookcqty();
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::showgrid *m_list;
};

void registerCounterStockList();

} // namespace consignment
