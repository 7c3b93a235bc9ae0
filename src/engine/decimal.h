#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

// Exact decimal for amounts, prices, quantities and rates: a 64-bit integer scaled by 10^scale
// (scale 0..9). Arithmetic uses 128-bit intermediates; rounding is half away from zero everywhere
// (rescaled, round, toString(d), multiplied, divided, parse). Binary floating point never touches money.
//
// Range: units stay within ±(2^63 - 1). A `scale`/`decimals` argument outside 0..9 is clamped to it.
// Overflow: the checkedX variants, rescaled() and divided() return nullopt. The operators give the exact
// result when it fits 64 bits at its natural scale, otherwise the nearest value at the most decimals that
// do fit (a sum of two 5e9 values at 9 decimals comes back at 8). Only a result whose integer part is out
// of range (beyond about 9.2e18) is a programming error: Q_ASSERT in debug builds; release builds saturate
// at ±(2^63 - 1) units so fits() refuses the value instead of a wrapped-around one being stored.
// round()/unitsAt()/multiplied() behave the same way when the result does not fit at the asked scale.
class Decimal
{
public:
    static constexpr int MaxScale = 9;

    constexpr Decimal() = default;
    // units * 10^-scale, e.g. Decimal(12345, 2) == 123.45. scale must be 0..9 and units not INT64_MIN.
    constexpr Decimal(int64_t units, int scale) : m_units(units), m_scale(scale)
    {
        Q_ASSERT(scale >= 0 && scale <= MaxScale);
        Q_ASSERT(units != INT64_MIN);
    }
    static Decimal fromInt(int64_t v) { return Decimal(v, 0); }

    // Parses "-12.345", "+3", ".5", "5.", "1,234.5" (thousands commas allowed), blanks around.
    // Commas group the integer part only: a first group of 1..3 digits, then groups of exactly three.
    // The scale is the number of decimals written; past 9 decimals the value is rounded to 9.
    // Empty or blank text is zero. Returns nullopt for anything else ("1e3", "1,2", "--1", "1 2") or on
    // overflow.
    static std::optional<Decimal> parse(const QString &text);
    // Parse or zero: for trusted text (stored values, literals in code).
    static Decimal fromString(const QString &text);

    int64_t units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    int sign() const { return m_units < 0 ? -1 : (m_units > 0 ? 1 : 0); }

    // The same value at another scale; rounds half away from zero when the scale shrinks.
    // nullopt when the result does not fit 64 bits.
    std::optional<Decimal> rescaled(int scale) const;
    // Rounded to d decimals (half away from zero); keeps the scale d.
    Decimal round(int d) const;
    // Units of the value at scale d, rounded: what is stored for an N(w,d) field.
    int64_t unitsAt(int d) const { return round(d).m_units; }

    // Whether the value, rounded to d decimals, fits N(w,d): written with d decimals, a point when d>0
    // and a minus sign for negatives, in at most w characters. The integer part has at least one digit
    // ("0.50"), so N(5,2) holds -9.99 .. 99.99, N(1,0) holds 0..9. A value rounding to zero has no sign.
    // A value wider than the field is an error to report, never stored. False as well when the units at
    // d decimals (the stored integer) do not fit 64 bits.
    bool fits(int width, int decimals) const;

    // Plain text with exactly scale() decimals ("-12.50"), no thousands separators, never "-0";
    // toString(d) rounds to d decimals first (-0.004 at 2 gives "0.00").
    QString toString() const;
    QString toString(int decimals) const;
    // Nearest double, for display widgets and statistics only; never for stored values.
    double toDouble() const;

    // Exact where the result fits; the scale of a sum is the larger scale, of a product the sum of scales
    // capped at MaxScale (rounded). On overflow see the class comment; checkedX variants report it.
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator-() const { return Decimal(-m_units, m_scale); }
    Decimal operator*(const Decimal &o) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    // Quotient rounded to `scale` decimals; nullopt on division by zero or overflow.
    std::optional<Decimal> divided(const Decimal &divisor, int scale) const;
    // Product rounded to `scale` decimals (computed exactly first, so rounded once).
    Decimal multiplied(const Decimal &o, int scale) const;

    // Exact at the natural scale (a product rounded to 9 decimals when its scales add up to more), or
    // nullopt when that does not fit 64 bits.
    std::optional<Decimal> checkedAdd(const Decimal &o) const;
    std::optional<Decimal> checkedSub(const Decimal &o) const;
    std::optional<Decimal> checkedMul(const Decimal &o) const;

    Decimal abs() const { return m_units < 0 ? -*this : *this; }

    // Numeric comparison regardless of scale: 1.50 == 1.5.
    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
    {
        const int c = compare(a, b);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
    static int compare(const Decimal &a, const Decimal &b);

private:
    int64_t m_units = 0;
    int m_scale = 0;
};

} // namespace engine
