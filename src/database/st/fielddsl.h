/*
 * Builds the field and tag definitions that the table declarations pass to addTable and to the
 * catalogue's tag list. Names are read as Latin-1, so they must be plain literals.
 */
#pragma once

#include "engine/catalogue.h"

// Short constructors for catalogue data, so a table reads like its field list.
namespace database::dsl {

inline engine::FieldDef C(const char *name, int width) { return {QString::fromLatin1(name), engine::FieldType::Char, width, 0}; }
inline engine::FieldDef N(const char *name, int width, int decimals)
{
    // The width counts the decimal point and the decimals: N(5,1) reaches 999.9, not 99999.9.
    return {QString::fromLatin1(name), engine::FieldType::Numeric, width, decimals};
}
inline engine::FieldDef D(const char *name) { return {QString::fromLatin1(name), engine::FieldType::Date, 8, 0}; }
inline engine::FieldDef L(const char *name) { return {QString::fromLatin1(name), engine::FieldType::Logical, 1, 0}; }
// The 4 is the fixed width of the memo field itself, not a limit on its text.
inline engine::FieldDef M(const char *name) { return {QString::fromLatin1(name), engine::FieldType::Memo, 4, 0}; }
inline engine::FieldDef I(const char *name) { return {QString::fromLatin1(name), engine::FieldType::Integer, 4, 0}; }
inline engine::FieldDef T(const char *name) { return {QString::fromLatin1(name), engine::FieldType::DateTime, 8, 0}; }

inline engine::TagDef tag(const char *name, const char *table, std::initializer_list<const char *> fields,
                          engine::TagKind kind = engine::TagKind::Regular)
{
    // Field order is kept: the first field named is the leading part of the key.
    engine::TagDef t{QString::fromLatin1(name), QString::fromLatin1(table), {}, kind};
    for (const char *f : fields)
        t.fields << QString::fromLatin1(f);
    return t;
}

} // namespace database::dsl
