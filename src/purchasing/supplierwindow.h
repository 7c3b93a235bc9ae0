#pragma once

#include "documents/stockdocument.h"
#include "documents/windowsave.h"
#include "engine/decimal.h"
#include "runtime/numbering.h"

#include <QString>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace engine {
class Cursor;
class Database;
class ViewCursor;
} // namespace engine
namespace masters {
enum class QuickBox;
} // namespace masters
namespace framework {
class cmdmenu;
class fgetkey;
class getkey;
class stdforms;
class xbrowse;
} // namespace framework

// What the two document windows exchanged with a supplier (the purchase and the purchase return window) do alike
// with their form, their date box, their line grid and its dialogs, and their delete button.
namespace purchasing {

// The form-set settings of such a window over its header view `header` and line view `lines`: one document with
// its lines, the number as main field, the focus targets of the number box, the grid and the date box.
void setUpSupplierDocumentForm(framework::stdforms &form, const QString &header, const QString &lines);

// What the buttons of the document toolbar and the navigation bar's list button do in the window.
struct DocumentButtons
{
    std::function<void()> add, edit, undo, save, remove, search, print, browse;
};
// The bottom row of such a window, added to `layout`: the navigation bar `fpointer1` over the form's views, the
// document toolbar `cmdmenu1` running `buttons`, the help button of `helpTopic`. The toolbar is handed back.
framework::cmdmenu *addDocumentToolbar(framework::stdforms &form, QVBoxLayout *layout, const QString &helpTopic,
                                       const DocumentButtons &buttons);

// The save sequence of such a window as far as both windows describe it alike: the form, its toolbar, the header
// and line views, the supplier as the partner on file, the typed number; the number box shows the number saved
// and is open again afterwards; a refusal of the date or the supplier puts the focus in its box; a failure
// names a number stored meanwhile (supplierDocumentSaveFailure).
documents::DocumentWindowSave supplierWindowSave(framework::stdforms *form, framework::cmdmenu *toolbar,
                                                 const QString &header, const QString &lines,
                                                 framework::fgetkey *number, framework::getkey *date,
                                                 framework::fgetkey *supplier);

// The grid columns the keys of a line grid go by.
struct LineGridColumns
{
    int lineNo = 0, goods = 0, price = 0, total = 0;
};
// The keys and mouse of a line grid: Enter in the total moves down a row (below the last, to the goods code of a
// new line), F5 in the line number goes to the billing month, F2 and a double-click in the goods code run
// `searchGoods`, a double-click in the price `latestPrice` (each with the row).
void setUpLineGrid(framework::stdforms &form, framework::xbrowse *grid, LineGridColumns columns,
                   std::function<void(int row)> searchGoods, std::function<void(int row)> latestPrice);

// The date box left while adding under date numbering: an empty date asks "X進貨日期未輸入"; OK keeps the focus
// (false), Cancel goes on with no number (the number box and the header's number emptied; the save then refuses
// the date). A date previews the number (`preview`). Other states and numberings: true at once.
bool dateLeftUnderNumbering(framework::stdforms &form, const QString &header, runtime::NumberStyle style,
                            framework::getkey *date, framework::fgetkey *number, const std::function<void()> &preview);

// The goods code of the line at `row` left (adding and editing): looked up by `box` (barcode first under barcode
// matching, then the code, created only where the box offers it); a code on file goes into the line with its
// units and factors (takeGoodsUnits). A code refused is blanked and the cell keeps the focus: false. A blank code
// is accepted as it stands.
bool acceptLineGoods(framework::stdforms *form, framework::xbrowse *grid, engine::ViewCursor &lines, int row,
                     masters::QuickBox box, int goodsColumn);
// The default price of a line still priced 0 with goods: `price`(db, goodno, supno, exrate, price decimals).
using DefaultPrice = engine::Decimal (*)(engine::Database &, const QString &, const QString &, const engine::Decimal &,
                                         int);
void offerLinePrice(engine::Database &db, const engine::Cursor &header, engine::ViewCursor &lines, int row,
                    DefaultPrice price, int priceDecimals);
// The goods search `seekgood` of the line at `row`: true when a code was chosen and put into the line (the
// caller then accepts it as typed).
bool searchLineGoods(framework::stdforms *form, engine::ViewCursor &lines, int row);

// The supplier's goods picker `getgoods1` for the header's supplier: the code picked, empty when none.
QString pickSupplierGoodsCode(framework::stdforms *form, const engine::Cursor &header);
// The three-unit calculator `dialog` over the line at `row` of `lines` (view-only outside adding and editing):
// true when the reply went into the line.
bool takeLineQuantity(framework::stdforms *form, const QString &dialog, engine::ViewCursor &lines, int row);
// The supplier's latest purchase prices of the line's goods (`lookiprice`): the price picked, for a line still
// priced 0 only.
std::optional<engine::Decimal> pickLatestPrice(framework::stdforms *form, const engine::Cursor &header,
                                               engine::ViewCursor &lines, int row);
// The grid shown again and the focus back in cell (row, column), after a dialog of the line.
void backToLineCell(framework::xbrowse *grid, int row, int column);

// The delete button of a stored document: `refusal` shown (a settled or posted document stays), else
// "Y確定刪除本筆資料" and the unit's delete with `kind`; the window back to browsing with its lines read again.
void deleteSupplierDocument(framework::stdforms &form, framework::cmdmenu *toolbar, const QString &lines,
                            const QString &refusal, const documents::DocumentKindRules &kind);

} // namespace purchasing
