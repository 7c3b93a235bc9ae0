/*
 * Registers the small dialogs that sales and quotation lines open by name: quantity calculators,
 * tax rates, prices and remarks. registerLineAidWindows runs the four groups and has to be called
 * before any of these names is used.
 */
#include "sales/lineaids.h"

#include "documents/qtycalculator.h"
#include "documents/qtycodec.h"
#include "documents/remark.h"
#include "documents/taxrate.h"
#include "sales/pricedialogs.h"
#include "sales/saleswindows.h"

using namespace Qt::StringLiterals;

namespace sales {

// The multiplication calculator is registered whatever the style, so this choice can be made at
// each call.
QString salesQtyCalculatorName()
{
    return documents::multiplicationStyle() ? documents::multiplicationCalculatorName() : u"getoqty"_s;
}

void registerQtyCalculators()
{
    // Picks the two calculators needed here by name; other entries of the shared list are passed
    // over.
    for (const documents::QtyCalculatorKind &k : documents::threeUnitCalculators())
        if (k.name == u"getoqty"_s || k.name == u"getqtqty"_s)
            documents::registerQtyCalculator(k);
    framework::registerWindow(documents::multiplicationCalculatorName(), [] { return new documents::getoqtyw; });
}

void registerTaxRateDialogs()
{
    const QString caption = u"請輸入稅率"_s, box = u"稅率"_s, name = u"taxrate"_s;
    const engine::Decimal five = engine::Decimal::fromInt(5);
    // The first two dialogs get a fixed 5 and no view name; the last two name a view, outp_v or
    // quot_v, and get no rate. Three of the four share getotax as their second name, so the first
    // name is what tells them apart.
    const QList<documents::PercentDialogKind> kinds{
        {u"getotax"_s, u"getotax"_s, caption, box, name, five, QString()},
        {u"getqtax"_s, u"getqtax"_s, caption, box, name, five, QString()},
        {u"getotax1"_s, u"getotax"_s, caption, box, name, {}, u"outp_v"_s},
        {u"getquottax"_s, u"getotax"_s, caption, box, name, {}, u"quot_v"_s},
    };
    for (const documents::PercentDialogKind &k : kinds)
        documents::registerPercentDialog(k);
}

void registerRemarkDialogs()
{
    // The sales remark hands its state on to the phrase picker.
    documents::registerLineRemarkDialog({u"outrem"_s, u"opitem_v"_s, u"rem"_s, 60, true});
    documents::registerLineRemarkDialog({u"quotrem"_s, u"qitem_v"_s, u"gnote15"_s, 80, false});
}

void registerLineAidWindows()
{
    registerQtyCalculators();
    registerTaxRateDialogs();
    registerPriceDialogs();
    registerRemarkDialogs();
}

} // namespace sales
