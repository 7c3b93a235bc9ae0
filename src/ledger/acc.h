#pragma once

#include "ledger/voucherwindow.h"

class QPushButton;

namespace ledger {

// The transfer voucher window `acc` ("傳票資料管理系統"): a voucher of ACC and its lines of ACITEM in a private
// session, on the voucher windows' frame. Debit and credit lines; the balancing amount proposed (getNmark('3',349,1)),
// the memo copy mark, a line copied after the last (getNmark('3',351,1) "1"), a sample voucher's lines copied in
// ("複製"), the cash voucher rule, the header memo by getNmark('3',348,1), and the four cheque buttons by the menu
// layout and the rights. A cash voucher's ledger copy is shown but neither edited nor deleted here.
class acc : public VoucherWindow
{
    Q_OBJECT
public:
    acc();

    QPushButton *chequeButton(int n) const { return m_cheques.value(n); }

    void editDocument() override;
    void deleteDocument() override;
    // "複製": the lines of a sample voucher found by the voucher query.
    void copySample();
    // The grid's copy button.
    void copyLine();
    // A cheque button (0 應收票據 … 3 付票兌現).
    void openCheques(int n);

protected:
    QString refusalAfterClean(const std::vector<database::rules::VoucherAmounts> &lines, bool *toLines) const override;
    void fillHeader(engine::ViewCursor &header, const database::rules::VoucherTotals &totals) override;
    framework::SaveHooks saveHooks(bool adding, const QString &number) override;
    void memoLeft(engine::ViewCursor &lines, int row) override;
    void amountEntered(engine::ViewCursor &lines, int column) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool refusedAsCashCopy();

    QList<QPushButton *> m_cheques;
};

} // namespace ledger
