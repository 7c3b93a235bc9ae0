#pragma once

#include "documents/headertotals.h"
#include "documents/periodlistwindow.h"

namespace framework {
class chkbox;
class getkey;
} // namespace framework

namespace payables {

// `ptdayi` "期間進貨總計報表" (modal): one row per goods of the ranges' purchase lines, returns deducted when
// "含退貨" is ticked; "S無資料" when nothing is selected.
class ptdayi : public documents::PeriodListWindow
{
    Q_OBJECT
public:
    ptdayi();
    framework::chkbox *withReturns() const { return m_withReturns; }
    void run(int mode, int first, int last, const QString &exportProgram) override;

private:
    framework::chkbox *m_withReturns;
};

// `pinptot` "期間進貨總計報表": one row per supplier of the purchase and return headers of a period of dates
// ("查詢期間", both boxes at today) or of billing months ("帳款月份", both at today's billing month); "S 查無資料"
// when nothing is selected.
class pinptot : public documents::HeaderTotalsWindow
{
    Q_OBJECT
public:
    pinptot();
};

// ptdayi and pinptot under their names.
void registerPurchaseTotalWindows();

} // namespace payables
