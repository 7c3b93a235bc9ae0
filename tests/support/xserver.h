#pragma once

#include <QString>

namespace testsupport {

// With VEZIZ_TEST_XSERVER=1 a test process runs its windows under a private X server (Xvfb, 1366 × 768) with a
// window manager (openbox), so focus, activation and modal boxes behave as on a desktop; each process gets its
// own server, so tests running in parallel never take each other's focus. The servers end with the process.
// Child processes of the test inherit the display. Returns false with the reason when a server cannot start.
bool startPrivateXServerIfAsked(QString *error);

} // namespace testsupport
