#pragma once

namespace masters {

// Registers the master-data windows under the names the system opens them by: the customer and supplier
// windows `ctm` (with its second page `ctmm`) and `sup`; the goods window `goods` with `goodsn`, `editdesc`,
// `goodspg`, `looksqty` and `goodadd`; the address pad `getaddr` and its level picker `seekcity1`.
void registerMasterWindows();

} // namespace masters
