/*
 * Computes settlement figures from its arguments alone and keeps no state, so callers fetch the
 * inputs and store the results. The open amounts handed to handOutSettlement follow the formula of
 * openAmount, and linesMatchTotal can then compare the lines' payments with the total.
 */
#include "database/rules/settlement.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

Decimal openAmount(const Decimal &tamount, const Decimal &moneypay, const Decimal &discount)
{
    return tamount - moneypay - discount;
}

QString closedMark(const Decimal &amount, const Decimal &tax, const Decimal &moneypay, const Decimal &discount)
{
    // Only exact equality closes: 100 + 5 against 106 paid stays "N", although the open amount is
    // negative.
    return amount + tax == moneypay + discount ? u"Y"_s : u"N"_s;
}

Decimal settlementTotal(const Decimal &cashpay, const Decimal &checkpay, const Decimal &dispay, const Decimal &prepay,
                        const Decimal &backpay)
{
    return cashpay + checkpay + dispay + prepay + backpay;
}

QDate estimatedCashingDate(const QDate &cashdate, int cashday)
{
    return cashdate.isValid() ? cashdate.addDays(cashday) : QDate();
}

std::vector<Allocation> handOutSettlement(const Decimal &totpay, const Decimal &dispay,
                                          const std::vector<Decimal> &unpaid)
{
    std::vector<Allocation> out;
    Decimal total = totpay;
    Decimal discount = dispay;
    // With total 100, discount 10 and open amounts -20, 50, 90: the first line raises them to 120
    // and 30, the second takes 50 (30 as discount), the third the remaining 70.
    for (const Decimal &open : unpaid) {
        Allocation a;
        if (open.sign() < 0) {
            // Settled beyond its total: written off whole, which gives the rest of the lines more to take.
            a.tpay = open;
            a.tdis = open;
        } else if (total.sign() > 0 && open.sign() > 0) {
            a.tpay = std::min(open, total);
            a.tdis = discount.sign() > 0 ? std::min(discount, a.tpay) : Decimal();
        }
        total -= a.tpay;
        discount -= a.tdis;
        out.push_back(a);
        // Tested after the line, so even a total of 0 yields one allocation, and a negative first
        // line can still fund later ones.
        if (total.sign() <= 0)
            break;
    }
    return out;
}

bool linesMatchTotal(const std::vector<Decimal> &tpay, const Decimal &totpay, int amountDecimals)
{
    Decimal sum;
    for (const Decimal &t : tpay)
        sum += t.round(amountDecimals);
    return sum == totpay;
}

std::optional<CashTaken> takeCash(const Decimal &cash, const Decimal &unpaid)
{
    if (unpaid.sign() <= 0)
        return std::nullopt;
    // Cash 500 against 380 unpaid gives 120 change; cash 300 leaves 80 open.
    const Decimal settled = std::min(cash, unpaid);
    return CashTaken{settled, cash - settled, unpaid - settled};
}

QString changeRemark(const Decimal &change, int amountDecimals)
{
    return u" 找零:"_s + change.toString(amountDecimals);
}

} // namespace database::rules
