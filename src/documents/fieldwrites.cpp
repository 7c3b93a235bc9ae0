/*
 * Reads figures and texts from a cursor's current row and writes prepared values into rows until
 * one is refused. A walk over many rows finds its fields and normalizes its values once, then
 * applies them to each row. The set overloads share one refused name, which nothing here clears,
 * so an object serves a single preparation.
 */
#include "documents/fieldwrites.h"

#include "engine/cursor.h"
#include "engine/value.h"

#include <algorithm>

namespace documents {

engine::Decimal numberAt(const engine::Cursor &row, int field)
{
    // The type test must come before the cast: constData is untyped, and a value held in another
    // type has to go through number().
    if (const QVariant *held = row.heldValue(field); held && held->metaType() == QMetaType::fromType<engine::Decimal>())
        return *static_cast<const engine::Decimal *>(held->constData());
    return row.number(field);
}

QString heldText(const engine::Cursor &row, int field)
{
    if (const QVariant *held = row.heldValue(field); held && held->metaType() == QMetaType::fromType<QString>())
        return *static_cast<const QString *>(held->constData());
    return field < 0 ? QString() : row.value(field).toString();
}

bool isBlankText(QStringView s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSpace(); });
}

FieldWrites::Field FieldWrites::field(const engine::Cursor &row, const QString &name)
{
    return {row.fieldIndex(name), name};
}

bool FieldWrites::set(engine::Cursor &row, const QString &field, const QVariant &value)
{
    if (!m_refused.isEmpty())
        return false;
    if (row.setValue(field, value))
        return true;
    m_refused = field;
    return false;
}

bool FieldWrites::set(engine::Cursor &row, const Field &field, const QVariant &value)
{
    if (!m_refused.isEmpty())
        return false;
    if (row.setValue(field.index, value))
        return true;
    m_refused = field.name;
    return false;
}

FieldWrites::Value FieldWrites::value(const engine::ViewCursor &rows, const Field &field, const QVariant &value)
{
    Value v{field, {}, false};
    // A field the view lacks refuses every write, as setValue by its place does.
    if (field.index >= 0 && size_t(field.index) < rows.fields().size())
        v.fits = engine::normalize(value, rows.fields()[size_t(field.index)], &v.normalized, nullptr);
    return v;
}

bool FieldWrites::set(engine::ViewCursor &row, const Value &value)
{
    if (!m_refused.isEmpty())
        return false;
    if (value.fits && row.setNormalized(value.field.index, value.normalized))
        return true;
    m_refused = value.field.name;
    return false;
}

std::vector<FieldWrites::Value> FieldWrites::values(const engine::ViewCursor &rows,
                                                    std::initializer_list<std::pair<QString, QVariant>> named)
{
    std::vector<Value> v;
    v.reserve(named.size());
    for (const auto &[name, taken] : named)
        v.push_back(value(rows, field(rows, name), taken));
    return v;
}

bool FieldWrites::set(engine::ViewCursor &row, const std::vector<Value> &values)
{
    // Values written before a refusal stay in the row: when the second of three is refused, the
    // first is stored and the third never tried.
    for (const Value &v : values)
        if (!set(row, v))
            return false;
    return true;
}

} // namespace documents
