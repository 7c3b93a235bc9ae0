/*
 * Turns stock rows, picked goods and scans into rows of a line view the caller passes in. A fill
 * reads what it needs from DGOODS or the work table, drops the lines that must not stay, appends
 * new ones through the view's cursor and ends with renumberLines. That cursor is shared state:
 * appendRow, lineOfGoods and renumberLines all move it, so a function that must leave it on a
 * certain line positions it last. Two more functions only look up goods or gather them in a
 * temporary table.
 */
#include "inventory/transferlines.h"

#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "inventory/transferrules.h"
#include "runtime/env.h"
#include "runtime/tables.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace inventory {

namespace {

// Cuts to the width of the field in Big5 bytes, where a Chinese character takes two, and then
// drops trailing blanks. Codes treated this way compare equal to each other whatever padding they
// came with.
QString fitted(const QString &text, int width)
{
    return engine::big5::rtrim(engine::big5::cut(text, width));
}

void setNumber(engine::ViewCursor &lines, const QString &field, const Decimal &value)
{
    lines.setValue(field, QVariant::fromValue(value));
}

} // namespace

int fillFromWarehouse(engine::DataSession &session, engine::ViewCursor &lines, const QString &stno)
{
    const QString warehouse = fitted(stno, 10);
    const auto rows = detail::selectRows(session.database(), u"DGOODS"_s, {u"goodno"_s, u"quantity"_s},
                                         u"WHERE stno = ? ORDER BY recno"_s, {warehouse}, nullptr);
    // The old lines go even when the read gave no rows or failed; the view is then empty and the
    // result is 0.
    documents::dropLines(lines, [](engine::ViewCursor &) { return true; });
    if (rows)
        for (const QVariantList &r : *rows) {
            lines.appendRow();
            lines.setValue(u"goodno"_s, detail::trimmed(r.at(0)));
            setNumber(lines, u"tradeqty"_s, detail::number(r.at(1)));
            lines.setValue(u"stno"_s, warehouse);
        }
    renumberLines(lines);
    return int(lines.rowCount());
}

Decimal warehouseQuantity(engine::Database &db, const QString &stno, const QString &goodno)
{
    // A code wider than its field has no stock row, never that of the code its first bytes name.
    const std::optional<QString> warehouse = engine::big5::fittedKey(stno, 10);
    const std::optional<QString> goods = engine::big5::fittedKey(goodno, 20);
    if (!warehouse || !goods)
        return {};
    // If a pair has several rows, the one stored first counts; they are not added up.
    const auto row =
        detail::selectRows(db, u"DGOODS"_s, {u"quantity"_s}, u"WHERE stno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s,
                           {*warehouse, *goods}, nullptr);
    return row && !row->empty() ? detail::number(row->front().at(0)) : Decimal();
}

std::vector<Decimal> warehouseQuantities(engine::Database &db,
                                         const std::vector<std::pair<QString, QString>> &stnoGoods)
{
    std::vector<QStringList> keys;
    keys.reserve(stnoGoods.size());
    for (const auto &[stno, goodno] : stnoGoods)
        keys.push_back({stno, goodno});
    // The result has one number per key at the key's own index, which appendPickedGoods relies on.
    return detail::firstNumbersOfKeys(db, u"DGOODS"_s, {u"stno"_s, u"goodno"_s}, keys, u"quantity"_s);
}

int appendPickedGoods(engine::DataSession &session, engine::ViewCursor &lines, const QString &pick, const QString &stno)
{
    engine::TableCursor *t = session.tableCursor(pick);
    // Checked before any line is dropped, so a missing work table leaves the lines as they were.
    if (!t)
        return 0;
    documents::dropLines(lines, [](engine::ViewCursor &l) {
        return l.text(u"goodno"_s).trimmed().isEmpty() || l.number(u"tradeqty"_s).isZero();
    });
    // The fields the work table and the line share by name; the quantity is the from-warehouse's stock.
    QStringList shared;
    // The quantity is left out whatever the case of its name, so that the picker's number never
    // reaches the line.
    for (const engine::FieldDef &f : lines.fields())
        if (t->field(f.name) && f.name.compare(u"tradeqty"_s, Qt::CaseInsensitive) != 0)
            shared << f.name;
    // The goods' stock in the from-warehouse, all of it in one read.
    const QString warehouse = fitted(stno, 10);
    std::vector<std::pair<QString, QString>> picked;
    for (bool more = t->first(); more; more = t->next())
        picked.push_back({warehouse, fitted(t->text(u"goodno"_s), 20)});
    std::vector<Decimal> stock;
    {
        // The block ends the read transaction as soon as the stock is in memory, before the lines
        // are touched.
        engine::ReadTransaction read(session.database());
        stock = warehouseQuantities(session.database(), picked);
    }
    int appended = 0;
    for (bool more = t->first(); more; more = t->next()) {
        lines.appendRow();
        for (const QString &f : shared)
            lines.setValue(f, t->value(f));
        // This walk visits the work table in the same order as the one that built the pairs, so
        // the count of lines appended so far is also the index of this row's stock: the third row
        // takes stock[2].
        setNumber(lines, u"tradeqty"_s, stock[size_t(appended)]);
        ++appended;
    }
    renumberLines(lines);
    return appended;
}

std::optional<QString> goodsOfBarcode(engine::Database &db, const QString &text)
{
    // A text wider than a barcode is no barcode on file, never the one its first bytes name.
    const std::optional<QString> barcode = engine::big5::fittedKey(text, 25);
    QVariant code =
        barcode ? db.scalar(u"SELECT goodno FROM GOODS WHERE gbarcode = ? ORDER BY goodno, recno LIMIT 1"_s, {*barcode})
                : QVariant();
    // No barcode matched, so the text is tried as the beginning of a goods code: with AB01 and
    // AB02 on file, "AB" gives AB01. Comparing with substr rather than LIKE keeps % and _ in the
    // text ordinary characters.
    if (!code.isValid()) {
        const QString start = text.trimmed();
        if (start.isEmpty())
            return std::nullopt;
        code = db.scalar(
            u"SELECT goodno FROM GOODS WHERE substr(goodno, 1, length(?1)) = ?1 ORDER BY goodno, recno LIMIT 1"_s,
            {start});
    }
    if (!code.isValid())
        return std::nullopt;
    return engine::big5::rtrim(code.toString());
}

// Searches by moving the view itself: a hit leaves it on the line found, a miss past the last one.
// With several lines of the same goods the first is taken.
int lineOfGoods(engine::ViewCursor &lines, const QString &goodno)
{
    const QString g = fitted(goodno, 20);
    for (bool more = lines.first(); more; more = lines.next())
        if (fitted(lines.text(u"goodno"_s), 20) == g)
            return lines.position();
    return -1;
}

void applyScan(engine::ViewCursor &lines, const QString &goodno, const QString &istno)
{
    // Lines are dropped before the search, because dropping one would shift the position found.
    documents::dropLines(lines, documents::hasNoGoods);
    const int at = lineOfGoods(lines, goodno);
    if (at >= 0) {
        lines.goPosition(at);
        // A line of quantity 2 becomes 3; its to-warehouse is then replaced by that of this scan,
        // below.
        setNumber(lines, u"tradeqty"_s, lines.number(u"tradeqty"_s) + Decimal::fromInt(1));
    } else {
        lines.appendRow();
        lines.setValue(u"goodno"_s, fitted(goodno, 20));
        setNumber(lines, u"tradeqty"_s, Decimal::fromInt(1));
    }
    // Both branches leave the view on the scanned goods' line, so this reaches the right one.
    lines.setValue(u"istno"_s, fitted(istno, 10));
    renumberLines(lines);
    // renumberLines ends on the first line, so the line is looked up once more.
    lines.goPosition(lineOfGoods(lines, goodno));
}

bool copyLineToEnd(engine::ViewCursor &lines)
{
    if (lines.eof() || lines.bof())
        return false;
    // The values are taken out first, because appendRow moves the view off the line being copied.
    QVariantList row;
    for (int i = 0; i < int(lines.fields().size()); ++i)
        row << lines.value(i);
    lines.appendRow();
    for (int i = 0; i < int(row.size()); ++i)
        lines.setValue(i, row.at(i));
    // The copy took the key of its source along; 0 marks it as having none, so the two lines do
    // not share one.
    lines.setValue(u"pkno"_s, 0);
    const int copy = lines.position();
    renumberLines(lines);
    lines.goPosition(copy);
    return true;
}

QString gatherWarehouseGoods(engine::DataSession &session, const QString &stno, const QString &prefix)
{
    engine::Database &db = session.database();
    const engine::TableDef *dgoods = db.table(u"DGOODS"_s);
    const engine::TableDef *goods = db.table(u"GOODS"_s);
    if (!dgoods || !goods || !dgoods->field(u"quantity"_s) || !goods->field(u"goodname"_s) || !goods->field(u"unit"_s))
        return {};
    engine::TableDef def;
    def.fields = {*dgoods->field(u"goodno"_s), *goods->field(u"goodname"_s), *goods->field(u"unit"_s),
                  *dgoods->field(u"quantity"_s)};
    const QString file = runtime::tempfile(u'F');
    def.name = runtime::tableNameOf(file);
    if (!db.createTempTable(def))
        return {};
    // Name and unit come from subqueries and not from a join: a goods with two GOODS rows still
    // gives one row per stock row, and stock whose goods is not on file stays in the list with an
    // empty name and unit.
    const bool filled = db.exec(
        u"INSERT INTO \"%1\" (goodno, goodname, unit, quantity) SELECT d.goodno,"
        u" IFNULL((SELECT g.goodname FROM GOODS g WHERE g.goodno = d.goodno ORDER BY g.recno LIMIT 1), ''),"
        u" IFNULL((SELECT g.unit FROM GOODS g WHERE g.goodno = d.goodno ORDER BY g.recno LIMIT 1), ''), d.quantity"
        u" FROM DGOODS d WHERE d.stno = ?1 AND substr(d.goodno, 1, length(?2)) = ?2 ORDER BY d.goodno, d.recno"_s.arg(
            def.name),
        {fitted(stno, 10), prefix.trimmed()});
    // The caller learns the file name only on success, so a table that could not be filled or
    // opened is erased here.
    if (!filled || !session.useTable(def.name, def.name)) {
        runtime::erasetemp(session, file);
        return {};
    }
    return file;
}

} // namespace inventory
