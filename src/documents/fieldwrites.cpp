#include "documents/fieldwrites.h"

#include "engine/cursor.h"

namespace documents {

bool FieldWrites::set(engine::Cursor &row, const QString &field, const QVariant &value)
{
    if (!m_refused.isEmpty())
        return false;
    if (row.setValue(field, value))
        return true;
    m_refused = field;
    return false;
}

} // namespace documents
