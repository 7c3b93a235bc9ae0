// The counter count window's line grid (goods, book and counted quantity, the shortfall, the current and the new
// list price, discount and unit price, the cost), the line defaults of a typed goods, and the ways lines come in
// in bulk: the customer's counter ("帶入資料"), the colour-by-size matrix and the data collector's file.

#include "consignment/ctmgck.h"

#include "consignment/colourbysize.h"
#include "consignment/ctmgckload.h"
#include "consignment/ctmgckrules.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

const QString kHeader = kCountHeader.toString();
const QString kLines = kCountLines.toString();

// A line's goods name and unit as its two display columns show them (trimmed; empty for a blank code or one not on
// file), from one look-up of GOODS. Within one paint of the grid, which changes neither the line nor GOODS, the
// line's other column takes what the first looked up (CursorModel::Painting); outside a paint each asks afresh.
struct ShownGoods
{
    quint64 round = 0;
    QString code;
    QString name, unit;
};

const ShownGoods &shownGoods(const framework::CursorModel &m, int row, ShownGoods &kept)
{
    const QString code = m.value(row, u"goodno"_s).toString();
    if (kept.round != 0 && kept.round == m.paintRound() && kept.code == code)
        return kept;
    kept = {m.paintRound(), code, {}, {}};
    engine::DataSession *s = m.session();
    const std::optional<QString> key = engine::big5::fittedKey(code, 20);
    if (!s || !key || key->isEmpty())
        return kept;
    const auto rows = rules::detail::selectRows(s->database(), u"GOODS"_s, {u"goodname"_s, u"unit"_s},
                                                u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {*key}, nullptr);
    if (rows && !rows->empty()) {
        kept.name = rules::detail::trimmed(rows->front().at(0)).trimmed();
        kept.unit = rules::detail::trimmed(rows->front().at(1)).trimmed();
    }
    return kept;
}

} // namespace

void ctmgck::buildGrid()
{
    makeLineGrid();
    const int q = m_qtyDecimals;
    const auto goods = std::make_shared<ShownGoods>();
    QList<framework::CursorModel::Column> columns{
        {u"goodno"_s, u"貨品代號"_s, true, 140},
        {QString(), u"貨品名稱"_s, false, 180, false,
         [goods](const framework::CursorModel &m, int row) { return shownGoods(m, row, *goods).name; }},
        {QString(), u"單位"_s, false, 50, false,
         [goods](const framework::CursorModel &m, int row) { return shownGoods(m, row, *goods).unit; }},
        {QString(), u"尺寸"_s, false, 0},
        {u"qtya"_s, u"庫存數量"_s, false, 80},
        {u"qtyb"_s, u"盤點數量"_s, true, 80},
        {QString(), u"盤差數量"_s, false, 80, false,
         [q](const framework::CursorModel &m, int row) {
             return (rules::detail::number(m.value(row, u"qtya"_s)) - rules::detail::number(m.value(row, u"qtyb"_s)))
                 .round(q)
                 .toString(q);
         }},
        {u"price"_s, u"標準售價"_s, true, 80},
        {u"odis"_s, u"折數%"_s, true, 60},
        {u"oprice"_s, u"單價"_s, true, 80},
        {u"price1"_s, u"新售價"_s, true, 80},
        {u"newdis"_s, u"新折數%"_s, true, 60},
        {u"newpri"_s, u"新單價"_s, true, 80},
        {u"cost"_s, u"成本"_s, true, 80},
    };
    columns[ColName].toolTip = u"點左鍵兩下可查看貨品照片"_s;
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(u"10000101111111"_s);
    setLineMasks(
        m_qtyDecimals == 0 ? QString(13, u'9') : runtime::getimk(14, QString::number(m_qtyDecimals)),
        {{u"qtyb"_s}, {u"price"_s, u"oprice"_s, u"price1"_s, u"newpri"_s, u"cost"_s}, {u"odis"_s, u"newdis"_s}});
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        if (framework::acceptsInput(pcondflag()))
            recomputeTotals();
    });
    m_grid->grid1()->setColumnHidden(ColSize, true);
    // The new figures for the counter are entered only where the sale takes its price from the counter.
    const bool newPrices = runtime::getNmark(u'8', 372, 1) == u"8"_s;
    for (int c : {ColNewListPrice, ColNewDiscount, ColNewPrice})
        m_grid->grid1()->setColumnHidden(c, !newPrices);
    wireLineGrid();
    m_colourBySize = colourBySizeButton(this, [this] { colourBySize(); });
    m_colourBySize->setVisible(runtime::getNmark(u'7', 379, 1) == u"1"_s);
}

LineTotals ctmgck::shownTotals(engine::ViewCursor &)
{
    // The count's totals are its tax's (refreshTax); the base's sum of tradeqty does not apply.
    return {};
}

Decimal ctmgck::percentOf(const Decimal &value, const Decimal &rate) const
{
    return (value * rate).divided(Decimal::fromInt(100), m_priceDecimals).value_or(Decimal());
}

void ctmgck::fillCountLine(engine::ViewCursor &d)
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    if (!h || h->eof())
        return;
    const rules::ConsignmentPriceRule rule = countPriceRule();
    const std::optional<CountLineFacts> facts =
        countLineFacts(session()->database(), rule, h->text(u"ctmno"_s), d.text(u"goodno"_s), h->number(u"exrate"_s));
    if (!facts)
        return;
    setCountLineValues(d, filledCountLine(rule, *facts, runtime::getmark(328, 1) == u"0"_s, countLineValues(d)));
}

void ctmgck::fillGoodsLine(engine::ViewCursor &d)
{
    fillCountLine(d);
}

void ctmgck::ownCellEdited(int row, const QString &field)
{
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!d || !framework::acceptsInput(pcondflag()) || !d->goPosition(row))
        return;
    if (field == u"price"_s || field == u"odis"_s)
        d->setValue(u"oprice"_s, QVariant::fromValue(percentOf(d->number(u"price"_s), d->number(u"odis"_s))));
    if (field == u"price1"_s || field == u"newdis"_s) {
        // The new figures are the counter's, not the bill's: no total moves.
        d->setValue(u"newpri"_s, QVariant::fromValue(percentOf(d->number(u"price1"_s), d->number(u"newdis"_s))));
        m_grid->model()->reload();
        return;
    }
    if (field == u"qtyb"_s || field == u"oprice"_s || field == u"price"_s || field == u"odis"_s)
        refreshTax();
}

void ctmgck::spreadNewDiscount()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!h || h->eof() || !d || !framework::acceptsInput(pcondflag()))
        return;
    writeBoxes();
    const Decimal rate = h->number(u"discrate"_s);
    for (bool more = d->first(); more && !d->eof(); more = d->next()) {
        d->setValue(u"newdis"_s, QVariant::fromValue(rate));
        d->setValue(u"newpri"_s, QVariant::fromValue(percentOf(d->number(u"price1"_s), rate)));
    }
    d->first();
    m_grid->model()->reload();
}

bool ctmgck::loadCounter()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!h || h->eof() || !d || !framework::acceptsInput(pcondflag()))
        return false;
    writeBoxes();
    const QString ctmno = h->text(u"ctmno"_s);
    if (ctmno.trimmed().isEmpty()) {
        runtime::msgbox(u"S 請輸入客戶代號"_s);
        return false;
    }
    if (d->first() && !d->eof() && !d->text(u"goodno"_s).trimmed().isEmpty() &&
        runtime::msgbox(u"Y此盤點單已有資料,是否刪除重新抓入"_s) != runtime::AnswerYes)
        return false;
    QString error;
    const bool loaded =
        loadCounterIntoCount(session()->database(), *d, ctmno, runtime::getmark(328, 1) == u"0"_s, &error);
    if (!loaded)
        runtime::msgbox(u"S"_s + error);
    // The totals wait for the next line edit or the save, as the lines came in whole.
    m_grid->model()->reload();
    return loaded;
}

void ctmgck::colourBySize()
{
    engine::ViewCursor *h = session()->viewCursor(kHeader);
    engine::ViewCursor *d = session()->viewCursor(kLines);
    if (!h || h->eof() || !d || !framework::acceptsInput(pcondflag()))
        return;
    writeBoxes();
    ColourEntrySettings settings;
    settings.prefill = {u'7', 376};
    settings.colours = {u'9', 352, 40};
    settings.clear = {u'7', 377};
    settings.separator = {u'7', 378};
    settings.quantityField = u"qtyb"_s;
    settings.priceField = u"oprice"_s;
    enterColoursBySize(
        this, *d, {},
        [this, d] {
            for (bool more = d->first(); more && !d->eof(); more = d->next())
                fillCountLine(*d);
        },
        settings);
    d->first();
    refreshTax();
    m_grid->model()->reload();
}

} // namespace consignment
