#pragma once

// Repair of dBase table and memo files whose headers no longer agree with the file's size, for the site
// programs of an installation that import old data. The procedures work on the raw files, never through the
// data engine, and only the header fields named below are ever changed:
//
// - `UFIXDBF` and `FixTable` set the record count (offset 4, four bytes lowest first) to
//   (file size - header length) / record length, rounded down, so a closing end-of-file byte or a record cut
//   short at the end adds no record; `FixTable` also replaces a file-type byte it does not accept by 0x30.
// - `UFIXFPT` sets a memo file's next-free-block pointer (offset 0, big-endian) from the file's size.
//
// A file in use is never touched: the procedures refuse a file that another program holds locked (the lock
// that DbfFile::append takes) or has open on this machine, and hold the whole-file lock themselves while they
// work. They never write into the original: the repaired bytes go into a copy beside it, the copy is read back
// and compared with the original (equal everywhere but the mended fields), the original is kept under a
// backup name and only then the copy takes the original's name. A failure at any step leaves the original as
// it was. What was changed, and where the original was kept, is returned in a RepairReport.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace platform {

struct RepairReport
{
    QString file;        // the file looked at
    QString backup;      // the original, kept under this name (empty when the file was not replaced)
    QStringList changes; // what was changed, one line each ("記錄數 5 改為 3")
    QStringList notes;   // what was found and left as it was (a record cut short at the end …)
    QString error;       // why nothing was changed, when the procedure refused or failed
    bool inUse = false;  // refused because another program has the file
};

// Sets the record count from the file's size. 0: the count was right, nothing written; positive: the file-type
// byte's value, the count was rewritten; -11: the file has 64 bytes or fewer; -12: the file-type byte is not one
// of 02 03 30 31 32 43 63 83 8B CB F5 FB; -13: the header length exceeds the file size or is not above 64, or
// the record length is 0; otherwise the negative of the system's error code: the file cannot be opened for
// reading and writing, -EBUSY (-16) when another program has it, or the repaired copy could not be made.
int UFIXDBF(const QString &file, RepairReport *report = nullptr);

// Mends the file-type byte (anything but 02 03 30 43 63 83 8B CB F5 FB becomes 30) and the record count.
// A blank name asks the table-file chooser. `backup` 1 keeps a copy of the file before any repair under its
// name with ".FIX" in place of its three-letter extension (`OUTP.DBF` gives `OUTP.FIX`, an earlier copy is
// replaced); `display` 1 shows each step through msgbox. Returns -1 when no file was named or chosen, -2 when
// the file cannot be opened for reading and writing, is in use or could not be repaired safely, else the number
// of repairs made (0, 1 or 2).
int FixTable(const QString &file = QString(), int backup = 0, int display = 0, RepairReport *report = nullptr);

// Sets the next-free-block pointer of an .fpt memo file to the first block past the end of the file (a last
// block only partly used counts whole, so the next memo never overwrites the last one) and the two reserved
// bytes to zero; the block size stays. 0, -11 for a file shorter than its 8-byte header, or the negative of the
// system's error code as for UFIXDBF.
int UFIXFPT(const QString &file, RepairReport *report = nullptr);

// The name FixTable keeps its copy under: the last four characters replaced by ".FIX" when the name ends in a
// three-letter extension, ".FIX" appended otherwise (and when the file is itself a .FIX file).
QString fixBackupName(const QString &file);

// --- byte order ------------------------------------------------------------------------------------------
// A number from 0 to 65535 as two bytes, lowest first (only the lowest 16 bits of other numbers count).
QByteArray Dec2Word(qint64 number);
// The value of one or two bytes, lowest first (a single byte is padded with a zero byte; only two count).
int Word2Dec(const QByteArray &bytes);
// The value of the bytes, first byte most significant (of more than eight, the last eight count).
quint64 UnMSBLSB(const QByteArray &bytes);
// `count` bytes of the number, lowest last, higher bytes dropped; a count that is not a number is 1, a fraction
// is cut off, a count below 1 gives no bytes.
QByteArray ToMSBLSB(qint64 number, const QVariant &count = 1);

// Clears the notice area and shows a notice that waits for a key, in five lines: the error number, its message,
// the line of code, the line number and the program.
void errHandler(int number, const QString &message, const QString &lineOfCode, const QString &program, int lineNumber);

// --- the table-file chooser of FixTable ------------------------------------------------------------------
struct TableFileChoice
{
    QString title;  // "選擇需要修復的表格"
    QString label;  // "表格名稱"
    QString button; // "選定"
};
// Shows a file dialog listing all files and returns the chosen path, empty when cancelled. The window framework
// installs the dialog; without one nothing is chosen.
using TableFileChooser = std::function<QString(const TableFileChoice &choice)>;
void setTableFileChooser(TableFileChooser chooser);

} // namespace platform
