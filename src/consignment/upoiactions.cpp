// The consignment sale window's save, its tax (the refresh after every line edit, the rate dialogs, the
// conversion of prices that include the tax) and the copy of a placement.

#include "consignment/upoi.h"

#include "consignment/billedsale.h"
#include "consignment/upoiload.h"
#include "consignment/upoirules.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/taxrate.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

const QString kHeader = kSaleHeader.toString();
const QString kLines = kSaleLines.toString();

} // namespace

documents::DocumentKindRules upoi::kindRules(const framework::DocumentViews &views) const
{
    return consignmentSaleRules(views);
}

bool upoi::saveDocument()
{
    if (!framework::acceptsInput(pcondflag()))
        return false;
    // The generated sale needs a number of its own, which a typed sales numbering would never give.
    if (m_salesNumbering.style == runtime::NumberStyle::Typed) {
        logAction(u"savebtn"_s, u"START"_s);
        runtime::msgbox(u"S 銷貨單號請設定為流水號"_s);
        return false;
    }
    m_salesNumberTaken = false;
    const bool saved = CounterWindow::saveDocument();
    if (!saved && m_salesNumberTaken) {
        // The number stays used, but a save tried again takes a fresh one: the one taken may be another
        // document's, which the generated sale never overwrites.
        setSaleSalesNumber(m_toolbar->views(), QString());
        showHeader();
    }
    m_salesNumberTaken = false;
    return saved;
}

void upoi::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    CounterWindow::fillSave(w, views);
    w.prepare = [this, views] {
        engine::ViewCursor *h = views.headerView();
        // The date names the sales number's period and the counter's movement: a sale without one is refused.
        if (!h || !h->date(u"tradedate"_s).isValid()) {
            runtime::msgbox(m_kind.emptyDate);
            m_date->text1()->setFocus();
            return false;
        }
        return documents::preparedFieldsFit(*this, prepareConsignmentSale(views, m_amountDecimals));
    };
    w.setNumber = [this, views](const QString &number) {
        setConsignmentSaleNumber(views, number);
        if (takeSalesNumber(*session(), views, m_salesNumbering, u"tradedate"_s))
            m_salesNumberTaken = true;
    };
}

// --- the tax ---------------------------------------------------------------------------------------------------

LineTotals upoi::shownTotals(engine::ViewCursor &lines)
{
    return lineTotals(lines, m_amountDecimals, isSaleLineKept);
}

std::vector<documents::HeaderFigure> upoi::lineFigures(engine::ViewCursor &header, engine::ViewCursor &lines)
{
    // The sale's amounts are its tax's, as the boxes show them.
    const database::rules::TaxResult t = consignmentSaleTax(header, lines, m_amountDecimals);
    auto caption = [](framework::getkey *box, const QString &field) { return box ? box->caption() : field; };
    return {{u"amount"_s, caption(m_billed.amount, u"amount"_s), t.amount},
            {u"tax"_s, caption(m_billed.tax, u"tax"_s), t.tax},
            {u"tamount"_s, caption(m_billed.tamount, u"tamount"_s), t.tamount}};
}

void upoi::recomputeTotals()
{
    refreshTax();
}

void upoi::refreshTax()
{
    refreshDocumentTax(
        [this](engine::ViewCursor &h, engine::ViewCursor &d) { return consignmentSaleTax(h, d, m_amountDecimals); });
}

void upoi::editTaxRate()
{
    editDocumentTaxRate(u"gettaxupoi"_s);
}

void upoi::pricesWithoutTax()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!h || h->eof() || !d || !framework::acceptsInput(pcondflag()))
        return;
    std::vector<rules::TaxLine> lines;
    for (bool more = d->first(); more; more = d->next())
        lines.push_back({d->number(u"tradeqty"_s), d->number(u"saleprice2"_s)});
    const rules::PricesWithoutTax p =
        rules::removeTaxFromPrices(lines, effectiveRate(), m_priceDecimals, m_amountDecimals);
    size_t i = 0;
    for (bool more = d->first(); more; more = d->next())
        d->setValue(u"saleprice2"_s, QVariant::fromValue(p.prices.at(i++)));
    d->first();
    h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(rules::TaxAdded)));
    setAmounts(p.amount, p.tax);
}

// --- the copy of a placement -------------------------------------------------------------------------------------

bool upoi::copyPlacement()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!h || h->eof() || !d || !framework::acceptsInput(pcondflag()))
        return false;
    writeBoxes();
    if (d->first() && !d->text(u"goodno"_s).trimmed().isEmpty() &&
        runtime::msgbox(u"Y此寄售銷貨單已有資料,是否刪除重新抓入"_s) != runtime::AnswerYes)
        return false;
    const QString ctmno = engine::big5::key(h->text(u"ctmno"_s), 10);
    engine::DataSession &s = *session();
    // The placements of the header's customer (of every customer without one), for the placement list.
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    v.sql = u"SELECT d.cabino, d.datadate, d.ctmno, IFNULL((SELECT c.ctmname FROM CTM c WHERE c.ctmno = d.ctmno "
            u"ORDER BY c.recno LIMIT 1), '') AS ctmname, d.stno FROM CABINET d WHERE (? = '' OR d.ctmno = ?) "
            u"ORDER BY d.cabino, d.recno"_s;
    v.parameters = {u"__upoi_ctmno"_s, u"__upoi_ctmno"_s};
    if (const engine::FieldDef *f = s.database().table(u"CTM"_s)->field(u"ctmname"_s))
        v.computedFields = {*f};
    const QString alias = u"upoi_cablist"_s;
    s.setVariable(u"__upoi_ctmno"_s, ctmno);
    engine::ViewCursor *list = s.useQuery(v, alias);
    s.setVariable(u"__upoi_ctmno"_s, QVariant());
    if (!list)
        return false;
    if (!ctmno.isEmpty() && list->eof()) {
        s.close(alias);
        runtime::msgbox(u"S 此客戶無寄售出貨單資料"_s);
        return false;
    }
    s.setVariable(u"cCabino"_s, QString());
    const QString chosen = framework::callWindow(u"lookcab"_s, {alias, QString()}, this).value_or(QString());
    s.close(alias);
    if (chosen.trimmed().isEmpty())
        return false;
    QString error;
    const PlacementCopy copied = copyPlacementIntoSale(s.database(), *h, *d, chosen, h->date(u"tradedate"_s), &error);
    if (copied == PlacementCopy::NoLines)
        runtime::msgbox(u"S 此寄售出貨單無資料"_s);
    if (copied == PlacementCopy::Copied)
        refreshTax();
    showHeader();
    return copied == PlacementCopy::Copied;
}

} // namespace consignment
