#pragma once

// The adjustment windows of the payment window and of the payables reports that no list member registers:
// scr_cashout (the payment window's caption program only), scr_pcashout, scr_psupde, scr_psupde3 and scr_ptsupde.
namespace payables {

void registerReportAdjusters();

} // namespace payables
