#pragma once

#include "engine/decimal.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace engine {
class DataSession;
}

namespace runtime {

// The records of a hand-held barcode data collector: a text file, one record per line, in which the goods code,
// the quantity and the warehouse code stand at fixed byte positions. Where they stand is one site setting in
// string 5: for each field a start position (from 1) and a number of characters, each a three-character number
// read as VAL reads it, and a switch "1"/"0".
//
//   goods code 154-156 start, 157-159 length, 160 switch
//   quantity   161-163 start, 164-166 length, 167 switch
//   warehouse  168-170 start, 171-173 length, 174 switch
//
// Every import of such a file builds a work table whose leading columns are its own and whose layout columns
// are made here (getbarcodec), then cuts each record into a row of it (getbarcoder). The callers name their
// layout columns in ScanColumns when their table calls them otherwise.

// One field of the layout.
struct ScanField
{
    int start = 0;  // 1-based byte position in the record
    int length = 0; // bytes
    bool on = false;
};

struct ScanLayout
{
    ScanField goods;
    ScanField quantity;
    ScanField warehouse;

    // The layout the settings hold now.
    static ScanLayout fromSettings();
    bool anyOn() const { return goods.on || quantity.on || warehouse.on; }
};

// The names of the layout columns in the caller's work table.
struct ScanColumns
{
    QString goods = QStringLiteral("goodno");
    QString quantity = QStringLiteral("tradeqty");
    QString warehouse = QStringLiteral("stno");
    QString lot = QStringLiteral("lotno"); // made, never filled: the layout has no lot field
};

// One record cut by the layout. A field switched off reads blank (0 for the quantity).
struct ScanReading
{
    QString goods;     // blanks around removed
    QString warehouse; // blanks around removed
    // Rounded to 3 decimals; nullopt when the digits are too many for any number the system holds.
    std::optional<engine::Decimal> quantity = engine::Decimal();
};

// A record is this many bytes of its line.
constexpr int ScanRecordWidth = 250;

// Whether any field of the layout is switched on (positions 160, 167 and 174 not all "0").
bool getbarchk();

// The work table's field descriptors (createdbf's form): the caller's `leading` ones, then the goods code, the
// quantity, the warehouse code and the lot number. A switched-on field gives its column the layout's width
// (text of its number of characters; the quantity N(characters + 3, 3)); a switched-off one text 20, N(13,3),
// text 10. The lot number is always text 10. A switched-on field whose number of characters cannot give its
// column a width (0 or blank, or wider than a column can be) refuses: the message is shown and nullopt returned
// (`error` gets it without its kind letter).
std::optional<QStringList> getbarcodec(const QStringList &leading, QString *error = nullptr,
                                       const ScanColumns &columns = {});

// A line of the file as a record: its first 250 bytes (never cutting a two-byte character), padded with blanks.
QString scanRecord(QStringView line);

// Cuts a record by the layout: for each switched-on field the bytes from its start for its number of characters
// (fewer when the record ends first, none from a start past the record or below 1). Codes lose their blanks
// around; the quantity reads as VAL reads it from its first non-blank character (sign, digits, point, decimals;
// anything else ends it; no leading number reads 0), rounded half away from zero to 3 decimals.
ScanReading cutScanRecord(QStringView record, const ScanLayout &layout);

// Writes the switched-on fields of `record` into the current row of the open work table `alias` (the caller has
// appended the row and set its own columns) and returns `alias` unchanged. The lot number and every switched-off
// field keep what the caller left. A value the row refuses (a quantity too large for its column, no such column,
// no current row): an empty name with `error`; nothing is shown.
QString getbarcoder(engine::DataSession &session, const QString &alias, QStringView record, QString *error = nullptr,
                    const ScanColumns &columns = {});

// The records of a data-collector file, in file order, each made by scanRecord: the file's lines split at line
// feeds (a carriage return before one is dropped), read in code page 950. The end of the file does not make a
// last empty record, nor does an end-of-file mark (Ctrl+Z) standing alone on the last line. A missing or
// unreadable file: nullopt, `error` naming the file and why (nothing is shown).
std::optional<QStringList> readScanRecords(const QString &path, QString *error = nullptr);

// The name check of a data-collector file: the upper-cased name contains ".TXT".
bool isScannerFileName(const QString &path);

} // namespace runtime
