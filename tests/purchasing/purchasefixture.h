#pragma once

// A data folder with ST built and the purchase's views in a session, as the purchase window holds them: a
// purchase typed into the buffers, readied, saved and deleted through the document kit's unit with the purchase's
// rules, as the window's save does it (the refusals checked, the number taken before the unit).

#include "database/rulesfixture.h"

#include "documents/documentlines.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "purchasing/purchaserules.h"
#include "support/toolbox.h"

#include <QDate>

namespace purchasetest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;
using testsupport::num;

struct Line
{
    QString goodno;
    const char *tradeqty;
    const char *saleprice;
    int lineNo = 0; // 0: the line's place
};

// A purchase as the user types it.
struct Entry
{
    QString tradeno;
    QString stno = u"W1"_s;
    QList<Line> lines;
    int taxmark = 1;
    const char *exrate = "1";
    const char *taxrate = "5";
    QDate tradedate = QDate(2026, 3, 5);
    QString supno = u"S1"_s;
    const char *tax = "0"; // the tax box
};

class PurchaseDb : public rulestest::RulesDb
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        rulestest::setMark(u'1', 250, "3"); // quantity decimals
        rulestest::setMark(u'1', 251, "2"); // price decimals
        rulestest::setMark(u'1', 252, "0"); // amount decimals
        rulestest::setMark(u'2', 357, "1"); // edits and deletes move the average cost
        rulestest::setMark(u'2', 121, "0"); // the tax is computed
        rulestest::setMark(u'3', 95, "!");  // each purchase holds its own rate
        rulestest::setMark(u'1', 242, "1"); // typed numbers
        m_session = std::make_unique<engine::DataSession>(db(), u"input"_s);
        m_views = purchasing::purchaseViews(*m_session);
    }
    void TearDown() override
    {
        m_session.reset();
        RulesDb::TearDown();
    }

    engine::ViewCursor *header() { return m_session->viewCursor(m_views.header); }

    // The stored-document helpers of every purchasing fixture:
    // The header row a document is typed into: a new row, or the stored one whose `keyField` is `key`.
    static bool typingRow(engine::ViewCursor *h, const QString &keyField, const QString &key, bool isNew)
    {
        if (isNew) {
            h->appendRow();
            return true;
        }
        h->requery();
        const bool found = h->locate(keyField, key);
        EXPECT_TRUE(found) << qPrintable(key);
        return found;
    }
    // The buffered lines read again and every one removed, for the lines typed next.
    static void clearLines(engine::ViewCursor *d)
    {
        d->requery();
        while (d->first())
            d->deleteRow();
    }
    // A stored number as the tests compare it: without trailing zeros.
    static QString plain(const Decimal &d)
    {
        QString t = d.toString();
        while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
            t.chop(1);
        return t;
    }
    engine::ViewCursor *lines() { return m_views.detail(1); }

    // Types a purchase into the buffers: a new header row, or the stored one with its lines replaced.
    void type(const Entry &e, bool isNew)
    {
        engine::ViewCursor *h = header();
        ASSERT_TRUE(typingRow(h, u"tradeno"_s, e.tradeno, isNew));
        h->setValue(u"tradeno"_s, e.tradeno);
        h->setValue(u"supno"_s, e.supno);
        h->setValue(u"stno"_s, e.stno);
        h->setValue(u"tradedate"_s, e.tradedate);
        h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(e.taxmark)));
        h->setValue(u"exrate"_s, num(e.exrate));
        h->setValue(u"taxrate"_s, num(e.taxrate));
        h->setValue(u"curtype"_s, u"NTD"_s);
        h->setValue(u"tax"_s, num(e.tax));
        engine::ViewCursor *d = lines();
        clearLines(d);
        for (qsizetype i = 0; i < e.lines.size(); ++i) {
            const Line &l = e.lines.at(i);
            d->appendRow();
            d->setValue(u"line_no"_s, num(QByteArray::number(l.lineNo ? l.lineNo : int(i) + 1).constData()));
            d->setValue(u"goodno"_s, l.goodno);
            d->setValue(u"tradeqty"_s, num(l.tradeqty));
            d->setValue(u"saleprice"_s, num(l.saleprice));
        }
    }
    // The window's save after the entries: readied, numbered when the numbering gives one, saved as a unit.
    documents::DocumentSaveResult save(bool isNew)
    {
        // A figure that does not fit its field refuses the save before a number is taken, as the window does.
        m_refused = purchasing::preparePurchase(m_views, purchasing::purchasePreparation(*header(), 0)).refused;
        if (!m_refused.isEmpty())
            return {};
        if (isNew && runtime::numberStyle(runtime::DocumentKind::Purchase).style != runtime::NumberStyle::Typed) {
            const runtime::NumberResult n =
                purchasing::purchaseNumber(*m_session, runtime::NumberMode::Take, header()->date(u"tradedate"_s));
            EXPECT_TRUE(n.ok()) << qPrintable(n.message);
            documents::setDocumentNumber(m_views, u"tradeno"_s, n.number);
        }
        return documents::saveStockDocument(m_views, purchasing::purchaseRules(m_views),
                                            purchasing::purchaseSaveOptions(isNew));
    }
    void saveOk(const Entry &e, bool isNew)
    {
        type(e, isNew);
        const documents::DocumentSaveResult r = save(isNew);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.code + u' ' + r.save.error + u' ' + r.save.hookMessage);
    }
    // Deletes the stored purchase `tradeno` as the window shows it; the kind's refusal (empty when deleted).
    QString remove(const QString &tradeno)
    {
        engine::ViewCursor *h = header();
        h->requery();
        EXPECT_TRUE(h->locate(u"tradeno"_s, tradeno)) << qPrintable(tradeno);
        lines()->requery();
        const documents::DocumentDeleteResult r =
            documents::deleteStockDocument(m_views, purchasing::purchaseRules(m_views));
        EXPECT_EQ(r.del.deleted, r.refusal.isEmpty()) << qPrintable(r.refusal);
        return r.refusal;
    }

    Decimal at(const QString &stno, const QString &goods) { return warehouseQuantity(stno, goods).value_or(Decimal()); }
    Decimal total(const QString &goods) { return goodsQuantity(goods).value_or(Decimal()); }
    Decimal cost(const QString &goods) { return goodsCost(goods).value_or(Decimal()); }
    QString lastin(const QString &goods)
    {
        return db().scalar(u"SELECT lastin FROM GOODS WHERE goodno = ?"_s, {goods}).toString();
    }
    std::optional<Decimal> headerField(const QString &tradeno, const QString &field, int decimals)
    {
        return stored(db(), u"SELECT %1 FROM INP WHERE tradeno = ?"_s.arg(field), {tradeno}, decimals);
    }
    // The stored lines of a purchase as "line_no:goods:qty:price:taxamt" (numbers without trailing zeros), in
    // line order.
    std::string storedLines(const QString &tradeno)
    {
        auto plainAt = [](qlonglong units, int decimals) { return plain(Decimal(units, decimals)); };
        QStringList out;
        engine::Statement st = db().prepare(
            u"SELECT line_no, goodno, tradeqty, saleprice, taxamt FROM IPITEM WHERE tradeno = ? ORDER BY line_no"_s);
        st.bind(1, tradeno);
        while (st.step())
            out << plainAt(sqlite3_column_int64(st.get(), 0), 1) + u':' +
                       QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1))) + u':' +
                       plainAt(sqlite3_column_int64(st.get(), 2), 3) + u':' +
                       plainAt(sqlite3_column_int64(st.get(), 3), 4) + u':' +
                       plainAt(sqlite3_column_int64(st.get(), 4), 4);
        return out.join(u' ').toStdString();
    }

    std::unique_ptr<engine::DataSession> m_session;
    framework::DocumentViews m_views;
    QString m_refused; // the field that refused its value at the last save's preparation (empty: none)
};

} // namespace purchasetest
