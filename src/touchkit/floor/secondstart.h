#pragma once

#include <QString>

#include <functional>

namespace touchkit {

// Starts a program without waiting for it: no arguments, no shell, detached; true when it started.
using ProgramStarter = std::function<bool(const QString &program)>;
ProgramStarter detachedStarter();
// Puts in another starter (the tests' recording one); an empty one puts the detached one back.
void setProgramStarter(ProgramStarter starter);

// The second-screen start after a table's ordering window closed (3/91 "2"): the exchange file of the data folder
// made with its row (autoexit -1) when missing; when its autoexit is below 0, the program of the settings file's
// `_xscr2prog` is started, and only once it started the row takes autoexit 1 (with empty lines and zero counts), so
// a program that did not start is tried again by the next ordering. A path that is empty, not absolute or no
// executable file starts nothing and writes a row to the activity log. Nothing here shows a message: the floor plan
// goes on without the screen. True when the program was started.
bool startSecondScreen(const QString &dataFolder);

} // namespace touchkit
