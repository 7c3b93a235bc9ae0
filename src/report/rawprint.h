#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace report {

// Raw output for label printers and the like: the bytes go unchanged to a CUPS queue (as a raw job). A
// printer is taken only when CUPS knows it as a destination, so a name from a settings text cannot reach
// a file or a device of its own.
QStringList cupsDestinations();
bool isCupsDestination(const QString &printer);
// The job id, or 0 with the reason.
int sendRaw(const QString &printer, const QByteArray &data, const QString &title, QString *error = nullptr);

} // namespace report
