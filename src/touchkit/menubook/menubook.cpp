/*
 * Drives the three levels of the menu book: a touched book refills kinds and dishes, a touched
 * kind refills dishes, and a page turn refills one level. The host carries the state between
 * touches: the current book, kind and dish, and a page count and page for each level. A fill runs
 * in a fixed order: reset the tiles, query through MenuBookFills, store the page state, show the
 * tiles, then refresh the prices. Later queries read the keys that earlier steps put on the host,
 * so the order matters. A failed query shows its message and ends the touch, leaving that level's
 * tiles hidden.
 */
#include "touchkit/menubook/menubook.h"

#include "framework/stdforms.h"
#include "runtime/msgbox.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/dishorderwindows.h"
#include "touchkit/menubook/fills.h"
#include "touchkit/menubook/paging.h"
#include "touchkit/menubook/tiles.h"

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

// One level of the menu book: its container, its tile count and its page state on the host.
struct Level
{
    const char16_t *container;
    TileLevel level;
    // These are pointers to members, so one constant Level serves whichever host is passed, and
    // host.*level.tiles reads the value at the time of use.
    int tshost::*tiles;
    int tshost::*pageCount;
    int tshost::*page;
};
constexpr Level kMenus{u"menuctn", TileLevel::Menu, &tshost::pmtotbtn, &tshost::ptsmpage, &tshost::ptsmpagen};
constexpr Level kKinds{u"kindctn", TileLevel::Kind, &tshost::pktotbtn, &tshost::ptskpage, &tshost::ptskpagen};
constexpr Level kDishes{u"goodctn", TileLevel::Dish, &tshost::pgtotbtn, &tshost::ptsgpage, &tshost::ptsgpagen};

// A control whose ppmode is still its initial 0 gets null here, which turnPage takes as nothing to
// turn.
const Level *levelOf(int ppmode)
{
    switch (ppmode) {
    case 1:
        return &kMenus;
    case 2:
        return &kKinds;
    case 3:
        return &kDishes;
    default:
        return nullptr;
    }
}

template <typename Tile> void resetTiles(tshost &host, const Level &level)
{
    TileContainer *c = host.container(QString::fromUtf16(level.container));
    if (!c)
        return;
    const TileLook look = resetLook(host.vars, level.level);
    // Tile numbers start at 1. A position where tileAs gives null is skipped.
    for (int i = 1; i <= host.*level.tiles; ++i)
        if (Tile *t = c->tileAs<Tile>(i))
            t->reset(look);
    // Hiding the control here lets showFill do nothing but show it, so a level without rows ends
    // up without a control.
    if (QWidget *p = c->point1())
        p->hide();
}

void resetLevel(tshost &host, const Level &level)
{
    // reset is not virtual and each tile class has its own, so the level has to pick the template
    // argument.
    switch (level.level) {
    case TileLevel::Menu:
        resetTiles<mmenubtn>(host, level);
        break;
    case TileLevel::Kind:
        resetTiles<kmenubtn>(host, level);
        break;
    case TileLevel::Dish:
        resetTiles<gmenubtn>(host, level);
        break;
    case TileLevel::Item: // not a level of the menu book
        break;
    }
}

// Puts a fill into the level's tiles. A first fill shows point1 with its level when there is more than one page; a
// page turn shows it as soon as one tile of the page is filled and leaves its ppmode.
void showFill(tshost &host, const Level &level, const ContainerFill &fill, bool firstFill)
{
    TileContainer *c = host.container(QString::fromUtf16(level.container));
    if (!c)
        return;
    // Entry 0 goes to tile 1. Tiles past the end of the fill are not touched, so resetLevel must
    // have hidden them first: 4 rows in 10 tiles show tiles 1 to 4 and leave the rest hidden.
    for (size_t i = 0; i < fill.tiles.size(); ++i) {
        QWidget *w = c->tile(int(i) + 1);
        if (auto *m = qobject_cast<mmenubtn *>(w))
            m->fill(fill.tiles[i]);
        else if (auto *k = qobject_cast<kmenubtn *>(w))
            k->fill(fill.tiles[i]);
        else if (auto *g = qobject_cast<gmenubtn *>(w))
            g->fill(fill.tiles[i]);
    }
    auto *point = qobject_cast<pointbtn *>(c->point1());
    if (!point)
        return;
    // Only a first fill sets ppmode. A page turn was started by a control that already carries it.
    if (firstFill) {
        if (fill.showPoint) {
            point->ppmode = fill.ppmode;
            point->show();
        }
    } else if (!fill.tiles.empty()) {
        point->show();
    }
}

// The refresh at the end of a touch: every dish tile shows its price.
void refresh(tshost &host)
{
    // Goes over hidden tiles too. Those were reset to a price of 0, so their price text becomes
    // empty.
    if (TileContainer *c = host.container(QString::fromUtf16(kDishes.container)))
        for (int i = 1; i <= c->tileCount(); ++i)
            if (auto *g = c->tileAs<gmenubtn>(i))
                g->refresh();
    host.update();
}

bool failed(const QString &error)
{
    runtime::msgbox(u"W"_s + error);
    return false;
}

// The dish fill for the book and kind of both touches.
bool fillDishes(tshost &host, MenuBookFills &fills)
{
    QString error;
    const auto dishes = fills.firstDishes(host.ptsmenuno, host.ptskno, host.pgtotbtn, &error);
    if (!dishes)
        return failed(error);
    host.ptsgpage = dishes->pageCount;
    host.ptsgpagen = 1;
    // The first dish shown becomes the current one. With no dishes, ptsgno keeps its earlier
    // value.
    if (!dishes->tiles.empty())
        host.ptsgno = dishes->tiles.front().dish;
    showFill(host, kDishes, *dishes, true);
    return true;
}

} // namespace

bool fillMenuBooks(tshost &host)
{
    // Resetting before the query means a failure leaves an empty container and not the old books.
    resetLevel(host, kMenus);
    MenuBookFills fills(host.data(), host.vars);
    QString error;
    const auto books = fills.firstBooks(host.pmtotbtn, &error);
    if (!books)
        return failed(error);
    host.ptsmpage = books->pageCount;
    host.ptsmpagen = 1;
    showFill(host, kMenus, *books, true);
    refresh(host);
    return true;
}

bool touchMenu(tshost &host, const mmenubtn &tile)
{
    // Set first, because both the kinds query and fillDishes take the book from the host.
    host.ptsmenuno = tile.ptsmenuno;
    resetLevel(host, kKinds);
    resetLevel(host, kDishes);
    MenuBookFills fills(host.data(), host.vars);
    QString error;
    const auto kinds = fills.firstKinds(host.ptsmenuno, host.pktotbtn, &error);
    if (!kinds)
        return failed(error);
    host.ptskpage = kinds->pageCount;
    host.ptskpagen = 1;
    if (!kinds->tiles.empty())
        host.ptskno = kinds->tiles.front().kind;
    showFill(host, kKinds, *kinds, true);
    // For a book without kinds this asks for the new book's dishes under the kind that was current
    // before. If it fails, the new kinds are already showing and stay.
    if (!fillDishes(host, fills))
        return false;
    refresh(host);
    return true;
}

bool touchKind(tshost &host, const kmenubtn &tile)
{
    // The book is taken from the tile together with the kind, so the two keys belong to the same
    // row.
    host.ptsmenuno = tile.ptsmenuno;
    host.ptskno = tile.ptskno;
    // Only the dishes are reset. The kind container stays on the page it was turned to.
    resetLevel(host, kDishes);
    MenuBookFills fills(host.data(), host.vars);
    if (!fillDishes(host, fills))
        return false;
    refresh(host);
    return true;
}

bool turnPage(tshost &host, const pointbtn &control, bool forward)
{
    const Level *level = levelOf(control.ppmode);
    if (!level) {
        refresh(host);
        return true;
    }
    resetLevel(host, *level);
    const int tiles = host.*level->tiles;
    const int pages = host.*level->pageCount;
    // A reference into the host, so the new page is stored before the query runs and stays stored
    // if the query fails. Going forward from page 2 of 3 gives 3; going forward again stays at 3
    // and reads that page anew.
    int &page = host.*level->page;
    page = forward ? nextPage(page, pages) : previousPage(page);
    MenuBookFills fills(host.data(), host.vars);
    QString error;
    std::optional<ContainerFill> fill;
    switch (level->level) {
    case TileLevel::Menu:
        fill = fills.bookPage(page, pages, tiles, &error);
        break;
    case TileLevel::Kind:
        fill = fills.kindPage(host.ptsmenuno, page, pages, tiles, &error);
        break;
    case TileLevel::Dish:
        fill = fills.dishPage(host.ptsmenuno, host.ptskno, page, pages, tiles, &error);
        break;
    case TileLevel::Item: // not a level of the menu book
        break;
    }
    if (!fill)
        return failed(error);
    showFill(host, *level, *fill, false);
    refresh(host);
    return true;
}

// Call it once for a host: a second call would add a second set of connections, and each touch
// would then run twice. Tiles added to a container afterwards are not connected.
void connectMenuBook(tshost &host)
{
    for (const Level *level : {&kMenus, &kKinds, &kDishes}) {
        TileContainer *c = host.container(QString::fromUtf16(level->container));
        if (!c)
            continue;
        for (int i = 1; i <= c->tileCount(); ++i) {
            // The lambda keeps the tile and not its keys, so a touch uses the keys of the latest
            // fill. With the host as context, the connection ends when the host is destroyed.
            if (auto *m = c->tileAs<mmenubtn>(i))
                QObject::connect(m, &MenuBookTile::touched, &host, [&host, m] { touchMenu(host, *m); });
            else if (auto *k = c->tileAs<kmenubtn>(i))
                QObject::connect(k, &MenuBookTile::touched, &host, [&host, k] { touchKind(host, *k); });
            else if (auto *g = c->tileAs<gmenubtn>(i))
                QObject::connect(g, &MenuBookTile::touched, &host, [&host, g] { orderDish(host, *g); });
        }
        if (auto *p = qobject_cast<pointbtn *>(c->point1()))
            QObject::connect(p, &pointbtn::turned, &host, [&host, p](bool forward) { turnPage(host, *p, forward); });
    }
}

} // namespace touchkit
