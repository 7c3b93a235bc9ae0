#pragma once

#include "database/rules/vouchers.h"
#include "documents/documentwindow.h"
#include "framework/savedelete.h"

#include <QHash>
#include <QString>

#include <vector>

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace framework {
class getkey;
}

namespace ledger {

// What the transfer voucher window `acc` and the cash voucher window `cashacc` share, on the kit's document window:
// a voucher's header (number, voucher and entry dates with their calendars, attachments, main memo, the two totals)
// over its lines (line number, account, its name, memo, two amounts), the ledger's numbering (previewed when the
// voucher date is left while adding, taken at save), the line aids (the line number, the account completed and
// looked up, the phrase window, the memo copy mark) and the save in its order: the lines cleaned and dropped by the
// line setting, the voucher's refusals, the line limit, only then the number, the lines numbered 1, 2, 3 …, the
// header's memo and totals, and the write through the framework's document save with the voucher writer's checks.
class VoucherWindow : public documents::DocumentWindow
{
    Q_OBJECT
public:
    struct VoucherKind
    {
        bool cash = false;
        // The kit's kind of the vouchers: the number box's table, tag and picker, the search and the browse grid.
        documents::DocKind find = documents::DocKind::Voucher;
        QString debitCaption, creditCaption;
        QString memoCaption;
        // The views opened as read-only queries: nothing is ever written through them.
        bool readOnly = false;
    };

    enum Column { ColLineNo, ColAccount, ColName, ColMemo, ColDebit, ColCredit };

    framework::xbrowse *browse() const { return lineGrid(); }
    QLineEdit *totalBox(int n) const { return n == 0 ? m_totalA : m_totalB; }
    // Whether the ledger's numbering draws the number from the voucher date (getNmark('3',243,1) "0", "2", "3").
    bool datedNumbers() const { return m_dated; }

    void newDocument() override;
    void editDocument() override;
    void undoDocument() override;
    bool saveDocument() override;
    void searchDocument() override;

    // The line aids as the grid runs them (also for the tests).
    void enterCell(int row, int column);
    void cellEdited(int row, int column);
    void cellDoubleClick(int row, int column);
    // The totals of the lines shown under "總計".
    void recompute();

protected:
    // A window of the header view `header` over the line view `lines` (their views' names upper case), printed by
    // `print`; the voucher number in `cAccno`.
    VoucherWindow(const QString &setName, const QString &caption, const QString &header, const QString &lines,
                  const QString &print, VoucherKind voucher);

    void load() override;
    void showOwnBoxes(engine::ViewCursor &header, bool row) override;
    void writeOwnBoxes() override;
    void startDocument(engine::ViewCursor &header) override;
    void previewNumber() override;
    void afterUndo() override;

    // Builds the window: the header, `ownHeader` boxes of the member in the header's second row, the grid, the
    // totals, `buttons` under the grid, the bottom bar.
    void buildWindow(const QList<QWidget *> &ownHeader, const QList<QWidget *> &buttons);
    QGridLayout *headerGrid() const { return m_header; }

    // --- the member's rules of the save ---------------------------------------------------------------------------
    // Before any line is dropped (the cash voucher's line with both amounts); empty: none.
    virtual QString refusalBeforeClean(const std::vector<database::rules::VoucherAmounts> &lines) const
    {
        Q_UNUSED(lines)
        return {};
    }
    // After the clean-up, before the number: the kind's refusal of the remaining lines; `toLines` set when the
    // focus goes back to the grid's first column.
    virtual QString refusalAfterClean(const std::vector<database::rules::VoucherAmounts> &lines,
                                      bool *toLines) const = 0;
    // The header's memo and totals written before the save.
    virtual void fillHeader(engine::ViewCursor &header, const database::rules::VoucherTotals &totals) = 0;
    // The writer's steps in the save's transaction.
    virtual framework::SaveHooks saveHooks(bool adding, const QString &number) = 0;
    // The memo of line `row` just left (the copy mark).
    virtual void memoLeft(engine::ViewCursor &lines, int row) = 0;
    // Entering an amount cell (the transfer voucher's proposal).
    virtual void amountEntered(engine::ViewCursor &lines, int column)
    {
        Q_UNUSED(lines)
        Q_UNUSED(column)
    }

    // The lines' amounts as the rules read them (in the view's order); the view's pointer is left on its first row.
    std::vector<database::rules::VoucherAmounts> lineAmounts() const;
    // The memo of the n-th line (1-based) in the grid's order; nullopt when there is none.
    std::optional<QString> memoOfLine(int n) const;
    // The answer of the query window as a voucher to show: cAccno (or the window's reply); "NOSHOW…" none.
    void showAnswer(const std::optional<QString> &reply);
    bool canEnter() const;

    VoucherKind m_voucher;
    bool m_dated = false;
    framework::getkey *m_indate = nullptr;
    framework::getkey *m_memo = nullptr;
    framework::getkey *m_pno = nullptr;
    QLineEdit *m_totalA = nullptr;
    QLineEdit *m_totalB = nullptr;

private:
    void buildGrid();
    bool dateLeft();
    void pickDate(const QString &field);
    // While adding in a dated format the number, the grid, the attachments box and the toolbar wait for the date.
    void waitForDate(bool waiting);
    void checkAccount(int row);
    QString accountName(const QString &code);

    QHash<QString, QString> m_names; // the chart's names of the codes shown
    QGridLayout *m_header = nullptr;
};

} // namespace ledger
