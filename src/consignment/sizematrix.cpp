/*
 * Reads size captions and the separator from the settings strings, splits goods codes, and pivots
 * document lines into rows per item and colour with a quantity column per size. buildSizeMatrix()
 * works in stages: split the lines, collect and sort the columns, give each line its column, sum
 * the groups, then total the finished rows. It takes its separator, decimals and table definition
 * as arguments but still reads the captions from the settings. variables() then offers the heads
 * and totals under the names the layouts use.
 */
#include "consignment/sizematrix.h"

#include "engine/big5.h"
#include "engine/value.h"
#include "runtime/settings.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace consignment {

namespace {

// Serves as both the number of settings slots and the number of printed size columns. The position
// formulas below are laid out for exactly this many.
constexpr int Columns = 14;

// The code and caption positions of the fourteen slots: eight from 31 and 55, six from 79 and 97.
int codePosition(int slot)
{
    // Slot 7 lies at 52, slot 8 at 79 and slot 13 at 94. Codes are three characters wide, so each
    // block of captions starts right where its block of codes ends: 31 + 24 = 55 and 79 + 18 = 97.
    return slot < 8 ? 31 + 3 * slot : 79 + 3 * (slot - 8);
}
int captionPosition(int slot)
{
    return slot < 8 ? 55 + 3 * slot : 97 + 3 * (slot - 8);
}

QString rtrim(const QString &s)
{
    return engine::big5::rtrim(s);
}

// Byte order of the padded text, as the stored fields sort.
QByteArray sortKey(const QString &s, int width)
{
    // Padding makes texts that differ just in trailing blanks give the same key.
    return engine::big5::encode(engine::big5::pad(s, width));
}

QVariant dec(const engine::Decimal &d)
{
    return QVariant::fromValue(d);
}

engine::FieldDef chr(const QString &name, int width)
{
    return {name, engine::FieldType::Char, width, 0};
}
engine::FieldDef num(const QString &name, int width, int decimals)
{
    return {name, engine::FieldType::Numeric, width, decimals};
}

} // namespace

QString getsize(const QString &size)
{
    const QString wanted = rtrim(size);
    // A blank size is compared like any other, so it matches the first slot with a blank code and
    // returns that slot's caption.
    for (int slot = 0; slot < Columns; ++slot)
        if (rtrim(runtime::getNmark(u'8', codePosition(slot), 3)) == wanted)
            return runtime::getNmark(u'8', captionPosition(slot), 3);
    return {};
}

QString shownSize(const QString &size)
{
    const QString caption = getsize(size);
    // Blanks are removed for the test alone. The caption goes back as stored, which is why later
    // comparisons strip trailing blanks.
    return caption.trimmed().isEmpty() ? size : caption;
}

QChar separatorOf(const QString &stored)
{
    const QChar c = stored.isEmpty() ? u' ' : stored.at(0);
    return c == u' ' || c == u'0' ? u'-' : c;
}

QChar printSeparator()
{
    return separatorOf(runtime::getNmark(u'7', 378, 1));
}

// "AB-RED-M" has separators at 2 and 6 and gives item "AB", colour "RED" and size "M". Further
// separators stay in the size: "A-B-C-D" gives size "C-D".
CodeParts splitCode(const QString &goodno, QChar separator)
{
    const QString code = goodno.trimmed();
    const qsizetype first = code.indexOf(separator);
    const qsizetype second = first < 0 ? -1 : code.indexOf(separator, first + 1);
    if (second < 0)
        return {code, {}, {}};
    return {code.left(first), code.mid(first + 1, second - first - 1), code.mid(second + 1)};
}

engine::TableDef sizeMatrixDef()
{
    engine::TableDef def;
    def.fields = {chr(u"goodno"_s, 20),   num(u"tradeqty"_s, 14, 4), num(u"saleprice2"_s, 14, 4),
                  chr(u"goodname"_s, 60), chr(u"itemno"_s, 20),      chr(u"msize"_s, 6)};
    // These fourteen fields must stay adjacent and in order, since buildSizeMatrix() looks up
    // sizeq1 and reaches the others by adding the column index.
    for (int n = 1; n <= Columns; ++n)
        def.fields.push_back(num(u"sizeq%1"_s.arg(n), 13, 3));
    for (int n = 1; n <= Columns; ++n)
        def.fields.push_back(chr(u"size%1"_s.arg(n), 6));
    def.fields.push_back(chr(u"citemno"_s, 15));
    def.fields.push_back(chr(u"mcolor"_s, 10));
    def.fields.push_back(chr(u"msize2"_s, 6));
    def.fields.push_back(chr(u"citemno2"_s, 15));
    for (int n = 1; n <= Columns; ++n)
        def.fields.push_back(chr(u"xsize%1"_s.arg(n), 6));
    return def;
}

QVariantMap SizeMatrix::variables() const
{
    QVariantMap v;
    for (int n = 1; n <= Columns; ++n) {
        // value() gives an empty string past the end of the list, so a matrix that was never built
        // still yields blank heads.
        v[u"lcSize%1"_s.arg(n)] = sizes.value(n - 1);
        v[u"lcFs%1"_s.arg(n)] = captions.value(n - 1);
    }
    v[u"nTotq1"_s] = dec(totalQty);
    v[u"nTotm1"_s] = dec(totalAmount);
    return v;
}

// `def` must contain tradeqty and the adjacent run from sizeq1 to sizeq14, which are addressed by
// index. Other fields may be missing.
SizeMatrix buildSizeMatrix(const std::vector<MatrixLine> &lines, QChar separator, int qtyDecimals, int amountDecimals,
                           const engine::TableDef &def)
{
    struct Row
    {
        MatrixLine line;
        QString itemno, msize, mcolor, citemno, msize2;
        // The last column is the default, so a line whose size finds no column is still counted
        // there.
        int column = Columns - 1;
    };
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (const MatrixLine &l : lines) {
        const CodeParts parts = splitCode(l.goodno, separator);
        Row r{l, parts.item, parts.size.left(6), parts.colour.left(10), {}, {}};
        // A code without a colour part keeps its item alone as the row key.
        const bool split = l.goodno.trimmed().count(separator) >= 2;
        // "AB-RED-S" and "AB-RED-M" both give "AB-RED" and so share a row. Grouping uses this cut
        // text, so keys that agree in their first 15 characters are summed together.
        r.citemno = (split ? parts.item.trimmed() + separator + parts.colour.trimmed() : parts.item).left(15);
        r.msize2 = shownSize(r.msize).left(6);
        rows.push_back(std::move(r));
    }

    // The columns: each shown size once with the size code of its first row, in byte order of the shown size.
    struct Column
    {
        QString size, shown;
    };
    std::vector<Column> columns;
    for (const Row &r : rows)
        if (std::none_of(columns.begin(), columns.end(),
                         [&r](const Column &c) { return rtrim(c.shown) == rtrim(r.msize2); }))
            columns.push_back({r.msize, r.msize2});
    std::stable_sort(columns.begin(), columns.end(),
                     [](const Column &a, const Column &b) { return sortKey(a.shown, 6) < sortKey(b.shown, 6); });
    // Cutting after the sort drops the highest shown sizes; their lines keep the default column.
    if (columns.size() > size_t(Columns))
        columns.resize(Columns);
    // A column remembers just the first size code behind its shown size. Comparing the shown size
    // too brings in lines whose different code has the same caption. The first match wins.
    for (Row &r : rows)
        for (size_t n = 0; n < columns.size(); ++n)
            if (rtrim(columns[n].size) == rtrim(r.msize) || rtrim(columns[n].shown) == rtrim(r.msize2)) {
                r.column = int(n);
                break;
            }

    SizeMatrix m;
    for (int n = 0; n < Columns; ++n) {
        const QString size = size_t(n) < columns.size() ? columns[size_t(n)].size : QString();
        m.sizes << size;
        // The test keeps an unused column blank; looked up, an empty size could pick up the
        // caption of a slot with a blank code.
        m.captions << (size.isEmpty() ? QString() : shownSize(size));
    }

    // One printed row per item and colour, in ascending order of the key; the first line of each group gives
    // every field but the quantities.
    m.table.def = def;
    struct Printed
    {
        QByteArray key;
        QVariantList row;
        engine::Decimal price; // the first line's, for the amount
    };
    // Maps a row key to its index in `printed`, which remains right while that vector grows.
    std::map<QByteArray, size_t> groups;
    std::vector<Printed> printed;
    const int qtyField = m.table.column(u"tradeqty"_s);
    const int firstSize = m.table.column(u"sizeq1"_s);
    for (const Row &r : rows) {
        const QByteArray key = sortKey(r.citemno, 15);
        auto it = groups.find(key);
        if (it == groups.end()) {
            QVariantList row = m.table.emptyRow();
            const auto put = [&](const QString &field, const QVariant &v) {
                const int c = m.table.column(field);
                if (c < 0)
                    return;
                const engine::FieldDef &f = m.table.def.fields[size_t(c)];
                row[c] = f.type == engine::FieldType::Char ? QVariant(engine::big5::cut(v.toString(), f.width)) : v;
            };
            put(u"goodno"_s, r.line.goodno);
            // Starts at zero because the first line's quantity is added further down, together
            // with those of later lines.
            put(u"tradeqty"_s, dec(engine::Decimal()));
            put(u"saleprice2"_s, dec(r.line.saleprice2));
            put(u"goodname"_s, r.line.goodname);
            put(u"itemno"_s, r.itemno);
            put(u"msize"_s, r.msize);
            put(u"citemno"_s, r.citemno);
            put(u"mcolor"_s, r.mcolor);
            put(u"msize2"_s, r.msize2);
            // Carried fields go in last, so one that has the name of a field above replaces its
            // value.
            for (auto c = r.line.carried.cbegin(); c != r.line.carried.cend(); ++c)
                put(c.key(), c.value());
            it = groups.emplace(key, printed.size()).first;
            // The price is kept beside the row, since `def` may have no saleprice2 to read it back
            // from.
            printed.push_back({key, std::move(row), r.line.saleprice2});
        }
        // Taken after the push_back() above, which could have moved the rows.
        QVariantList &row = printed[it->second].row;
        const auto add = [&row](int field, const engine::Decimal &q) {
            row[field] = dec(*engine::toDecimal(row[field]) + q);
        };
        // Each quantity counts twice, in the row's total and in its size column. Without captions,
        // 2 of "AB-RED-S" and 3 of "AB-RED-M" give one row with tradeqty 5, sizeq1 3 (M sorts
        // before S) and sizeq2 2.
        add(qtyField, r.line.tradeqty);
        add(firstSize + r.column, r.line.tradeqty);
    }
    // The indexes in `groups` are of no use after this sort.
    std::stable_sort(printed.begin(), printed.end(), [](const Printed &a, const Printed &b) { return a.key < b.key; });

    // Rounding is done per row, so the totals agree with rounded row figures. Two rows of quantity
    // 1 at price 10.4 with no amount decimals add 10 and 10 to make 20, not 21 from 20.8.
    for (Printed &p : printed) {
        engine::Decimal qty;
        for (int n = 0; n < Columns; ++n)
            qty += *engine::toDecimal(p.row[firstSize + n]);
        m.totalQty += qty.round(qtyDecimals);
        m.totalAmount += qty.multiplied(p.price, amountDecimals);
        m.table.rows.push_back(std::move(p.row));
    }
    return m;
}

} // namespace consignment
