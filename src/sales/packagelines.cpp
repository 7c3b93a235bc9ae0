/*
 * Converts sales lines between package units and the stock units that move stock. A typed quantity
 * is first read, in base 16 where the unit calls for it, then multiplied out through the line's
 * own pquan1 and pquan2; nearly every path ends in the same conversion step, so the derived
 * quantity and price follow from one rule. The conversion factors come from UNITCHG, looked up by
 * stock unit and sales unit. Lines are passed and returned by value, and writing a changed one
 * back to its view is left to the caller.
 */
#include "sales/packagelines.h"

#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;
using database::rules::StockUnitLine;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace sales {

namespace {

// Codes are compared without trailing blanks, so a padded field and a typed unit find the same
// row.
QString key(const QString &text)
{
    return engine::big5::rtrim(text);
}

// The row must hold punit1, pquan1 and pquan2 in that order, since the values are taken by
// position.
UnitConversion conversionFrom(const QVariantList &row)
{
    UnitConversion c{detail::trimmed(row.at(0)), detail::number(row.at(1)), detail::number(row.at(2))};
    // pquan2 is the divisor of the conversion, so a stored 0 becomes 1 before anything divides by
    // it.
    if (c.pquan2.isZero())
        c.pquan2 = Decimal::fromInt(1);
    return c;
}

} // namespace

QString sixteenthsRefusal(const QString &salesUnit)
{
    return u"S 單位("_s + key(salesUnit) + u")以十六進位輸入,小數點後兩位須為00至15"_s;
}

std::optional<Decimal> readPackageQuantity(const Decimal &typed, const QString &salesUnit, QString *message)
{
    if (!database::rules::countsInSixteenths(salesUnit))
        return typed;
    std::optional<Decimal> read = database::rules::fromSixteenths(typed);
    if (!read && message)
        *message = sixteenthsRefusal(salesUnit);
    return read;
}

bool acceptPackageQuantity(const Decimal &typed, const QString &salesUnit)
{
    QString message;
    if (readPackageQuantity(typed, salesUnit, &message))
        return true;
    runtime::msgbox(message);
    return false;
}

std::optional<StockUnitLine> convertLine(const PackageLine &line)
{
    const std::optional<Decimal> q = readPackageQuantity(line.pqty1, line.punit1);
    if (!q)
        return std::nullopt;
    StockUnitLine out = database::rules::toStockUnits(*q, line.saleprice2, line.pquan1, line.pquan2);
    // 2 sales units at 1 to 3 give 2 × 0.33333 = 0.66666, kept as 0.667.
    out.tradeqty = out.tradeqty.round(3); // N(13,3)
    return out;
}

PackageLine converted(const PackageLine &line)
{
    PackageLine out = line;
    if (const std::optional<StockUnitLine> c = convertLine(line)) {
        out.tradeqty = c->tradeqty;
        out.saleprice = c->saleprice;
    }
    return out;
}

std::optional<UnitConversion> findConversion(engine::Database &db, const QString &stockUnit, const QString &salesUnit,
                                             QString *error)
{
    const auto rows = detail::selectRows(db, u"UNITCHG"_s, {u"punit1"_s, u"pquan1"_s, u"pquan2"_s},
                                         u"WHERE unit = ? AND punit1 = ? ORDER BY recno LIMIT 1"_s,
                                         {key(stockUnit), key(salesUnit)}, error);
    // A failed read and a missing conversion both end here; only `error` can tell them apart.
    if (!rows || rows->empty())
        return std::nullopt;
    return conversionFrom(rows->front());
}

std::vector<UnitConversion> conversionsOfStockUnit(engine::Database &db, const QString &stockUnit, QString *error)
{
    std::vector<UnitConversion> out;
    const auto rows = detail::selectRows(db, u"UNITCHG"_s, {u"punit1"_s, u"pquan1"_s, u"pquan2"_s},
                                         u"WHERE unit = ? ORDER BY recno"_s, {key(stockUnit)}, error);
    if (rows)
        for (const QVariantList &row : *rows)
            out.push_back(conversionFrom(row));
    return out;
}

QString noConversionsMessage()
{
    return u"s 此庫存單位未建立單位換算值"_s;
}

PackageLine withConversion(const PackageLine &line, const UnitConversion &conversion, bool setUnit)
{
    PackageLine out = line;
    if (setUnit)
        out.punit1 = conversion.punit1;
    out.pquan1 = conversion.pquan1;
    // Repeated here because a conversion need not have come through conversionFrom().
    out.pquan2 = conversion.pquan2.isZero() ? Decimal::fromInt(1) : conversion.pquan2;
    return converted(out);
}

PackageLine findAndConvert(engine::Database &db, const PackageLine &line, const QString &stockUnit)
{
    // No error is asked for, so a failed read leaves the line as it was, like a missing
    // conversion.
    const std::optional<UnitConversion> c = findConversion(db, stockUnit, line.punit1);
    return c ? withConversion(line, *c) : line;
}

bool acceptSalesUnit(engine::Database &db, const QString &salesUnit)
{
    if (key(salesUnit).isEmpty())
        return true;
    const auto recno = detail::firstRecno(db, u"GUNIT"_s, u"unit = ?"_s, {key(salesUnit)}, nullptr);
    // An empty result and record number 0 both count as not found.
    if (recno && *recno != 0)
        return true;
    runtime::msgbox(u"S 此資料不在檔內"_s);
    return false;
}

bool isStockUnitLine(const PackageLine &stored)
{
    if (stored.tradeqty.isZero())
        return false; // nothing to keep: a blank or unconverted line of this window
    const std::optional<StockUnitLine> c = convertLine(stored);
    // Both sides are compared at three decimals. With 2 cases of 12, a stored 24 is a package line
    // and a stored 25 a stock-unit line.
    return !c || c->tradeqty != stored.tradeqty.round(3);
}

std::optional<PackageLine> toPackageLine(const PackageLine &stockUnitLine, const QString &stockUnit)
{
    PackageLine out = stockUnitLine;
    out.punit1 = key(stockUnit);
    out.pquan1 = Decimal::fromInt(1);
    out.pquan2 = Decimal::fromInt(1);
    out.saleprice2 = stockUnitLine.saleprice;
    out.pqty1 = stockUnitLine.tradeqty;
    if (database::rules::countsInSixteenths(stockUnit)) {
        // Written back as units and sixteenths: 1.5 is 1.08.
        const Decimal magnitude = stockUnitLine.tradeqty.abs();
        // The split works on the magnitude, and the sign is put back at the end: -1.5 splits into
        // 1 and 8 sixteenths and is written -1.08.
        const Decimal whole = Decimal::fromInt(magnitude.round(4).units() / 10000);
        const Decimal sixteenths = (magnitude - whole) * Decimal::fromInt(16);
        // 1.3 leaves 0.3 × 16 = 4.8 sixteenths, which two digits cannot write exactly, so the line
        // is not changed over.
        if (sixteenths.round(0) != sixteenths)
            return std::nullopt;
        const Decimal written = whole + Decimal(sixteenths.round(0).units(), 2);
        out.pqty1 = stockUnitLine.tradeqty.isNegative() ? -written : written;
    }
    return converted(out);
}

Decimal packageLineAmount(const PackageLine &line, int amountDecimals, bool stockUnit)
{
    // A base-16 pqty1 is a notation, not a number to multiply: 1.08 at 100 must give 150, not 108.
    if (stockUnit || database::rules::countsInSixteenths(line.punit1))
        return database::rules::lineAmount(line.tradeqty, line.saleprice, amountDecimals);
    return database::rules::lineAmount(line.pqty1, line.saleprice2, amountDecimals);
}

Decimal packageSubtotal(const std::vector<PackageLine> &lines, int amountDecimals, const std::vector<bool> &stockUnit)
{
    Decimal sum(0, amountDecimals);
    // Each amount is rounded before it is added, so the subtotal agrees with the lines shown: two
    // lines of 0.6 at no decimals make 2. Lines beyond the end of `stockUnit` count as package
    // lines.
    for (size_t i = 0; i < lines.size(); ++i)
        sum += packageLineAmount(lines[i], amountDecimals, i < stockUnit.size() && stockUnit[i]);
    return sum;
}

PackageLine packageLineOf(const engine::ViewCursor &d)
{
    // tradeqty and saleprice are taken as stored, not recomputed, because isStockUnitLine()
    // compares the stored quantity with a fresh conversion.
    PackageLine l;
    l.pqty1 = d.number(u"pqty1"_s);
    l.punit1 = d.text(u"punit1"_s);
    l.saleprice2 = d.number(u"saleprice2"_s);
    l.pquan1 = d.number(u"pquan1"_s);
    l.pquan2 = d.number(u"pquan2"_s);
    l.tradeqty = d.number(u"tradeqty"_s);
    l.saleprice = d.number(u"saleprice"_s);
    return l;
}

} // namespace sales
