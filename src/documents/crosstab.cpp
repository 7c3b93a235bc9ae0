/*
 * Sums a list into a matrix in one pass over sorted rows. The output columns are laid out first,
 * with the row key at 0, the cells from 1 and the copied fields after them, and the later index
 * arithmetic relies on that layout. Sums are kept as decimals beside the table and converted to
 * the cell type only at the end.
 */
#include "documents/crosstab.h"

#include "database/rules/tablerows.h"
#include "engine/value.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace documents {

using database::rules::detail::fail;

std::optional<CrossTab> crossTab(const PrintRows &rows, const CrossTabSpec &spec, QString *error)
{
    // Sorting a copy leaves the caller's rows in their order.
    PrintRows walk = rows;
    sortRowsByFields(walk, {spec.columnKey, spec.rowKey});
    const int rowKey = walk.column(spec.rowKey), columnKey = walk.column(spec.columnKey),
              value = walk.column(spec.value), columnName = walk.column(spec.columnName);
    // Only these three fields are required. A missing name field gives blank names, and a missing
    // copied field is dropped.
    if (rowKey < 0 || columnKey < 0 || value < 0) {
        fail(error, u"交叉表缺少欄位 %1、%2 或 %3"_s.arg(spec.rowKey, spec.columnKey, spec.value));
        return std::nullopt;
    }
    CrossTab out;
    out.table.def.fields.push_back(walk.def.fields[size_t(rowKey)]);
    for (int k = 1; k <= spec.columns; ++k) {
        engine::FieldDef cell = spec.cell;
        // Pads to two digits: with the prefix N, 3 becomes N03 and 12 becomes N12.
        cell.name = spec.cellPrefix + u"%1"_s.arg(k, 2, 10, QChar(u'0'));
        out.table.def.fields.push_back(cell);
    }
    std::vector<int> copied;
    for (const QString &f : spec.rowFields)
        if (const int c = walk.column(f); c >= 0) {
            out.table.def.fields.push_back(walk.def.fields[size_t(c)]);
            copied.push_back(c);
        }

    QHash<QString, int> columnOf; // by the key as stored
    QHash<QString, size_t> rowOf;
    std::vector<std::vector<engine::Decimal>> sums;
    for (const QVariantList &r : walk.rows) {
        const QString column = r.at(columnKey).toString();
        // With columns = 2 and the keys A, B and C, A gets index 0, B gets 1 and C gets none. As
        // the rows are sorted, it is the last keys that fall away.
        if (!columnOf.contains(column) && columnOf.size() < spec.columns) {
            columnOf.insert(column, int(columnOf.size()));
            out.columnKeys << column;
            out.columnNames << (columnName < 0 ? QString() : r.at(columnName).toString());
        }
        const QString key = r.at(rowKey).toString();
        auto at = rowOf.constFind(key);
        if (at == rowOf.cend()) {
            QVariantList row = out.table.emptyRow();
            row[0] = r.at(rowKey);
            // With 15 columns the first copied field goes to index 16, after the key and the
            // cells.
            for (size_t i = 0; i < copied.size(); ++i)
                row[qsizetype(1 + spec.columns + int(i))] = r.at(copied[i]);
            out.table.rows.push_back(std::move(row));
            sums.emplace_back(size_t(spec.columns));
            // An index is stored and not a pointer, because adding rows can move the vector's
            // contents.
            at = rowOf.insert(key, out.table.rows.size() - 1);
        }
        // A key without a column adds nothing, though its row was already made above. An
        // unreadable value counts as a default Decimal.
        if (const auto c = columnOf.constFind(column); c != columnOf.cend())
            sums[*at][size_t(*c)] += engine::toDecimal(r.at(value)).value_or(engine::Decimal());
    }
    for (size_t i = 0; i < out.table.rows.size(); ++i)
        for (int k = 0; k < spec.columns; ++k) {
            const engine::FieldDef &cell = out.table.def.fields[size_t(1 + k)];
            QVariant stored;
            // One sum that does not fit its cell fails the whole call, so no partial matrix is
            // returned.
            if (!engine::normalize(QVariant::fromValue(sums[i][size_t(k)]), cell, &stored, error))
                return std::nullopt;
            out.table.rows[i][1 + k] = stored;
        }
    return out;
}

} // namespace documents
