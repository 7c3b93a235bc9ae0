#include "cheques/chequeswindows.h"

namespace cheques {

void registerWindows()
{
    // The notes windows, the bank account window and their satellites.
    // The finders, batch cashing and the prints.
}

} // namespace cheques
