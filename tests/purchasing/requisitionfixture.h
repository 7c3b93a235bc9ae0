#pragma once

// The purchase fixture with the requisition's views in a session of their own, as the requisition window holds
// them: a requisition typed into the buffers, readied and saved through the framework's document save with the
// requisition's hooks, as the window's save does it; stored requisitions written straight into the tables.

#include "purchasefixture.h"

#include "database/rules/tablerows.h"
#include "purchasing/preporules.h"
#include "support/fakemessageui.h"
#include "support/storedrows.h"

namespace purchasetest {

struct RequisitionLine
{
    QString goodno;
    const char *tradeqty;
    const char *saleprice;
    QDate shipdate = {};
};

struct RequisitionEntry
{
    QString prepono;
    QList<RequisitionLine> lines;
    int taxmark = 1;
    const char *taxrate = "5";
    const char *tax = "0"; // the tax box
    QDate datadate = QDate(2026, 3, 5);
    QString supno = u"S1"_s;
};

class RequisitionDb : public PurchaseDb
{
protected:
    void SetUp() override
    {
        PurchaseDb::SetUp();
        rulestest::setMark(u'1', 377, "1");   // typed requisition numbers
        rulestest::setMark(u'1', 335, "   "); // the local currency "NTD"
        m_prepoSession = std::make_unique<engine::DataSession>(db(), u"prepo"_s);
        m_prepoViews = purchasing::requisitionViews(*m_prepoSession);
    }
    void TearDown() override
    {
        m_prepoSession.reset();
        PurchaseDb::TearDown();
    }

    engine::ViewCursor *prepoHeader() { return m_prepoViews.headerView(); }
    engine::ViewCursor *prepoLines() { return m_prepoViews.detail(1); }

    void typeRequisition(const RequisitionEntry &e, bool isNew)
    {
        engine::ViewCursor *h = prepoHeader();
        ASSERT_TRUE(typingRow(h, u"prepono"_s, e.prepono, isNew));
        if (isNew)
            purchasing::startNewRequisition(*h);
        h->setValue(u"prepono"_s, e.prepono);
        h->setValue(u"supno"_s, e.supno);
        h->setValue(u"datadate"_s, e.datadate);
        h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(e.taxmark)));
        h->setValue(u"taxrate"_s, num(e.taxrate));
        h->setValue(u"tax"_s, num(e.tax));
        engine::ViewCursor *d = prepoLines();
        clearLines(d);
        for (const RequisitionLine &l : e.lines) {
            d->appendRow();
            d->setValue(u"goodno"_s, l.goodno);
            d->setValue(u"tradeqty"_s, num(l.tradeqty));
            d->setValue(u"saleprice"_s, num(l.saleprice));
            d->setValue(u"shipdate"_s, l.shipdate);
        }
    }
    // The window's save after the entries: readied, then the framework's save with the requisition's hooks.
    framework::SaveResult saveRequisition(bool isNew, int amountDecimals = 0)
    {
        if (!purchasing::prepareRequisition(m_prepoViews, amountDecimals).refused.isEmpty())
            return {};
        return framework::saveDocument(m_prepoViews, purchasing::requisitionSaveHooks(m_prepoViews, isNew));
    }
    void saveRequisitionOk(const RequisitionEntry &e, bool isNew, int amountDecimals = 0)
    {
        typeRequisition(e, isNew);
        const framework::SaveResult r = saveRequisition(isNew, amountDecimals);
        ASSERT_TRUE(r.saved) << qPrintable(r.code + u' ' + r.error + u' ' + r.hookMessage);
    }

    // A stored requisition with its lines, as the requisition window leaves it.
    void storeRequisition(const QString &prepono, const QString &supno, const QDate &date,
                          const std::vector<database::rules::detail::FieldValue> &header,
                          const std::vector<std::vector<database::rules::detail::FieldValue>> &lines)
    {
        std::vector<database::rules::detail::FieldValue> h{
            {u"prepono"_s, prepono}, {u"supno"_s, supno}, {u"datadate"_s, date}};
        h.insert(h.end(), header.begin(), header.end());
        QString err;
        ASSERT_TRUE(database::rules::detail::appendRow(db(), u"PREPO"_s, h, &err)) << qPrintable(err);
        for (const auto &line : lines) {
            std::vector<database::rules::detail::FieldValue> l{{u"prepono"_s, prepono}, {u"supno"_s, supno}};
            l.insert(l.end(), line.begin(), line.end());
            ASSERT_TRUE(database::rules::detail::appendRow(db(), u"POITEM"_s, l, &err)) << qPrintable(err);
        }
    }

    std::string rows(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    // A column of the rows of a buffered view, in its order, joined by blanks (numbers without trailing zeros).
    static std::string column(engine::ViewCursor *v, const QString &field)
    {
        QStringList out;
        for (bool more = v->first(); more; more = v->next()) {
            const QVariant x = v->value(field);
            out << (x.canConvert<Decimal>() && x.userType() == qMetaTypeId<Decimal>()
                        ? testsupport::plainNumber(x.value<Decimal>().toString())
                        : v->text(field));
        }
        v->first();
        return out.join(u' ').toStdString();
    }

    std::unique_ptr<engine::DataSession> m_prepoSession;
    framework::DocumentViews m_prepoViews;
};

} // namespace purchasetest
