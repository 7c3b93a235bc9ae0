// The placement window's line grids: the main lines with their prices, keys, totals and sale links, and the
// accessory lines beside them.

#include "consignment/cabinet.h"

#include "consignment/goodshow.h"
#include "consignment/linedialogs.h"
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

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

const QString kHeader = kPlacementHeader.toString();
const QString kLines = kPlacementLines.toString();
const QString kAccessories = kPlacementAccessories.toString();

QString goodsText(const framework::CursorModel &m, int row, const QString &field)
{
    engine::DataSession *s = m.session();
    return s ? documents::masterText(s->database(), u"GOODS"_s, u"goodno"_s, 20, m.value(row, u"goodno"_s).toString(),
                                     field)
             : QString();
}

} // namespace

void cabinet::buildGrids()
{
    makeLineGrid();
    QList<framework::CursorModel::Column> columns = leadingColumns(u"rem"_s);
    columns << framework::CursorModel::Column{u"tradeqty"_s, u"寄櫃數量"_s, true, 90}
            << framework::CursorModel::Column{
                   QString(), u"單位"_s,
                   false,     50,
                   false,     [](const framework::CursorModel &m, int row) {
                                                  return goodsText(m, row, u"unit"_s); }};
    columns << priceColumns();
    columns << framework::CursorModel::Column{u"line_no"_s, u"項次"_s, false, 50}
            << framework::CursorModel::Column{u"rem"_s, u"備註"_s, true, 120}
            << framework::CursorModel::Column{u"upno"_s, u"寄銷單號"_s, true, 100}
            << framework::CursorModel::Column{u"upkno"_s, u"寄銷序"_s, true, 60}
            << framework::CursorModel::Column{u"pkno"_s, u"上櫃序"_s, false, 60};
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(u"1000010111001110"_s);
    setLineMasks(runtime::getimk(13, QString::number(m_qtyDecimals)));
    framework::sgrid *g = m_grid->grid1();
    connect(g, &framework::sgrid::afterRowColChange, this, [this](int row, int column) { cellEntered(row, column); });
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        if (!framework::acceptsInput(pcondflag()))
            return;
        // A copied line carries its source's key: it gets a key of its own, as a key is never shared or reused.
        if (engine::ViewCursor *d = session()->viewCursor(kLines)) {
            const int keep = d->position();
            for (int row : copiedLines(*d)) {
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
    wireLineGrid();
    // Enter passes the unit cell, which takes nothing: the warning of entering it comes as the quantity is taken.
    connect(m_grid->model(), &framework::CursorModel::cellEdited, this, [this](int row, int column) {
        if (column == ColQty)
            safetyStockWarning(row);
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

void cabinet::ownCellEdited(int row, const QString &field)
{
    if (field == u"upno"_s)
        saleNumberTyped(row);
}

void cabinet::ownCellDoubleClicked(int row, int column)
{
    if (column == ColUpno)
        linkSale(row);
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
    } else if (column == ColUnit && !again) {
        safetyStockWarning(row);
    }
}

void cabinet::safetyStockWarning(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || pcondflag() != framework::CondAdding || runtime::getmark(372, 1) == u"1"_s || !d->goPosition(row))
        return;
    engine::Database &db = session()->database();
    const QString code = d->text(u"goodno"_s);
    const auto rows =
        rules::detail::selectRows(db, u"GOODS"_s, {u"quantity"_s, u"safeqty"_s},
                                  u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(code, 20)}, nullptr);
    const bool found = rows && !rows->empty();
    const Decimal stock = found ? rules::detail::number(rows->front().at(0)) : Decimal();
    const Decimal safe = found ? rules::detail::number(rows->front().at(1)) : Decimal();
    if (Decimal::compare(stock - d->number(u"tradeqty"_s), safe) < 0)
        runtime::msgbox(u"S注意!銷貨後,庫存量將小於安全庫存"_s);
}

LineTotals cabinet::shownTotals(engine::ViewCursor &lines)
{
    return placementTotals(lines, m_amountDecimals);
}

void cabinet::saleNumberTyped(int row)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    const QString upno = engine::big5::key(d->text(u"upno"_s), 10);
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
    d->setValue(u"upno"_s, engine::big5::key(key->left(10), 10));
    d->setValue(u"upkno"_s, key->mid(10).trimmed().toInt());
    m_grid->model()->reload();
    m_grid->grid1()->setCurrentIndex(m_grid->model()->index(row, ColUpno));
    return true;
}

} // namespace consignment
