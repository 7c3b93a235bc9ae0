#pragma once

// dBase tables written and read by other programs: the telephone host's status table (`fstatus.dbf`), address
// files and the tables of old data that imports read. A dBase III file is a 32-byte header (version, date of
// the last update, record count, header and record sizes), one 32-byte descriptor per field (name, type,
// width, decimals), a terminator byte 0x0D and then fixed-width records, each starting with a deletion flag
// (" " or "*"), all text in Big5 (code page 950).
//
// Field types read and written: C text (blank-padded), D date (YYYYMMDD, blank when empty), N number (right-
// aligned digits with `decimals` decimals, read and written as engine::Decimal, never floating point) and L
// logical (T/Y true, F/N false, "?" or blank unknown = false). Read only: T date-time (QDateTime; null when
// blank) and I integer, as later desktop databases write them, and M memo text (Big5) from the memo file of
// the same name beside the table (".fpt" with its block size, or the older ".dbt" of 512-byte blocks). A
// field of any other type (F float, B double …) is read as its raw text, so an import can still look at it.
// Tables with fields of types other than C, D, N and L cannot be appended to.
//
// Reading takes no lock: the programs that share these tables append whole records and then raise the record
// count, so a reader sees either the old count or the new one. Appending takes an exclusive lock on the whole
// file (Linux open-file-description lock) for as long as the record and the new count are written, so two
// writers on a shared folder never write the same slot.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QFile;

namespace platform {

class WholeFileLock;

struct DbfField
{
    QString name;  // at most 10 characters, stored in upper case
    QChar type;    // 'C', 'D', 'N', 'L' (others are read as text)
    int width = 0; // bytes in the record (D is always 8, L 1)
    int decimals = 0;
};

class DbfFile
{
public:
    ~DbfFile();
    DbfFile(const DbfFile &) = delete;
    DbfFile &operator=(const DbfFile &) = delete;

    // Opens an existing table (read-only unless `writable`); null with `error` when the file is missing or its
    // header is not a dBase header.
    static std::unique_ptr<DbfFile> open(const QString &path, bool writable = false, QString *error = nullptr);
    // Creates (replaces) a table with these fields and no records. Widths are checked: C 1-254, N 1-20 with
    // decimals below the width, D 8 and L 1 (their widths are set), names 1-10 ASCII characters, unique.
    static bool create(const QString &path, const QList<DbfField> &fields, QString *error = nullptr);

    QString path() const { return m_path; }
    const QList<DbfField> &fields() const { return m_fields; }
    // The field's index by name without regard to case, -1 when there is none.
    int fieldIndex(const QString &name) const;
    // Records in the file (deleted ones included), as the header says now: re-read on every call, so a
    // table that another program is appending to shows its new records.
    qint64 recordCount() const;
    QDate lastUpdate() const;

    // Record numbers count from 1, in file order. Out of range: false / an invalid QVariant. A C value never
    // reads wider than its field (bytes that are no Big5 read as U+FFFD, cut to the width). An N value that is
    // not a number, or has more digits than engine::Decimal holds, reads as an invalid QVariant and leaves
    // its reason in lastReadError().
    bool isDeleted(qint64 recno) const;
    QVariant value(qint64 recno, int field) const;
    QVariant value(qint64 recno, const QString &field) const;
    // The record's fields by lower-case name.
    QVariantMap record(qint64 recno) const;
    // Reads the records in file order in one pass (the count read once, the file read in large blocks), at
    // most `limit` of them from the first: `visit` gets each record that is not deleted, its number and its
    // raw bytes for fieldValue(), and returns false to stop. Returns the records read.
    qint64 scan(qint64 limit, const std::function<bool(qint64 recno, const QByteArray &record)> &visit) const;
    // A field of a record that scan() handed over, decoded as value() decodes it.
    QVariant fieldValue(const QByteArray &record, int field) const;
    // The last value that could not be read (field and text); empty when none was.
    QString lastReadError() const { return m_readError; }

    // Appends one record (fields not given are blank) under the whole-file lock and raises the count; false
    // with `error` for a value that does not fit its field (a text too wide in Big5, a number too wide or with
    // more digits than would read back), a read-only table or a lock or write failure. Nothing is written on a
    // refused value.
    bool append(const QVariantMap &values, QString *error = nullptr);

    // Holds the whole-file lock for several steps (appends to two tables that must take a row each, and the undo
    // of one when the other fails) until unlockWhole() or the table closes; append() then takes no lock of its
    // own. The lock is tried `attempts` times, `intervalMs` apart, so a program that keeps the file locked costs a
    // bounded wait; false with `error` then, or on a read-only table.
    bool lockWhole(int attempts, int intervalMs, QString *error = nullptr);
    void unlockWhole();
    bool holdsLock() const { return m_held != nullptr; }
    // Takes back the last append made under lockWhole(): the record count and the date of the last update, then
    // the bytes after the old records, as they were before it (the file byte for byte as it was). False with
    // `error` when no append under the held lock is there to take back, or a write fails.
    bool undoLastAppend(QString *error = nullptr);

private:
    DbfFile() = default;
    bool readHeader(QString *error);
    QByteArray rawRecord(qint64 recno) const;
    QVariant decodeField(const QByteArray &record, int field) const;

    QString m_path;
    void openMemoFile();
    QString memoText(const QByteArray &raw) const;

    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QFile> m_memo; // the memo file beside the table (.fpt or .dbt), when it has memo fields
    int m_memoBlockSize = 512;
    bool m_memoFpt = false;
    QList<DbfField> m_fields;
    QList<int> m_offsets; // of each field inside a record, after the deletion flag
    int m_headerSize = 0;
    int m_recordSize = 0;
    bool m_writable = false;
    mutable QString m_readError;
    std::unique_ptr<WholeFileLock> m_held;
    // What the last append under the held lock changed: the header's date and count, and the file from the
    // first new byte on.
    struct AppendUndo
    {
        QByteArray header; // bytes 1 … 7 before the append
        qint64 at = 0;     // where the record went
        QByteArray tail;   // the bytes from `at` to the old end of the file
    };
    std::optional<AppendUndo> m_undo;
};

// --- raw access, for the repair of damaged files (platform/dbfrepair.h) --------------------------------------

inline constexpr int kDbfHeaderBytes = 32;
inline constexpr int kDbfRecordCountOffset = 4;

// The fixed fields of a table file's first 32 bytes, taken as they stand (nothing is checked).
struct DbfRawHeader
{
    quint8 fileType = 0;
    quint32 recordCount = 0;
    quint16 headerSize = 0; // the offset of the first record
    quint16 recordSize = 0;
    quint8 tableFlags = 0;
};
// nullopt for fewer than 32 bytes.
std::optional<DbfRawHeader> parseDbfHeader(const QByteArray &head);
// Four bytes, lowest first, as the record count is stored.
QByteArray dbfCountBytes(quint32 count);

// The block size in the 8-byte header of an .fpt memo file: big-endian at offset 6, a stored 0 read as 1.
int fptBlockSize(const QByteArray &head);

// An exclusive lock on the whole of an open file (Linux open-file-description lock) for the guard's life. `Wait`
// waits for other holders (the append of a record); `Try` gives up at once when another program holds any part.
class WholeFileLock
{
public:
    enum Mode { Wait, Try };
    explicit WholeFileLock(int fd, Mode mode = Wait);
    ~WholeFileLock();
    WholeFileLock(const WholeFileLock &) = delete;
    WholeFileLock &operator=(const WholeFileLock &) = delete;
    bool locked() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};

} // namespace platform
