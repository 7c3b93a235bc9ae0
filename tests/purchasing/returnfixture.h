#pragma once

// The purchase fixture with the purchase return's views in a session of their own, as the return window holds
// them: a return typed into the buffers, readied, numbered, saved and deleted through the document kit's unit
// with the return's rules, as the window's save does it.

#include "purchasefixture.h"

#include "purchasing/inpbackrules.h"

namespace purchasetest {

struct ReturnLine
{
    QString goodno;
    const char *tradeqty;
    const char *saleprice = "0";
    int lineNo = -1; // -1: the line's place in the grid
};

struct ReturnEntry
{
    QString tradeno;
    QString stno = u"W1"_s;
    QList<ReturnLine> lines;
    int taxmark = 1;
    const char *taxrate = "5";
    QDate tradedate = QDate(2026, 3, 5);
    QString supno = u"S1"_s;
};

class ReturnDb : public PurchaseDb
{
protected:
    void SetUp() override
    {
        PurchaseDb::SetUp();
        rulestest::setMark(u'1', 264, "1"); // typed return numbers
        m_returnSession = std::make_unique<engine::DataSession>(db(), u"inpback"_s);
        m_returnViews = purchasing::purchaseReturnViews(*m_returnSession);
    }
    void TearDown() override
    {
        m_returnSession.reset();
        PurchaseDb::TearDown();
    }

    engine::ViewCursor *returnHeader() { return m_returnSession->viewCursor(m_returnViews.header); }
    engine::ViewCursor *returnLines() { return m_returnViews.detail(1); }

    void typeReturn(const ReturnEntry &e, bool isNew)
    {
        engine::ViewCursor *h = returnHeader();
        ASSERT_TRUE(typingRow(h, u"tradeno"_s, e.tradeno, isNew));
        h->setValue(u"tradeno"_s, e.tradeno);
        h->setValue(u"supno"_s, e.supno);
        h->setValue(u"stno"_s, e.stno);
        h->setValue(u"tradedate"_s, e.tradedate);
        h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(e.taxmark)));
        h->setValue(u"exrate"_s, num("1"));
        h->setValue(u"taxrate"_s, num(e.taxrate));
        h->setValue(u"curtype"_s, u"NTD"_s);
        engine::ViewCursor *d = returnLines();
        clearLines(d);
        for (qsizetype i = 0; i < e.lines.size(); ++i) {
            const ReturnLine &l = e.lines.at(i);
            d->appendRow();
            d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(l.lineNo < 0 ? int(i) + 1 : l.lineNo)));
            d->setValue(u"goodno"_s, l.goodno);
            d->setValue(u"tradeqty"_s, num(l.tradeqty));
            d->setValue(u"saleprice"_s, num(l.saleprice));
        }
    }
    // The window's save after the entries: refused, readied, numbered when the numbering gives one, saved.
    documents::DocumentSaveResult saveReturn(bool isNew, int amountDecimals = 0)
    {
        engine::ViewCursor *h = returnHeader();
        const runtime::NumberStyle style = runtime::numberStyle(runtime::DocumentKind::PurchaseReturn).style;
        m_refusal = purchasing::purchaseReturnSaveRefusal(h->text(u"tradeno"_s), h->date(u"tradedate"_s), style, isNew);
        if (!m_refusal.isEmpty())
            return {};
        m_refusal =
            purchasing::preparePurchaseReturn(m_returnViews, purchasing::purchasePreparation(*h, amountDecimals))
                .refused;
        if (!m_refusal.isEmpty())
            return {};
        if (isNew && style != runtime::NumberStyle::Typed) {
            const runtime::NumberResult n =
                purchasing::purchaseReturnNumber(*m_returnSession, runtime::NumberMode::Take, h->date(u"tradedate"_s));
            EXPECT_TRUE(n.ok()) << qPrintable(n.message);
            documents::setDocumentNumber(m_returnViews, u"tradeno"_s, n.number);
        }
        return documents::saveStockDocument(m_returnViews, purchasing::purchaseReturnRules(),
                                            documents::stockSaveOptions(isNew));
    }
    void saveReturnOk(const ReturnEntry &e, bool isNew, int amountDecimals = 0)
    {
        typeReturn(e, isNew);
        const documents::DocumentSaveResult r = saveReturn(isNew, amountDecimals);
        ASSERT_TRUE(r.save.saved) << qPrintable(m_refusal + r.save.code + u' ' + r.save.error + u' ' +
                                                r.save.hookMessage);
    }
    // Deletes the stored return `tradeno` as the window shows it; the kind's refusal (empty when deleted).
    QString removeReturn(const QString &tradeno)
    {
        engine::ViewCursor *h = returnHeader();
        h->requery();
        EXPECT_TRUE(h->locate(u"tradeno"_s, tradeno)) << qPrintable(tradeno);
        returnLines()->requery();
        const documents::DocumentDeleteResult r =
            documents::deleteStockDocument(m_returnViews, purchasing::purchaseReturnRules());
        EXPECT_EQ(r.del.deleted, r.refusal.isEmpty()) << qPrintable(r.refusal);
        return r.refusal;
    }
    // The stored lines of a return as "line_no:goods:qty:taxamt" in line order (numbers without trailing zeros).
    std::string storedReturnLines(const QString &tradeno)
    {
        QStringList out;
        engine::Statement st =
            db().prepare(u"SELECT line_no, goodno, tradeqty, taxamt FROM IBITEM WHERE tradeno = ? ORDER BY line_no"_s);
        st.bind(1, tradeno);
        while (st.step())
            out << plain(Decimal(sqlite3_column_int64(st.get(), 0), 1)) + u':' +
                       QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1))) + u':' +
                       plain(Decimal(sqlite3_column_int64(st.get(), 2), 3)) + u':' +
                       plain(Decimal(sqlite3_column_int64(st.get(), 3), 4));
        return out.join(u' ').toStdString();
    }
    std::optional<Decimal> returnField(const QString &tradeno, const QString &field, int decimals)
    {
        return stored(db(), u"SELECT %1 FROM INPBACK WHERE tradeno = ?"_s.arg(field), {tradeno}, decimals);
    }

    std::unique_ptr<engine::DataSession> m_returnSession;
    framework::DocumentViews m_returnViews;
    QString m_refusal; // the refusal of the last saveReturn (its message, or the field refusing its value), before
                       // any number was taken
};

} // namespace purchasetest
