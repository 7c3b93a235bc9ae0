#pragma once

#include "engine/decimal.h"
#include "framework/stdforms.h"

#include <QString>

#include <optional>

namespace framework {
class showgrid;
}

namespace masters {

// One unit conversion as the pickers hand it over: `pquan2` of the sales unit `punit1` equal `pquan1` stock
// units.
struct UnitConversionPick
{
    QString punit1;
    engine::Decimal pquan1;
    engine::Decimal pquan2;
};

// The 24-character text `lookunchg` hands back: the sales unit padded to 4, then the stock-unit value and the
// sales-unit value, each right-aligned 10 wide with 4 decimals ("箱        12.0000    1.0000").
QString lookunchgText(const UnitConversionPick &pick);
// The one reader of that text: characters 1–4 the unit, 5–14 the stock-unit value, 15–24 the sales-unit value
// (a sales value of 0 is read as 1). nullopt for "NOSHOW" or a text that is not such an answer.
std::optional<UnitConversionPick> readLookunchg(const QString &text);

// The unit-conversion pickers over the caller's cursor of conversions (its alias the first argument, else the
// session variable `cTaliasC`), in the caller's session:
// - `lookunitchg` "單位換算瀏覽視窗" (the goods window): a choice sets the caller's `cPunit1`, `nPquan1` and
//   `nPquan2`; quit sets an empty unit and 0, 0. It hands back the same 24-character text, or "NOSHOW".
// - `lookunchg` "換算單位資料轉帳瀏覽視窗" (the package-unit sales lines): hands back lookunchgText() of the row
//   chosen, "NOSHOW" on quit.
class lookunitchg : public framework::stdforms
{
    Q_OBJECT
public:
    explicit lookunitchg(const QString &name);
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    void choose();
    void quit();
    void handOver(const UnitConversionPick &pick);

    framework::showgrid *m_list;
    QString m_alias;
    bool m_variables = false; // lookunitchg: the caller's three variables
};

} // namespace masters
