#pragma once

#include "engine/decimal.h"

#include <QString>

#include <functional>

namespace framework {
class stdforms;
}

namespace sales {

// What the cash button did.
struct CashOnTheSpotResult
{
    enum class Status {
        Refused,   // not browsing, receipts not numbered continuously, or nothing open (the message was shown)
        Cancelled, // the cash dialog was cancelled: nothing written
        Failed,    // no receipt number, or the transaction failed ("S存檔不成功!" shown): nothing written
        Taken,     // the receipt is written and the sale settled by it
    };
    Status status = Status::Refused;
    QString cashino;           // the receipt number (Taken; also Failed after the number was taken: it stays used)
    engine::Decimal settled;   // the cash the sale took (Taken)
    engine::Decimal change;    // the change given on the cash handed over (Taken)
    engine::Decimal stillOpen; // what stays open on the sale (Taken)
};

// The cash button of the sales window, on the sale that is the current row of the window's `outp_v`: in order
// the refusals "S 此功能在查詢狀態下才可以使用" (the window is not browsing), "S 此功能收款單單號需選擇自動流水號"
// (receipts are not numbered continuously) and "S 此筆應收帳款已沖完!!" (nothing is open); then the cash dialog
// `getmoney` in state 3; then a receipt number drawn from the continuous receipt counter, and the receipt (CASHIN with
// one CASHTRA line) written together with the sale's settlement in one transaction on the sale as stored then. The
// window's header buffer is not written: on success `reread` (when given) runs, before the message "s此筆應收帳未沖完!"
// or "s此筆收帳沖完!", so the window shows the stored sale; a caller that passes none re-reads its header after a true
// result. The customer's used credit is not changed and no log row is written.
CashOnTheSpotResult runCashOnTheSpot(framework::stdforms &window, const std::function<void()> &reread = {});
// The same; true when a receipt was written.
bool cashOnTheSpot(framework::stdforms &window, const std::function<void()> &reread = {});

} // namespace sales
