#pragma once

namespace purchasing {

// Registers the purchasing windows under their names: the quantity calculators `getpoqty`, `getiqty`, `getibqty`;
// the tax-rate dialogs `getpotax`, `getitax`, `getibtax`; the finding windows of requisitions, purchases and
// purchase returns (`seekprepo`, `seekinp`, `seekibp`; `preposfmt`, `inpsfmt`, `ibpsfmt`; `lookprepo`,
// `lookprepo1`, `lookinp`, `lookinp1`, `lookibp`; `lookprepobrs`, `lookinpbrs`, `lookinpbbrs`); the goods picker
// `getgoods1` (the kit's, documents/sharedwindows.h); the latest purchase prices `lookiprice` and the purchase line remark `inprem`.
void registerWindows();

} // namespace purchasing
