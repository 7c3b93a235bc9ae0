#include "touchkit/floor/floorcommands.h"

#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/workstation.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace touchkit {

TableTileView::~TableTileView() = default;
FloorView::~FloorView() = default;

namespace {

QVariant dec(int v)
{
    return QVariant::fromValue(engine::Decimal::fromInt(v));
}

FaceValues faceOf(const TableRow &row)
{
    return {row.nowcond, row.intime, row.inpeople, row.tamount, row.prncond, row.tbcolor};
}

} // namespace

QString orderingIdentity()
{
    if (runtime::getNmark(u'0', 96, 1) == u"!"_s)
        return runtime::workstationMachine(runtime::workstationId());
    return runtime::env()._xsysrunid.trimmed();
}

bool FloorCommands::failed(const QString &error)
{
    return queryFailed(error);
}

bool FloorCommands::serverWriteFailed(const QString &error)
{
    if (error != TouchData::serverFailureMessage())
        return false;
    runtime::msgbox(error);
    return true;
}

bool FloorCommands::touch(TableTileView &tile)
{
    FloorState &s = m_view.floorState();
    // A paid table takes nothing but clearing, in both modes.
    if (tile.shownState() == tablestate::Paid && s.pcmdtype != 1) {
        runtime::msgbox(u"S  請先清桌後,再行點餐!"_s);
        return false;
    }
    if (tile.tileState().prunmode >= 1)
        return settingsMode(tile, true);
    m_view.stopTimer();
    switch (s.pcmdtype) {
    case 0:
        return order(tile);
    case 1:
        return clear(tile);
    case 2:
        return reserve(tile);
    case 3:
        return s.poldpkno == 0 ? moveSource(tile) : moveTarget(tile);
    case 4:
        return split(tile);
    case 5:
        return merge(tile, false);
    case 6:
        return merge(tile, true);
    default:
        return true;
    }
}

bool FloorCommands::settingsMode(TableTileView &tile, bool boxes)
{
    FloorState &s = m_view.floorState();
    if (s.ptablesize || s.ptablemove)
        return true;
    if (s.pprepkno != 0)
        if (TableTileView *last = m_view.tableTile(s.pprepkno))
            last->setMark(TileMark::None);
    if (boxes)
        m_view.showSettingsRow(tile.tileState().ppkno);
    tile.setMark(TileMark::Settings);
    s.pprepkno = tile.tileState().ppkno;
    return true;
}

void FloorCommands::showRow(TableTileView &tile, const TableRow &row)
{
    const FloorSettings settings = m_view.floorSettings();
    const TableFace face = tableFace(faceOf(row), settings, m_view.stateColours());
    tile.showFace(face);
    if (face.intime.isEmpty())
        return;
    if (const auto bar = timeBar(face.intime, row.usetime, m_view.now(), tile.bodyWidth(), settings)) {
        tile.showBar(bar->width);
        tile.showLights(bar->light1, bar->light2);
    }
    tile.showPrintLight(face.printed);
}

bool FloorCommands::order(TableTileView &tile)
{
    FloorState &s = m_view.floorState();
    TouchData &data = m_view.floorData();
    const TileState &t = tile.tileState();
    // Any ordering touch drops a move whose source was picked.
    s.poldpkno = 0;
    if (tile.shownState() == tablestate::Reserved) {
        runtime::msgbox(u"W本桌保留中,無法執行點餐作業!"_s);
        m_view.startTimer();
        return true;
    }
    QString error;
    // The salesperson: from the open-table check, or the login user's waiter.
    QString salesperson, schno;
    if (runtime::getNmark(u'8', 369, 1) == u"0"_s) {
        const QString name = runtime::getNmark(u'7', 323, 1) == u"0"_s ? u"class2"_s : u"class3"_s;
        const QString reply = m_view.callDialog(name, {}).value_or(QString());
        salesperson = reply.section(u'\t', 0, 0).trimmed();
        schno = reply.section(u'\t', 1, 1).trimmed();
    } else {
        const std::optional<QString> waiter = data.waiterOf(runtime::env()._xnowuser, &error);
        if (!waiter)
            return failed(error);
        salesperson = *waiter;
    }
    bool mayOpen = !salesperson.isEmpty();
    if (!mayOpen)
        runtime::msgbox(u"S 請輸入正確的資訊"_s);
    bool marked = false;
    const QString me = orderingIdentity();
    if (mayOpen) {
        // The mark is taken by one statement, so two stations never both open the table; a row left unchanged is
        // another station's mark (or no row at all, which opens unmarked).
        const std::optional<bool> took = data.takeOrderingMark(s.pnowareano, t.pnowtableno, me, &error);
        if (!took)
            return failed(error);
        marked = *took;
        if (!marked) {
            const auto row = data.tableByNumber(s.pnowareano, t.pnowtableno, &error);
            if (!row)
                return failed(error);
            if (*row && (*row)->opmark == 1) {
                runtime::msgbox(u"S 目前此桌"_s + (*row)->opuser + u"已在點餐中"_s);
                mayOpen = false;
            }
        }
    }
    if (data.serverRoad()) {
        const std::optional<bool> locked = lockProcessing(t.pnowtableno);
        if (!locked || *locked) {
            // The mark this touch took is given back: the table stays as it was.
            if (marked) {
                QString err;
                data.releaseOrderingMark(s.pnowareano, t.pnowtableno, me, &err);
            }
            if (!locked)
                return false;
            mayOpen = false;
        }
    }
    if (mayOpen) {
        if (!schno.isEmpty())
            s.xSchno = schno;
        {
            // However the ordering window ends, the mark this touch took is given back.
            const auto release = qScopeGuard([&] {
                if (marked) {
                    QString err;
                    if (!data.releaseOrderingMark(s.pnowareano, t.pnowtableno, me, &err))
                        runtime::msgbox(u"W"_s + err);
                }
            });
            m_view.callDialog(u"output4"_s, {5, 1, t.pnowtableno.trimmed(), m_view.now().toString(u"HH:mm"_s),
                                             s.pnowareano.trimmed(), salesperson, s.paddmode});
        }
        s.paddmode = false;
        if (runtime::getNmark(u'3', 91, 1) == u"2"_s)
            m_view.afterOrdering();
    }
    const auto row = data.tableByNumber(s.pnowareano, t.pnowtableno, &error);
    if (!row)
        return failed(error);
    if (*row) {
        showRow(tile, **row);
        // After a failed write of the server road the timer stays stopped; the local road goes on.
        if (!(*row)->intime.isEmpty() && (*row)->tablebind == 1 && !bringMergedInLine(**row) && data.serverRoad())
            return false;
    }
    m_view.startTimer();
    return true;
}

std::optional<bool> FloorCommands::lockProcessing(const QString &tableno)
{
    FloorState &s = m_view.floorState();
    TouchData &data = m_view.floorData();
    QString error;
    const std::optional<int> lock = data.payLock(s.pnowareano, tableno, &error);
    if (!lock) {
        failed(error);
        return std::nullopt;
    }
    const std::optional<bool> lockable = data.hasField("TSTABLE", "paylock", &error);
    if (!lockable) {
        failed(error);
        return std::nullopt;
    }
    const QString number = u"S "_s + tableno.trimmed();
    if (s.stextbox1.trimmed() == u"鎖定處理"_s) {
        // The lock processing request switches the lock either way; a table without the lock stays unlocked.
        if (*lockable && !data.setPayLock(s.pnowareano, tableno, *lock != 1, &error)) {
            failed(error);
            return std::nullopt;
        }
        runtime::msgbox(number + (*lock == 1 || !*lockable ? u"用餐結帳鎖定已解鎖,目前可再加點餐!"_s
                                                           : u"用餐結帳鎖定,目前無法再加點餐!"_s));
        s.paddlock = false;
        s.stextbox1.clear();
        return *lockable && *lock != 1;
    }
    if (*lock != 1)
        return false;
    runtime::msgbox(number + u"目前此桌用餐結帳鎖定,無法加點餐!"_s);
    s.paddlock = false;
    return true;
}

bool FloorCommands::bringMergedInLine(const TableRow &main)
{
    TouchData &data = m_view.floorData();
    QString error;
    std::optional<std::vector<TableRow>> members;
    {
        TouchData::Write t(data, {"TSTABLE"});
        members = t.ok() ? data.mergedTables(main.areano, main.tableno, false, &error) : std::nullopt;
        bool ok = t.ok() && members;
        for (const TableRow &m : members.value_or(std::vector<TableRow>{})) {
            if (!ok)
                break;
            ok = data.setRow("TSTABLE", m.recno,
                             {{u"nowcond"_s, main.nowcond},
                              {u"tamount"_s, QVariant::fromValue(main.tamount)},
                              {u"prncond"_s, dec(main.prncond)},
                              {u"intime"_s, main.intime},
                              {u"inpeople"_s, dec(main.inpeople)}},
                             &error);
        }
        if (!ok || !t.commit()) {
            if (error.isEmpty())
                error = t.error();
            if (!serverWriteFailed(error))
                runtime::msgbox(u"W"_s + error);
            return false;
        }
    }
    const FloorSettings settings = m_view.floorSettings();
    TableTileView *mainTile = m_view.tableTile(main.pkno);
    const auto bar = timeBar(main.intime, main.usetime, m_view.now(), mainTile ? mainTile->bodyWidth() : 0, settings);
    for (const TableRow &m : *members) {
        TableTileView *tile = m_view.tableTile(m.pkno);
        if (!tile)
            continue;
        TableRow shown = m;
        shown.nowcond = main.nowcond;
        shown.tamount = main.tamount;
        shown.prncond = main.prncond;
        shown.intime = main.intime;
        shown.inpeople = main.inpeople;
        const TableFace face = tableFace(faceOf(shown), settings, m_view.stateColours());
        tile->showFace(face);
        tile->showBar(bar ? bar->width : 0);
        tile->showLights(bar && bar->light1, bar && bar->light2);
    }
    return true;
}

bool FloorCommands::clear(TableTileView &tile)
{
    FloorState &s = m_view.floorState();
    const TileState &t = tile.tileState();
    tile.setMark(TileMark::Picked);
    if (inKeyList(s.ppklist, t.ppkno)) {
        runtime::msgbox(u"W本桌已選入,不必重覆選取"_s);
        return true;
    }
    s.ppklist += u","_s + QString::number(t.ppkno);
    if (t.ptablebind == 1) {
        // The main table of a merge picks the whole merge; a table merged into another only itself.
        QString error;
        const auto group = m_view.floorData().mergedTables(s.pnowareano, t.pnowtableno, true, &error);
        if (!group)
            return failed(error);
        for (const TableRow &r : *group) {
            if (inKeyList(s.ppklist, r.pkno))
                continue;
            s.ppklist += u","_s + QString::number(r.pkno);
            if (TableTileView *other = m_view.tableTile(r.pkno))
                other->setMark(TileMark::Picked);
        }
    }
    return true;
}

bool FloorCommands::reserve(TableTileView &tile)
{
    FloorState &s = m_view.floorState();
    tile.setMark(TileMark::Picked);
    s.ppklist += u","_s + QString::number(tile.tileState().ppkno);
    return true;
}

bool FloorCommands::moveSource(TableTileView &tile)
{
    FloorState &s = m_view.floorState();
    const TileState &t = tile.tileState();
    const QString state = tile.shownState();
    const auto refuse = [&](const QString &message) {
        runtime::msgbox(message);
        s.pcmdtype = 0;
        m_view.startTimer();
        return true;
    };
    if (state != tablestate::Dining && state != tablestate::Paid && !state.isEmpty())
        return refuse(u"W本桌"_s + state + u",無法執行換桌作業!"_s);
    if (t.ptablebind == 1)
        return refuse(u"W本桌已併桌,無法執行換桌作業!"_s);
    QString error;
    const std::optional<QString> order = m_view.floorData().openOrderOf(t.pnowtableno, &error);
    if (!order)
        return failed(error);
    if (order->isEmpty())
        return refuse(u"W本桌無點餐資料,不須執行換桌作業!"_s);
    s.poldpkno = t.ppkno;
    s.poldtradeno = *order;
    s.poldtableno = t.pnowtableno.trimmed();
    tile.setMark(TileMark::Picked);
    return true;
}

void FloorCommands::endMove()
{
    FloorState &s = m_view.floorState();
    s.poldpkno = 0;
    s.poldtableno.clear();
    s.poldtradeno.clear();
    s.pcmdtype = 0;
    m_view.startTimer();
}

bool FloorCommands::moveTarget(TableTileView &tile)
{
    FloorState &s = m_view.floorState();
    const TileState &t = tile.tileState();
    const QString notFree = u"W本桌不是空桌,無法執行換桌作業,請重新點選"_s;
    const auto refuseTarget = [&](const QString &message) {
        // The source stays recorded: the next move goes on with the choice of a target.
        runtime::msgbox(message);
        s.pcmdtype = 0;
        m_view.startTimer();
        return true;
    };
    if (!tile.shownState().isEmpty())
        return refuseTarget(notFree);
    if (t.ptablebind == 1)
        return refuseTarget(u"W本桌已併桌,無法執行換桌作業,請重新點選"_s);
    const QString target = t.pnowtableno.trimmed();
    if (runtime::msgbox(u"Y確定換桌至"_s + target + u"?"_s) != runtime::AnswerYes) {
        endMove();
        return true;
    }
    TouchData &data = m_view.floorData();
    QString error;
    enum class Outcome { Moved, TargetTaken, OrderGone, Failed } outcome = Outcome::Failed;
    {
        // The order and both rows move together; the target and the source's order are read again inside the write,
        // which holds them against other stations, so a table taken meanwhile is never moved onto.
        TouchData::Write tr(data, {"TSTABLE", "TOUTP"});
        const auto targetRow = tr.ok() ? data.tableAnyArea(target, &error) : std::nullopt;
        const auto order = targetRow ? data.openOrderOf(s.poldtableno, &error) : std::nullopt;
        const auto sourceRow = order ? data.tableAnyArea(s.poldtableno, &error) : std::nullopt;
        if (!tr.ok() || !targetRow || !order || !sourceRow) {
            if (error.isEmpty())
                error = tr.error();
        } else if (*targetRow && (!(*targetRow)->nowcond.isEmpty() || (*targetRow)->tablebind == 1)) {
            outcome = Outcome::TargetTaken;
        } else if (*order != s.poldtradeno) {
            outcome = Outcome::OrderGone;
        } else {
            const TableRow from = sourceRow->value_or(TableRow{});
            bool ok = data.moveOrder(s.poldtradeno, target, &error);
            if (ok && *sourceRow)
                ok = data.setRow("TSTABLE", from.recno,
                                 {{u"nowcond"_s, QString()},
                                  {u"intime"_s, QString()},
                                  {u"inpeople"_s, dec(0)},
                                  {u"tamount"_s, dec(0)},
                                  {u"btableno"_s, QString()},
                                  {u"prncond"_s, dec(0)},
                                  {u"savemark"_s, dec(0)}},
                                 &error);
            if (ok && *targetRow)
                ok = data.setRow("TSTABLE", (*targetRow)->recno,
                                 {{u"nowcond"_s, from.nowcond},
                                  {u"intime"_s, from.intime},
                                  {u"inpeople"_s, dec(from.inpeople)},
                                  {u"tamount"_s, QVariant::fromValue(from.tamount)},
                                  {u"btableno"_s, from.btableno},
                                  {u"prncond"_s, dec(from.prncond)},
                                  {u"savemark"_s, dec(0)}},
                                 &error);
            if (ok && tr.commit())
                outcome = Outcome::Moved;
            else if (error.isEmpty())
                error = tr.error();
        }
    }
    switch (outcome) {
    case Outcome::TargetTaken:
        return refuseTarget(notFree);
    case Outcome::OrderGone:
        runtime::msgbox(u"W本桌無點餐資料,不須執行換桌作業!"_s);
        if (TableTileView *source = m_view.tableTile(s.poldpkno))
            source->setMark(TileMark::None);
        endMove();
        return true;
    case Outcome::Failed:
        if (serverWriteFailed(error))
            return false;
        runtime::msgbox(u"W換桌未完成:"_s + error);
        endMove();
        return false;
    case Outcome::Moved:
        break;
    }
    runtime::msgbox(u"S換桌完成!"_s);
    // Within one area the source is reset at once; across areas the host's repaint does it.
    if (!s.poldtableno.isEmpty() && !target.isEmpty() && s.poldtableno.at(0) == target.at(0))
        if (TableTileView *source = m_view.tableTile(s.poldpkno)) {
            source->setMark(TileMark::None);
            source->showBar(0);
            source->showLights(false, false);
            source->showPrintLight(false);
        }
    endMove();
    return true;
}

bool FloorCommands::merge(TableTileView &tile, bool checkout)
{
    FloorState &s = m_view.floorState();
    const TileState &t = tile.tileState();
    const QString state = tile.shownState();
    const bool picking = s.paddtableno.trimmed().isEmpty();
    if (state == tablestate::Reserved || state == tablestate::Paid ||
        (!picking && !checkout && state == tablestate::Dining)) {
        runtime::msgbox(u"W本桌"_s + state + u"無法執行併桌作業,請重新選擇"_s);
        if (picking)
            m_view.startTimer();
        return true;
    }
    QString error;
    const auto row = m_view.floorData().tableByKey(s.pnowareano, t.ppkno, &error);
    if (!row)
        return failed(error);
    if (!*row) {
        runtime::msgbox(u"W本桌已撤桌無法執行併桌作業,請重新選擇"_s);
        return true;
    }
    if ((*row)->tablebind == 1) {
        runtime::msgbox(u"W本桌已併桌,無法再執行併桌作業,請重新選擇"_s);
        return true;
    }
    if (picking) {
        s.paddtableno = (*row)->tableno;
        s.paddtablepk = (*row)->pkno;
        tile.setMark(TileMark::Picked);
    } else {
        tile.setMark(TileMark::Further);
        s.ppklist += u","_s + QString::number(t.ppkno);
    }
    return true;
}

} // namespace touchkit
