/*
 * Turns the bytes of a data-collector file into records, and a record into goods code, quantity
 * and warehouse code by the layout in the settings. readScanRecords loads the file and fromBytes
 * packs its records; getbarcodec describes the table columns, and getbarcoder cuts one record and
 * writes it into the current row. Both read the layout anew at each call, so a settings change
 * between making the table and filling it would make widths and values disagree. ScanCutter serves
 * a run of records under one fixed layout and remembers the last code of a field.
 */
#include "runtime/scanrecords.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/msgbox.h"
#include "runtime/regularfile.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

constexpr int GoodsStart = 154;
constexpr int QuantityStart = 161;
constexpr int WarehouseStart = 168;

// The widest column of each type (engine::fieldDefError's bounds).
constexpr int MaxTextWidth = 254;
constexpr int MaxNumericWidth = 20;
constexpr int QuantityDecimals = 3;

// The leading number of a text as VAL reads it: blanks skipped, an optional sign, digits, an optional point and
// decimals; anything else ends it. Read exactly, digit by digit, and rounded half away from zero to `decimals` by the
// first digit past them; nullopt when the value does not fit a Decimal at that many decimals.
std::optional<engine::Decimal> leadingNumber(QByteArrayView text, int decimals)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const auto isDigit = [&](qsizetype at) { return at < n && text[at] >= '0' && text[at] <= '9'; };
    // The value without its point. At 3 decimals "12.3456" pushes 12345 and the 6 rounds it to
    // 12346, that is 12.346; "7" is padded with three zeros to 7000.
    int64_t units = 0;
    const auto push = [&units](int d) {
        return !__builtin_mul_overflow(units, int64_t(10), &units) &&
               !__builtin_add_overflow(units, int64_t(d), &units);
    };
    bool any = false;
    for (; isDigit(i); ++i) {
        any = true;
        if (!push(text[i] - '0'))
            return std::nullopt;
    }
    int taken = 0;
    bool roundUp = false;
    if (i < n && text[i] == '.') {
        for (++i; isDigit(i); ++i) {
            any = true;
            if (taken < decimals) {
                if (!push(text[i] - '0'))
                    return std::nullopt;
                ++taken;
            } else {
                roundUp = text[i] >= '5';
                break; // the digits after the first one past the decimals do not change the rounding
            }
        }
    }
    // A blank field, a lone sign or a lone point reads as zero and is no failure; nullopt is kept
    // for overflow.
    if (!any)
        return engine::Decimal(0, decimals);
    for (; taken < decimals; ++taken)
        if (!push(0))
            return std::nullopt;
    if (roundUp && __builtin_add_overflow(units, int64_t(1), &units))
        return std::nullopt;
    // The sign comes last, so rounding up the units moves away from zero: "-1.5" at 0 decimals
    // becomes 2 units, then -2.
    return engine::Decimal(negative ? -units : units, decimals);
}

ScanField fieldAt(int start)
{
    const auto position = [](int pos) {
        const std::optional<engine::Decimal> v = leadingNumber(getNmark(u'5', pos, 3).toLatin1(), 0);
        return v && v->fits(4, 0) ? int(v->unitsAt(0)) : 0;
    };
    // The three parts lie side by side: for the goods code the start at 154, the length at 157,
    // the switch at 160. Only the text "1" switches a field on.
    return {position(start), position(start + 3), getNmark(u'5', start + 6, 1) == u"1"_s};
}

QByteArrayView take(QByteArrayView record, const ScanField &field)
{
    // Settings without digits read as 0, so a start or length below 1 can arrive here and gives an
    // empty field.
    if (field.start < 1 || field.length < 1)
        return {};
    return engine::big5::midBytes(record, field.start, field.length);
}

// Whether the eight bytes at `p` hold a line feed or a carriage return (a byte of the word xor-ed with one of them is
// zero exactly where the word holds it; the zero-byte test has no false answer for the word as a whole).
bool holdsLineEnd(const char *p)
{
    // The caller must have eight readable bytes at `p`. memcpy is used because `p` need not be
    // aligned for a 64-bit word.
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const auto anyZero = [](uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    return anyZero(word ^ (ones * '\n')) || anyZero(word ^ (ones * '\r'));
}

void report(const QString &message, QString *error)
{
    msgbox(message);
    // The first character is the kind letter, which the caller's text goes without.
    if (error)
        *error = message.mid(1);
}

} // namespace

std::optional<QByteArrayView> asciiScanCode(QByteArrayView bytes)
{
    uchar any = 0;
    // Or-ing the bytes together lets one test of the high bit after the loop speak for all of
    // them.
    for (const char c : bytes)
        any |= uchar(c);
    if (any >= 0x80)
        return std::nullopt;
    // The blanks QChar::isSpace names among the characters below 0x80.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype from = 0, to = bytes.size();
    while (from < to && blank(bytes[from]))
        ++from;
    while (to > from && blank(bytes[to - 1]))
        --to;
    // The view points into the caller's bytes and is valid only as long as they are. A field of
    // blanks alone gives an empty view, not nullopt.
    return bytes.sliced(from, to - from);
}

// Bytes below 0x80 decode one character each, so a code of those alone is its bytes without the blanks around, made
// without the decoder.
QString scanCode(QByteArrayView bytes)
{
    if (const std::optional<QByteArrayView> ascii = asciiScanCode(bytes); ascii && !ascii->isEmpty())
        return QString::fromLatin1(*ascii);
    return engine::big5::decode(bytes).trimmed();
}

ScanLayout ScanLayout::fromSettings()
{
    return {fieldAt(GoodsStart), fieldAt(QuantityStart), fieldAt(WarehouseStart)};
}

bool getbarchk()
{
    return ScanLayout::fromSettings().anyOn();
}

std::optional<QStringList> getbarcodec(const QStringList &leading, QString *error, const ScanColumns &columns)
{
    const ScanLayout layout = ScanLayout::fromSettings();
    struct Column
    {
        const ScanField &field;
        const QString &name;
        const char16_t *caption;
        const char16_t *english;
        int widest;
    };
    // The quantity may take 17 characters at most, since its column adds 3 for the decimals and
    // ends at 20. The first bad field in this order ends the call, so one message is shown at a
    // time; a switched-off field is not checked.
    const Column checked[] = {
        {layout.goods, columns.goods, u"貨品代號", u"goods code", MaxTextWidth},
        {layout.quantity, columns.quantity, u"數量", u"quantity", MaxNumericWidth - QuantityDecimals},
        {layout.warehouse, columns.warehouse, u"庫別", u"warehouse code", MaxTextWidth},
    };
    for (const Column &c : checked) {
        if (c.field.on && (c.field.length < 1 || c.field.length > c.widest)) {
            report(libraryText(u"S匯入檔案格式的%1擷取字元個數須為 1 至 %2,無法匯入"_s,
                               u"SThe import layout's %1 must take 1 to %2 characters; nothing can be imported"_s)
                       .arg(QString::fromUtf16(englishCaptions() ? c.english : c.caption))
                       .arg(c.widest),
                   error);
            return std::nullopt;
        }
    }
    QStringList fields = leading;
    // A switched-on quantity of 8 characters gives N(11,3). The caller's list is copied first, so
    // these columns follow its own.
    fields << u"%1 C(%2)"_s.arg(columns.goods).arg(layout.goods.on ? layout.goods.length : 20)
           << u"%1 N(%2,%3)"_s.arg(columns.quantity)
                  .arg(layout.quantity.on ? layout.quantity.length + QuantityDecimals : 13)
                  .arg(QuantityDecimals)
           << u"%1 C(%2)"_s.arg(columns.warehouse).arg(layout.warehouse.on ? layout.warehouse.length : 10)
           << u"%1 C(10)"_s.arg(columns.lot);
    return fields;
}

QByteArrayView scanRecord(QByteArrayView line)
{
    return engine::big5::midBytes(line, 1, ScanRecordWidth);
}

ScanReading cutScanRecord(QByteArrayView record, const ScanLayout &layout)
{
    // A new cutter remembers no code, so each call stands alone; for many records one kept
    // ScanCutter saves decoding.
    return ScanCutter(layout).cut(record);
}

ScanReading ScanCutter::cut(QByteArrayView record)
{
    QByteArrayView goodsBytes;
    ScanReading r = cut(record, goodsBytes);
    // The remembered goods code is used by this overload only; the other one hands the bytes out
    // and leaves m_goods untouched.
    if (m_layout.goods.on)
        r.goods = code(goodsBytes, m_goods);
    return r;
}

ScanReading ScanCutter::cut(QByteArrayView record, QByteArrayView &goodsBytes)
{
    ScanReading r;
    goodsBytes = m_layout.goods.on ? take(record, m_layout.goods) : QByteArrayView();
    if (m_layout.quantity.on) {
        r.quantity = leadingNumber(take(record, m_layout.quantity), QuantityDecimals);
        // The same width and decimals as getbarcodec gives the column, so an 8-character quantity
        // is tested against 11 and 3.
        if (r.quantity && !r.quantity->fits(m_layout.quantity.length + QuantityDecimals, QuantityDecimals))
            r.quantity.reset(); // more than the work table's column holds
    }
    if (m_layout.warehouse.on)
        r.warehouse = code(take(record, m_layout.warehouse), m_warehouse);
    return r;
}

QString ScanCutter::code(QByteArrayView bytes, LastCode &last)
{
    // `cut` tells a remembered empty code from the state before the first record, whose bytes are
    // empty as well.
    if (last.cut && QByteArrayView(last.bytes.data(), qsizetype(last.bytes.size())) == bytes)
        return last.text;
    // The bytes are copied because the view belongs to the record, which may be gone by the next
    // call.
    last.bytes.assign(bytes.data(), size_t(bytes.size()));
    last.text = scanCode(bytes);
    last.cut = true;
    return last.text;
}

QString getbarcoder(engine::DataSession &session, const QString &alias, QByteArrayView record, QString *error,
                    const ScanColumns &columns)
{
    engine::Cursor *c = session.cursor(alias);
    // The value goes into the current row, so a cursor at its end is refused like an unknown
    // alias.
    if (!c || c->eof()) {
        if (error)
            *error = libraryText(u"工作表 %1 沒有目前的資料列"_s, u"Work table %1 has no current row"_s).arg(alias);
        return {};
    }
    const ScanLayout layout = ScanLayout::fromSettings();
    const ScanReading r = cutScanRecord(record, layout);
    // Tested before the first write, so a quantity that does not fit leaves the row as it was.
    if (layout.quantity.on && !r.quantity) {
        if (error)
            *error = libraryText(u"數量「%1」過大"_s, u"The quantity \"%1\" is too large"_s)
                         .arg(scanCode(take(record, layout.quantity)));
        return {};
    }
    const struct
    {
        bool on;
        const QString &name;
        QVariant value;
    } writes[] = {{layout.goods.on, columns.goods, r.goods},
                  {layout.quantity.on, columns.quantity, QVariant::fromValue(r.quantity.value_or(engine::Decimal()))},
                  {layout.warehouse.on, columns.warehouse, r.warehouse}};
    // The first refused write ends the call; columns written before it keep their new values, so
    // the row may be partly filled.
    for (const auto &w : writes) {
        if (w.on && !c->setValue(w.name, w.value, error))
            return {};
    }
    return alias;
}

bool isScannerFileName(const QString &path)
{
    // The text may stand anywhere in the name: "scan.txt" passes, and so does "scan.txt.old".
    return QFileInfo(path).fileName().toUpper().contains(u".TXT"_s);
}

QString scanQuantityTooLarge(int ordinal)
{
    return u"S匯入檔案第 %1 筆資料的數量過大,無法匯入"_s.arg(ordinal);
}

QString scanTotalTooLarge(int ordinal)
{
    return u"S匯入檔案第 %1 筆資料的數量合計過大,無法匯入"_s.arg(ordinal);
}

bool scanGoodsFits(const QString &goodno)
{
    return engine::big5::keyFits(goodno, 20);
}

QString scanGoodsTooWide(int ordinal)
{
    return u"S匯入檔案第 %1 筆資料的貨品編號超過欄位寬度,無法匯入"_s.arg(ordinal);
}

ScanRecords ScanRecords::fromBytes(QByteArray bytes)
{
    // Each record is moved down in place over the line ends and the bytes past its 250 before it: the file's bytes
    // are never held twice.
    ScanRecords r;
    // "AB\r\nC\r\n" becomes "ABC" with the ends 2 and 3. `kept` never passes `from`, so a move
    // overwrites only bytes already read.
    char *data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype kept = 0;
    for (qsizetype from = 0; from < n;) {
        qsizetype to = from;
        // Skips eight bytes at a time while none is a line end; the loop below finds the exact
        // place and handles the last bytes of the file.
        while (to + 8 <= n && !holdsLineEnd(data + to))
            to += 8;
        while (to < n && data[to] != '\n' && data[to] != '\r')
            ++to;
        // The pair "\r\n" counts as one line end. On a last line without one, `next` is n + 1,
        // which also ends the loop.
        const qsizetype next = to + (to + 1 < n && data[to] == '\r' && data[to + 1] == '\n' ? 2 : 1);
        const QByteArrayView line(data + from, to - from);
        // Only the last line can be dropped as an end-of-file mark; the same byte alone on an
        // earlier line stays a record. A blank line also stays, as an empty record.
        if (next < n || line != "\x1a") {
            const QByteArrayView record = scanRecord(line);
            // memmove and not memcpy, since a record moved down by a few bytes overlaps its old
            // place.
            if (!record.isEmpty() && kept != from)
                std::memmove(data + kept, record.data(), size_t(record.size()));
            kept += record.size();
            r.m_ends.push_back(kept);
        }
        from = next;
    }
    bytes.truncate(kept);
    bytes.squeeze();
    r.m_bytes = std::move(bytes);
    return r;
}

QByteArrayView ScanRecords::at(qsizetype i) const
{
    // `i` must be from 0 to size() - 1; nothing checks it here. A record starts where the one
    // before it ends, and the view is valid while these records keep their bytes.
    const qsizetype from = i == 0 ? 0 : m_ends[size_t(i - 1)];
    return QByteArrayView(m_bytes.constData() + from, m_ends[size_t(i)] - from);
}

std::optional<ScanRecords> readScanRecords(const QString &path, QString *error)
{
    RegularFileRead read = readRegularFile(path, MaxScanFileBytes);
    // The bytes are moved on, so fromBytes packs the buffer that was read and not a copy.
    if (read.status == RegularFileRead::Status::Ok)
        return ScanRecords::fromBytes(std::move(read.bytes));
    if (error) {
        const QString shown = QDir::toNativeSeparators(path);
        switch (read.status) {
        case RegularFileRead::Status::Missing:
            *error = libraryText(u"找不到檔案 %1"_s, u"The file %1 was not found"_s).arg(shown);
            break;
        case RegularFileRead::Status::NotAFile:
            *error =
                libraryText(u"%1 不是一般檔案,無法讀取"_s, u"%1 is not a regular file and cannot be read"_s).arg(shown);
            break;
        case RegularFileRead::Status::TooLarge:
            *error = libraryText(u"檔案 %1 過大(上限 %2 MB),無法讀取"_s,
                                 u"The file %1 is too large (at most %2 MB) and cannot be read"_s)
                         .arg(shown)
                         .arg(MaxScanFileBytes >> 20);
            break;
        default:
            *error =
                libraryText(u"檔案 %1 無法讀取: %2"_s, u"The file %1 cannot be read: %2"_s).arg(shown, read.reason);
        }
    }
    return std::nullopt;
}

} // namespace runtime
