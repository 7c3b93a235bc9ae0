// The line grid of the counter windows: the columns both grids share, the keys and mouse of the grid, and the
// price rules of a typed line (the consignment price rule on the goods code, a typed list price, discount or unit
// price, the zero discounts made whole).

#include "consignment/counterwindow.h"

#include "consignment/goodshow.h"
#include "consignment/linedialogs.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

// Where both line grids keep the name.
constexpr int kNameColumn = 4;

// The discount a unit price gives on a list price: the ratio rounded to the price decimals, times 100.
Decimal discountOf(const Decimal &price, const Decimal &list, int priceDecimals)
{
    // A zero list price has no ratio, so the discount comes back as zero and no division by zero
    // is tried.
    if (list.isZero())
        return Decimal();
    // Rounding comes before the multiplication: a unit price of 2 on a list price of 3 with two
    // price decimals gives 0.67, then 67.
    return price.divided(list, priceDecimals).value_or(Decimal()) * Decimal::fromInt(100);
}

} // namespace

// Runs first in eventFilter, so true ends the event there. The grid is tested because the filter
// also sees events of other widgets, and some of those can come while no grid exists.
bool CounterWindow::lineGridEvent(QObject *watched, QEvent *e)
{
    // A right click on the goods-group cell opens the line remark (adding and editing).
    if (m_grid && watched == m_grid->grid1()->viewport() && e->type() == QEvent::ContextMenu) {
        // The event was sent to the viewport, so its position is already in the coordinates
        // indexAt expects.
        const QModelIndex at = m_grid->grid1()->indexAt(static_cast<QContextMenuEvent *>(e)->pos());
        // A click on empty space or on another cell falls through to false and keeps its usual
        // handling.
        if (at.isValid() && at.column() == remarkColumn()) {
            editLineRemark(at.row());
            return true;
        }
    }
    return false;
}

// The order of these columns is relied on elsewhere: wireLineGrid searches goods on column 0,
// remarkColumn answers 1, and kNameColumn and nameColumn both say 4. A column put in or moved here
// needs those positions changed too.
QList<framework::CursorModel::Column> CounterWindow::leadingColumns(const QString &remField) const
{
    QList<framework::CursorModel::Column> columns{
        {u"goodno"_s, u"貨品代號"_s, true, 140},
        {u"tgitemno"_s, u"貨組代號"_s, false, 0},
        {u"tcolor"_s, u"顏色"_s, false, 0},
        {u"tsize"_s, u"尺寸"_s, false, 0},
        {QString(), u"貨品名稱"_s, false, 200, false,
         [remField](const framework::CursorModel &m, int row) {
             // The name is looked up from GOODS by the line's code whenever the cell's text is
             // asked for; the line itself does not store it. Without a session the name is empty
             // and the remark still shows. The remark's field name is captured by value because
             // the lambda outlives this call.
             engine::DataSession *s = m.session();
             const QString name = s ? documents::masterText(s->database(), u"GOODS"_s, u"goodno"_s, 20,
                                                            m.value(row, u"goodno"_s).toString(), u"goodname"_s)
                                    : QString();
             return name.trimmed() + u"  "_s + m.value(row, remField).toString().trimmed();
         }},
    };
    columns[kNameColumn].toolTip = u"點左鍵兩下可查看貨品照片"_s;
    return columns;
}

QList<framework::CursorModel::Column> CounterWindow::priceColumns() const
{
    // Copied so that the subtotal's lambda holds the number and not the window; the constructor
    // has read it from the settings by then.
    const int a = m_amountDecimals;
    return {
        {u"saleprice"_s, u"標準售價"_s, true, 90},
        {u"discrate"_s, u"折數%"_s, true, 60},
        {u"saleprice2"_s, u"單價"_s, true, 90},
        {QString(), u"小計"_s, false, 100, false,
         [a](const framework::CursorModel &m, int row) {
             // The subtotal is worked out from the quantity and unit price cells and has no field
             // of its own, so lineRefusal passes over this column.
             const Decimal q = rules::detail::number(m.value(row, u"tradeqty"_s));
             const Decimal p = rules::detail::number(m.value(row, u"saleprice2"_s));
             return rules::lineAmount(q, p, a).toString(a);
         }},
    };
}

void CounterWindow::setLineMasks(const QString &quantityMask)
{
    setLineMasks(quantityMask, LineMaskFields{});
}

void CounterWindow::setLineMasks(const QString &quantityMask, const LineMaskFields &fields)
{
    framework::CursorModel *model = m_grid->model();
    // Only the first character of the setting counts, and a blank or a non-digit reads as 0. Zero
    // decimals give the discount a mask of ten nines instead of one from getimk.
    const int d = runtime::get2mark(400, 1).trimmed().left(1).toInt();
    const QString price = runtime::getimk(14, QString::number(m_priceDecimals));
    const QList<framework::CursorModel::Column> &columns = model->columns();
    for (int c = 0; c < columns.size(); ++c) {
        const QString &f = columns.at(c).field;
        // A field named in more than one list takes the first match, quantities before prices
        // before discounts. A column in none of them keeps the mask it has.
        if (fields.quantities.contains(f))
            model->setColumnInputMask(c, quantityMask);
        else if (fields.prices.contains(f))
            model->setColumnInputMask(c, price);
        else if (fields.discounts.contains(f))
            model->setColumnInputMask(c, d == 0 ? QString(10, u'9') : runtime::getimk(14, QString::number(d)));
    }
}

// Needs m_grid and its model in place, since both are used here without a test.
void CounterWindow::wireLineGrid()
{
    framework::sgrid *g = m_grid->grid1();
    // The row is dropped on purpose: lineRefusal finds the field by the column and takes its
    // figures from the whole document. An empty answer means no refusal.
    m_grid->model()->setCellCheck([this](int, int column) { return lineRefusal(column); });
    connect(m_grid->model(), &framework::CursorModel::cellEdited, this, [this](int row, int column) {
        const QList<framework::CursorModel::Column> &columns = m_grid->model()->columns();
        // Cells are told apart by field name, not position, so a window may arrange its editable
        // columns freely. A column without a field gives an empty name and ends in ownCellEdited.
        const QString field = column >= 0 && column < columns.size() ? columns.at(column).field : QString();
        if (field == u"goodno"_s)
            acceptGoods(row);
        else if (field == u"tradeqty"_s)
            quantityAccepted(row);
        else if (field == u"saleprice"_s || field == u"discrate"_s)
            listPriceAccepted(row);
        else if (field == u"saleprice2"_s)
            priceAccepted(row);
        else
            ownCellEdited(row, field);
    });
    // Mouse events of an item view arrive at its viewport, and lineGridEvent compares against this
    // same widget.
    g->viewport()->installEventFilter(this);
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.column() == 0)
            searchGoods(at.row());
        else if (at.column() == nameColumn())
            showGoodsPhoto(m_grid->model()->value(at.row(), u"goodno"_s).toString(), this);
        else
            ownCellDoubleClicked(at.row(), at.column());
    });
    // True marks the key as handled. F2 counts only on the goods code; every other key is answered
    // with false.
    g->keyHandler = [this, g](QKeyEvent *e) {
        const QModelIndex at = g->currentIndex();
        if (!at.isValid())
            return false;
        if (e->key() == Qt::Key_F2 && at.column() == 0) {
            searchGoods(at.row());
            return true;
        }
        return false;
    };
}

// --- the lines' prices -----------------------------------------------------------------------------------------

bool CounterWindow::acceptGoods(int row)
{
    // False comes back when the views or the header row are missing, when the window is not adding
    // or editing, when the row is gone, or when the code is not on file.
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const QString code = engine::big5::key(d->text(u"goodno"_s), 20);
    // An emptied code is accepted without a lookup, and the prices already on the line stay as
    // they are.
    if (code.trimmed().isEmpty())
        return true;
    engine::Database &db = session()->database();
    // A lookup that gives no value counts as record 0, so it is treated like a code not on file.
    if (!rules::detail::firstRecno(db, u"GOODS"_s, u"goodno = ?"_s, {code}, nullptr).value_or(0)) {
        runtime::msgbox(u"S此資料不在檔內"_s);
        // setValue writes to the current line, so the row is made current again after the message
        // before its code is emptied.
        d->goPosition(row);
        d->setValue(u"goodno"_s, QString());
        m_grid->model()->reload();
        m_grid->grid1()->keepCell(row, 0);
        return false;
    }
    d->goPosition(row);
    d->setValue(u"goodno"_s, code);
    // The totals are summed from the lines, so the line has to be filled first.
    fillGoodsLine(*d);
    recomputeTotals();
    return true;
}

// The order matters. The price rule fills only what is still 0, so turning zero discounts into 100
// before it would keep the customer's or goods' own discount from ever being filled in.
void CounterWindow::fillGoodsLine(engine::ViewCursor &d)
{
    // With no header row the customer code is empty and the pricing still runs.
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    priceLine(d, h && !h->eof() ? h->text(u"ctmno"_s) : QString());
    goodsPriced(d);
    zeroDiscountsWhole();
}

void CounterWindow::priceLine(engine::ViewCursor &d, const QString &ctmno)
{
    // Only the prices still 0 are filled; a code not on file finds no goods and fills what the customer gives.
    const std::optional<rules::ConsignmentPriceFacts> facts = rules::consignmentPriceFacts(
        session()->database(), m_priceRule, ctmno, engine::big5::key(d.text(u"goodno"_s), 20));
    if (!facts)
        return;
    // The line's present values go in with the facts, so a typed price survives: a list price of
    // 500 with a discount of 0 keeps the 500 and only the discount is open to be filled.
    const rules::ConsignmentLinePrices now = rules::consignmentPrices(
        m_priceRule, *facts, {d.number(u"saleprice"_s), d.number(u"discrate"_s), d.number(u"saleprice2"_s)});
    d.setValue(u"saleprice"_s, QVariant::fromValue(now.saleprice));
    d.setValue(u"discrate"_s, QVariant::fromValue(now.discrate));
    d.setValue(u"saleprice2"_s, QVariant::fromValue(now.saleprice2));
}

void CounterWindow::zeroDiscountsWhole()
{
    // The settings' rule covers every line of the document, not only the one entered.
    if (runtime::getNmark(u'3', 90, 1) != u"0"_s)
        return;
    // Needs the lines view open; acceptGoods has tested that before it gets here.
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    // The walk below moves the cursor, so the current line is remembered and restored for the
    // caller, who goes on working with it. A negative position means there was no line to return
    // to.
    const int keep = d->position();
    // Discounts of 80, 0 and 0 become 80, 100 and 100. The unit prices are not touched.
    for (bool more = d->first(); more; more = d->next())
        if (d->number(u"discrate"_s).isZero())
            d->setValue(u"discrate"_s, QVariant::fromValue(Decimal::fromInt(100)));
    if (keep >= 0)
        d->goPosition(keep);
}

bool CounterWindow::searchGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    // A search left without a choice stops here; a chosen code passes through the same check and
    // pricing as a typed one.
    return documents::chooseLineGoods(*d, row, this) && acceptGoods(row);
}

void CounterWindow::editLineRemark(int row)
{
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    if (!d || !d->goPosition(row))
        return;
    // The state goes to the dialog, and the grid is reloaded only when the dialog answers true.
    if (editCounterLineRemark(m_counterKind.lineRemark, pcondflag(), m_kind.lines, this))
        m_grid->model()->reload();
}

void CounterWindow::quantityAccepted(int row)
{
    if (!framework::acceptsInput(pcondflag()) || !session()->viewCursor(m_kind.lines)->goPosition(row))
        return;
    // The unit price does not depend on the quantity, so only the totals follow.
    recomputeTotals();
}

void CounterWindow::listPriceAccepted(int row)
{
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    if (!framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    // The unit price is replaced whatever it was: a list price of 250 at 85 gives 21250 / 100 =
    // 212.50 with two decimals. A discount of 0 therefore gives a unit price of 0.
    const Decimal price = (d->number(u"saleprice"_s) * d->number(u"discrate"_s))
                              .divided(Decimal::fromInt(100), m_priceDecimals)
                              .value_or(Decimal());
    d->setValue(u"saleprice2"_s, QVariant::fromValue(price));
    recomputeTotals();
}

void CounterWindow::priceAccepted(int row)
{
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    if (!framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    // Only a missing discount is derived: a unit price of 150 on a list price of 200 gives 75. A
    // discount already there, say 90, stays even when it no longer matches the two prices.
    if (d->number(u"discrate"_s).isZero())
        d->setValue(u"discrate"_s, QVariant::fromValue(discountOf(d->number(u"saleprice2"_s), d->number(u"saleprice"_s),
                                                                  m_priceDecimals)));
    recomputeTotals();
}

} // namespace consignment
