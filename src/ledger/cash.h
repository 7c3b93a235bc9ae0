#pragma once

#include "documents/documentwindow.h"

#include <QHash>

class QLineEdit;

namespace ledger {

// The receipts-and-payments document `cash` "收支帳款管理系統" of RC, registered by name only: a header (number
// "收支單號", date "傳票日期", the settlement and prepayment numbers shown only, the receipt and payment totals) over
// twelve line columns (account from COSTI with its name, memo, receipt, payment, cheque number, cashing date, bank,
// face amount, customer from CTM with the name written into the line). Numbered by `cashDocumentNumber`: previewed at
// New and when the date is left while adding (an empty date asks "X進貨日期未輸入", OK keeps the focus), taken at
// save only for a new document. The save drops the lines numbered 0 or without an account, writes the number and date
// into the rest and runs the framework's document save over CASH_V and CASHI_V (one transaction, RC); a failed save
// keeps every entry. The delete asks the framework's "是否確定刪除?" and frees the settlement (RCASHIN) and prepayment
// (PREOUT) rows the document took, in the delete's transaction. Search and browse are the kit's finders of
// `documents::DocKind::ReceiptPayment` (`cashsfmt` answering in `lcTradeno`, `lookcashbrs` in `cTradeno`); print
// `pcashfmt` (the number in `cTradeno`).
class cash : public documents::DocumentWindow
{
    Q_OBJECT
public:
    enum Column {
        ColLineNo,
        ColAccount,
        ColAccountName,
        ColMemo,
        ColReceipt,
        ColPayment,
        ColCheque,
        ColCashDate,
        ColBank,
        ColFace,
        ColCustomer,
        ColCustomerName
    };

    cash();

    QLineEdit *totalBox(int n) const { return n == 0 ? m_totalA : m_totalB; }
    QLineEdit *settlementBox() const { return m_cashino2; }
    QLineEdit *prepaymentBox() const { return m_cashino; }

    void newDocument() override;
    bool saveDocument() override;
    void deleteDocument() override;

protected:
    void load() override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    void startDocument(engine::ViewCursor &header) override;
    void previewNumber() override;
    void afterUndo() override;

private:
    void buildGrid();
    bool dateLeft();
    bool numbered() const;
    void enterCell(int row, int column);
    void cellEdited(int row, int column);
    void pick(int row, int column);
    // A code of the line checked against its table ("此資料不在檔內" and emptied when it is not there).
    bool checkCode(int row, int column, const QString &table, const QString &field, int width);
    void recompute();
    QString accountName(const QString &code);

    QLineEdit *m_cashino2 = nullptr;
    QLineEdit *m_cashino = nullptr;
    QLineEdit *m_totalA = nullptr;
    QLineEdit *m_totalB = nullptr;
    QHash<QString, QString> m_names;
};

} // namespace ledger
