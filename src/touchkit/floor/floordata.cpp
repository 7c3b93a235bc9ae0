// The floor plan's queries of TouchData: the tables of an area, the split and merge groups, the ordering mark, the
// open orders, the waiters and the areas' keys. Every statement names its tables through table().
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "touchkit/tables/touchdata.h"

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace touchkit {

namespace {

// tableRow() reads these columns by position: 0 is recno, 1 to 9 the texts, 10 to 21 the whole
// numbers, 22 to 31 the decimals and 32 tbcolor. A field added or moved here needs the same change
// in its pointer lists, offsets and loop bounds, or values land in the wrong members without an
// error.
const QStringList kTableFields{
    u"recno"_s,   u"areano"_s,   u"tableno"_s,   u"tablename"_s, u"tbfont"_s,   u"mtableno"_s, u"nowcond"_s,
    u"intime"_s,  u"btableno"_s, u"opuser"_s,    u"pkno"_s,      u"tbtype"_s,   u"tbpamt"_s,   u"mpkno"_s,
    u"sonmark"_s, u"dpmark"_s,   u"tablebind"_s, u"usetime"_s,   u"inpeople"_s, u"prncond"_s,  u"savemark"_s,
    u"opmark"_s,  u"line_no"_s,  u"tbtop"_s,     u"tbleft"_s,    u"tbwidth"_s,  u"tbheight"_s, u"acttop"_s,
    u"actleft"_s, u"actwidth"_s, u"actheight"_s, u"tamount"_s,   u"tbcolor"_s};

// Reads the value as a decimal and takes its units at scale 0, narrowed to int.
int whole(const QVariant &v)
{
    return int(detail::number(v).unitsAt(0));
}

// Expects a row selected with the whole of kTableFields: the indices run up to 32 and are not
// checked.
TableRow tableRow(const QVariantList &r)
{
    TableRow t;
    t.recno = r[0].toLongLong();
    // Columns 1 to 9 in order, so i = 5 fills nowcond from r[6]. The trimming lets callers compare
    // directly, as split() does with a piece's number and mother.tableno.
    QString *texts[] = {&t.areano,  &t.tableno, &t.tablename, &t.tbfont, &t.mtableno,
                        &t.nowcond, &t.intime,  &t.btableno,  &t.opuser};
    for (int i = 0; i < 9; ++i)
        *texts[i] = detail::trimmed(r[1 + i]);
    // Columns 10 to 21 in order, so i = 6 fills tablebind from r[16].
    int *ints[] = {&t.pkno,      &t.tbtype,  &t.tbpamt,   &t.mpkno,   &t.sonmark,  &t.dpmark,
                   &t.tablebind, &t.usetime, &t.inpeople, &t.prncond, &t.savemark, &t.opmark};
    for (int i = 0; i < 12; ++i)
        *ints[i] = whole(r[10 + i]);
    engine::Decimal *numbers[] = {&t.line_no, &t.tbtop,   &t.tbleft,   &t.tbwidth,   &t.tbheight,
                                  &t.acttop,  &t.actleft, &t.actwidth, &t.actheight, &t.tamount};
    for (int i = 0; i < 10; ++i)
        *numbers[i] = detail::number(r[22 + i]);
    t.tbcolor = r[32].toLongLong();
    return t;
}

// A failed select stays nullopt and one without rows gives an empty vector, so callers can tell an
// error from an empty area or group.
std::optional<std::vector<TableRow>> tableRows(const std::optional<std::vector<QVariantList>> &rows)
{
    if (!rows)
        return std::nullopt;
    std::vector<TableRow> out;
    out.reserve(rows->size());
    for (const QVariantList &r : *rows)
        out.push_back(tableRow(r));
    return out;
}

// The form in which the WHERE clauses here compare a table number: trimmed first, so stray blanks
// don't use up the width, then cut and padded to 20 by the big5 helpers.
QString padTable(const QString &tableno)
{
    return engine::big5::pad(engine::big5::cut(tableno.trimmed(), 20), 20);
}

} // namespace

std::optional<std::vector<TableRow>> TouchData::tables(const QString &area, QString *error)
{
    return tableRows(
        select("TSTABLE", kTableFields, u"WHERE areano = ? ORDER BY line_no, recno"_s, {padArea(area)}, error));
}

// The outer optional is empty when the statement failed, the inner one when it ran and found no
// row. Callers must test the outer before they look into the inner, as split() does with !found
// and then !*found.
static std::optional<std::optional<TableRow>> firstOf(const std::optional<std::vector<QVariantList>> &rows)
{
    if (!rows)
        return std::nullopt;
    if (rows->empty())
        return std::optional<TableRow>();
    return std::optional<TableRow>(tableRow(rows->front()));
}

std::optional<std::optional<TableRow>> TouchData::tableByNumber(const QString &area, const QString &tableno,
                                                                QString *error)
{
    // Should two rows share the area and number, the one with the lowest recno is taken.
    return firstOf(select("TSTABLE", kTableFields, u"WHERE areano = ? AND tableno = ? ORDER BY recno LIMIT 1"_s,
                          {padArea(area), padTable(tableno)}, error));
}

std::optional<std::optional<TableRow>> TouchData::tableByKey(const QString &area, int pkno, QString *error)
{
    return firstOf(select("TSTABLE", kTableFields, u"WHERE areano = ? AND pkno = ? ORDER BY recno LIMIT 1"_s,
                          {padArea(area), pkno}, error));
}

// Tests no area, so a number used in two areas gives the row with the lower recno.
std::optional<std::optional<TableRow>> TouchData::tableAnyArea(const QString &tableno, QString *error)
{
    return firstOf(
        select("TSTABLE", kTableFields, u"WHERE tableno = ? ORDER BY recno LIMIT 1"_s, {padTable(tableno)}, error));
}

std::optional<std::vector<TableRow>> TouchData::mergedTables(const QString &area, const QString &tableno, bool orMain,
                                                             QString *error)
{
    // With orMain the main table comes back along with the tables bound to it, limited to
    // tablebind 1. Without it only the bound tables come, and the test on the third value keeps a
    // blank number from matching every table whose btableno is blank. Both forms take three
    // values, so one argument list serves them.
    const QString where = orMain ? u"WHERE areano = ? AND tablebind = 1 AND (btableno = ? OR tableno = ?)"_s
                                 : u"WHERE areano = ? AND btableno = ? AND ? <> ''"_s;
    return tableRows(select("TSTABLE", kTableFields, where + u" ORDER BY line_no, recno"_s,
                            {padArea(area), padTable(tableno), padTable(tableno).trimmed()}, error));
}

// The mother belongs to her own group, because split() writes her own key into her mpkno;
// undoSplit() relies on finding her here among the pieces.
std::optional<std::vector<TableRow>> TouchData::splitGroup(const QString &area, int mother, QString *error)
{
    return tableRows(select("TSTABLE", kTableFields, u"WHERE areano = ? AND mpkno = ? ORDER BY tableno DESC, recno"_s,
                            {padArea(area), mother}, error));
}

// Test and taking are one UPDATE, so no other station can slip in between a read and a write. With
// the mark held by "A", a call for "A" matches again, while one for "B" matches no row and gives
// false. False also comes back when the area has no such table; nullopt means the statement
// failed.
std::optional<bool> TouchData::takeOrderingMark(const QString &area, const QString &tableno, const QString &me,
                                                QString *error)
{
    const std::optional<qint64> changed =
        execute(u"UPDATE %1 SET opmark = 1, opuser = ? WHERE areano = ? AND tableno = ? "
                "AND (opmark <> 1 OR opuser = ?)"_s.arg(table("TSTABLE")),
                {me, padArea(area), padTable(tableno), me}, error);
    if (!changed)
        return std::nullopt;
    return *changed > 0;
}

// The test on opuser leaves a mark held by someone else alone. The result only says that the
// statement ran: releasing a mark not held changes no row and still gives true.
bool TouchData::releaseOrderingMark(const QString &area, const QString &tableno, const QString &me, QString *error)
{
    return execute(u"UPDATE %1 SET opmark = 0, opuser = '' WHERE areano = ? AND tableno = ? AND opuser = ?"_s.arg(
                       table("TSTABLE")),
                   {padArea(area), padTable(tableno), me}, error)
        .has_value();
}

std::optional<int> TouchData::payLock(const QString &area, const QString &tableno, QString *error)
{
    // A server table made without the lock reads as unlocked.
    const std::optional<bool> column = hasField("TSTABLE", "paylock", error);
    if (!column)
        return std::nullopt;
    if (!*column)
        return 0;
    const auto rows = select("TSTABLE", {u"paylock"_s}, u"WHERE areano = ? AND tableno = ? ORDER BY recno LIMIT 1"_s,
                             {padArea(area), padTable(tableno)}, error);
    if (!rows)
        return std::nullopt;
    // A table that isn't found counts as unlocked, like a missing column; only a failed statement
    // gives nullopt.
    return rows->empty() ? 0 : whole(rows->front()[0]);
}

// Needs the paylock column to exist, which payLock() checks for itself. True means the statement
// ran, even if no row matched.
bool TouchData::setPayLock(const QString &area, const QString &tableno, bool locked, QString *error)
{
    return execute(u"UPDATE %1 SET paylock = ? WHERE areano = ? AND tableno = ?"_s.arg(table("TSTABLE")),
                   {locked ? 1 : 0, padArea(area), padTable(tableno)}, error)
        .has_value();
}

// Looks by table number alone, without the area. An empty text means no open order and nullopt a
// failed statement; with several orders the lowest recno wins.
std::optional<QString> TouchData::openOrderOf(const QString &tableno, QString *error)
{
    const auto rows =
        select("TOUTP", {u"tradeno"_s}, u"WHERE deskno = ? ORDER BY recno LIMIT 1"_s, {padTable(tableno)}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QString() : detail::trimmed(rows->front()[0]);
}

// The login is trimmed but not padded, unlike the table numbers. An empty text means that no row
// was found.
std::optional<QString> TouchData::waiterOf(const QString &logno, QString *error)
{
    const auto rows =
        select("PSUSERMARK", {u"salesno"_s}, u"WHERE logno = ? ORDER BY recno LIMIT 1"_s, {logno.trimmed()}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QString() : detail::trimmed(rows->front()[0]);
}

std::optional<std::vector<SalesRow>> TouchData::salespeople(QString *error)
{
    const auto rows =
        select("SALES", {u"salesno"_s, u"salesname"_s}, u"ORDER BY %1, recno"_s.arg(codeOrder("salesno")), {}, error);
    if (!rows)
        return std::nullopt;
    std::vector<SalesRow> out;
    for (const QVariantList &r : *rows)
        out.push_back({detail::trimmed(r[0]), detail::trimmed(r[1])});
    return out;
}

// Gathers the areas from both tables, so one that has tables but no TSAREA row is listed too.
// Blank and repeated keys are dropped after trimming.
std::optional<QStringList> TouchData::areas(QString *error)
{
    QStringList out;
    for (const char *t : {"TSAREA", "TSTABLE"}) {
        const auto rows = select(t, {u"areano"_s}, u"GROUP BY areano ORDER BY areano"_s, {}, error);
        if (!rows)
            return std::nullopt;
        for (const QVariantList &r : *rows)
            if (const QString a = detail::trimmed(r[0]); !a.isEmpty() && !out.contains(a))
                out << a;
    }
    // Each select is sorted by itself, but the second one's additions come after the first's, so
    // the joined list is sorted again.
    out.sort();
    return out;
}

// Gives split() what it needs to number new rows. It must run inside the same write as the
// inserts, or another station could be given the same keys.
std::optional<TouchData::AreaKeys> TouchData::areaKeys(const QString &area, QString *error)
{
    AreaKeys keys;
    const auto head = select("TSAREA", {u"recno"_s, u"imaxno"_s}, u"WHERE areano = ? ORDER BY recno LIMIT 1"_s,
                             {padArea(area)}, error);
    if (!head)
        return std::nullopt;
    // Without a TSAREA row recno and imaxno keep their defaults; split() tests recno > 0 to choose
    // between raising the counter and adding the row.
    if (!head->empty()) {
        keys.recno = head->front()[0].toLongLong();
        keys.imaxno = whole(head->front()[1]);
    }
    const auto most = select("TSTABLE", {u"pkno"_s, u"line_no"_s},
                             u"WHERE areano = ? ORDER BY pkno DESC, recno LIMIT 1"_s, {padArea(area)}, error);
    const auto line = select("TSTABLE", {u"line_no"_s}, u"WHERE areano = ? ORDER BY line_no DESC, recno LIMIT 1"_s,
                             {padArea(area)}, error);
    if (!most || !line)
        return std::nullopt;
    if (!most->empty())
        keys.greatestKey = whole(most->front()[0]);
    if (!line->empty())
        keys.greatestLine = detail::number(line->front()[0]);
    return keys;
}

} // namespace touchkit
