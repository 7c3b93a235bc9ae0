#pragma once

#include "engine/decimal.h"
#include "report/document.h"

#include <QList>
#include <QString>

#include <optional>

namespace report {

// One cell of a report laid out as a table: the texts printed in it (joined by a blank), the figure they make,
// and the pictures that stand in it.
struct TableCell
{
    QString text;
    std::optional<engine::Decimal> number; // a figure: a numeric field's text
    int decimals = 0;                      // of the figure, as printed
    bool grouped = false;                  // printed with thousands separators
    QList<const PageItem *> pictures;
};

// The printed lines of a report's pages as rows of a table, for the conversions that keep the report's columns
// (spreadsheet, word processor, HTML): one column per field of the layout's detail band, so that a column holds
// one field of every row. A text printed from a field stands in that field's column; any other text (a heading,
// a total, a title) in the column it is printed over: a right-aligned text by its right edge, any other by its
// left edge. Without the fields (a document read back from a file) each left edge of a text is a column, and a
// text reads as a figure when it is a number that does not start with a zero ("0012" stays a code).
struct PageTable
{
    QList<FieldColumn> columns;
    // Per page, its rows; each row one cell per column.
    QList<QList<QList<TableCell>>> pages;
};
PageTable pageTable(const Document &doc, const QList<int> &pages);

} // namespace report
