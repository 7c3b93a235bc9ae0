#pragma once

#include "engine/database.h"
#include "engine/session.h"

#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <vector>

// Helpers of the tests that open a database's views through the engine's data sessions.
namespace viewtest {

using namespace Qt::StringLiterals;

// The texts of one field over the view's rows, from the first.
inline QStringList viewColumn(engine::ViewCursor *v, const QString &field)
{
    QStringList out;
    for (bool ok = v->first(); ok; ok = v->next())
        out << v->text(field);
    return out;
}

// Stores rows in a table in one transaction (fields by name, the others empty); their recnos in order.
inline std::vector<qint64> storeRows(engine::Database &db, const QString &table, const std::vector<QVariantMap> &rows)
{
    std::vector<qint64> recnos;
    engine::DataSession setup(db);
    engine::TableCursor *tc = setup.useTable(table);
    EXPECT_NE(tc, nullptr) << table.toStdString();
    if (!tc)
        return recnos;
    engine::Transaction t(db);
    for (const QVariantMap &r : rows) {
        QString err;
        EXPECT_TRUE(tc->appendBlank(&err)) << err.toStdString();
        if (!r.isEmpty()) {
            EXPECT_TRUE(tc->replace(r, &err)) << err.toStdString();
        }
        recnos.push_back(tc->recno());
    }
    EXPECT_TRUE(t.commit()) << t.error().toStdString();
    return recnos;
}

} // namespace viewtest
