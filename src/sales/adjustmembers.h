#pragma once

#include "documents/adjustwindows.h"

#include <QList>
#include <QString>

// The adjustment windows of the sales windows and prints (registered by registerAdjustWindows, saleswindows.h).
namespace sales {

// The sales document layout the standard sales print would use now (the print's own choice, printLayout):
// rpoutfmt7s on pre-printed forms (getmark(256,1) "2"), else by the sales print format getmark(282,1), the
// conversion format "6" printing with rpoutfmt7 as "0" and "1" do.
QString salesLayoutBySettings();
// The layout of the five-line format: rpoutfmt7s on pre-printed forms, else rpoutfmt7.
QString fiveLineLayoutBySettings();

// The seven members, in the order they are registered.
QList<documents::AdjustMember> adjustMembers();

} // namespace sales
