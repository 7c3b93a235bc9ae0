#pragma once

// The inventory windows' tests: the main database in a temporary data folder with the inventory and master
// windows registered, a recording message UI, goods and warehouses on file, and a small host window standing in
// for a document window (its private session with the transfer's views open).

#include "masters/mastersfixture.h"
#include "masters/windowfixture.h"

#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "inventory/inventorywindows.h"
#include "inventory/transferrules.h"
#include "masters/searchwindows.h"
#include "support/whenopen.h"

#include <QVBoxLayout>

#include <functional>

namespace inventorytest {

using namespace Qt::StringLiterals;
using engine::Decimal;

inline QVariant dec(const char *text)
{
    return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text)));
}

// A document window as the pickers and lists see it: its private session with TRAN_V and TRITEM_V open, in
// editing.
class HostWindow : public framework::stdforms
{
public:
    explicit HostWindow(engine::Database &db) : stdforms(u"testtran"_s), m_db(db)
    {
        setCaption(u"測試單據"_s);
        new QVBoxLayout(this);
        resize(400, 200);
    }

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        inventory::transferViews(*session());
    }

private:
    engine::Database &m_db;
};

class InventoryTest : public masterstest::MastersTest
{
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        masters::registerSearchWindows();
        inventory::registerWindows();
    }

    void goods(const QString &code, const QVariantMap &more = {})
    {
        QVariantMap v{{u"goodno"_s, code}, {u"goodname"_s, u"貨品"_s + code}, {u"unit"_s, u"個"_s}};
        for (auto it = more.begin(); it != more.end(); ++it)
            v.insert(it.key(), it.value());
        add(u"GOODS"_s, v);
    }
    void warehouse(const QString &code, const QString &name)
    {
        add(u"STOCK"_s, {{u"stno"_s, code}, {u"stname"_s, name}});
    }
    void stock(const QString &stno, const QString &goodno, const char *quantity)
    {
        add(u"DGOODS"_s, {{u"stno"_s, stno}, {u"goodno"_s, goodno}, {u"quantity"_s, dec(quantity)}});
    }

    HostWindow *openHost()
    {
        auto *w = new HostWindow(db());
        m_windows.push_back(w);
        EXPECT_TRUE(w->open());
        gridtest::activate(w);
        w->setPcondflag(framework::CondEditing);
        return w;
    }
};

} // namespace inventorytest
