#include "consignment/placementrules.h"

#include "engine/cursor.h"
#include "engine/session.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

// Removes every line of `d` without a goods code.
void dropBlankLines(engine::ViewCursor &d)
{
    dropLines(d, [](engine::ViewCursor &l) { return !l.text(u"goodno"_s).trimmed().isEmpty(); });
}

// Numbers the lines of `d`, copies the header's number, customer and date into them and gives each line
// without a key the next one of the header counter `counter`.
void stampLines(engine::ViewCursor &h, engine::ViewCursor &d, const QString &counter)
{
    int keys = int(h.number(counter).unitsAt(0));
    int n = 0;
    for (bool more = d.first(); more; more = d.next()) {
        d.setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
        d.setValue(u"cabino"_s, h.value(u"cabino"_s));
        d.setValue(u"ctmno"_s, h.value(u"ctmno"_s));
        d.setValue(u"datadate"_s, h.value(u"datadate"_s));
        if (d.number(u"pkno"_s).isZero())
            d.setValue(u"pkno"_s, ++keys);
    }
    d.first();
    h.setValue(counter, keys);
}

} // namespace

framework::DocumentViews placementViews(engine::DataSession &session)
{
    return documentViews(
        session, {u"CABINET_V"_s, kPlacementHeader.toString()},
        {{u"CABITEM_V"_s, kPlacementLines.toString()}, {u"CABITEMBL_V"_s, kPlacementAccessories.toString()}},
        u"cabino"_s);
}

rules::PlacementStock viewedPlacement(const framework::DocumentViews &views)
{
    rules::PlacementStock out;
    engine::Cursor *h = views.headerCursor();
    if (!h || h->eof() || h->bof())
        return out;
    out.stno = h->text(u"stno"_s);
    const QString ctmno = h->text(u"ctmno"_s);
    if (engine::ViewCursor *d = views.detail(1)) {
        const int keep = d->position();
        for (bool more = d->first(); more; more = d->next())
            out.lines.push_back({ctmno,
                                 d->text(u"goodno"_s),
                                 d->number(u"tradeqty"_s),
                                 {d->number(u"saleprice"_s), d->number(u"discrate"_s), d->number(u"saleprice2"_s)},
                                 d->text(u"upno"_s),
                                 int(d->number(u"upkno"_s).unitsAt(0))});
        if (keep >= 0)
            d->goPosition(keep);
    }
    if (engine::ViewCursor *a = views.detail(2)) {
        const int keep = a->position();
        for (bool more = a->first(); more; more = a->next())
            out.accessories.push_back(
                {ctmno, a->text(u"goodno"_s), a->text(u"stno"_s), a->text(u"ttype"_s), a->number(u"tradeqty"_s)});
        if (keep >= 0)
            a->goPosition(keep);
    }
    return out;
}

documents::DocumentKindRules placementRules(const framework::DocumentViews &views)
{
    documents::DocumentKindRules kind = consignmentKind(u"CABINET"_s, u"CABITEM"_s, u"cabino"_s, u"datadate"_s);
    // The moves are read from the views when the unit runs: a placement keeps prices, sale links and accessory
    // lines beside the quantities the kit's steps know.
    kind.saveStock = [views](engine::Database &db, const documents::DocumentContent &,
                             const documents::DocumentContent &now, QString *error) {
        return rules::savePlacementStock(db, now.number, viewedPlacement(views), error);
    };
    kind.deleteStock = [](engine::Database &db, const documents::DocumentContent &stored, QString *error) {
        return rules::deletePlacementStock(db, stored.number, error);
    };
    return kind;
}

documents::DocumentSaveOptions placementSaveOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.checkStock = documents::refusesShortStock();
    o.extra.writes = {u"ST"_s, u"CS"_s};
    return o;
}

LineTotals placementTotals(engine::ViewCursor &d, int amountDecimals)
{
    return lineTotals(d, amountDecimals,
                      [](engine::ViewCursor &l) { return !l.text(u"goodno"_s).trimmed().isEmpty(); });
}

void preparePlacement(const framework::DocumentViews &views, int amountDecimals)
{
    engine::ViewCursor *h = views.headerView();
    if (!h || h->eof() || h->bof())
        return;
    if (engine::ViewCursor *d = views.detail(1)) {
        dropBlankLines(*d);
        stampLines(*h, *d, u"imaxno"_s);
        setHeaderTotals(*h, placementTotals(*d, amountDecimals));
    }
    if (engine::ViewCursor *a = views.detail(2)) {
        dropBlankLines(*a);
        stampLines(*h, *a, u"imaxno2"_s);
    }
}

void setPlacementNumber(const framework::DocumentViews &views, const QString &number)
{
    setDocumentNumber(views, u"cabino"_s, number);
}

} // namespace consignment
