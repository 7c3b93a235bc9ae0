#include "sales/saleswindows.h"

namespace sales {

void registerAdjustWindows() {}

} // namespace sales
