/*
 * Describes a transfer to the document kit and readies its lines for the save. The views, the
 * stock rules and the save options are handed over as data, while prepareTransfer works directly
 * on the line view. It uses keepsTransferLine to decide what stays, and it must run before the
 * lines are written, since number, date and from-warehouse reach them only there.
 */
#include "inventory/transferrules.h"

#include "documents/documentlines.h"
#include "engine/cursor.h"
#include "engine/session.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace inventory {

framework::DocumentViews transferViews(engine::DataSession &session)
{
    return documents::documentViews(session, {u"TRAN_V"_s, kTransferHeader.toString()},
                                    {{u"TRITEM_V"_s, kTransferLines.toString()}});
}

documents::DocumentKindRules transferRules(const framework::DocumentViews &)
{
    // Each line names both of its warehouses.
    documents::DocumentKindRules kind = stockDocumentRules(u"TRAN"_s, u"TRITEM"_s, 10, u"tradedate"_s);
    // A line of 5 from A to B books -5 in A and +5 in B, so the total over the warehouses stays
    // the same.
    kind.stock = {{-1, u"stno"_s, rules::StockScope::WarehouseOnly},
                  {+1, u"istno"_s, rules::StockScope::WarehouseOnly}};
    return kind;
}

documents::DocumentSaveOptions transferSaveOptions(bool isNew)
{
    return documents::stockSaveOptions(isNew);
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
    // Dropping comes first so that the numbers have no gaps: of three lines with the second
    // dropped, the others become 1 and 2.
    documents::dropLines(*d, [](engine::ViewCursor &l) { return !keepsTransferLine(l); });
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
