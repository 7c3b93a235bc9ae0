#pragma once

#include "engine/locks.h"
#include "support/fakemessageui.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// For its lifetime the message UI of a run that holds the data folder (the carry-forward, the ledger closing):
// records every box and notice, and at each notice asks what a program starting now would find (the lock file's
// hold byte, asked without being present, which would stop the run). Puts the previous UI back.
class HoldWatch : public FakeMessageUi
{
public:
    explicit HoldWatch(const QString &dataFolder)
        : m_lock(dataFolder + QStringLiteral("/st.lck")), m_previous(runtime::messageUi())
    {
        runtime::setMessageUi(this);
    }
    ~HoldWatch() override { runtime::setMessageUi(m_previous); }
    HoldWatch(const HoldWatch &) = delete;
    HoldWatch &operator=(const HoldWatch &) = delete;

    // Whether another program (the run) holds the data folder now.
    bool held() { return m_lock.isLockedByOther(engine::LockFile::HoldByte, false); }
    // The notices shown, and those of them shown while the folder was held.
    QStringList noticesShown() const { return m_shown; }
    QStringList noticesHeld() const { return m_held; }

    void notice(const QString &text, bool pause) override
    {
        FakeMessageUi::notice(text, pause);
        m_shown << text;
        if (held())
            m_held << text;
    }

private:
    engine::LockFile m_lock;
    runtime::MessageUi *m_previous;
    QStringList m_shown, m_held;
};

} // namespace testsupport
