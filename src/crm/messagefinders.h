#pragma once

#include "framework/cursormodel.h"

namespace crm {

// The message picker `seeksvevent` "留言資料查詢視窗" of the number boxes: SVEVENT_SV from the start value on, in
// number order, with the forwarded-to salesperson's name; a pick hands back the number, quit "NOSHOW".
void registerMessageFinders();

} // namespace crm
