#include "consignment/placementrules.h"

#include "database/rules/counterstock.h"
#include "documents/documentlines.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

// Removes every line of `d` without a goods code.
void dropBlankLines(engine::ViewCursor &d)
{
    documents::dropLines(d, documents::hasNoGoods);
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
    return documents::documentViews(
        session, {u"CABINET_V"_s, kPlacementHeader.toString()},
        {{u"CABITEM_V"_s, kPlacementLines.toString()}, {u"CABITEMBL_V"_s, kPlacementAccessories.toString()}},
        u"cabino"_s);
}

namespace {

// The sale lines a version's main lines replenish get their quantity back (`sign` −1) or take it (+1).
bool moveShipped(engine::Database &db, const documents::DocumentContent &doc, int sign, QString *error)
{
    for (const documents::DocumentLine &l : doc.lines)
        if (!rules::moveShippedQuantity(db, l.text(u"upno"_s), int(l.number(u"upkno"_s).unitsAt(0)),
                                        sign < 0 ? -l.tradeqty : l.tradeqty, error))
            return false;
    return true;
}

} // namespace

documents::DocumentKindRules placementRules(const framework::DocumentViews &)
{
    documents::DocumentKindRules kind = consignmentKind(u"CABINET"_s, u"CABITEM"_s, u"cabino"_s, u"datadate"_s);
    // Every line moves the counter of the customer it carries: the header's, which the save copies in.
    kind.headerStamps = {u"ctmno"_s};
    kind.accessoryTable = u"CABITEMBL"_s;
    // Main lines go out of the header's warehouse onto the counter with their prices; an accessory line "-" goes
    // out of its own warehouse onto the counter, any other back off it into the warehouse.
    kind.stock = {{-1, QString(), rules::StockScope::WarehouseAndTotal},
                  documents::StockStep(-1, u"stno"_s).onAccessories(u"ttype"_s)};
    kind.counter = {documents::CounterStep(+1, u"ctmno"_s).withPrices({u"saleprice"_s, u"discrate"_s, u"saleprice2"_s}),
                    documents::CounterStep(+1, u"ctmno"_s).onAccessories(u"ttype"_s)};
    kind.lineTexts = {u"upno"_s};
    kind.lineNumbers = {u"upkno"_s};
    kind.saveMoves = [](engine::Database &db, const documents::DocumentContent &stored,
                        const documents::DocumentContent &now, QString *error) {
        return moveShipped(db, stored, -1, error) && moveShipped(db, now, +1, error);
    };
    kind.deleteMoves = [](engine::Database &db, const documents::DocumentContent &stored, QString *error) {
        return moveShipped(db, stored, -1, error);
    };
    return kind;
}

documents::DocumentSaveOptions placementSaveOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.checkStock = runtime::refusesShortStock();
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
    documents::setDocumentNumber(views, u"cabino"_s, number);
}

} // namespace consignment
