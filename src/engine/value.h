#pragma once

#include "engine/catalogue.h"
#include "engine/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QVariant>

#include <string>
#include <vector>

struct sqlite3_stmt;

Q_DECLARE_METATYPE(engine::Decimal)

namespace engine {

// Field values travel as QVariant: C and M as QString (C padded to its width on read), N as Decimal,
// D as QDate (null when empty), T as QDateTime (invalid when empty), L as bool, I as int.
QVariant emptyValue(const FieldDef &field);
bool isEmptyValue(const QVariant &value, const FieldDef &field);

// Converts any value to the field's type and storage rules: text cut at the width (never inside a
// character), numbers rounded to the decimals and refused when wider than the field. `error` says why
// a value was refused.
bool normalize(const QVariant &value, const FieldDef &field, QVariant *out, QString *error);
// Whether normalize gives the value back as it is, unchecked beyond this: a figure of an N field already at the
// field's decimals that fits its width. Inline: asked of every value appended in bulk.
inline bool isOwnNormalForm(const QVariant &value, const FieldDef &field)
{
    if (field.type != FieldType::Numeric || value.metaType() != QMetaType::fromType<Decimal>())
        return false;
    const auto *held = static_cast<const Decimal *>(value.constData());
    return held->scale() == field.decimals && held->fits(field.width, field.decimals);
}

// Text from outside the data folder (a CSV field, an untyped column of another file) as a value of the field,
// read strictly and then normalized: C and M as they are (C cut at the width); N as Decimal::parse reads it;
// D as yyyy-MM-dd, T as yyyy-MM-dd HH:mm:ss (a day that does not exist is refused); L as parseLogical; I as a
// decimal 32-bit integer. Blank text is the field's empty value. `error` names the field and the value.
bool fromText(QStringView text, const FieldDef &field, QVariant *out, QString *error);
// An L value written as text: exactly T, F, Y, N, .T., .F., 1 or 0, in either case; nullopt for anything else.
std::optional<bool> parseLogical(QStringView text);

// Decimal from a QVariant holding Decimal, an integer, a bool or numeric text; nullopt otherwise.
std::optional<Decimal> toDecimal(const QVariant &value);

// Reads column `col` of a stepped statement as a value of the field.
QVariant readColumn(sqlite3_stmt *stmt, int col, const FieldDef &field);
// The same into a value already held (a cursor's current row), reusing its storage where nobody shares it.
void readColumnInto(sqlite3_stmt *stmt, int col, const FieldDef &field, QVariant &slot);
// Whether a field's stored form is its text (C, M, D, T), else its integer (N, L, I).
bool storedAsText(FieldType type);
// A stored form kept apart from its statement (a column's text bytes, `n` of them at `p`, or its integer) read into
// `slot` as readColumnInto reads the column holding it.
void readStoredInto(const char *p, int n, qint64 number, const FieldDef &field, QVariant &slot);
// Binds a stored form kept apart from its statement for storage in the field, when it is exactly what a write of the
// value it reads as stores (bindField of readStoredInto's value): a text that is well-formed UTF-8 without trailing
// blanks and fits the width, a date as yyyy-MM-dd, a figure that fits the field. False, with nothing bound, for any
// other (a damaged or foreign file's form): the caller writes its value. A text is bound without a copy: its bytes
// must stay until the statement's bindings are cleared or bound again.
bool bindStored(sqlite3_stmt *stmt, int index, const char *p, int n, qint64 number, const FieldDef &field);
// Binds a value for storage in the field (normalized first). Returns false with `error` when refused.
bool bindField(sqlite3_stmt *stmt, int index, const QVariant &value, const FieldDef &field, QString *error);
// Binds the stored form of a value that normalize() already produced for the field (no second normalize).
void bindNormalized(sqlite3_stmt *stmt, int index, const QVariant &normalized, const FieldDef &field);
// Binds a query parameter without a field: text right-trimmed, Decimal as units at its own scale,
// dates as ISO text, bool as 0/1.
void bindParameter(sqlite3_stmt *stmt, int index, const QVariant &value);
// The stored form of a value for a field (what bindField writes), for comparisons in C++.
QVariant storedForm(const QVariant &normalized, const FieldDef &field);

} // namespace engine
