#include "runtime/getcolumn.h"

#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace runtime {

void getcolumn(ColumnList &columns)
{
    // Only the five fields the goods table has: the ten further slots of the old layout named fields that do
    // not exist and read positions of the third settings string that hold the label printer's name and the tax
    // rate, so a stored "1" there would have added a column for a missing field.
    constexpr int kSlots = 5;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (get2mark(219 + slot, 1) != u"1"_s)
            continue;
        if (columns.ncolumn >= ColumnList::kLastAdded)
            return;
        const int column = ++columns.ncolumn;
        if (column < 0)
            continue;
        columns.lcCaption[size_t(column)] = get2mark(180 + 8 * (slot - 1), 8).trimmed();
        columns.lcField[size_t(column)] = u"udcname"_s + QString::number(slot);
    }
}

} // namespace runtime
