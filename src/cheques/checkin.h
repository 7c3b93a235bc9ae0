#pragma once

#include "cheques/chequekinds.h"
#include "masters/masterform.h"

class QLineEdit;

namespace framework {
class combo;
class fgetkey;
class getkey;
class opkey;
} // namespace framework

namespace cheques {

// `checkin` "應收票據處理" and `checkout` "應付票據處理": the notes receivable and payable one cheque at a time, in
// cheque-number order, through the document toolbar and the navigation bar; one class driven by the side's kind.
// A cheque is its number: a number already stored is refused when the box is left and again inside the save's
// transaction, a blank one at the save. New starts state 1 and document number "0000"; the expected cashing date
// follows when the due date or the days box is left after typing (not on a calendar pick); the payable side's
// supplier box rewrites the payee. Saves go through the framework's save of the one row (SaveHooks).
class NotesWindow : public masters::MasterForm
{
    Q_OBJECT
public:
    explicit NotesWindow(const ChequeKind &kind, QWidget *parent = nullptr);

    const ChequeKind &kind() const { return m_kind; }
    framework::fgetkey *partnerBox() const { return m_partner; }
    framework::combo *accountBox() const { return m_account; }
    framework::opkey *stateBox() const { return m_state; }
    QLineEdit *partnerNameBox() const { return m_partnerName; }
    QLineEdit *accountNameBox() const { return m_accountName; }
    framework::getkey *dateBox(const QString &field) const;

    // The work of the window's own buttons (also for the tests).
    void search();
    void browse();
    void partnerQuery();
    void pickDate(const QString &field);
    void print();

protected:
    void openTables() override;
    void afterShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startNew();
    bool leavePartner();
    void leaveAccount();
    void recomputeExpected();
    // The cheque of `number` shown (the last in number order when no cheque has it).
    void goToNumber(const QString &number);

    const ChequeKind &m_kind;
    framework::fgetkey *m_partner = nullptr;
    QLineEdit *m_partnerName = nullptr;
    framework::combo *m_account = nullptr;
    QLineEdit *m_accountName = nullptr;
    framework::opkey *m_state = nullptr;
    framework::getkey *m_datadate = nullptr;
    framework::getkey *m_cashdate = nullptr;
    framework::getkey *m_cashday = nullptr;
    framework::getkey *m_pcashdate = nullptr;
};

// Registers `checkin` and `checkout`.
void registerNotesWindows();

} // namespace cheques
