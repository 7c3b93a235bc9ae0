#pragma once

#include <QString>
#include <QVariant>

namespace engine {
class Cursor;
}

namespace documents {

// The values a document's preparation writes into its rows before the save: the totals and taxes of the header,
// the line taxes, the header's values copied into the lines. A value its field refuses (a total wider than the
// field) leaves the row holding what it held before, which the save would store as the document's figure (a total
// of 0); so the first refusal is kept, nothing after it is written, and the save is refused naming that field.
class FieldWrites
{
public:
    // A field found by name once, for a walk that writes it on every line: its place in the cursor's fields (below
    // 0 when the cursor lacks it) and its name, which a refusal names.
    struct Field
    {
        int index = -1;
        QString name;
    };
    static Field field(const engine::Cursor &row, const QString &name);

    // Writes `value` into `field` of the cursor's current row unless an earlier write was refused; false when this
    // write or an earlier one was refused.
    bool set(engine::Cursor &row, const QString &field, const QVariant &value);
    // The same by the field's place: a field the cursor lacks refuses its value, as it does by name.
    bool set(engine::Cursor &row, const Field &field, const QVariant &value);
    // The name of the first field that refused its value; empty when every value fitted.
    const QString &refused() const { return m_refused; }

private:
    QString m_refused;
};

// What a document's preparation did: the lines it kept, and the field that refused its value (empty: none).
struct PreparedDocument
{
    int lines = 0;
    QString refused;
};

} // namespace documents
