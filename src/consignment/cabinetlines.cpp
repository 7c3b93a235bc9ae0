// The placement window's line grids: the main lines with their prices, keys, totals and sale links, and the
// accessory lines beside them.

#include "consignment/cabinet.h"

#include "consignment/goodshow.h"
#include "consignment/placementrules.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/headerboxes.h"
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
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QSet>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

const QString kHeader = kPlacementHeader.toString();
const QString kLines = kPlacementLines.toString();
const QString kAccessories = kPlacementAccessories.toString();

QString padded(const QString &text, int width)
{
    return engine::big5::rtrim(engine::big5::cut(text, width));
}

// The discount a unit price gives on a list price: the ratio rounded to the price decimals, times 100.
Decimal discountOf(const Decimal &price, const Decimal &list, int priceDecimals)
{
    if (list.isZero())
        return Decimal();
    return price.divided(list, priceDecimals).value_or(Decimal()) * Decimal::fromInt(100);
}

} // namespace

void cabinet::buildGrids()
{
    m_grid = new framework::xbrowse(this);
    m_grid->setObjectName(u"xbrowse1"_s);
    m_grid->setPbrowselect(kLines);
    const int a = m_amountDecimals;
    QList<framework::CursorModel::Column> columns{
        {u"goodno"_s, u"貨品代號"_s, true, 140},
        {u"tgitemno"_s, u"貨組代號"_s, false, 0},
        {u"tcolor"_s, u"顏色"_s, false, 0},
        {u"tsize"_s, u"尺寸"_s, false, 0},
        {QString(), u"貨品名稱"_s, false, 200, false,
         [](const framework::CursorModel &m, int row) {
             return documents::lineGoodsText(m, row, u"goodname"_s) + u"  "_s +
                    m.value(row, u"rem"_s).toString().trimmed();
         }},
        {u"tradeqty"_s, u"寄櫃數量"_s, true, 90},
        {QString(), u"單位"_s, false, 50, false,
         [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"unit"_s); }},
        {u"saleprice"_s, u"標準售價"_s, true, 90},
        {u"discrate"_s, u"折數%"_s, true, 60},
        {u"saleprice2"_s, u"單價"_s, true, 90},
        {QString(), u"小計"_s, false, 100, false,
         [a](const framework::CursorModel &m, int row) {
             const Decimal q = rules::detail::number(m.value(row, u"tradeqty"_s));
             const Decimal p = rules::detail::number(m.value(row, u"saleprice2"_s));
             return rules::lineAmount(q, p, a).toString(a);
         }},
        {u"line_no"_s, u"項次"_s, false, 50},
        {u"rem"_s, u"備註"_s, true, 120},
        {u"upno"_s, u"寄銷單號"_s, true, 100},
        {u"upkno"_s, u"寄銷序"_s, true, 60},
        {u"pkno"_s, u"上櫃序"_s, false, 60},
    };
    columns[ColName].toolTip = u"點左鍵兩下可查看貨品照片"_s;
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(u"1000010111001110"_s);
    framework::CursorModel *model = m_grid->model();
    const int d = runtime::get2mark(400, 1).trimmed().left(1).toInt();
    model->setColumnInputMask(ColQty, runtime::getimk(13, QString::number(m_qtyDecimals)));
    model->setColumnInputMask(ColListPrice, runtime::getimk(14, QString::number(m_priceDecimals)));
    model->setColumnInputMask(ColPrice, runtime::getimk(14, QString::number(m_priceDecimals)));
    model->setColumnInputMask(ColDiscount, d == 0 ? QString(10, u'9') : runtime::getimk(14, QString::number(d)));
    connect(model, &framework::CursorModel::cellEdited, this,
            [this](int row, int column) { lineCellEdited(row, column); });
    framework::sgrid *g = m_grid->grid1();
    connect(g, &framework::sgrid::afterRowColChange, this, [this](int row, int column) { cellEntered(row, column); });
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        if (!framework::acceptsInput(pcondflag()))
            return;
        // A copied line carries its source's key: it gets a key of its own, as a key is never shared or reused.
        if (engine::ViewCursor *d = session()->viewCursor(kLines)) {
            const int keep = d->position();
            QSet<int> keys;
            std::vector<int> copies;
            for (bool more = d->first(); more; more = d->next()) {
                const int key = d->value(u"pkno"_s).toInt();
                if (key != 0 && keys.contains(key))
                    copies.push_back(d->position());
                keys.insert(key);
            }
            for (int row : copies) {
                d->goPosition(row);
                d->setValue(u"pkno"_s, 0);
                giveLineKey(row);
            }
            if (keep >= 0)
                d->goPosition(keep);
        }
        recomputeTotals();
    });
    for (int c : {ColGroup, ColColor, ColSize, ColUpno, ColUpkno})
        g->setColumnHidden(c, true);

    // Enter in the remark cell moves to the goods code of the next line (below the last, a new line).
    g->keyHandler = [this, g](QKeyEvent *e) {
        const QModelIndex at = g->currentIndex();
        if (!at.isValid())
            return false;
        if (e->key() == Qt::Key_F2 && at.column() == ColGoodno) {
            searchGoods(at.row());
            return true;
        }
        if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || at.column() != ColRem ||
            !framework::acceptsInput(pcondflag()))
            return false;
        const bool added = at.row() + 1 >= m_grid->model()->rowCount();
        if (added && !m_grid->appendRow())
            return true;
        g->setCurrentIndex(m_grid->model()->index(at.row() + 1, ColGoodno));
        return true;
    };
    g->viewport()->installEventFilter(this);
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.column() == ColGoodno)
            searchGoods(at.row());
        else if (at.column() == ColName)
            showGoodsPhoto(m_grid->model()->value(at.row(), u"goodno"_s).toString(), this);
        else if (at.column() == ColUpno)
            linkSale(at.row());
    });

    // The accessory lines: goods moved with the placement between their own warehouse and the counter ("-" onto
    // the counter, any other direction back), entered beside the main lines.
    m_accessories = new framework::xbrowse(this);
    m_accessories->setObjectName(u"xbrowse2"_s);
    m_accessories->setPbrowselect(kAccessories);
    m_accessories->pbrowcolname = u"form1.xbrowse2.grid1.column1"_s;
    m_accessories->pbrowgrid = u"form1.xbrowse2.grid1"_s;
    m_accessories->setColumns({
        {u"goodno"_s, u"配件代號"_s, true, 140},
        {QString(), u"貨品名稱"_s, false, 200, false,
         [](const framework::CursorModel &m, int row) { return documents::lineGoodsText(m, row, u"goodname"_s); }},
        {u"stno"_s, u"庫別"_s, true, 60},
        {u"ttype"_s, u"方向"_s, true, 40},
        {u"tradeqty"_s, u"數量"_s, true, 90},
        {u"lotno"_s, u"批號"_s, true, 90},
        {u"makedate"_s, u"製造日期"_s, true, 90},
        {u"limitdate"_s, u"有效日期"_s, true, 90},
        {u"line_no"_s, u"項次"_s, false, 50},
    });
    m_accessories->setPbrowmark(u"101111110"_s);
    m_accessories->model()->setColumnInputMask(4, runtime::getimk(13, QString::number(m_qtyDecimals)));
}

bool cabinet::eventFilter(QObject *watched, QEvent *e)
{
    // A right click on the goods-group cell opens the line remark (adding and editing).
    if (watched == m_grid->grid1()->viewport() && e->type() == QEvent::ContextMenu) {
        const QModelIndex at = m_grid->grid1()->indexAt(static_cast<QContextMenuEvent *>(e)->pos());
        if (at.isValid() && at.column() == ColGroup) {
            if (framework::acceptsInput(pcondflag()) && session()->viewCursor(kLines)->goPosition(at.row())) {
                framework::callDialog(u"cabrem"_s, {pcondflag()}, this);
                m_grid->model()->reload();
            }
            return true;
        }
    }
    // An empty placement date takes the working date when the user enters it.
    if (documents::takeTodayOnEntry(*this, m_date, watched, e))
        writeBox(u"datadate"_s, m_date->value());
    return stdforms::eventFilter(watched, e);
}

void cabinet::lineCellEdited(int row, int column)
{
    switch (column) {
    case ColGoodno:
        acceptGoods(row);
        break;
    case ColQty:
        quantityAccepted(row);
        break;
    case ColListPrice:
    case ColDiscount:
        listPriceAccepted(row);
        break;
    case ColPrice:
        priceAccepted(row);
        break;
    case ColUpno:
        saleNumberTyped(row);
        break;
    default:
        break;
    }
}

bool cabinet::acceptGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const QString code = padded(d->text(u"goodno"_s), 20);
    if (code.trimmed().isEmpty())
        return true;
    engine::Database &db = session()->database();
    if (!rules::detail::firstRecno(db, u"GOODS"_s, u"goodno = ?"_s, {code}, nullptr).value_or(0)) {
        runtime::msgbox(u"S此資料不在檔內"_s);
        d->goPosition(row);
        d->setValue(u"goodno"_s, QString());
        m_grid->model()->reload();
        m_grid->grid1()->keepCell(row, ColGoodno);
        return false;
    }
    const std::optional<rules::ConsignmentPriceFacts> facts =
        rules::consignmentPriceFacts(db, m_priceRule, h->text(u"ctmno"_s), code);
    d->goPosition(row);
    d->setValue(u"goodno"_s, code);
    if (facts) {
        const rules::ConsignmentLinePrices now = rules::consignmentPrices(
            m_priceRule, *facts, {d->number(u"saleprice"_s), d->number(u"discrate"_s), d->number(u"saleprice2"_s)});
        d->setValue(u"saleprice"_s, QVariant::fromValue(now.saleprice));
        d->setValue(u"discrate"_s, QVariant::fromValue(now.discrate));
        d->setValue(u"saleprice2"_s, QVariant::fromValue(now.saleprice2));
    }
    zeroDiscountsWhole();
    recomputeTotals();
    return true;
}

void cabinet::zeroDiscountsWhole()
{
    // The settings' rule covers every line of the placement, not only the one entered.
    if (runtime::getNmark(u'3', 90, 1) != u"0"_s)
        return;
    engine::ViewCursor *d = session()->viewCursor(kLines);
    const int keep = d->position();
    for (bool more = d->first(); more; more = d->next())
        if (d->number(u"discrate"_s).isZero())
            d->setValue(u"discrate"_s, QVariant::fromValue(Decimal::fromInt(100)));
    if (keep >= 0)
        d->goPosition(keep);
}

bool cabinet::searchGoods(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    const QString chosen = documents::chooseGoods(d->text(u"goodno"_s), this);
    if (chosen.isEmpty())
        return false;
    d->goPosition(row);
    d->setValue(u"goodno"_s, padded(chosen, 20));
    return acceptGoods(row);
}

void cabinet::quantityAccepted(int row)
{
    if (!framework::acceptsInput(pcondflag()) || !session()->viewCursor(kLines)->goPosition(row))
        return;
    recomputeTotals();
}

void cabinet::listPriceAccepted(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    const Decimal price = (d->number(u"saleprice"_s) * d->number(u"discrate"_s))
                              .divided(Decimal::fromInt(100), m_priceDecimals)
                              .value_or(Decimal());
    d->setValue(u"saleprice2"_s, QVariant::fromValue(price));
    recomputeTotals();
}

void cabinet::priceAccepted(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    if (d->number(u"discrate"_s).isZero())
        d->setValue(u"discrate"_s, QVariant::fromValue(discountOf(d->number(u"saleprice2"_s), d->number(u"saleprice"_s),
                                                                  m_priceDecimals)));
    recomputeTotals();
}

void cabinet::giveLineKey(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof() || !d->goPosition(row) || d->value(u"pkno"_s).toInt() != 0)
        return;
    const int key = h->value(u"imaxno"_s).toInt() + 1;
    h->setValue(u"imaxno"_s, key);
    d->setValue(u"pkno"_s, key);
}

void cabinet::cellEntered(int row, int column)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    // New enters the grid's blank first line before it reads the lines again: that line is not the clerk's.
    if (!d || m_starting || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    // The focus coming back to the same cell (from the warning's own box) is no new entry into it.
    const bool again = m_enteredCell == QPoint(column, row);
    m_enteredCell = QPoint(column, row);
    if (column == ColGoodno) {
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(row + 1)));
        giveLineKey(row);
        m_grid->model()->reload();
    } else if (column == ColUnit && !again && pcondflag() == framework::CondAdding &&
               runtime::getmark(372, 1) != u"1"_s) {
        engine::Database &db = session()->database();
        const QString code = d->text(u"goodno"_s);
        const auto rows =
            rules::detail::selectRows(db, u"GOODS"_s, {u"quantity"_s, u"safeqty"_s},
                                      u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {padded(code, 20)}, nullptr);
        const bool found = rows && !rows->empty();
        const Decimal stock = found ? rules::detail::number(rows->front().at(0)) : Decimal();
        const Decimal safe = found ? rules::detail::number(rows->front().at(1)) : Decimal();
        if (Decimal::compare(stock - d->number(u"tradeqty"_s), safe) < 0)
            runtime::msgbox(u"S注意!銷貨後,庫存量將小於安全庫存"_s);
    }
}

void cabinet::recomputeTotals()
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!d || !h || h->eof())
        return;
    setHeaderTotals(*h, placementTotals(*d, m_amountDecimals));
    showHeader();
}

void cabinet::saleNumberTyped(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    const QString upno = padded(d->text(u"upno"_s), 10);
    if (upno.trimmed().isEmpty() ||
        rules::detail::firstRecno(session()->database(), u"UPOI"_s, u"upno = ?"_s, {upno}, nullptr).value_or(0))
        return;
    runtime::msgbox(u"S此資料不在檔內"_s);
    d->goPosition(row);
    d->setValue(u"upno"_s, QString());
    m_grid->model()->reload();
    m_grid->grid1()->keepCell(row, ColUpno);
}

bool cabinet::linkSale(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return false;
    if (d->text(u"goodno"_s).trimmed().isEmpty()) {
        runtime::msgbox(u"S 請輸入貨品代號"_s);
        return false;
    }
    const std::optional<QString> key =
        framework::callDialog(u"seekupoi2"_s, {d->text(u"upno"_s), row + 1, int(ColUpno) + 1}, this);
    d->goPosition(row);
    if (!key || key->trimmed().isEmpty() || key->startsWith(u"NOSHOW"_s))
        return false;
    // The key handed back: the sale's number in its first ten characters, the sale line's key after them.
    d->setValue(u"upno"_s, padded(key->left(10), 10));
    d->setValue(u"upkno"_s, key->mid(10).trimmed().toInt());
    m_grid->model()->reload();
    m_grid->grid1()->setCurrentIndex(m_grid->model()->index(row, ColUpno));
    return true;
}

} // namespace consignment
