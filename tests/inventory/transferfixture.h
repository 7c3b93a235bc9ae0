#pragma once

// A data folder with ST and the transfer's views in a session, as the transfer window holds them: a transfer typed
// into the buffers, readied, saved and deleted through the document kit's unit with the transfer's rules.

#include "database/rulesfixture.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "inventory/transferrules.h"

#include <QDate>

namespace transfertest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;

// A line as typed: goods, quantity, to-warehouse.
struct Line
{
    QString goodno;
    const char *quantity;
    QString istno;
};

class TransferDb : public rulestest::RulesDb
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        m_session = std::make_unique<engine::DataSession>(db(), u"tran"_s);
        m_views = inventory::transferViews(*m_session);
    }
    void TearDown() override
    {
        m_session.reset();
        RulesDb::TearDown();
    }

    engine::ViewCursor *header() { return m_session->viewCursor(m_views.header); }
    engine::ViewCursor *lines() { return m_views.detail(1); }

    // Types a transfer into the buffers: a new header row, or the stored one with its lines replaced (the lines'
    // keys kept in order, so an edit keeps the keys it had and new lines get new ones).
    void type(const QString &tradeno, const QString &stno, const QList<Line> &rows, bool isNew)
    {
        engine::ViewCursor *h = header();
        if (isNew) {
            h->appendRow();
        } else {
            h->requery();
            ASSERT_TRUE(h->locate(u"tradeno"_s, tradeno)) << qPrintable(tradeno);
        }
        h->setValue(u"tradeno"_s, tradeno);
        h->setValue(u"stno"_s, stno);
        h->setValue(u"tradedate"_s, QDate(2026, 12, 21));
        engine::ViewCursor &d = *lines();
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
            d.setValue(u"goodno"_s, rows[i].goodno);
            d.setValue(u"tradeqty"_s, QVariant::fromValue(dec(rows[i].quantity)));
            d.setValue(u"istno"_s, rows[i].istno);
        }
    }
    documents::DocumentSaveResult save(bool isNew)
    {
        inventory::prepareTransfer(m_views);
        return documents::saveStockDocument(m_views, inventory::transferRules(m_views),
                                            inventory::transferSaveOptions(isNew));
    }
    void saveOk(const QString &tradeno, const QString &stno, const QList<Line> &rows, bool isNew)
    {
        type(tradeno, stno, rows, isNew);
        const documents::DocumentSaveResult r = save(isNew);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.code + u' ' + r.save.error + u' ' + r.save.hookMessage);
    }
    void remove(const QString &tradeno)
    {
        engine::ViewCursor *h = header();
        h->requery();
        ASSERT_TRUE(h->locate(u"tradeno"_s, tradeno)) << qPrintable(tradeno);
        lines()->requery();
        const documents::DocumentDeleteResult r =
            documents::deleteStockDocument(m_views, inventory::transferRules(m_views));
        ASSERT_TRUE(r.del.deleted) << qPrintable(r.del.error);
    }

    Decimal at(const QString &stno, const QString &goods) { return warehouseQuantity(stno, goods).value_or(Decimal()); }
    std::unique_ptr<engine::DataSession> m_session;
    framework::DocumentViews m_views;
};

} // namespace transfertest
