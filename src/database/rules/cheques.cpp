/*
 * Keeps a document's cheque and its register row in step on save and delete, and cashes cheques in
 * batches. saveCheque asks chequeRefusal first and then hands over to writeCheque, which updates
 * the first row of that number or appends one. Save, write and delete demand a transaction already
 * open, while cashCheques opens its own. Failures come back as false or nullopt with the text in
 * `error`.
 */
#include "database/rules/cheques.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

struct ChequeTables
{
    QString header;  // CASHIN / CASHOUT
    QString cheques; // CHECKIN / CHECKOUT
    QString partner; // ctmno / supno
};

const ChequeTables &tables(SettlementSide side)
{
    static const ChequeTables receipt{u"CASHIN"_s, u"CHECKIN"_s, u"ctmno"_s};
    static const ChequeTables payment{u"CASHOUT"_s, u"CHECKOUT"_s, u"supno"_s};
    return side == SettlementSide::Receipt ? receipt : payment;
}

QString text(const QString &s)
{
    return engine::big5::rtrim(s);
}

// The register's first row of the cheque number (as a seek on its tag finds it) and the document it names.
struct RegisterRow
{
    qint64 recno = 0; // 0: none
    QString cashino;
};

// Three outcomes: nullopt when the read fails, recno 0 when the number is not registered,
// otherwise the row with the lowest recno, even if several share the number.
std::optional<RegisterRow> registerRow(engine::Database &db, const QString &table, const QString &checkno,
                                       QString *error)
{
    const auto rows = detail::selectRows(db, table, {u"recno"_s, u"cashino"_s},
                                         u"WHERE checkno = ? ORDER BY recno LIMIT 1"_s, {text(checkno)}, error);
    if (!rows)
        return std::nullopt;
    if (rows->empty())
        return RegisterRow{};
    return RegisterRow{rows->front().at(0).toLongLong(), detail::trimmed(rows->front().at(1))};
}

} // namespace

std::optional<QString> chequeRefusal(engine::Database &db, SettlementSide side, const ChequeHeader &current,
                                     QString *error)
{
    const ChequeTables &t = tables(side);
    if (side != SettlementSide::Receipt || text(current.checkno).isEmpty())
        return QString();
    const auto row = registerRow(db, t.cheques, current.checkno, error);
    if (!row)
        return std::nullopt;
    // The notes window proposes "0000" for a cheque no receipt brought in.
    if (row->recno == 0 || row->cashino.isEmpty() || row->cashino == u"0000"_s ||
        engine::big5::equal(row->cashino, text(current.cashino)))
        return QString();
    // A named receipt blocks the save only while its header exists, so a number left behind by a
    // vanished receipt can be used again.
    const auto other = detail::firstRecno(db, t.header, u"cashino = ?"_s, {row->cashino}, error);
    if (!other)
        return std::nullopt;
    return *other == 0 ? QString() : QString::fromUtf16(kChequeOfAnotherReceipt);
}

bool saveCheque(engine::Database &db, SettlementSide side, const ChequeHeader &current, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    if (text(current.checkno).isEmpty())
        return true;
    const auto refusal = chequeRefusal(db, side, current, error);
    if (!refusal)
        return false;
    // The refusal text itself becomes the error; an empty text means go ahead, unlike nullopt
    // above, where the check could not be made.
    if (!refusal->isEmpty())
        return detail::fail(error, *refusal);
    return writeCheque(db, side, current, error);
}

bool writeCheque(engine::Database &db, SettlementSide side, const ChequeHeader &current, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const ChequeTables &t = tables(side);
    if (text(current.checkno).isEmpty())
        return true;
    const auto row = registerRow(db, t.cheques, current.checkno, error);
    if (!row)
        return false;
    // These fields are written on both paths. State, number and datadate are added only for a new
    // row, so saving a document again does not put a cashed cheque back to state 1.
    std::vector<detail::FieldValue> values{
        {u"amount"_s, QVariant::fromValue(current.checkpay)},
        {u"cashdate"_s, current.cashdate},
        {t.partner, current.partner},
        {u"cashino"_s, current.cashino},
        {u"paybank"_s, current.paybank},
        {u"outplace"_s, current.outplace},
    };
    if (row->recno != 0)
        return detail::setRow(db, t.cheques, row->recno, values, error);
    values.push_back({u"checkno"_s, current.checkno});
    values.push_back({u"outchk"_s, QVariant::fromValue(Decimal::fromInt(1))});
    values.push_back({u"datadate"_s, current.datadate});
    if (side == SettlementSide::Payment) {
        const auto supplier = detail::selectRows(
            db, u"SUP"_s, {u"supname"_s}, u"WHERE supno = ? ORDER BY recno LIMIT 1"_s, {text(current.partner)}, error);
        if (!supplier)
            return false;
        // A supplier that is not found leaves the payee blank and does not stop the save.
        values.push_back({u"chksname"_s, supplier->empty() ? QString() : detail::trimmed(supplier->front().at(0))});
    }
    return detail::appendRow(db, t.cheques, values, error);
}

bool deleteCheque(engine::Database &db, SettlementSide side, const QString &cashino, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const ChequeTables &t = tables(side);
    // The number comes from the stored header, so this must run before that header is deleted;
    // afterwards nothing is found and the function returns true with the register row still there.
    const auto stored = detail::selectRows(db, t.header, {u"checkno"_s}, u"WHERE cashino = ? ORDER BY recno LIMIT 1"_s,
                                           {text(cashino)}, error);
    if (!stored)
        return false;
    if (stored->empty() || detail::trimmed(stored->front().at(0)).isEmpty())
        return true;
    // Matching cashino as well spares a row of the same number that another document has since
    // taken over.
    return db.exec(u"DELETE FROM %1 WHERE checkno = ? AND cashino = ?"_s.arg(t.cheques),
                   {detail::trimmed(stored->front().at(0)), text(cashino)}, error);
}

bool cashCheques(engine::Database &db, SettlementSide side, const QStringList &checknos,
                 const engine::LockWaitCallback &wait, QStringList *passedOver, QString *error)
{
    const ChequeTables &t = tables(side);
    if (passedOver)
        passedOver->clear();
    engine::Transaction tr(db, {u"CK"_s});
    if (!tr.ok())
        return detail::fail(error, tr.error());
    QStringList seen;
    bool ok = true;
    for (const QString &number : checknos) {
        const QString checkno = text(number);
        // Skipping repeats also keeps passedOver right: on a second pass the rows would already be
        // in state 2 and the number would be reported as passed over.
        if (checkno.isEmpty() || seen.contains(checkno))
            continue;
        seen << checkno;
        // Read under the batch's own write lock: what the other workstations stored since the list was read.
        const auto rows = detail::selectRows(db, t.cheques, {u"recno"_s, u"outchk"_s},
                                             u"WHERE checkno = ? ORDER BY recno"_s, {checkno}, error);
        if (!rows) {
            ok = false;
            break;
        }
        bool cashed = false;
        // Every row of the number is tried: with one row in state 2 and one in state 1, the first
        // is left alone, the second becomes 2, and the number counts as cashed.
        for (const QVariantList &r : *rows) {
            if (r.at(1).value<Decimal>() != Decimal::fromInt(1))
                continue;
            const qint64 recno = r.at(0).toLongLong();
            if (!db.lockRecord(t.cheques, recno, wait)) {
                ok = detail::fail(error, QString::fromUtf16(kChequeLockGivenUp));
                break;
            }
            if (!detail::setRow(db, t.cheques, recno, {{u"outchk"_s, QVariant::fromValue(Decimal::fromInt(2))}},
                                error)) {
                ok = false;
                break;
            }
            cashed = true;
        }
        // The breaks above leave only the row loop; this one ends the batch, so the commit below
        // is skipped.
        if (!ok)
            break;
        if (!cashed && passedOver)
            *passedOver << checkno;
    }
    if (ok && !tr.commit())
        ok = detail::fail(error, tr.error());
    // Comes after the commit, so that no other workstation gets a row before its new state is
    // stored, and is reached on failure as well.
    db.unlockTable(t.cheques);
    // After a failure no number was cashed, so a partial list of passed-over ones would mislead
    // the caller.
    if (!ok && passedOver)
        passedOver->clear();
    return ok;
}

} // namespace database::rules
