#include "engine/decimal.h"

#include <QtGlobal>

#include <limits>

namespace engine {

namespace {

using Wide = __int128;

// Values are kept within ±Int64Max: INT64_MIN is left out so that negation and abs() never overflow.
constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();

constexpr int MaxWideDigits = 38; // 10^38 < 2^127

// 10^n for n in 0..38.
constexpr Wide pow10(int n)
{
    Wide r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

constexpr Wide Pow10[] = {
    pow10(0),  pow10(1),  pow10(2),  pow10(3),  pow10(4),  pow10(5),  pow10(6),  pow10(7),  pow10(8),  pow10(9),
    pow10(10), pow10(11), pow10(12), pow10(13), pow10(14), pow10(15), pow10(16), pow10(17), pow10(18), pow10(19),
    pow10(20), pow10(21), pow10(22), pow10(23), pow10(24), pow10(25), pow10(26), pow10(27), pow10(28), pow10(29),
    pow10(30), pow10(31), pow10(32), pow10(33), pow10(34), pow10(35), pow10(36), pow10(37), pow10(38),
};

constexpr Wide wideAbs(Wide v)
{
    return v < 0 ? -v : v;
}

int clampScale(int scale)
{
    return qBound(0, scale, Decimal::MaxScale);
}

bool fitsInt64(Wide v)
{
    return v >= -Wide(Int64Max) && v <= Wide(Int64Max);
}

// n / d rounded half away from zero; d > 0.
Wide divRound(Wide n, Wide d)
{
    Wide q = n / d;
    const Wide r = n % d;
    if (wideAbs(r) * 2 >= d)
        q += n < 0 ? -1 : 1;
    return q;
}

// v (units at scale `from`) expressed at scale `to`, rounded half away from zero when `to` < `from`.
// nullopt when multiplying up would leave the 128-bit range.
std::optional<Wide> wideRescale(Wide v, int from, int to)
{
    if (to == from)
        return v;
    if (to < from)
        return divRound(v, Pow10[from - to]);
    const int up = to - from;
    if (up > MaxWideDigits || wideAbs(v) > Pow10[MaxWideDigits - up])
        return std::nullopt;
    return v * Pow10[up];
}

std::optional<Decimal> exactAt(Wide v, int from, int to)
{
    const std::optional<Wide> r = wideRescale(v, from, to);
    if (!r || !fitsInt64(*r))
        return std::nullopt;
    return Decimal(int64_t(*r), to);
}

// What the unchecked operators do with a result that does not fit 64 bits at its natural scale: the
// nearest value at the most decimals that fit. Only when even the integer part is out of range is it a
// programming error; release builds then saturate, so the engine's width check refuses the value
// instead of storing a wrapped-around one.
Decimal bestFit(Wide v, int from, int natural)
{
    for (int s = natural; s >= 0; --s) {
        if (std::optional<Decimal> d = exactAt(v, from, s))
            return *d;
    }
    Q_ASSERT_X(false, "engine::Decimal", "result out of the 64-bit range");
    return Decimal(v < 0 ? -Int64Max : Int64Max, 0);
}

Decimal saturated(Wide v, int scale)
{
    if (fitsInt64(v))
        return Decimal(int64_t(v), scale);
    Q_ASSERT_X(false, "engine::Decimal", "result out of the 64-bit range");
    return Decimal(v < 0 ? -Int64Max : Int64Max, scale);
}

// Plain text of units at `scale` decimals: no thousands separators, never "-0".
QString wideToString(Wide units, int scale)
{
    const bool negative = units < 0;
    Wide m = wideAbs(units);
    char buf[64];
    int pos = int(sizeof buf);
    int digits = 0;
    do {
        buf[--pos] = char('0' + int(m % 10));
        m /= 10;
        ++digits;
        if (digits == scale)
            buf[--pos] = '.';
    } while (m != 0 || digits <= scale);
    if (negative)
        buf[--pos] = '-';
    return QString::fromLatin1(buf + pos, int(sizeof buf) - pos);
}

} // namespace

std::optional<Decimal> Decimal::parse(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    if (n == 0)
        return Decimal();

    // Integer part, with optional thousands commas: a first group of 1..3 digits, then groups of three.
    Wide intPart = 0;
    int intDigits = 0;
    int groupDigits = 0;
    bool grouped = false;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (intPart > Wide(Int64Max))
                return std::nullopt;
            intPart = intPart * 10 + (c - u'0');
            ++intDigits;
            ++groupDigits;
        } else if (c == u',') {
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (grouped && groupDigits != 3)
        return std::nullopt;

    // Fraction: up to MaxScale digits are kept, the first one beyond decides the rounding.
    Wide frac = 0;
    int scale = 0;
    int fracDigits = 0;
    bool roundAway = false;
    if (i < n && t[i] == u'.') {
        for (++i; i < n; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            if (scale < MaxScale) {
                frac = frac * 10 + (c - u'0');
                ++scale;
            } else if (fracDigits == MaxScale) {
                roundAway = c >= u'5';
            }
            ++fracDigits;
        }
    }
    if (i != n || (intDigits == 0 && fracDigits == 0))
        return std::nullopt;

    Wide units = intPart * Pow10[scale] + frac + (roundAway ? 1 : 0);
    if (negative)
        units = -units;
    if (!fitsInt64(units))
        return std::nullopt;
    return Decimal(int64_t(units), scale);
}

Decimal Decimal::fromString(const QString &text)
{
    return parse(text).value_or(Decimal());
}

std::optional<Decimal> Decimal::rescaled(int scale) const
{
    scale = clampScale(scale);
    if (scale > m_scale) {
        // Up by at most nine digits, a value whose units stay within 64 bits there (most figures given more decimals)
        // is multiplied in 64 bits: the result the wide way gives.
        const auto factor = int64_t(Pow10[scale - m_scale]);
        if (m_units >= -Int64Max / factor && m_units <= Int64Max / factor)
            return Decimal(m_units * factor, scale);
    }
    return exactAt(m_units, m_scale, scale);
}

Decimal Decimal::round(int d) const
{
    d = clampScale(d);
    return saturated(*wideRescale(m_units, m_scale, d), d);
}

bool Decimal::fits(int width, int decimals) const
{
    decimals = clampScale(decimals);
    if (m_scale == decimals) {
        // Already at d decimals (a figure normalised for its field): the same test on the units as they are, in
        // 64 bits. Any 64-bit value has fewer than 19 digits.
        if (m_units < -Int64Max)
            return false;
        const int room = width - (decimals > 0 ? decimals + 1 : 0) - (m_units < 0 ? 1 : 0);
        const auto magnitude = uint64_t(m_units < 0 ? -m_units : m_units);
        return room >= 1 && (room + decimals > 18 || magnitude < uint64_t(Pow10[room + decimals]));
    }
    const Wide units = *wideRescale(m_units, m_scale, decimals);
    if (!fitsInt64(units)) // stored as units at d decimals
        return false;
    // The integer digits the width leaves beside the point, the decimals and the sign; "0.50" is written with its
    // leading zero, so at least one. The value fits when its integer part has no more: |units| < 10^(room + d), a
    // comparison instead of a division per digit.
    const int room = width - (decimals > 0 ? decimals + 1 : 0) - (units < 0 ? 1 : 0);
    return room >= 1 && (room + decimals > MaxWideDigits || wideAbs(units) < Pow10[room + decimals]);
}

QString Decimal::toString() const
{
    return wideToString(m_units, m_scale);
}

QString Decimal::toString(int decimals) const
{
    decimals = clampScale(decimals);
    return wideToString(*wideRescale(m_units, m_scale, decimals), decimals);
}

double Decimal::toDouble() const
{
    return double(m_units) / double(int64_t(Pow10[m_scale]));
}

Decimal Decimal::operator+(const Decimal &o) const
{
    const int s = std::max(m_scale, o.m_scale);
    const Wide sum = *wideRescale(m_units, m_scale, s) + *wideRescale(o.m_units, o.m_scale, s);
    return bestFit(sum, s, s);
}

Decimal Decimal::operator-(const Decimal &o) const
{
    return *this + (-o);
}

Decimal Decimal::operator*(const Decimal &o) const
{
    const int exact = m_scale + o.m_scale;
    return bestFit(Wide(m_units) * o.m_units, exact, std::min(exact, MaxScale));
}

std::optional<Decimal> Decimal::divided(const Decimal &divisor, int scale) const
{
    if (divisor.m_units == 0)
        return std::nullopt;
    scale = clampScale(scale);
    // (u / 10^s) / (v / 10^t) at scale k = u * 10^(t + k) / (v * 10^s); at most 19 + 18 digits above.
    Wide num = Wide(m_units) * Pow10[divisor.m_scale + scale];
    Wide den = Wide(divisor.m_units) * Pow10[m_scale];
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide q = divRound(num, den);
    if (!fitsInt64(q))
        return std::nullopt;
    return Decimal(int64_t(q), scale);
}

Decimal Decimal::multiplied(const Decimal &o, int scale) const
{
    scale = clampScale(scale);
    const Wide product = Wide(m_units) * o.m_units;
    if (std::optional<Decimal> d = exactAt(product, m_scale + o.m_scale, scale))
        return *d;
    return saturated(product < 0 ? -Wide(Int64Max) - 1 : Wide(Int64Max) + 1, scale);
}

std::optional<Decimal> Decimal::checkedAdd(const Decimal &o) const
{
    const int s = std::max(m_scale, o.m_scale);
    return exactAt(*wideRescale(m_units, m_scale, s) + *wideRescale(o.m_units, o.m_scale, s), s, s);
}

std::optional<Decimal> Decimal::checkedSub(const Decimal &o) const
{
    const int s = std::max(m_scale, o.m_scale);
    return exactAt(*wideRescale(m_units, m_scale, s) - *wideRescale(o.m_units, o.m_scale, s), s, s);
}

std::optional<Decimal> Decimal::checkedMul(const Decimal &o) const
{
    const int exact = m_scale + o.m_scale;
    return exactAt(Wide(m_units) * o.m_units, exact, std::min(exact, MaxScale));
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    const int s = std::max(a.m_scale, b.m_scale);
    const Wide x = *wideRescale(a.m_units, a.m_scale, s);
    const Wide y = *wideRescale(b.m_units, b.m_scale, s);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace engine
