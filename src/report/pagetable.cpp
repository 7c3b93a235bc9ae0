#include "report/pagetable.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// A text's box may stand a little off its column (a heading a millimetre left of its figures).
constexpr double kSlack = 1.0;

bool near(double a, double b)
{
    return std::abs(a - b) < 0.05;
}

// The items of a page that go into the table, as printed lines: items whose top edges are within 1 mm of each
// other stand on one line.
QList<QList<const PageItem *>> printedLines(const Page &page)
{
    QList<const PageItem *> items;
    for (const PageItem &it : page.items)
        if ((it.kind == PageItem::Text && !it.text.isEmpty()) || it.kind == PageItem::Image)
            items << &it;
    std::stable_sort(items.begin(), items.end(),
                     [](const PageItem *a, const PageItem *b) { return a->rect.top() < b->rect.top(); });
    QList<QList<const PageItem *>> lines;
    double top = 0;
    for (const PageItem *it : items) {
        if (lines.isEmpty() || it->rect.top() - top > 1.0) {
            lines.emplaceBack();
            top = it->rect.top();
        }
        lines.last() << it;
    }
    for (auto &line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const PageItem *a, const PageItem *b) { return a->rect.left() < b->rect.left(); });
    return lines;
}

int columnOf(const QList<FieldColumn> &columns, const PageItem &it, bool byFields)
{
    if (byFields)
        for (int c = 0; c < columns.size(); ++c)
            if (near(columns.at(c).left, it.rect.left()) && near(columns.at(c).right, it.rect.right()))
                return c;
    const bool right = byFields && it.kind == PageItem::Text && (it.align & Qt::AlignRight);
    const double anchor = right ? it.rect.right() - kSlack : it.rect.left() + (byFields ? kSlack : 0.05);
    int column = 0;
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).left <= anchor)
            column = c;
    return column;
}

void addText(TableCell &cell, const PageItem &it, bool byFields)
{
    const bool first = cell.text.isEmpty();
    cell.text += (first ? QString() : u" "_s) + it.text;
    if (!first) {
        cell.number.reset(); // two texts in one cell are no longer one figure
        return;
    }
    QString plain = it.text.trimmed();
    plain.remove(u',');
    if (byFields ? it.figureDecimals < 0
                 : plain.size() > 1 && plain.startsWith(u'0') && plain.at(1).isDigit()) // a code such as "0012"
        return;
    cell.number = engine::Decimal::parse(plain);
    if (!cell.number)
        return;
    const qsizetype dot = plain.indexOf(u'.');
    cell.decimals = dot < 0 ? 0 : int(plain.size() - dot - 1);
    cell.grouped = it.text.contains(u',');
}

} // namespace

PageTable pageTable(const Document &doc, const QList<int> &pages)
{
    PageTable table;
    QList<QList<QList<const PageItem *>>> lines;
    for (int p : pages)
        lines << printedLines(doc.pages.at(p - 1));
    const bool byFields = !doc.fieldColumns.isEmpty();
    table.columns = doc.fieldColumns;
    if (!byFields) {
        QList<double> lefts;
        for (const auto &page : std::as_const(lines))
            for (const auto &line : page)
                for (const PageItem *it : line)
                    if (std::none_of(lefts.begin(), lefts.end(), [&](double l) { return near(l, it->rect.left()); }))
                        lefts << it->rect.left();
        std::sort(lefts.begin(), lefts.end());
        for (double l : std::as_const(lefts))
            table.columns << FieldColumn{l, l};
    }
    const int width = std::max(1, int(table.columns.size()));
    for (const auto &page : std::as_const(lines)) {
        QList<QList<TableCell>> rows;
        for (const auto &line : page) {
            QList<TableCell> row(width);
            for (const PageItem *it : line) {
                TableCell &cell = row[columnOf(table.columns, *it, byFields)];
                if (it->kind == PageItem::Image)
                    cell.pictures << it;
                else
                    addText(cell, *it, byFields);
            }
            rows << row;
        }
        table.pages << rows;
    }
    return table;
}

} // namespace report
