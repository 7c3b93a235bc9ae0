#pragma once

#include "database/rules/settlement.h"
#include "engine/database.h"
#include "engine/decimal.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace database::rules {

// What receipts (CASHIN, CASHTRA, CASHTRB against OUTP and OUTBACK) and payments (CASHOUT, CASHOTRA, CASHOTRB
// against INP and INPBACK) do to the documents they settle and, for receipts, to CTM.usecredit. Every function
// works inside the caller's transaction; the settled figures move by relative updates of the rows read there.
enum class SettlementSide { Receipt, Payment };

struct SettlementLine
{
    QString tradeno;
    engine::Decimal tpay; // written off, the discount part included
    engine::Decimal tdis; // the discount part
};

// A receipt or payment as far as its effects go: the partner (customer or supplier), totpay, the settlement
// lines and the returns it sets off (its ticked offset lines).
struct Settlement
{
    QString cashino;
    QString partner;
    engine::Decimal totpay;
    std::vector<SettlementLine> lines;
    QStringList offsetReturns;
    // A stored receipt's CASHIN.creditback: what its save took off the customer's used credit, and so what an
    // edit or a delete gives back (0 for a payment, for cash taken on the spot and for a receipt not stored).
    engine::Decimal creditback = {};
};

// The receipt or payment as stored (header, settlement lines, ticked offset lines); an empty Settlement with the
// number when nothing is stored.
std::optional<Settlement> storedSettlement(engine::Database &db, SettlementSide side, const QString &cashino,
                                           QString *error);

// One settlement line going in (sign +1) or taken back (−1) on the sale or purchase `tradeno`: moneypay moves by
// tpay − tdis and discount by tdis, then unpay = tamount − moneypay − discount and clsmark ("Y" when amount + tax
// equals moneypay + discount) are written. A document that does not exist changes nothing.
bool settleDocument(engine::Database &db, SettlementSide side, const QString &tradeno, const engine::Decimal &tpay,
                    const engine::Decimal &tdis, int sign, QString *error);

// Sets a return off whole (paymark 2, tpay = moneypay = tamount, tdis = discount = unpay = 0, clsmark "Y") or
// reopens it (paymark 1, tpay = tdis = moneypay = discount = 0, unpay = tamount, clsmark "N").
bool setReturnOffset(engine::Database &db, SettlementSide side, const QString &tradeno, bool offset, QString *error);

// Saving a receipt or payment, before its views are written: its stored effects are reversed (the stored lines
// taken back, the returns it set off reopened, for a receipt the stored creditback given back to the customer of
// the stored row), then `current` is applied (its lines with a number and a tpay other than 0, its offset returns,
// for a receipt totpay taken off the receipt's customer). Saving twice without change thus leaves everything as
// after the first save; changing a line's amount moves the document by the difference only. The caller passes
// the window's version (its `creditback` is not read) and gets in `creditback` what this save took off the used
// credit (totpay in whole units; 0 for a payment or a code without a customer row), which it writes into the
// header's creditback field with the header.
bool saveSettlement(engine::Database &db, SettlementSide side, const Settlement &current, engine::Decimal *creditback,
                    QString *error);
// Deleting a receipt or payment reverses its stored effects (a receipt gives back its stored creditback, so one
// made by cash taken on the spot leaves the used credit alone).
bool deleteSettlement(engine::Database &db, SettlementSide side, const QString &cashino, QString *error);

// The save stops when a line names a document of another partner: the message to show, or an empty text.
// A line whose document does not exist passes.
std::optional<QString> partnerMismatch(engine::Database &db, SettlementSide side, const QString &partner,
                                       const std::vector<SettlementLine> &lines, QString *error);

// Cash taken on the spot in the sales window, inside the caller's transaction, on the sale as read there: the
// cash handed over, capped at the sale's unpaid amount, raises its moneypay by a relative update (unpay and
// clsmark follow from the row as it then stands), the change is appended to its remark, and one receipt
// `cashino` (datadate = the sale's date; ctmno, curtype, exrate and monthsec of the sale; cashpay = totpay = the
// amount settled) with one settlement line for the sale is appended. Nothing else of the sale is written, so a
// change another workstation committed meanwhile is kept. The customer's used credit is not changed (the
// receipt's creditback stays 0). Refused
// with kCashNotPositive for cash of 0 or less and with kNothingOpen when nothing is unpaid.
bool takeCashOnTheSpot(engine::Database &db, const QString &tradeno, const QString &cashino,
                       const engine::Decimal &cash, int amountDecimals, CashTaken *taken, QString *error);

// The settlement check over the documents numbered `from` to `to` (inclusive, as text): each sale or purchase
// gets moneypay = Σ (tpay − tdis) and discount = Σ tdis over every settlement line that names it (0 and 0
// without lines), leaving unpay and clsmark as they are; each return of the range gets paymark 1, then 2 when a
// ticked offset line names it. A rebuild from the lines, inside the caller's transaction.
bool rebuildSettledAmounts(engine::Database &db, SettlementSide side, const QString &from, const QString &to,
                           QString *error);

} // namespace database::rules
