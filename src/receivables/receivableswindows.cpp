#include "receivables/receivableswindows.h"

#include "receivables/analysiswindows.h"
#include "receivables/profitwindows.h"
#include "receivables/reportadjusters.h"
#include "receivables/salesperiodwindows.h"
#include "receivables/statementwindows.h"

namespace receivables {

void registerWindows()
{
    // The customer statements: pctmde, pctmde3 and pctmded.
    registerStatementWindows();
    // The receivables analyses: ptctmde1, ptctmde2 and ptctmde.
    registerAnalysisWindows();
    // The gross-profit and sales totals: pprofit, pdcgpro, pctmtotc, psaltot1 and poutptot.
    registerProfitWindows();
    // The adjustment windows of the statements and analyses.
    registerReportAdjusters();
    // The period lists of the sales side: pdayqc, pdayoc, pdayog, pdayob, pdayci, pdayos, pdayoc2, pdsender and
    // pdayoc3, each with its adjustment window.
    registerSalesPeriodListWindows();
}

} // namespace receivables
