#pragma once

#include "engine/decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace database::rules {

// Settlement figures of sales and purchases and the receipts and payments that settle them.

// The open amount of a sale or purchase, which every reader computes instead of reading unpay:
// tamount − moneypay − discount (negative when a settlement went beyond the total).
engine::Decimal openAmount(const engine::Decimal &tamount, const engine::Decimal &moneypay,
                           const engine::Decimal &discount);

// The settled mark after a settlement change: "Y" when amount + tax equals moneypay + discount, else "N".
QString closedMark(const engine::Decimal &amount, const engine::Decimal &tax, const engine::Decimal &moneypay,
                   const engine::Decimal &discount);

// totpay of a receipt or payment: cashpay + checkpay + dispay + prepay + backpay.
engine::Decimal settlementTotal(const engine::Decimal &cashpay, const engine::Decimal &checkpay,
                                const engine::Decimal &dispay, const engine::Decimal &prepay,
                                const engine::Decimal &backpay);

// pcashdate = cashdate + cashday; empty while cashdate is empty.
QDate estimatedCashingDate(const QDate &cashdate, int cashday);

// The automatic settlement ("自動沖帳") of a receipt or payment: the caller passes the total T ("沖帳總計"), the
// discount D ("折讓金額") and, for each settlement line in the order the lines stand, its document's open amount as
// stored (tamount − moneypay − discount). Line by line: a negative open amount is taken whole as discount and
// payment (tdis = tpay = the amount), so D and T grow by its size; a positive one takes at most T, the remaining
// discount first (tdis at most tpay); an open amount of 0 takes nothing. The hand-out stops after the line that
// leaves T at 0 or below: the result has one allocation per line reached, and the lines after them keep what they
// held.
struct Allocation
{
    engine::Decimal tpay;
    engine::Decimal tdis;
};
std::vector<Allocation> handOutSettlement(const engine::Decimal &totpay, const engine::Decimal &dispay,
                                          const std::vector<engine::Decimal> &unpaid);

// Whether the lines' tpay, each rounded to the amount decimals, add up to totpay; when they do not, the window
// asks "Y 沖帳總計不等於實際沖帳總額,是否繼續存檔".
bool linesMatchTotal(const std::vector<engine::Decimal> &tpay, const engine::Decimal &totpay, int amountDecimals);

// Cash taken on the spot for a sale: the amount settled is the cash capped at the unpaid amount, the rest is
// change; what stays open is the unpaid amount less the amount settled. nullopt when nothing is unpaid (the
// sales window refuses with kNothingOpen).
struct CashTaken
{
    engine::Decimal settled;
    engine::Decimal change;
    engine::Decimal remaining;
};
std::optional<CashTaken> takeCash(const engine::Decimal &cash, const engine::Decimal &unpaid);
// What the sale's remark gains for change given: " 找零:" and the change with the amount decimals.
QString changeRemark(const engine::Decimal &change, int amountDecimals);

inline constexpr char16_t kNothingOpen[] = u"S 此筆應收帳款已沖完!!";
// Cash of 0 or less would only write an empty receipt: refused by the cash dialog and by the rule.
inline constexpr char16_t kCashNotPositive[] = u"S 收現金額必須大於0,請重新輸入!";

} // namespace database::rules
