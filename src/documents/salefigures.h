#pragma once

#include "database/rules/tax.h"
#include "documents/fieldwrites.h"
#include "documents/stockdocument.h"
#include "engine/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine

// The figures of a customer's document (a sale, a sales return) from the lines its views hold, by the header tax
// rule, as the screen shows them and the save stores them; no widgets.
namespace documents {

struct SalePreparation
{
    int taxmark = 1;
    engine::Decimal rate; // the rate in per cent, as the screen shows it (rules::effectiveTaxRate)
    int amountDecimals = 0;
    std::optional<engine::Decimal> typedTax; // set when the tax may be typed: the tax box
    // The sales return's lines: a line numbered 0 is not kept either, and the kept lines meet the tax rule in
    // grid order (the first with an amount takes the difference) instead of line-number order.
    bool returnLines = false;
};

// The figures of the sale the views hold, from the lines its save keeps (goods and a quantity), in line-number
// order (equal numbers keep their order; a return's as SalePreparation::returnLines says): the header's amount, tax,
// tamount, tax2 and each kept line's taxamt by the header tax rule, and the cost total. The screen shows these as the
// save stores them.
struct SaleFigures
{
    database::rules::TaxResult tax;
    database::rules::CostTotals cost;
    std::vector<int> positions; // the kept lines' positions in the line view, in that order
};
SaleFigures saleFigures(engine::ViewCursor &lines, const SalePreparation &how);

// Readies the sale the views hold for its save: drops the lines without goods or with quantity 0; numbers the
// others 1, 2, 3 … in line-number order (equal numbers keep their order); copies the header's date, customer,
// currency and rate into them; sets the header's costamt, amount, tax, tamount and tax2 and each line's
// taxamt and taxrate by the header tax rule. Returns the lines kept and the field that refused its value
// (documents::FieldWrites; nothing after it written), which refuses the save.
[[nodiscard]] PreparedDocument prepareSale(engine::DataSession &session, const QString &headerAlias,
                                           const QString &itemAlias, const SalePreparation &how);

} // namespace documents
