/*
 * Describes the trial balance window to LedgerReportWindow and, on each run, turns the window's
 * entries into a query for trialBalance, whose result and message go on to output together.
 */
#include "ledger/ptrial.h"

#include "database/rules/ledgerbalance.h"
#include "framework/stdforms.h"

using namespace Qt::StringLiterals;

namespace ledger {

ptrial::ptrial()
    : LedgerReportWindow(u"ptrial"_s, {.caption = u"試算表"_s,
                                       .range = LedgerReportSpec::Period,
                                       .rangeCaption = u"試算期間  從"_s,
                                       .stockSwitch = database::rules::trialStockAdjustment,
                                       .needsStockValues = true,
                                       .stockMissing = QString::fromUtf16(kNoStockForTrial),
                                       .layouts = {u"rptrial"_s}})
{
}

void ptrial::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::Database *db = framework::currentDatabase();
    // With no current database the run ends without a message.
    if (!db)
        return;
    QString message;
    // A refused period or a failed read gives an empty result with the reason in message, so
    // output is called in either case.
    auto result = trialBalance(*db, {from(), to(), generalView(), stock()}, &message);
    // The window prints its one layout whatever the ledger's paper setting.
    output(std::move(result), message, u"rptrial"_s, mode, first, last, exportProgram);
}

} // namespace ledger
