#pragma once

#include "database/builders.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/runtimestate.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace engine {
// Decimals in test failure messages as their text.
inline void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
} // namespace engine

// A data folder with its databases built as a new one is (ST and CS), for the business rules that read and write
// their tables.
namespace rulestest {

using namespace Qt::StringLiterals;
using engine::Decimal;

inline Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// Writes a setting at a byte position of a settings string (UTF-8 text, measured in Big5 bytes).
inline void setMark(QChar key, int pos, const char *value)
{
    const QString v = QString::fromUtf8(value);
    runtime::Settings::instance().setMark(key, pos, engine::big5::width(v), v);
}

// Rules that read the settings: each test's changes to them are undone after it.
class RulesSettings : public ::testing::Test
{
private:
    testsupport::ScopedRuntimeState m_state;
};

class RulesDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &error)) << qPrintable(error);
    }

    engine::Database &db() { return m_folder.db(); }
    testsupport::TempDataFolder &folder() { return m_folder; }

    void exec(engine::Database &on, const QString &sql, const QVariantList &params = {})
    {
        QString error;
        ASSERT_TRUE(on.exec(sql, params, &error)) << qPrintable(error);
    }
    void exec(const QString &sql, const QVariantList &params = {}) { exec(db(), sql, params); }

    // A stored number read back at its field's decimals; nullopt when no row matches.
    std::optional<Decimal> stored(engine::Database &on, const QString &sql, const QVariantList &params, int decimals)
    {
        const QVariant v = on.scalar(sql, params);
        if (!v.isValid())
            return std::nullopt;
        return Decimal(v.toLongLong(), decimals);
    }

    void addGoods(const QString &goodno, const char *quantity = "0", const char *cost = "0")
    {
        exec(u"INSERT INTO GOODS (goodno, quantity, cost) VALUES (?, ?, ?)"_s,
             {goodno, qlonglong(dec(quantity).unitsAt(3)), qlonglong(dec(cost).unitsAt(4))});
    }
    void addWarehouseStock(const QString &stno, const QString &goodno, const char *quantity)
    {
        exec(u"INSERT INTO DGOODS (stno, goodno, quantity) VALUES (?, ?, ?)"_s,
             {stno, goodno, qlonglong(dec(quantity).unitsAt(3))});
    }
    std::optional<Decimal> goodsQuantity(const QString &goodno)
    {
        return stored(db(), u"SELECT quantity FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {goodno}, 3);
    }
    std::optional<Decimal> goodsCost(const QString &goodno)
    {
        return stored(db(), u"SELECT cost FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {goodno}, 4);
    }
    std::optional<Decimal> warehouseQuantity(const QString &stno, const QString &goodno)
    {
        return stored(db(), u"SELECT quantity FROM DGOODS WHERE stno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s,
                      {stno, goodno}, 3);
    }
    qlonglong count(const QString &sql, const QVariantList &params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }
    // GOODS.quantity equals the sum of the goods' DGOODS rows.
    void expectStockInvariant(const QString &goodno)
    {
        const Decimal total(
            db().scalar(u"SELECT COALESCE(SUM(quantity), 0) FROM DGOODS WHERE goodno = ?"_s, {goodno}).toLongLong(), 3);
        EXPECT_EQ(goodsQuantity(goodno).value_or(Decimal()), total) << qPrintable(goodno);
    }

    // A change another workstation makes meanwhile: on a connection of its own to the same data folder, in a
    // transaction of its own that it commits. The connection stays open until the test ends.
    void commitOnAnotherWorkstation(const std::function<bool(engine::Database &other, QString *error)> &change)
    {
        m_others.push_back(m_folder.openAnother());
        engine::Database *other = m_others.back().get();
        ASSERT_TRUE(other);
        engine::Transaction t(*other);
        QString error;
        ASSERT_TRUE(change(*other, &error)) << qPrintable(error);
        ASSERT_TRUE(t.commit());
    }

private:
    testsupport::ScopedRuntimeState m_state;
    testsupport::TempDataFolder m_folder;
    std::vector<std::unique_ptr<engine::Database>> m_others; // closed before the folder goes
};

} // namespace rulestest
