#pragma once

#include "framework/stdforms.h"
#include "ledger/ledgerclose.h"

namespace framework {
class pchoice_x;
class scmdbtn;
class slabel;
class stextbox;
} // namespace framework

namespace ledger {

// The period-end closing `trans` "期末結轉開帳處理" (modal, the shared default session): the period "期末結轉期間:
// 從" … "至", whose start (the earliest voucher line, not editable) and end (the latest, which the user may change)
// are set each time the period is entered; under periodic inventory leaving it shows the stock values "期初存貨" and
// "期末存貨" (hidden until found). OK runs closePeriod (no question asked); quit closes the window, as does OK when
// another program has the ledger open.
class trans : public framework::stdforms
{
    Q_OBJECT
public:
    trans();

    framework::pchoice_x *period() const { return m_period; }
    framework::stextbox *startBox() const;
    framework::stextbox *endBox() const;
    framework::stextbox *openingStockBox() const { return m_opening; }
    framework::stextbox *closingStockBox() const { return m_closing; }
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }
    const ClosingResult &lastResult() const { return m_last; }

    // The period's dates as the data stands (entering the period).
    void fillPeriod();
    // The stock values of the period (leaving it), under periodic inventory.
    void showStock();
    void ok();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStockBoxes(bool opening, bool closing);

    framework::pchoice_x *m_period;
    framework::slabel *m_openingLabel;
    framework::stextbox *m_opening;
    framework::slabel *m_closingLabel;
    framework::stextbox *m_closing;
    framework::scmdbtn *m_ok;
    framework::scmdbtn *m_quit;
    ClosingResult m_last;
};

} // namespace ledger
