// The counter count window's toolbar steps (save, edit and delete with the closing date's refusal, print) and
// its tax (the refresh after every line edit, the rate dialog, the conversion of prices that include the tax).

#include "consignment/ctmgck.h"

#include "consignment/billedsale.h"
#include "consignment/ctmgckrules.h"
#include "database/rules/tax.h"
#include "documents/windowsave.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "runtime/activitylog.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

const QString kHeader = kCountHeader.toString();
const QString kLines = kCountLines.toString();

} // namespace

documents::DocumentKindRules ctmgck::kindRules(const framework::DocumentViews &views) const
{
    return counterCountRules(views);
}

bool ctmgck::saveDocument()
{
    if (!framework::acceptsInput(pcondflag()))
        return false;
    writeBoxes();
    const framework::DocumentViews views = m_toolbar->views();
    const bool isNew = pcondflag() == framework::CondAdding;
    // Refused before any number is taken: nothing of the count changes.
    if (const QString refusal = countSaveRefusal(views, m_numbering, m_salesNumbering, isNew); !refusal.isEmpty()) {
        logAction(u"savebtn"_s, u"START"_s);
        runtime::msgbox(refusal);
        if (refusal == m_kind.emptyDate)
            m_date->text1()->setFocus();
        return false;
    }
    m_salesNumberTaken = false;
    const bool saved = CounterWindow::saveDocument();
    if (!saved && m_salesNumberTaken) {
        // The number stays used, but a save tried again takes a fresh one: the one taken may be another
        // document's, which the generated sale never overwrites.
        setCountSalesNumber(views, QString());
        showHeader();
    }
    m_salesNumberTaken = false;
    return saved;
}

void ctmgck::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    CounterWindow::fillSave(w, views);
    w.prepare = [this, views] {
        return documents::preparedFieldsFit(*this, prepareCounterCount(views, m_amountDecimals, m_priceDecimals));
    };
    w.setNumber = [this, views](const QString &number) {
        setCounterCountNumber(views, number);
        if (takeSalesNumber(*session(), views, m_salesNumbering, u"datadate"_s))
            m_salesNumberTaken = true;
    };
}

void ctmgck::editDocument()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (h && !h->eof() && !h->bof()) {
        if (const QString refusal = closedCountRefusal(h->date(u"datadate"_s), false); !refusal.isEmpty()) {
            runtime::msgbox(refusal);
            logAction(u"editbtn"_s, QString(), u"小於關帳日"_s);
            return;
        }
    }
    CounterWindow::editDocument();
}

void ctmgck::deleteDocument()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof() || h->bof())
        return;
    // A closed period keeps its counts, as it keeps them from being edited.
    if (const QString refusal = closedCountRefusal(h->date(u"datadate"_s), true); !refusal.isEmpty()) {
        runtime::msgbox(refusal);
        logAction(u"delbtn"_s, QString(), u"小於關帳日"_s);
        return;
    }
    CounterWindow::deleteDocument();
}

bool ctmgck::printsByColour() const
{
    return runtime::getNmark(u'8', 383, 1) == u"1"_s && runtime::getNmark(u'7', 379, 1) == u"1"_s;
}

// --- the tax ---------------------------------------------------------------------------------------------------

void ctmgck::recomputeTotals()
{
    refreshTax();
}

void ctmgck::refreshTax()
{
    refreshDocumentTax([this](engine::ViewCursor &h, engine::ViewCursor &d) {
        Decimal totqty;
        const int keep = d.position();
        for (bool more = d.first(); more && !d.eof(); more = d.next())
            if (isCountLineKept(d))
                totqty += countShortfall(d).round(m_qtyDecimals);
        if (keep >= 0)
            d.goPosition(keep);
        h.setValue(u"totqty"_s, QVariant::fromValue(totqty));
        return counterCountTax(h, d, m_amountDecimals);
    });
}

void ctmgck::editTaxRate()
{
    editDocumentTaxRate(u"gettaxgck"_s);
}

void ctmgck::pricesWithoutTax()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!h || h->eof() || !d || !framework::acceptsInput(pcondflag()))
        return;
    std::vector<rules::TaxLine> billed, listed;
    for (bool more = d->first(); more && !d->eof(); more = d->next()) {
        const Decimal shortfall = countShortfall(*d).round(m_qtyDecimals);
        billed.push_back({shortfall, d->number(u"oprice"_s)});
        listed.push_back({shortfall, d->number(u"price"_s)});
    }
    const Decimal rate = effectiveRate();
    const rules::PricesWithoutTax p = rules::removeTaxFromPrices(billed, rate, m_priceDecimals, m_amountDecimals);
    // The list prices lose the same tax; the new figures for the counter stay as they are.
    const rules::PricesWithoutTax l = rules::removeTaxFromPrices(listed, rate, m_priceDecimals, m_amountDecimals);
    size_t i = 0;
    for (bool more = d->first(); more && !d->eof(); more = d->next(), ++i) {
        d->setValue(u"oprice"_s, QVariant::fromValue(p.prices.at(i)));
        d->setValue(u"price"_s, QVariant::fromValue(l.prices.at(i)));
    }
    d->first();
    h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(rules::TaxAdded)));
    setAmounts(p.amount, p.tax);
    m_grid->model()->reload();
}

} // namespace consignment
