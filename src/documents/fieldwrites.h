#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {
class Cursor;
class Decimal;
class ViewCursor;
} // namespace engine

namespace documents {

// The figure the cursor's current row holds in `field` (its place; below 0: none), as Cursor::number reads it: a
// Decimal the row holds (every N field of a view) is read in place, without the copy and conversion of the value.
engine::Decimal numberAt(const engine::Cursor &row, int field);
// The text the cursor's current row holds in `field`, trailing blanks kept: shared where the row holds a text, else
// its value as text.
QString heldText(const engine::Cursor &row, int field);
// True when `s` is empty or holds only blanks (as s.trimmed().isEmpty(), without the copy).
bool isBlankText(QStringView s);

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

    // One value a walk writes into `field` of every row of a view (the header's number copied into each line),
    // normalized for the field once: its form as the view stores it, or that the field refuses it.
    struct Value
    {
        Field field;
        QVariant normalized;
        bool fits = false;
    };
    static Value value(const engine::ViewCursor &rows, const Field &field, const QVariant &value);
    // Writes `value` into the view's current row as set(row, value.field, the value it was made from) would: the same
    // stored value, and refused (its field named) where that write would be refused.
    bool set(engine::ViewCursor &row, const Value &value);
    // Values for fields of every row of `rows`, each field named with the value it takes (value()), in that order;
    // and their writes into the current row in that order, up to the first refused.
    static std::vector<Value> values(const engine::ViewCursor &rows,
                                     std::initializer_list<std::pair<QString, QVariant>> named);
    bool set(engine::ViewCursor &row, const std::vector<Value> &values);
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
