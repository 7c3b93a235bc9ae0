#pragma once

#include "database/rules/packages.h"
#include "engine/database.h"
#include "engine/decimal.h"

#include <QString>

#include <optional>
#include <vector>

// The lines of the five-line sales window, kept in package units: a package quantity pqty1 in a sales unit
// punit1 at a package price saleprice2, converted through the unit conversions of UNITCHG into the stock-unit
// quantity tradeqty and unit price saleprice that move stock. One sales unit, named in the settings, is written
// in base 16 (units, a point and two digits of sixteenths).
namespace engine {
class ViewCursor;
} // namespace engine

namespace sales {

struct PackageLine
{
    engine::Decimal pqty1;      // package quantity, as typed
    QString punit1;             // sales unit
    engine::Decimal saleprice2; // package price
    engine::Decimal pquan1;     // stock units of the conversion
    engine::Decimal pquan2;     // sales units of the conversion (0 counts as 1)
    engine::Decimal tradeqty;   // derived: stock-unit quantity
    engine::Decimal saleprice;  // derived: stock-unit price
};

// The package quantity as a count of sales units: read in base 16 when the sales unit is the base-16 unit
// (countsInSixteenths), else as typed. A base-16 quantity whose two digits after the point are 16 or more is
// refused: nullopt, with sixteenthsRefusal() in `message` when given.
std::optional<engine::Decimal> readPackageQuantity(const engine::Decimal &typed, const QString &salesUnit,
                                                   QString *message = nullptr);
// "S 單位(<unit>)以十六進位輸入,小數點後兩位須為00至15": the refusal of such a quantity, naming the unit.
QString sixteenthsRefusal(const QString &salesUnit);
// The package-quantity cell's check: true when the quantity can be read; otherwise the refusal is shown and the
// cell keeps the focus.
bool acceptPackageQuantity(const engine::Decimal &typed, const QString &salesUnit);

// The conversion of a line from its own values: tradeqty = q × round(pquan1 ÷ pquan2, 5) at three decimals,
// saleprice = saleprice2 ÷ (pquan1 ÷ pquan2) at four (0 when pquan1 is 0), q the package quantity read as
// above. nullopt when the quantity cannot be read. (2 cases of 12 at 300: 24 at 25.)
std::optional<database::rules::StockUnitLine> convertLine(const PackageLine &line);
// The line with tradeqty and saleprice brought up to date (unchanged when its quantity cannot be read).
PackageLine converted(const PackageLine &line);

// A unit conversion: pquan2 sales units punit1 equal pquan1 stock units (pquan2 is never 0 here: 0 reads as 1).
struct UnitConversion
{
    QString punit1;
    engine::Decimal pquan1;
    engine::Decimal pquan2;
};
// The first UNITCHG row (file order) from the goods' stock unit to the sales unit; nullopt when none (or on a
// read error, with `error`).
std::optional<UnitConversion> findConversion(engine::Database &db, const QString &stockUnit, const QString &salesUnit,
                                             QString *error = nullptr);
// Every conversion of a stock unit, for the conversion list. Empty: the caller shows noConversionsMessage().
std::vector<UnitConversion> conversionsOfStockUnit(engine::Database &db, const QString &stockUnit,
                                                   QString *error = nullptr);
// "s 此庫存單位未建立單位換算值".
QString noConversionsMessage();
// The line after a conversion was found or chosen: its sales unit (when `setUnit`), pquan1 and pquan2, and the
// derived tradeqty and saleprice.
PackageLine withConversion(const PackageLine &line, const UnitConversion &conversion, bool setUnit = false);
// Leaving the quantity or the price cell: the conversion of the goods' stock unit to the line's sales unit when
// there is one (then the line is converted), else the line as it is.
PackageLine findAndConvert(engine::Database &db, const PackageLine &line, const QString &stockUnit);

// The sales-unit cell's check: a blank unit or one of GUNIT passes; another is refused with "S 此資料不在檔內".
bool acceptSalesUnit(engine::Database &db, const QString &salesUnit);

// Whether a stored line is a stock-unit line (saved by the standard sales window): its own conversion does not
// give its tradeqty (pqty1 0, the quantity calculator's make-up, a quantity that cannot be read). Decided once,
// when the document is read; such a line is saved and totalled by tradeqty × saleprice until the user changes it.
bool isStockUnitLine(const PackageLine &stored);

// The current line of a line view as a package line.
PackageLine packageLineOf(const engine::ViewCursor &lines);
// The stock-unit line as a package line in the goods' stock unit, at the user's first change of it: pqty1 =
// tradeqty, conversion 1 to 1, saleprice2 = saleprice. nullopt when the stock unit is the base-16 unit and the
// quantity is no whole number of sixteenths (the line then stays a stock-unit line).
std::optional<PackageLine> toPackageLine(const PackageLine &stockUnitLine, const QString &stockUnit);

// The line amount the grid shows, rounded to the amount decimals: tradeqty × saleprice for a stock-unit line
// and for a line in the base-16 unit, else pqty1 × saleprice2.
engine::Decimal packageLineAmount(const PackageLine &line, int amountDecimals, bool stockUnit = false);
// The subtotal: the sum of the shown line amounts. `stockUnit` (may be empty) marks the stock-unit lines.
engine::Decimal packageSubtotal(const std::vector<PackageLine> &lines, int amountDecimals,
                                const std::vector<bool> &stockUnit = {});

} // namespace sales
