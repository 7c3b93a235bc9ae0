#pragma once

#include <QString>

namespace testsupport {

// True when the kernel holds a blocked lock request on the file: another thread or process is waiting for a lock
// on it (read from /proc/locks, which lists the waiting requests beside the granted ones).
bool lockRequestQueued(const QString &path);
// Waits until a lock request on the file is queued; false after kEventTimeoutMs.
bool waitForQueuedLockRequest(const QString &path);

} // namespace testsupport
