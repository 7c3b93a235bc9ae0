#include "cheques/chequeswindows.h"

#include "cheques/account.h"
#include "cheques/checkin.h"

namespace cheques {

void registerWindows()
{
    // The notes windows, the bank account window and their satellites.
    registerNotesWindows();
    registerAccountWindows();
    // The finders, batch cashing and the prints.
}

} // namespace cheques
