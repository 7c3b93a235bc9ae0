#pragma once

#include "engine/decimal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <string>
#include <vector>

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
    // Rounded to 3 decimals; nullopt when it does not fit the scan work table's quantity column (N(characters +
    // 3, 3)), however many digits the record gives.
    std::optional<engine::Decimal> quantity = engine::Decimal();
};

// A record is this many bytes of its line.
constexpr int ScanRecordWidth = 250;
// The largest data-collector file read: room for well over a million records, each of a whole record's width.
constexpr qint64 MaxScanFileBytes = qint64(256) << 20;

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

// A line of the file as a record: its first 250 bytes, never the first half of a two-byte character.
QByteArrayView scanRecord(QByteArrayView line);

// Cuts a record's bytes by the layout: for each switched-on field the bytes from its start for its number of
// characters (fewer when the record ends first, none from a start past the record or below 1; a two-byte character
// straddling an edge left out, engine::big5::midBytes), and only then decoded from code page 950, so a byte that is
// no part of a character stays in its own field. Codes lose their blanks around; the quantity reads exactly as VAL
// reads it from its first non-blank character (sign, digits, point, decimals; anything else ends it; no leading
// number reads 0), rounded half away from zero to 3 decimals.
ScanReading cutScanRecord(QByteArrayView record, const ScanLayout &layout);

// The text of a code field's bytes as cutScanRecord makes it: decoded from code page 950, the blanks around removed.
QString scanCode(QByteArrayView bytes);

// The bytes of a code field that its text is made of, one character a byte, when the field holds bytes below 0x80
// alone: those bytes without the blanks around them (the characters QString::trimmed removes); nullopt for a field of
// any other byte. Two fields with such bytes have the same text (scanCode) exactly when these bytes are equal.
std::optional<QByteArrayView> asciiScanCode(QByteArrayView bytes);

// Cuts the records of one file one after another as cutScanRecord does. A code whose bytes are those of the same
// field of the record cut before shares that record's text instead of being decoded again (the one warehouse of
// every line, a goods scanned several times in a row): the text is made of the bytes alone.
class ScanCutter
{
public:
    explicit ScanCutter(const ScanLayout &layout) : m_layout(layout) {}
    ScanReading cut(QByteArrayView record);
    // The record cut as cut() cuts it but for its goods code, left blank for the caller to make of `goodsBytes`: the
    // bytes of the goods field (none when it is off), whose text is scanCode(goodsBytes) when the field is on. For a
    // caller that keeps each code's text by its bytes (asciiScanCode).
    ScanReading cut(QByteArrayView record, QByteArrayView &goodsBytes);

private:
    struct LastCode
    {
        std::string bytes;
        QString text;
        bool cut = false;
    };
    QString code(QByteArrayView bytes, LastCode &last);

    ScanLayout m_layout;
    LastCode m_goods, m_warehouse;
};

// Writes the switched-on fields of `record` into the current row of the open work table `alias` (the caller has
// appended the row and set its own columns) and returns `alias` unchanged. The lot number and every switched-off
// field keep what the caller left. A value the row refuses (a quantity too large for its column, no such column,
// no current row): an empty name with `error`; nothing is shown.
QString getbarcoder(engine::DataSession &session, const QString &alias, QByteArrayView record, QString *error = nullptr,
                    const ScanColumns &columns = {});

// The records of a data-collector file, in file order, kept as the file's bytes (a record is decoded field by field
// once cut): one record a line, each made by scanRecord.
class ScanRecords
{
public:
    // The records of a file's bytes: lines end at a carriage return, a line feed or the two together, so a file of
    // any of the three line ends gives one record a line. The end of the file does not make a last empty record,
    // nor does an end-of-file mark (Ctrl+Z) standing alone on the last line.
    static ScanRecords fromBytes(QByteArray bytes);

    qsizetype size() const { return qsizetype(m_ends.size()); }
    bool isEmpty() const { return m_ends.empty(); }
    QByteArrayView at(qsizetype i) const;

    class const_iterator
    {
    public:
        const_iterator(const ScanRecords *records, qsizetype i) : m_records(records), m_i(i) {}
        QByteArrayView operator*() const { return m_records->at(m_i); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }

    private:
        const ScanRecords *m_records;
        qsizetype m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QByteArray m_bytes;            // the records one after another, without their line ends
    std::vector<qsizetype> m_ends; // where each record ends in m_bytes
};

// The records of the data-collector file at `path`. Refused with nullopt, `error` naming the file and why (nothing
// is shown): a missing file, one that cannot be read, anything but a regular file (a folder, a pipe, a device or a
// link to one) and a file larger than MaxScanFileBytes.
std::optional<ScanRecords> readScanRecords(const QString &path, QString *error = nullptr);

// The name check of a data-collector file: the file's name (not the folders of its path), upper-cased, contains
// ".TXT".
bool isScannerFileName(const QString &path);

// The refusals of an import whose record `ordinal` (from 1) gives a quantity, or a total, that its lines cannot
// hold; the kind letter first.
QString scanQuantityTooLarge(int ordinal);
QString scanTotalTooLarge(int ordinal);
// A goods code that a line cannot hold (wider than GOODS.goodno's 20 bytes): cut to the field it could be another
// goods' code, so the file is refused rather than counted against that goods.
bool scanGoodsFits(const QString &goodno);
QString scanGoodsTooWide(int ordinal);

} // namespace runtime
