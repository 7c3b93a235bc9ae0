#pragma once

#include "engine/catalogue.h"

namespace engine {
class Database;
}

namespace database {

// The cheque database CK as its builder creates it: the bank accounts ACCOUNT, the notes receivable CHECKIN and the
// notes payable CHECKOUT (fields in stored order), their ten tags in creation order following the table order (all
// plain: a cheque is its number, but two workstations adding one number at once can both store it), and the three
// read-only search views ACCOUNT_SV, CHECKIN_SV, CHECKOUT_SV. Built once; the names, types and widths are the
// contract through which saved rows are reloaded after a structure update.
const engine::DatabaseDef &ckDatabase();

// The rows a new cheque database starts with in a folder that already holds receipts and payments: the cheque of
// every stored CASHIN and CASHOUT header with a cheque number becomes its register row, as the document's save
// would have made it (documents in number order, so a number two documents carry ends with the later one). A
// register that holds rows already is left as it is, so a second run adds nothing. False with `error` when the
// rows cannot be read or written.
bool addDocumentCheques(engine::Database &db, QString *error);

} // namespace database
