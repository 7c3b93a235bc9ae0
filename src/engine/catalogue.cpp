#include "engine/catalogue.h"

using namespace Qt::StringLiterals;

namespace engine {

QString fieldDefError(const FieldDef &f)
{
    constexpr int MaxTextWidth = 254;
    constexpr int MaxNumericWidth = 20;
    constexpr int MaxDecimals = 9;
    if (f.name.trimmed().isEmpty())
        return u"欄位沒有名稱"_s;
    const auto dimension = [&] { return u"欄位 %1 的寬度 %2,%3 不合"_s.arg(f.name).arg(f.width).arg(f.decimals); };
    switch (f.type) {
    case FieldType::Char:
        return f.width >= 1 && f.width <= MaxTextWidth && f.decimals == 0 ? QString() : dimension();
    case FieldType::Numeric:
        return f.width >= 1 && f.width <= MaxNumericWidth && f.decimals >= 0 && f.decimals <= MaxDecimals &&
                       (f.decimals == 0 || f.decimals <= f.width - 2)
                   ? QString()
                   : dimension();
    case FieldType::Date:
    case FieldType::Logical:
    case FieldType::Memo:
    case FieldType::Integer:
    case FieldType::DateTime:
        return f.width >= 0 && f.width <= MaxTextWidth && f.decimals == 0 ? QString() : dimension();
    }
    return u"欄位 %1 的型態 %2 不明"_s.arg(f.name, QChar(char16_t(uint8_t(char(f.type)))));
}

int TableDef::fieldIndex(const QString &name) const
{
    // Names come mostly as the catalogue spells them: an exact comparison (the lengths first) finds them at a
    // fraction of a case-insensitive walk. No two fields of a table differ by case alone, so the field found is the
    // same.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return int(i);
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const FieldDef *TableDef::field(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

const TableDef *DatabaseDef::table(const QString &name) const
{
    for (const TableDef &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const ViewDef *DatabaseDef::view(const QString &name) const
{
    for (const ViewDef &v : views)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

const TagDef *DatabaseDef::tag(const QString &tableName, const QString &name) const
{
    for (const TagDef &t : tags)
        if (t.table.compare(tableName, Qt::CaseInsensitive) == 0 && t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace engine
