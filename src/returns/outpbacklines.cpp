// The sales return window's lines and their aids: the goods code check, the line defaults and prices, the
// dialogs a right click or a double-click in a line cell opens, the copy of a sale, the bulk fill, the header tax
// rule and its rate and price-conversion aids. Each works on the window's views and hands what it changed to the
// same handlers a typed value goes through.

#include "returns/outpback.h"

#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/bulkfill.h"
#include "documents/headerboxes.h"
#include "documents/qtycalculator.h"
#include "documents/qtycodec.h"
#include "documents/recentprice.h"
#include "documents/remark.h"
#include "documents/salelines.h"
#include "documents/taxrate.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "returns/outpbackrules.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QDebug>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace returns {

namespace {

// The alias of the customer's sales while `lookoutp1` shows them.
const QString kSaleList = u"outplist"_s;

} // namespace

void outpback::backToCell(int row, int column)
{
    m_grid->model()->reload();
    framework::sgrid *g = m_grid->grid1();
    g->setCurrentIndex(m_grid->model()->index(row, column));
    g->setFocus(Qt::OtherFocusReason);
}

bool outpback::acceptGoods(int row)
{
    engine::ViewCursor *d = enteredLines(row);
    engine::ViewCursor *h = enteredHeader();
    if (!d || !h)
        return false;
    const QString typed = d->text(u"goodno"_s);
    if (typed.trimmed().isEmpty())
        return true;
    QString message;
    const std::optional<QString> code = returnedGoods(session()->database(), typed, &message);
    d->goPosition(row);
    if (!code) {
        runtime::msgbox(message);
        d->goPosition(row);
        d->setValue(u"goodno"_s, QString());
        m_grid->model()->reload();
        m_grid->model()->setCurrentRow(row);
        m_grid->grid1()->keepCell(row, ColGoodno);
        return false;
    }
    d->setValue(u"goodno"_s, engine::big5::key(*code, 20));
    takeReturnLineDefaults(session()->database(), *d, *h, runtime::priceDecimals());
    m_grid->model()->reload();
    recomputeAmount();
    return true;
}

bool outpback::searchGoods(int row)
{
    engine::ViewCursor *d = enteredLines(row);
    if (!d)
        return false;
    const QString chosen = documents::chooseGoods(d->text(u"goodno"_s), this);
    if (chosen.isEmpty() || !d->goPosition(row))
        return false;
    d->setValue(u"goodno"_s, engine::big5::key(chosen, 20));
    return acceptGoods(row);
}

void outpback::numberNewLine(int row)
{
    engine::ViewCursor *d = enteredLines(row);
    if (!d || !d->number(u"line_no"_s).isZero() || !d->text(u"goodno"_s).trimmed().isEmpty())
        return;
    // A row the grid adds takes the number after the one above it, so a line the clerk types is never dropped at
    // the save for a number the clerk never set (a line the clerk numbers 0 is one with goods: it stays 0).
    Decimal above;
    if (row > 0 && d->goPosition(row - 1))
        above = d->number(u"line_no"_s);
    d->goPosition(row);
    d->setValue(u"line_no"_s, QVariant::fromValue(above + Decimal::fromInt(1)));
    m_grid->model()->reload();
}

void outpback::cellEntered(int row, int column)
{
    engine::ViewCursor *d = enteredLines(row);
    if (!d || m_starting)
        return;
    numberNewLine(row);
    d->goPosition(row);
    if (column == ColLineNo && d->number(u"line_no"_s).isZero()) {
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(row + 1)));
        m_grid->model()->reload();
    } else if (column == ColPrice && d->number(u"saleprice"_s).isZero() && !d->text(u"goodno"_s).trimmed().isEmpty()) {
        // Entering the price of a line priced 0 offers the list price, whatever the price mode.
        if (const std::optional<documents::GoodsFacts> g =
                documents::goodsFacts(session()->database(), d->text(u"goodno"_s))) {
            d->setValue(u"saleprice"_s, QVariant::fromValue(g->listprice));
            m_grid->model()->reload();
        }
    }
}

void outpback::recomputeAmount()
{
    engine::ViewCursor *h = enteredHeader();
    engine::ViewCursor *d = lines();
    if (!h || !d)
        return;
    // What the save will store: the lines it keeps, the header tax rule with the tax box as it stands.
    const documents::SaleFigures f = documents::saleFigures(*d, preparation());
    h->setValue(u"amount"_s, QVariant::fromValue(f.tax.amount));
    h->setValue(u"tax"_s, QVariant::fromValue(f.tax.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(f.tax.tamount));
    showHeader();
}

bool outpback::lineAid(int row, int column)
{
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    if (!d || !h || h->eof() || !d->goPosition(row))
        return false;
    switch (column) {
    case ColGoodno: {
        if (!enteredLines(row))
            return false;
        session()->setVariable(u"cSelctmno"_s, engine::big5::pad(h->text(u"ctmno"_s), 10));
        session()->setVariable(u"cSelgoodno"_s, QString(20, u' '));
        framework::callDialog(u"getgoods"_s, {}, this);
        const QString code = session()->variable(u"cSelgoodno"_s).toString();
        if (code.trimmed().isEmpty() || !d->goPosition(row))
            return false;
        d->setValue(u"goodno"_s, engine::big5::key(code, 20));
        return acceptGoods(row);
    }
    case ColName:
        // The remark dialog opens in every state; outside adding and editing its box takes no input.
        documents::editLineRemark(u"outbrem"_s, pcondflag(), this);
        m_grid->model()->reload();
        return true;
    case ColQty: {
        const std::optional<documents::QtyReply> reply =
            documents::askLineQuantity(u"getobqty"_s, documents::lineQtyRequest(*d, pcondflag()), this);
        if (!reply || !enteredLines(row))
            return false;
        QString error;
        if (!documents::storeQtyReply(*d, *reply, &error)) {
            qWarning().noquote() << "quantity not taken into the line:" << error;
            m_grid->model()->reload();
            return false;
        }
        recomputeAmount();
        backToCell(row, ColQty);
        return true;
    }
    default:
        return false;
    }
}

bool outpback::recentPrice(int row)
{
    engine::ViewCursor *d = enteredLines(row);
    engine::ViewCursor *h = enteredHeader();
    if (!d || !h)
        return false;
    const documents::RecentPricePick pick =
        documents::pickRecentPrice(this, documents::PriceHistory::Sales, h->text(u"ctmno"_s), d->text(u"goodno"_s));
    // A price the clerk already gave the line stays: the list only fills a line still priced 0.
    if (!pick.chosen || !d->goPosition(row) || !d->number(u"saleprice"_s).isZero())
        return false;
    d->setValue(u"saleprice"_s, QVariant::fromValue(pick.price));
    recomputeAmount();
    backToCell(row, ColPrice);
    return true;
}

// --- the copy of a sale and the bulk fill -----------------------------------------------------------------------

QString outpback::chooseSale(const QString &ctmno)
{
    engine::Database &db = session()->database();
    const std::vector<CustomerSale> found = customerSales(db, ctmno);
    if (found.empty()) {
        runtime::msgbox(u"S 銷貨單資料中,並無此客戶的資料"_s);
        return {};
    }
    // The list `lookoutp1` shows: one row per sale, the fields of the sale header and the customer's name.
    const engine::TableDef *outp = db.table(u"OUTP"_s);
    const engine::TableDef *ctm = db.table(u"CTM"_s);
    if (!outp || !ctm)
        return {};
    engine::TableDef def;
    def.name = db.uniqueTempName(u"_OL"_s);
    for (const QString &f : {u"tradeno"_s, u"tradedate"_s, u"ctmno"_s, u"tamount"_s, u"recpno"_s})
        if (const engine::FieldDef *fd = outp->field(f))
            def.fields.push_back(*fd);
    if (const engine::FieldDef *fd = ctm->field(u"ctmname"_s))
        def.fields.push_back(*fd);
    if (!db.createCursorTable(def) || !session()->useTable(def.name, kSaleList)) {
        db.dropTempTable(def.name);
        return {};
    }
    engine::TableCursor *list = session()->tableCursor(kSaleList);
    for (const CustomerSale &s : found) {
        list->appendBlank();
        list->setValue(u"tradeno"_s, s.tradeno);
        list->setValue(u"tradedate"_s, s.tradedate);
        list->setValue(u"ctmno"_s, s.ctmno);
        list->setValue(u"ctmname"_s, s.ctmname);
        list->setValue(u"tamount"_s, QVariant::fromValue(s.tamount));
        list->setValue(u"recpno"_s, s.recpno);
    }
    list->first();
    const QString chosen = framework::callDialog(u"lookoutp1"_s, {kSaleList}, this).value_or(QString());
    session()->close(kSaleList);
    db.dropTempTable(def.name);
    return chosen.startsWith(u"NOSHOW"_s) ? QString() : chosen.trimmed();
}

bool outpback::copySaleLines()
{
    engine::ViewCursor *h = enteredHeader();
    if (!h)
        return false;
    writeBoxes();
    const QString ctmno = h->text(u"ctmno"_s).trimmed();
    QString number;
    SaleRoad road = SaleRoad::CustomerList;
    if (!ctmno.isEmpty()) {
        number = chooseSale(ctmno);
    } else {
        number = m_sale->value().trimmed();
        road = SaleRoad::TypedNumber;
    }
    if (number.isEmpty())
        return false;
    const QString question =
        road == SaleRoad::CustomerList ? u"Y 目前退貨明細中有資料,是否刪除"_s : u"Y 目前銷退明細中有資料,是否刪除"_s;
    const SaleCopy copied = copySale(
        m_toolbar->views(), number, road, [question] { return runtime::msgbox(question) == runtime::AnswerYes; },
        runtime::amountDecimals(), runtime::env()._xtoday);
    if (!copied.message.isEmpty())
        runtime::msgbox(copied.message);
    if (road == SaleRoad::TypedNumber && !h->text(u"ctmno"_s).trimmed().isEmpty())
        m_address->setToolTip(documents::customerAddresses(session()->database(), h->text(u"ctmno"_s)).tip());
    showHeader();
    if (copied.copied && m_grid->model()) {
        m_grid->model()->setCurrentRow(0);
        m_grid->grid1()->setFocus(Qt::OtherFocusReason);
    }
    return copied.copied;
}

void outpback::bulkFill()
{
    engine::ViewCursor *h = enteredHeader();
    if (!h)
        return;
    writeBoxes();
    session()->setVariable(u"cCtmtemp"_s, engine::big5::pad(h->text(u"ctmno"_s), 10));
    documents::BulkFillTable table{};
    table.dialog = u"opgoodaddo"_s;
    table.header = kReturnHeader.toString();
    table.lines = kReturnLines.toString();
    table.apply = [views = m_toolbar->views()](engine::DataSession &, const documents::BulkFillTable &,
                                               const QString &list) {
        return fillReturnLines(views, list, runtime::amountDecimals());
    };
    documents::runBulkFill(this, table, [this] { recomputeAmount(); });
    m_grid->model()->reload();
}

// --- the header tax rule and its aids ---------------------------------------------------------------------------

void outpback::editDocumentTaxRate()
{
    if (!enteredHeader())
        return;
    documents::editTaxRate(u"getobtaxrate"_s, this);
    recomputeAmount();
}

void outpback::taxFromRate()
{
    engine::ViewCursor *h = enteredHeader();
    if (!h || !m_tax->text1()->isEnabled())
        return;
    const std::optional<Decimal> rate = documents::askRate(u"getobtax"_s, this);
    if (!rate || !enteredHeader())
        return;
    // The tax of the rate handed back on the amount, as the tax box then holds it.
    rules::TaxInput in;
    in.rate = *rate;
    in.amountDecimals = runtime::amountDecimals();
    const Decimal amount = h->number(u"amount"_s);
    const rules::TaxResult r = rules::computeTax(in, {{Decimal::fromInt(1), amount}});
    h->setValue(u"tax"_s, QVariant::fromValue(r.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(amount + r.tax));
    showHeader();
}

void outpback::removeIncludedTaxFromPrices()
{
    engine::ViewCursor *h = enteredHeader();
    engine::ViewCursor *d = lines();
    if (!h || !d)
        return;
    std::vector<rules::TaxLine> taxLines;
    for (bool more = d->first(); more; more = d->next())
        taxLines.push_back({d->number(u"tradeqty"_s), d->number(u"saleprice"_s)});
    const rules::PricesWithoutTax removed =
        rules::removeTaxFromPrices(taxLines, rules::effectiveTaxRate(h->number(u"taxrate"_s)), runtime::priceDecimals(),
                                   runtime::amountDecimals());
    size_t i = 0;
    for (bool more = d->first(); more && i < removed.prices.size(); more = d->next(), ++i)
        d->setValue(u"saleprice"_s, QVariant::fromValue(removed.prices[i]));
    d->first();
    // The prices now leave the tax out: it is added on top, without the tax kind check.
    h->setValue(u"amount"_s, QVariant::fromValue(removed.amount));
    h->setValue(u"tax"_s, QVariant::fromValue(removed.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(removed.tamount));
    h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(rules::TaxAdded)));
    showHeader();
}

} // namespace returns
