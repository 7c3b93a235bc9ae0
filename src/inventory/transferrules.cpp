#include "inventory/transferrules.h"

#include "engine/cursor.h"
#include "engine/session.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace inventory {

framework::DocumentViews transferViews(engine::DataSession &session)
{
    return stockDocumentViews(session, u"TRAN_V"_s, kTransferHeader.toString(), u"TRITEM_V"_s,
                              kTransferLines.toString());
}

std::vector<rules::StockLine> viewedTransferLines(const framework::DocumentViews &views)
{
    std::vector<rules::StockLine> out;
    engine::ViewCursor *d = views.detail(1);
    if (!d)
        return out;
    const int keep = d->position();
    for (bool more = d->first(); more; more = d->next())
        out.push_back({d->text(u"goodno"_s), d->number(u"tradeqty"_s), d->text(u"stno"_s), d->text(u"istno"_s)});
    if (keep >= 0)
        d->goPosition(keep);
    return out;
}

documents::DocumentKindRules transferRules(const framework::DocumentViews &views)
{
    documents::DocumentKindRules kind;
    kind.headerTable = u"TRAN"_s;
    kind.itemTable = u"TRITEM"_s;
    kind.keyField = u"tradeno"_s;
    kind.dateField = u"tradedate"_s;
    kind.partnerField.clear();
    kind.totalField.clear();
    kind.warehouseField = u"stno"_s;
    // Each line names both of its warehouses: the moves are read from the views when the unit runs, inside its
    // transaction, so they are those of the lines it writes next.
    kind.saveStock = [views, kind](engine::Database &db, const documents::DocumentContent &,
                                   const documents::DocumentContent &now, QString *error) {
        const std::vector<rules::StockMove> moves =
            rules::documentMoves(rules::StockDocument::Transfer, now.stno, viewedTransferLines(views));
        return rules::saveDocumentStock(db, rules::StockDocument::Transfer, kind.storedKey(now.number), moves, now.date,
                                        error);
    };
    kind.deleteStock = [](engine::Database &db, const documents::DocumentContent &stored, QString *error) {
        return rules::deleteDocumentStock(db, rules::StockDocument::Transfer, stored.number, error);
    };
    return kind;
}

documents::DocumentSaveOptions transferSaveOptions(bool isNew)
{
    return stockDocumentSaveOptions(isNew);
}

bool keepsTransferLine(engine::ViewCursor &lines)
{
    return !lines.text(u"goodno"_s).trimmed().isEmpty() && !lines.number(u"tradeqty"_s).isZero() &&
           !lines.text(u"istno"_s).trimmed().isEmpty();
}

void renumberLines(engine::ViewCursor &lines)
{
    int n = 0;
    for (bool more = lines.first(); more; more = lines.next())
        lines.setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
    lines.first();
}

void prepareTransfer(const framework::DocumentViews &views)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || h->eof() || h->bof() || !d)
        return;
    dropLines(*d, [](engine::ViewCursor &l) { return !keepsTransferLine(l); });
    int n = 0;
    for (bool more = d->first(); more; more = d->next()) {
        d->setValue(u"tradeno"_s, h->value(u"tradeno"_s));
        d->setValue(u"tradedate"_s, h->value(u"tradedate"_s));
        d->setValue(u"stno"_s, h->value(u"stno"_s));
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
        giveLineKey(*h, *d);
    }
    d->first();
}

} // namespace inventory
