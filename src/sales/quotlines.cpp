/*
 * Runs the quotation's line grid: it sets up the columns, connects the grid's signals and turns
 * cell events into changes of the line cursor. Typed values, picked codes and prices from the
 * dialogs meet in cellEdited(), which completes the line and has recompute() renew the totals; the
 * quantity calculator calls recompute() directly. The handlers share the cursor from lines(), and
 * its current record decides which line is written. Those that open a dialog and then write
 * therefore note the row first and return to it afterwards.
 */
#include "sales/quot.h"

#include "sales/quotdialogs.h"
#include "sales/quotrows.h"
#include "sales/quotrules.h"

#include "documents/qtycalculator.h"
#include "documents/remark.h"
#include "sales/goodspicks.h"
#include "sales/pricedialogs.h"

#include "database/rules/rounding.h"
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/stdforms.h"
#include "framework/xbrowse.h"
#include "masters/newmaster.h"
#include "runtime/settings.h"

#include <QKeyEvent>
#include <QMetaObject>

using namespace Qt::StringLiterals;
using engine::Decimal;

// The quotation window's line grid: its columns, what entering and leaving a cell does, and the line dialogs.

namespace sales {

using documents::askLineQuantity;
using documents::editLineRemark;
using documents::lineQtyRequest;
using documents::QtyReply;
using documents::storeQtyReply;

// The columns must stand in the order of the Column enum: the handlers compare column numbers with
// it, and the list below is indexed by it.
void QuotWindow::buildGrid()
{
    makeLineGrid();
    auto goodsText = [this](const framework::CursorModel &m, int row, const QString &field) {
        // The goods record is sought in a session of its own, so the search does not move a cursor
        // of the window's session. It is made afresh for each call, that is, separately for the
        // name and the unit of a line. A code that is not found shows as an empty text.
        engine::DataSession probe(session()->database());
        engine::TableCursor *g = seekRow(probe, u"GOODS"_s, u"goodn"_s, m.value(row, u"goodno"_s).toString());
        return g ? g->text(field) : QString();
    };
    const int q = database::rules::decimalsFromSettings().quantity;
    const int p = database::rules::decimalsFromSettings().price;
    QList<framework::CursorModel::Column> cols{
        {u"line_no"_s, u"項次"_s},
        {u"goodno"_s, u"貨品代號"_s},
        {QString(), u"貨  品  名  稱"_s, false, 200, false,
         [goodsText](const framework::CursorModel &m, int row) {
             // The line's own gnote15 follows the goods name directly, so the cell can show more
             // than the goods record holds.
             return goodsText(m, row, u"goodname"_s) + engine::big5::rtrim(m.value(row, u"gnote15"_s).toString());
         }},
        {QString(), u"單位"_s, false, 50, false,
         [goodsText](const framework::CursorModel &m, int row) { return goodsText(m, row, u"unit"_s); }},
        {u"tradeqty"_s, u"數      量"_s, true, 0, false,
         [q](const framework::CursorModel &m, int row) {
             return m.value(row, u"tradeqty"_s).value<Decimal>().toString(q);
         }},
        {u"saleprice"_s, u"單      價"_s, true, 0, false,
         [p](const framework::CursorModel &m, int row) {
             return m.value(row, u"saleprice"_s).value<Decimal>().toString(p);
         }},
        {QString(), u"總      價"_s, false, 0, false,
         [](const framework::CursorModel &m, int row) {
             // The total has no field behind it; it is worked out from the line's quantity and
             // price whenever the cell is shown, with the same decimals for the calculation and
             // the text.
             return database::rules::lineAmount(m.value(row, u"tradeqty"_s).value<Decimal>(),
                                                m.value(row, u"saleprice"_s).value<Decimal>(), amountDecimals())
                 .toString(amountDecimals());
         }},
        {u"cost"_s, u"單位成本"_s},
        {u"profit"_s, u"單位毛利"_s, false},
    };
    // Editable columns show the field itself so typing reaches it; the decimals of the settings are the masks'.
    cols[ColQty].display = {};
    cols[ColPrice].display = {};
    // Keeps columns 0 to 6, as ColCost is 7. This works only while cost and profit are the last
    // two columns; a new column placed after them would vanish along with them.
    if (!costsShown())
        cols = cols.mid(0, ColCost);
    m_grid->setColumns(cols);
    // The mask has one character per column, nine with the cost columns and seven without, so it
    // must change together with the column list. The 1s stand at line number, goods code,
    // quantity, price and, where shown, cost.
    m_grid->setPbrowmark(costsShown() ? u"110011010"_s : u"1100110"_s);
    framework::sgrid *g = m_grid->grid1();
    connect(g, &framework::sgrid::afterRowColChange, this, &QuotWindow::enterCell);
    connect(m_grid->model(), &framework::CursorModel::cellEdited, this, &QuotWindow::cellEdited);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint &pos) {
        const QModelIndex i = g->indexAt(pos);
        // A right click below the last line gives an invalid index and is ignored.
        if (i.isValid())
            cellRightClick(i.row(), i.column());
    });
    connect(g, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { cellDoubleClick(i.row(), i.column()); });
    // F2 in the goods code cell opens the goods search as a double click does; other keys are the grid's.
    g->keyHandler = [this, g, gridKeys = g->keyHandler](QKeyEvent *e) {
        const QModelIndex at = g->currentIndex();
        if (e->key() == Qt::Key_F2 && at.isValid() && at.column() == ColGoods) {
            cellDoubleClick(at.row(), at.column());
            return true;
        }
        // The capture copied the grid's earlier handler before this one replaced it. If there was
        // none, the result is false and the key counts as not handled.
        return gridKeys && gridKeys(e);
    };
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] { recompute(); });
}

// Prepares a cell as the user moves into it, and only while the window accepts input and a header
// and a line exist. It writes to the line cursor's current record without moving it first; row
// serves for numbering and for the way back after recompute().
void QuotWindow::enterCell(int row, int column)
{
    engine::ViewCursor *l = lines();
    engine::ViewCursor *h = header();
    if (!l || !h || h->eof() || l->eof() || !framework::acceptsInput(pcondflag()) || row < 0)
        return;
    // Only a line still numbered zero gets a number, the grid row plus one: row 0 becomes 1, row 2
    // becomes 3. Numbers already given are kept.
    if (column == ColLineNo && l->number(u"line_no"_s).isZero())
        l->setValue(u"line_no"_s, fieldValue(Decimal::fromInt(row + 1)));
    else if (column == ColQty)
        fillLineFromGoods(session()->database(), *l, h->text(u"ctmno"_s), false);
    else if (column == ColPrice) {
        // The line's present price and cost go in as the starting point, and both fields are then
        // overwritten with what comes back.
        const LinePrice p = proposeLinePrice(session()->database(), runtime::getmark(245, 1), h->text(u"ctmno"_s),
                                             l->text(u"goodno"_s), {l->number(u"saleprice"_s), l->number(u"cost"_s)});
        l->setValue(u"saleprice"_s, fieldValue(p.price));
        l->setValue(u"cost"_s, fieldValue(p.cost));
        recompute();
        // Puts the cursor back on the entered row in case recompute() left it on another line.
        l->goPosition(row);
    } else
        return;
    m_grid->grid1()->viewport()->update();
}

// Besides the model's signal, the goods picks, the rate dialogs and the recent prices call this
// after writing their value, so a picked value is treated like a typed one. The cursor is moved to
// the row first because the steps below read and write its current record.
void QuotWindow::cellEdited(int row, int column)
{
    engine::ViewCursor *l = lines();
    engine::ViewCursor *h = header();
    if (!l || !h || h->eof() || row < 0)
        return;
    l->goPosition(row);
    switch (column) {
    case ColGoods: {
        const masters::QuickResult r =
            masters::offerQuickCreation(masters::QuickBox::DocumentGoods, l->text(u"goodno"_s), this);
        if (!r.accepted()) {
            // Refused: the code is not taken, and the cell is offered again.
            l->setValue(u"goodno"_s, QString());
            m_grid->grid1()->keepCell(row, ColGoods);
            break;
        }
        // An accepted result with an empty code means that the code already in the line stands;
        // otherwise the returned one replaces it. This must come before fillLineFromGoods(), which
        // is given the line and not the code.
        if (!r.code.isEmpty())
            l->setValue(u"goodno"_s, r.code);
        fillLineFromGoods(session()->database(), *l, h->text(u"ctmno"_s), true);
        recompute();
        break;
    }
    case ColQty:
    case ColPrice:
    case ColCost:
        // Every figure that hangs on the line follows at once, as the save will store it.
        recompute();
        break;
    default:
        break;
    }
    m_grid->grid1()->viewport()->update();
}

void QuotWindow::cellRightClick(int row, int column)
{
    engine::ViewCursor *l = lines();
    if (!l || row < 0 || !l->goPosition(row))
        return;
    switch (column) {
    case ColGoods:
        // The line is sought again after the query, since the cursor may have moved while it was
        // open; if the row is gone, the picked code is dropped.
        if (const std::optional<QString> code = queryGoods(this, header()->text(u"ctmno"_s));
            code && !code->trimmed().isEmpty() && l->goPosition(row)) {
            l->setValue(u"goodno"_s, *code);
            cellEdited(row, ColGoods);
        }
        break;
    case ColName:
        // The remark and the quantity calculator open in any condition and are given pcondflag()
        // to act on, whereas the price and cost dialogs below open only while input is accepted.
        editLineRemark(u"quotrem"_s, pcondflag(), this);
        break;
    case ColQty:
        quantityCalculator();
        break;
    case ColPrice:
        if (framework::acceptsInput(pcondflag()))
            discountDialog();
        break;
    case ColCost:
        if (framework::acceptsInput(pcondflag()))
            costDialog();
        break;
    default:
        return;
    }
    m_grid->grid1()->reloadRows();
}

void QuotWindow::cellDoubleClick(int row, int column)
{
    engine::ViewCursor *l = lines();
    if ((column != ColPrice && column != ColGoods) || !l || row < 0 || !l->goPosition(row) ||
        !framework::acceptsInput(pcondflag()))
        return;
    if (column == ColGoods) {
        // The goods search from the cell's code; a chosen code is taken as a typed one.
        const std::optional<QString> chosen = framework::callDialog(u"seekgood"_s, {l->text(u"goodno"_s), 5, 5}, this);
        // No reply, a blank one and one starting with "NOSHOW" all count as no choice and leave
        // the line as it was.
        if (!chosen || chosen->trimmed().isEmpty() || chosen->startsWith(u"NOSHOW"_s) || !l->goPosition(row))
            return;
        l->setValue(u"goodno"_s, chosen->trimmed());
        cellEdited(row, ColGoods);
    } else {
        recentPrices();
    }
    m_grid->grid1()->reloadRows();
}

void QuotWindow::quantityCalculator()
{
    engine::ViewCursor *l = lines();
    // The caller has already put the cursor on the clicked line, so its position is noted here and
    // sought again before the reply is stored.
    const int row = l->position();
    // Outside adding and editing the calculator only shows the line's make-up.
    const std::optional<QtyReply> reply = askLineQuantity(u"getqtqty"_s, lineQtyRequest(*l, pcondflag()), this);
    if (!reply || !framework::acceptsInput(pcondflag()) || !l->goPosition(row))
        return;
    QString error;
    if (!storeQtyReply(*l, *reply, &error))
        qWarning().noquote() << "quantity not taken into the quotation line:" << error;
    recompute();
}

void QuotWindow::discountDialog()
{
    // The row is noted before the dialog opens, so that the result reaches the line it was asked
    // for. A dialog left without a result changes nothing.
    const int row = lines()->position();
    if (const std::optional<RateResult> r = askLinePrice(u"getcqpri"_s, this))
        takeRate(row, u"saleprice"_s, *r, ColPrice);
}

void QuotWindow::costDialog()
{
    engine::ViewCursor *l = lines();
    const int row = l->position();
    if (const std::optional<RateResult> r =
            askUnitCost(engine::big5::pad(l->text(u"goodno"_s), 20), this, QString::fromUtf16(kQuotLines)))
        takeRate(row, u"cost"_s, *r, ColCost);
}

// The discount and cost dialogs' value and percentage go into the line as typed ones would.
void QuotWindow::takeRate(int row, const QString &field, const RateResult &r, int column)
{
    engine::ViewCursor *l = lines();
    if (!l->goPosition(row))
        return;
    // Both fields are written before cellEdited() runs, so the totals it renews already include
    // the new figure. If the row no longer exists, the result is dropped.
    l->setValue(field, fieldValue(r.result));
    l->setValue(u"discrate"_s, fieldValue(r.rate));
    cellEdited(row, column);
}

void QuotWindow::recentPrices()
{
    // The list is asked for the header's customer and this line's goods code.
    engine::ViewCursor *l = lines();
    const int row = l->position();
    const documents::RecentPricePick pick = documents::pickRecentPrice(
        this, documents::PriceHistory::Quotations, header()->text(u"ctmno"_s), l->text(u"goodno"_s));
    // A picked row's price (0 included) is the line's; quitting the list leaves it.
    if (!pick.chosen || !l->goPosition(row))
        return;
    l->setValue(u"saleprice"_s, fieldValue(pick.price));
    cellEdited(row, ColPrice);
}

} // namespace sales
