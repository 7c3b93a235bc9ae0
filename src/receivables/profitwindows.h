#pragma once

#include "documents/headertotals.h"
#include "documents/periodlistwindow.h"
#include "receivables/profitreports.h"

#include <vector>

namespace framework {
class chkbox;
class opkey;
} // namespace framework

// The gross-profit and sales-totals report windows on the kit's period list window: `pprofit`, `pdcgpro`,
// `pctmtotc`, `psaltot1` and `poutptot`, each resting in state 3 with its own session; what they build is
// profitreports.* (no widgets).
namespace receivables {

// `pprofit` "鎖貨毛利分析表列印": goods and "銷售期間"; "W無此資料" when nothing is selected.
class pprofit : public documents::PeriodListWindow
{
    Q_OBJECT
public:
    pprofit();
    void run(int mode, int first, int last, const QString &exportProgram) override;
};

// `pdcgpro` "貨品銷貨總計報表" (modal): "銷貨期間", customers, goods, warehouses (the start empty: every code),
// "含退貨" and "印成本". Without costs one report ("S 查無資料" when empty); with them one output per warehouse in
// ascending code, all in one printer job, and nothing at all when nothing is selected.
class pdcgpro : public documents::PeriodListWindow
{
    Q_OBJECT
public:
    pdcgpro();
    framework::chkbox *withReturns() const { return m_withReturns; }
    framework::chkbox *withCost() const { return m_withCost; }
    void run(int mode, int first, int last, const QString &exportProgram) override;
    // The warehouses the last run with costs output, in order.
    const std::vector<WarehouseSales> &lastWarehouses() const { return m_lastWarehouses; }

private:
    framework::chkbox *m_withReturns;
    framework::chkbox *m_withCost;
    std::vector<WarehouseSales> m_lastWarehouses;
};

// `pctmtotc` "客戶毛利總計分析表" and `psaltot1` "業務銷售利潤統計表" (modal; "報表格式" with or without the cost
// columns and "含退貨"): the groups ranked "依銷售利潤" or "依毛利率"; "W無此資料" when nothing is selected.
class GroupProfitWindow : public documents::PeriodListWindow
{
    Q_OBJECT
public:
    explicit GroupProfitWindow(ProfitGroup group);
    framework::opkey *format() const { return m_format; }            // psaltot1 only
    framework::chkbox *withReturns() const { return m_withReturns; } // psaltot1 only
    void run(int mode, int first, int last, const QString &exportProgram) override;

private:
    ProfitGroup m_group;
    framework::opkey *m_format = nullptr;
    framework::chkbox *m_withReturns = nullptr;
};

// `poutptot` "期間銷貨總計報表": one row per customer of the sales and return headers by dates or billing months;
// "S 查無資料" when nothing is selected.
class poutptot : public documents::HeaderTotalsWindow
{
    Q_OBJECT
public:
    poutptot();
};

// The five windows under their names, with their adjustment windows.
void registerProfitWindows();

} // namespace receivables
