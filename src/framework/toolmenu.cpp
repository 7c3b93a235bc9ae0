#include "framework/toolmenu.h"

#include "framework/editmenu.h"

#include <QApplication>
#include <QCursor>

namespace framework {

void tool_menu_model()
{
    execEditMenu(QApplication::focusWidget(), QCursor::pos());
}

} // namespace framework
