#pragma once

#include <QString>

namespace runtime {

// The workstation identity as the operating system reports it: the machine name, "#" and the operating-system
// user name ("POS-01#mary"). The activity log, the login caption and the network look-ups use it.
QString workstationId();
// The machine name: the part of the identity before the first "#", trimmed.
QString workstationMachine(const QString &identity);
// The user name: the part after the first "#", trimmed.
QString workstationUser(const QString &identity);

} // namespace runtime
