/*
 * Stateless integer arithmetic that turns row counts and page numbers into page counts, offsets
 * and limits.
 */
#include "touchkit/menubook/paging.h"

namespace touchkit {

int pageCount(int rows, int tiles)
{
    const int perPage = pageRows(tiles);
    // Adding perPage - 1 rounds up: 20 rows at 9 a page give 28 / 9 = 3.
    return rows <= 0 || perPage <= 0 ? 0 : (rows + perPage - 1) / perPage;
}

int pageOffset(int page, int tiles)
{
    return pageRows(tiles) * (page > 1 ? page - 1 : 0);
}

int pageRows(int tiles)
{
    return tiles - 1;
}

int firstFillRows(int pageCount, int tiles)
{
    return pageCount > 1 ? tiles - 1 : tiles;
}

int nextPage(int page, int pageCount)
{
    return page < pageCount ? page + 1 : page;
}

int previousPage(int page)
{
    return page > 1 ? page - 1 : page;
}

} // namespace touchkit
