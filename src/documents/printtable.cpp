/*
 * Builds a document's print table in memory and places it in a session as a temporary table. Rows
 * come from an open cursor or from the stored lines, and the steps after that change them in
 * place, except the size grouping, which returns a new set. Value i of a row belongs to field i of
 * the table's definition, and the functions here rely on that. Sorting and numbering treat fill
 * rows like other rows, so a page fill made before them is moved and numbered too. makePrintTable
 * and dropPrintTable go in pairs around the output.
 */
#include "documents/printtable.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace documents {

namespace {

QString q(const QString &name)
{
    return u'"' + name + u'"';
}

// A value that does not convert, such as that of a missing field, counts as the default Decimal,
// so sums and price texts need no check of their own.
engine::Decimal decimalOf(const QVariant &v)
{
    return engine::toDecimal(v).value_or(engine::Decimal());
}

QVariant decimalValue(const engine::Decimal &d)
{
    return QVariant::fromValue(d);
}

QString fieldText(const PrintRows &t, size_t row, const QString &field)
{
    return t.at(row, field).toString();
}

// Whether the page fill adds rows to the table: its last page is not full.
bool fills(const PrintRows &table, int page)
{
    // The test on page comes first because a modulo by 0 is undefined. With page 5, 7 rows leave 2
    // over and are filled; 10 rows, or none, leave 0 and are not.
    return page > 0 && table.rows.size() % size_t(page) != 0;
}

} // namespace

QString blankMarker()
{
    return u"***以下空白***"_s;
}

// --- rows ------------------------------------------------------------------------------------------------------

QVariant PrintRows::at(size_t row, const QString &field) const
{
    // An unknown field or a row past the end gives an invalid QVariant, which reads as empty text.
    const int c = column(field);
    return c < 0 || row >= rows.size() ? QVariant() : rows[row].at(c);
}

void PrintRows::set(size_t row, const QString &field, const QVariant &value)
{
    // Writing to an unknown field or row does nothing. renumber and sizeGroups depend on this for
    // tables without line_no or rem.
    const int c = column(field);
    if (c >= 0 && row < rows.size())
        rows[row][c] = value;
}

QVariantList PrintRows::emptyRow() const
{
    QVariantList row;
    row.reserve(qsizetype(def.fields.size()));
    for (const engine::FieldDef &f : def.fields)
        row << engine::emptyValue(f);
    return row;
}

engine::TableDef printTableDef(const engine::Database &db, const QString &itemTable,
                               const std::vector<engine::FieldDef> &extra)
{
    engine::TableDef def;
    // An unknown line table leaves just the extra fields.
    if (const engine::TableDef *lines = db.table(itemTable))
        def = *lines;
    // The line table's fields keep their positions and the extras follow them; an extra whose name
    // is already present is skipped, so names stay unique.
    for (const engine::FieldDef &f : extra)
        if (def.fieldIndex(f.name) < 0)
            def.fields.push_back(f);
    // The rows are not the line table itself; makePrintTable gives its copy of the definition a
    // name of its own.
    def.name.clear();
    return def;
}

PrintRows linesOfCursor(const engine::Database &db, const QString &itemTable, engine::Cursor &lines)
{
    PrintRows t;
    t.def = printTableDef(db, itemTable);
    // The cursor's column for each print field, looked up once before the loop; a negative entry
    // marks a field the cursor lacks.
    std::vector<int> from;
    for (const engine::FieldDef &f : t.def.fields)
        from.push_back(lines.fieldIndex(f.name));
    // The document window's grid keeps its row.
    auto *view = dynamic_cast<engine::ViewCursor *>(&lines);
    // Stays -1 for a cursor that is not a view, so the test after the loop also guards the use of
    // the view pointer. Such a cursor is left on its first row.
    const int keep = view ? view->position() : -1;
    for (bool more = lines.first(); more && !lines.eof(); more = lines.next()) {
        QVariantList row = t.emptyRow();
        for (size_t i = 0; i < from.size(); ++i)
            if (from[i] >= 0)
                row[qsizetype(i)] = lines.value(from[i]);
        t.rows.push_back(std::move(row));
    }
    if (keep >= 0)
        view->goPosition(keep);
    else
        lines.first();
    return t;
}

PrintRows storedLines(engine::Database &db, const QString &itemTable, const QString &keyField, const QString &number,
                      const std::vector<engine::FieldDef> &extra, const QVariantMap &extraValues)
{
    PrintRows t;
    t.def = printTableDef(db, itemTable, extra);
    const engine::TableDef *lineTable = db.table(itemTable);
    if (!lineTable)
        return t;
    // Selected in the line table's field order, so result column i is field i when the rows are
    // read.
    QStringList cols;
    for (const engine::FieldDef &f : lineTable->fields)
        cols << u"l."_s + q(f.name);
    // The goods name is looked up only when an extra field asks for it and the lines do not store
    // one themselves.
    const bool withName = t.column(u"goodname"_s) >= 0 && lineTable->fieldIndex(u"goodname"_s) < 0;
    // A subquery rather than a join keeps one row per line: goods entered twice give the name with
    // the lowest recno, and missing goods give NULL instead of losing the line.
    if (withName)
        cols << u"(SELECT g.goodname FROM %1.\"GOODS\" g WHERE g.goodno = l.goodno ORDER BY g.recno LIMIT 1)"_s.arg(
            engine::Database::schemaFor(db.databaseOf(u"GOODS"_s)));
    // A line table without line numbers (requisition lines) keeps the order the lines were stored in.
    const QString order = lineTable->fieldIndex(u"line_no"_s) >= 0 ? u"l.line_no, l.recno"_s : u"l.recno"_s;
    // All five parts go into one arg call, which replaces the markers in a single pass, so a
    // percent sign inside a part is not taken for a marker.
    const QString sql = u"SELECT %1 FROM %2.%3 l WHERE l.%4 = ? ORDER BY %5"_s.arg(
        cols.join(u','), engine::Database::schemaFor(db.databaseOf(lineTable->name)), q(lineTable->name), q(keyField),
        order);
    engine::Statement st = db.prepare(sql);
    if (!st)
        return t;
    st.bind(1, engine::big5::rtrim(number));
    // The name is selected after the line fields: with 12 of them it is result column 12, counted
    // from 0. Its place in the row can differ, since other extras may come before it, and is
    // therefore looked up by name.
    const int nameColumn = withName ? int(lineTable->fields.size()) : -1;
    while (st.step()) {
        QVariantList row = t.emptyRow();
        for (size_t i = 0; i < lineTable->fields.size(); ++i)
            row[qsizetype(i)] = engine::readColumn(st.get(), int(i), lineTable->fields[i]);
        if (nameColumn >= 0) {
            const int to = t.column(u"goodname"_s);
            row[to] = sqlite3_column_type(st.get(), nameColumn) == SQLITE_NULL
                          ? engine::emptyValue(t.def.fields[size_t(to)])
                          : engine::readColumn(st.get(), nameColumn, t.def.fields[size_t(to)]);
        }
        // Written last, so a given value wins over one read from the database in the same field.
        // Keys that name no field are passed over.
        for (auto it = extraValues.begin(); it != extraValues.end(); ++it)
            if (const int c = t.column(it.key()); c >= 0)
                row[c] = it.value();
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Other fields, amounts included, keep their values, and a table without the price field is left
// as it is.
void zeroPrices(PrintRows &table)
{
    const int c = table.column(u"saleprice"_s);
    if (c < 0)
        return;
    for (QVariantList &row : table.rows)
        row[c] = decimalValue(engine::Decimal());
}

FillRows fillRows(const PrintRows &table, const QString &field, const QString &marker)
{
    FillRows fill{table.emptyRow(), {}};
    // Copied before the marker text is set; the other way round every fill row would carry the
    // marker.
    fill.empty = fill.marker;
    if (const int c = table.column(field); c >= 0)
        fill.marker[c] = marker;
    return fill;
}

// The check here spares building the two rows for a table that needs no fill.
void pageFill(PrintRows &table, int page, const QString &field, const QString &marker)
{
    if (fills(table, page))
        pageFill(table, page, fillRows(table, field, marker));
}

// The fill rows must come from a table with the same fields, as they are added unchanged.
void pageFill(PrintRows &table, int page, const FillRows &fill)
{
    if (!fills(table, page))
        return;
    // The fill rows share one list each until a row is written.
    table.rows.push_back(fill.marker);
    // The marker counts towards the page. With page 5, 7 rows get the marker as row 8 and empty
    // rows 9 and 10, while 9 rows get the marker alone.
    while (table.rows.size() % size_t(page) != 0)
        table.rows.push_back(fill.empty);
}

namespace {

// A field's part of a sort key, of one width on every row so the parts of the next fields line up. A date or a
// time sorts by its ISO text, which is calendar order; the empty one is blanks and so comes before every date.
QByteArray sortKeyPart(const QVariant &value, const engine::FieldDef &field)
{
    switch (field.type) {
    case engine::FieldType::Date:
        return engine::big5::encode(engine::big5::pad(value.toDate().toString(Qt::ISODate), 10));
    case engine::FieldType::DateTime:
        return engine::big5::encode(engine::big5::pad(value.toDateTime().toString(Qt::ISODate), 19));
    default:
        // Padding makes "A1" compare as "A1" plus blanks, so it comes before "A10", and the next
        // field's part starts at the same byte in every key.
        return engine::big5::encode(engine::big5::pad(value.toString(), field.width));
    }
}

} // namespace

void sortRowsByFields(PrintRows &table, const QStringList &fields)
{
    std::vector<int> columns;
    // Names the table lacks are skipped; if none is left, all keys are equal and the order stays
    // as it was.
    for (const QString &f : fields)
        if (const int i = table.column(f); i >= 0)
            columns.push_back(i);
    std::vector<std::pair<QByteArray, size_t>> order;
    order.reserve(table.rows.size());
    for (size_t r = 0; r < table.rows.size(); ++r) {
        QByteArray key;
        for (const int i : columns)
            key += sortKeyPart(table.rows[r].at(i), table.def.fields[size_t(i)]);
        order.emplace_back(std::move(key), r);
    }
    // Compares the keys alone and leaves ties to the stable sort. Each row number occurs once in
    // the list, so the move below takes each row exactly once.
    std::stable_sort(order.begin(), order.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    std::vector<QVariantList> sorted;
    sorted.reserve(order.size());
    for (const auto &[k, r] : order)
        sorted.push_back(std::move(table.rows[r]));
    table.rows = std::move(sorted);
}

void renumber(PrintRows &table)
{
    for (size_t i = 0; i < table.rows.size(); ++i)
        table.set(i, u"line_no"_s, decimalValue(engine::Decimal::fromInt(qint64(i) + 1)));
}

SizeGrouping SizeGrouping::fromSettings()
{
    // Blank or non-numeric text reads as 0 and is raised to 1: "07" gives 7, "" gives 1 and "35"
    // gives 20. The positions below are two apart because each reading takes two characters.
    auto position = [](int at) { return std::clamp(runtime::get2mark(at, 2).trimmed().toInt(), 1, 20); };
    SizeGrouping g;
    g.groupBegin = position(348);
    g.groupEnd = position(350);
    g.sizeBegin = position(352);
    g.sizeEnd = position(354);
    g.qtyDecimals = runtime::quantityDecimals();
    g.priceDecimals = runtime::priceDecimals();
    return g;
}

// Works in two passes: the first collects the groups and adds up quantities per size, the second
// writes one row per group from those sums.
PrintRows sizeGroups(const PrintRows &lines, const SizeGrouping &settings)
{
    PrintRows out;
    out.def = lines.def;
    const int goodW = 20;
    // Cuts positions begin to end, both included and counted from 1. With group 1 to 5 and size 6
    // to 6, "AB123L" gives "AB123" and "L". Padding first lets a short code yield blanks, and
    // positions left at 0 give an empty part.
    auto part = [goodW](const QString &goodno, int begin, int end) {
        if (begin < 1 || end < begin)
            return QString();
        return engine::big5::mid(engine::big5::pad(goodno, goodW), begin, end - begin + 1);
    };
    auto priceText = [&settings](const QVariant &price) {
        return decimalOf(price).round(settings.priceDecimals).toString(settings.priceDecimals);
    };

    struct Size
    {
        QString group, size, goodno, price;
        engine::Decimal priceValue;
        engine::Decimal qty;
    };
    // Groups by key in key order, each remembering its first line; sizes by key, in the lines' order.
    std::vector<std::pair<QString, size_t>> groups;
    // Both maps hold positions in their vectors, which stay right while the vectors grow but not
    // once they are sorted; nothing looks them up after that.
    std::map<QString, size_t> groupIndex;
    std::vector<Size> sizes;
    std::map<QString, size_t> sizeIndex;
    for (size_t i = 0; i < lines.rows.size(); ++i) {
        const QString goodno = fieldText(lines, i, u"goodno"_s);
        const QString group = part(goodno, settings.groupBegin, settings.groupEnd).trimmed();
        const QString size = part(goodno, settings.sizeBegin, settings.sizeEnd).trimmed();
        const QString price = priceText(lines.at(i, u"saleprice"_s));
        const QString groupKey = group + price;
        if (!groupIndex.count(groupKey)) {
            groupIndex[groupKey] = groups.size();
            groups.emplace_back(groupKey, i);
        }
        // The separator keeps group "A" with size "1L" apart from group "A1" with size "L".
        const QString sizeKey = group + u'\x1f' + size + u'\x1f' + price;
        auto found = sizeIndex.find(sizeKey);
        // The first line of a size supplies the goods code it is later sorted by; further lines of
        // that size add only their quantity.
        if (found == sizeIndex.end()) {
            sizeIndex[sizeKey] = sizes.size();
            sizes.push_back({group, size, goodno, price, decimalOf(lines.at(i, u"saleprice"_s)),
                             decimalOf(lines.at(i, u"tradeqty"_s))});
        } else {
            sizes[found->second].qty += decimalOf(lines.at(i, u"tradeqty"_s));
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto &a, const auto &b) { return engine::big5::compare(a.first, b.first) < 0; });
    // Must come before the rows are written, because the size list follows the order of this
    // vector.
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](const Size &a, const Size &b) { return engine::big5::compare(a.goodno, b.goodno) < 0; });

    // The 60 has no effect on the result: without a rem field the list is not stored.
    const int remWidth = [&] {
        const engine::FieldDef *f = out.def.field(u"rem"_s);
        return f ? f->width : 60;
    }();
    for (const auto &[key, first] : groups) {
        QVariantList row = lines.rows[first];
        const QString group =
            part(fieldText(lines, first, u"goodno"_s), settings.groupBegin, settings.groupEnd).trimmed();
        const engine::Decimal price = decimalOf(lines.at(first, u"saleprice"_s));
        QStringList listed;
        engine::Decimal total;
        for (const Size &s : sizes) {
            if (s.group != group || s.priceValue != price)
                continue;
            // The list shows rounded quantities while the total adds the unrounded ones: with 0
            // decimals, two sizes of 0.4 are listed as 0 each and total 0.8.
            listed << s.size + u'/' + s.qty.round(settings.qtyDecimals).toString(settings.qtyDecimals);
            total += s.qty;
        }
        out.rows.push_back(std::move(row));
        const size_t r = out.rows.size() - 1;
        out.set(r, u"goodno"_s, group);
        // A list longer than the field loses its end, yet tradeqty still covers the sizes cut off.
        out.set(r, u"rem"_s, engine::big5::cut(listed.join(u','), remWidth));
        out.set(r, u"tradeqty"_s, decimalValue(total));
    }
    return out;
}

// Replaces entries of the same names already in the map.
void putPublicDecimals(QVariantMap &values)
{
    const runtime::PublicDecimals &d = runtime::publicDecimals();
    values[u"cQtydec"_s] = d.cQtydec;
    values[u"cPridec"_s] = d.cPridec;
    values[u"cAmodec"_s] = d.cAmodec;
    values[u"cQtypic"_s] = d.cQtypic;
    values[u"cPripic"_s] = d.cPripic;
    values[u"cAmopic"_s] = d.cAmopic;
}

// Undoes its own steps on failure: nothing after a failed create, the table after a failed open,
// and cursor and table after a failed append. A table without rows still gets an alias.
QString makePrintTable(engine::DataSession &session, const PrintRows &table, QString *error)
{
    engine::Database &db = session.database();
    engine::TableDef def = table.def;
    def.name = db.uniqueTempName(u"_o"_s).toUpper();
    if (!db.createCursorTable(def, error))
        return {};
    const QString alias = def.name.toLower();
    engine::TableCursor *c = session.useTable(def.name, alias, error);
    if (!c) {
        db.dropTempTable(def.name);
        return {};
    }
    for (const QVariantList &row : table.rows)
        if (!c->append(row, error)) {
            dropPrintTable(session, alias);
            return {};
        }
    // The appends move the cursor, so it is put back on the first row for the reader.
    c->first();
    return alias;
}

// An empty alias is accepted, so the result of a failed makePrintTable can be passed on. The
// cursor is closed first, so none stays open on an erased table.
void dropPrintTable(engine::DataSession &session, const QString &alias)
{
    if (alias.isEmpty())
        return;
    session.close(alias);
    // An alias that does not name a temporary table is closed but not erased.
    if (session.database().isTempTable(alias))
        session.database().dropTempTable(alias);
}

} // namespace documents
