#pragma once

#include <QString>

namespace engine {
class Database;
}

namespace posting {

struct RunMember;

// Deletes the transfer `tranno` of a run: its header, its documents and its voucher lines, in one transaction of
// SG. Nothing else changes: its vouchers stay in the ledger and its documents keep their voucher numbers (taking the
// stamps back alone would let the documents be posted twice), and no counter gives a number back. False with
// `error` when the transaction failed (nothing deleted) or no such transfer is stored.
bool deleteTransfer(engine::Database &db, const RunMember &member, const QString &tranno, QString *error);

} // namespace posting
