/*
 * Carries the effects of receipts and payments over to the documents and returns they settle and,
 * for receipts, to the customer's used credit. One code path serves both sides, with the table
 * names looked up by side. A save or delete loads the stored settlement and applies it with sign
 * −1; a save then applies the window's version with +1. Cash on the spot reuses the per-document
 * step, while the rebuild computes its sums afresh from the lines. The writing functions need an
 * open transaction and can return false after some writes, so the caller must then roll back.
 */
#include "database/rules/receipts.h"

#include "database/rules/credit.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

// Filled by position in tables(): the order of the members must match both initialisers there, and
// as all are QString a swap would still compile.
struct SideTables
{
    QString header;    // CASHIN / CASHOUT
    QString lines;     // CASHTRA / CASHOTRA
    QString offsets;   // CASHTRB / CASHOTRB
    QString partner;   // ctmno / supno
    QString documents; // OUTP / INP
    QString returns;   // OUTBACK / INPBACK
    QString mismatch;  // the message when a line's document belongs to another partner
};

// Both sets are built once and live as long as the program, so callers may keep references to
// their texts.
const SideTables &tables(SettlementSide side)
{
    static const SideTables receipt{u"CASHIN"_s,
                                    u"CASHTRA"_s,
                                    u"CASHTRB"_s,
                                    u"ctmno"_s,
                                    u"OUTP"_s,
                                    u"OUTBACK"_s,
                                    u"S 客戶代號與明細銷貨資料不合,請檢查,或重代銷貨資料"_s};
    static const SideTables payment{u"CASHOUT"_s,
                                    u"CASHOTRA"_s,
                                    u"CASHOTRB"_s,
                                    u"supno"_s,
                                    u"INP"_s,
                                    u"INPBACK"_s,
                                    u"S 廠商代號與明細進貨資料不合,請檢查,或重代進貨資料"_s};
    return side == SettlementSide::Receipt ? receipt : payment;
}

bool blank(const QString &s)
{
    return engine::big5::rtrim(s).isEmpty();
}

// Lines the window keeps at save: a document number and an amount other than 0.
bool kept(const SettlementLine &l)
{
    return !blank(l.tradeno) && !l.tpay.isZero();
}

// Takes a stored receipt's or payment's effects back (sign −1: a receipt gives back its creditback) or applies the
// window's version (+1: a receipt takes its totpay, what it took going into *taken).
bool applySettlement(engine::Database &db, SettlementSide side, const Settlement &s, int sign, QString *error,
                     Decimal *taken = nullptr)
{
    // The same filter serves both directions, so a line skipped when it was applied is skipped
    // again when it is taken back.
    for (const SettlementLine &l : s.lines)
        if (kept(l) && !settleDocument(db, side, l.tradeno, l.tpay, l.tdis, sign, error))
            return false;
    for (const QString &r : s.offsetReturns)
        if (!blank(r) && !setReturnOffset(db, side, r, sign > 0, error))
            return false;
    // Payments end here, and so does a receipt without a customer code; *taken then keeps the
    // value the caller gave it.
    if (side != SettlementSide::Receipt || blank(s.partner))
        return true;
    // The reversal uses the stored creditback, not totpay: a receipt that took nothing off the
    // credit must give nothing back.
    if (sign < 0)
        return s.creditback.isZero() || addUsedCredit(db, s.partner, s.creditback, error);
    Decimal added;
    if (!addUsedCredit(db, s.partner, -s.totpay, error, &added))
        return false;
    // The movement is reported as a signed change, so it is negated: a credit moved by −500 gives
    // a taken of 500.
    if (taken)
        *taken = -added;
    return true;
}

} // namespace

// An empty optional means that a read failed. A number without a header still gives a Settlement,
// which applySettlement can reverse without effect when it has no lines or offsets either.
std::optional<Settlement> storedSettlement(engine::Database &db, SettlementSide side, const QString &cashino,
                                           QString *error)
{
    const SideTables &t = tables(side);
    Settlement s;
    s.cashino = cashino;
    const bool receipt = side == SettlementSide::Receipt;
    QStringList fields{t.partner, u"totpay"_s};
    // Asked for on the receipt side only and placed last, so that positions 0 and 1 are the same
    // for both sides.
    if (receipt)
        fields << u"creditback"_s;
    const auto header =
        detail::selectRows(db, t.header, fields, u"WHERE cashino = ? ORDER BY recno LIMIT 1"_s, {cashino}, error);
    if (!header)
        return std::nullopt;
    if (!header->empty()) {
        s.partner = detail::trimmed(header->front().at(0));
        s.totpay = detail::number(header->front().at(1));
        if (receipt)
            s.creditback = detail::number(header->front().at(2));
    }
    const auto lines = detail::selectRows(db, t.lines, {u"tradeno"_s, u"tpay"_s, u"tdis"_s},
                                          u"WHERE cashino = ? ORDER BY recno"_s, {cashino}, error);
    if (!lines)
        return std::nullopt;
    for (const QVariantList &l : *lines)
        s.lines.push_back({detail::trimmed(l.at(0)), detail::number(l.at(1)), detail::number(l.at(2))});
    const auto offsets = detail::selectRows(db, t.offsets, {u"tradeno"_s, u"cashmark"_s},
                                            u"WHERE cashino = ? ORDER BY recno"_s, {cashino}, error);
    if (!offsets)
        return std::nullopt;
    // Unticked offset lines are left out: their returns were not set off by this settlement, and a
    // reversal must not reopen them.
    for (const QVariantList &o : *offsets)
        if (o.at(1).toBool())
            s.offsetReturns << detail::trimmed(o.at(0));
    return s;
}

// Works in two steps: the relative update of moneypay and discount, then unpay and clsmark worked
// out from the row as it stands afterwards. With tamount 1000 and nothing paid, tpay 300 and tdis
// 20 give moneypay 280, discount 20 and unpay 700; the same call with sign −1 brings back 0, 0 and
// 1000.
bool settleDocument(engine::Database &db, SettlementSide side, const QString &tradeno, const Decimal &tpay,
                    const Decimal &tdis, int sign, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const QString &table = tables(side).documents;
    const auto recno = detail::firstRecno(db, table, u"tradeno = ?"_s, {tradeno}, error);
    if (!recno)
        return false;
    // A missing document counts as success, so one stale number does not stop the rest of the
    // settlement from being saved or deleted.
    if (*recno == 0)
        return true;
    // tpay includes the discount, so it is split here; adding tpay whole to moneypay would count
    // tdis twice in unpay.
    const Decimal cash = tpay - tdis;
    if (!detail::addToRow(db, table, *recno,
                          {{u"moneypay"_s, sign > 0 ? cash : -cash}, {u"discount"_s, sign > 0 ? tdis : -tdis}}, error))
        return false;
    // Read again after the update, because the sums now include this line as well as whatever
    // other settlements had put there.
    const auto row = detail::selectRows(db, table, {u"amount"_s, u"tax"_s, u"tamount"_s, u"moneypay"_s, u"discount"_s},
                                        u"WHERE recno = ?"_s, {*recno}, error);
    if (!row)
        return false;
    const QVariantList &r = row->front();
    const Decimal moneypay = detail::number(r.at(3));
    const Decimal discount = detail::number(r.at(4));
    return detail::setRow(
        db, table, *recno,
        {{u"unpay"_s, QVariant::fromValue(openAmount(detail::number(r.at(2)), moneypay, discount))},
         {u"clsmark"_s, closedMark(detail::number(r.at(0)), detail::number(r.at(1)), moneypay, discount)}},
        error);
}

// Writes fixed states instead of differences, so calling it twice with the same offset leaves the
// same row. This is what lets a save reopen a return and set it off again without drift.
bool setReturnOffset(engine::Database &db, SettlementSide side, const QString &tradeno, bool offset, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const QString &table = tables(side).returns;
    const auto recno = detail::firstRecno(db, table, u"tradeno = ?"_s, {tradeno}, error);
    if (!recno)
        return false;
    if (*recno == 0)
        return true;
    const auto row = detail::selectRows(db, table, {u"tamount"_s}, u"WHERE recno = ?"_s, {*recno}, error);
    if (!row)
        return false;
    // Kept as the stored variant and written back unconverted, so the paid or open amount is
    // exactly the return's own total.
    const QVariant total = row->front().at(0);
    const QVariant zero = QVariant::fromValue(Decimal());
    // The offset is all or nothing: the state mirrors paymark, it is not a running sum.
    return detail::setRow(db, table, *recno,
                          {{u"paymark"_s, QVariant::fromValue(Decimal::fromInt(offset ? 2 : 1))},
                           {u"tpay"_s, offset ? total : zero},
                           {u"moneypay"_s, offset ? total : zero},
                           {u"tdis"_s, zero},
                           {u"discount"_s, zero},
                           {u"unpay"_s, offset ? zero : total},
                           {u"clsmark"_s, offset ? u"Y"_s : u"N"_s}},
                          error);
}

// The stored version must be read before the new header and lines are written, or the reversal
// would take back the new figures instead of the old. With a stored line of 300 changed to 500,
// the document moves by −300 and then +500, a net 200. *creditback is cleared first, so it is 0 on
// the paths that take no credit.
bool saveSettlement(engine::Database &db, SettlementSide side, const Settlement &current, Decimal *creditback,
                    QString *error)
{
    *creditback = Decimal();
    if (!detail::requireTransaction(db, error))
        return false;
    const auto stored = storedSettlement(db, side, current.cashino, error);
    return stored && applySettlement(db, side, *stored, -1, error) &&
           applySettlement(db, side, current, +1, error, creditback);
}

// Only reverses effects; the settlement's own rows are not removed here, and they must still be
// stored when this runs, since the amounts to take back come from them.
bool deleteSettlement(engine::Database &db, SettlementSide side, const QString &cashino, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const auto stored = storedSettlement(db, side, cashino, error);
    return stored && applySettlement(db, side, *stored, -1, error);
}

// Has three outcomes: no value when a read fails, the side's message at the first line that does
// not match, and an empty text when none does. It only reads, so it asks for no transaction.
std::optional<QString> partnerMismatch(engine::Database &db, SettlementSide side, const QString &partner,
                                       const std::vector<SettlementLine> &lines, QString *error)
{
    const SideTables &t = tables(side);
    for (const SettlementLine &l : lines) {
        // Lines that the save would drop are not checked either, so a half-filled line cannot
        // block it.
        if (!kept(l))
            continue;
        const auto doc = detail::selectRows(db, t.documents, {t.partner}, u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s,
                                            {l.tradeno}, error);
        if (!doc)
            return std::nullopt;
        if (!doc->empty() && !engine::big5::equal(detail::trimmed(doc->front().at(0)), engine::big5::rtrim(partner)))
            return t.mismatch;
    }
    return QString();
}

// Order matters: the sale is read, the amount settled is worked out from its open amount, the sale
// is updated, and only then is the receipt appended. Cash of 1000 on a sale with 800 open settles
// 800 and leaves 200 as change.
bool takeCashOnTheSpot(engine::Database &db, const QString &tradeno, const QString &cashino, const Decimal &cash,
                       int amountDecimals, CashTaken *taken, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    if (cash.sign() <= 0)
        return detail::fail(error, QString::fromUtf16(kCashNotPositive));
    // The order is relied on below: positions 0 to 2 give the open amount, 3 is the remark, and 4
    // to 8 are copied into the receipt.
    const QStringList fields{u"tamount"_s, u"moneypay"_s, u"discount"_s, u"remark"_s,  u"tradedate"_s,
                             u"ctmno"_s,   u"curtype"_s,  u"exrate"_s,   u"monthsec"_s};
    const auto recno = detail::firstRecno(db, u"OUTP"_s, u"tradeno = ?"_s, {tradeno}, error);
    if (!recno)
        return false;
    // Unlike settleDocument, this refuses a missing sale, as the receipt would have nothing to
    // take its fields from.
    if (*recno == 0)
        return detail::fail(error, u"no sale %1"_s.arg(tradeno));
    const auto row = detail::selectRows(db, u"OUTP"_s, fields, u"WHERE recno = ?"_s, {*recno}, error);
    if (!row)
        return false;
    const QVariantList sale = row->front();
    const auto cashTaken =
        takeCash(cash, openAmount(detail::number(sale.at(0)), detail::number(sale.at(1)), detail::number(sale.at(2))));
    if (!cashTaken)
        return detail::fail(error, QString::fromUtf16(kNothingOpen));
    // Filled before the writes, so the caller should use it only when the function returns true.
    if (taken)
        *taken = *cashTaken;
    const QVariant settled = QVariant::fromValue(cashTaken->settled);
    if (!settleDocument(db, SettlementSide::Receipt, tradeno, cashTaken->settled, Decimal(), +1, error))
        return false;
    // settleDocument does not touch the remark, so the text read before it is still current.
    // Without change the field is not written at all.
    if (cashTaken->change.sign() > 0) {
        const QString remark = detail::trimmed(sale.at(3)) + changeRemark(cashTaken->change, amountDecimals);
        if (!detail::setRow(db, u"OUTP"_s, *recno, {{u"remark"_s, remark}}, error))
            return false;
    }
    std::vector<detail::FieldValue> receipt;
    receipt.push_back({u"cashino"_s, cashino});
    // Receipt field names for positions 4 to 8 of the sale, in the same order; only the first
    // differs, as tradedate becomes datadate.
    const QStringList fromSale{u"datadate"_s, u"ctmno"_s, u"curtype"_s, u"exrate"_s, u"monthsec"_s};
    for (int i = 0; i < fromSale.size(); ++i)
        receipt.push_back({fromSale.at(i), sale.at(4 + i)});
    receipt.push_back({u"cashpay"_s, settled});
    receipt.push_back({u"totpay"_s, settled});
    std::vector<detail::FieldValue> line;
    line.push_back({u"cashino"_s, cashino});
    line.push_back({u"tradeno"_s, tradeno});
    line.push_back({u"tpay"_s, settled});
    return detail::appendRow(db, u"CASHIN"_s, receipt, error) && detail::appendRow(db, u"CASHTRA"_s, line, error);
}

// Reads the lines once and sums them in memory, then writes each document of the range. Lines of
// 300 with discount 20 and of 200 without give moneypay 480 and discount 20. Bounds are compared
// as text, so "10" sorts before "9".
bool rebuildSettledAmounts(engine::Database &db, SettlementSide side, const QString &from, const QString &to,
                           QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const SideTables &t = tables(side);
    const QString range = u"WHERE tradeno >= ? AND tradeno <= ?"_s;
    const auto lines = detail::selectRows(db, t.lines, {u"tradeno"_s, u"tpay"_s, u"tdis"_s}, range, {from, to}, error);
    const auto offsets =
        detail::selectRows(db, t.offsets, {u"tradeno"_s}, range + u" AND cashmark <> 0"_s, {from, to}, error);
    if (!lines || !offsets)
        return false;
    QHash<QString, std::pair<Decimal, Decimal>> settled; // moneypay, discount by document
    for (const QVariantList &l : *lines) {
        auto &sums = settled[detail::trimmed(l.at(0))];
        sums.first += detail::number(l.at(1)) - detail::number(l.at(2));
        sums.second += detail::number(l.at(2));
    }
    QSet<QString> offset;
    for (const QVariantList &o : *offsets)
        offset.insert(detail::trimmed(o.at(0)));

    const auto documents = detail::selectRows(db, t.documents, {u"recno"_s, u"tradeno"_s}, range, {from, to}, error);
    if (!documents)
        return false;
    for (const QVariantList &d : *documents) {
        // A document that no line names gets a default pair of zeros, which clears sums left from
        // lines that no longer exist.
        const auto sums = settled.value(detail::trimmed(d.at(1)));
        if (!detail::setRow(
                db, t.documents, d.at(0).toLongLong(),
                {{u"moneypay"_s, QVariant::fromValue(sums.first)}, {u"discount"_s, QVariant::fromValue(sums.second)}},
                error))
            return false;
    }
    const auto returns = detail::selectRows(db, t.returns, {u"recno"_s, u"tradeno"_s}, range, {from, to}, error);
    if (!returns)
        return false;
    for (const QVariantList &r : *returns) {
        // Only paymark is rebuilt for returns; their amounts, unpay and clsmark stay as stored.
        const int mark = offset.contains(detail::trimmed(r.at(1))) ? 2 : 1;
        if (!detail::setRow(db, t.returns, r.at(0).toLongLong(),
                            {{u"paymark"_s, QVariant::fromValue(Decimal::fromInt(mark))}}, error))
            return false;
    }
    return true;
}

} // namespace database::rules
