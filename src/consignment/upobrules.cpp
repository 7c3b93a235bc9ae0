#include "consignment/upobrules.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

bool isKept(engine::ViewCursor &d)
{
    return !d.text(u"goodno"_s).trimmed().isEmpty() && !d.number(u"tradeqty"_s).isZero();
}

} // namespace

framework::DocumentViews counterReturnViews(engine::DataSession &session)
{
    return documentViews(session, {u"UPOB_V"_s, kReturnHeader.toString()}, {{u"UPITEM_V"_s, kReturnLines.toString()}},
                         u"upno"_s);
}

std::optional<std::vector<ReturnLine>> storedReturnLines(engine::Database &db, const QString &upno, QString *error)
{
    const auto rows = rules::detail::selectRows(db, u"UPITEM"_s,
                                                {u"ctmno"_s, u"stno"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s,
                                                 u"discrate"_s, u"saleprice2"_s, u"dsno"_s, u"dpkno"_s},
                                                u"WHERE upno = ? ORDER BY recno"_s,
                                                {engine::big5::rtrim(engine::big5::cut(upno, 10))}, error);
    if (!rows)
        return std::nullopt;
    std::vector<ReturnLine> out;
    out.reserve(rows->size());
    for (const QVariantList &r : *rows)
        out.push_back({rules::detail::trimmed(r.at(0)),
                       rules::detail::trimmed(r.at(1)),
                       rules::detail::trimmed(r.at(2)),
                       rules::detail::number(r.at(3)),
                       {rules::detail::number(r.at(4)), rules::detail::number(r.at(5)), rules::detail::number(r.at(6))},
                       rules::detail::trimmed(r.at(7)),
                       r.at(8).toInt()});
    return out;
}

bool moveReturnStock(engine::Database &db, const std::vector<ReturnLine> &lines, rules::CounterMove how, QString *error)
{
    if (!rules::detail::requireTransaction(db, error))
        return false;
    // +1 takes goods off the counter back into the warehouse.
    const bool undo = how == rules::CounterMove::Undo;
    for (const ReturnLine &l : lines) {
        const Decimal back = undo ? -l.tradeqty : l.tradeqty;
        if (!rules::moveCounterStock(db, l.ctmno, l.goodno, -back, undo ? how : rules::CounterMove::ApplyPricingNewRows,
                                     &l.prices, error) ||
            !rules::applyStockMove(db, l.stno, l.goodno, back, rules::StockScope::WarehouseAndTotal, error) ||
            !rules::moveReturnedQuantity(db, l.dsno, l.dpkno, back, error))
            return false;
    }
    return true;
}

std::vector<ReturnLine> viewedReturnLines(const framework::DocumentViews &views)
{
    std::vector<ReturnLine> out;
    engine::Cursor *h = views.headerCursor();
    engine::ViewCursor *d = views.detail(1);
    if (!h || h->eof() || h->bof() || !d)
        return out;
    const QString ctmno = h->text(u"ctmno"_s), stno = h->text(u"stno"_s);
    const int keep = d->position();
    for (bool more = d->first(); more; more = d->next())
        out.push_back({ctmno,
                       stno,
                       d->text(u"goodno"_s),
                       d->number(u"tradeqty"_s),
                       {d->number(u"saleprice"_s), d->number(u"discrate"_s), d->number(u"saleprice2"_s)},
                       d->text(u"dsno"_s),
                       int(d->number(u"dpkno"_s).unitsAt(0))});
    if (keep >= 0)
        d->goPosition(keep);
    return out;
}

documents::DocumentKindRules counterReturnRules(const framework::DocumentViews &views)
{
    documents::DocumentKindRules kind = consignmentKind(u"UPOB"_s, u"UPITEM"_s, u"upno"_s, u"tradedate"_s);
    // The stored lines are read again here, inside the transaction, with the customer, warehouse and dispatch
    // line each was applied with; the views' lines carry prices and dispatch links beside the quantities.
    kind.saveStock = [views](engine::Database &db, const documents::DocumentContent &,
                             const documents::DocumentContent &now, QString *error) {
        const auto stored = storedReturnLines(db, now.number, error);
        return stored && moveReturnStock(db, *stored, rules::CounterMove::Undo, error) &&
               moveReturnStock(db, viewedReturnLines(views), rules::CounterMove::Apply, error);
    };
    kind.deleteStock = [](engine::Database &db, const documents::DocumentContent &stored, QString *error) {
        const auto lines = storedReturnLines(db, stored.number, error);
        return lines && moveReturnStock(db, *lines, rules::CounterMove::Undo, error);
    };
    kind.shortfalls = &documents::counterShortfalls;
    kind.deleteFailure = u"S 刪除不成功,請重存!"_s;
    return kind;
}

bool refusesShortCounterStock()
{
    return runtime::getNmark(u'8', 337, 1) == u"1"_s;
}

documents::DocumentSaveOptions counterReturnSaveOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.checkStock = refusesShortCounterStock();
    o.extra.writes = {u"ST"_s, u"CS"_s};
    return o;
}

LineTotals counterReturnTotals(engine::ViewCursor &d, int amountDecimals)
{
    return lineTotals(d, amountDecimals, isKept);
}

void prepareCounterReturn(const framework::DocumentViews &views, int amountDecimals)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || h->eof() || h->bof() || !d)
        return;
    dropLines(*d, isKept);
    int n = 0;
    for (bool more = d->first(); more; more = d->next()) {
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
        for (const QString &f : {u"upno"_s, u"tradedate"_s, u"ctmno"_s, u"stno"_s})
            d->setValue(f, h->value(f));
    }
    d->first();
    setHeaderTotals(*h, counterReturnTotals(*d, amountDecimals));
}

void setCounterReturnNumber(const framework::DocumentViews &views, const QString &number)
{
    setDocumentNumber(views, u"upno"_s, number);
}

} // namespace consignment
