// A receipt's and a payment's save and delete as the kit's unit, without the window: a stored version edited
// (a line removed, an amount changed, a return unticked, the partner changed) gives back exactly what the stored
// version took, read inside the transaction; the cheque row follows the header's cheque number.

#include "documents/documentlines.h"
#include "documents/settlementdocument.h"
#include "engine/session.h"
#include "masters/windowfixture.h"
#include "payables/cashout.h"
#include "returns/cashin.h"
#include "support/storedrows.h"

using namespace Qt::StringLiterals;

namespace {

using documents::SettlementSide;

// One version of the document: partner, total, (document, tpay, tdis) lines, returns ticked, cheque number.
struct Version
{
    QString partner;
    // Decimal text for num(). It must equal the sum of the tpay values, because save() writes it
    // as given and does not add up the lines.
    const char *totpay;
    // The tpay amount includes the discount: 100 with a tdis of 10 is expected to store moneypay
    // 90 and discount 10.
    QList<std::tuple<QString, const char *, const char *>> lines;
    // An unticked return is simply absent, so an empty list writes no offset row at all.
    QStringList ticked;
    QString checkno = {};
};

// Runs the same body for a receipt and for a payment. Table, view and partner field names come
// from m_side, so only the credit and cheque tables need a branch on the parameter.
class SettlementSave : public masterstest::WindowTest, public ::testing::WithParamInterface<SettlementSide>
{
protected:
    void SetUp() override
    {
        // Must come first: the rows added below and the session both need the base fixture's
        // database.
        WindowTest::SetUp();
        const bool receipt = GetParam() == SettlementSide::Receipt;
        m_side = receipt ? &returns::receiptSide() : &payables::paymentSide();
        // K1 owns all the documents; K2 is there for the case that changes the partner.
        for (const char *p : {"K1", "K2"})
            add(m_side->partnerTable, {{m_side->partnerField, QString::fromLatin1(p)}});
        const std::pair<const char *, const char *> documents[] = {{"D1", "100"}, {"D2", "200"}};
        for (const auto &[no, total] : documents)
            add(m_side->documentTable, {{u"tradeno"_s, QString::fromLatin1(no)},
                                        {m_side->partnerField, u"K1"_s},
                                        {u"amount"_s, num(total)},
                                        {u"tamount"_s, num(total)},
                                        {u"unpay"_s, num(total)},
                                        {u"clsmark"_s, u"N"_s}});
        // A paymark of 1 is the state before offsetting; a ticked return is expected to turn to 2,
        // and an unticked one to come back to 1.
        add(m_side->returnTable, {{u"tradeno"_s, u"B1"_s},
                                  {m_side->partnerField, u"K1"_s},
                                  {u"tamount"_s, num("50")},
                                  {u"unpay"_s, num("50")},
                                  {u"paymark"_s, num("1")}});
        // The views below are built on this session, so it has to exist before them.
        m_session = std::make_unique<engine::DataSession>(db(), u"unit"_s);
        m_views = documents::documentViews(
            *m_session, {m_side->headerView, m_side->headerAlias},
            {{m_side->lineView, m_side->lineAlias}, {m_side->offsetView, m_side->offsetAlias}}, u"cashino"_s);
    }
    void TearDown() override
    {
        // The session was opened on the base fixture's database, so it goes before the base tears
        // down.
        m_session.reset();
        WindowTest::TearDown();
    }
    engine::ViewCursor *view(const QString &alias) { return m_session->viewCursor(alias); }
    void exec(const QString &sql)
    {
        QString err;
        // A fatal assertion leaves only this helper; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(db().exec(sql, {}, &err)) << err.toStdString();
    }

    // The version in the buffers (a new header row, or the stored one with its lines replaced), then the unit.
    bool save(const Version &v, bool isNew)
    {
        engine::ViewCursor *h = view(m_side->headerAlias);
        engine::ViewCursor *d = view(m_side->lineAlias);
        engine::ViewCursor *o = view(m_side->offsetAlias);
        if (isNew) {
            h->appendRow();
            m_views.requeryDetails();
        } else {
            // Reads the header again from the table and moves to R1 before the details are
            // requeried, so the edit starts from the stored version and not from what the last
            // save left in the buffers.
            h->requery();
            EXPECT_TRUE(h->locate(u"cashino"_s, u"R1"_s));
            m_views.requeryDetails();
            // Every buffered line goes, even one the edit keeps. The new lines are appended
            // afresh, so what the old version took cannot be worked out from the new lines alone.
            documents::dropLines(*d, [](engine::ViewCursor &) { return true; });
            documents::dropLines(*o, [](engine::ViewCursor &) { return true; });
        }
        h->setValue(u"cashino"_s, u"R1"_s);
        h->setValue(u"datadate"_s, QDate(2025, 3, 15));
        h->setValue(m_side->partnerField, v.partner);
        h->setValue(u"totpay"_s, num(v.totpay));
        // The cheque covers the whole total, which is why the test expects the cheque amount to
        // equal totpay.
        h->setValue(u"checkpay"_s, num(v.totpay));
        h->setValue(u"checkno"_s, v.checkno);
        for (const auto &[no, tpay, tdis] : v.lines) {
            d->appendRow();
            d->setValue(u"cashino"_s, u"R1"_s);
            d->setValue(u"tradeno"_s, no);
            d->setValue(u"tpay"_s, num(tpay));
            d->setValue(u"tdis"_s, num(tdis));
        }
        for (const QString &r : v.ticked) {
            o->appendRow();
            o->setValue(u"cashino"_s, u"R1"_s);
            o->setValue(u"tradeno"_s, r);
            o->setValue(u"cashmark"_s, true);
        }
        documents::SettlementHeaderHooks hooks;
        // Reads the header when the hook is called, not here, so it sees the values current at
        // that moment. It holds the cursor and the fixture by pointer and must not outlive them.
        hooks.cheque = [h, this] {
            database::rules::ChequeHeader c;
            c.cashino = h->text(u"cashino"_s);
            c.partner = h->text(m_side->partnerField);
            c.datadate = h->date(u"datadate"_s);
            c.checkno = h->text(u"checkno"_s);
            c.checkpay = h->number(u"checkpay"_s);
            return c;
        };
        hooks.creditTaken = [h](const engine::Decimal &c) { h->setValue(u"creditback"_s, QVariant::fromValue(c)); };
        documents::DocumentSaveOptions options;
        options.isNew = isNew;
        const documents::DocumentSaveResult r =
            documents::saveStockDocument(m_views, documents::settlementKindRules(*m_side, hooks), options);
        // Reports the error text here without stopping; the false result then ends the test
        // through the caller's ASSERT_TRUE.
        EXPECT_TRUE(r.save.saved) << r.save.error.toStdString();
        return r.save.saved;
    }
    std::string settled()
    {
        // Gives rows as colon-joined fields parted by spaces, and tables parted by " | ", for
        // example "D1:90:10:0:Y D2:150:0:50:N | B1:2".
        std::string out =
            testsupport::storedRows(db(), m_side->documentTable,
                                    {u"tradeno"_s, u"moneypay"_s, u"discount"_s, u"unpay"_s, u"clsmark"_s}) +
            " | " + testsupport::storedRows(db(), m_side->returnTable, {u"tradeno"_s, u"paymark"_s});
        // Only receipts add the used credit, so the expected text for a payment must leave that
        // part out.
        if (GetParam() == SettlementSide::Receipt)
            out += " | " + testsupport::storedRows(db(), u"CTM"_s, {u"ctmno"_s, u"usecredit"_s});
        return out;
    }
    std::string cheques()
    {
        return testsupport::storedRows(db(), GetParam() == SettlementSide::Receipt ? u"CHECKIN"_s : u"CHECKOUT"_s,
                                       {u"checkno"_s, u"cashino"_s, u"amount"_s, u"outchk"_s});
    }

    const documents::SettlementSideTexts *m_side = nullptr;
    std::unique_ptr<engine::DataSession> m_session;
    framework::DocumentViews m_views;
};

TEST_P(SettlementSave, AnEditGivesBackWhatTheStoredVersionTook)
{
    const bool receipt = GetParam() == SettlementSide::Receipt;
    // D1 is closed by 90 in money and 10 in discount. D2 gets 150 of its 200 and stays open with
    // 50 unpaid. The used credit of K1 falls by 250.
    const Version first{u"K1"_s, "250", {{u"D1"_s, "100", "10"}, {u"D2"_s, "150", "0"}}, {u"B1"_s}, u"Q1"_s};
    struct Case
    {
        const char *name;
        Version edit;
        std::string after;       // the documents | the returns
        // Kept apart from the documents' text because it is compared for receipts only.
        std::string creditAfter; // the customers' used credit (receipts)
    };
    // Each result is what the edit alone would give. With D2 raised from 150 to 200, the old 150
    // must be given back first, or moneypay would reach 350 instead of 200. With the partner
    // changed, K1 returns to 0 and K2 takes the whole -250.
    const Case cases[] = {
        {"a line removed",
         {u"K1"_s, "100", {{u"D1"_s, "100", "10"}}, {u"B1"_s}, u"Q1"_s},
         "D1:90:10:0:Y D2:0:0:200:N | B1:2",
         "K1:-100 K2:0"},
        {"an amount changed",
         {u"K1"_s, "300", {{u"D1"_s, "100", "10"}, {u"D2"_s, "200", "0"}}, {u"B1"_s}, u"Q1"_s},
         "D1:90:10:0:Y D2:200:0:0:Y | B1:2",
         "K1:-300 K2:0"},
        {"a return unticked",
         {u"K1"_s, "250", {{u"D1"_s, "100", "10"}, {u"D2"_s, "150", "0"}}, {}, u"Q1"_s},
         "D1:90:10:0:Y D2:150:0:50:N | B1:1",
         "K1:-250 K2:0"},
        {"the partner changed",
         {u"K2"_s, "250", {{u"D1"_s, "100", "10"}, {u"D2"_s, "150", "0"}}, {u"B1"_s}, u"Q1"_s},
         "D1:90:10:0:Y D2:150:0:50:N | B1:2",
         "K1:0 K2:-250"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets by plain SQL, so a case that failed halfway cannot distort the next one.
        exec(u"DELETE FROM "_s + m_side->headerTable);
        exec(u"DELETE FROM "_s + m_side->lineTable);
        exec(u"DELETE FROM "_s + m_side->offsetTable);
        exec(u"UPDATE "_s + m_side->documentTable +
             u" SET moneypay = 0, discount = 0, unpay = tamount, clsmark = 'N'"_s);
        exec(u"UPDATE "_s + m_side->returnTable + u" SET paymark = 1"_s);
        // Payments have no used credit to reset, so their branch assigns a column to itself and
        // changes nothing.
        exec(u"UPDATE "_s + m_side->partnerTable + (receipt ? u" SET usecredit = 0"_s : u" SET supname = supname"_s));
        exec(u"DELETE FROM "_s + (receipt ? u"CHECKIN"_s : u"CHECKOUT"_s));
        // Taken before the first save, as the state the delete has to restore.
        const std::string before = settled();
        ASSERT_TRUE(save(first, true));
        ASSERT_TRUE(save(c.edit, false));
        EXPECT_EQ(settled(), c.after + (receipt ? " | " + c.creditAfter : std::string()));
        // One row is expected, not two: the edit keeps cheque number Q1, and the amount follows
        // the edited total, such as "Q1:R1:100:1" after the line is removed.
        EXPECT_EQ(cheques(), "Q1:R1:" + std::string(c.edit.totpay) + ":1");
        // The delete takes the stored version back whole, its cheque row with it.
        const documents::DocumentDeleteResult del =
            documents::deleteStockDocument(m_views, documents::settlementKindRules(*m_side));
        EXPECT_TRUE(del.del.deleted) << del.del.error.toStdString();
        // Compares with the state before both saves, so anything left over from either the first
        // version or the edit shows up here.
        EXPECT_EQ(settled(), before);
        EXPECT_EQ(cheques(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, SettlementSave, ::testing::Values(SettlementSide::Receipt, SettlementSide::Payment),
                         [](const auto &info) {
                             // Names the runs by side instead of by index; googletest needs these
                             // names to be unique and alphanumeric.
                             return info.param == SettlementSide::Receipt ? std::string("Receipt")
                                                                          : std::string("Payment");
                         });

} // namespace
