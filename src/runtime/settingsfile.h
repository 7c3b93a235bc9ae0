#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class QSaveFile;

namespace runtime {

// The typed named values of the settings file `sysinit.ovl`: the file's own format, independent of which
// values the runtime keeps in it (env.h maps the runtime's values onto it). Format: docs/settings-file.md.

enum class SettingsType : char { Text = 'C', Number = 'N', Date = 'D', Logical = 'L' };

struct SettingsValue
{
    SettingsType type = SettingsType::Text;
    QString text;      // Text
    qint64 number = 0; // Number
    QDate date;        // Date (null: the empty date)
    bool logical = false;

    static SettingsValue ofText(const QString &t);
    static SettingsValue ofNumber(qint64 n);
    static SettingsValue ofDate(const QDate &d);
    static SettingsValue ofLogical(bool b);
    bool operator==(const SettingsValue &o) const;
};

struct NamedSettingsValue
{
    QString name;
    SettingsValue value;
};
using SettingsValues = QList<NamedSettingsValue>;

// Outcome of reading or writing the file. `message` is for the user (the system's language) and names the
// file and the reason; it is empty when ok.
struct SettingsFileResult
{
    enum class Status {
        Ok,
        Missing,      // no file at the path
        Unreadable,   // the file exists but cannot be opened or read
        NotAFile,     // a device, a pipe or a folder under the file's name: refused without reading
        TooLarge,     // larger than kMaxSettingsFileBytes: refused without reading
        Truncated,    // the file ends before its end record
        Damaged,      // not a settings file, a malformed record, a checksum that does not match
        NewerVersion, // written by a newer program in a layout this program does not know
        OlderVersion, // written in a layout older than the oldest this program reads
        WriteFailed,  // the new file could not be written; the old file is unchanged
    };
    Status status = Status::Ok;
    QString message;
    bool ok() const { return status == Status::Ok; }
};

// The layout version this program writes and the oldest it reads.
constexpr int kSettingsFileVersion = 1;
constexpr int kOldestSettingsFileVersion = 1;
// No settings file comes near this (twenty strings of 500 characters and a few short values); a larger
// file is refused unread.
constexpr qint64 kMaxSettingsFileBytes = 1 << 20;

// Reads the whole file: only a regular file of at most kMaxSettingsFileBytes, and only the exact form
// serializeSettingsFile writes (so a file that reads is written back byte for byte). On any failure `out`
// is left untouched.
SettingsFileResult readSettingsFile(const QString &path, SettingsValues *out);
// Parses file contents (the bytes of a whole file); `path` only names the file in messages.
SettingsFileResult parseSettingsFile(const QByteArray &bytes, const QString &path, SettingsValues *out);
QByteArray serializeSettingsFile(const SettingsValues &values);

// Called after the new contents are written to the temporary file and before it replaces the old file;
// returning false abandons the write, as a crash at that moment would. For tests of the atomic write.
using SettingsWriteFault = std::function<bool(QSaveFile &)>;

// Replaces the file atomically: the new contents go to a temporary file beside it, are flushed to disk
// and renamed over the old file, so a failure or crash at any moment leaves either the old or the new file.
SettingsFileResult writeSettingsFile(const QString &path, const SettingsValues &values,
                                     const SettingsWriteFault &fault = {});

} // namespace runtime
