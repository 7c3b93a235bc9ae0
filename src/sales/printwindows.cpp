#include "sales/saleswindows.h"

namespace sales {

void registerSalesPrintWindows() {}

} // namespace sales
