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
    if (stored->empty())
        return true;
    return addUsedCredit(db, detail::trimmed(stored->front().at(0)), -detail::number(stored->front().at(1)), error);
}

} // namespace

bool addUsedCredit(engine::Database &db, const QString &ctmno, const Decimal &delta, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const auto customer = detail::firstRecno(db, u"CTM"_s, u"ctmno = ?"_s, {ctmno}, error);
    if (!customer)
        return false;
    // Rounded once per change, so a save followed by its delete gives back exactly what it took.
    return *customer == 0 || detail::addToRow(db, u"CTM"_s, *customer, {{u"usecredit"_s, delta.round(0)}}, error);
}

bool saveSaleCredit(engine::Database &db, const QString &tradeno, const QString &ctmno, const Decimal &tamount,
                    QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    return takeBackStoredSale(db, tradeno, error) && addUsedCredit(db, ctmno, tamount, error);
}

bool deleteSaleCredit(engine::Database &db, const QString &tradeno, QString *error)
{
    return detail::requireTransaction(db, error) && takeBackStoredSale(db, tradeno, error);
}

} // namespace database::rules
