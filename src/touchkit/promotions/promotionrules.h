#pragma once

#include "engine/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

// The rules of the dish promotions, widget-free over values: the date and time window, the day rule with the
// holidays, the size rule, the price rule, the counted quantity of a dish and the most an add-on may be given.
namespace touchkit::promotions {

// The five kinds, by their tables PROMOTION1 … PROMOTION5.
enum class Kind { TimeLimitedPromotion = 1, Quantity = 2, TimeLimitedSale = 3, AmountThreshold = 4, Companion = 5 };

// A promotion row as the rules read it (fields a kind's table lacks stay 0 and blank).
struct PromotionRow
{
    QString tsmno;
    int gpkno = 0;
    QDate begdate, enddate;
    int beghour = 0, begmin = 0, endhour = 0, endmin = 0;
    engine::Decimal promprice, promdis;
    QString gsize;
    // day1 … day10 at index 0 … 9.
    std::array<int, 10> day{};
    QString tsmno2;
    int gpkno2 = 0;
    engine::Decimal tradeqty, tradeqty2;
    int dstype = 0;
    engine::Decimal setamo;
    QString promno;
    engine::Decimal line_no;
};

// Whether `now` lies in the row's window: begdate ≤ today ≤ enddate and the time of day (hour and minute) from the
// begin to the end time, both ends included. A window whose end lies before its begin wraps midnight: 22:00–02:00
// is open from 22:00 and until 02:00, the dates tested on today.
bool insideWindow(const PromotionRow &row, const QDateTime &now);
// The rows inside their window, in their order.
std::vector<PromotionRow> insideWindow(const std::vector<PromotionRow> &rows, const QDateTime &now);

// Whether the row's day flags are all 0 (the time-limited promotion: day1 … day10; the others day1 … day8): it is
// valid every day.
bool dayFlagsAllZero(const PromotionRow &row, Kind kind);
// The day rule: today's weekday flag (day1 Monday … day7 Sunday), or for the time-limited promotion day9 on a
// holiday; never when day8 is set and today is a holiday.
bool dayRuleValid(const PromotionRow &row, Kind kind, const QDate &today, bool holiday);
// dayFlagsAllZero or dayRuleValid.
bool validToday(const PromotionRow &row, Kind kind, const QDate &today, bool holiday);

struct PriceAndDiscount
{
    engine::Decimal promprice, promdis;
};
// The size rule: with a size chosen, the price and discount of the first row whose gsize (trimmed) is the size name
// (trimmed), 0 and 0 when none is; without a size, the first row's.
PriceAndDiscount sizeRule(const std::vector<PromotionRow> &rows, const QString &sizeName);

// A dish line's prices as the price rule changes them.
struct LinePrices
{
    engine::Decimal saleprice2, saleprice;
    QString okind;
};
// The price rule: a promotion price not 0 becomes the base price; else a discount not 0 makes it
// round(base × discount × 0.01, price decimals); then the unit price is base + the seasoning and combo extras and
// the kind mark "促". Price and discount both 0: the line stays as it is and the result is false.
bool applyPriceRule(LinePrices &line, const PriceAndDiscount &price, const engine::Decimal &extras, int priceDecimals);

// A line of the order as the counts read it.
struct CountedLine
{
    QString tsmno;
    int tsgno = 0;
    engine::Decimal tradeqty;
    QString okind, gnote15;
};
// Σ round(tradeqty, quantity decimals) over the lines of the dish (tsmno compared trimmed, tsgno) whose kind mark is
// none of "附", "刪", "折", "促" and whose gnote15 is not "Y".
engine::Decimal countedQuantity(const std::vector<CountedLine> &lines, const QString &tsmno, int tsgno,
                                int quantityDecimals);

// The most an add-on may be given: floor(counted ÷ tradeqty) × tradeqty2, tradeqty2 per time the order holds the
// required quantity; 0 when tradeqty or counted is not above 0.
engine::Decimal addOnMost(const engine::Decimal &counted, const engine::Decimal &tradeqty,
                          const engine::Decimal &tradeqty2);

} // namespace touchkit::promotions
