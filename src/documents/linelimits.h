#pragma once

#include "documents/stockdocument.h"

#include <QString>
#include <QStringList>

namespace engine {
class ViewCursor;
} // namespace engine

// The refusals of a line cell whose value would leave a figure of the document wider than its field: the header's
// totals, or the stock the document moves. Told at the cell, so the clerk learns it while typing, not from a save
// that fails (and, under continuous numbers, uses up a number).
namespace documents {

// The first of the header's `fields` (name, caption) whose figure in `figures` does not fit its field of the header
// view: "S" and the refusal naming the limit ("S小計 119999999880 超過欄位寬度 N(12,0)"); empty when all fit.
struct HeaderFigure
{
    QString field;
    QString caption;
    engine::Decimal value;
};
QString headerFigureRefusal(const engine::ViewCursor &header, const std::vector<HeaderFigure> &figures);

// The first warehouse stock (DGOODS.quantity, and GOODS.quantity where the step moves it) or counter stock
// (CGOODS.tradeqty, by the kind's counter steps) that the document as the views hold it would move beyond its field,
// its stored version counted back: "S" and the refusal naming the goods, the warehouse or customer and the limit;
// empty when every move fits. A kind that moves more than quantities before its steps (beforeStock) is not asked.
QString stockMoveRefusal(const framework::DocumentViews &views, const DocumentKindRules &kind);

} // namespace documents
