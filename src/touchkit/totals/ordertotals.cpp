/*
 * Reads a touch host's order lines, tax settings and shown tax into a plain input, computes
 * amount, discount, tax and total from it, and writes the four figures back to the host's boxes.
 * The arithmetic touches no widget, so it can run on input built by hand. The tax box is both
 * source and target: its figure is read before the boxes are written and survives when the tax
 * kind adds no tax.
 */
#include "touchkit/totals/ordertotals.h"

#include "database/rules/tax.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/inputboxes.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "touchkit/host/tshost.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit::totals {

namespace {

Decimal decimalOf(const QVariant &v)
{
    return engine::toDecimal(v).value_or(Decimal());
}

// A box's figure as the host shows it; a text that is not a figure counts as 0.
Decimal figureOf(const QString &text)
{
    return Decimal::parse(text).value_or(Decimal());
}

} // namespace

QString addedTaxKind()
{
    // The caption language in force at the call decides, so a box still holding the other
    // language's text does not match.
    return runtime::englishCaptions() ? u"Plus_tax"_s : u"三聯"_s;
}

bool addsTax(const QString &taxKind)
{
    return taxKind.trimmed() == addedTaxKind();
}

Decimal orderTax(const QString &taxKind, const Decimal &base, const Decimal &storedRate, const Decimal &hostTax,
                 int amountDecimals)
{
    if (!addsTax(taxKind))
        return hostTax;
    const Decimal rate = database::rules::effectiveTaxRate(storedRate);
    // Base 200 at rate 5 gives 1000, and times 0.01 that is 10; rounding happens once, in this
    // last step.
    return (base * rate).multiplied(Decimal(1, 2), amountDecimals);
}

Totals compute(const TotalsInput &input)
{
    Totals t;
    for (const TotalLine &l : input.lines) {
        const Decimal g = database::rules::lineAmount(l.tradeqty, l.saleprice, input.amountDecimals);
        t.amount += g;
        // A discount line counts in both sums: 2 × 100 and a "折" line of 1 × -20 give amount 180
        // and discount -20, which must not be subtracted again.
        if (l.okind.trimmed() == u"折")
            t.discount += g;
    }
    // A base that is set to 0 is still used as 0; only an unset one falls back to the amount.
    t.tax = orderTax(input.taxKind, input.taxBase.value_or(t.amount), input.storedRate, input.hostTax,
                     input.amountDecimals);
    t.total = t.tax + t.amount;
    return t;
}

TotalsInput inputOf(tshost &host, std::optional<Decimal> taxBase)
{
    TotalsInput in;
    in.amountDecimals = runtime::amountDecimals();
    in.taxBase = taxBase;
    if (auto *kind = host.findChild<framework::getkey *>(u"getkey11"_s))
        in.taxKind = kind->value();
    if (auto *tax = host.findChild<framework::getkey *>(u"getkey7"_s))
        in.hostTax = figureOf(tax->value());
    engine::DataSession *session = host.session();
    if (!session)
        return in;
    // Without a header row the rate stays 0, which the tax rule counts as 5.
    if (engine::ViewCursor *header = session->viewCursor(u"outp_v"_s); header && !header->eof())
        in.storedRate = decimalOf(header->value(header->fieldIndex(u"taxrate"_s)));
    if (engine::ViewCursor *lines = session->viewCursor(u"opitem_v"_s)) {
        const int qty = lines->fieldIndex(u"tradeqty"_s), price = lines->fieldIndex(u"saleprice"_s),
                  okind = lines->fieldIndex(u"okind"_s);
        in.lines.reserve(size_t(lines->rowCount()));
        forEachRow(*lines, [&](int) {
            in.lines.push_back(
                {decimalOf(lines->value(qty)), decimalOf(lines->value(price)), lines->value(okind).toString()});
        });
    }
    return in;
}

void writeTotals(QWidget &host, const Totals &totals, int amountDecimals)
{
    // The bound applies to the shown text only; compute rounds with the setting as given.
    const int d = qBound(0, amountDecimals, 9);
    if (auto *amount = host.findChild<framework::getkey *>(u"getkey6"_s))
        amount->setValue(totals.amount.toString(d));
    if (auto *tax = host.findChild<framework::getkey *>(u"getkey7"_s))
        tax->setValue(totals.tax.toString(d));
    if (auto *total = host.findChild<framework::stextbox *>(u"stextbox3"_s))
        total->setText(totals.total.toString(d));
    if (auto *discount = host.findChild<framework::stextbox *>(u"stextbox4"_s))
        discount->setText(totals.discount.toString(d));
}

Totals refreshTotals(tshost &host, std::optional<Decimal> taxBase)
{
    const TotalsInput in = inputOf(host, taxBase);
    const Totals t = compute(in);
    writeTotals(host, t, in.amountDecimals);
    return t;
}

} // namespace touchkit::totals
