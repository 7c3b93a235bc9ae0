#pragma once

#include <QString>

#include <memory>

class QJSEngine;

namespace script {

// How long a run of a program may take and how much memory it may add.
struct RunLimits
{
    int timeMs = 10000;                     // 0: no time limit
    qint64 memoryBytes = qint64(512) << 20; // 0: no memory limit
};

// Bounds the runs of one QJSEngine, so a site program or a report expression that loops or allocates without
// end stops with a message instead of freezing or aborting the program. A run that takes longer than the time
// limit, or during which the process grows by more than the memory limit, is interrupted from a thread of the
// watchdog's own (setInterrupted is the engine's one call that may come from another thread); the growth is
// sampled every few milliseconds. A single builtin call cannot be interrupted, so the builtins that make a
// string, array or buffer of a size given by their arguments (repeat, padStart, padEnd, join, fill,
// Array.from, JSON.stringify of an array, array buffers and typed arrays) refuse, with a RangeError, a size
// beyond the memory limit.
class Watchdog
{
public:
    using Limits = RunLimits;

    explicit Watchdog(QJSEngine &js, Limits limits = {});
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    void setLimits(Limits limits);
    Limits limits() const;

    // One run of the engine: the limits count from its start. Runs may nest; the outermost one counts.
    class Run
    {
    public:
        explicit Run(Watchdog &watchdog);
        ~Run();
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;
        // Ends the run and gives why it was stopped ("stopped after 50 ms", "stopped: more than 64 MB of
        // memory used"), empty when it was not. The engine takes calls again afterwards.
        QString finish();

    private:
        Watchdog &m_watchdog;
        bool m_open = true;
        QString m_reason;
    };

    // Work of the caller's own during a run (a procedure the program called, such as printing a report) whose
    // memory does not count against the program.
    class Pause
    {
    public:
        explicit Pause(Watchdog *watchdog);
        ~Pause();
        Pause(const Pause &) = delete;
        Pause &operator=(const Pause &) = delete;

    private:
        Watchdog *m_watchdog;
    };

private:
    struct State;
    void begin();
    QString end();
    void watch();
    QJSEngine &m_js;
    std::unique_ptr<State> d;
};

} // namespace script
