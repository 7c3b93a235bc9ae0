/*
 * Answers false for whatever window is given and registers nothing.
 */
#include "sales/cashonthespot.h"
#include "sales/saleswindows.h"

namespace sales {

bool cashOnTheSpot(framework::stdforms &)
{
    return false;
}

void registerCashWindows() {}

} // namespace sales
