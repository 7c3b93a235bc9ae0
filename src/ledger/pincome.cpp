/*
 * Shows the profit and loss of a period. The constructor only describes the window to its base,
 * which handles dates, view and stock look-up; a run passes their current values to the statement
 * builder and its result or message to the output.
 */
#include "ledger/pincome.h"

#include "database/rules/ledgerbalance.h"
#include "framework/stdforms.h"

using namespace Qt::StringLiterals;

namespace ledger {

pincome::pincome()
    : LedgerReportWindow(u"pincome"_s, {.caption = u"損益表查詢"_s,
                                        .viewCaption = u"總計型態"_s,
                                        .range = LedgerReportSpec::Period,
                                        .rangeCaption = u"查詢期間: 從"_s,
                                        .stockSwitch = database::rules::periodicInventory,
                                        .stockMissing = QString::fromUtf16(kNoStockForTrial),
                                        .layouts = {u"rpincome"_s}})
{
}

void pincome::run(int mode, int first, int last, const QString &exportProgram)
{
    // Without a database the run ends silently before the output, so what the previous run left is
    // untouched.
    engine::Database *db = framework::currentDatabase();
    if (!db)
        return;
    QString message;
    // The dates go on as typed, so an incomplete one reaches the builder as an invalid QDate;
    // nothing is checked here.
    auto result = incomeStatement(*db, {from(), to(), generalView(), stock()}, &message);
    output(std::move(result), message, u"rpincome"_s, mode, first, last, exportProgram);
}

} // namespace ledger
