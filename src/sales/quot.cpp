#include "sales/saleswindows.h"

namespace sales {

void registerQuotationWindows() {}

} // namespace sales
