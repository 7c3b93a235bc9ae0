#include "engine/big5.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtGlobal>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace engine::big5 {

namespace {

// Big5 double-byte codes: lead 0x81..0xFE, trail 0x40..0x7E or 0xA1..0xFE.
constexpr int FirstCode = 0x8100;
constexpr bool isLead(uint8_t b)
{
    return b >= 0x81 && b <= 0xFE;
}
constexpr bool isTrail(uint8_t b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

// A "unit" is what the comparison walks over: a code point (0..0x10FFFF, lone surrogates included) or,
// for a byte that is not valid UTF-8, InvalidByte + the byte. Distinct units always have distinct keys.
constexpr uint32_t InvalidByte = 0x200000;
// Keys above every Big5 code: a character Big5 lacks sorts after all of them, by code point.
constexpr uint32_t MissingBase = 0x10000;
constexpr uint32_t Blank = 0x20;

// The code page 950 tables, built once from ICU's converter (Qt's QStringDecoder by name).
struct Tables
{
    Tables();
    std::array<uint16_t, 0x10000> toBig5{};               // BMP code point -> Big5 code; 0 = none
    std::array<char16_t, 0x10000 - FirstCode> fromBig5{}; // Big5 code - FirstCode -> code point; 0 = none
    const char *converter = nullptr;
};

Tables::Tables()
{
    // "Big5" is ICU's windows-950 (code page 950); the other names are tried should a Qt build lack it.
    for (const char *name : {"Big5", "windows-950", "cp950", "Big5-HKSCS"}) {
        if (QStringDecoder(name).isValid()) {
            converter = name;
            break;
        }
    }
    if (!converter) {
        qWarning("engine::big5: no Big5 converter available; non-ASCII text is measured but not encoded");
        return;
    }
    QStringDecoder decoder(converter, QStringDecoder::Flag::Stateless);
    QStringEncoder encoder(converter, QStringEncoder::Flag::Stateless);
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (!isTrail(uint8_t(trail)))
                continue;
            const char bytes[2] = {char(lead), char(trail)};
            const QString s = decoder.decode(QByteArrayView(bytes, 2));
            if (s.size() != 1)
                continue; // unmapped, or outside the BMP (only in the HKSCS fallback)
            const char16_t cp = s.at(0).unicode();
            if (cp < 0x80 || cp == 0xFFFD || QChar::isSurrogate(cp))
                continue;
            const uint16_t code = uint16_t(lead << 8 | trail);
            fromBig5[code - FirstCode] = cp;
            if (toBig5[cp] == 0) {
                toBig5[cp] = code;
            } else {
                // Two codes for one character (a few box-drawing signs and 十 卅): keep the one the
                // converter writes, so ordering agrees with encoding.
                const QByteArray enc = encoder.encode(QStringView(&cp, 1));
                if (enc.size() == 2)
                    toBig5[cp] = uint16_t(uint8_t(enc[0]) << 8 | uint8_t(enc[1]));
            }
        }
    }
}

const Tables &tables()
{
    static const Tables t; // thread-safe one-time build
    return t;
}

inline uint32_t keyOf(uint32_t unit, const Tables &t)
{
    if (unit < 0x80)
        return unit;
    if (unit <= 0xFFFF) {
        if (const uint16_t code = t.toBig5[unit])
            return code;
    }
    return MissingBase + unit;
}

inline int byteWidth(uint32_t unit)
{
    return unit < 0x80 ? 1 : 2;
}

// Walks UTF-16 by character: a surrogate pair is one character, a lone surrogate stands for itself.
struct Utf16Source
{
    const char16_t *p;
    const char16_t *end;
    bool atEnd() const { return p == end; }
    uint32_t next()
    {
        const char16_t c = *p++;
        if (QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p))
            return QChar::surrogateToUcs4(c, *p++);
        return c;
    }
};

// Walks UTF-8 by character; a byte that does not start a well-formed sequence is one unit of its own.
struct Utf8Source
{
    const uint8_t *p;
    const uint8_t *end;
    bool atEnd() const { return p == end; }
    bool cont(int k) const { return end - p > k && (p[k] & 0xC0) == 0x80; }
    uint32_t next()
    {
        const uint32_t b0 = *p++;
        if (b0 < 0x80)
            return b0;
        if (b0 >= 0xC2 && b0 <= 0xDF && cont(0)) {
            const uint32_t cp = (b0 & 0x1F) << 6 | (p[0] & 0x3F);
            p += 1;
            return cp;
        }
        if (b0 >= 0xE0 && b0 <= 0xEF && cont(0) && cont(1)) {
            const uint32_t cp = (b0 & 0x0F) << 12 | (p[0] & 0x3F) << 6 | (p[1] & 0x3F);
            if (cp >= 0x800) {
                p += 2;
                return cp;
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(0) && cont(1) && cont(2)) {
            const uint32_t cp = (b0 & 0x07) << 18 | (p[0] & 0x3F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                p += 3;
                return cp;
            }
        }
        return InvalidByte + b0;
    }
};

// Big5 byte order with the shorter text going on as blanks, which is what comparing the stored,
// blank-padded fields gives: trailing blanks never matter, and "AB" sorts after "AB\t".
template <class A, class B> int compareSources(A a, B b)
{
    const Tables &t = tables();
    while (!a.atEnd() && !b.atEnd()) {
        const uint32_t ua = a.next();
        const uint32_t ub = b.next();
        if (ua != ub) {
            const uint32_t ka = keyOf(ua, t);
            const uint32_t kb = keyOf(ub, t);
            if (ka != kb)
                return ka < kb ? -1 : 1;
        }
    }
    while (!a.atEnd()) {
        const uint32_t u = a.next();
        if (u != Blank)
            return keyOf(u, t) < Blank ? -1 : 1;
    }
    while (!b.atEnd()) {
        const uint32_t u = b.next();
        if (u != Blank)
            return keyOf(u, t) < Blank ? 1 : -1;
    }
    return 0;
}

Utf16Source source(QStringView s)
{
    return {s.utf16(), s.utf16() + s.size()};
}

int collate(void *, int alen, const void *a, int blen, const void *b)
{
    return compareUtf8(static_cast<const char *>(a), alen, static_cast<const char *>(b), blen);
}

QString blanks(qsizetype n)
{
    return n > 0 ? QString(n, u' ') : QString();
}

} // namespace

QString converterName()
{
    const char *name = tables().converter;
    return name ? QString::fromLatin1(name) : QString();
}

int width(QStringView s)
{
    int w = 0;
    for (Utf16Source src = source(s); !src.atEnd();)
        w += byteWidth(src.next());
    return w;
}

QString cut(QStringView s, int n)
{
    int w = 0;
    Utf16Source src = source(s);
    const char16_t *keep = src.p;
    while (!src.atEnd()) {
        w += byteWidth(src.next());
        if (w > n)
            break;
        keep = src.p;
    }
    return s.first(keep - s.utf16()).toString();
}

QString pad(QStringView s, int n)
{
    QString r = cut(s, n);
    return r + blanks(n - width(r));
}

QString rtrim(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.first(n).toString();
}

QString key(QStringView s, int n)
{
    return rtrim(cut(s, n));
}

bool keyFits(QStringView s, int n)
{
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return width(s) <= n;
}

std::optional<QString> fittedKey(QStringView s, int n)
{
    if (!keyFits(s, n))
        return std::nullopt;
    return rtrim(s);
}

QString mid(QStringView s, int pos, int len)
{
    if (len <= 0)
        return {};
    const int64_t first = std::max(pos, 1);
    const int64_t last = first + len - 1;
    Utf16Source src = source(s);
    const char16_t *from = nullptr;
    const char16_t *to = nullptr;
    int64_t b = 1; // byte position of the character about to be read
    while (!src.atEnd() && b <= last) {
        const char16_t *start = src.p;
        const int w = byteWidth(src.next());
        if (b >= first && b + w - 1 <= last) {
            if (!from)
                from = start;
            to = src.p;
        }
        b += w;
    }
    return from ? QStringView(from, to).toString() : QString();
}

namespace {

// Whether the first `n` bytes are all below 0x80, read eight at a time.
bool asciiUpTo(const uint8_t *p, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; i < n; ++i)
        if (p[i] & 0x80)
            return false;
    return true;
}

} // namespace

QByteArrayView midBytes(QByteArrayView bytes, int pos, int len)
{
    if (len <= 0)
        return {};
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
    const qsizetype n = bytes.size();
    const qsizetype first = qsizetype(std::max(pos, 1)) - 1;
    const qsizetype end = std::min(first + qsizetype(len), n);
    // Up to the end of the cut in bytes below 0x80 alone (a record of codes and figures), every byte is a character
    // of its own: the cut is the byte range itself, as the walk below would find it.
    if (asciiUpTo(p, end)) {
        const qsizetype from = std::min(first, n);
        return from < end ? bytes.sliced(from, end - from) : QByteArrayView();
    }
    const auto widthAt = [&](qsizetype i) { return isLead(p[i]) && i + 1 < n && isTrail(p[i + 1]) ? 2 : 1; };
    qsizetype from = 0;
    while (from < first && from < n)
        from += widthAt(from); // a character straddling the start ends one byte past it
    qsizetype to = from;
    while (to < end && to + widthAt(to) <= end)
        to += widthAt(to);
    return from < to ? bytes.sliced(from, to - from) : QByteArrayView();
}

namespace {

// A lone surrogate counts two bytes wide, as any character outside Big5; put next to another one by a
// replacement, the two would join into one character and the text would shrink. They become U+FFFD, which
// keeps the width.
QString withoutLoneSurrogates(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out += c;
            out += s.at(++i);
        } else {
            out += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return out;
}

bool hasLoneSurrogate(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (s.at(i).isSurrogate())
            return true;
    }
    return false;
}

} // namespace

QString replaceBytes(QStringView s, int pos, int len, QStringView value)
{
    if (len <= 0)
        return s.toString();
    if (hasLoneSurrogate(s) || hasLoneSurrogate(value))
        return replaceBytes(withoutLoneSurrogates(s), pos, len, withoutLoneSurrogates(value));
    const int64_t first = std::max(pos, 1);
    const int64_t last = first + len - 1;
    QString head;
    QString tail;
    int64_t headWidth = 0;
    int64_t b = 1;
    for (Utf16Source src = source(s); !src.atEnd();) {
        const char16_t *start = src.p;
        const int w = byteWidth(src.next());
        const int64_t e = b + w - 1;
        const QStringView ch(start, src.p);
        if (e < first) {
            head += ch;
            headWidth += w;
        } else if (b > last) {
            tail += ch;
        } else {
            // Overlaps the replaced bytes: a half left outside them becomes a blank, so every other
            // byte keeps its place.
            if (b < first) {
                head += blanks(first - b);
                headWidth += first - b;
            }
            if (e > last)
                tail += blanks(e - last);
        }
        b += w;
    }
    return head + blanks(first - 1 - headWidth) + pad(value, len) + tail;
}

QByteArray encode(QStringView s)
{
    const Tables &t = tables();
    QByteArray out;
    out.reserve(s.size() * 2);
    for (Utf16Source src = source(s); !src.atEnd();) {
        const uint32_t u = src.next();
        const uint32_t k = keyOf(u, t);
        if (k < 0x80) {
            out += char(k);
        } else if (k < MissingBase) {
            out += char(k >> 8);
            out += char(k & 0xFF);
        } else {
            out += "??"; // two bytes, as the character was measured
        }
    }
    return out;
}

QString decode(QByteArrayView bytes)
{
    const Tables &t = tables();
    if (bytes.isEmpty()) {
        QString out;
        out.reserve(0);
        return out;
    }
    // Never more characters than bytes: written in place, then cut to what was written.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
    const uint8_t *end = p + bytes.size();
    while (p != end) {
        const uint8_t b0 = *p++;
        if (b0 < 0x80) {
            *d++ = QChar(char16_t(b0));
        } else if (isLead(b0) && p != end && isTrail(*p)) {
            const char16_t cp = t.fromBig5[(b0 << 8 | *p++) - FirstCode];
            *d++ = QChar(cp ? cp : char16_t(0xFFFD));
        } else {
            *d++ = QChar(0xFFFD); // a following byte that cannot be a trail byte is read on its own
        }
    }
    out.truncate(d - out.constData());
    return out;
}

std::optional<QString> decodeStrict(QByteArrayView bytes)
{
    const Tables &t = tables();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
    const uint8_t *end = p + bytes.size();
    while (p != end) {
        const uint8_t b0 = *p++;
        if (b0 < 0x80) {
            *d++ = QChar(char16_t(b0));
            continue;
        }
        if (!isLead(b0) || p == end || !isTrail(*p))
            return std::nullopt;
        const char16_t cp = t.fromBig5[(b0 << 8 | *p++) - FirstCode];
        if (!cp)
            return std::nullopt;
        *d++ = QChar(cp);
    }
    out.truncate(d - out.constData());
    return out;
}

bool measureUtf8(const char *p, qsizetype n, qsizetype *width, qsizetype *utf16Length)
{
    qsizetype w = 0, units = 0;
    for (Utf8Source src{reinterpret_cast<const uint8_t *>(p), reinterpret_cast<const uint8_t *>(p) + n};
         !src.atEnd();) {
        const uint32_t u = src.next();
        if (u >= InvalidByte || (u >= 0xD800 && u <= 0xDFFF))
            return false;
        w += byteWidth(u);
        units += u >= 0x10000 ? 2 : 1;
    }
    if (width)
        *width = w;
    if (utf16Length)
        *utf16Length = units;
    return true;
}

qsizetype decodeUtf8(const char *text, qsizetype n, char16_t *out, qsizetype capacity, qsizetype *width)
{
    const auto *p = reinterpret_cast<const uint8_t *>(text);
    const uint8_t *const end = p + n;
    char16_t *d = out;
    // A byte never gives more than one unit.
    char16_t *const limit = out + std::min(capacity, n);
    qsizetype wide = 0;  // characters outside ASCII (two Big5 bytes each; ASCII one)
    qsizetype pairs = 0; // of them, those beyond the BMP (two UTF-16 units)
    while (p != end) {
        const uint32_t b0 = *p;
        if (b0 < 0x80) {
            // Codes, numbers and most names are ASCII: eight bytes at a time while no high bit is set.
            while (end - p >= 8 && limit - d >= 8) {
                uint64_t eight;
                std::memcpy(&eight, p, 8);
                if (eight & 0x8080808080808080ULL)
                    break;
                for (int k = 0; k < 8; ++k)
                    d[k] = p[k];
                d += 8;
                p += 8;
            }
            while (p != end && *p < 0x80) {
                if (d == limit)
                    return -1;
                *d++ = *p++;
            }
            continue;
        }
        if (d == limit)
            return -1;
        const qsizetype left = end - p;
        uint32_t cp = 0;
        if ((b0 & 0xF0) == 0xE0) { // three bytes: the Chinese characters
            if (left < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
                return -1;
            cp = (b0 & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            if (cp < 0x800 || (cp & 0xF800) == 0xD800) // overlong, or a surrogate
                return -1;
            p += 3;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            if (left < 2 || (p[1] & 0xC0) != 0x80)
                return -1;
            cp = (b0 & 0x1F) << 6 | (p[1] & 0x3F);
            p += 2;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            if (left < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80 || limit - d < 2)
                return -1;
            cp = (b0 & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF)
                return -1;
            p += 4;
            *d++ = QChar::highSurrogate(cp);
            *d++ = QChar::lowSurrogate(cp);
            ++pairs;
            ++wide;
            continue;
        } else {
            return -1;
        }
        *d++ = char16_t(cp);
        ++wide;
    }
    const qsizetype units = d - out;
    if (width)
        *width = units - pairs + wide; // the ASCII units once, every other character twice
    return units;
}

int compare(QStringView a, QStringView b)
{
    return compareSources(source(a), source(b));
}

int compareUtf8(const char *a, int alen, const char *b, int blen)
{
    const auto *pa = reinterpret_cast<const uint8_t *>(a);
    const auto *pb = reinterpret_cast<const uint8_t *>(b);
    const int n = std::min(alen, blen);
    // Equal prefixes need no decoding: codes and dates, and names that share their first characters (a firm's
    // name before its branch, a customer's kind before the number) or are the same name compared again.
    int i = 0;
    while (i < n && pa[i] == pb[i])
        ++i;
    if (i == alen && i == blen)
        return 0;
    // Two ASCII bytes where the texts part (codes, numbers, the tail of a name) order them alone: a byte below 0x80
    // starts a character on both sides, and Big5 keeps ASCII in place.
    if (i < n && (pa[i] | pb[i]) < 0x80)
        return pa[i] < pb[i] ? -1 : 1;
    // Back to where a character starts on both sides: a byte continuing a sequence is read with those before it.
    const auto continues = [](const uint8_t *p, int at, int len) { return at < len && (p[at] & 0xC0) == 0x80; };
    while (i > 0 && (continues(pa, i, alen) || continues(pb, i, blen)))
        --i;
    return compareSources(Utf8Source{pa + i, pa + alen}, Utf8Source{pb + i, pb + blen});
}

bool equal(QStringView a, QStringView b)
{
    while (!a.isEmpty() && a.back() == u' ')
        a.chop(1);
    while (!b.isEmpty() && b.back() == u' ')
        b.chop(1);
    return a == b;
}

bool registerCollation(sqlite3 *db)
{
    tables(); // build before the first query needs it
    return sqlite3_create_collation_v2(db, "BIG5", SQLITE_UTF8, nullptr, &collate, nullptr) == SQLITE_OK;
}

} // namespace engine::big5
