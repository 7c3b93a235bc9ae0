// The purchase return window's line grid: goods by barcode or code, units and factors from the goods, the default
// prices, the line dialogs of a right click or a double-click, and the subtotal.

#include "purchasing/inpback.h"

#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/headerboxes.h"
#include "documents/qtycalculator.h"
#include "documents/recentprice.h"
#include "documents/remark.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/newmaster.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/supplierwindow.h"
#include "runtime/masks.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

namespace {

const QString kHeader = kReturnHeader.toString();
const QString kLines = kReturnLines.toString();

} // namespace

// The columns are set first, then the input masks, then the signals, as the masks and the edit
// signal belong to the model fetched after setColumns.
void inpback::buildGrid()
{
    m_grid = new framework::xbrowse(this);
    m_grid->setObjectName(u"xbrowse1"_s);
    m_grid->setPbrowselect(kLines);
    // The total column's function keeps this copy, so it goes on using the decimals known when the
    // grid was built.
    const int a = m_amountDecimals;
    // An entry with an empty field name is not stored in the lines: its text is worked out by the
    // function beside it, and it cannot be edited.
    QList<framework::CursorModel::Column> columns{
        {u"line_no"_s, u"項次"_s, true, 50},
        {u"goodno"_s, u"貨 品 代 號"_s, true, 140},
        {QString(), u"貨   品   名   稱"_s, false, 220, false,
         [](const framework::CursorModel &m, int row) {
             return documents::lineGoodsText(m, row, u"goodname"_s) + u"  "_s +
                    m.value(row, u"rem"_s).toString().trimmed();
         }},
        {QString(), u"單位"_s, false, 50, false,
         [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"unit"_s); }},
        {u"tradeqty"_s, u"退貨數量"_s, true, 90},
        {u"saleprice"_s, u"單    價"_s, true, 90},
        {QString(), u"總       價"_s, false, 100, false,
         [a](const framework::CursorModel &m, int row) {
             const Decimal q = rules::detail::number(m.value(row, u"tradeqty"_s));
             const Decimal p = rules::detail::number(m.value(row, u"saleprice"_s));
             // The total is worked out from the line's own quantity and price whenever it is
             // shown, so it cannot lag behind them: 3 at 12.50 shows 37.50 with two decimals.
             return rules::lineAmount(q, p, a).toString(a);
         }},
    };
    columns[ColName].toolTip = u"按右鍵輸入貨品備註"_s;
    columns[ColQty].toolTip = u"按右鍵可計算數量"_s;
    columns[ColPrice].toolTip = u"點左鍵兩下可選擇最近進貨進價"_s;
    m_grid->setColumns(columns);
    // One character per column: the 1s fall on line number, goods, quantity and price, the same
    // columns marked true above. A column added or moved needs both changed.
    m_grid->setPbrowmark(u"1100110"_s);
    framework::CursorModel *model = m_grid->model();
    model->setColumnInputMask(ColQty, runtime::getimk(13, QString::number(m_qtyDecimals)));
    model->setColumnInputMask(ColPrice, runtime::getimk(14, QString::number(m_priceDecimals)));
    connect(model, &framework::CursorModel::cellEdited, this,
            [this](int row, int column) { lineCellEdited(row, column); });
    framework::sgrid *g = m_grid->grid1();
    connect(g, &framework::sgrid::afterRowColChange, this, [this](int row, int column) { cellEntered(row, column); });
    // Rows that come or go change the sum just as an edited cell does. The state test keeps
    // browsing from numbering lines or rewriting the header.
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        if (!framework::acceptsInput(pcondflag()))
            return;
        // A line added below the last takes its position as its number, as entering its number cell would.
        if (engine::ViewCursor *d = session()->viewCursor(kLines))
            documents::numberUnnumberedLines(*d);
        recomputeSubtotal();
    });

    setUpLineGrid(
        *this, m_grid, {ColLineNo, ColGoodno, ColPrice, ColTotal}, [this](int row) { searchGoods(row); },
        [this](int row) { latestPrice(row); });
    // Mouse and context menu events of a scrolling view arrive at its viewport, so a filter on the
    // grid itself would miss the right clicks.
    g->viewport()->installEventFilter(this);
}

bool inpback::eventFilter(QObject *watched, QEvent *e)
{
    // A right click on a line cell opens that cell's dialog; the quantity calculator and the remark open in any
    // state (view-only while browsing), the supplier's goods only while the return is entered.
    if (watched == m_grid->grid1()->viewport() && e->type() == QEvent::ContextMenu) {
        // indexAt expects viewport coordinates, which the event already has because it was caught
        // at the viewport.
        const QModelIndex at = m_grid->grid1()->indexAt(static_cast<QContextMenuEvent *>(e)->pos());
        if (at.isValid() && (at.column() == ColGoodno || at.column() == ColName || at.column() == ColQty)) {
            engine::ViewCursor *d = session()->viewCursor(kLines);
            // The cursor is moved to the clicked row before a dialog opens: editLineRemark is
            // given no row and can only work on the current line.
            if (d && d->goPosition(at.row())) {
                if (at.column() == ColGoodno) {
                    pickSupplierGoods(at.row());
                } else if (at.column() == ColQty) {
                    quantityCalculator(at.row());
                } else {
                    documents::editLineRemark(u"inpbrem"_s, pcondflag(), this);
                    m_grid->model()->reload();
                }
            }
            // The click is used up even when the row could not be reached, so no other context
            // menu handling follows.
            return true;
        }
    }
    // An empty return date takes the working date when the user enters it.
    if (documents::takeTodayOnEntry(*this, m_date, watched, e))
        writeBox(u"tradedate"_s, m_date->value());
    // Filling in the date does not use up the event, so the base class still handles it.
    return stdforms::eventFilter(watched, e);
}

// New goods go through the full acceptance, which may change the price as well, while a quantity
// or price only calls for a new subtotal. Edits in other columns have no bearing on the sum.
void inpback::lineCellEdited(int row, int column)
{
    switch (column) {
    case ColGoodno:
        acceptGoods(row);
        break;
    case ColQty:
    case ColPrice:
        if (framework::acceptsInput(pcondflag()))
            recomputeSubtotal();
        break;
    default:
        break;
    }
}

// The order matters: the goods are accepted first, the price offered for them next, and the
// subtotal comes last so that it includes that price. Refused goods leave both price and subtotal
// as they were.
bool inpback::acceptGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof())
        return false;
    // Barcode first under barcode matching, then the code; goods sent back are never created from here.
    if (!acceptLineGoods(this, m_grid, *d, row, masters::QuickBox::ReturnGoods, ColGoodno))
        return false;
    offerDefaultPrice(row);
    m_grid->model()->reload();
    recomputeSubtotal();
    return true;
}

void inpback::offerDefaultPrice(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (d && h)
        offerLinePrice(session()->database(), *h, *d, row, defaultReturnPrice, m_priceDecimals);
}

bool inpback::searchGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    // Each step runs only if the one before it succeeded, so a search without a result never
    // reaches acceptGoods.
    return d && searchLineGoods(this, *d, row) && acceptGoods(row);
}

bool inpback::pickSupplierGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return false;
    const QString code = pickSupplierGoodsCode(this, *h);
    // The cursor is put on the row again after the dialog, so the code lands in the clicked line
    // wherever the cursor stood meanwhile.
    if (code.isEmpty() || !d->goPosition(row))
        return false;
    d->setValue(u"goodno"_s, engine::big5::key(code, 20));
    // The result is kept so that the cell gets the focus back whether or not the goods were
    // accepted.
    const bool accepted = acceptGoods(row);
    backToLineCell(m_grid, row, ColGoodno);
    return accepted;
}

bool inpback::quantityCalculator(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    // Without a new quantity the grid is still reloaded from the lines, but the subtotal is left
    // alone.
    if (!d || !takeLineQuantity(this, u"getibqty"_s, *d, row)) {
        m_grid->model()->reload();
        return false;
    }
    recomputeSubtotal();
    backToLineCell(m_grid, row, ColQty);
    return true;
}

bool inpback::latestPrice(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return false;
    const std::optional<Decimal> price = pickLatestPrice(this, *h, *d, row);
    // The test is for a missing choice, not for zero: a chosen price of 0 is written, while no
    // choice keeps the old price.
    if (!price)
        return false;
    d->setValue(u"saleprice"_s, QVariant::fromValue(*price));
    recomputeSubtotal();
    backToLineCell(m_grid, row, ColPrice);
    return true;
}

void inpback::cellEntered(int row, int column)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    // Merely moving through the cells of a return being browsed must not write to it, so filling
    // in is limited to the input states. goPosition then makes the entered row the one read and
    // written below.
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    if (column == ColLineNo && d->number(u"line_no"_s).isZero()) {
        // Rows count from 0 and line numbers from 1, so entering the third row (row 2) gives 3. A
        // number already present is kept, even if it differs from the position.
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(row + 1)));
        m_grid->model()->reload();
    } else if (column == ColPrice && d->number(u"saleprice"_s).isZero() && !d->text(u"goodno"_s).trimmed().isEmpty()) {
        // Reached only for a line with goods and a price of 0, so a price already entered is not
        // replaced and a blank line gets none.
        d->setValue(u"saleprice"_s, QVariant::fromValue(priceOnEnteringPrice(
                                        session()->database(), d->text(u"goodno"_s), h->number(u"exrate"_s),
                                        d->number(u"saleprice"_s), m_priceDecimals)));
        m_grid->model()->reload();
    }
}

void inpback::recomputeSubtotal()
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof())
        return;
    // Only `amount` follows the lines while they are edited; the line taxes and the totals are
    // readied at save time by the step set up in fillSave. showHeader then brings the new value
    // into the boxes.
    h->setValue(u"amount"_s, QVariant::fromValue(linesSubtotal(*d, m_amountDecimals)));
    showHeader();
}

} // namespace purchasing
