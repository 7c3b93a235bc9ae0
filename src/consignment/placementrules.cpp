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
    for (bool removed = true; removed;) {
        removed = false;
        for (bool more = d.first(); more; more = d.next())
            if (d.text(u"goodno"_s).trimmed().isEmpty()) {
                d.deleteRow();
                removed = true;
                break;
            }
    }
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
    const QString header = kPlacementHeader.toString(), lines = kPlacementLines.toString(),
                  accessories = kPlacementAccessories.toString();
    if (!session.isUsed(header)) {
        session.useView(u"CABINET_V"_s, header, engine::Buffering::Row);
        session.useView(u"CABITEM_V"_s, lines, engine::Buffering::Table);
        session.useView(u"CABITEMBL_V"_s, accessories, engine::Buffering::Table);
    }
    framework::DocumentViews v;
    v.session = &session;
    v.header = header;
    v.details[0] = lines;
    v.details[1] = accessories;
    v.mainField = u"cabino"_s;
    v.potom = true;
    v.pviewdbf = true;
    return v;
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
    documents::DocumentKindRules kind;
    kind.headerTable = u"CABINET"_s;
    kind.itemTable = u"CABITEM"_s;
    kind.keyField = u"cabino"_s;
    kind.dateField = u"datadate"_s;
    kind.partnerField = u"ctmno"_s;
    kind.totalField = u"tamount"_s;
    kind.warehouseField = u"stno"_s;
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

PlacementTotals placementTotals(engine::ViewCursor &d, int amountDecimals)
{
    PlacementTotals t;
    const int keep = d.position();
    for (bool more = d.first(); more; more = d.next()) {
        if (d.text(u"goodno"_s).trimmed().isEmpty())
            continue;
        const Decimal q = d.number(u"tradeqty"_s);
        t.totqty += q;
        t.tamount += (q * d.number(u"saleprice2"_s)).round(amountDecimals);
    }
    if (keep >= 0)
        d.goPosition(keep);
    return t;
}

void preparePlacement(const framework::DocumentViews &views, int amountDecimals)
{
    engine::ViewCursor *h = views.headerView();
    if (!h || h->eof() || h->bof())
        return;
    if (engine::ViewCursor *d = views.detail(1)) {
        dropBlankLines(*d);
        stampLines(*h, *d, u"imaxno"_s);
        const PlacementTotals t = placementTotals(*d, amountDecimals);
        h->setValue(u"tamount"_s, QVariant::fromValue(t.tamount));
        h->setValue(u"totqty"_s, QVariant::fromValue(t.totqty));
    }
    if (engine::ViewCursor *a = views.detail(2)) {
        dropBlankLines(*a);
        stampLines(*h, *a, u"imaxno2"_s);
    }
}

void setPlacementNumber(const framework::DocumentViews &views, const QString &number)
{
    if (engine::Cursor *h = views.headerCursor(); h && !h->eof())
        h->setValue(u"cabino"_s, number);
    for (int n : {1, 2})
        if (engine::ViewCursor *d = views.detail(n)) {
            for (bool more = d->first(); more; more = d->next())
                d->setValue(u"cabino"_s, number);
            d->first();
        }
}

} // namespace consignment
