/*
 * Adds up one customer's receivable from two reads, sales first and returns second, subtracting
 * the returns from the sales. The sum starts only once both reads have succeeded, so a half-built
 * balance never reaches the caller.
 */
#include "database/rules/openbalance.h"

#include "database/rules/currency.h"
#include "database/rules/rounding.h"
#include "database/rules/settlement.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

engine::Decimal getunpay(engine::Database &db, const QString &ctmno, QString *error)
{
    const QString code = engine::big5::rtrim(ctmno);
    if (code.isEmpty())
        return Decimal();
    const int d = decimalsFromSettings().amount;
    const auto sales = detail::selectRows(db, u"OUTP"_s, {u"tamount"_s, u"moneypay"_s, u"discount"_s, u"exrate"_s},
                                          u"WHERE ctmno = ?"_s, {code}, error);
    if (!sales)
        return Decimal();
    const auto returns = detail::selectRows(db, u"OUTBACK"_s, {u"tamount"_s, u"exrate"_s},
                                            u"WHERE ctmno = ? AND paymark = 1"_s, {code}, error);
    if (!returns)
        return Decimal();
    // Each document is turned into local currency and rounded on its own, as the balance is added up by hand.
    Decimal balance(0, d);
    for (const QVariantList &s : *sales) {
        // Of a sale of 1000 with 300 paid and a discount of 50, 650 is converted and added.
        const Decimal open = openAmount(detail::number(s.at(0)), detail::number(s.at(1)), detail::number(s.at(2)));
        balance += toLocal(open, detail::number(s.at(3)), d);
    }
    // A return counts with its full tamount, so one of 100 at rate 1 lowers the balance by 100.
    for (const QVariantList &r : *returns)
        balance -= toLocal(detail::number(r.at(0)), detail::number(r.at(1)), d);
    return balance;
}

} // namespace database::rules
