// The purchase window's line grid: goods by barcode or code (with quick creation), units and factors from the
// goods, the default price, the line dialogs of a right click or a double-click, and the subtotal.

#include "purchasing/input.h"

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
#include "framework/boxmasks.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/newmaster.h"
#include "purchasing/purchaserules.h"
#include "purchasing/supplierwindow.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

namespace {

// Cursors are fetched by these aliases on each call and tested for null, instead of being kept in
// members.
const QString kHeader = kPurchaseHeader.toString();
const QString kLines = kPurchaseLines.toString();

} // namespace

void input::buildGrid()
{
    m_grid = new framework::xbrowse(this);
    m_grid->setObjectName(u"xbrowse1"_s);
    m_grid->setPbrowselect(kLines);
    // Copied because the total column's function captures it by value: the column keeps the
    // decimals in force when the grid was built.
    const int a = m_amountDecimals;
    QList<framework::CursorModel::Column> columns{
        {u"line_no"_s, u"項次"_s, true, 50},
        {u"pono"_s, u"採購單號"_s, false, 0},
        {u"goodno"_s, u"貨品代號"_s, true, 140},
        {QString(), u"貨品名稱"_s, false, 220, false,
         [](const framework::CursorModel &m, int row) {
             return documents::lineGoodsText(m, row, u"goodname"_s) + u"  "_s +
                    m.value(row, u"rem"_s).toString().trimmed();
         }},
        {u"tradeqty"_s, u"進貨數量 "_s, true, 90},
        {QString(), u"單位"_s, false, 50, false,
         [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"unit"_s); }},
        {u"saleprice"_s, u"單價"_s, true, 90},
        {QString(), u"總價"_s, false, 100, false,
         [a](const framework::CursorModel &m, int row) {
             // Worked out for display from the line's quantity and price, not read from a stored
             // total: 4 at 12.5 shows 50 when a is 0.
             const Decimal q = rules::detail::number(m.value(row, u"tradeqty"_s));
             const Decimal p = rules::detail::number(m.value(row, u"saleprice"_s));
             return rules::lineAmount(q, p, a).toString(a);
         }},
    };
    columns[ColName].toolTip = u"按右鍵輸入貨品備註"_s;
    columns[ColQty].toolTip = u"按右鍵可計算數量"_s;
    columns[ColPrice].toolTip = u"點左鍵兩下可選擇最近進貨進價"_s;
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(u"11101010"_s);
    framework::CursorModel *model = m_grid->model();
    model->setColumnInputMask(ColQty, runtime::getimk(13, QString::number(m_qtyDecimals)));
    model->setColumnInputMask(ColPrice, runtime::getimk(14, QString::number(m_priceDecimals)));
    connect(model, &framework::CursorModel::cellEdited, this,
            [this](int row, int column) { lineCellEdited(row, column); });
    framework::sgrid *g = m_grid->grid1();
    connect(g, &framework::sgrid::afterRowColChange, this, [this](int row, int column) { cellEntered(row, column); });
    // The mode test matters because the rest writes: without it, rows changing while browsing
    // would set line numbers and the header's amount.
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        if (!framework::acceptsInput(pcondflag()))
            return;
        // A line added below the last takes its position as its number, as entering its number cell would.
        if (engine::ViewCursor *d = session()->viewCursor(kLines))
            documents::numberUnnumberedLines(*d);
        recomputeSubtotal();
    });
    g->setColumnHidden(ColPono, true);

    setUpLineGrid(
        *this, m_grid, {ColLineNo, ColGoodno, ColPrice, ColTotal}, [this](int row) { searchGoods(row); },
        [this](int row) { latestPrice(row); });
    // Qt delivers a scroll area's context-menu events to its viewport, so the filter sits there
    // and eventFilter compares watched with the viewport.
    g->viewport()->installEventFilter(this);
}

bool input::eventFilter(QObject *watched, QEvent *e)
{
    // A right click on a line cell opens that cell's dialog (adding and editing); the click is the cell's also
    // while browsing, so the form's own menu does not follow it.
    if (watched == m_grid->grid1()->viewport() && e->type() == QEvent::ContextMenu) {
        // The event's position is relative to the viewport, which is what indexAt expects.
        const QModelIndex at = m_grid->grid1()->indexAt(static_cast<QContextMenuEvent *>(e)->pos());
        if (at.isValid() && (at.column() == ColGoodno || at.column() == ColName || at.column() == ColQty)) {
            engine::ViewCursor *d = session()->viewCursor(kLines);
            // goPosition puts the cursor on the clicked line, so the dialogs work on that line and
            // not on the one that was current. The mode is tested first, so a click while browsing
            // does not move the cursor.
            if (framework::acceptsInput(pcondflag()) && d && d->goPosition(at.row())) {
                if (at.column() == ColGoodno) {
                    pickSupplierGoods(at.row());
                } else if (at.column() == ColQty) {
                    quantityCalculator(at.row());
                } else {
                    documents::editLineRemark(u"inprem"_s, pcondflag(), this);
                    // The name column shows the remark, so the model is read again after the edit.
                    m_grid->model()->reload();
                }
            }
            return true;
        }
    }
    // An empty trade date takes the working date when the user enters it.
    if (documents::takeTodayOnEntry(*this, m_date, watched, e))
        writeBox(u"tradedate"_s, m_date->value());
    // Filling the date does not swallow the event; the base class still gets it.
    return stdforms::eventFilter(watched, e);
}

// Goods go through acceptGoods, which redoes the subtotal itself; quantity, unit and price just
// need the sum again. The line number falls to the default, having no part in the amounts.
void input::lineCellEdited(int row, int column)
{
    switch (column) {
    case ColGoodno:
        acceptGoods(row);
        break;
    case ColQty:
    case ColUnit:
    case ColPrice:
        if (framework::acceptsInput(pcondflag()))
            recomputeSubtotal();
        break;
    default:
        break;
    }
}

// The order counts: the code is accepted first because the default price depends on the goods, and
// the subtotal comes last so that it includes that price. A refused code returns before either
// step.
bool input::acceptGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof())
        return false;
    // Barcode first under barcode matching, then the code; a code not on file may be created from here.
    if (!acceptLineGoods(this, m_grid, *d, row, masters::QuickBox::DocumentGoods, ColGoodno))
        return false;
    offerDefaultPrice(row);
    m_grid->model()->reload();
    recomputeSubtotal();
    return true;
}

// Does not reload the model here; acceptGoods and cellEntered do so after calling it.
void input::offerDefaultPrice(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (d && h)
        offerLinePrice(session()->database(), *h, *d, row, defaultPurchasePrice, m_priceDecimals);
}

// The chain stops at the first false, so acceptGoods does not run when there is no cursor or the
// search fails.
bool input::searchGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    return d && searchLineGoods(this, *d, row) && acceptGoods(row);
}

bool input::pickSupplierGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return false;
    // An empty code ends here with the line unchanged. Otherwise the cursor is placed after the
    // dialog has closed, and the code passes through acceptGoods as a typed one does. The return
    // to the goods cell follows even when the code is refused.
    const QString code = pickSupplierGoodsCode(this, *h);
    if (code.isEmpty() || !d->goPosition(row))
        return false;
    d->setValue(u"goodno"_s, engine::big5::key(code, 20));
    const bool accepted = acceptGoods(row);
    backToLineCell(m_grid, row, ColGoodno);
    return accepted;
}

// On failure the model is read again so that the grid shows what the line holds, and the subtotal
// is not touched.
bool input::quantityCalculator(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !takeLineQuantity(this, u"getiqty"_s, *d, row)) {
        m_grid->model()->reload();
        return false;
    }
    recomputeSubtotal();
    backToLineCell(m_grid, row, ColQty);
    return true;
}

bool input::latestPrice(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return false;
    // The optional keeps no choice apart from a price of 0: the first changes nothing, the second
    // is written to the line.
    const std::optional<Decimal> price = pickLatestPrice(this, *h, *d, row);
    if (!price)
        return false;
    d->setValue(u"saleprice"_s, QVariant::fromValue(*price));
    recomputeSubtotal();
    backToLineCell(m_grid, row, ColPrice);
    return true;
}

// Fills in just values that are still 0, so passing through a cell again does not overwrite a
// number or price. row counts from 0, hence row + 1: the third grid row gets number 3.
void input::cellEntered(int row, int column)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    if (column == ColLineNo && d->number(u"line_no"_s).isZero()) {
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(row + 1)));
        m_grid->model()->reload();
    } else if (column == ColGoodno && d->number(u"saleprice"_s).isZero() && !d->text(u"goodno"_s).trimmed().isEmpty()) {
        offerDefaultPrice(row);
        m_grid->model()->reload();
    }
}

// Sums the lines afresh rather than adding a difference, so it does not matter which cell changed.
// It does not test the mode itself; lineCellEdited and the rowsChanged handler do that before
// calling.
void input::recomputeSubtotal()
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof())
        return;
    h->setValue(u"amount"_s, QVariant::fromValue(linesSubtotal(*d, m_amountDecimals)));
    showHeader();
}

} // namespace purchasing
