/*
 * Runs the touches of the flat ordering screen, where books, dishes and tastes stand side by side
 * as three rows of tiles. Touching a book fills the dish row, touching a dish appends order lines,
 * and touching a taste rewrites the current line's taste list and prices. Page state, the chosen
 * book and the current taste list live on the host, while the order itself lives in the cursors
 * outp_v and opitem_v. After the order changes, flatTotals has to run before the customer display,
 * which shows its amount due. connectFlatScreen ties the tiles to these handlers.
 */
#include "touchkit/flat/flatscreen.h"

#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "touchkit/display/displayport.h"
#include "touchkit/flat/flattiles.h"
#include "touchkit/flat/tsflat.h"
#include "touchkit/menubook/appearance.h"
#include "touchkit/menubook/paging.h"
#include "touchkit/totals/ordertotals.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit {

namespace {

// A row of the flat screen: its container, its tile count and its page state on the host.
struct Row
{
    // The members are named by pointer so that one set of helpers can serve all three rows,
    // reading and writing the page state on whichever host is passed.
    const char16_t *container;
    int tshost::*tiles;
    int tshost::*pageCount;
    int tshost::*page;
};
// These three objects also serve as identities: resetRow and turnFlatPage compare addresses, so a
// Row has to be passed by reference or pointer. A copy of kBooks would be handled as the taste
// row.
constexpr Row kBooks{u"kindctn", &tshost::pktotbtn, &tshost::ptskpage, &tshost::ptskpagen};
constexpr Row kDishes{u"goodctn", &tshost::pgtotbtn, &tshost::ptsgpage, &tshost::ptsgpagen};
constexpr Row kTastes{u"menuctn", &tshost::pmtotbtn, &tshost::ptsmpage, &tshost::ptsmpagen};

// Returns false so that a handler can show the message and leave in one statement, `return
// failed(error)`.
bool failed(const QString &error)
{
    runtime::msgbox(u"W"_s + error);
    return false;
}

TileContainer *containerOf(const tsflat &host, const Row &row)
{
    return host.container(QString::fromUtf16(row.container));
}

// Tiles are numbered from 1 in their container. A number without a tile of the right type is
// skipped, so an index in the returned list equals the tile number less one only while there are
// no gaps.
template <typename Tile> QList<Tile *> tilesOf(const tsflat &host, const Row &row)
{
    QList<Tile *> out;
    if (TileContainer *c = containerOf(host, row))
        for (int i = 1; i <= host.*row.tiles; ++i)
            if (Tile *t = c->tileAs<Tile>(i))
                out << t;
    return out;
}

void hidePoint(const tsflat &host, const Row &row)
{
    if (TileContainer *c = containerOf(host, row); c && c->point1())
        c->point1()->hide();
}

// Hides and empties every tile of the row, and hides its page control. It runs before each fill
// because the fills touch just the tiles they have rows for: a short last page would otherwise
// keep the tiles of the page before. An emptied dish tile has no pgoodname, which orderFlatDish
// takes as nothing to order.
void resetRow(tsflat &host, const Row &row)
{
    if (&row == &kBooks) {
        for (tmenubtn *t : tilesOf<tmenubtn>(host, row)) {
            t->hide();
            t->gname()->setText(QString());
            t->ptsmenuno.clear();
            t->applyLook(resetLook(host.vars, TileLevel::Kind));
        }
    } else if (&row == &kDishes) {
        for (tgmenubtn *t : tilesOf<tgmenubtn>(host, row)) {
            t->hide();
            t->gname()->setText(QString());
            t->ptsmenuno.clear();
            t->pgoodname.clear();
            t->ptsgno = 0;
            t->pprice = Decimal();
            t->applyLook(resetLook(host.vars, TileLevel::Dish));
        }
    } else {
        for (tamenubtn *t : tilesOf<tamenubtn>(host, row)) {
            t->hide();
            t->gname()->setText(QString());
            t->pshowname.clear();
            t->ptasteno.clear();
            t->paddprice = Decimal();
            t->pselect = false;
            // A taste keeps its back colour.
            TileLook look = resetLook(host.vars, TileLevel::Menu);
            look.backColour = t->look().backColour;
            t->applyLook(look);
        }
    }
    hidePoint(host, row);
}

// Shows point1 after a fill: a first fill with its level when there is more than one page, a page turn as soon as
// one tile of the page is filled (its ppmode left).
void showPoint(const tsflat &host, const Row &row, int filled, bool firstFill, int ppmode)
{
    // The cast gives null for a missing control or one of another class, and the row then simply
    // has no paging to show.
    TileContainer *c = containerOf(host, row);
    auto *point = c ? qobject_cast<pointbtnt *>(c->point1()) : nullptr;
    if (!point)
        return;
    if (firstFill) {
        // The page count must already be on the host here, so the callers set it before they fill.
        // The ppmode stored now is what turnFlatPage later reads to tell books from dishes.
        if (host.*row.pageCount > 1) {
            point->ppmode = ppmode;
            point->show();
        }
    } else if (filled > 0) {
        point->show();
    }
}

int fillBooks(tsflat &host, const std::vector<BookRow> &books)
{
    const QList<tmenubtn *> tiles = tilesOf<tmenubtn>(host, kBooks);
    int n = 0;
    // Three limits apply: the rows read, the tiles that exist and the rows a page holds. The count
    // returned tells showPoint whether a turned page has anything on it.
    for (; n < int(books.size()) && n < tiles.size() && n < pageRows(host.pktotbtn); ++n) {
        tmenubtn *t = tiles[n];
        t->gname()->setText(books[size_t(n)].tsmname.trimmed());
        t->ptsmenuno = books[size_t(n)].tsmno;
        t->applyLook(resetLook(host.vars, TileLevel::Kind));
        t->show();
    }
    return n;
}

int fillDishes(tsflat &host, const std::vector<FlatDishRow> &dishes)
{
    const QList<tgmenubtn *> tiles = tilesOf<tgmenubtn>(host, kDishes);
    int n = 0;
    for (; n < int(dishes.size()) && n < tiles.size() && n < pageRows(host.pgtotbtn); ++n) {
        tgmenubtn *t = tiles[n];
        const FlatDishRow &d = dishes[size_t(n)];
        t->gname()->setText(d.goodname.trimmed());
        // The tile keeps the untrimmed name and the dish's key beside the text it shows, because
        // orderFlatDish works from these properties and not from the label.
        t->pgoodname = d.goodname;
        t->ptsmenuno = d.tsmno;
        t->ptsgno = d.pkno;
        t->pprice = d.saleprice;
        t->applyLook(resetLook(host.vars, TileLevel::Dish));
        t->show();
    }
    return n;
}

int fillTasteTiles(tsflat &host, const std::vector<TasteRow> &tastes)
{
    const QList<tamenubtn *> tiles = tilesOf<tamenubtn>(host, kTastes);
    int n = 0;
    for (; n < int(tastes.size()) && n < tiles.size() && n < pageRows(host.pmtotbtn); ++n) {
        tamenubtn *t = tiles[n];
        t->pshowname = tastes[size_t(n)].taname.trimmed();
        t->ptasteno = tastes[size_t(n)].tasteno;
        t->paddprice = tastes[size_t(n)].taprice;
        t->show();
    }
    // Marking comes after the codes are on the tiles, since it compares each tile's ptasteno with
    // the current taste list. This keeps the selection right when the tastes are paged.
    markTastes(host);
    return n;
}

// The end of a touch: every tile of the screen shows its properties, the host is redrawn.
void refreshScreen(tsflat &host)
{
    for (tmenubtn *t : tilesOf<tmenubtn>(host, kBooks))
        t->refresh();
    for (tgmenubtn *t : tilesOf<tgmenubtn>(host, kDishes))
        t->refresh();
    for (tamenubtn *t : tilesOf<tamenubtn>(host, kTastes))
        t->refresh();
    for (const Row *row : {&kBooks, &kDishes, &kTastes})
        if (TileContainer *c = containerOf(host, *row))
            if (auto *p = qobject_cast<pointbtnt *>(c->point1()))
                p->refresh();
    host.update();
}

Decimal decimalOf(const QVariant &v)
{
    // A value that can't be converted counts as 0, so the readers below need no check of their
    // own.
    return engine::toDecimal(v).value_or(Decimal());
}

// Copies the whole view into plain rows for the rules in flat. Row i of the result is row i of the
// cursor, and touchTaste relies on that when it writes changed rows back by position.
std::vector<flat::FlatLine> readLines(engine::ViewCursor &lines)
{
    const auto field = [&](const char16_t *name) { return lines.fieldIndex(QString::fromUtf16(name)); };
    const int pkno = field(u"pkno"), bpkno = field(u"bpkno"), okind = field(u"okind"), name = field(u"goodname2"),
              omemo = field(u"omemo"), rem = field(u"rem"), qty = field(u"tradeqty"), price = field(u"saleprice"),
              price2 = field(u"saleprice2"), oadd = field(u"oaddpri"), padd = field(u"paddpri");
    std::vector<flat::FlatLine> out;
    const qint64 n = lines.rowCount();
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        flat::FlatLine l;
        l.pkno = decimalOf(lines.valueAt(i, pkno)).unitsAt(0);
        l.bpkno = decimalOf(lines.valueAt(i, bpkno)).unitsAt(0);
        l.okind = lines.valueAt(i, okind).toString();
        l.goodname2 = lines.valueAt(i, name).toString();
        l.omemo = lines.valueAt(i, omemo).toString();
        l.rem = lines.valueAt(i, rem).toString();
        l.tradeqty = decimalOf(lines.valueAt(i, qty));
        l.saleprice = decimalOf(lines.valueAt(i, price));
        l.saleprice2 = decimalOf(lines.valueAt(i, price2));
        l.oaddpri = decimalOf(lines.valueAt(i, oadd));
        l.paddpri = decimalOf(lines.valueAt(i, padd));
        out.push_back(l);
    }
    return out;
}

// Sets fields of the current line; false (after the message naming the field) when a value does not fit.
bool setFields(engine::ViewCursor &lines, std::initializer_list<std::pair<const char16_t *, QVariant>> values)
{
    // Fields are set in the order given and the first refusal stops the loop. Those set before it
    // stay set, which is why orderFlatDish deletes its new lines after a refusal.
    for (const auto &[field, value] : values) {
        QString error;
        if (!lines.setValue(lines.fieldIndex(QString::fromUtf16(field)), value, &error)) {
            runtime::msgbox(u"W欄位 %1 的值不合:%2"_s.arg(QString::fromUtf16(field), error));
            return false;
        }
    }
    return true;
}

// The grid shows the lines again with the focus in it, on the line of `position` (the last for -1).
void showGrid(tsflat &host, int position)
{
    framework::xbrowse *grid = host.xbrowse1();
    engine::ViewCursor *lines = host.session()->viewCursor(u"opitem_v"_s);
    // The model is reloaded before a cell is activated, so that a row appended or deleted since
    // the last showing is known to the grid.
    grid->model()->reload();
    if (!lines || lines->rowCount() == 0) {
        grid->grid1()->setFocus();
        return;
    }
    // Positions count from 0: with four lines, -1 leads to row 3. An empty order has returned
    // above, so the row can't become negative here.
    const int row = position >= 0 ? position : int(lines->rowCount()) - 1;
    grid->grid1()->setFocus();
    grid->grid1()->activateCell(row, 1);
    // The grid's cell and the cursor are both put on the row before the host follows the current
    // line.
    lines->goPosition(row);
    host.followCurrentLine();
}

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// The customer display of a flat dish order: the line just ordered and the amount due.
void showOnDisplay(tsflat &host, engine::ViewCursor &lines, const Decimal &due)
{
    if (runtime::getmark(300, 1) != u"1"_s)
        return;
    const int amountDecimals = runtime::amountDecimals();
    // Quantity, price and name come from the line the cursor stands on, so the caller has to
    // position it first.
    const Decimal quantity = decimalOf(lines.value(lines.fieldIndex(u"tradeqty"_s)));
    const Decimal price = decimalOf(lines.value(lines.fieldIndex(u"saleprice"_s)));
    pole::Values v;
    // The name in its field's full width.
    v.name = engine::big5::pad(lines.value(lines.fieldIndex(u"goodname2"_s)).toString(), 60);
    v.quantity = quantity;
    v.amount = database::rules::lineAmount(quantity, price, amountDecimals);
    v.total = due;
    v.quantityDecimals = runtime::quantityDecimals();
    v.amountDecimals = amountDecimals;
    const QString kind = runtime::getmark(387, 1);
    // Kind "2" is the numeric display on a port object of its own, which may be absent. It shows
    // one number, the unit price with code '1' or the amount due with code '2', and returns before
    // the port test that the text layouts need.
    if (kind == u"2"_s) {
        if (CustomerDisplayPort *numeric = host.qvmscom2()) {
            const bool unitPrice = runtime::getNmark(u'0', 171, 1) == u"0"_s;
            writeNumericDisplay(*numeric,
                                unitPrice ? pole::numericValue(price, runtime::priceDecimals())
                                          : pole::numericValue(due, amountDecimals),
                                unitPrice ? '1' : '2');
        }
        return;
    }
    if (!testDisplayPort(host.qvmscom(), host.pdispport))
        return;
    // Kind "0" gets layout C4 at width 30 and kind "1" layout E1 at width 20. With another kind
    // the port has been tested but nothing is written.
    if (kind == u"0"_s) {
        v.width = 30;
        writeLayout(host.qvmscom(), host.pdispport, pole::Layout::C4, v);
    } else if (kind == u"1"_s) {
        v.width = 20;
        writeLayout(host.qvmscom(), host.pdispport, pole::Layout::E1, v);
    }
}

} // namespace

void markTastes(tsflat &host)
{
    for (tamenubtn *t : tilesOf<tamenubtn>(host, kTastes)) {
        // The selection is derived from the list and never kept apart from it, so this can be
        // called after any change of lcGnow_omemo. A blank list selects nothing.
        t->pselect = !host.lcGnow_omemo.trimmed().isEmpty() && flat::hasTaste(host.lcGnow_omemo, t->ptasteno);
        t->refresh();
    }
}

bool fillFlatBooks(tsflat &host)
{
    resetRow(host, kBooks);
    QString error;
    const std::optional<int> count = host.data().countFlatBooks(&error);
    if (!count)
        return failed(error);
    // The page count goes to the host first because both the number of rows to read and the
    // showing of the page control depend on it.
    host.ptskpage = pageCount(*count, host.pktotbtn);
    host.ptskpagen = 1;
    const auto books = host.data().flatBooks(0, firstFillRows(host.ptskpage, host.pktotbtn), &error);
    if (!books)
        return failed(error);
    showPoint(host, kBooks, fillBooks(host, *books), true, 1);
    refreshScreen(host);
    return true;
}

bool fillTastes(tsflat &host)
{
    resetRow(host, kTastes);
    QString error;
    const std::optional<int> count = host.data().countTastes(&error);
    if (!count)
        return failed(error);
    host.ptsmpage = pageCount(*count, host.pmtotbtn);
    host.ptsmpagen = 1;
    const auto tastes = host.data().tastes(0, firstFillRows(host.ptsmpage, host.pmtotbtn), &error);
    if (!tastes)
        return failed(error);
    // Tastes pass 0 as ppmode: turnFlatPage knows their control by its class and doesn't look at
    // the mode.
    showPoint(host, kTastes, fillTasteTiles(host, *tastes), true, 0);
    refreshScreen(host);
    return true;
}

bool touchFlatBook(tsflat &host, const tmenubtn &tile)
{
    // The book is kept on the host because a later page turn has only the control to go by and
    // reads the dishes of this book again.
    host.ptsmenuno = tile.ptsmenuno;
    resetRow(host, kDishes);
    QString error;
    const std::optional<int> count = host.data().countFlatDishes(host.ptsmenuno, &error);
    if (!count)
        return failed(error);
    host.ptsgpage = pageCount(*count, host.pgtotbtn);
    host.ptsgpagen = 1;
    const auto dishes = host.data().flatDishes(host.ptsmenuno, 0, firstFillRows(host.ptsgpage, host.pgtotbtn), &error);
    if (!dishes)
        return failed(error);
    // The first dish of the book becomes the host's current one. A book without dishes leaves the
    // former ptsgno in place.
    if (!dishes->empty())
        host.ptsgno = dishes->front().pkno;
    showPoint(host, kDishes, fillDishes(host, *dishes), true, 2);
    refreshScreen(host);
    return true;
}

bool turnFlatPage(tsflat &host, const pointbtnt &control, bool forward)
{
    // The class is tested before the mode, so a taste control is recognised whatever its ppmode. A
    // control of another class with a mode other than 1 or 2 belongs to no row, and the touch ends
    // with a redraw.
    const Row *row = qobject_cast<const tapointbtn *>(&control) ? &kTastes
                     : control.ppmode == 1                      ? &kBooks
                     : control.ppmode == 2                      ? &kDishes
                                                                : nullptr;
    if (!row) {
        refreshScreen(host);
        return true;
    }
    resetRow(host, *row);
    const int tiles = host.*row->tiles;
    // A reference into the host, so that the new page number is stored by the assignment below and
    // the next turn starts from it.
    int &page = host.*row->page;
    page = forward ? nextPage(page, host.*row->pageCount) : previousPage(page);
    const int offset = pageOffset(page, tiles), limit = pageRows(tiles);
    QString error;
    int filled = 0;
    if (row == &kBooks) {
        const auto books = host.data().flatBooks(offset, limit, &error);
        if (!books)
            return failed(error);
        filled = fillBooks(host, *books);
    } else if (row == &kDishes) {
        const auto dishes = host.data().flatDishes(host.ptsmenuno, offset, limit, &error);
        if (!dishes)
            return failed(error);
        filled = fillDishes(host, *dishes);
    } else {
        const auto tastes = host.data().tastes(offset, limit, &error);
        if (!tastes)
            return failed(error);
        filled = fillTasteTiles(host, *tastes);
    }
    // This is not a first fill, so the 0 is ignored and the control keeps the ppmode it was given
    // then.
    showPoint(host, *row, filled, false, 0);
    refreshScreen(host);
    return true;
}

// Computes the order's totals, writes them to the host and shows the quantity in stextbox5. The
// quantity is counted apart from the amounts because the way to tell a component depends on the
// touch: taste touches pass ByDash, dish orders ByAttachWord. The result is returned so that
// orderFlatDish can take the amount due from it.
totals::Totals flatTotals(tsflat &host, flat::Components components)
{
    const flat::LineWords words = host.words();
    totals::TotalsInput in = totals::inputOf(host);
    // The kit's routine sums the lines marked "折": the screen's discount word marks them here.
    for (totals::TotalLine &l : in.lines)
        l.okind = l.okind.trimmed() == words.discount ? u"折"_s : QString();
    const totals::Totals t = totals::compute(in);
    totals::writeTotals(host, t, in.amountDecimals);
    engine::ViewCursor *lines = host.session()->viewCursor(u"opitem_v"_s);
    const Decimal quantity =
        lines ? flat::quantityTotal(readLines(*lines), words, components, runtime::quantityDecimals()) : Decimal();
    if (auto *box = host.findChild<framework::stextbox *>(u"stextbox5"_s))
        box->setText(quantity.toString(qBound(0, runtime::quantityDecimals(), 9)));
    return t;
}

bool touchTaste(tsflat &host, tamenubtn &tile)
{
    engine::ViewCursor *lines = host.session()->viewCursor(u"opitem_v"_s);
    // Without a current line the touch still changes the taste list on the host and the tiles, but
    // no order line.
    const int current = lines && !lines->eof() ? lines->position() : -1;
    // The list is taken from the line itself first, so the touch builds on what that line holds
    // and not on a list left from another line.
    if (current >= 0)
        host.lcGnow_omemo = lines->value(lines->fieldIndex(u"omemo"_s)).toString();
    // The tile is toggled first because its new state decides whether withTaste adds or removes
    // the code. Afterwards markTastes sets all the tiles again from the resulting list.
    tile.pselect = !tile.pselect;
    tile.refresh();
    host.lcGnow_omemo = flat::withTaste(host.lcGnow_omemo, tile.ptasteno, tile.pselect);
    markTastes(host);
    QString error;
    // The limit of -1 asks for the tastes beyond the page on show: the line's list may name tastes
    // whose tiles are on another page, and their names and prices belong in the sum too.
    const auto tastes = host.data().tastes(0, -1, &error);
    if (!tastes)
        return failed(error);
    if (current < 0) {
        flatTotals(host, flat::Components::ByDash);
        return true;
    }
    std::vector<flat::FlatLine> rows = readLines(*lines);
    const int back =
        flat::applyTastes(rows, current, host.lcGnow_omemo, flat::tasteSum(host.lcGnow_omemo, *tastes), host.words());
    // At most two rows are changed, the touched line and, for a component, its set meal's own
    // line. The cursor has to move to each one because setFields writes to the current line.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].changed)
            continue;
        lines->goPosition(int(i));
        if (!setFields(*lines, {{u"omemo", rows[i].omemo},
                                {u"rem", rows[i].rem},
                                {u"oaddpri", dec(rows[i].oaddpri)},
                                {u"saleprice", dec(rows[i].saleprice)}})) {
            lines->goPosition(current);
            showGrid(host, current);
            return false;
        }
    }
    flatTotals(host, flat::Components::ByDash);
    // After a component's taste the focus goes to the set meal's own line, whose price has
    // changed. If none was found, `back` is -1 and the last line is shown.
    showGrid(host, back);
    return true;
}

// Gathers everything the order needs before writing anything, so a failed read leaves the order as
// it was. flatDishLines then turns the gathered data into lines, which are appended one by one,
// and the totals, the customer display and the grid follow. An emptied tile is no error and gives
// true.
bool orderFlatDish(tsflat &host, const tgmenubtn &tile)
{
    const QString name = tile.pgoodname.trimmed();
    if (name.isEmpty())
        return true;
    const flat::LineWords words = host.words();
    engine::ViewCursor *header = host.session()->viewCursor(u"outp_v"_s);
    engine::ViewCursor *lines = host.session()->viewCursor(u"opitem_v"_s);
    if (!header || !lines)
        return false;
    Decimal quantity = Decimal::fromInt(1);
    if (runtime::get2mark(392, 1) == u"1"_s && tile.pimgmk) {
        const std::optional<QString> reply = framework::callDialog(u"qtyadd"_s, {113, 447, 1}, &host);
        // A closed dialog, a reply that isn't a number and a quantity of 0 all end the same way:
        // nothing is ordered and the grid gets its focus back on the line it stood on.
        quantity = reply ? Decimal::parse(*reply).value_or(Decimal()) : Decimal();
        if (quantity.isZero()) {
            showGrid(host, lines->eof() ? -1 : lines->position());
            return false;
        }
    }
    flat::FlatDishOrder order;
    order.book = tile.ptsmenuno;
    order.dishKey = tile.ptsgno;
    order.dishName = name;
    order.quantity = quantity;
    order.today = runtime::env().now().date();
    QString error;
    const std::optional<QString> bookName = host.data().bookName(order.book, &error);
    if (!bookName)
        return failed(error);
    order.bookName = *bookName;
    order.dish = host.data().flatDish(order.book, order.dishKey, &error);
    // A missing dish and a failed read both come back without a value, and the error text tells
    // them apart. With no error the order goes on, and the line gets price 0 and no components.
    if (!error.isEmpty())
        return failed(error);
    if (order.dish && order.dish->goodtype == 2) {
        const auto parts = host.data().setMealParts(order.book, order.dishKey, &error);
        if (!parts)
            return failed(error);
        order.parts = *parts;
    }
    const bool hasHeader = !header->eof();
    order.server = host.data().serverRoad();
    order.memberPricing = order.server ? runtime::get2mark(353, 1) : QString();
    // The customer's rate is read for any member pricing but "0". An order without a header row
    // asks with an empty customer number.
    if (order.server && order.memberPricing != u"0"_s) {
        const QString customer = hasHeader ? header->value(header->fieldIndex(u"ctmno"_s)).toString() : QString();
        const std::optional<Decimal> rate = host.data().customerDiscount(customer, &error);
        if (!rate)
            return failed(error);
        order.customerRate = *rate;
        order.priceDecimals = runtime::priceDecimals();
    }
    // Both counters are remembered before the first line is appended, so that takeBack can put
    // them back. bmaxno also gives the new components their group number, bmaxno + 1.
    const qint64 imaxno = hasHeader ? header->value(header->fieldIndex(u"imaxno"_s)).toLongLong() : 0;
    order.bmaxno = hasHeader ? header->value(header->fieldIndex(u"bmaxno"_s)).toLongLong() : 0;
    const int lineNo = lines->fieldIndex(u"line_no"_s);
    const int before = int(lines->rowCount());
    for (int i = 0; i < before; ++i)
        order.greatestLine = std::max(order.greatestLine, decimalOf(lines->valueAt(i, lineNo)));

    // The lines of this touch are all written or none: a refused one takes the others back.
    const auto takeBack = [&] {
        // Rows are deleted from the end until the former count is reached, so the lines that were
        // there before keep their places. A failed move to the last row ends the loop as well.
        while (lines->rowCount() > before && lines->goPosition(int(lines->rowCount()) - 1))
            lines->deleteRow();
        QString e;
        header->setValue(header->fieldIndex(u"imaxno"_s), imaxno, &e);
        header->setValue(header->fieldIndex(u"bmaxno"_s), order.bmaxno, &e);
        showGrid(host, -1);
        return false;
    };
    for (const flat::FlatOrderLine &l : flat::flatDishLines(order, words)) {
        // appendLine has to leave the cursor on the new line, because setFields then fills in the
        // fields that OrderLine doesn't carry.
        if (!host.appendLine(l.line))
            return takeBack();
        if (!setFields(*lines, {{u"line_no", dec(l.lineNo)},
                                {u"listprice", dec(l.listprice)},
                                {u"mkdname", l.mkdname},
                                {u"notdis", dec(Decimal::fromInt(l.notdis))}}))
            return takeBack();
    }
    if (auto *shown = host.findChild<framework::stextbox *>(u"stextbox1"_s))
        shown->setText(name);
    if (auto *shown = host.findChild<framework::stextbox *>(u"stextbox10"_s))
        shown->setText(quantity.toString(qBound(0, runtime::quantityDecimals(), 9)));
    const Decimal due = flatTotals(host, flat::Components::ByAttachWord).total;
    // The totals come first because the display needs the amount due, and the cursor goes to the
    // last line because showOnDisplay reads the current one.
    lines->last();
    showOnDisplay(host, *lines, due);
    showGrid(host, -1);
    return true;
}

// Call this once, after the tiles exist: a second call would connect every tile again, and one
// touch would then order a dish twice. With the host as context object the connections end when it
// is destroyed. The handlers get the live tile or control, so they see the properties of the
// latest fill.
void connectFlatScreen(tsflat &host)
{
    for (tmenubtn *t : tilesOf<tmenubtn>(host, kBooks))
        QObject::connect(t, &MenuBookTile::touched, &host, [&host, t] { touchFlatBook(host, *t); });
    for (tgmenubtn *t : tilesOf<tgmenubtn>(host, kDishes))
        QObject::connect(t, &MenuBookTile::touched, &host, [&host, t] { orderFlatDish(host, *t); });
    for (tamenubtn *t : tilesOf<tamenubtn>(host, kTastes))
        QObject::connect(t, &MenuBookTile::touched, &host, [&host, t] { touchTaste(host, *t); });
    for (const Row *row : {&kBooks, &kDishes, &kTastes})
        if (TileContainer *c = containerOf(host, *row))
            if (auto *p = qobject_cast<pointbtnt *>(c->point1()))
                QObject::connect(p, &pointbtn::turned, &host,
                                 [&host, p](bool forward) { turnFlatPage(host, *p, forward); });
}

} // namespace touchkit
