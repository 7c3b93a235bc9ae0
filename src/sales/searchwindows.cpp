#include "sales/saleswindows.h"

namespace sales {

void registerDocumentSearchWindows() {}

} // namespace sales
