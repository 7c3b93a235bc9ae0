/*
 * Turns rows of the touch tables into the contents of one container's tiles, without touching a
 * widget. A first fill counts the rows, derives the page count and reads the first page; a page
 * fill reads at the page's offset and hands back the page count it was given. Both paths go
 * through the same tile builder for their level, so a dish gets its price and look by one rule on
 * either path. An empty optional means a query failed and is passed straight up, while a fill
 * without tiles is a success that found no rows.
 */
#include "touchkit/menubook/fills.h"

#include "touchkit/menubook/paging.h"
#include "touchkit/tables/touchdata.h"

namespace touchkit {

namespace {

// The container's fill around its tiles: the page-turn control shows with the level when there is more than one
// page and a tile was filled.
ContainerFill containerOf(std::vector<TileFill> tiles, int pageCount, int page, int ppmode)
{
    ContainerFill fill;
    fill.pageCount = pageCount;
    fill.page = page;
    fill.showPoint = pageCount > 1 && !tiles.empty();
    fill.ppmode = ppmode;
    // The move has to follow the showPoint line, which still asks tiles whether it is empty.
    fill.tiles = std::move(tiles);
    return fill;
}

// A first fill: the count, the page count, then the rows of the first page.
template <typename Count, typename Take>
std::optional<ContainerFill> firstFill(int tiles, int ppmode, Count count, Take take, QString *error)
{
    // The count and the rows come from two separate queries, so the table may change between them.
    // The page count follows the count alone.
    const std::optional<int> rows = count(error);
    if (!rows)
        return std::nullopt;
    // With 10 tiles, 9 rows give 1 page and the query asks for up to 10 rows; if a tenth was added
    // since the count, the resize below cuts it off. 25 rows give 3 pages and the query asks for
    // 9.
    const int pages = pageCount(*rows, tiles);
    auto filled = take(0, firstFillRows(pages, tiles), error);
    if (!filled)
        return std::nullopt;
    // At most N - 1 tiles, whatever was added since the count.
    if (int(filled->size()) > pageRows(tiles))
        filled->resize(size_t(pageRows(tiles)));
    return containerOf(std::move(*filled), pages, 1, ppmode);
}

} // namespace

std::optional<ContainerFill> MenuBookFills::firstBooks(int tiles, QString *error)
{
    return firstFill(
        tiles, 1, [&](QString *e) { return m_data.countBooks(e); },
        [&](int offset, int limit, QString *e) { return bookTiles(offset, limit, e); }, error);
}

std::optional<ContainerFill> MenuBookFills::firstKinds(const QString &book, int tiles, QString *error)
{
    return firstFill(
        tiles, 2, [&](QString *e) { return m_data.countKinds(book, e); },
        [&](int offset, int limit, QString *e) { return kindTiles(book, offset, limit, e); }, error);
}

std::optional<ContainerFill> MenuBookFills::firstDishes(const QString &book, int kind, int tiles, QString *error)
{
    return firstFill(
        tiles, 3, [&](QString *e) { return m_data.countDishes(book, kind, e); },
        [&](int offset, int limit, QString *e) { return dishTiles(book, kind, offset, limit, e); }, error);
}

std::optional<ContainerFill> MenuBookFills::bookPage(int page, int pageCount, int tiles, QString *error)
{
    // With 10 tiles, page 3 skips 9 * 2 = 18 rows and takes up to 9, the 19th to the 27th. A page
    // past the end of the rows gives an empty tile list, not a failure.
    auto filled = bookTiles(pageOffset(page, tiles), pageRows(tiles), error);
    if (!filled)
        return std::nullopt;
    // The page count is not worked out again here, so rows added or removed since the first fill
    // do not change it.
    return containerOf(std::move(*filled), pageCount, page, 1);
}

std::optional<ContainerFill> MenuBookFills::kindPage(const QString &book, int page, int pageCount, int tiles,
                                                     QString *error)
{
    auto filled = kindTiles(book, pageOffset(page, tiles), pageRows(tiles), error);
    if (!filled)
        return std::nullopt;
    return containerOf(std::move(*filled), pageCount, page, 2);
}

std::optional<ContainerFill> MenuBookFills::dishPage(const QString &book, int kind, int page, int pageCount, int tiles,
                                                     QString *error)
{
    auto filled = dishTiles(book, kind, pageOffset(page, tiles), pageRows(tiles), error);
    if (!filled)
        return std::nullopt;
    return containerOf(std::move(*filled), pageCount, page, 3);
}

std::optional<std::vector<TileFill>> MenuBookFills::bookTiles(int offset, int limit, QString *error)
{
    const auto rows = m_data.books(offset, limit, error);
    if (!rows)
        return std::nullopt;
    std::vector<TileFill> out;
    for (const BookRow &r : *rows) {
        TileFill t;
        t.caption = r.tsmname;
        t.tsmno = r.tsmno;
        t.look = rowLook(m_vars, TileLevel::Menu, r.tsmcolor, ownFont(m_vars, r.tsmfont), r.tsmbcolor);
        out.push_back(std::move(t));
    }
    return out;
}

std::optional<std::vector<TileFill>> MenuBookFills::kindTiles(const QString &book, int offset, int limit,
                                                              QString *error)
{
    const auto rows = m_data.kinds(book, offset, limit, error);
    if (!rows)
        return std::nullopt;
    std::vector<TileFill> out;
    for (const KindRow &r : *rows) {
        TileFill t;
        t.caption = r.mkdname;
        t.tsmno = r.tsmno;
        // A kind row's own key is its pkno. A dish row names its kind in kpkno instead, and its
        // pkno is the dish key.
        t.kind = r.pkno;
        t.look = rowLook(m_vars, TileLevel::Kind, r.tskcolor, ownFont(m_vars, r.tskfont), r.tskbcolor);
        out.push_back(std::move(t));
    }
    return out;
}

std::optional<std::vector<TileFill>> MenuBookFills::dishTiles(const QString &book, int kind, int offset, int limit,
                                                              QString *error)
{
    // All dishes of one call share a kind, so its look is read once, before the rows. Without it
    // the whole fill fails, even if the dishes could be read.
    const std::optional<KindLook> kindLook = m_data.kindLook(book, kind, error);
    if (!kindLook)
        return std::nullopt;
    const auto rows = m_data.dishes(book, kind, offset, limit, error);
    if (!rows)
        return std::nullopt;
    // The goods numbers are gathered in row order, with repeats and blanks kept, so that one call
    // prices the whole page and each price can be matched to its row by position.
    QStringList goods;
    for (const DishRow &r : *rows)
        goods << r.goodno;
    const auto prices = m_data.goodsListPrices(goods, error);
    if (!prices)
        return std::nullopt;
    std::vector<TileFill> out;
    for (size_t i = 0; i < rows->size(); ++i) {
        const DishRow &r = (*rows)[i];
        TileFill t;
        // The caption is trimmed when the tile shows it, while goodname keeps the text as read.
        t.caption = r.goodname2;
        t.goodname = r.goodname2;
        t.goodno = r.goodno;
        t.tsmno = r.tsmno;
        t.kind = r.kpkno;
        t.dish = r.pkno;
        // Relies on goodsListPrices giving one price for each number passed, in the same order. A
        // shorter or reordered answer would break this index.
        const engine::Decimal goodsPrice = (*prices)[i];
        // Zero counts as having no goods price: 0 with a dish price of 120 gives 120, while 150
        // with 120 gives 150.
        t.price = goodsPrice.isZero() ? r.listprice : goodsPrice;
        // The row's own colour and font are passed together with those of the kind, which the book
        // and kind tiles have no counterpart for.
        t.look = rowLook(m_vars, TileLevel::Dish, dishColour(r.tsgcolor, kindLook->tskcolor),
                         dishFont(m_vars, r.tsgfont, kindLook->tskfont), r.tsgbcolor);
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace touchkit
