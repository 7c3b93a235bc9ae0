#pragma once

namespace touchkit {

class tshost;
class mmenubtn;
class kmenubtn;
class pointbtn;

// The menu book on a touch host: the containers menuctn (mbtn, menu books), kindctn (kbtn, kinds) and goodctn (gbtn,
// dishes), each with its point1. Each call works on the host's shared state and tiles; false when a query failed
// (after its message), what was done before it staying done.

// The host's first fill of the menu books (N = pmtotbtn; point1 with ppmode 1 when there is more than one page).
bool fillMenuBooks(tshost &host);
// A touch on a menu tile: its book current, the kinds and dishes reset, the book's first kinds (its first kind
// current, kept for a book without kinds) and that kind's first dishes.
bool touchMenu(tshost &host, const mmenubtn &tile);
// A touch on a kind tile: its book and kind current, the kind's first dishes.
bool touchKind(tshost &host, const kmenubtn &tile);
// A page turn of the control's level (its ppmode): the next page up to the page count, or the previous page down to
// 1, shown again when it stays. Another ppmode only redraws.
bool turnPage(tshost &host, const pointbtn &control, bool forward);
// Connects the touches of every menu, kind and dish container tile and the page-turn controls to the calls above.
void connectMenuBook(tshost &host);

} // namespace touchkit
