#pragma once

// A data folder with ST and one stock document's views in a session, as its window holds them: a document typed
// into the buffers, readied, saved and deleted through the document kit's unit with the kind's rules. The transfer
// and the count fixtures stand on it, each saying which views, rules and fields are its own.

#include "database/rulesfixture.h"

#include "documents/stockdocument.h"
#include "engine/cursor.h"
#include "engine/session.h"

#include <QDate>

#include <functional>

namespace stockdoctest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;

// What a stock document kind is told apart by.
struct Kind
{
    QString sessionName;
    QString dateField;
    framework::DocumentViews (*views)(engine::DataSession &);
    documents::DocumentKindRules (*rules)(const framework::DocumentViews &);
    void (*prepare)(const framework::DocumentViews &);
    documents::DocumentSaveOptions (*options)(bool);
};

class StockDocumentDb : public rulestest::RulesDb
{
protected:
    explicit StockDocumentDb(Kind kind) : m_kind(kind) {}

    void SetUp() override
    {
        RulesDb::SetUp();
        m_session = std::make_unique<engine::DataSession>(db(), m_kind.sessionName);
        m_views = m_kind.views(*m_session);
    }
    void TearDown() override
    {
        m_session.reset();
        RulesDb::TearDown();
    }

    engine::ViewCursor *header() { return m_session->viewCursor(m_views.header); }
    engine::ViewCursor *lines() { return m_views.detail(1); }

    // Types a document into the buffers: a new header row, or the stored one with its lines replaced by `count`
    // lines that `fill` types (the lines' keys kept in order, so an edit keeps the keys it had and new lines get
    // new ones).
    void typeLines(const QString &tradeno, const QString &stno, qsizetype count, bool isNew,
                   const std::function<void(engine::ViewCursor &, qsizetype)> &fill)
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
        h->setValue(m_kind.dateField, QDate(2026, 12, 21));
        engine::ViewCursor &d = *lines();
        d.requery();
        QList<QVariant> keys;
        while (d.first()) {
            keys << d.value(u"pkno"_s);
            d.deleteRow();
        }
        for (qsizetype i = 0; i < count; ++i) {
            d.appendRow();
            if (i < keys.size())
                d.setValue(u"pkno"_s, keys.at(i));
            fill(d, i);
        }
    }
    documents::DocumentSaveResult save(bool isNew)
    {
        m_kind.prepare(m_views);
        return documents::saveStockDocument(m_views, m_kind.rules(m_views), m_kind.options(isNew));
    }
    void remove(const QString &tradeno)
    {
        engine::ViewCursor *h = header();
        h->requery();
        ASSERT_TRUE(h->locate(u"tradeno"_s, tradeno)) << qPrintable(tradeno);
        lines()->requery();
        const documents::DocumentDeleteResult r = documents::deleteStockDocument(m_views, m_kind.rules(m_views));
        ASSERT_TRUE(r.del.deleted) << qPrintable(r.del.error);
    }
    // Saves what was typed; the save must succeed.
    void saveTypedOk(bool isNew)
    {
        const documents::DocumentSaveResult r = save(isNew);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.code + u' ' + r.save.error + u' ' + r.save.hookMessage);
    }

    Kind m_kind;
    std::unique_ptr<engine::DataSession> m_session;
    framework::DocumentViews m_views;
};

} // namespace stockdoctest
