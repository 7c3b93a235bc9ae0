#include "sales/saleswindows.h"

namespace sales {

void registerGoodsPickWindows() {}

} // namespace sales
