#include "engine/value.h"

#include "engine/big5.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace engine {

namespace {

// A refused value as a message shows it: the start of a long one (a damaged file can hand over megabytes).
QString shown(const QString &value)
{
    constexpr qsizetype Shown = 200;
    return value.size() <= Shown ? value : value.left(Shown) + u"…"_s;
}

QString isoDateTime(const QDateTime &dt)
{
    return dt.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// Binds text as UTF-8 through a buffer on the stack for the usual short field (SQLite copies it), so a bound
// field costs no heap allocation of its own.
void bindText(sqlite3_stmt *stmt, int index, QStringView text)
{
    // The empty text (a blank field, most of a line's codes and marks) bound from a constant the statement need not
    // copy: a copy is a block allocated for it, freed again when the next row's value is bound.
    if (text.isEmpty()) {
        sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC);
        return;
    }
    // A text of ASCII characters alone (most codes, numbers and marks of a row) is its own UTF-8: its bytes are taken
    // from its characters, without the encoder, which costs more than the rest of a short field's binding.
    const qsizetype n = text.size();
    if (n <= 256) {
        char bytes[256];
        const char16_t *c = text.utf16();
        qsizetype i = 0;
        for (; i < n && c[i] < 0x80; ++i)
            bytes[i] = char(c[i]);
        if (i == n) {
            sqlite3_bind_text(stmt, index, bytes, int(n), SQLITE_TRANSIENT);
            return;
        }
    }
    QVarLengthArray<char, 512> buf(text.size() * 3);
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    char *end = encoder.appendToBuffer(buf.data(), text);
    sqlite3_bind_text(stmt, index, buf.data(), int(end - buf.data()), SQLITE_TRANSIENT);
}

QStringView trimmedRight(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.first(n);
}

// Dates are stored as yyyy-MM-dd; formatting and parsing that by hand avoids Qt's general date formatter,
// which dominated bulk loads and scans. Anything else takes Qt's ISO parser, as before.
bool isoDateChars(const QDate &d, char *out)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (y < 1 || y > 9999)
        return false;
    const int v[] = {y / 1000, y / 100 % 10, y / 10 % 10, y % 10, m / 10, m % 10, day / 10, day % 10};
    const int at[] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i)
        out[at[i]] = char('0' + v[i]);
    out[4] = out[7] = '-';
    return true;
}

QString isoDate(const QDate &d)
{
    if (!d.isValid())
        return QString();
    char buf[10];
    if (!isoDateChars(d, buf))
        return d.toString(Qt::ISODate);
    return QString::fromLatin1(buf, 10);
}

// yyyy-MM-dd in digits: the form a date is stored in.
bool isoDateShaped(const char *p, int n)
{
    auto digits = [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            if (p[i] < '0' || p[i] > '9')
                return false;
        return true;
    };
    return n == 10 && p[4] == '-' && p[7] == '-' && digits(0, 4) && digits(5, 2) && digits(8, 2);
}

QDate parseIsoDate(const char *p, int n)
{
    if (isoDateShaped(p, n)) {
        auto num = [&](int i, int len) {
            int v = 0;
            for (int k = 0; k < len; ++k)
                v = v * 10 + (p[i + k] - '0');
            return v;
        };
        return QDate(num(0, 4), num(5, 2), num(8, 2)); // invalid for a day that does not exist, as fromString
    }
    return QDate::fromString(QString::fromLatin1(p, n), Qt::ISODate);
}

// A C field's text padded to its width: the text itself when it already has the width, otherwise one
// allocation (big5::pad cuts, measures and joins in several).
QString padded(const QString &s, int n)
{
    const int w = big5::width(s);
    if (w == n)
        return s;
    if (w > n)
        return big5::pad(s, n);
    QString r(s.size() + (n - w), Qt::Uninitialized);
    QChar *d = r.data();
    std::copy(s.constBegin(), s.constEnd(), d);
    std::fill(d + s.size(), d + r.size(), QChar(u' '));
    return r;
}

// The string `slot` holds when it can take `room` UTF-16 units in place: nobody else shares it and it has the
// capacity (a cursor moving row by row reads each field into the string it read the last one into, allocating
// nothing); null otherwise. A value a caller kept is never changed: copy-on-write is checked.
QString *reusableText(QVariant &slot, qsizetype room)
{
    // A detached variant is written through its data as data() would after its own detach, without the call.
    if (slot.metaType() != QMetaType::fromType<QString>() || !slot.isDetached())
        return nullptr;
    auto *s = const_cast<QString *>(static_cast<const QString *>(slot.constData()));
    if (!s->isDetached() || s->capacity() < room)
        return nullptr;
    if (s->size() != room) // a value of the full width (every ASCII one) is already the size it needs
        s->resize(room);
    return s;
}

constexpr int kCachedBlanks = 256;

// One blank text per width up to kCachedBlanks.
const std::array<QString, kCachedBlanks> &blanks()
{
    static const std::array<QString, kCachedBlanks> b = [] {
        std::array<QString, kCachedBlanks> all;
        for (int w = 0; w < kCachedBlanks; ++w)
            all[size_t(w)] = QString(w, u' ');
        return all;
    }();
    return b;
}

// The empty value of a C field of `width`: one blank text per width, shared by every empty field read or made
// (most fields of a line or a header are empty, and a text of its own each cost an allocation and a free).
QString blankText(int width)
{
    if (width < 0 || width >= kCachedBlanks)
        return QString(std::max(width, 0), u' ');
    return blanks()[size_t(width)];
}

// The empty value of a C field of `width` into `slot`. A slot that holds that shared blank already (the same empty
// field of the row read before into it) is left as it is.
void blankInto(int width, QVariant &slot)
{
    if (width <= 0 || width >= kCachedBlanks) {
        slot = blankText(width);
        return;
    }
    const QString &blank = blanks()[size_t(width)];
    if (slot.metaType() == QMetaType::fromType<QString>()) {
        const auto *s = static_cast<const QString *>(slot.constData());
        if (s->constData() == blank.constData() && s->size() == blank.size())
            return;
    }
    slot = blank;
}

// Decodes stored UTF-8 into `slot` (in place when it can be reused, else one string of the exact size), padded
// with blanks to `width` Big5 bytes (width < 0: as it is, a memo). False when the bytes are not well-formed UTF-8
// or the text is wider than the field: the caller takes the slow way.
bool decodeInto(const char *p, int n, int width, QVariant &slot)
{
    // A text that fits its field has no more UTF-16 units than Big5 bytes, so the padded value needs exactly the
    // width; a memo needs at most a unit per byte.
    const qsizetype room = width < 0 ? qsizetype(n) : qsizetype(width);
    const auto decode = [&](char16_t *d, qsizetype *size) {
        qsizetype w = 0;
        const qsizetype units = big5::decodeUtf8(p, n, d, room, &w);
        if (units < 0 || (width >= 0 && w > width))
            return false;
        *size = width < 0 ? units : units + (width - w);
        for (qsizetype i = units; i < *size; ++i) // a few blanks: a plain loop the compiler keeps inline
            d[i] = u' ';
        return true;
    };
    qsizetype size = 0;
    if (QString *s = reusableText(slot, room)) {
        const bool ok = decode(reinterpret_cast<char16_t *>(s->data()), &size);
        if (!ok || size != room)
            s->resize(ok ? size : 0);
        return ok;
    }
    if (n == 0 && width >= 0) {
        blankInto(width, slot);
        return true;
    }
    // A new string of the exact size: the usual short field is decoded on the stack first.
    constexpr qsizetype Stack = 256;
    if (room <= Stack) {
        char16_t buf[Stack];
        if (!decode(buf, &size))
            return false;
        slot = QString(reinterpret_cast<const QChar *>(buf), size);
        return true;
    }
    QString r(room, Qt::Uninitialized);
    if (!decode(reinterpret_cast<char16_t *>(r.data()), &size))
        return false;
    r.resize(size);
    if (r.capacity() - size > size / 4 + 64) // a long text outside ASCII: give back what it did not need
        r.squeeze();
    slot = std::move(r);
    return true;
}

// A stored C value (UTF-8, right-trimmed) read back padded to its width, in one pass over the bytes that decodes
// them and takes their Big5 width. Bytes that are not well-formed UTF-8 (a damaged or foreign file) are read as
// U+FFFD, one per bad byte, and cut to the width like any other text, so a read never fails and never yields more
// than the field holds.
void readPadded(const char *p, int n, int width, QVariant &slot)
{
    if (!decodeInto(p, n, width, slot))
        slot = big5::pad(QString::fromUtf8(p, n), width);
}

// A stored M value, read as it is (malformed bytes as U+FFFD).
void readMemo(const char *p, int n, QVariant &slot)
{
    if (!decodeInto(p, n, -1, slot))
        slot = QString::fromUtf8(p, n);
}

// A stored N value. Units are kept within ±(2^63 - 1); the one integer outside (only a foreign file holds it)
// reads as the nearest value inside, which no field narrower than 19 characters accepts on a write.
Decimal storedDecimal(int64_t units, int decimals)
{
    return Decimal(units == INT64_MIN ? INT64_MIN + 1 : units, std::clamp(decimals, 0, Decimal::MaxScale));
}

} // namespace

QVariant emptyValue(const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char:
        return blankText(field.width);
    case FieldType::Memo:
        return QString();
    case FieldType::Numeric:
        return QVariant::fromValue(Decimal(0, field.decimals));
    case FieldType::Date:
        return QDate();
    case FieldType::DateTime:
        return QDateTime();
    case FieldType::Logical:
        return false;
    case FieldType::Integer:
        return 0;
    }
    return {};
}

std::optional<Decimal> toDecimal(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return Decimal::fromInt(value.toLongLong());
    case QMetaType::Bool:
        return Decimal::fromInt(value.toBool() ? 1 : 0);
    case QMetaType::QString:
        return Decimal::parse(value.toString());
    case QMetaType::UnknownType:
        return Decimal();
    default:
        return std::nullopt;
    }
}

bool isEmptyValue(const QVariant &value, const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char:
    case FieldType::Memo:
        return value.toString().trimmed().isEmpty();
    case FieldType::Numeric: {
        const auto d = toDecimal(value);
        return !d || d->isZero();
    }
    case FieldType::Date:
        return !value.toDate().isValid();
    case FieldType::DateTime:
        return !value.toDateTime().isValid();
    case FieldType::Logical:
        return !value.toBool();
    case FieldType::Integer:
        return value.toLongLong() == 0;
    }
    return true;
}

bool normalize(const QVariant &value, const FieldDef &field, QVariant *out, QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    switch (field.type) {
    case FieldType::Char:
        *out = padded(value.isNull() ? QString() : value.toString(), field.width);
        return true;
    case FieldType::Memo:
        *out = value.isNull() ? QString() : value.toString();
        return true;
    case FieldType::Numeric: {
        if (isOwnNormalForm(value, field)) { // a figure at the field's decimals that fits: taken as it is
            *out = value;
            return true;
        }
        const auto d = toDecimal(value);
        if (!d)
            return refuse(u"欄位 %1 的值不是數字: %2"_s.arg(field.name, shown(value.toString())));
        // Checked: a figure from outside that cannot even be held at the field's decimals is refused as too wide.
        const std::optional<Decimal> r = d->rescaled(field.decimals);
        if (!r || !r->fits(field.width, field.decimals))
            return refuse(u"欄位 %1 的數值 %2 超過欄位寬度 N(%3,%4)"_s.arg(field.name, (r ? *r : *d).toString())
                              .arg(field.width)
                              .arg(field.decimals));
        *out = QVariant::fromValue(*r);
        return true;
    }
    case FieldType::Date: {
        // An invalid QDate is the empty date (Qt 6 no longer calls such a variant null).
        if (value.isNull() || (value.typeId() == QMetaType::QDate && !value.toDate().isValid()) ||
            (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
            *out = QDate();
            return true;
        }
        QDate d = value.typeId() == QMetaType::QString ? QDate::fromString(value.toString().trimmed(), Qt::ISODate)
                                                       : value.toDate();
        if (!d.isValid())
            return refuse(u"欄位 %1 的值不是日期: %2"_s.arg(field.name, shown(value.toString())));
        *out = d;
        return true;
    }
    case FieldType::DateTime: {
        if (value.isNull() || (value.typeId() == QMetaType::QDateTime && !value.toDateTime().isValid())) {
            *out = QDateTime();
            return true;
        }
        QDateTime dt = value.typeId() == QMetaType::QString
                           ? QDateTime::fromString(value.toString().trimmed(), u"yyyy-MM-dd HH:mm:ss"_s)
                           : value.toDateTime();
        if (!dt.isValid() && !(value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
            return refuse(u"欄位 %1 的值不是日期時間: %2"_s.arg(field.name, value.toString()));
        *out = dt;
        return true;
    }
    case FieldType::Logical:
        *out = value.toBool();
        return true;
    case FieldType::Integer: {
        bool ok = true;
        qlonglong v = 0;
        if (value.metaType() == QMetaType::fromType<Decimal>()) {
            const Decimal d = value.value<Decimal>().round(0);
            v = d.units();
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            v = value.toLongLong(); // what its text would read as, without the text
        } else if (!value.isNull()) {
            v = value.toString().trimmed().isEmpty() ? 0 : value.toLongLong(&ok);
        }
        if (!ok || v < INT32_MIN || v > INT32_MAX)
            return refuse(u"欄位 %1 的值不是整數: %2"_s.arg(field.name, value.toString()));
        *out = int(v);
        return true;
    }
    }
    return refuse(u"欄位 %1 的型態不明"_s.arg(field.name));
}

std::optional<bool> parseLogical(QStringView text)
{
    static constexpr struct
    {
        const char16_t *text;
        bool value;
    } words[] = {{u"T", true},  {u"Y", true},  {u".T.", true},  {u"1", true},
                 {u"F", false}, {u"N", false}, {u".F.", false}, {u"0", false}};
    for (const auto &w : words)
        if (text.compare(QStringView(w.text), Qt::CaseInsensitive) == 0)
            return w.value;
    return std::nullopt;
}

bool fromText(QStringView text, const FieldDef &field, QVariant *out, QString *error)
{
    auto refuse = [&](const QString &what) {
        if (error)
            *error = u"欄位 %1 的值不是%2: %3"_s.arg(field.name, what, shown(text.toString()));
        return false;
    };
    const QStringView t = text.trimmed();
    QVariant v;
    switch (field.type) {
    case FieldType::Char:
    case FieldType::Memo:
        v = text.toString();
        break;
    case FieldType::Numeric: {
        const std::optional<Decimal> d = Decimal::parse(text.toString());
        if (!d)
            return refuse(u"數字"_s);
        v = QVariant::fromValue(*d);
        break;
    }
    case FieldType::Date:
        if (!t.isEmpty()) {
            // Exactly yyyy-MM-dd, as copyToCsv writes it (Qt's ISO parser would take other separators too).
            const QByteArray latin = t.toLatin1();
            const bool shaped =
                latin.size() == 10 && latin[4] == '-' && latin[7] == '-' &&
                std::all_of(latin.begin(), latin.end(), [](char ch) { return ch == '-' || (ch >= '0' && ch <= '9'); });
            const QDate d = shaped ? parseIsoDate(latin.constData(), 10) : QDate();
            if (!d.isValid())
                return refuse(u"日期 (yyyy-MM-dd)"_s);
            v = d;
        }
        break;
    case FieldType::DateTime:
        if (!t.isEmpty()) {
            const QDateTime dt = QDateTime::fromString(t.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
            if (!dt.isValid())
                return refuse(u"日期時間 (yyyy-MM-dd HH:mm:ss)"_s);
            v = dt;
        }
        break;
    case FieldType::Logical:
        if (!t.isEmpty()) {
            const std::optional<bool> b = parseLogical(t);
            if (!b)
                return refuse(u"邏輯值 (T/F/Y/N/.T./.F./1/0)"_s);
            v = *b;
        }
        break;
    case FieldType::Integer:
        if (!t.isEmpty()) {
            bool ok = false;
            const qlonglong i = t.toLongLong(&ok, 10);
            if (!ok || i < INT32_MIN || i > INT32_MAX)
                return refuse(u"整數"_s);
            v = int(i);
        }
        break;
    }
    return normalize(v.isValid() ? v : emptyValue(field), field, out, error);
}

void readStoredInto(const char *p, int n, qint64 number, const FieldDef &field, QVariant &slot)
{
    switch (field.type) {
    case FieldType::Char:
        readPadded(p, n, field.width, slot);
        return;
    case FieldType::Numeric:
        slot.setValue(storedDecimal(number, field.decimals));
        return;
    case FieldType::Logical:
        slot.setValue(int(number) != 0); // the low 32 bits, as sqlite3_column_int takes them
        return;
    case FieldType::Integer:
        slot.setValue(int(number));
        return;
    case FieldType::Date:
        slot.setValue(n == 0 ? QDate() : parseIsoDate(p, n));
        return;
    case FieldType::Memo:
        readMemo(p, n, slot);
        return;
    case FieldType::DateTime:
        slot = n == 0 ? QDateTime() : QDateTime::fromString(QString::fromLatin1(p, n), u"yyyy-MM-dd HH:mm:ss"_s);
        return;
    }
}

bool storedAsText(FieldType type)
{
    switch (type) {
    case FieldType::Char:
    case FieldType::Memo:
    case FieldType::Date:
    case FieldType::DateTime:
        return true;
    case FieldType::Numeric:
    case FieldType::Logical:
    case FieldType::Integer:
        return false;
    }
    return true;
}

// The column read directly rather than through readStoredInto: every cursor's read of every field comes here.
void readColumnInto(sqlite3_stmt *stmt, int col, const FieldDef &field, QVariant &slot)
{
    switch (field.type) {
    case FieldType::Char: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        readPadded(p, sqlite3_column_bytes(stmt, col), field.width, slot);
        return;
    }
    case FieldType::Numeric:
        slot.setValue(storedDecimal(sqlite3_column_int64(stmt, col), field.decimals));
        return;
    case FieldType::Logical:
        slot.setValue(sqlite3_column_int(stmt, col) != 0);
        return;
    case FieldType::Integer:
        slot.setValue(sqlite3_column_int(stmt, col));
        return;
    case FieldType::Date: {
        const int n = sqlite3_column_bytes(stmt, col);
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        slot.setValue(n == 0 ? QDate() : parseIsoDate(p, n));
        return;
    }
    case FieldType::Memo: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        readMemo(p, sqlite3_column_bytes(stmt, col), slot);
        return;
    }
    case FieldType::DateTime:
        slot = readColumn(stmt, col, field);
        return;
    }
}

bool bindStored(sqlite3_stmt *stmt, int index, const char *p, int n, qint64 number, const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char: {
        // Read back, such a text is itself padded; the write drops the blanks again.
        qsizetype width = 0;
        if (n > 0 && (p[n - 1] == ' ' || !big5::measureUtf8(p, n, &width) || width > field.width))
            return false;
        break;
    }
    case FieldType::Memo:
        if (n > 0 && !big5::measureUtf8(p, n))
            return false;
        break;
    case FieldType::Date:
        // yyyy-MM-dd of a day that exists reads as that day and is written as the same ten characters.
        if (n != 0 && !(isoDateShaped(p, n) && parseIsoDate(p, n).isValid()))
            return false;
        break;
    case FieldType::DateTime:
        return false;
    case FieldType::Numeric:
        if (number == INT64_MIN || field.decimals < 0 || field.decimals > Decimal::MaxScale ||
            !Decimal(number, field.decimals).fits(field.width, field.decimals))
            return false;
        sqlite3_bind_int64(stmt, index, number);
        return true;
    case FieldType::Logical:
        sqlite3_bind_int64(stmt, index, int(number) != 0 ? 1 : 0);
        return true;
    case FieldType::Integer:
        sqlite3_bind_int64(stmt, index, int(number));
        return true;
    }
    // An empty text (or none: a NULL is read as the empty value) is written as the empty text.
    sqlite3_bind_text(stmt, index, n > 0 ? p : "", n, SQLITE_STATIC);
    return true;
}

QVariant readColumn(sqlite3_stmt *stmt, int col, const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char:
    case FieldType::Memo: {
        QVariant v;
        readColumnInto(stmt, col, field, v);
        return v;
    }
    case FieldType::Numeric:
        return QVariant::fromValue(storedDecimal(sqlite3_column_int64(stmt, col), field.decimals));
    case FieldType::Date: {
        const int n = sqlite3_column_bytes(stmt, col);
        if (n == 0)
            return QDate();
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        return parseIsoDate(p, n);
    }
    case FieldType::DateTime: {
        const int n = sqlite3_column_bytes(stmt, col);
        if (n == 0)
            return QDateTime();
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        return QDateTime::fromString(QString::fromLatin1(p, n), u"yyyy-MM-dd HH:mm:ss"_s);
    }
    case FieldType::Logical:
        return sqlite3_column_int(stmt, col) != 0;
    case FieldType::Integer:
        return sqlite3_column_int(stmt, col);
    }
    return {};
}

QVariant storedForm(const QVariant &v, const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char:
        return big5::rtrim(v.toString());
    case FieldType::Memo:
        return v.toString();
    case FieldType::Numeric:
        return qlonglong(v.value<Decimal>().unitsAt(field.decimals));
    case FieldType::Date:
        return isoDate(v.toDate());
    case FieldType::DateTime:
        return v.toDateTime().isValid() ? isoDateTime(v.toDateTime()) : QString();
    case FieldType::Logical:
        return qlonglong(v.toBool() ? 1 : 0);
    case FieldType::Integer:
        return qlonglong(v.toInt());
    }
    return {};
}

void bindNormalized(sqlite3_stmt *stmt, int index, const QVariant &n, const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Char: {
        const QString text = n.toString();
        bindText(stmt, index, trimmedRight(text));
        return;
    }
    case FieldType::Memo: {
        const QString text = n.toString();
        bindText(stmt, index, text);
        return;
    }
    case FieldType::Numeric:
        sqlite3_bind_int64(stmt, index, n.value<Decimal>().unitsAt(field.decimals));
        return;
    case FieldType::Date: {
        const QDate d = n.toDate();
        char buf[10];
        if (!d.isValid())
            sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC);
        else if (isoDateChars(d, buf))
            sqlite3_bind_text(stmt, index, buf, 10, SQLITE_TRANSIENT);
        else
            bindText(stmt, index, d.toString(Qt::ISODate));
        return;
    }
    case FieldType::DateTime: {
        const QDateTime dt = n.toDateTime();
        bindText(stmt, index, dt.isValid() ? isoDateTime(dt) : QString());
        return;
    }
    case FieldType::Logical:
        sqlite3_bind_int64(stmt, index, n.toBool() ? 1 : 0);
        return;
    case FieldType::Integer:
        sqlite3_bind_int64(stmt, index, n.toInt());
        return;
    }
}

bool bindField(sqlite3_stmt *stmt, int index, const QVariant &value, const FieldDef &field, QString *error)
{
    QVariant n;
    if (!normalize(value, field, &n, error))
        return false;
    bindNormalized(stmt, index, n, field);
    return true;
}

void bindParameter(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        sqlite3_bind_int64(stmt, index, value.value<Decimal>().units());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QDate:
        bindText(stmt, index, isoDate(value.toDate()));
        break;
    case QMetaType::QDateTime:
        bindText(stmt, index, value.toDateTime().isValid() ? isoDateTime(value.toDateTime()) : QString());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        bindText(stmt, index, big5::rtrim(value.toString()));
        break;
    }
}

} // namespace engine
