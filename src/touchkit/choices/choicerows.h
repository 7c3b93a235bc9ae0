#pragma once

namespace touchkit {

class ChoiceScreen;
class ChoiceSetTile;
class gmenubtns;
class pointbtn;

// The rows of a choice screen at work: each call reads the screen's properties and the touch tables, rewrites the
// tiles of a row and the choice state, and is false when a query failed (after its message) or, for an item touch,
// when the set's limit refused it ("S 最多只能選" n "項", nothing changed).

// The size row: one tile per size of the dish (pmode 0, its key and price), marked from the size choice.
bool fillSizeRow(ChoiceScreen &screen);
// The set or group row's first page: page count and page 1, point1 with ppmode 2 when there is more than one page.
bool fillSetRow(ChoiceScreen &screen);
// A touch on a set or group tile: it becomes the open set; the item row is reset and shows the set's first page,
// the items chosen in the memo marked (a combo item with its quantity). An empty set leaves the row hidden.
bool openSet(ChoiceScreen &screen, const ChoiceSetTile &tile);
// A page turn of the set or group row (ppmode 2) or of the item row (3): next up to the page count, back down to 1;
// next resets the set and group tiles' look, back keeps it; items are marked from the memo on every page. The open
// set and the choices stay. Another ppmode only redraws.
bool turnRow(ChoiceScreen &screen, const pointbtn &control, bool forward);
// A touch on an item tile: the size, seasoning or combo choice turned within the set's limits, the row marked
// again, and the texts and extra prices of everything chosen worked out anew into the state and the text boxes.
bool touchItem(ChoiceScreen &screen, gmenubtns &tile);
// Connects every tile and page-turn control of the screen's rows to the calls above.
void connectChoiceRows(ChoiceScreen &screen);

} // namespace touchkit
