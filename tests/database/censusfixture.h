#pragma once

#include "engine/catalogue.h"

#include <QString>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

// What the census tests of the database builders share: a table's expected row and the count of fields by type.
namespace censustest {

// A table in the builder's order with its field count and its tags in creation order.
struct TableRow
{
    const char *name;
    int fields;
    std::vector<const char *> tags;
};

inline QString str(const char *s)
{
    return QString::fromLatin1(s);
}

// The fields of every table by type, checking on the way that table names are upper case, field names lower case
// and unique within their table, and widths and decimals in range.
inline std::map<engine::FieldType, int> fieldsByType(const engine::DatabaseDef &db, int *total)
{
    using engine::FieldType;
    std::map<FieldType, int> byType;
    *total = 0;
    for (const engine::TableDef &t : db.tables) {
        EXPECT_EQ(t.name, t.name.toUpper());
        std::set<QString> names;
        for (const engine::FieldDef &f : t.fields) {
            ++byType[f.type];
            ++*total;
            const std::string where = (t.name + u'.' + f.name).toStdString();
            EXPECT_EQ(f.name, f.name.toLower()) << where;
            EXPECT_TRUE(names.insert(f.name).second) << where;
            if (f.type == FieldType::Char) {
                EXPECT_GT(f.width, 0) << where;
            }
            if (f.type == FieldType::Numeric) {
                EXPECT_TRUE(f.width > 0 && f.decimals >= 0 && f.decimals < f.width) << where;
            }
        }
    }
    return byType;
}

} // namespace censustest
