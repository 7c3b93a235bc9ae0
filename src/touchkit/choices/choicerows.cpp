#include "touchkit/choices/choicerows.h"

#include "framework/basiccontrols.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "touchkit/choices/choicescreen.h"
#include "touchkit/choices/choicetiles.h"
#include "touchkit/choices/choicetouch.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/paging.h"

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

// A paged row of the screen: its container, its tile count and its page state among the screen's properties.
struct RowDef
{
    const char16_t *container;
    int ChoiceScreen::*tiles;
    int ChoiceScreen::*pageCount;
    int ChoiceScreen::*page;
};
constexpr RowDef kSeasoningSets{u"menuctno", &ChoiceScreen::pmtotbtno, &ChoiceScreen::ptsmpageo,
                                &ChoiceScreen::ptsmpageon};
constexpr RowDef kSeasoningItems{u"menuctnoi", &ChoiceScreen::pmtotbtnoi, &ChoiceScreen::ptsmpageoi,
                                 &ChoiceScreen::ptsmpageoin};
constexpr RowDef kComboSets{u"menuctnp", &ChoiceScreen::pmtotbtnp, &ChoiceScreen::ptsmpagep, &ChoiceScreen::ptsmpagepn};
constexpr RowDef kComboItems{u"menuctnpi", &ChoiceScreen::pmtotbtnpi, &ChoiceScreen::ptsmpagepi,
                             &ChoiceScreen::ptsmpagepin};
constexpr const char16_t *kSizeRow = u"menuctn";

bool seasoning(const ChoiceScreen &s)
{
    return s.kind() == ChoiceKind::Seasoning;
}
const RowDef &setRowOf(const ChoiceScreen &s)
{
    return seasoning(s) ? kSeasoningSets : kComboSets;
}
const RowDef &itemRowOf(const ChoiceScreen &s)
{
    return seasoning(s) ? kSeasoningItems : kComboItems;
}
TileContainer *containerOf(const ChoiceScreen &s, const char16_t *name)
{
    return s.container(QString::fromUtf16(name));
}

bool failed(const QString &error)
{
    return queryFailed(error);
}

// The rows a page shows: the first page as a first fill takes it, a later one by its number; never more than N - 1.
template <typename Take> auto pageOf(int page, int pages, int tiles, Take take, QString *error)
{
    const int limit = page <= 1 ? firstFillRows(pages, tiles) : pageRows(tiles);
    auto rows = take(pageOffset(page, tiles), limit, error);
    if (rows && int(rows->size()) > pageRows(tiles))
        rows->resize(size_t(pageRows(tiles)));
    return rows;
}

// An item tile marked from the memo: chosen when its key is there, a combo item with the entry's quantity.
void mark(const ChoiceScreen &s, gmenubtns &tile)
{
    const QString key = choiceKey(s.ptsgsno, tile.ppkno);
    if (seasoning(s)) {
        tile.pselect = SeasoningMemo::holds(s.state.lcOmemo, key);
    } else {
        tile.pselect = ComboMemo::holds(s.state.lcPmemo, key);
        tile.pqty = tile.pselect ? ComboMemo::quantity(s.state.lcPmemo, key) : 0;
    }
}

void markRow(ChoiceScreen &s)
{
    const RowDef &row = itemRowOf(s);
    if (TileContainer *c = containerOf(s, row.container))
        for (int i = 1; i <= s.*row.tiles; ++i)
            if (auto *t = c->tileAs<gmenubtns>(i)) {
                mark(s, *t);
                t->refresh();
            }
}

void clearItems(ChoiceScreen &s)
{
    const RowDef &row = itemRowOf(s);
    TileContainer *c = containerOf(s, row.container);
    if (!c)
        return;
    const TileLook look = resetLook(s.vars, TileLevel::Item);
    for (int i = 1; i <= s.*row.tiles; ++i)
        if (auto *t = c->tileAs<gmenubtns>(i))
            t->reset(look);
    if (QWidget *p = c->point1())
        p->hide();
}

void clearSets(ChoiceScreen &s, bool resetLooks)
{
    const RowDef &row = setRowOf(s);
    TileContainer *c = containerOf(s, row.container);
    if (!c)
        return;
    const TileLook look = resetLook(s.vars, TileLevel::Kind);
    for (int i = 1; i <= s.*row.tiles; ++i)
        if (auto *t = c->tileAs<ChoiceSetTile>(i))
            t->reset(resetLooks ? &look : nullptr);
    if (QWidget *p = c->point1())
        p->hide();
}

// Fills the item row from its first tile; `pmode` (1 seasoning, 2 combo) on an opening, -1 on a page turn, which
// keeps it. An opening shows point1 with ppmode 3 when there is more than one page, a page turn as soon as a tile
// is filled.
void fillItems(ChoiceScreen &s, const std::vector<ChoiceItemRow> &rows, int pmode)
{
    TileContainer *c = containerOf(s, itemRowOf(s).container);
    if (!c)
        return;
    // The items' own look is switched by 6/55.
    HostVariables itemVars = s.vars;
    itemVars.lcFont_Default_mark = runtime::getNmark(u'6', 55, 1);
    auto *point = qobject_cast<pointbtn *>(c->point1());
    for (size_t i = 0; i < rows.size(); ++i) {
        auto *t = c->tileAs<gmenubtns>(int(i) + 1);
        if (!t)
            continue;
        const ChoiceItemRow &r = rows[i];
        t->pselect = false;
        t->ppkno = r.pkno;
        if (point && (pmode < 0 || s.*itemRowOf(s).pageCount > 1)) {
            if (pmode >= 0)
                point->ppmode = 3;
            point->show();
        }
        t->applyLook(rowLook(itemVars, TileLevel::Item, r.gfontcolor, ownFont(s.vars, r.gfontname), r.bbackcolor));
        t->show();
        t->gname()->setText(r.caption.trimmed());
        t->pprice = r.addprice;
        if (pmode >= 0)
            t->pmode = pmode;
        mark(s, *t);
        t->refresh();
    }
}

void fillSets(ChoiceScreen &s, const std::vector<ChoiceSetRow> &rows, bool firstFill)
{
    TileContainer *c = containerOf(s, setRowOf(s).container);
    if (!c)
        return;
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto *t = c->tileAs<ChoiceSetTile>(int(i) + 1))
            t->fill(rows[i]);
    auto *point = qobject_cast<pointbtn *>(c->point1());
    if (!point || rows.empty())
        return;
    if (firstFill && s.*setRowOf(s).pageCount > 1) {
        point->ppmode = 2;
        point->show();
    } else if (!firstFill) {
        point->show();
    }
}

bool touchSizeTile(ChoiceScreen &s, const gmenubtns &tile)
{
    ChoiceState &st = s.state;
    st.lcSmemo = touchSize(st.lcSmemo, tile.ppkno);
    if (st.lcSmemo.isEmpty())
        st.lnSizeprice = engine::Decimal();
    if (TileContainer *c = containerOf(s, kSizeRow))
        for (int i = 1; i <= s.pmtotbtns; ++i)
            if (auto *t = c->tileAs<gmenubtns>(i)) {
                t->pselect = !st.lcSmemo.isEmpty() && sizeChoice(t->ppkno) == st.lcSmemo;
                t->refresh();
            }
    QString error;
    const auto sizes = s.data().sizes(s.dish(), &error);
    if (!sizes)
        return failed(error);
    st.lcSmemon.clear();
    for (const SizeRow &size : *sizes) {
        if (!st.lcSmemo.isEmpty() && sizeChoice(size.pkno) == st.lcSmemo) {
            st.lcSmemon = size.sizename.trimmed();
            st.lnSizeprice = size.listprice;
            break;
        }
    }
    s.showState();
    return true;
}

bool touchChoiceTile(ChoiceScreen &s, gmenubtns &tile)
{
    const ChoiceKind kind = s.kind();
    QString error;
    const auto limits = s.data().itemLimits(kind, s.ptsgsno, tile.ppkno, &error);
    if (!limits)
        return failed(error);
    ChoiceState &st = s.state;
    const auto askQuantity = [&]() {
        const QVariantList args = s.isMobile() ? QVariantList{0, 0, tile.pqty} : QVariantList{113, 447, tile.pqty};
        const auto reply = framework::callDialog(s.isMobile() ? u"mtqtyadd"_s : u"tqtyadd"_s, args, &s);
        const auto quantity = reply ? ComboMemo::parseQuantity(*reply) : std::nullopt;
        return quantity.value_or(tile.pqty);
    };
    const ItemTouch touch = kind == ChoiceKind::Seasoning
                                ? touchSeasoning(st.lcOmemo, s.ptsgsno, tile.ppkno, *limits)
                                : touchCombo(st.lcPmemo, s.ptsgsno, tile.ppkno, *limits, askQuantity);
    if (touch.refused) {
        runtime::msgbox(limitMessage(touch.limit));
        return false;
    }
    (kind == ChoiceKind::Seasoning ? st.lcOmemo : st.lcPmemo) = touch.memo;
    markRow(s);
    const auto items = s.data().dishChoiceItems(kind, s.dish(), &error);
    if (!items)
        return failed(error);
    if (kind == ChoiceKind::Seasoning) {
        const ChoiceText text = seasoningText(*items, st.lcOmemo);
        st.lcOmemon = text.text;
        st.lnOaddprice = text.total;
    } else {
        const auto rule = s.data().groupRule(s.ptsgsno, &error);
        if (!rule)
            return failed(error);
        const int amountDecimals = qBound(0, runtime::publicDecimals().cAmodec.trimmed().toInt(), 9);
        const ChoiceText text = comboText(*items, st.lcPmemo, *rule, amountDecimals);
        st.lcPmemon = text.text;
        st.lnPaddprice = text.total;
    }
    s.showState();
    return true;
}

} // namespace

bool fillSizeRow(ChoiceScreen &s)
{
    TileContainer *c = containerOf(s, kSizeRow);
    if (!c)
        return true;
    const TileLook look = resetLook(s.vars, TileLevel::Item);
    for (int i = 1; i <= s.pmtotbtns; ++i)
        if (auto *t = c->tileAs<gmenubtns>(i))
            t->reset(look);
    QString error;
    const auto sizes = s.data().sizes(s.dish(), &error);
    if (!sizes)
        return failed(error);
    for (int i = 0; i < int(sizes->size()) && i < s.pmtotbtns; ++i) {
        auto *t = c->tileAs<gmenubtns>(i + 1);
        if (!t)
            continue;
        const SizeRow &size = (*sizes)[size_t(i)];
        t->pmode = 0;
        t->ppkno = size.pkno;
        t->pprice = size.listprice;
        t->gname()->setText(size.sizename.trimmed());
        t->pselect = !s.state.lcSmemo.isEmpty() && sizeChoice(size.pkno) == s.state.lcSmemo;
        t->show();
        t->refresh();
    }
    if (auto *point = qobject_cast<pointbtn *>(c->point1()))
        point->ppmode = 1;
    return true;
}

bool fillSetRow(ChoiceScreen &s)
{
    clearSets(s, true);
    const RowDef &row = setRowOf(s);
    QString error;
    const auto count = s.data().countChoiceSets(s.kind(), s.dish(), &error);
    if (!count)
        return failed(error);
    s.*row.pageCount = pageCount(*count, s.*row.tiles);
    s.*row.page = 1;
    const auto sets = pageOf(
        1, s.*row.pageCount, s.*row.tiles,
        [&](int offset, int limit, QString *e) { return s.data().choiceSets(s.kind(), s.dish(), offset, limit, e); },
        &error);
    if (!sets)
        return failed(error);
    fillSets(s, *sets, true);
    return true;
}

bool openSet(ChoiceScreen &s, const ChoiceSetTile &tile)
{
    s.ptsgsno = tile.ptsgsno;
    clearItems(s);
    const RowDef &row = itemRowOf(s);
    QString error;
    const auto count = s.data().countChoiceItems(s.kind(), s.ptsgsno, &error);
    if (!count)
        return failed(error);
    s.*row.pageCount = pageCount(*count, s.*row.tiles);
    s.*row.page = 1;
    const auto items = pageOf(
        1, s.*row.pageCount, s.*row.tiles,
        [&](int offset, int limit, QString *e) { return s.data().choiceItems(s.kind(), s.ptsgsno, offset, limit, e); },
        &error);
    if (!items)
        return failed(error);
    if (!items->empty())
        s.ptsgxno = items->front().pkno;
    fillItems(s, *items, seasoning(s) ? 1 : 2);
    s.update();
    return true;
}

bool turnRow(ChoiceScreen &s, const pointbtn &control, bool forward)
{
    const bool sets = control.ppmode == 2;
    if (!sets && control.ppmode != 3) {
        s.update();
        return true;
    }
    const RowDef &row = sets ? setRowOf(s) : itemRowOf(s);
    if (sets)
        clearSets(s, forward);
    else
        clearItems(s);
    const int pages = s.*row.pageCount;
    int &page = s.*row.page;
    page = forward ? nextPage(page, pages) : previousPage(page);
    QString error;
    if (sets) {
        const auto rows = pageOf(
            page, pages, s.*row.tiles,
            [&](int offset, int limit, QString *e) {
                return s.data().choiceSets(s.kind(), s.dish(), offset, limit, e);
            },
            &error);
        if (!rows)
            return failed(error);
        fillSets(s, *rows, false);
    } else {
        const auto rows = pageOf(
            page, pages, s.*row.tiles,
            [&](int offset, int limit, QString *e) {
                return s.data().choiceItems(s.kind(), s.ptsgsno, offset, limit, e);
            },
            &error);
        if (!rows)
            return failed(error);
        fillItems(s, *rows, -1);
    }
    s.update();
    return true;
}

bool touchItem(ChoiceScreen &s, gmenubtns &tile)
{
    switch (tile.pmode) {
    case 0:
        return touchSizeTile(s, tile);
    case 1:
    case 2:
        return touchChoiceTile(s, tile);
    default:
        return true;
    }
}

void connectChoiceRows(ChoiceScreen &s)
{
    for (TileContainer *c : s.findChildren<TileContainer *>()) {
        for (int i = 1; i <= c->tileCount(); ++i) {
            if (auto *set = c->tileAs<ChoiceSetTile>(i))
                QObject::connect(set, &MenuBookTile::touched, &s, [&s, set] { openSet(s, *set); });
            else if (auto *item = c->tileAs<gmenubtns>(i))
                QObject::connect(item, &MenuBookTile::touched, &s, [&s, item] { touchItem(s, *item); });
        }
        if (auto *p = qobject_cast<pointbtn *>(c->point1()))
            QObject::connect(p, &pointbtn::turned, &s, [&s, p](bool forward) { turnRow(s, *p, forward); });
    }
}

} // namespace touchkit
