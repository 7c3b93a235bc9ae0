// Splitting a table into pieces and undoing a split: each one write of TouchData on the host's road, its reads
// inside it.
#include "runtime/msgbox.h"
#include "touchkit/floor/floorcommands.h"

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

// Both overloads wrap the value as the engine's decimal, so whole numbers and measures reach the
// numeric columns as one type.
QVariant dec(int v)
{
    return QVariant::fromValue(engine::Decimal::fromInt(v));
}
QVariant dec(const engine::Decimal &v)
{
    return QVariant::fromValue(v);
}

// A piece's values once split: the mother's own piece keeps her order, every other starts free.
struct DrawnPiece
{
    int key = 0;
    // The window's geometry, planned time and print mark, kept so that the tiles can be drawn
    // after the commit without reading the rows again.
    SplitPiece piece;
    QString nowcond, intime;
    int inpeople = 0;
    engine::Decimal tamount;
};

} // namespace

// The field order must match parseSplitReply(), which reads by position. The values are not
// escaped, so a table number must not hold a tab or line break. No pieces give an empty text,
// which split() takes as given up.
QString splitReply(const std::vector<SplitPiece> &pieces)
{
    QStringList lines;
    for (const SplitPiece &p : pieces)
        lines << QStringList{p.tableno.trimmed(),        p.top.toString(),          p.left.toString(),
                             p.width.toString(),         p.height.toString(),       QString::number(p.seats),
                             QString::number(p.usetime), QString::number(p.prncond)}
                     .join(u'\t');
    return lines.join(u'\n');
}

// Undoes splitReply(): the fields A1, 10, 20, 80, 60, 4, 90, 1 become table A1 at top 10 and left
// 20, 80 wide and 60 high, with 4 seats, 90 planned and the print mark set. A line with fewer than
// 8 fields is skipped, and a number that can't be read becomes 0.
std::vector<SplitPiece> parseSplitReply(const QString &reply)
{
    std::vector<SplitPiece> out;
    for (const QString &line : reply.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (f.size() < 8)
            continue;
        const auto n = [&](int i) { return engine::Decimal::parse(f.at(i)).value_or(engine::Decimal()); };
        out.push_back({f.at(0).trimmed(), n(1), n(2), n(3), n(4), f.at(5).toInt(), f.at(6).toInt(), f.at(7).toInt()});
    }
    return out;
}

// Splits a whole table, or turns to undoSplit() when the touched one is already split. A refusal
// or a cancelled window is a finished command and gives true; false is kept for a failed statement
// or write.
bool FloorCommands::split(TableTileView &tile)
{
    FloorState &s = m_view.floorState();
    TouchData &data = m_view.floorData();
    const int key = tile.tileState().ppkno;
    // The common way out with a message: back to ordering (0) with the timer running again.
    const auto end = [&](const QString &message) {
        runtime::msgbox(message);
        s.pcmdtype = 0;
        m_view.startTimer();
        return true;
    };
    QString error;
    const auto found = data.tableByKey(s.pnowareano, key, &error);
    if (!found)
        return failed(error);
    if (!*found)
        return end(u"W本桌已撤桌無法執行拆桌作業,請重新選擇"_s);
    const TableRow mother = **found;
    // tablebind 1 marks a merged table, whereas the pieces of a split carry 2, so this test lets
    // them through to the undo branch.
    if (mother.tablebind == 1)
        return end(u"W本桌已併桌,無法再執行拆桌作業,請重新選擇"_s);
    if (mother.nowcond == tablestate::Reserved)
        return end(u"W本桌保留中,無法執行拆桌作業,請重新選擇"_s);
    if (mother.dpmark == 1) {
        if (mother.nowcond == tablestate::Dining)
            return end(u"W本桌用餐中,無法取消拆桌作業,請重新選擇"_s);
        // The pieces all hold the mother's key in mpkno, so only on her own row does it equal the
        // row's key.
        if (mother.mpkno != key) {
            // The command stays: the next touch may pick the mother.
            runtime::msgbox(u"W還原拆桌請點選主桌,請重新選擇"_s);
            return true;
        }
        if (runtime::msgbox(u"Y確定執行還原拆桌處理?"_s) != runtime::AnswerYes) {
            s.pcmdtype = 0;
            m_view.startTimer();
            return true;
        }
        return undoSplit(tile, mother);
    }

    tile.tileState().pnowtableno = mother.tableno;
    // Other stations can change the table while this modal window is open, so the row read above
    // is checked again inside the write.
    const std::optional<QString> reply =
        m_view.callDialog(u"sptable"_s, {mother.tableno, s.pnowareano.trimmed(), mother.pkno, QString(), QString()});
    // Reset before the reply is looked at, so giving up, failure and success all leave the host in
    // ordering mode.
    s.pcmdtype = 0;
    // A window that could not open gives no pieces either and ends the same way as one given up.
    const std::vector<SplitPiece> pieces = parseSplitReply(reply.value_or(QString()));
    if (pieces.empty())
        return end(u"W放棄拆桌作業"_s);

    std::vector<DrawnPiece> drawn;
    bool ok = false;
    {
        // The keys come from the area's imaxno and its greatest key, both read inside the write, which holds them
        // against other stations, so two stations splitting at once never issue one key twice.
        TouchData::Write tr(data, {"TSTABLE", "TSAREA"});
        const auto now = tr.ok() ? data.tableByKey(s.pnowareano, key, &error) : std::nullopt;
        const auto keys = now ? data.areaKeys(s.pnowareano, &error) : std::nullopt;
        ok = tr.ok() && now && keys;
        // The same conditions as before the window, now tested on the fresh row. The message goes
        // into error and is shown with the other failures once the write has ended.
        if (ok && (!*now || (*now)->dpmark == 1 || (*now)->tablebind == 1)) {
            error = !*now ? u"本桌已撤桌無法執行拆桌作業,請重新選擇"_s : u"本桌已拆桌或併桌,請重新選擇"_s;
            ok = false;
        }
        // The larger of the two, so a counter that lags behind the rows can't lead to a key in
        // use: with imaxno 12 and a greatest key of 15, the new pieces get 16 and 17.
        const int base = ok ? qMax(keys->imaxno, keys->greatestKey) : 0;
        int n = 0;
        for (const SplitPiece &p : pieces) {
            if (!ok)
                break;
            // The piece with the mother's number is her own row, updated in place so that her key
            // and order stay. Only the act columns take the new geometry; tbtop, tbleft, tbwidth
            // and tbheight keep the old one, from which undoSplit() draws her again.
            if (p.tableno == mother.tableno) {
                ok = data.setRow("TSTABLE", mother.recno,
                                 {{u"sonmark"_s, dec(0)},
                                  {u"dpmark"_s, dec(1)},
                                  {u"tablebind"_s, dec(2)},
                                  {u"acttop"_s, dec(p.top)},
                                  {u"actleft"_s, dec(p.left)},
                                  {u"actheight"_s, dec(p.height)},
                                  {u"actwidth"_s, dec(p.width)},
                                  {u"mtableno"_s, mother.tableno},
                                  {u"mpkno"_s, dec(mother.pkno)}},
                                 &error);
                drawn.push_back({mother.pkno, p, mother.nowcond, mother.intime, mother.inpeople, mother.tamount});
                continue;
            }
            // Counts only the added pieces, so the mother's place in the list leaves no gap in the
            // keys or lines.
            ++n;
            const int pieceKey = base + n;
            // A new piece has no earlier geometry to return to, so the tb and act columns get the
            // same values. mpkno ties it to the mother for splitGroup().
            ok = data.appendRow("TSTABLE",
                                {{u"areano"_s, TouchData::padArea(s.pnowareano)},
                                 {u"pkno"_s, dec(pieceKey)},
                                 {u"line_no"_s, dec(keys->greatestLine + engine::Decimal::fromInt(n))},
                                 {u"tableno"_s, p.tableno},
                                 {u"tbtype"_s, dec(mother.tbtype)},
                                 {u"tbpamt"_s, dec(p.seats)},
                                 {u"tbcolor"_s, mother.tbcolor},
                                 {u"tbfont"_s, mother.tbfont},
                                 {u"tbtop"_s, dec(p.top)},
                                 {u"tbleft"_s, dec(p.left)},
                                 {u"tbwidth"_s, dec(p.width)},
                                 {u"tbheight"_s, dec(p.height)},
                                 {u"acttop"_s, dec(p.top)},
                                 {u"actleft"_s, dec(p.left)},
                                 {u"actwidth"_s, dec(p.width)},
                                 {u"actheight"_s, dec(p.height)},
                                 {u"mpkno"_s, dec(mother.pkno)},
                                 {u"mtableno"_s, mother.tableno},
                                 {u"sonmark"_s, dec(1)},
                                 {u"dpmark"_s, dec(1)},
                                 {u"tablebind"_s, dec(2)},
                                 {u"usetime"_s, dec(mother.usetime)}},
                                &error);
            drawn.push_back({pieceKey, p, QString(), QString(), 0, engine::Decimal()});
        }
        // Skipped when the reply held only the mother's piece, as no key was used up.
        if (ok && n > 0) {
            const int raised = base + n;
            // The counter is raised by a difference: from imaxno 12 to a last key of 17 it adds 5.
            // An area without a row gets one that starts at the last key.
            if (keys->recno > 0)
                ok = data.addToRow("TSAREA", keys->recno,
                                   {{u"imaxno"_s, engine::Decimal::fromInt(raised - keys->imaxno)}}, &error);
            else
                ok = data.appendRow(
                    "TSAREA", {{u"areano"_s, TouchData::padArea(s.pnowareano)}, {u"imaxno"_s, dec(raised)}}, &error);
        }
        // Commits only if each step went through. An earlier message is kept, and the write's own
        // error is used only when there is none.
        ok = ok && tr.commit();
        if (!ok && error.isEmpty())
            error = tr.error();
    }
    if (!ok) {
        // A failed server write has already shown its message and leaves the timer stopped; any
        // other failure is shown here and the timer goes on.
        if (serverWriteFailed(error))
            return false;
        runtime::msgbox(u"W拆桌未完成:"_s + error);
        m_view.startTimer();
        return false;
    }

    const FloorSettings settings = m_view.floorSettings();
    const StateColours colours = m_view.stateColours();
    // The screen changes only after the commit, so a failed split leaves the tiles as they were.
    for (const DrawnPiece &d : drawn) {
        // The touched tile becomes the mother's piece and the others get new tiles; a piece for
        // which the host gives no tile is passed over, though its row exists.
        TableTileView *pieceTile = d.key == mother.pkno ? &tile : m_view.addTableTile(d.key);
        if (!pieceTile)
            continue;
        pieceTile->draw({d.key, d.piece.tableno, d.piece.tableno, mother.tbfont, mother.usetime, 2, mother.tbtype,
                         d.nowcond, d.piece.top, d.piece.left, d.piece.width, d.piece.height, mother.tbcolor,
                         settings.compact, false});
        TableFace face;
        face.state = d.nowcond;
        face.intime = d.intime;
        face.people = peopleText(d.inpeople, d.nowcond, d.tamount, settings);
        // A piece awaiting payment keeps the table's own colour.
        face.colour = d.nowcond == tablestate::Awaiting ? (mother.tbcolor > 0 ? mother.tbcolor : colours.empty)
                                                        : stateColour(d.nowcond, mother.tbcolor, colours);
        pieceTile->showFace(face);
        // Only a piece with an open time can have a bar, so here that is at most the mother's.
        // timeBar() may still give none, and then her bar and lights stay as shown.
        const auto bar = d.intime.isEmpty()
                             ? std::nullopt
                             : timeBar(d.intime, d.piece.usetime, m_view.now(), pieceTile->bodyWidth(), settings);
        if (!d.intime.isEmpty()) {
            if (bar) {
                pieceTile->showBar(bar->width);
                pieceTile->showLights(bar->light1, bar->light2);
            }
            pieceTile->showPrintLight(d.piece.prncond == 1);
        } else {
            pieceTile->showBar(0);
            pieceTile->showLights(false, false);
            pieceTile->showPrintLight(false);
        }
    }
    runtime::msgbox(u"W"_s + mother.tableno + u"拆桌作業完成!"_s);
    m_view.startTimer();
    return true;
}

// Deletes the pieces and makes the mother whole again in one write, or refuses and changes
// nothing. TSAREA is not touched, so its imaxno stays raised and split() doesn't hand out the
// deleted pieces' keys again.
bool FloorCommands::undoSplit(TableTileView &tile, const TableRow &mother)
{
    FloorState &s = m_view.floorState();
    TouchData &data = m_view.floorData();
    QString error, refusal;
    std::vector<int> removed;
    bool ok = false;
    {
        TouchData::Write tr(data, {"TSTABLE"});
        const auto group = tr.ok() ? data.splitGroup(s.pnowareano, mother.pkno, &error) : std::nullopt;
        ok = tr.ok() && group;
        // A table of the group with an order open (dining, or awaiting payment) keeps the split: undoing it would
        // empty the mother's order.
        for (const TableRow &r : group.value_or(std::vector<TableRow>{}))
            if (r.nowcond == tablestate::Dining || r.nowcond == tablestate::Awaiting) {
                refusal = u"W桌位"_s + r.tableno + r.nowcond + u"無法取消拆桌!"_s;
                break;
            }
        // Runs after the whole group has been checked, so a refusal comes before the first row is
        // written.
        for (const TableRow &r : group.value_or(std::vector<TableRow>{})) {
            if (!ok || !refusal.isEmpty())
                break;
            // dpmark 0 makes split() see her as whole again. Her order columns can be emptied
            // because the check above found no table of the group dining or awaiting payment.
            if (r.pkno == mother.pkno) {
                ok = data.setRow("TSTABLE", r.recno,
                                 {{u"dpmark"_s, dec(0)},
                                  {u"tablebind"_s, dec(0)},
                                  {u"acttop"_s, dec(0)},
                                  {u"actleft"_s, dec(0)},
                                  {u"actheight"_s, dec(0)},
                                  {u"actwidth"_s, dec(0)},
                                  {u"nowcond"_s, QString()},
                                  {u"intime"_s, QString()},
                                  {u"inpeople"_s, dec(0)},
                                  {u"tamount"_s, dec(0)}},
                                 &error);
            } else {
                ok = data.deleteRow("TSTABLE", r.recno, &error);
                // The keys are only noted here; their tiles go once the commit has succeeded.
                removed.push_back(r.pkno);
            }
        }
        if (refusal.isEmpty()) {
            ok = ok && tr.commit();
            if (!ok && error.isEmpty())
                error = tr.error();
        }
    }
    // Tested only without a refusal, since a refusal is no failed write. This way out leaves
    // pcmdtype as it is.
    if (refusal.isEmpty() && !ok && serverWriteFailed(error))
        return false;
    if (!refusal.isEmpty() || !ok) {
        runtime::msgbox(refusal.isEmpty() ? u"W還原拆桌未完成:"_s + error : refusal);
        s.pcmdtype = 0;
        m_view.startTimer();
        // True after a refusal, because the group was read without error, and false after a failed
        // write.
        return ok;
    }
    const StateColours colours = m_view.stateColours();
    // Drawn from the tb columns, which the split left alone, with bind 0 and the table's name back
    // in the caption.
    tile.draw({mother.pkno, mother.tableno, mother.tableno + mother.tablename, mother.tbfont, mother.usetime, 0,
               mother.tbtype, QString(), mother.tbtop, mother.tbleft, mother.tbwidth, mother.tbheight, mother.tbcolor,
               false, true});
    tile.showFace({QString(), QString(), u"0人"_s, mother.tbcolor > 0 ? mother.tbcolor : colours.empty, false});
    tile.showBar(0);
    tile.showLights(false, false);
    tile.showPrintLight(false);
    m_view.startTimer();
    // The touched tile is never among these, since the mother's key is not put into removed.
    for (int key : removed)
        m_view.removeTableTile(key);
    runtime::msgbox(u"S桌位併桌已取消完成!"_s);
    return true;
}

} // namespace touchkit
