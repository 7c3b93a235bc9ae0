#pragma once

#include <QIcon>
#include <QLocale>

namespace framework {

// How the program sits on a Traditional Chinese (Taiwan) desktop: the locale that dates, weekday names and
// numbers are shown in, and the program's own icon.
QLocale desktopLocale();
QIcon programIcon();
// At start-up: the default locale, the application's window icon (every window without one of its own takes
// it) and the desktop entry's name, so the desktop groups the windows under the program's entry.
void dressApplication();

} // namespace framework
