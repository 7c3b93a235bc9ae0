/*
 * Moves a customer's used credit by relative changes: each path ends in addUsedCredit, which adds
 * a rounded amount to one CTM row. A save first takes back the total still stored in OUTP and then
 * adds the new one, so it has to run before that OUTP row is overwritten.
 */
#include "database/rules/credit.h"

#include "database/rules/tablerows.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

// Takes the stored sale's total off its customer.
bool takeBackStoredSale(engine::Database &db, const QString &tradeno, QString *error)
{
    const auto stored = detail::selectRows(db, u"OUTP"_s, {u"ctmno"_s, u"tamount"_s},
                                           u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {tradeno}, error);
    if (!stored)
        return false;
    // No stored row means a new sale, so there is nothing to take back.
    if (stored->empty())
        return true;
    return addUsedCredit(db, detail::trimmed(stored->front().at(0)), -detail::number(stored->front().at(1)), error);
}

} // namespace

bool addUsedCredit(engine::Database &db, const QString &ctmno, const Decimal &delta, QString *error, Decimal *added)
{
    if (added)
        *added = Decimal();
    if (!detail::requireTransaction(db, error))
        return false;
    const auto customer = detail::firstRecno(db, u"CTM"_s, u"ctmno = ?"_s, {ctmno}, error);
    if (!customer)
        return false;
    // Record number 0 stands for no matching customer, which counts as success.
    if (*customer == 0)
        return true;
    // Rounded once per change, so a save followed by its delete gives back exactly what it took.
    const Decimal change = delta.round(0);
    if (!detail::addToRow(db, u"CTM"_s, *customer, {{u"usecredit"_s, change}}, error))
        return false;
    if (added)
        *added = change;
    return true;
}

bool saveSaleCredit(engine::Database &db, const QString &tradeno, const QString &ctmno, const Decimal &tamount,
                    QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    // Resaving a total of 1000 as 1500 for one customer subtracts 1000, then adds 1500: a net rise
    // of 500.
    return takeBackStoredSale(db, tradeno, error) && addUsedCredit(db, ctmno, tamount, error);
}

bool deleteSaleCredit(engine::Database &db, const QString &tradeno, QString *error)
{
    return detail::requireTransaction(db, error) && takeBackStoredSale(db, tradeno, error);
}

} // namespace database::rules
