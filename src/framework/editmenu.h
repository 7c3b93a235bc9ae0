#pragma once

#include <QList>
#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace framework {

// The edit menu of the input controls and of the window's surface: "剪  下", "複  製", "貼 上", "全 選"
// ("Cut", "Copy", "Paste", "Select all" in English mode), the platform's edit actions on `target` (a text
// box, edit box, editable combo box or spinner; the actions are disabled for anything else, and cut and paste
// for a read-only box). The actions' object names are editcut, editcopy, editpaste, editselectall.
// `extra` entries follow after a separator when there are any. The menu is deleted when it closes.
QMenu *createEditMenu(QWidget *target, const QList<QAction *> &extra = {}, QWidget *parent = nullptr);
// Shows it at the mouse position (modal until an entry is chosen or the menu is left).
void execEditMenu(QWidget *target, const QPoint &globalPos, const QList<QAction *> &extra = {});

} // namespace framework
