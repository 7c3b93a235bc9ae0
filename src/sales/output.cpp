#include "sales/saleswindows.h"

namespace sales {

void registerOutputWindows()
{
}

} // namespace sales
