// The requisition window's line grid: goods by barcode or code (with quick creation), units and contents when the
// quantity is entered, the cost when a price of 0 is entered, the line dialogs and the subtotal.

#include "purchasing/prepo.h"

#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/headerboxes.h"
#include "documents/qtycalculator.h"
#include "documents/remark.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/newmaster.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/preporules.h"
#include "runtime/masks.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

// Sets up the columns, the input masks and the signals that lead to the methods below. The order
// of the column list has to agree with the Col… indexes used for masks, tooltip and event
// handlers, so inserting a column means shifting those too.
void prepo::buildGrid()
{
    m_grid = new framework::xbrowse(this);
    m_grid->setObjectName(u"xbrowse1"_s);
    m_grid->setPbrowselect(kRequisitionLines.toString());
    // Copied because the total's lambda outlives this function; a later change of m_amountDecimals
    // does not reach the column.
    const int a = m_amountDecimals;
    QList<framework::CursorModel::Column> columns{
        {u"goodno"_s, u"貨 品 代 號"_s, true, 140},
        {QString(), u"貨   品   名   稱"_s, false, 240, false,
         [](const framework::CursorModel &m, int row) {
             return documents::lineGoodsText(m, row, u"goodname"_s) + m.value(row, u"rem"_s).toString().trimmed();
         }},
        {u"shipdate"_s, u"預訂交期"_s, true, 90},
        {u"tradeqty"_s, u"數      量"_s, true, 90},
        {QString(), u"單位"_s, false, 50, false,
         [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"unit"_s); }},
        {u"saleprice"_s, u"單      價"_s, true, 90},
        {QString(), u"總       價"_s, false, 100, false,
         [a](const framework::CursorModel &m, int row) {
             // Worked out for display and bound to no field: 2 at 12.5 shows 25 when the amount
             // has no decimals.
             const Decimal q = rules::detail::number(m.value(row, u"tradeqty"_s));
             const Decimal p = rules::detail::number(m.value(row, u"saleprice"_s));
             return rules::lineAmount(q, p, a).toString(a);
         }},
    };
    columns[ColQty].toolTip = u"按右鍵可計算數量"_s;
    m_grid->setColumns(columns);
    // One character for each column: the 1s fall on the same four columns flagged true in the list
    // above (goods code, date, quantity, price), so the two have to change together.
    m_grid->setPbrowmark(u"1011010"_s);
    framework::CursorModel *model = m_grid->model();
    model->setColumnInputMask(ColQty, runtime::getimk(13, QString::number(m_qtyDecimals)));
    model->setColumnInputMask(ColPrice, runtime::getimk(14, QString::number(m_priceDecimals)));
    connect(model, &framework::CursorModel::cellEdited, this,
            [this](int row, int column) { lineCellEdited(row, column); });
    framework::sgrid *g = m_grid->grid1();
    connect(g, &framework::sgrid::afterRowColChange, this, [this](int row, int column) { cellEntered(row, column); });
    // Adding or removing lines changes the subtotal, but outside adding and editing the header
    // must not be written, hence the check.
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        if (framework::acceptsInput(pcondflag()))
            recomputeSubtotal();
    });
    // Enter in the total moves down a row (below the last, to the goods code of a new line); F2 in the goods code
    // opens the goods search.
    g->keyHandler = [this, g](QKeyEvent *e) {
        // Returning false leaves the key to the grid's own handling; true swallows it.
        const QModelIndex at = g->currentIndex();
        if (!at.isValid())
            return false;
        if (e->key() == Qt::Key_F2 && at.column() == ColGoodno) {
            searchGoods(at.row());
            return true;
        }
        if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || at.column() != ColTotal ||
            !framework::acceptsInput(pcondflag()))
            return false;
        // Decided before the append, which changes the row count. With 3 rows, Enter in row 2
        // gives 2 + 1 >= 3, so a row is added and the cursor goes to its goods code; from row 0 it
        // goes to the total of row 1. A refused append still swallows the key, so the cursor
        // stays.
        const bool added = at.row() + 1 >= m_grid->model()->rowCount();
        if (added && !m_grid->appendRow())
            return true;
        g->setCurrentIndex(m_grid->model()->index(at.row() + 1, added ? int(ColGoodno) : int(ColTotal)));
        return true;
    };
    // Item views receive their mouse and context menu events on the viewport, so a filter on the
    // grid itself would miss them.
    g->viewport()->installEventFilter(this);
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.column() == ColGoodno)
            searchGoods(at.row());
    });
}

bool prepo::eventFilter(QObject *watched, QEvent *e)
{
    // A right click on a line cell opens that cell's dialog; the click is the cell's in every state, so the form's
    // own menu does not follow it.
    if (watched == m_grid->grid1()->viewport() && e->type() == QEvent::ContextMenu) {
        const QModelIndex at = m_grid->grid1()->indexAt(static_cast<QContextMenuEvent *>(e)->pos());
        if (at.isValid() && (at.column() == ColGoodno || at.column() == ColName || at.column() == ColQty)) {
            engine::ViewCursor *d = lines();
            // The remark dialog and the calculator work on the view's current line, so the view
            // has to move to the clicked row before either opens.
            if (d && d->goPosition(at.row())) {
                if (at.column() == ColGoodno) {
                    pickSupplierGoods(at.row());
                } else if (at.column() == ColQty) {
                    quantityCalculator(at.row());
                } else {
                    documents::editLineRemark(u"preitemrem"_s, pcondflag(), this);
                    // The name cell shows the remark through a computed text, so the model has to
                    // be reloaded for a new remark to appear.
                    m_grid->model()->reload();
                }
            }
            return true;
        }
    }
    // This filter also serves the date box: when today's date is taken on entry, it has to be
    // written to the header as well. The event then goes on to the base class.
    if (documents::takeTodayOnEntry(*this, m_date, watched, e))
        writeBox(u"datadate"_s, m_date->value());
    return stdforms::eventFilter(watched, e);
}

// acceptGoods tests the editing state itself; recomputeSubtotal does not, so it is tested here for
// quantity and price.
void prepo::lineCellEdited(int row, int column)
{
    if (column == ColGoodno)
        acceptGoods(row);
    else if ((column == ColQty || column == ColPrice) && framework::acceptsInput(pcondflag()))
        recomputeSubtotal();
}

// Checks the code standing in the line and replaces it by the goods code found. A blank code
// counts as accepted, so a line may be left empty; false means the line could not be edited or the
// code was refused.
bool prepo::acceptGoods(int row)
{
    engine::ViewCursor *d = lines();
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const QString typed = d->text(u"goodno"_s);
    if (typed.trimmed().isEmpty())
        return true;
    // Barcode first under barcode matching, then the code; a code not on file may be created from here.
    const masters::QuickResult found = masters::offerQuickCreation(masters::QuickBox::DocumentGoods, typed, this);
    // The check above may open windows, so the view is put back on this row before anything is
    // written to it.
    d->goPosition(row);
    if (!found.accepted()) {
        // A refused code is blanked so it cannot stay in the line. The cursor is put back after
        // the reload, to keep the user in the goods cell.
        d->setValue(u"goodno"_s, QString());
        m_grid->model()->reload();
        m_grid->model()->setCurrentRow(row);
        m_grid->grid1()->keepCell(row, ColGoodno);
        return false;
    }
    // The code found is stored, not the text typed, which may have been a barcode.
    d->setValue(u"goodno"_s, engine::big5::key(found.code, 20));
    m_grid->model()->reload();
    return true;
}

// Puts the chosen code into the line and then treats it as if it had been typed, through
// acceptGoods. A search left without a choice changes nothing.
bool prepo::searchGoods(int row)
{
    engine::ViewCursor *d = lines();
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const QString chosen = documents::chooseGoods(d->text(u"goodno"_s), this);
    if (chosen.isEmpty())
        return false;
    d->goPosition(row);
    d->setValue(u"goodno"_s, engine::big5::key(chosen, 20));
    return acceptGoods(row);
}

// Lets the user pick from the goods of the header's supplier. The request and the answer travel
// through session variables, not through arguments or a return value.
bool prepo::pickSupplierGoods(int row)
{
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return false;
    // Blanked before the call, so a code left by an earlier pick is not taken for the answer when
    // the dialog closes without a choice.
    session()->setVariable(u"cSelgoodno"_s, QString(20, u' '));
    session()->setVariable(u"cSelsupno"_s, engine::big5::pad(engine::big5::cut(h->text(u"supno"_s), 10), 10));
    framework::callDialog(u"getgoods1"_s, {}, this);
    const QString code = session()->variable(u"cSelgoodno"_s).toString();
    if (code.trimmed().isEmpty() || !d->goPosition(row))
        return false;
    d->setValue(u"goodno"_s, engine::big5::key(code, 20));
    const bool accepted = acceptGoods(row);
    // Done for a refused code too, so the cursor ends in the goods cell either way.
    backToCell(row, ColGoodno);
    return accepted;
}

bool prepo::quantityCalculator(int row)
{
    engine::ViewCursor *d = lines();
    if (!d || !d->goPosition(row))
        return false;
    // Outside adding and editing the calculator only shows the line's make-up.
    const std::optional<documents::QtyReply> reply =
        documents::askLineQuantity(u"getpoqty"_s, documents::lineQtyRequest(*d, pcondflag()), this);
    // The editing state is tested only after the dialog, so the calculator opens while browsing
    // but its reply is dropped. The row is sought again because the dialog ran in between.
    if (!reply || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    QString error;
    if (!documents::storeQtyReply(*d, *reply, &error)) {
        qWarning().noquote() << "quantity not taken into the requisition line:" << error;
        // After a refusal the grid is reloaded to show what the line really holds.
        m_grid->model()->reload();
        return false;
    }
    recomputeSubtotal();
    backToCell(row, ColQty);
    return true;
}

// The index is taken after the reload, since one made earlier need not be valid any more.
void prepo::backToCell(int row, int column)
{
    m_grid->model()->reload();
    framework::sgrid *g = m_grid->grid1();
    g->setCurrentIndex(m_grid->model()->index(row, column));
    g->setFocus(Qt::OtherFocusReason);
}

// Fills in defaults as the cursor reaches a cell, before the user types: units and contents at the
// quantity, a price at the price.
void prepo::cellEntered(int row, int column)
{
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    if (column == ColQty) {
        // A zero price counts as not yet priced, so a price already entered is kept when the
        // cursor passes through the cell again.
        fillLineUnits(session()->database(), *d);
    } else if (column == ColPrice && d->number(u"saleprice"_s).isZero()) {
        d->setValue(u"saleprice"_s,
                    QVariant::fromValue(priceOnEnteringPrice(session()->database(), d->text(u"goodno"_s),
                                                             h->number(u"exrate"_s), Decimal(), m_priceDecimals)));
    } else {
        // Other cells change nothing, so plain cursor movement does not reload the grid.
        return;
    }
    m_grid->model()->reload();
}

// Sums the lines into the header, then refreshes the boxes from it. It does not test the editing
// state; the callers here do that first.
void prepo::recomputeSubtotal()
{
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    if (!d || !h || h->eof())
        return;
    requisitionSubtotal(*d, *h, m_amountDecimals);
    showHeader();
}

} // namespace purchasing
