#pragma once

#include "ledger/voucherwindow.h"

class QLineEdit;
class QPushButton;

namespace ledger {

// The cash voucher window `cashacc` ("現金收支傳票資料管理系統"): a cash voucher of CASHACC with its lines of CACITEM
// in a private session, on the voucher windows' frame. Each line is a payment or a receipt on its counter account;
// the cash account ("現金科目") is set by New and by its button. Every save writes the voucher's ledger copy into
// ACC and ACITEM in the same transaction (the lines and a cash line taking their net), every delete removes it.
class cashacc : public VoucherWindow
{
    Q_OBJECT
public:
    cashacc();

    QLineEdit *cashAccountBox() const { return m_cashAccount; }
    QPushButton *cashAccountButton() const { return m_cashButton; }

    void deleteDocument() override;
    // The cash-account button: the accounts of the cash family listed, the one chosen (or the family's general
    // account when the list is quit) taken.
    void chooseCashAccount();

protected:
    void startDocument(engine::ViewCursor &header) override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    QString refusalBeforeClean(const std::vector<database::rules::VoucherAmounts> &lines) const override;
    QString refusalAfterClean(const std::vector<database::rules::VoucherAmounts> &lines, bool *toLines) const override;
    void fillHeader(engine::ViewCursor &header, const database::rules::VoucherTotals &totals) override;
    framework::SaveHooks saveHooks(bool adding, const QString &number) override;
    void memoLeft(engine::ViewCursor &lines, int row) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QLineEdit *m_cashAccount = nullptr;
    QPushButton *m_cashButton = nullptr;
};

} // namespace ledger
