#pragma once

#include "documents/adjustwindows.h"

#include <QList>

namespace inventory {

// The adjustment windows of the inventory windows and reports, `scr_` + the adjusted window's name.
QList<documents::AdjustMember> adjustMembers();
void registerAdjustWindows();

} // namespace inventory
