#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>

namespace engine {

// What a waiting lock attempt asks its caller between attempts: go on waiting, or give up.
// `attempt` counts from 1. The runtime shows "S目前檔案被鎖定,請重試" / "S目前記錄被鎖定,請重試" here.
enum class LockWait { Retry, GiveUp };
using LockWaitCallback = std::function<LockWait(int attempt)>;

// Locks between workstations that share a data folder, on one lock file beside each database
// ("st.lck" …), with Linux open-file-description byte-range locks (F_OFD_SETLK). Each LockFile opens
// its own file description, so two LockFile objects on the same path conflict even inside one process
// (a second data session behaves like another workstation). Locks are released when the object dies,
// also when the process is killed.
//
// Byte map of a lock file:
//   0                         presence: every running program holds it shared
//   1                         writer (ST's lock file only): held exclusive by the write transaction open
//   2                         line: held shared by every description waiting in line (waitInLine)
//   3                         hold (ST's lock file only): held exclusive by a run that needs the data folder to itself
//   4                         ticket: held exclusive for the moment a waiter draws its ticket
//   5                         databases (ST's lock file only): held exclusive by a start while it reads the folder's
//                             record of its databases, builds those the folder lacks and writes the record again
//   SlotBase    + ticket % SlotCount   held exclusive by the waiter with that ticket while it waits in line
//   TableBase   + table       table opened shared (openfile) or exclusive (openonly)
//   FileBase    + table       file lock (lockfdb)
//   RecordBase  + table<<32 | recno   record lock (lockrdb)
// A record number must stay below 2^32 so that it cannot reach the next table's records.
//
// A file lock has to keep other workstations from locking any record of the table, so the intended use
// is: a record lock takes the table's file byte shared and the record's byte exclusive; a file lock
// takes the file byte exclusive (converting the holder's own shared hold when nobody else has one).
//
// Conflicts are between descriptions, never inside one: locking a byte this object already holds
// converts it (shared <-> exclusive) and isLockedByOther ignores this object's own locks. A lock file
// that does not exist is created (mode 0666 less the umask, so every user of the share can lock it);
// the descriptor is close-on-exec, so programs started from here never keep a lock alive.
//
// Waiting in line (waitInLine) is first come, first served among every description of the file: the kernel grants
// a freed byte to none in particular (each blocked or polling request tries again, and the side that released it,
// asking again at once, nearly always wins), so the order comes from tickets. The file's first 8 bytes hold the
// next ticket, drawn under the ticket byte; a waiter holds its ticket's slot and is first in line once the slot
// of the ticket before its own is free (that waiter was served, gave up or died). One line per file.
// Not thread-safe: one LockFile belongs to one thread.
class LockFile
{
public:
    static constexpr int64_t PresenceByte = 0;
    static constexpr int64_t WriterByte = 1;
    static constexpr int64_t LineByte = 2;
    static constexpr int64_t HoldByte = 3;
    static constexpr int64_t TicketByte = 4;
    static constexpr int64_t DatabasesByte = 5;
    static constexpr int64_t SlotBase = 0x8000;
    static constexpr int64_t SlotCount = 0x8000;
    static constexpr int64_t TableBase = 0x10000;
    static constexpr int64_t FileBase = 0x20000;
    static constexpr int64_t RecordBase = int64_t(1) << 40;

    explicit LockFile(const QString &path);
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    // One non-blocking attempt. A byte already held by this object in another mode is converted.
    bool tryShared(int64_t byte);
    bool tryExclusive(int64_t byte);
    // Retries every `intervalMs` until it succeeds or the callback gives up (a null callback waits
    // without end). After each refused attempt the callback is called with the attempt's number; on
    // GiveUp the wait returns false at once, on Retry it sleeps `intervalMs` and tries again.
    // A failure that waiting cannot mend (no lock file, the file system refuses locks) returns false
    // at once with errorString() set.
    bool waitShared(int64_t byte, const LockWaitCallback &callback, int intervalMs = 200);
    bool waitExclusive(int64_t byte, const LockWaitCallback &callback, int intervalMs = 200);
    // As waitShared / waitExclusive, but in the file's line: taken at once only when nobody waits in line and the
    // byte is free; otherwise behind every description that joined the line earlier, polling every `intervalMs`
    // and calling the callback after each attempt that did not get it (a null callback waits without end). A
    // waiter that gives up or dies leaves the line; the one behind it then waits for the byte alone. A file whose
    // ticket cannot be drawn (its first bytes cannot be written) is waited for as waitShared / waitExclusive do.
    bool waitInLine(int64_t byte, bool exclusive, const LockWaitCallback &callback, int intervalMs = 200);
    void unlock(int64_t byte);
    // Releases `count` bytes from `first` (count 0: to the end of the file), e.g. every record lock of a
    // table: unlockRange(recordByte(table, 0), int64_t(1) << 32).
    void unlockRange(int64_t first, int64_t count);
    // Releases every byte this object holds, the presence byte included.
    void unlockAll();

    // Whether another description holds a conflicting lock (F_OFD_GETLK), without taking anything:
    // whether a request of this mode would be refused now. `exclusive` true: any other holder counts;
    // false: only another exclusive holder counts.
    bool isLockedByOther(int64_t byte, bool exclusive) const;

    static int64_t tableByte(int tableNo) { return TableBase + tableNo; }
    static int64_t fileByte(int tableNo) { return FileBase + tableNo; }
    static int64_t recordByte(int tableNo, int64_t recno) { return RecordBase + (int64_t(tableNo) << 32) + recno; }

private:
    bool lock(int64_t byte, short type, bool wait);
    bool waitFor(int64_t byte, short type, const LockWaitCallback &callback, int intervalMs);
    bool setRange(int64_t first, int64_t count, short type, bool wait);
    bool drawTicket(quint64 *ticket);
    bool servedBefore(quint64 ticket) const;
    static int64_t slotByte(quint64 ticket) { return SlotBase + int64_t(ticket % quint64(SlotCount)); }

    QString m_path;
    mutable QString m_error;
    bool m_conflict = false; // the last refused request met another holder (waiting can help)
    int m_fd = -1;
};

} // namespace engine
