#pragma once

#include "consignment/consignmentkinds.h"
#include "database/rules/counterstock.h"
#include "documents/stockdocument.h"
#include "engine/decimal.h"

#include <QString>

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine

// The placement (goods from a warehouse onto a customer's counter) as a kind of stock document, and what its
// save does to the lines before the unit writes them; no widgets.
namespace consignment {

// The aliases the placement window opens its views under.
inline constexpr QStringView kPlacementHeader = u"cabinet_v";
inline constexpr QStringView kPlacementLines = u"cabitem_v";
inline constexpr QStringView kPlacementAccessories = u"cabitembl_v";

// The placement's views in `session` as the save unit takes them: CABINET_V (row-buffered), CABITEM_V as detail
// view 1 and CABITEMBL_V as detail view 2 (both table-buffered), opened when they are not yet.
framework::DocumentViews placementViews(engine::DataSession &session);

// The rules of a placement saved from `views`: CABINET/CABITEM by `cabino`, the date `datadate`, the customer
// `ctmno`, the total `tamount`, the warehouse `stno`, the accessory lines CABITEMBL. The stored version read inside
// the transaction is undone and the lines of the views applied, main lines out of the header's warehouse onto the
// header customer's counter with their prices and their sale link, accessory lines by their own warehouse and
// direction. The stock refusal is
// the kit's: each goods of the main lines summed against the header's warehouse, the stored lines counted back.
documents::DocumentKindRules placementRules(const framework::DocumentViews &views);

// The save options of a placement: new or not, the stock refusal by the settings (get2mark(358,1)), the unit
// writing ST and CS.
documents::DocumentSaveOptions placementSaveOptions(bool isNew);

// The totals of the main lines that have a goods code (the lines the save keeps).
LineTotals placementTotals(engine::ViewCursor &lines, int amountDecimals);

// Readies the placement the views hold for its save: drops the main and accessory lines without a goods code;
// copies the header's number, customer and date into every kept line; numbers each view's lines 1, 2, 3 … in
// view order; gives each line without a key (pkno 0) the next one of its header counter (imaxno for main lines,
// imaxno2 for accessories), so a key once given is never given again; sets the header's tamount and totqty.
void preparePlacement(const framework::DocumentViews &views, int amountDecimals);

// After the number was taken: the header and every line of both views get it.
void setPlacementNumber(const framework::DocumentViews &views, const QString &number);

} // namespace consignment
