#include "engine/catalogue.h"

namespace engine {

int TableDef::fieldIndex(const QString &name) const
{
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
