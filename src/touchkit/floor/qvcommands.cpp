// The touch of the second table tile `qvtablebtn`: ordering, moving and clearing only, a table free or dining by
// its open time, in Chinese or English. Its area row for the table of key n in area A is the row (A, n) of the
// table list: its open time, people, amount and colour, and the row's own planned time.
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "touchkit/floor/floorcommands.h"

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

QString said(const QString &chinese, const QString &english)
{
    return runtime::englishCaptions() ? english : chinese;
}
// areaRowMove compares a tile's shown state with this text, so showAreaRow must write the state
// from the same function; a second spelling would make a dining table refuse to move.
QString diningText()
{
    return said(tablestate::Dining, u"Dine In"_s);
}

} // namespace

// Settings mode comes before any command. Otherwise the floor timer stops first, and the branch
// called decides when it runs again: areaRowOrder after the dialog, areaRowMove when it refuses,
// while a picked table leaves it stopped for the next touch.
bool FloorCommands::touchAreaRow(TableTileView &tile)
{
    if (tile.tileState().prunmode >= 1)
        return settingsMode(tile, false);
    m_view.stopTimer();
    switch (m_view.floorState().pcmdtype) {
    case 0:
        return areaRowOrder(tile);
    case 1:
        return areaRowClear(tile);
    case 3:
        return areaRowMove(tile);
    default:
        return true;
    }
}

bool FloorCommands::areaRowOrder(TableTileView &tile)
{
    FloorState &s = m_view.floorState();
    TileState &t = tile.tileState();
    // Forgets a move whose first table was already picked, so the next move starts with its source
    // again.
    s.poldpkno = 0;
    // No mark, no salesperson check: the login user orders.
    m_view.callDialog(u"output4"_s, {5, 1, t.pnowtableno.trimmed(), m_view.now().toString(u"HH:mm"_s),
                                     s.pnowareano.trimmed(), runtime::env()._xnowuser, s.paddmode});
    s.paddmode = false;
    QString error;
    // Read only after the dialog, since the ordering may have changed the row. No outer value is a
    // failed read; an outer value without a row is a table not in the list, and the tile then
    // keeps its face.
    const auto row = m_view.floorData().tableByKey(s.pnowareano, t.ppkno, &error);
    if (!row)
        return failed(error);
    if (*row)
        showAreaRow(tile, **row);
    m_view.startTimer();
    return true;
}

// Turns one row into the tile's face and bar. A row with 18:30, 4 people and 560 at no decimals
// shows as dining with 4人$560 in the use colour; without an open time the row's own colour counts
// if above 0, else the empty colour.
void FloorCommands::showAreaRow(TableTileView &tile, const TableRow &r)
{
    const FloorSettings settings = m_view.floorSettings();
    const StateColours colours = m_view.stateColours();
    // Free or dining by the open time alone; no surcharge, the amount whatever 7/340 says.
    TableFace face;
    face.intime = r.intime;
    face.state = r.intime.isEmpty() ? QString() : diningText();
    face.people = QString::number(r.inpeople) + u"人"_s;
    if (r.tamount != engine::Decimal())
        face.people += u"$"_s + r.tamount.toString(settings.amountDecimals);
    face.colour = !r.intime.isEmpty() ? colours.use : (r.tbcolor > 0 ? r.tbcolor : colours.empty);
    tile.showFace(face);
    if (!r.intime.isEmpty())
        if (const auto bar = timeBar(r.intime, r.usetime, m_view.now(), tile.bodyWidth(), settings))
            tile.showBar(bar->width);
}

// Only gathers keys in ppklist; no row is written here. Keys 12 and then 15 make the list
// ",12,15", and touching 12 again shows the message and leaves the list as it is.
bool FloorCommands::areaRowClear(TableTileView &tile)
{
    FloorState &s = m_view.floorState();
    tile.setMark(TileMark::Picked);
    if (inKeyList(s.ppklist, tile.tileState().ppkno)) {
        runtime::msgbox(
            said(u"W本桌已選入,不必重覆選取"_s, u"WThis table has been selected,do not have to repeat the selected"_s));
        return true;
    }
    s.ppklist += u","_s + QString::number(tile.tileState().ppkno);
    return true;
}

// A move takes two touches, with poldpkno as the step: at 0 this touch picks the source and keeps
// its key, order and number in the floor state; otherwise the touched tile is the target.
bool FloorCommands::areaRowMove(TableTileView &tile)
{
    FloorState &s = m_view.floorState();
    TileState &t = tile.tileState();
    TouchData &data = m_view.floorData();
    const QString state = tile.shownState();
    QString error;
    if (s.poldpkno == 0) {
        const auto refuse = [&](const QString &message) {
            runtime::msgbox(message);
            s.pcmdtype = 0;
            m_view.startTimer();
            return true;
        };
        // A blank state passes too, since the open order looked up next decides whether there is
        // anything to move.
        if (state != diningText() && !state.isEmpty())
            return refuse(said(u"W本桌"_s, u"WThe table"_s) + state +
                          said(u",無法執行換桌作業!"_s, u",can not change table!"_s));
        // No value is a failed lookup, an empty text a table without an open order; only the
        // second is a refusal.
        const std::optional<QString> order = data.openOrderOf(t.pnowtableno, &error);
        if (!order)
            return failed(error);
        if (order->isEmpty())
            return refuse(said(u"W本桌無點餐資料,不須執行換桌作業!"_s,
                               u"WThis table without order item,not required to perform change table!"_s));
        s.poldpkno = t.ppkno;
        s.poldtradeno = *order;
        s.poldtableno = t.pnowtableno.trimmed();
        tile.setMark(TileMark::Picked);
        return true;
    }
    const QString notFree = said(u"W本桌不是空桌,無法執行換桌作業,請重新點選"_s,
                                 u"WThis table not empty table,can not perform,please choice another"_s);
    if (!state.isEmpty()) {
        runtime::msgbox(notFree);
        s.pcmdtype = 0;
        m_view.startTimer();
        return true;
    }
    const QString target = t.pnowtableno.trimmed();
    if (runtime::msgbox(said(u"Y確定換桌至"_s, u"YChange table to "_s) + target + u"?"_s) != runtime::AnswerYes) {
        endMove();
        return true;
    }
    // The first character of a table number is taken as its area, so A05 belongs to A. The source
    // row must be found by its own area, since the target may lie in another one.
    const QString oldArea = s.poldtableno.left(1), newArea = target.left(1);
    bool ok = false, taken = false;
    {
        // The order and both tables' columns move together, the target read again inside the write, which holds it
        // against other stations.
        TouchData::Write tr(data, {"TSTABLE", "TOUTP"});
        const auto from = tr.ok() ? data.tableByKey(oldArea, s.poldpkno, &error) : std::nullopt;
        const auto to = from ? data.tableByKey(newArea, t.ppkno, &error) : std::nullopt;
        // Both reads must succeed, but a missing row does not stop the move: its setRow below is
        // skipped.
        ok = tr.ok() && from && to;
        // The tile can be out of date: an open time in the row read now means the target was taken
        // meanwhile. It has its own flag because this is no write failure and gets the notFree
        // message.
        if (ok && *to && !(*to)->intime.isEmpty()) {
            taken = true;
            ok = false;
        }
        if (ok)
            ok = data.moveOrder(s.poldtradeno, target, &error);
        // These are the values the target takes over: with 18:30, 4 people and 560 the source is
        // left blank, 0 and 0, and the target gets all three.
        const TableRow source = ok ? from->value_or(TableRow{}) : TableRow{};
        if (ok && *from)
            ok = data.setRow("TSTABLE", source.recno,
                             {{u"intime"_s, QString()},
                              {u"inpeople"_s, QVariant::fromValue(engine::Decimal())},
                              {u"tamount"_s, QVariant::fromValue(engine::Decimal())}},
                             &error);
        if (ok && *to)
            ok = data.setRow("TSTABLE", (*to)->recno,
                             {{u"intime"_s, source.intime},
                              {u"inpeople"_s, QVariant::fromValue(engine::Decimal::fromInt(source.inpeople))},
                              {u"tamount"_s, QVariant::fromValue(source.tamount)}},
                             &error);
        ok = ok && tr.commit();
        // Read while tr still exists; a step that already set error keeps its own text.
        if (!ok && error.isEmpty())
            error = tr.error();
    }
    if (taken) {
        runtime::msgbox(notFree);
        s.pcmdtype = 0;
        m_view.startTimer();
        return true;
    }
    if (!ok) {
        if (serverWriteFailed(error))
            return false;
        runtime::msgbox(u"W"_s + error);
        endMove();
        return false;
    }
    runtime::msgbox(said(u"S換桌完成!"_s, u"SIn other tables to complete!"_s));
    // tableTile finds a tile by key alone, and keys count per area, so after a move between areas
    // this could reset the tile of a different table.
    if (oldArea == newArea)
        if (TableTileView *source = m_view.tableTile(s.poldpkno)) {
            source->setMark(TileMark::None);
            source->showBar(0);
            source->tileState().pnowcond.clear();
        }
    endMove();
    return true;
}

} // namespace touchkit
