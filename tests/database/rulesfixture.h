#pragma once

#include "database/builders.h"
#include "database/rules/counterstock.h"
#include "database/rules/stockrecalc.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <map>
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

using testsupport::dec;

// Writes a setting at a byte position of a settings string (UTF-8 text, measured in Big5 bytes).
inline void setMark(QChar key, int pos, const char *value)
{
    testsupport::mark(key, pos, QString::fromUtf8(value));
}

// Rules that read the settings: each test's changes to them are undone after it.
class RulesSettings : public ::testing::Test
{
private:
    testsupport::ScopedRuntimeState m_state;
};

class RulesDb : public ::testing::Test, public testsupport::Toolbox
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
    void add(const QString &table, const std::vector<database::rules::detail::FieldValue> &values)
    {
        testsupport::addRow(db(), table, values);
    }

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
    // A customer's counter-stock row (the first of the pair): its quantity, or another of its figures.
    std::optional<Decimal> counter(const QString &ctmno, const QString &goodno, const char *field = "tradeqty")
    {
        const int decimals = QByteArray(field) == "tradeqty" ? 3 : QByteArray(field) == "saleprice2" ? 0 : 4;
        return stored(db(),
                      u"SELECT %1 FROM CGOODS WHERE ctmno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s.arg(
                          QString::fromLatin1(field)),
                      {ctmno, goodno}, decimals);
    }
    // The quantity placements put back against a consignment-sale line.
    Decimal shipped(const QString &upno, int pkno)
    {
        return stored(db(), u"SELECT shipqty FROM UPOITEM WHERE upno = ? AND pkno = ?"_s, {upno, pkno}, 3)
            .value_or(Decimal());
    }
    // Stock figures as stockFigures() gives them, from quantities written as text.
    static std::map<QString, qlonglong> figures(std::initializer_list<std::pair<const char *, const char *>> list)
    {
        std::map<QString, qlonglong> out;
        for (const auto &[key, quantity] : list)
            out[QString::fromLatin1(key)] = dec(quantity).unitsAt(3);
        return out;
    }
    // Every nonzero stock figure by "table:key": GOODS by goods, DGOODS by warehouse/goods, CGOODS by
    // customer/goods (rows of the same key added up), to compare the stocks before and after a rebuild.
    std::map<QString, qlonglong> stockFigures()
    {
        std::map<QString, qlonglong> out;
        auto take = [&](const QString &prefix, const QString &sql) {
            engine::Statement st = db().prepare(sql);
            while (st.step())
                if (const qlonglong v = sqlite3_column_int64(st.get(), 1); v != 0)
                    out[prefix + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)))] +=
                        v;
        };
        take(u"GOODS:"_s, u"SELECT goodno, quantity FROM GOODS"_s);
        take(u"DGOODS:"_s, u"SELECT stno || '/' || goodno, quantity FROM DGOODS"_s);
        take(u"CGOODS:"_s, u"SELECT ctmno || '/' || goodno, tradeqty FROM CGOODS"_s);
        return out;
    }
    // The stocks equal what the recalculations rebuild (warehouse and total stock, counter stock), and the
    // shipped quantity of sale lines 1 … `saleLines` of `upno` equals the placement lines tied to each. The
    // rebuild runs in a transaction that is rolled back, so a run of saves goes on from what they left.
    void expectAsRebuilt(const QString &upno, int saleLines)
    {
        const auto saved = stockFigures();
        {
            engine::Transaction t(db());
            QString error;
            ASSERT_TRUE(database::rules::recalculateStock(db(), &error)) << qPrintable(error);
            ASSERT_TRUE(database::rules::rebuildCounterStock(db(), &error)) << qPrintable(error);
            EXPECT_EQ(stockFigures(), saved);
        }
        for (int k = 1; k <= saleLines; ++k)
            EXPECT_EQ(shipped(upno, k).unitsAt(3),
                      count(u"SELECT COALESCE(SUM(tradeqty), 0) FROM CABITEM WHERE upno = ? AND upkno = ?"_s, {upno, k}))
                << qPrintable(upno) << "/" << k;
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
