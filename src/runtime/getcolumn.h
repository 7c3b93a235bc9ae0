#pragma once

#include <QString>

#include <array>

namespace runtime {

// The column list of a grid being built: `ncolumn` columns so far, and for the columns 8 to 22 a caption
// (`lcCaption`) and the field of the work table it shows (`lcField`), indexed by column number.
struct ColumnList
{
    static constexpr int kFirstAdded = 8;
    static constexpr int kLastAdded = 22;
    int ncolumn = 7;
    std::array<QString, kLastAdded + 1> lcCaption;
    std::array<QString, kLastAdded + 1> lcField;
};

// Adds one column for each user-defined goods field that is switched on, in slot order and without gaps:
// `ncolumn` goes up by one and that column's caption (trimmed) and field name are set. The slots are the goods
// fields udcname1 … udcname5, switched on by get2mark(220,1) … get2mark(224,1) being "1", captioned by
// get2mark(180,8), get2mark(188,8) … get2mark(212,8). Columns past 22 are not added.
void getcolumn(ColumnList &columns);

} // namespace runtime
