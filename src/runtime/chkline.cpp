#include "runtime/chkline.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Order of two line numbers of the field's type.
bool lineBefore(const QVariant &a, const QVariant &b, const engine::FieldDef &field)
{
    using engine::FieldType;
    switch (field.type) {
    case FieldType::Numeric:
    case FieldType::Integer:
        return engine::toDecimal(a).value_or(engine::Decimal()) < engine::toDecimal(b).value_or(engine::Decimal());
    case FieldType::Char:
    case FieldType::Memo:
        return engine::big5::compare(a.toString(), b.toString()) < 0;
    case FieldType::Date: {
        const QDate x = a.toDate();
        const QDate y = b.toDate();
        return !x.isValid() ? y.isValid() : (y.isValid() && x < y);
    }
    default:
        return a.toString() < b.toString();
    }
}

QVariant lineValue(int n, const engine::FieldDef &field)
{
    switch (field.type) {
    case engine::FieldType::Numeric:
        return QVariant::fromValue(engine::Decimal::fromInt(n));
    case engine::FieldType::Integer:
        return n;
    default:
        return QString::number(n);
    }
}

// Whether the rows of `view` stand in the order the table keeps them: its stored rows by ascending recno, then
// the rows not stored yet.
bool inStoredOrder(engine::ViewCursor &view)
{
    qint64 last = 0;
    bool appended = false;
    for (bool more = view.first(); more; more = view.next()) {
        const qint64 recno = view.recno();
        if (recno <= 0) {
            appended = true;
            continue;
        }
        if (appended || recno <= last)
            return false;
        last = recno;
    }
    return true;
}

} // namespace

bool chkline(engine::DataSession &session, const QString &alias, const QString &lineField, QString *error)
{
    engine::Cursor *detail = session.cursor(alias);
    if (!detail)
        return fail(error, u"%1 未開啟"_s.arg(alias));
    const int line = detail->fieldIndex(lineField.trimmed());
    if (line < 0)
        return fail(error, u"找不到欄位 %1"_s.arg(lineField));
    const engine::FieldDef lineDef = detail->fields()[size_t(line)];
    const size_t fieldCount = detail->fields().size();

    // The rows as they stand (deleted rows are not seen), then in the order of their line numbers; a stable
    // sort keeps rows with equal numbers in their present order.
    std::vector<std::vector<QVariant>> rows;
    for (bool more = detail->first(); more; more = detail->next()) {
        std::vector<QVariant> row;
        row.reserve(fieldCount);
        for (size_t i = 0; i < fieldCount; ++i)
            row.push_back(detail->value(int(i)));
        rows.push_back(std::move(row));
    }
    const auto byLine = [&](const auto &a, const auto &b) {
        return lineBefore(a[size_t(line)], b[size_t(line)], lineDef);
    };
    const bool inLineOrder = std::is_sorted(rows.begin(), rows.end(), byLine);
    std::stable_sort(rows.begin(), rows.end(), byLine);
    for (size_t n = 0; n < rows.size(); ++n)
        rows[n][size_t(line)] = lineValue(int(n) + 1, lineDef);

    if (auto *view = dynamic_cast<engine::ViewCursor *>(detail)) {
        // Lines already in line-number order, standing as the table stores them (the stored rows by recno, then
        // the new ones), are renumbered where they stand: each stored line keeps its row, and the table holds the
        // same lines in the same order as when every row is deleted and appended again.
        if (inLineOrder && inStoredOrder(*view)) {
            size_t n = 0;
            for (bool more = view->first(); more; more = view->next(), ++n)
                if (view->value(line) != rows[n][size_t(line)] && !view->setValue(line, rows[n][size_t(line)], error))
                    return false;
            view->first();
            return true;
        }
        while (view->first())
            if (!view->deleteRow(error))
                return false;
        // A row-buffered view writes each deletion as the pointer moves; one that was refused stays.
        if (view->rowCount() != 0)
            return fail(error, u"%1 的明細無法重新編號"_s.arg(alias));
        for (const std::vector<QVariant> &row : rows) {
            view->appendRow();
            for (size_t i = 0; i < fieldCount; ++i)
                if (!view->setValue(int(i), row[i], error))
                    return false;
        }
        view->first();
        return true;
    }

    auto *table = dynamic_cast<engine::TableCursor *>(detail);
    if (!table)
        return fail(error, u"%1 不是資料表或檢視"_s.arg(alias));
    engine::Transaction transaction(session.database());
    if (!transaction.ok())
        return fail(error, transaction.error());
    while (table->first())
        if (!table->deleteRow(error))
            return false;
    for (const std::vector<QVariant> &row : rows)
        if (!table->append(QVariantList(row.begin(), row.end()), error))
            return false;
    if (!transaction.commit())
        return fail(error, transaction.error());
    table->first();
    return true;
}

} // namespace runtime
