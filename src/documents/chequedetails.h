#pragma once

#include "framework/stdforms.h"

#include <QString>

class QCheckBox;

namespace engine {
class ViewCursor;
} // namespace engine
namespace framework {
class getkey;
class scmdbtn;
} // namespace framework

namespace documents {

// What sets the receipt's cheque dialog apart from the payment's: its window name, caption, the alias of the
// header view whose current row it edits, and the caption of the date the cheque was received or issued.
struct ChequeDialogKind
{
    QString name;
    QString caption;
    QString view;
    QString paydateCaption;
};
// `cashckin` "應收票據輸入視窗" over CASHIN_V, "收票日期".
const ChequeDialogKind &receiptChequeDialog();
// `cashckot` "應付票據輸入視窗" over CASHOUT_V, "付票日期".
const ChequeDialogKind &paymentChequeDialog();

// The cheque details of a receipt or payment: the one cheque the document carries in its own header fields,
// edited in place on the current row of the header view (every change goes into the row at once; the document's
// save stores it and makes the cheque row, its undo drops it). Opened modally with the window's state: the boxes
// take input only in states 1 and 3; in other states the dialog shows the row and changes nothing. While adding
// or editing, an empty date received or issued becomes the working date at the opening and an empty due date when
// its box is entered; the expected cashing date (read-only) becomes due date + expected days each time the days
// box is left, and nothing else computes it. The dialog checks nothing and shows no message; its OK button
// (`surebtn`) closes it, and nothing is handed back.
class ChequeDetailsDialog : public framework::stdforms
{
    Q_OBJECT
public:
    explicit ChequeDetailsDialog(const ChequeDialogKind &kind);

    framework::getkey *box(const QString &field) const;
    QCheckBox *outplaceBox() const { return m_outplace; }
    framework::scmdbtn *okButton() const { return m_ok; }

protected:
    // args: the caller's state, optionally the alias of the header view to edit in place of the kind's.
    bool Init(const QVariantList &args) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();
    // The header row the boxes write into: null outside states 1 and 3, while the boxes are filled, without a row.
    engine::ViewCursor *row() const;
    void write(const QString &field, const QString &text);
    void writeExpected();

    QString m_view;
    QList<QPair<framework::getkey *, QString>> m_boxes; // box, field
    framework::getkey *m_cashdate = nullptr;
    framework::getkey *m_cashday = nullptr;
    framework::getkey *m_pcashdate = nullptr;
    QCheckBox *m_outplace = nullptr;
    framework::scmdbtn *m_ok = nullptr;
    bool m_loading = false;
};

// Registers the dialog of a kind under its name.
void registerChequeDialog(const ChequeDialogKind &kind);

} // namespace documents
