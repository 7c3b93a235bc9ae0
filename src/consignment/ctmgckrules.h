#pragma once

#include "consignment/consignmentkinds.h"
#include "database/rules/generatedsale.h"
#include "database/rules/tax.h"
#include "documents/fieldwrites.h"
#include "documents/stockdocument.h"
#include "runtime/numbering.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace engine {
class DataSession;
class Database;
class ViewCursor;
} // namespace engine

// The counter count (a customer's counter counted: the book quantity qtya against the counted qtyb, the shortfall
// billed by a generated sales document) as a kind of stock document, and what its save does to the lines before
// the unit writes them; no widgets.
namespace consignment {

// The aliases the counter count window opens its views under.
inline constexpr QStringView kCountHeader = u"ctmgchk_v";
inline constexpr QStringView kCountLines = u"cgkitem_v";

// The views in `session` as the save unit takes them: CTMGCHK_V (row-buffered) and CGKITEM_V as detail view 1
// (table-buffered), opened when they are not yet.
framework::DocumentViews counterCountViews(engine::DataSession &session);

// Whether a line counts: it names goods (a shortfall of 0, or a negative one, is still billed).
bool isCountLineKept(engine::ViewCursor &d);

// The shortfall of the current line: the book quantity less the counted one.
engine::Decimal countShortfall(engine::ViewCursor &d);

// The amounts and taxes of the count over its kept lines, in view order: each line's shortfall at its unit price
// oprice, the header's tax kind, the effective consignment rate of its taxrate (a stored 0 counts as 5), the typed
// tax when the settings let the tax be typed, the tax in whole units as the sales document keeps it.
database::rules::TaxResult counterCountTax(engine::ViewCursor &header, engine::ViewCursor &lines, int amountDecimals);

// Readies the count the views hold for its save: drops the lines without goods; folds the lines of one goods into
// its first line (their counted quantities added: two lines would take the shortfall twice); fills a zero newdis
// from odis, a zero newpri from price × odis % (rounded to `priceDecimals`) and a zero price1 from price; sets the
// header's totqty, amount, tax, tamount and tax2 and each line's taxamt and taxrate (counterCountTax); numbers the
// lines 1, 2, 3 … in view order; copies the header's number, date, customer and sales number into each.
// Returns the field that refused its value (documents::FieldWrites; nothing after it written; empty: every value
// fitted), which refuses the save.
[[nodiscard]] QString prepareCounterCount(const framework::DocumentViews &views, int amountDecimals, int priceDecimals);

// After a number was taken: the header and every line get the count's number (ctmgkno) or the sales number.
void setCounterCountNumber(const framework::DocumentViews &views, const QString &number);
void setCountSalesNumber(const framework::DocumentViews &views, const QString &tradeno);

// The generated sales document of the count the views hold, under `tradeno`: one sales line per count line, its
// quantity the shortfall, its unit price oprice and its list price price. With `now`, the viewed version the save
// unit read from the same views (documents::viewedDocument by counterCountRules), each kept line's goods and
// shortfall are taken from its line instead of read again.
database::rules::GeneratedSale generatedSaleOfCount(const framework::DocumentViews &views, const QString &tradeno,
                                                    const documents::DocumentContent *now = nullptr);

// The rules of a counter count saved from `views`: CTMGCHK/CGKITEM by `ctmgkno`, the date `datadate`, the customer
// `ctmno`, the total `tamount`. Inside the transaction: the stored lines read there give their shortfall back to
// the counters of the customers they were saved under; the lines of the views take theirs off the header
// customer's counter, which takes newdis, price1 and newpri (a missing row appended with the negative shortfall);
// the sales number is the stored count's when it has one, else the one taken before the transaction; the generated
// sale is written under it (a sales document of the number that is not this count's fails the save). A delete is
// refused when the generated sale is settled or posted; otherwise the stored lines give their shortfall back
// (the prices stay) and the generated sale is removed. The count never refuses on the counter's stock.
documents::DocumentKindRules counterCountRules(const framework::DocumentViews &views);

// The save options of a count: new or not, the unit writing ST and CS.
documents::DocumentSaveOptions counterCountSaveOptions(bool isNew);

// Why the count the views hold may not be saved, checked before any number is taken; empty when it may. Under a
// typed sales numbering the generated sale would have no number of its own: "S 銷貨單號請設定為流水號". A count
// number typed blank (the save finds a count's stored lines by its number): "S 盤點單號無法為空白,故不可存檔". No
// date (it names the sales number's period and the billed sale's date): "X盤點日期未輸入". More goods than a count's
// line numbers hold (kMaxCountLines; lines of one goods count once, as the save folds them):
// "S 盤點明細超過999筆,請分成多張盤點單".
inline constexpr int kMaxCountLines = 999;
QString countSaveRefusal(const framework::DocumentViews &views, const runtime::StyleChoice &countNumbering,
                         const runtime::StyleChoice &salesNumbering, bool isNew);

// The closing date of the settings (getNmark('3',278,10) through getdate); the empty date when none.
QDate countClosingDate();
// Why a count dated `date` may not be edited (or deleted): "S日期小於關帳日(" + the closing date as the date boxes
// show it + ")無法修改" (")無法刪除") when the date is on or before the closing date; empty when it may.
QString closedCountRefusal(const QDate &date, bool deleting);

} // namespace consignment
