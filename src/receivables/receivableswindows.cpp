#include "receivables/receivableswindows.h"

namespace receivables {

void registerWindows()
{
}

} // namespace receivables
