#pragma once

#include "documents/adjustwindows.h"

#include <QList>

namespace consignment {

// The adjustment windows of the consignment prints, reports and document windows: the print and report adjusters
// "調整處理視窗" (layout, start-up program, export program) and the document adjusters "調整劃面" (start-up
// program only).
QList<documents::AdjustMember> adjustMembers();
void registerAdjustWindows();

} // namespace consignment
