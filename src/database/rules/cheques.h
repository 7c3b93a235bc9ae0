#pragma once

#include "database/rules/receipts.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/locks.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace database::rules {

// The cheque step of a receipt's or payment's save and delete: the one cheque the document carries in its header
// becomes, or takes over, its row of the cheque register (CHECKIN of the cheque database CK for receipts, CHECKOUT
// for payments), looked up by the cheque number alone. Every function works inside the caller's transaction (which
// writes CK beside ST). And the batch cashing of due cheques, which moves them from state 1 (not cashed) to 2.

// The document's header as far as its cheque goes: the caller passes the window's current header row.
struct ChequeHeader
{
    QString cashino;
    QString partner;          // ctmno of a receipt, supno of a payment
    QDate datadate;           // the document's date: a new cheque row's date received or issued
    QString checkno;          // blank: the document carries no cheque
    engine::Decimal checkpay; // the face amount
    QDate cashdate;           // the due date
    QString paybank;
    bool outplace = false;
};

// A receipt's cheque whose row in the register names another receipt that is stored: the save refuses.
inline constexpr char16_t kChequeOfAnotherReceipt[] = u"S 此票據號碼已屬其他收款單";

// Whether the current receipt's cheque may be saved: kChequeOfAnotherReceipt when the register's row of its number
// names another receipt that CASHIN holds, else an empty text (no cheque, a new number, the receipt's
// own row, a row entered in the notes window — document number blank or "0000" — or one whose receipt is gone).
// Payments take every row over: always empty. nullopt with `error` when the tables cannot be read.
std::optional<QString> chequeRefusal(engine::Database &db, SettlementSide side, const ChequeHeader &current,
                                     QString *error);

// Saving: with a cheque number, the register's first row of that number takes the document's amount, due date,
// partner, number, bank and out-of-town mark (its state, date and the rest stay), or a row is appended with those,
// the cheque number, state 1 (not cashed) and the document's date; a new payable row also gets the supplier's name
// (SUP.supname) as payee. Text is cut to the register's fields (CHECKOUT.paybank 20, chksname 40). A row of a number
// the document held before stays as it is. A receipt refused by chequeRefusal fails with its message.
bool saveCheque(engine::Database &db, SettlementSide side, const ChequeHeader &current, QString *error);
// The same without the refusal: the register's row of the number is taken over whoever holds it (the rows a new
// cheque database starts with, made from the stored documents).
bool writeCheque(engine::Database &db, SettlementSide side, const ChequeHeader &current, QString *error);

// Deleting: the caller passes the document number; the stored header's cheque number is read here, and the rows
// of that number that name this document are removed, whatever their state.
bool deleteCheque(engine::Database &db, SettlementSide side, const QString &cashino, QString *error);

// Batch cashing: every row of the listed cheque numbers (blank ones stand for nothing) that is still in state 1 is
// set to 2, in one transaction of its own, all or none; a row another workstation has bounced, voided or cashed
// since the list was read keeps its state, and a number none of whose rows is still in state 1 is passed over
// (named in `passedOver`, in the order given). Each row is locked before it changes: a row another workstation
// holds locked is waited for through `wait` (the lock message), and given up there the whole batch is refused
// with kChequeLockGivenUp and nothing changes. False with `error` when the batch cannot be written.
inline constexpr char16_t kChequeLockGivenUp[] = u"S目前記錄被鎖定,請重試";
bool cashCheques(engine::Database &db, SettlementSide side, const QStringList &checknos,
                 const engine::LockWaitCallback &wait, QStringList *passedOver, QString *error);

} // namespace database::rules
