#pragma once

#include "runtime/env.h"
#include "runtime/settings.h"

namespace testsupport {

// Keeps a test's changes to the process-wide settings strings and public values to that test: copies both
// when made and puts them back when destroyed.
class ScopedRuntimeState
{
public:
    ScopedRuntimeState() : m_settings(runtime::Settings::instance()), m_env(runtime::Env::instance()) {}
    ~ScopedRuntimeState()
    {
        runtime::Settings::instance() = m_settings;
        runtime::Env::instance() = m_env;
    }
    ScopedRuntimeState(const ScopedRuntimeState &) = delete;
    ScopedRuntimeState &operator=(const ScopedRuntimeState &) = delete;

private:
    runtime::Settings m_settings;
    runtime::Env m_env;
};

} // namespace testsupport
