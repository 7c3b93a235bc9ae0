#pragma once

#include "framework/stdforms.h"

#include <QPointer>
#include <QString>

class QLayout;
class QPushButton;
class QWidget;

// The small pieces the report windows' files share (reportwindows.h): captions in the chosen language, a named
// button added to a row, and the preview opened last.
namespace framework::detail {

// Whether the captions are in English.
bool english();
// The caption in the chosen language.
QString tr2(const QString &zh, const QString &en);
// A button with the object name and caption, added to the layout.
QPushButton *addButton(QWidget *parent, QLayout *layout, const QString &name, const QString &caption);
// The preview window opened last (output mode 2 or 3), while it is open.
QPointer<stdforms> &lastPreview();

} // namespace framework::detail
