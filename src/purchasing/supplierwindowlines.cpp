// The purchasing document windows' shared line grid: its keys and mouse, goods by barcode or code, units and
// factors from the goods, the default and latest prices, the line dialogs of a right click and the subtotal.

#include "purchasing/supplierwindow.h"

#include "database/rules/tablerows.h"
#include "documents/headerboxes.h"
#include "documents/linelimits.h"
#include "documents/qtycalculator.h"
#include "documents/recentprice.h"
#include "documents/remark.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/newmaster.h"
#include "purchasing/supplierdocument.h"
#include "runtime/masks.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

// A computed column: it has no field name, and its text comes from the function. With the name
// "Bolt", the separator " / " and the remark "M8" it shows "Bolt / M8"; the separator stays when
// the remark is empty. It is captured by value because the column outlives this call.
framework::CursorModel::Column SupplierDocumentWindow::nameColumn(const QString &caption, int width,
                                                                  const QString &separator) const
{
    return {QString(), caption, false, width, false, [separator](const framework::CursorModel &m, int row) {
                return documents::lineGoodsText(m, row, u"goodname"_s) + separator +
                       m.value(row, u"rem"_s).toString().trimmed();
            }};
}

// Computed like the name column, through the same goods lookup, so a line whose code changes shows
// the new unit after a reload.
framework::CursorModel::Column SupplierDocumentWindow::unitColumn() const
{
    return {QString(),
            u"單位"_s,
            false,
            50,
            false,
            [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"unit"_s); }};
}

framework::CursorModel::Column SupplierDocumentWindow::totalColumn(const QString &caption) const
{
    // Copied so that the function holds no pointer to the window; the column keeps the decimals it
    // was built with.
    const int a = m_amountDecimals;
    return {QString(), caption, false, 100, false, [a](const framework::CursorModel &m, int row) {
                // Worked out from the line's quantity and price at each call, so no stored total
                // can fall behind them: 3 at 2.5 gives 7.5, shown at the amount decimals.
                const Decimal q = rules::detail::number(m.value(row, u"tradeqty"_s));
                const Decimal p = rules::detail::number(m.value(row, u"saleprice"_s));
                return rules::lineAmount(q, p, a).toString(a);
            }};
}

// The positions in the kind's `columns` must match the order of the `columns` list passed in. The
// masks, the edit handling and the right click all go by those positions, so a column inserted in
// one place has to be counted in the other.
void SupplierDocumentWindow::buildLineGrid(const QList<framework::CursorModel::Column> &columns,
                                           const QString &editMask)
{
    const LineColumns c = m_lineKind.columns;
    m_grid = new framework::xbrowse(this);
    m_grid->setObjectName(u"xbrowse1"_s);
    m_grid->setPbrowselect(m_lineKind.lines);
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(editMask);
    framework::CursorModel *model = m_grid->model();
    // Set after setColumns, since the masks are addressed by column position.
    model->setColumnInputMask(c.qty, runtime::getimk(13, QString::number(m_qtyDecimals)));
    model->setColumnInputMask(c.price, runtime::getimk(14, QString::number(m_priceDecimals)));
    connect(model, &framework::CursorModel::cellEdited, this,
            [this](int row, int column) { lineCellEdited(row, column); });
    // The check receives only the column; lineRefusal takes its figures from the lines' cursor,
    // not from the typed text.
    model->setCellCheck([this](int, int column) { return lineRefusal(column); });
    framework::sgrid *g = m_grid->grid1();
    connect(g, &framework::sgrid::afterRowColChange, this, [this](int row, int column) { cellEntered(row, column); });
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        // Rows also change while a document is merely shown, and then neither line numbers nor the
        // subtotal may be written.
        if (!framework::acceptsInput(pcondflag()))
            return;
        // A line added below the last takes its position as its number, as entering its number cell would.
        if (engine::ViewCursor *d = lines(); d && m_lineKind.columns.lineNo >= 0)
            documents::numberUnnumberedLines(*d);
        // A row more or less changes the sum even when no cell was edited.
        recomputeSubtotal();
    });

    // Enter is the panel's walk.
    setLineGridAids(
        c.goods, c.lineNo, c.price, [this](int row) { searchGoods(row); },
        [this](int row) {
            // Tested at the double-click, so a kind without latest prices simply does nothing
            // there.
            if (m_lineKind.latestPrices)
                latestPrice(row);
        });
    // A scroll area's context menu events arrive at its viewport, so a filter on the grid itself
    // would not see them.
    g->viewport()->installEventFilter(this);
}

bool SupplierDocumentWindow::eventFilter(QObject *watched, QEvent *e)
{
    // A right click on a line cell opens that cell's dialog; the click is the cell's also where the dialog does
    // not open, so the form's own menu does not follow it.
    if (m_grid && watched == m_grid->grid1()->viewport() && e->type() == QEvent::ContextMenu) {
        const LineColumns c = m_lineKind.columns;
        // The event was sent to the viewport, so its position is already in the coordinates
        // indexAt expects.
        const QModelIndex at = m_grid->grid1()->indexAt(static_cast<QContextMenuEvent *>(e)->pos());
        if (at.isValid() && (at.column() == c.goods || at.column() == c.name || at.column() == c.qty)) {
            engine::ViewCursor *d = lines();
            // This only decides whether a dialog may open while browsing. Each step keeps its own
            // check as well: pickSupplierGoods still returns at once outside adding and editing.
            const bool opens = m_lineKind.rightClickWhileBrowsing || framework::acceptsInput(pcondflag());
            // Moves the cursor to the clicked line, which need not be the current one; the remark
            // dialog is given no row and depends on this.
            if (opens && d && d->goPosition(at.row())) {
                if (at.column() == c.goods) {
                    pickSupplierGoods(at.row());
                } else if (at.column() == c.qty) {
                    quantityCalculator(at.row());
                } else {
                    documents::editLineRemark(m_lineKind.lineRemark, pcondflag(), this);
                    // The name column shows the remark too, so the grid has to read the line
                    // again.
                    m_grid->model()->reload();
                }
            }
            return true;
        }
    }
    return DocumentWindow::eventFilter(watched, e);
}

void SupplierDocumentWindow::lineCellEdited(int row, int column)
{
    // acceptGoods checks the entry state itself and recomputes the subtotal at its end; a quantity
    // or price needs only the sum. Edits in other columns do not touch the header here.
    if (column == m_lineKind.columns.goods)
        acceptGoods(row);
    else if ((column == m_lineKind.columns.qty || column == m_lineKind.columns.price) &&
             framework::acceptsInput(pcondflag()))
        recomputeSubtotal();
}

bool SupplierDocumentWindow::acceptGoods(int row)
{
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    // The code is read back from the line, so callers store it there before calling, as
    // searchGoods and pickSupplierGoods do.
    const QString typed = d->text(u"goodno"_s);
    // A blank code is accepted as it is: units, price and subtotal stay unchanged.
    if (typed.trimmed().isEmpty())
        return true;
    // Barcode first under barcode matching, then the code; created only where the kind's box offers it.
    const masters::QuickResult found = masters::offerQuickCreation(m_lineKind.goodsBox, typed, this);
    // The lookup can open a window of its own, so the line is made current again before anything
    // is written.
    d->goPosition(row);
    if (!found.accepted()) {
        d->setValue(u"goodno"_s, QString());
        m_grid->model()->reload();
        m_grid->model()->setCurrentRow(row);
        m_grid->grid1()->keepCell(row, m_lineKind.columns.goods);
        return false;
    }
    // Stores the code found and not the text typed, so a barcode is replaced by its goods code, as
    // a key of length 20.
    d->setValue(u"goodno"_s, engine::big5::key(found.code, 20));
    if (m_lineKind.unitsWithGoods)
        takeGoodsUnits(session()->database(), *d);
    // Comes before the subtotal below, so that a price filled in here is already counted.
    if (m_lineKind.defaultPrice)
        offerDefaultPrice(row);
    m_grid->model()->reload();
    recomputeSubtotal();
    return true;
}

void SupplierDocumentWindow::offerDefaultPrice(int row)
{
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    // Only a line with goods and a price of 0 gets an offer; a price already entered is never
    // replaced, even when the goods code changes.
    if (!d || !h || h->eof() || h->bof() || !d->goPosition(row) || d->text(u"goodno"_s).trimmed().isEmpty() ||
        !d->number(u"saleprice"_s).isZero())
        return;
    const Decimal offered = m_lineKind.defaultPrice(session()->database(), d->text(u"goodno"_s), h->text(u"supno"_s),
                                                    h->number(u"exrate"_s), m_priceDecimals);
    // The price lookup runs on the same database, so the line is positioned anew before the write.
    d->goPosition(row);
    d->setValue(u"saleprice"_s, QVariant::fromValue(priceAfterOffer(d->number(u"saleprice"_s), offered)));
}

bool SupplierDocumentWindow::searchGoods(int row)
{
    engine::ViewCursor *d = lines();
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const QString chosen = documents::chooseGoods(d->text(u"goodno"_s), this);
    // A quit of the search leaves the line's code as it was.
    if (chosen.isEmpty() || !d->goPosition(row))
        return false;
    d->setValue(u"goodno"_s, engine::big5::key(chosen, 20));
    // From here the chosen code goes the same way as a typed one, and the result is that of
    // acceptGoods.
    return acceptGoods(row);
}

bool SupplierDocumentWindow::pickSupplierGoods(int row)
{
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()))
        return false;
    engine::DataSession *s = session();
    // The picker answers through session variables. Blanking the code first keeps an earlier pick
    // from being taken when the picker is left without a choice.
    s->setVariable(u"cSelgoodno"_s, QString(20, u' '));
    // Cut and then padded, so the picker gets exactly ten places: "A01" is followed by seven
    // blanks.
    s->setVariable(u"cSelsupno"_s, engine::big5::pad(engine::big5::cut(h->text(u"supno"_s), 10), 10));
    framework::callDialog(u"getgoods1"_s, {}, this);
    const QString code = s->variable(u"cSelgoodno"_s).toString();
    if (code.trimmed().isEmpty() || !d->goPosition(row))
        return false;
    d->setValue(u"goodno"_s, engine::big5::key(code, 20));
    const bool accepted = acceptGoods(row);
    // Runs after a refusal as well, so the focus is on the goods cell in both cases.
    backToCell(row, m_lineKind.columns.goods);
    return accepted;
}

bool SupplierDocumentWindow::quantityCalculator(int row)
{
    engine::ViewCursor *d = lines();
    // The entry state is not tested here, because the calculator may open while browsing; it is
    // tested after the reply, before anything is stored.
    if (!d || !d->goPosition(row))
        return false;
    // Outside adding and editing the calculator only shows the line's make-up.
    const std::optional<documents::QtyReply> reply =
        documents::askLineQuantity(m_lineKind.quantityDialog, documents::lineQtyRequest(*d, pcondflag()), this);
    if (!reply || !framework::acceptsInput(pcondflag()) || !d->goPosition(row)) {
        // Nothing was stored, but the grid is still brought back in line with the cursor.
        m_grid->model()->reload();
        return false;
    }
    QString error;
    if (!documents::storeQtyReply(*d, *reply, &error)) {
        // The calculator refuses what the line cannot hold, so this is a fault of the buffer itself.
        qWarning().noquote() << "quantity not taken into the line:" << error;
        m_grid->model()->reload();
        return false;
    }
    recomputeSubtotal();
    backToCell(row, m_lineKind.columns.qty);
    return true;
}

bool SupplierDocumentWindow::latestPrice(int row)
{
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const documents::RecentPricePick pick =
        documents::pickRecentPrice(this, documents::PriceHistory::Purchases, h->text(u"supno"_s), d->text(u"goodno"_s));
    // The price is tested after the list closes, so the list can be consulted for any line with
    // goods or without. A pick on a line priced 12 leaves the 12; on a line priced 0 it is taken.
    if (!pick.chosen || !d->goPosition(row) || !d->number(u"saleprice"_s).isZero())
        return false;
    d->setValue(u"saleprice"_s, QVariant::fromValue(priceAfterOffer(d->number(u"saleprice"_s), pick.price)));
    recomputeSubtotal();
    backToCell(row, m_lineKind.columns.price);
    return true;
}

void SupplierDocumentWindow::backToCell(int row, int column)
{
    // Reloaded before the cell is chosen, so the index is made from the model as it now stands.
    m_grid->model()->reload();
    framework::sgrid *g = m_grid->grid1();
    g->setCurrentIndex(m_grid->model()->index(row, column));
    g->setFocus(Qt::OtherFocusReason);
}

void SupplierDocumentWindow::cellEntered(int row, int column)
{
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    // A window without a line number column has -1 here, which matches no real cell, so its cells
    // all go to ownCellEntered.
    if (column == m_lineKind.columns.lineNo) {
        if (!d->number(u"line_no"_s).isZero())
            return;
        // Rows count from 0 and line numbers from 1: the first row gets 1, the third gets 3. A
        // number already present is kept.
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(row + 1)));
    } else if (!ownCellEntered(*d, *h, row, column)) {
        // An unchanged line needs no reload, which spares the grid a refresh at every move between
        // cells.
        return;
    }
    m_grid->model()->reload();
}

QString SupplierDocumentWindow::lineRefusal(int column) const
{
    // A quantity or price that would leave the subtotal, or a quantity the warehouse's stock, wider than its field.
    const LineColumns c = m_lineKind.columns;
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    if ((column != c.qty && column != c.price) || !d || !h || h->eof())
        return QString();
    // The new sum is tested as a candidate and not written: the header's `amount` changes only in
    // recomputeSubtotal.
    const QString subtotal =
        documents::headerFigureRefusal(*h, {{u"amount"_s, m_amount->caption(), linesSubtotal(*d, m_amountDecimals)}});
    // A refused subtotal is reported first. A price stops here in any case, since only the
    // quantity bears on the stock; an empty text means the value is accepted.
    if (!subtotal.isEmpty() || column != c.qty)
        return subtotal;
    const framework::DocumentViews views = m_toolbar->views();
    return documents::stockMoveRefusal(views, kindRules(views));
}

// Has no entry check of its own: the callers in this file test acceptsInput first, and a new
// caller must do the same or browsing would write to the header.
void SupplierDocumentWindow::recomputeSubtotal()
{
    engine::ViewCursor *d = lines();
    engine::ViewCursor *h = header();
    if (!d || !h || h->eof())
        return;
    // The lines are summed afresh each time and not adjusted by a difference, so repeated calls
    // give the same amount.
    h->setValue(u"amount"_s, QVariant::fromValue(linesSubtotal(*d, m_amountDecimals)));
    showHeader();
}

} // namespace purchasing
