#pragma once

#include <QString>

namespace platform {

// The files of the installation that keep a password (the SMS account's, the mail server account's) out of the
// settings strings: one secret per file, readable and writable by the program's user only.

// The stored secret; empty when none is stored or the file cannot be read. A file that others could read is
// narrowed to the owner first.
QString readSecretFile(const QString &path);
// Replaces the stored secret atomically (a new file beside the old one, flushed, renamed over it), the file
// readable and writable by the program's user only (mode 0600). An empty secret removes the file. False with a
// message for the user naming `what` (never the secret) when it cannot be written; the old file stays.
bool writeSecretFile(const QString &path, const QString &secret, const QString &what, QString *error = nullptr);

} // namespace platform
