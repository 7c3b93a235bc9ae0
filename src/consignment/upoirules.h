#pragma once

#include "consignment/consignmentkinds.h"
#include "database/rules/generatedsale.h"
#include "database/rules/tax.h"
#include "documents/fieldwrites.h"
#include "documents/stockdocument.h"

#include <QString>

#include <optional>
#include <vector>

namespace engine {
class DataSession;
class Database;
class ViewCursor;
} // namespace engine

// The consignment sale (what a customer's counter sold, billed by a generated sales document) as a kind of stock
// document, and what its save does to the lines before the unit writes them; no widgets.
namespace consignment {

// The aliases the consignment sale window opens its views under.
inline constexpr QStringView kSaleHeader = u"upoi_v";
inline constexpr QStringView kSaleLines = u"upoitem_v";

// The views in `session` as the save unit takes them: UPOI_V (row-buffered) and UPOITEM_V as detail view 1
// (table-buffered), opened when they are not yet.
framework::DocumentViews consignmentSaleViews(engine::DataSession &session);

// Whether a line counts: it names goods and has a quantity.
bool isSaleLineKept(engine::ViewCursor &d);

// The amounts and taxes of the sale over its kept lines, in view order: the header's tax kind, the effective
// consignment rate of its taxrate, the typed tax when the settings let the tax be typed (get2mark(121,1) "1"),
// the tax in whole units as a sale keeps it.
database::rules::TaxResult consignmentSaleTax(engine::ViewCursor &header, engine::ViewCursor &lines,
                                              int amountDecimals);

// Readies the sale the views hold for its save: drops the lines without goods or quantity; sets the header's
// amount, tax, tamount and tax2 and each line's taxamt and taxrate (consignmentSaleTax); gives each line without
// a key (pkno 0) the next of the header's imaxno; numbers the lines 1, 2, 3 … in view order; copies the header's
// number, date, customer and sales number into each.
// Returns the field that refused its value (documents::FieldWrites; nothing after it written; empty: every value
// fitted), which refuses the save.
[[nodiscard]] QString prepareConsignmentSale(const framework::DocumentViews &views, int amountDecimals);

// After a number was taken: the header and every line get the sale's number (upno) or the sales number (tradeno).
void setConsignmentSaleNumber(const framework::DocumentViews &views, const QString &number);
void setSaleSalesNumber(const framework::DocumentViews &views, const QString &tradeno);

// The generated sales document of the sale the views hold, under `tradeno`. With `now`, the viewed version the save
// unit read from the same views (documents::viewedDocument by consignmentSaleRules), each kept line's goods are
// taken from its line instead of read again.
database::rules::GeneratedSale generatedSaleOf(const framework::DocumentViews &views, const QString &tradeno,
                                               const documents::DocumentContent *now = nullptr);

// The rules of a consignment sale saved from `views`: UPOI/UPOITEM by `upno`, the date `tradedate`, the customer
// `ctmno`, the total `tamount`. Inside the transaction: the stored lines read there go back onto the counters of
// the customers they were saved under, the lines of the views come off the header customer's counter with their
// prices (a missing row appended, negative); the sales number is the stored sale's when it has one, else the one
// taken before the transaction; the generated sale is written under it (a sales document of the number that is
// not this sale's fails the save). GOODS, DGOODS and the customer's used credit are not touched. A delete is
// refused when the generated sale is settled or posted; otherwise the stored lines go back and the generated sale
// is removed. The counter-stock refusal, when asked, is the kit's counterShortfalls (each goods summed).
documents::DocumentKindRules consignmentSaleRules(const framework::DocumentViews &views);

// The save options of a consignment sale: new or not, the counter-stock refusal, the unit writing ST and CS.
documents::DocumentSaveOptions consignmentSaleSaveOptions(bool isNew);

} // namespace consignment
