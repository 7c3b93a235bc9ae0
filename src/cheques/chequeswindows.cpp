#include "cheques/chequeswindows.h"

#include "cheques/account.h"
#include "cheques/checkin.h"
#include "cheques/chequefinders.h"
#include "cheques/chequeprints.h"
#include "cheques/ckcash.h"

namespace cheques {

void registerWindows()
{
    // The notes windows, the bank account window and their satellites.
    registerNotesWindows();
    registerAccountWindows();
    // The finders, batch cashing and the prints.
    // The finders: seekchkin, chkinsfmt, lookchkin, lookchkinbrs and their payable twins.
    registerChequeFinders();
    // Batch cashing: ckcashin, ckcashou.
    registerCashingWindows();
    // The prints pckin, pckout, pckage, pchksign, pcheckout and their adjustment windows.
    registerChequePrintWindows();
}

} // namespace cheques
