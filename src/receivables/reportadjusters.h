#pragma once

// The adjustment windows of the customer statements and receivables analyses: scr_pctmde, scr_pctmde3,
// scr_pctmded, scr_ptctmde1, scr_ptctmde2 and scr_ptctmde, each offering the layouts its window prints.
namespace receivables {

void registerReportAdjusters();

} // namespace receivables
