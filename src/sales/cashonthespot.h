#pragma once

namespace framework {
class stdforms;
}

namespace sales {

// The cash button of the sales window, on the sale that is the current row of its `outp_v`: the refusals, the
// cash dialog `getmoney`, then the receipt and the sale's settlement in one transaction and the message that
// tells whether the sale is settled. True when a receipt was written (the window then re-reads its header).
bool cashOnTheSpot(framework::stdforms &window);

} // namespace sales
