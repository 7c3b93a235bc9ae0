#include "sales/saleswindows.h"

namespace sales {

void registerLineAidWindows() {}

} // namespace sales
