/*
 * Holds the promotion rules as plain functions over values, which PromotionPass calls with rows
 * and lines it has already read. The window and the day rule settle whether a row applies, the
 * size rule picks its price and the price rule puts that price on a line. The two counting
 * functions settle whether an add-on is offered and how many. No state is kept between calls.
 */
#include "touchkit/promotions/promotionrules.h"

#include <QTime>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit::promotions {

namespace {

int minutes(int hour, int minute)
{
    return hour * 60 + minute;
}

} // namespace

bool insideWindow(const PromotionRow &row, const QDateTime &now)
{
    const QDate today = now.date();
    if (!row.begdate.isValid() || !row.enddate.isValid() || today < row.begdate || today > row.enddate)
        return false;
    // Hour and minute, as the clock's first five characters give them.
    const int at = minutes(now.time().hour(), now.time().minute());
    // In minutes since midnight 22:00 to 02:00 becomes 1320 to 120, and an end below the begin is
    // what marks a window across midnight. Equal times leave that single minute open.
    const int from = minutes(row.beghour, row.begmin), to = minutes(row.endhour, row.endmin);
    if (from <= to)
        return from <= at && at <= to;
    // An evening into the night: open from the begin time to midnight and from midnight to the end time.
    return at >= from || at <= to;
}

std::vector<PromotionRow> insideWindow(const std::vector<PromotionRow> &rows, const QDateTime &now)
{
    std::vector<PromotionRow> out;
    for (const PromotionRow &r : rows)
        if (insideWindow(r, now))
            out.push_back(r);
    return out;
}

bool dayFlagsAllZero(const PromotionRow &row, Kind kind)
{
    const size_t flags = kind == Kind::TimeLimitedPromotion ? 10 : 8;
    for (size_t i = 0; i < flags; ++i)
        if (row.day[i] != 0)
            return false;
    return true;
}

bool dayRuleValid(const PromotionRow &row, Kind kind, const QDate &today, bool holiday)
{
    // Tested before the weekday flag, so a set day8 closes the row on a holiday even when that
    // weekday is open.
    if (holiday && row.day[7] == 1)
        return false;
    if (row.day[size_t(today.dayOfWeek() - 1)] == 1)
        return true;
    return kind == Kind::TimeLimitedPromotion && holiday && row.day[8] == 1;
}

bool validToday(const PromotionRow &row, Kind kind, const QDate &today, bool holiday)
{
    return dayFlagsAllZero(row, kind) || dayRuleValid(row, kind, today, holiday);
}

PriceAndDiscount sizeRule(const std::vector<PromotionRow> &rows, const QString &sizeName)
{
    if (rows.empty())
        return {};
    const QString size = sizeName.trimmed();
    if (size.isEmpty())
        return {rows.front().promprice, rows.front().promdis};
    for (const PromotionRow &r : rows)
        if (r.gsize.trimmed() == size)
            return {r.promprice, r.promdis};
    // A size without a row gives 0 and 0, which applyPriceRule() answers by leaving the line
    // alone.
    return {};
}

bool applyPriceRule(LinePrices &line, const PriceAndDiscount &price, const Decimal &extras, int priceDecimals)
{
    if (!price.promprice.isZero())
        line.saleprice2 = price.promprice;
    else if (!price.promdis.isZero())
        line.saleprice2 = (line.saleprice2 * price.promdis).multiplied(Decimal(1, 2), priceDecimals);
    else
        return false;
    // The extras go on after the discount and are not reduced themselves: base 100 at 90 with
    // extras of 10 gives 100.
    line.saleprice = line.saleprice2 + extras;
    line.okind = u"促"_s;
    return true;
}

Decimal countedQuantity(const std::vector<CountedLine> &lines, const QString &tsmno, int tsgno, int quantityDecimals)
{
    static const QStringList notCounted{u"附"_s, u"刪"_s, u"折"_s, u"促"_s};
    const QString book = tsmno.trimmed();
    Decimal sum;
    for (const CountedLine &l : lines) {
        if (l.tsmno.trimmed() != book || l.tsgno != tsgno || notCounted.contains(l.okind.trimmed()) ||
            l.gnote15.trimmed() == u"Y")
            continue;
        sum += l.tradeqty.round(quantityDecimals);
    }
    return sum;
}

Decimal addOnMost(const Decimal &counted, const Decimal &tradeqty, const Decimal &tradeqty2)
{
    if (tradeqty <= Decimal() || counted <= Decimal())
        return {};
    // Whole times the order holds the required quantity: the rounded quotient brought down to the floor exactly.
    const std::optional<Decimal> rounded = counted.divided(tradeqty, 0);
    if (!rounded)
        return {};
    Decimal whole = *rounded;
    const Decimal one = Decimal::fromInt(1);
    // Rounding may land too high or too low, hence a loop each way: 8 counted for a required 3
    // gives 2.67, rounded to 3, and as 9 is above 8 it comes down to 2.
    while (whole * tradeqty > counted)
        whole -= one;
    while ((whole + one) * tradeqty <= counted)
        whole += one;
    return whole * tradeqty2;
}

} // namespace touchkit::promotions
