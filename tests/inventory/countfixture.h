#pragma once

// A data folder with ST and the stock count's views in a session, as the count window holds them: a count typed
// into the buffers, readied, saved and deleted through the document kit's unit with the count's rules.

#include "database/rulesfixture.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "inventory/chkstockrules.h"

#include <QDate>

namespace counttest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;

// A line as typed: goods, warehouse, book and counted quantity.
struct Line
{
    QString goodno;
    QString stno;
    const char *baseqty;
    const char *factqty;
};

class CountDb : public rulestest::RulesDb
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        m_session = std::make_unique<engine::DataSession>(db(), u"chkstock"_s);
        m_views = inventory::countViews(*m_session);
    }
    void TearDown() override
    {
        m_session.reset();
        RulesDb::TearDown();
    }

    engine::ViewCursor *header() { return m_session->viewCursor(m_views.header); }
    engine::ViewCursor *lines() { return m_views.detail(1); }

    // Types a count into the buffers: a new header row, or the stored one with its lines replaced (the lines' keys
    // kept in order). The difference is left as it stood: the save computes it.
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
        h->setValue(u"datadate"_s, QDate(2026, 12, 21));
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
            d.setValue(u"stno"_s, rows[i].stno);
            d.setValue(u"baseqty"_s, QVariant::fromValue(dec(rows[i].baseqty)));
            d.setValue(u"factqty"_s, QVariant::fromValue(dec(rows[i].factqty)));
        }
    }
    documents::DocumentSaveResult save(bool isNew)
    {
        inventory::prepareCount(m_views);
        return documents::saveStockDocument(m_views, inventory::countRules(m_views),
                                            inventory::countSaveOptions(isNew));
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
            documents::deleteStockDocument(m_views, inventory::countRules(m_views));
        ASSERT_TRUE(r.del.deleted) << qPrintable(r.del.error);
    }
    // A quantity without trailing zeros ("8", "-3", "2.5").
    static QString plain(const Decimal &v)
    {
        QString s = v.toString(4);
        while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
            s.chop(1);
        return s;
    }
    // The lines of the view as "goods/warehouse/book/counted/difference/cost/key", in view order.
    QStringList shownLines()
    {
        QStringList out;
        engine::ViewCursor &d = *lines();
        for (bool more = d.first(); more; more = d.next())
            out << u"%1/%2/%3/%4/%5/%6/%7"_s.arg(d.text(u"goodno"_s), d.text(u"stno"_s), plain(d.number(u"baseqty"_s)),
                                                 plain(d.number(u"factqty"_s)), plain(d.number(u"tradeqty"_s)),
                                                 plain(d.number(u"cost"_s)), plain(d.number(u"pkno"_s)));
        return out;
    }

    std::unique_ptr<engine::DataSession> m_session;
    framework::DocumentViews m_views;
};

} // namespace counttest
