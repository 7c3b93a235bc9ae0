// The sales window's line aids: the dialogs a right click or a double-click in a line cell opens, the bulk
// fill of lines and the header's tax-rate button. Each works on the current line of `opitem_v` and hands what
// it changed to the same handlers a typed value goes through.

#include "sales/output.h"

#include "documents/qtycalculator.h"
#include "documents/remark.h"
#include "documents/taxrate.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/msgbox.h"
#include "sales/goodspicks.h"
#include "sales/lineaids.h"
#include "sales/pricedialogs.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace sales {

using documents::askLineQuantity;
using documents::editLineRemark;
using documents::editTaxRate;
using documents::lineQtyRequest;
using documents::QtyReply;
using documents::runBulkFill;
using documents::storeQtyReply;

namespace {

const QString kHeader = u"outp_v"_s;
const QString kLines = u"opitem_v"_s;

// After a dialog the focus goes back to the cell it was opened from, the cursor at the end of its text.
void backToCell(framework::xbrowse *grid, int row, int column)
{
    grid->model()->reload();
    framework::sgrid *g = grid->grid1();
    g->setCurrentIndex(grid->model()->index(row, column));
    g->setFocus(Qt::OtherFocusReason);
}

} // namespace

bool output::hasLineAid(int column) const
{
    return column == ColGoodno || column == ColName || column == ColQty || column == ColPrice || column == ColCost;
}

bool output::lineAid(int row, int column)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    switch (column) {
    case ColGoodno: {
        const std::optional<QString> code = queryGoods(this, h->text(u"ctmno"_s));
        if (!code || code->trimmed().isEmpty() || !d->goPosition(row))
            return false;
        d->setValue(u"goodno"_s, engine::big5::rtrim(engine::big5::cut(*code, 20)));
        return acceptGoods(row);
    }
    case ColName:
        editLineRemark(u"outrem"_s, pcondflag(), this);
        m_grid->model()->reload();
        return true;
    case ColQty:
        return quantityCalculator(row);
    case ColPrice:
    case ColCost: {
        const bool price = column == ColPrice;
        const std::optional<RateResult> got =
            price ? askLinePrice(u"getprice"_s, this) : askUnitCost(d->text(u"goodno"_s), this, kLines);
        if (!got || !d->goPosition(row))
            return false;
        d->setValue(price ? u"saleprice"_s : u"cost"_s, QVariant::fromValue(got->result));
        d->setValue(u"discrate"_s, QVariant::fromValue(got->rate));
        if (price)
            priceAccepted(row);
        else
            costAccepted(row);
        backToCell(m_grid, row, column);
        return true;
    }
    default:
        return false;
    }
}

bool output::quantityCalculator(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const std::optional<QtyReply> reply =
        askLineQuantity(salesQtyCalculatorName(), lineQtyRequest(*d, pcondflag()), this);
    if (!reply || !d->goPosition(row))
        return false;
    QString error;
    if (!storeQtyReply(*d, *reply, &error)) {
        // The calculator refuses what the line cannot hold, so this is a fault of the buffer itself.
        qWarning().noquote() << "quantity not taken into the line:" << error;
        m_grid->model()->reload();
        return false;
    }
    quantityAccepted(row);
    backToCell(m_grid, row, ColQty);
    return true;
}

bool output::recentPrice(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const RecentPricePick pick = pickRecentPrice(this, PriceHistory::Sales, h->text(u"ctmno"_s), d->text(u"goodno"_s));
    // A price the user already gave the line stays: the list only fills a line still priced 0.
    if (!pick.chosen || !d->goPosition(row) || !d->number(u"saleprice"_s).isZero())
        return false;
    d->setValue(u"saleprice"_s, QVariant::fromValue(pick.price));
    priceAccepted(row);
    backToCell(m_grid, row, ColPrice);
    return true;
}

void output::bulkFill()
{
    runBulkFill(this, salesBulkFill(), [this] {
        applyHeaderTax();
        recomputeCost();
    });
    m_grid->model()->reload();
}

void output::editDocumentTaxRate()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    editTaxRate(u"getotax1"_s, this);
    applyHeaderTax();
}

} // namespace sales
