#pragma once

#include "touchkit/floor/tableface.h"
#include "touchkit/tables/touchdata.h"

#include <QString>
#include <QTime>
#include <QVariantList>

#include <optional>
#include <vector>

namespace touchkit {

// The floor plan host's shared state, under the names the tiles know it by: the command a touch carries out
// (`pcmdtype` 0 ordering, 1 clearing, 2 reserving, 3 moving, 4 splitting, 5 merging, 6 merging for checkout), the
// selection list, a move's source, a merge's main table, the current area, the settings mode's last selection and
// the value kept from the open-table check (`_xSchno`).
struct FloorState
{
    int pcmdtype = 0;
    QString ppklist;
    int poldpkno = 0;
    QString poldtableno, poldtradeno;
    QString paddtableno;
    int paddtablepk = 0;
    QString pnowareano;
    bool paddmode = false;
    bool paddlock = false;
    // The text of the host's box stextbox1: "鎖定處理" asks the next ordering touch to switch the table's checkout
    // lock (the server road's lock processing).
    QString stextbox1;
    int pprepkno = 0;
    bool ptablesize = false, ptablemove = false;
    QString xSchno;
};

// The marks on a tile's touch surface: the settings mode's selection (red, 2), a picked table, a move's source or a
// merge's main table (blue, 3), a further table of a merge (green, 3).
enum class TileMark { None, Settings, Picked, Further };

// A tile's properties as the commands read and write them.
struct TileState
{
    int ppkno = 0;
    int prunmode = 0;
    QString pnowtableno;
    int pusetime = 0;
    QString pbtableno;
    int ptablebind = 0;
    QString pnowcond;
};

// How a tile is drawn from a row (a split's piece, or the mother when a split is undone): visible, ordering mode,
// the key, number and planned time, the bind and state the command gives, the geometry, shape, first colour, caption
// and font; a compact piece hides its state and people.
struct TileDrawing
{
    int ppkno = 0;
    QString pnowtableno, caption, tbfont;
    int pusetime = 0, ptablebind = 0, tbtype = 0;
    QString pnowcond;
    engine::Decimal top, left, width, height;
    qint64 tbcolor = 0;
    bool compact = false;
    bool centred = false;
};

// A table tile as the commands reach it (tablebtn and qvtablebtn are the widgets behind it).
class TableTileView
{
public:
    virtual ~TableTileView();
    virtual TileState &tileState() = 0;
    // The state box `tbnowcond` as shown, trimmed.
    virtual QString shownState() const = 0;
    virtual void setMark(TileMark mark) = 0;
    // The state, open time, people and amount and the fill colour; the print light shown when the face says so.
    virtual void showFace(const TableFace &face) = 0;
    virtual int bodyWidth() const = 0;
    virtual void showBar(int width) = 0;
    // The lights (a tile without lights ignores them).
    virtual void showLights(bool light1, bool light2) = 0;
    virtual void showPrintLight(bool shown) = 0;
    virtual void draw(const TileDrawing &drawing) = 0;
};

// What the commands ask of the floor plan's host: its state, its tiles by key (null: none on the screen, passed
// over), its timer, the tiles a split adds and removes, the settings mode's input boxes, the windows the tiles open
// and the clock.
class FloorView
{
public:
    virtual ~FloorView();
    virtual FloorState &floorState() = 0;
    virtual TouchData &floorData() = 0;
    virtual TableTileView *tableTile(int key) = 0;
    virtual void stopTimer() = 0;
    virtual void startTimer() = 0;
    virtual TableTileView *addTableTile(int key) = 0;
    virtual void removeTableTile(int key) = 0;
    // Settings mode: puts the pointer of tstable_v on the row of the key and fills getkey2 … getkey11 from it;
    // false (boxes as they were) when the view has no such row.
    virtual bool showSettingsRow(int key) = 0;
    // Opens a window modally by its registered name; its reply, nullopt when it could not open.
    virtual std::optional<QString> callDialog(const QString &name, const QVariantList &args) = 0;
    // After a table's ordering window closed with 3/91 "2": the second-screen start.
    virtual void afterOrdering() {}
    virtual QTime now() const = 0;
    virtual FloorSettings floorSettings() const { return FloorSettings::fromSettings(); }
    virtual StateColours stateColours() const { return {}; }
};

// The identity an ordering mark carries: the machine name when 0/96 is "!", else the run's identifier.
QString orderingIdentity();

// The touch of a table tile, widget-free: the dispatch and every command, each command's writes one write of
// TouchData on the host's road (TouchData::Write). `tablebtn` runs touch(); `qvtablebtn` runs touchAreaRow(), its floor
// of one row per table read as its area row (area A, key n: the open time, people, amount and colour of the row (A,
// n)).
class FloorCommands
{
public:
    explicit FloorCommands(FloorView &view) : m_view(view) {}

    // The Click of a tablebtn's touch surface: false when the paid-table test refuses it or a statement failed.
    bool touch(TableTileView &tile);
    bool touchAreaRow(TableTileView &tile);

    // Shows a row on its tile (state, people, amount, colour, print light), its time bar and lights when it has an
    // open time: the display after an ordering touch and the host's repaint.
    void showRow(TableTileView &tile, const TableRow &row);
    // The same for the tile over area rows: free or dining ("Dine In" in English) by the open time, the people and
    // amount without surcharge, the bar without lights.
    void showAreaRow(TableTileView &tile, const TableRow &row);

private:
    bool settingsMode(TableTileView &tile, bool boxes);
    bool order(TableTileView &tile);
    bool clear(TableTileView &tile);
    bool reserve(TableTileView &tile);
    bool moveSource(TableTileView &tile);
    bool moveTarget(TableTileView &tile);
    bool merge(TableTileView &tile, bool checkout);
    bool split(TableTileView &tile);
    bool undoSplit(TableTileView &tile, const TableRow &mother);
    // False after a failed write (its message shown).
    bool bringMergedInLine(const TableRow &main);
    // The server road's checkout lock of the table: switched when the host asks for lock processing, else tested.
    // True when it refuses the ordering window, nullopt after a failed statement (its message shown).
    std::optional<bool> lockProcessing(const QString &tableno);
    void endMove();
    bool areaRowOrder(TableTileView &tile);
    bool areaRowMove(TableTileView &tile);
    bool areaRowClear(TableTileView &tile);
    bool failed(const QString &error);
    // A write of the server road that failed (the channel message): shows it and gives true, and the command ends
    // false with every row as it was, the timer stopped and the host's state as it was; any other failure is the
    // command's own to show.
    bool serverWriteFailed(const QString &error);

    FloorView &m_view;
};

// A piece of a split as the split window hands it back.
struct SplitPiece
{
    QString tableno;
    engine::Decimal top, left, width, height;
    int seats = 0, usetime = 0, prncond = 0;
};
// The split window's reply: one line a piece, its fields separated by tabs (number, top, left, width, height,
// seats, planned time, print mark); empty: given up.
QString splitReply(const std::vector<SplitPiece> &pieces);
std::vector<SplitPiece> parseSplitReply(const QString &reply);

} // namespace touchkit
