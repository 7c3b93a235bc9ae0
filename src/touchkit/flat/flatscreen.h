#pragma once

#include "touchkit/flat/flatorder.h"
#include "touchkit/totals/ordertotals.h"

namespace touchkit {

class tsflat;
class tmenubtn;
class tamenubtn;
class tgmenubtn;
class pointbtnt;

// The touches of the flat ordering screen on its host: the books in kindctn, the dishes in goodctn, the tastes in
// menuctn. Each works on the host's shared state and tiles; false when a query failed (after its message), what was
// done before staying done.

// The host's first fills: the books whose showmk is 1 (N = pktotbtn; point1 with ppmode 1 when there is more than one
// page) and the tastes (N = pmtotbtn), each on its first page, the tastes of the current line marked.
bool fillFlatBooks(tsflat &host);
bool fillTastes(tsflat &host);
// A touch on a book: its book current and its first dishes by name (the first one's key current).
bool touchFlatBook(tsflat &host, const tmenubtn &tile);
// A touch on a taste: the taste put on the current line or taken off, the line (or its set meal's own line) priced
// again, the totals worked out. With no line the tiles switch and nothing is written.
bool touchTaste(tsflat &host, tamenubtn &tile);
// A touch on a dish: the dish ordered with its set meal's components (quantity from qtyadd when 2/392 is "1" and the
// tile's pimgmk), the totals worked out, the line shown on the customer display. False when no quantity was given.
bool orderFlatDish(tsflat &host, const tgmenubtn &tile);
// A page turn: pointbtnt's ppmode 1 the books, 2 the dishes, another only redraws; a tapointbtn the tastes.
bool turnFlatPage(tsflat &host, const pointbtnt &control, bool forward);
// The taste tiles marked from lcGnow_omemo.
void markTastes(tsflat &host);
// The order's totals: amount, discount, tax and total by the kit's routine (the discount word of the screen), the
// total quantity into stextbox5; what the routine wrote.
totals::Totals flatTotals(tsflat &host, flat::Components components);
// Connects the touches of the three rows and their page-turn controls.
void connectFlatScreen(tsflat &host);

} // namespace touchkit
