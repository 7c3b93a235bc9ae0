#include "script/watchdog.h"

#include <QJSEngine>
#include <QJSValue>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace script {

namespace {

using Clock = std::chrono::steady_clock;

// How often a run is looked at: the time limit's precision, and how far memory may grow past the limit
// before the run is stopped.
constexpr std::chrono::milliseconds kTick(5);
// Idle ticks before the thread sleeps until the next run.
constexpr int kIdleTicks = 200;

// The resident size of the process in bytes (-1 when unknown): what a program's heap adds to, whichever
// allocator of the engine it takes its memory from.
qint64 residentBytes()
{
    static const long page = sysconf(_SC_PAGESIZE);
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char buf[128];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    buf[n] = 0;
    const char *p = buf;
    while (*p && *p != ' ')
        ++p;
    return qint64(std::strtoll(p, nullptr, 10)) * page;
}

// Wraps the builtins that make a value of a size given by their arguments in one call. A size given as a
// number or a text is converted once, here, and handed on converted, so a conversion cannot answer one size to
// the check and another to the builtin; the length of a list argument is read as it stands. Returns the
// function that sets the limit in bytes.
const char16_t *const kCaps = uR"JS(
(function (global) {
    'use strict';
    let limit = Infinity;
    const apply = Reflect.apply, construct = Reflect.construct, define = Object.defineProperty;
    function refuse(bytes) {
        if (bytes > limit)
            throw new RangeError('out of memory: a value of ' + Math.round(bytes / 1048576) + ' MB is more than a program may use');
    }
    function size(v) {
        const n = Number(v);
        return n > 0 ? n : 0;
    }
    function cap(owner, name, wrapper) {
        const original = owner[name];
        define(owner, name, {value: wrapper(original), writable: true, configurable: true, enumerable: false});
    }
    cap(String.prototype, 'repeat', (original) => function (count) {
        const s = String(this), n = Number(count);
        refuse(s.length * size(n) * 2);
        return apply(original, s, [n]);
    });
    for (const name of ['padStart', 'padEnd'])
        cap(String.prototype, name, (original) => function (length, fill) {
            const s = String(this), n = Number(length), f = fill === undefined ? undefined : String(fill);
            refuse(size(n) * 2);
            return apply(original, s, [n, f]);
        });
    cap(Array.prototype, 'join', (original) => function (separator) {
        const sep = separator === undefined ? ',' : String(separator);
        refuse(size(Object(this).length) * Math.max(1, sep.length) * 2);
        return apply(original, this, [sep]);
    });
    cap(Array.prototype, 'fill', (original) => function (value, start, end) {
        refuse(size(Object(this).length) * 16);
        return apply(original, this, [value, start, end]);
    });
    cap(Array, 'from', (original) => function (items, map, self) {
        if (items !== null && items !== undefined && typeof items !== 'string')
            refuse(size(items.length) * 16);
        return apply(original, this, arguments);
    });
    cap(JSON, 'stringify', (original) => function (value, replacer, space) {
        if (Array.isArray(value))
            refuse(size(value.length) * 10);
        return apply(original, this, arguments);
    });
    const ArrayBuffer = global.ArrayBuffer, SharedArrayBuffer = global.SharedArrayBuffer;
    const buffers = [['ArrayBuffer', 1], ['SharedArrayBuffer', 1]];
    for (const t of ['Int8Array', 'Uint8Array', 'Uint8ClampedArray', 'Int16Array', 'Uint16Array', 'Int32Array',
                     'Uint32Array', 'Float32Array', 'Float64Array'])
        if (global[t])
            buffers.push([t, global[t].BYTES_PER_ELEMENT]);
    for (const [name, unit] of buffers)
        if (global[name])
            global[name] = new Proxy(global[name], {
                construct(target, args, newTarget) {
                    const a = Array.prototype.slice.call(args);
                    if (typeof a[0] !== 'object' || a[0] === null) {
                        a[0] = Number(a[0]);
                        refuse(size(a[0]) * unit);
                    } else if (!(a[0] instanceof ArrayBuffer) && !(SharedArrayBuffer && a[0] instanceof SharedArrayBuffer)) {
                        // A view of a buffer takes no memory of its own; a copy of a list takes its length.
                        refuse(size(a[0].length) * unit);
                    }
                    return construct(target, a, newTarget);
                }
            });
    return function (bytes) { limit = bytes > 0 ? bytes : Infinity; };
})
)JS";

} // namespace

struct Watchdog::State
{
    Limits limits;
    QJSValue setCap;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    bool sleeping = false;
    int depth = 0;          // runs open (nested runs count once)
    quint64 generation = 0; // which run the thread last looked at
    Clock::time_point start;
    qint64 baseline = -1; // resident size when the run was first looked at
    int pauses = 0;
    qint64 pausedAt = 0;
    qint64 excluded = 0; // growth during pauses
    QString reason;
};

Watchdog::Watchdog(QJSEngine &js, Limits limits) : m_js(js), d(std::make_unique<State>())
{
    d->setCap = m_js.evaluate(QString::fromUtf16(kCaps), u"<host>"_s).call({m_js.globalObject()});
    Q_ASSERT(d->setCap.isCallable());
    setLimits(limits);
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(d->mutex);
        d->quit = true;
    }
    d->wake.notify_all();
    if (d->thread.joinable())
        d->thread.join();
}

void Watchdog::setLimits(Limits limits)
{
    {
        std::lock_guard lock(d->mutex);
        d->limits = limits;
    }
    d->setCap.call({QJSValue(double(limits.memoryBytes))});
}

Watchdog::Limits Watchdog::limits() const
{
    std::lock_guard lock(d->mutex);
    return d->limits;
}

void Watchdog::begin()
{
    bool notify = false;
    {
        std::lock_guard lock(d->mutex);
        if (d->depth++ > 0)
            return;
        if (d->limits.timeMs <= 0 && d->limits.memoryBytes <= 0)
            return;
        ++d->generation;
        d->start = Clock::now();
        d->baseline = -1;
        d->excluded = 0;
        d->pauses = 0;
        d->reason.clear();
        notify = d->sleeping;
        if (!d->thread.joinable())
            d->thread = std::thread([this] { watch(); });
    }
    if (notify)
        d->wake.notify_all();
}

QString Watchdog::end()
{
    QString reason;
    {
        std::lock_guard lock(d->mutex);
        if (--d->depth > 0)
            return QString();
        reason = std::move(d->reason);
        d->reason.clear();
    }
    if (!reason.isEmpty()) {
        m_js.setInterrupted(false);
        // What the stopped program made goes back before the next run is measured.
        m_js.collectGarbage();
    }
    return reason;
}

void Watchdog::watch()
{
    std::unique_lock lock(d->mutex);
    quint64 seen = 0;
    int idle = 0;
    while (!d->quit) {
        if (d->depth == 0 && idle >= kIdleTicks) {
            d->sleeping = true;
            d->wake.wait(lock, [this] { return d->quit || d->depth > 0; });
            d->sleeping = false;
            idle = 0;
            continue;
        }
        const auto tick = d->limits.timeMs > 0 ? std::min(kTick, std::chrono::milliseconds(d->limits.timeMs)) : kTick;
        d->wake.wait_for(lock, tick);
        if (d->quit)
            break;
        if (d->depth == 0 || !d->reason.isEmpty()) {
            ++idle;
            continue;
        }
        idle = 0;
        const Limits l = d->limits;
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - d->start);
        if (l.timeMs > 0 && elapsed.count() >= l.timeMs) {
            d->reason = u"stopped after %1 ms"_s.arg(l.timeMs);
        } else if (l.memoryBytes > 0 && d->pauses == 0) {
            const qint64 now = residentBytes();
            if (seen != d->generation || d->baseline < 0) {
                seen = d->generation;
                d->baseline = now;
            } else if (now >= 0 && now - d->baseline - d->excluded > l.memoryBytes) {
                d->reason = u"stopped: more than %1 MB of memory used"_s.arg(l.memoryBytes >> 20);
            }
        }
        if (!d->reason.isEmpty())
            m_js.setInterrupted(true);
    }
}

Watchdog::Run::Run(Watchdog &watchdog) : m_watchdog(watchdog)
{
    m_watchdog.begin();
}

Watchdog::Run::~Run()
{
    finish();
}

QString Watchdog::Run::finish()
{
    if (m_open) {
        m_open = false;
        m_reason = m_watchdog.end();
    }
    return m_reason;
}

Watchdog::Pause::Pause(Watchdog *watchdog) : m_watchdog(watchdog)
{
    if (!m_watchdog)
        return;
    const qint64 now = residentBytes();
    std::lock_guard lock(m_watchdog->d->mutex);
    if (m_watchdog->d->pauses++ == 0)
        m_watchdog->d->pausedAt = now;
}

Watchdog::Pause::~Pause()
{
    if (!m_watchdog)
        return;
    const qint64 now = residentBytes();
    std::lock_guard lock(m_watchdog->d->mutex);
    if (--m_watchdog->d->pauses == 0 && now >= 0 && m_watchdog->d->pausedAt >= 0)
        m_watchdog->d->excluded += now - m_watchdog->d->pausedAt;
}

} // namespace script
