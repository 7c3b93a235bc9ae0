// The kit's matrix of a list's rows: the walk by column key, then row key; the column limit; sums per pair; a sum
// too wide for the cell refused, naming it.

#include "documents/crosstab.h"
#include "engine/value.h"
#include "support/printrows.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

documents::PrintRows rowsOf(std::initializer_list<std::tuple<const char *, const char *, const char *>> rows)
{
    documents::PrintRows t;
    t.def.fields = {{u"col"_s, engine::FieldType::Char, 10, 0},
                    {u"row"_s, engine::FieldType::Char, 10, 0},
                    {u"qty"_s, engine::FieldType::Numeric, 13, 3},
                    {u"name"_s, engine::FieldType::Char, 10, 0}};
    for (const auto &[col, row, qty] : rows)
        t.rows.push_back({QString::fromLatin1(col), QString::fromLatin1(row),
                          QVariant::fromValue(engine::Decimal::fromString(QString::fromLatin1(qty))),
                          u"n"_s + QString::fromLatin1(row)});
    return t;
}

documents::CrossTabSpec spec(int columns, int width = 13)
{
    documents::CrossTabSpec s;
    s.rowKey = u"row"_s;
    s.rowFields = {u"name"_s};
    s.columnKey = u"col"_s;
    s.columnName = u"col"_s;
    s.value = u"qty"_s;
    s.columns = columns;
    s.cell = {QString(), engine::FieldType::Numeric, width, 3};
    return s;
}

TEST(CrossTab, RowsInTheWalksOrderCellsSummedAndColumnsLimited)
{
    const struct
    {
        documents::PrintRows rows;
        int columns;
        QString keys;
        QStringList table;
    } cases[] = {
        // Given in any order: walked by column, then row; each row key once, where first met.
        {rowsOf({{"B", "G1", "4"}, {"A", "G5", "1"}, {"B", "G5", "2"}, {"A", "G2", "3"}}),
         3,
         u"A,B"_s,
         {u"G2 3 0 0 nG2"_s, u"G5 1 2 0 nG5"_s, u"G1 0 4 0 nG1"_s}},
        {rowsOf({{"A", "G1", "2"}, {"A", "G1", "3.5"}}), 2, u"A"_s, {u"G1 5.5 0 nG1"_s}},
        // Past the last column: no column, but the row.
        {rowsOf({{"A", "G1", "1"}, {"B", "G1", "1"}, {"C", "G9", "1"}}),
         2,
         u"A,B"_s,
         {u"G1 1 1 nG1"_s, u"G9 0 0 nG9"_s}},
        {rowsOf({}), 2, QString(), {}},
    };
    for (const auto &c : cases) {
        QString error;
        const auto m = documents::crossTab(c.rows, spec(c.columns), &error);
        ASSERT_TRUE(m) << error.toStdString();
        EXPECT_EQ(m->columnKeys.join(u','), c.keys);
        QStringList fields{u"row"_s};
        for (int k = 1; k <= c.columns; ++k)
            fields << u"N%1"_s.arg(k, 2, 10, QChar(u'0'));
        fields << u"name"_s;
        EXPECT_EQ(testsupport::printRows(m->table, fields), c.table);
    }
}

TEST(CrossTab, ASumTooWideForTheCellIsRefused)
{
    QString error;
    EXPECT_FALSE(documents::crossTab(rowsOf({{"A", "G1", "600"}, {"A", "G1", "500"}}), spec(1, 7), &error));
    EXPECT_TRUE(error.contains(u"N01"_s)) << error.toStdString();
}

} // namespace
