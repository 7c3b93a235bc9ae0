/*
 * Recomputes a document's tax and total on the screen as soon as its rate dialog is confirmed,
 * with addedTax doing the arithmetic and askTaxRate the dialog and the header writes.
 */
#include "purchasing/purchasetax.h"

#include "database/rules/tax.h"
#include "documents/taxrate.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/stdforms.h"

#include <QApplication>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace purchasing {

AddedTax addedTax(const engine::Decimal &subtotal, const engine::Decimal &storedRate)
{
    const engine::Decimal rate = database::rules::effectiveTaxRate(storedRate);
    // A subtotal of 1040 at 5 per cent gives 5200 ÷ 100 = 52 and a total of 1092. A division
    // without a result counts as tax 0.
    const engine::Decimal tax = (subtotal * rate).divided(engine::Decimal::fromInt(100), 0).value_or(engine::Decimal());
    return {tax, subtotal + tax};
}

bool askTaxRate(const QString &dialog, const QString &headerView, framework::stdforms *window)
{
    engine::DataSession *s = window ? window->session() : nullptr;
    engine::Cursor *header = s ? s->cursor(headerView) : nullptr;
    // A header can only come from a window, so testing it first also covers a null `window` in the
    // last condition.
    if (!header || header->eof() || !framework::acceptsInput(window->pcondflag()))
        return false;
    const engine::Decimal taxmark = header->number(u"taxmark"_s);
    const engine::Decimal subtotal = header->number(u"amount"_s);
    const std::optional<QString> reply =
        framework::callWindow(dialog, {headerView + u".taxrate"_s, window->pcondflag()}, window);
    const std::optional<engine::Decimal> rate = reply ? documents::readPercentReply(*reply) : std::nullopt;
    bool recomputed = false;
    if (rate && taxmark == engine::Decimal::fromInt(database::rules::TaxAdded)) {
        const AddedTax t = addedTax(subtotal, *rate);
        // The total is written only when the header accepted the tax.
        recomputed = header->setValue(u"tax"_s, QVariant::fromValue(t.tax)) &&
                     header->setValue(u"tamount"_s, QVariant::fromValue(t.total));
    }
    // The cursor goes to the end of the box that has the focus.
    if (auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        box->end(false);
    return recomputed;
}

} // namespace purchasing
