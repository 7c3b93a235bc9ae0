#pragma once

#include "engine/database.h"
#include "engine/decimal.h"

#include <QString>

namespace database::rules {

// CTM.usecredit, the customer's running balance of credit taken, in whole units: the totals of its sales less the
// settlement totals of its receipts. It changes only inside a sale's or a receipt's save or delete, by relative
// updates of the customer's row; sales returns, cash taken on the spot, consignment sales and the carry-forward
// leave it alone, nothing recomputes it, and it may go below zero.

// Adds `delta`, rounded to a whole unit (halves away from zero), to the used credit of the customer's first row;
// a code without a customer row changes nothing. Inside the caller's transaction. `added`, when given, gets what
// was added (the rounded delta, 0 without a customer row).
bool addUsedCredit(engine::Database &db, const QString &ctmno, const engine::Decimal &delta, QString *error,
                   engine::Decimal *added = nullptr);

// Saving a sale from a sales window: the tamount the sale had when last saved (read from OUTP inside the
// transaction, before the window writes its views; 0 for a new sale) is taken off the customer it was saved
// under, and the new total is added to the document's customer. Moving a sale to another customer thus lowers
// the first customer's used credit by the old total and raises the second's by the new one.
bool saveSaleCredit(engine::Database &db, const QString &tradeno, const QString &ctmno, const engine::Decimal &tamount,
                    QString *error);
// Deleting a sale: its stored total is taken off its customer.
bool deleteSaleCredit(engine::Database &db, const QString &tradeno, QString *error);

} // namespace database::rules
