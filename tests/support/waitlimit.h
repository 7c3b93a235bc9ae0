#pragma once

namespace testsupport {

// How long a wait for an event or a state may take at most before the test fails; a passing test never waits this
// long.
constexpr int kEventTimeoutMs = 20000;

} // namespace testsupport
