#pragma once

#include <QIcon>
#include <QLocale>

namespace framework {

// How the program sits on a Traditional Chinese (Taiwan) desktop: the locale that dates, weekday names and
// numbers are shown in, and the program's own icon.
QLocale desktopLocale();
QIcon programIcon();
// The toolkit's own texts in Traditional Chinese (the folder chooser's labels, buttons and columns, the print
// and colour dialogs), installed once per run; false when the toolkit's translations are not installed.
bool installToolkitTranslations();
// At start-up: the default locale, the toolkit's translations, the application's window icon (every window without one
// of its own takes it) and the desktop entry's name, so the desktop groups the windows under the program's entry.
void dressApplication();

} // namespace framework
