#include "documents/fieldwrites.h"

#include "engine/cursor.h"

namespace documents {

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

} // namespace documents
