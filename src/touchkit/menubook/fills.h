#pragma once

#include "engine/decimal.h"
#include "touchkit/host/hostvariables.h"
#include "touchkit/menubook/appearance.h"

#include <QString>

#include <optional>
#include <vector>

namespace touchkit {

class TouchData;

// What one tile of the menu book shows and keeps, without the widget: the caption, the keys of its row, for a dish
// its goods and price, and its look.
struct TileFill
{
    QString caption;
    QString tsmno; // the menu book
    int kind = 0;  // the kind key (kinds and dishes)
    int dish = 0;  // the dish key (dishes)
    QString goodno, goodname;
    engine::Decimal price;
    TileLook look;
};

// A container's rows for one showing: the tiles in order (at most N - 1), the page count and page the fill leaves,
// and whether the page-turn control shows (with its level, ppmode).
struct ContainerFill
{
    int pageCount = 0;
    int page = 1;
    std::vector<TileFill> tiles;
    bool showPoint = false;
    int ppmode = 0;
};

// The fills of the menu book's three levels from the touch tables. A first fill counts the rows, works the page
// count out and takes the first page; a page fill takes page `page` of a list whose page count the first fill set
// (shown again as it is read now; a page without rows shows nothing). A dish is priced at its goods' list price,
// else (no goods, or a list price of 0) at its own, on every page.
class MenuBookFills
{
public:
    MenuBookFills(TouchData &data, const HostVariables &vars) : m_data(data), m_vars(vars) {}

    std::optional<ContainerFill> firstBooks(int tiles, QString *error = nullptr);
    std::optional<ContainerFill> firstKinds(const QString &book, int tiles, QString *error = nullptr);
    std::optional<ContainerFill> firstDishes(const QString &book, int kind, int tiles, QString *error = nullptr);

    std::optional<ContainerFill> bookPage(int page, int pageCount, int tiles, QString *error = nullptr);
    std::optional<ContainerFill> kindPage(const QString &book, int page, int pageCount, int tiles,
                                          QString *error = nullptr);
    std::optional<ContainerFill> dishPage(const QString &book, int kind, int page, int pageCount, int tiles,
                                          QString *error = nullptr);

private:
    std::optional<std::vector<TileFill>> bookTiles(int offset, int limit, QString *error);
    std::optional<std::vector<TileFill>> kindTiles(const QString &book, int offset, int limit, QString *error);
    std::optional<std::vector<TileFill>> dishTiles(const QString &book, int kind, int offset, int limit,
                                                   QString *error);

    TouchData &m_data;
    const HostVariables &m_vars;
};

} // namespace touchkit
