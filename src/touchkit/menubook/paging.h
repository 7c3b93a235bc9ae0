#pragma once

// The page arithmetic every tile container of the kit shares. A container holds N tiles (N at least 2) and its
// page-turn control; a page shows at most N - 1 rows, so tile N stays hidden.
namespace touchkit {

// T = ceiling(R / (N - 1)); 0 rows give 0 pages.
int pageCount(int rows, int tiles);
// The rows a page starts after: (N - 1)(p - 1).
int pageOffset(int page, int tiles);
// The rows a page takes: N - 1.
int pageRows(int tiles);
// The rows a first fill asks for: N - 1 when there is more than one page, else N (then at most N - 1 exist).
int firstFillRows(int pageCount, int tiles);
// The next page: p + 1 below T, else p (the last page is shown again).
int nextPage(int page, int pageCount);
// The previous page: p - 1 above 1, else p (the first page is shown again).
int previousPage(int page);

} // namespace touchkit
