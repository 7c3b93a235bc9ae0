#pragma once

#include "ledger/voucherwindow.h"

class QPushButton;

namespace ledger {

// The history voucher window `hacc` ("歷史傳票資料查詢處理"): the vouchers of closed periods (HACC with their lines of
// HACITEM) on the voucher windows' frame, only read. Its views are read-only queries and it never leaves browsing: the
// toolbar shows only Search, Print, Adjust and Close, "範例傳票" stays disabled, the boxes and the lines take no input.
// The stored totals are shown until a debit or credit cell is left, which shows that column's sum. A voucher is
// matched to its lines by number alone, so two vouchers of one number each show the lines of both.
class hacc : public VoucherWindow
{
    Q_OBJECT
public:
    hacc();

    QPushButton *sampleButton() const { return m_sample; }

    // A history voucher is never added, edited, saved, undone or deleted here.
    void newDocument() override {}
    void editDocument() override {}
    bool saveDocument() override { return false; }
    void undoDocument() override {}
    void deleteDocument() override {}
    // cAccno emptied, the query `haccsfmt`: any text it leaves in cAccno shows that voucher, the first one when none
    // bears it (the look-up list's quit, "NOSHOW"); an empty cAccno (the query quit) stays where it was.
    void searchDocument() override;

protected:
    // (pad, bar[, voucher number]): with a number, the first voucher of that number (the first one when none).
    bool Init(const QVariantList &args) override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    QString refusalAfterClean(const std::vector<database::rules::VoucherAmounts> &lines, bool *toLines) const override;
    void fillHeader(engine::ViewCursor &header, const database::rules::VoucherTotals &totals) override;
    framework::SaveHooks saveHooks(bool adding, const QString &number) override;
    void memoLeft(engine::ViewCursor &lines, int row) override;

private:
    // The grid's current cell moved to (row, column): a debit or credit cell left shows its column's sum.
    void cellMoved(int row, int column);

    QPushButton *m_sample = nullptr;
    int m_row = -1, m_column = -1; // the grid's current cell
};

} // namespace ledger
