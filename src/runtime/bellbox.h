#pragma once

#include <QString>

namespace runtime {

// The sound procedure of the message group: plays the named wave-sound file and returns at once while the
// sound plays; a later call cuts a sound still playing short. A relative name is taken from the current
// folder. An empty name, a missing or unreadable file, a file that is not a wave file, and a workstation
// without a sound output play nothing, and nothing is shown or reported: a sound is never worth a message.
// Called from any thread; the sound is played from the application's thread.
void bellbox(const QString &file);

// Whether the file is one bellbox plays: a readable file that starts as a wave file does ("RIFF", its
// length, "WAVE").
bool isWaveFile(const QString &path);

} // namespace runtime
