#pragma once

// A data folder with ST and CS and the placement's views in a session, as the placement window holds them: the
// placement typed into the buffers, saved and deleted through the document kit's unit with the placement's rules.

#include "database/rulesfixture.h"

#include "consignment/placementrules.h"
#include "engine/cursor.h"
#include "engine/session.h"

#include <QDate>

namespace placementtest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;

using Values = QList<std::pair<QString, QVariant>>;

inline QVariant num(const char *text)
{
    return QVariant::fromValue(dec(text));
}
// A main line: goods, quantity, the unit price (list price and unit price alike, discount 100).
inline Values mainLine(const QString &goods, const char *quantity, const char *price = "120")
{
    return {{u"goodno"_s, goods},
            {u"tradeqty"_s, num(quantity)},
            {u"saleprice"_s, num(price)},
            {u"discrate"_s, num("100")},
            {u"saleprice2"_s, num(price)}};
}
inline Values accessoryLine(const QString &goods, const char *quantity, const QString &stno, const QString &ttype)
{
    return {{u"goodno"_s, goods}, {u"tradeqty"_s, num(quantity)}, {u"stno"_s, stno}, {u"ttype"_s, ttype}};
}

class PlacementDb : public rulestest::RulesDb
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        m_session = std::make_unique<engine::DataSession>(db(), u"cabinet"_s);
        m_views = consignment::placementViews(*m_session);
    }
    void TearDown() override
    {
        m_session.reset();
        RulesDb::TearDown();
    }

    engine::ViewCursor *header() { return m_session->viewCursor(m_views.header); }
    engine::ViewCursor *lines() { return m_views.detail(1); }
    engine::ViewCursor *accessories() { return m_views.detail(2); }

    struct Entry
    {
        QString cabino, ctmno, stno;
        QList<Values> lines, accessories;
        Values head = {};
    };
    // Types a placement into the buffers: a new header row, or the stored one with its lines replaced (the
    // lines' keys kept in order, so an edit keeps the keys it had and new lines get new ones).
    void type(const Entry &e, bool isNew)
    {
        engine::ViewCursor *h = header();
        if (isNew) {
            h->appendRow();
        } else {
            h->requery();
            ASSERT_TRUE(h->locate(u"cabino"_s, e.cabino)) << qPrintable(e.cabino);
        }
        h->setValue(u"cabino"_s, e.cabino);
        h->setValue(u"ctmno"_s, e.ctmno);
        h->setValue(u"stno"_s, e.stno);
        h->setValue(u"datadate"_s, QDate(2026, 12, 21));
        for (const auto &[field, value] : e.head)
            h->setValue(field, value);
        fill(*lines(), e.lines);
        fill(*accessories(), e.accessories);
    }
    static void fill(engine::ViewCursor &d, const QList<Values> &rows)
    {
        d.requery();
        QList<QVariant> keys;
        while (d.first()) {
            keys << d.value(u"pkno"_s);
            d.deleteRow();
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            d.appendRow();
            if (i < keys.size())
                d.setValue(u"pkno"_s, keys.at(i));
            for (const auto &[field, value] : rows.at(i))
                d.setValue(field, value);
        }
    }
    documents::DocumentSaveResult save(bool isNew, bool checkStock = false)
    {
        consignment::preparePlacement(m_views, 0);
        documents::DocumentSaveOptions o = consignment::placementSaveOptions(isNew);
        o.checkStock = checkStock;
        return documents::saveStockDocument(m_views, consignment::placementRules(m_views), o);
    }
    void saveOk(const Entry &e, bool isNew)
    {
        type(e, isNew);
        const documents::DocumentSaveResult r = save(isNew);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.code + u' ' + r.save.error + u' ' + r.save.hookMessage);
    }
    void remove(const QString &cabino)
    {
        engine::ViewCursor *h = header();
        h->requery();
        ASSERT_TRUE(h->locate(u"cabino"_s, cabino)) << qPrintable(cabino);
        lines()->requery();
        accessories()->requery();
        const documents::DocumentDeleteResult r =
            documents::deleteStockDocument(m_views, consignment::placementRules(m_views));
        ASSERT_TRUE(r.del.deleted) << qPrintable(r.refusal);
    }

    Decimal at(const QString &stno, const QString &goods) { return warehouseQuantity(stno, goods).value_or(Decimal()); }
    Decimal total(const QString &goods) { return goodsQuantity(goods).value_or(Decimal()); }
    std::unique_ptr<engine::DataSession> m_session;
    framework::DocumentViews m_views;
};

} // namespace placementtest
