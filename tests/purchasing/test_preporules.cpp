// The requisition's save without its window: the tax kinds with the line taxes and their difference, the lines
// the save drops, a requisition with nothing in it, a typed number stored meanwhile, two lines of one goods and
// delivery date; the bulk fills of requisitions and purchases: their prices, the lines dropped and the blank lines.

#include "requisitionfixture.h"

#include "documents/bulkfill.h"
#include "purchasing/prepodialogs.h"
#include "runtime/tables.h"

namespace purchasetest {
namespace {

using purchasing::prepareRequisition;

class RequisitionSave : public RequisitionDb
{
protected:
    void SetUp() override
    {
        RequisitionDb::SetUp();
        for (const char *g : {"G1", "G2", "G3"})
            addGoods(QString::fromLatin1(g));
        exec(u"INSERT INTO SUP (supno, supname) VALUES ('S1', '大同')"_s);
    }
};

struct TaxCase
{
    const char *name;
    int taxmark;
    const char *typeable; // 2/121
    const char *typedTax;
    QList<RequisitionLine> lines;
    const char *header; // amount:tax:tamount:tax2
    const char *taxes;  // every stored line's taxamt, in stored order
};

TEST_F(RequisitionSave, TaxKindsLineTaxesAndTheDifference)
{
    const QList<TaxCase> cases{
        // 16.65 + 16.65 + 16.7 round to 17 each; the tax of 50 puts the difference −1 on the first line with an
        // amount (the price without goods and the quantity of 0 are dropped first, and do not count).
        {"added",
         1,
         "0",
         "0",
         {{QString(), "1", "900"},
          {u"G1"_s, "0", "10"},
          {u"G1"_s, "1", "333"},
          {u"G2"_s, "1", "333"},
          {u"G3"_s, "1", "334"}},
         "1000:50:1050:0",
         "16 17 17"},
        {"included", 2, "0", "0", {{u"G1"_s, "1", "500"}, {u"G2"_s, "1", "500"}}, "1000:0:1000:48", "24 24"},
        {"exempt", 3, "0", "0", {{u"G1"_s, "2", "150"}}, "300:0:300:0", "0"},
        {"exempt, tax typed", 3, "1", "10", {{u"G1"_s, "2", "150"}}, "300:10:310:0", "0"},
        {"added, 0 typed is computed", 1, "1", "0", {{u"G1"_s, "2", "150"}}, "300:15:315:0", "15"},
        {"added, tax typed", 1, "1", "20", {{u"G1"_s, "2", "150"}}, "300:20:320:0", "20"},
    };
    int n = 0;
    for (const TaxCase &c : cases) {
        SCOPED_TRACE(c.name);
        rulestest::setMark(u'2', 121, c.typeable);
        const QString number = u"R%1"_s.arg(++n);
        RequisitionEntry e{number, c.lines, c.taxmark, "0", c.typedTax};
        saveRequisitionOk(e, true);
        const std::string header =
            testsupport::storedRows(db(), u"PREPO"_s, {u"prepono"_s, u"amount"_s, u"tax"_s, u"tamount"_s, u"tax2"_s});
        EXPECT_NE(header.find(number.toStdString() + ':' + c.header), std::string::npos) << header;
        QStringList taxes;
        engine::Statement st = db().prepare(u"SELECT taxamt FROM POITEM WHERE prepono = ? ORDER BY recno"_s);
        st.bind(1, number);
        while (st.step())
            taxes << testsupport::plainNumber(Decimal(sqlite3_column_int64(st.get(), 0), 4).toString());
        EXPECT_EQ(taxes.join(u' ').toStdString(), c.taxes);
    }
    // Every stored line carries the header's number, date, supplier, currency and rate, and the rate in effect
    // (a stored 0 counts as 5).
    EXPECT_EQ(rows(u"POITEM"_s, {u"prepono"_s, u"datadate"_s, u"supno"_s, u"curtype"_s, u"exrate"_s, u"taxrate"_s})
                  .substr(0, 35),
              "R1:2026-03-05:S1:NTD:1:5 R1:2026-03");
}

TEST_F(RequisitionSave, NothingButANumberSavesAndANumberStoredMeanwhileFails)
{
    // No lines, no supplier, no date.
    RequisitionEntry empty{u"R1"_s, {}};
    empty.supno.clear();
    empty.datadate = QDate();
    saveRequisitionOk(empty, true);
    EXPECT_EQ(rows(u"PREPO"_s, {u"prepono"_s, u"supno"_s, u"datadate"_s, u"amount"_s, u"tamount"_s}), "R1:::0:0");
    EXPECT_EQ(rows(u"POITEM"_s, {u"prepono"_s}), "");

    // The same number typed again (another workstation stored it since the box checked): refused inside the
    // transaction, nothing written, the entries kept for another try.
    typeRequisition({u"R1"_s, {{u"G1"_s, "2", "10"}}}, true);
    const framework::SaveResult r = saveRequisition(true);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.hookMessage, u"W此編號已存在檔內"_s);
    EXPECT_EQ(rows(u"PREPO"_s, {u"prepono"_s}), "R1");
    EXPECT_EQ(rows(u"POITEM"_s, {u"prepono"_s}), "");
    EXPECT_EQ(column(prepoLines(), u"goodno"_s), "G1");
    EXPECT_EQ(prepoHeader()->text(u"prepono"_s), u"R1"_s);

    // Another number then saves the same buffers.
    prepoHeader()->setValue(u"prepono"_s, u"R2"_s);
    ASSERT_TRUE(saveRequisition(true).saved);
    EXPECT_EQ(rows(u"POITEM"_s, {u"prepono"_s, u"goodno"_s, u"tradeqty"_s}), "R2:G1:2");
}

TEST_F(RequisitionSave, TwoLinesOfOneGoodsAndDateAreEachTheirOwn)
{
    const QDate due(2026, 4, 1);
    saveRequisitionOk({u"R1"_s, {{u"G1"_s, "1", "10", due}, {u"G1"_s, "2", "10", due}}}, true);
    EXPECT_EQ(rows(u"POITEM"_s, {u"goodno"_s, u"shipdate"_s, u"tradeqty"_s}), "G1:2026-04-01:1 G1:2026-04-01:2");

    // Edit the second only, then delete the first only.
    prepoHeader()->requery();
    ASSERT_TRUE(prepoHeader()->locate(u"prepono"_s, u"R1"_s));
    prepoLines()->requery();
    ASSERT_TRUE(prepoLines()->goPosition(1));
    prepoLines()->setValue(u"tradeqty"_s, num("5"));
    ASSERT_TRUE(saveRequisition(false).saved);
    EXPECT_EQ(rows(u"POITEM"_s, {u"goodno"_s, u"tradeqty"_s}), "G1:1 G1:5");
    prepoLines()->requery();
    ASSERT_TRUE(prepoLines()->first());
    prepoLines()->deleteRow();
    ASSERT_TRUE(saveRequisition(false).saved);
    EXPECT_EQ(rows(u"POITEM"_s, {u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}), "G1:5:10");
    EXPECT_EQ(rows(u"PREPO"_s, {u"prepono"_s, u"amount"_s, u"tax"_s}), "R1:50:3");
}

TEST_F(RequisitionSave, NewDefaultsAndTheSuppliersPaymentOnlyWhileBlank)
{
    rulestest::setMark(u'1', 279, "1");
    rulestest::setMark(u'1', 335, "USD");
    rulestest::setMark(u'3', 90, "00000");
    exec(u"UPDATE SUP SET paytype = 1, payday = 7"_s);
    engine::ViewCursor *h = prepoHeader();
    h->appendRow();
    purchasing::startNewRequisition(*h);
    EXPECT_EQ(int(h->number(u"taxmark"_s).unitsAt(0)), 2);
    EXPECT_EQ(h->text(u"curtype"_s), u"USD"_s);
    EXPECT_EQ(testsupport::plainNumber(h->number(u"exrate"_s).toString()), u"1"_s);
    EXPECT_EQ(testsupport::plainNumber(h->number(u"taxrate"_s).toString()), u"5"_s) << "3/90 of 0 means 5";
    EXPECT_FALSE(h->date(u"datadate"_s).isValid());

    EXPECT_FALSE(purchasing::takeRequisitionSupplier(db(), *h, u"S9"_s));
    EXPECT_TRUE(h->text(u"payment"_s).isEmpty());
    EXPECT_TRUE(purchasing::takeRequisitionSupplier(db(), *h, u"S1"_s));
    EXPECT_EQ(h->text(u"payment"_s), u"貨到  7 天內期票"_s);
    h->setValue(u"payment"_s, u"現金"_s);
    EXPECT_TRUE(purchasing::takeRequisitionSupplier(db(), *h, u"S1"_s));
    EXPECT_EQ(h->text(u"payment"_s), u"現金"_s);
}

// --- the bulk fills ---------------------------------------------------------------------------------------------

class RequisitionFill : public RequisitionSave
{
protected:
    // Lists G1 … G3, ticks `ticked` with quantity 4 and fills the window's lines of `table`.
    documents::BulkFillResult fill(engine::DataSession &s, const documents::BulkFillTable &table,
                                   const QStringList &ticked, const char *quantity = "4")
    {
        const QString list = documents::createBulkList(s);
        EXPECT_FALSE(list.isEmpty());
        EXPECT_EQ(documents::fillBulkList(s, list, {documents::BulkSource::Goods, {}, {}, {}, u"G1"_s, u"G3"_s, {}}),
                  3);
        const QString file = s.tableCursor(list)->tableName();
        for (const QString &g : ticked)
            exec(u"UPDATE \"%1\" SET chktype = 1, tradeqty = ? WHERE goodno = ?"_s.arg(file),
                 {qlonglong(dec(quantity).unitsAt(3)), g});
        const documents::BulkFillResult r =
            documents::applyBulkFill(s, table, list, documents::bulkFillContext(s, table));
        runtime::erasetemp(s, list);
        return r;
    }
};

struct PriceCase
{
    const char *name;
    bool purchase;
    const char *mode; // 2/162
    const char *exrate;
    const char *prices; // G1 G3
};

TEST_F(RequisitionFill, PricesByKindModeHistoryAndRate)
{
    exec(u"UPDATE GOODS SET cost = ? WHERE goodno IN ('G1', 'G3')"_s, {qlonglong(dec("100").unitsAt(4))});
    // S1 bought G1 at 40, later at 0; G3 only from S2.
    for (const auto &[tradeno, supno, date, price] :
         {std::tuple{"P1", "S1", "2026-01-01", "40"}, {"P2", "S1", "2026-02-01", "0"}, {"P3", "S2", "2026-02-01", "9"}})
        exec(u"INSERT INTO IPITEM (tradeno, supno, tradedate, goodno, saleprice) VALUES (?, ?, ?, ?, ?)"_s,
             {QString::fromLatin1(tradeno), QString::fromLatin1(supno), QString::fromLatin1(date),
              QString::fromLatin1(tradeno) == u"P3"_s ? u"G3"_s : u"G1"_s, qlonglong(dec(price).unitsAt(4))});
    const QList<PriceCase> cases{
        {"requisition at rate 0: the cost", false, "1", "0", "100 100"},
        {"requisition at 32.5: cost ÷ 32.5 at the price decimals", false, "1", "32.5", "3.08 3.08"},
        {"purchase, 2/162 0: cost ÷ rate", true, "0", "2", "50 50"},
        {"purchase, 2/162 1: the latest price (0 too); never bought: the cost", true, "1", "2", "0 50"},
    };
    for (const PriceCase &c : cases) {
        SCOPED_TRACE(c.name);
        rulestest::setMark(u'2', 162, c.mode);
        engine::DataSession &s = c.purchase ? *m_session : *m_prepoSession;
        engine::ViewCursor *h = c.purchase ? header() : prepoHeader();
        engine::ViewCursor *d = c.purchase ? lines() : prepoLines();
        h->appendRow();
        h->setValue(u"supno"_s, u"S1"_s);
        h->setValue(u"exrate"_s, num(c.exrate));
        const auto &table = c.purchase ? purchasing::purchaseBulkFill() : purchasing::requisitionBulkFill();
        fill(s, table, {u"G1"_s, u"G3"_s});
        QStringList prices;
        for (bool more = d->first(); more; more = d->next())
            if (!d->text(u"goodno"_s).isEmpty())
                prices << testsupport::plainNumber(d->number(u"saleprice"_s).toString());
        EXPECT_EQ(prices.join(u' ').toStdString(), c.prices);
        h->tableRevert(true);
        d->tableRevert(true);
    }
}

TEST_F(RequisitionFill, LinesDroppedTickedAppendedBlankLinesAndNumbers)
{
    rulestest::setMark(u'3', 35, "05");
    // The purchase: a kept line, an empty one and one of quantity 0 before the fill.
    header()->appendRow();
    header()->setValue(u"exrate"_s, num("1"));
    for (const auto &[goods, qty] : {std::pair{u"G2"_s, "1"}, {QString(), "0"}, {u"G3"_s, "0"}}) {
        lines()->appendRow();
        lines()->setValue(u"goodno"_s, goods);
        lines()->setValue(u"tradeqty"_s, num(qty));
        lines()->setValue(u"line_no"_s, num("7"));
    }
    documents::BulkFillResult r = fill(*m_session, purchasing::purchaseBulkFill(), {u"G1"_s});
    EXPECT_EQ(r.dropped, 2);
    EXPECT_EQ(r.appended, 1);
    EXPECT_EQ(r.blanks, 5);
    EXPECT_EQ(column(lines(), u"goodno"_s), "G2 G1     ");
    EXPECT_EQ(column(lines(), u"line_no"_s), "1 2 3 4 5 6 7");

    // None ticked: the empty lines still go and the blank lines come (3/35 0: twenty).
    rulestest::setMark(u'3', 35, "00");
    prepoHeader()->appendRow();
    r = fill(*m_prepoSession, purchasing::requisitionBulkFill(), {});
    EXPECT_EQ(r.appended, 0);
    EXPECT_EQ(r.blanks, 20);
    EXPECT_EQ(prepoLines()->rowCount(), 20);

    // A ticked goods with quantity 0 becomes a line that the save drops.
    prepoLines()->tableRevert(true);
    prepoHeader()->setValue(u"prepono"_s, u"R1"_s);
    fill(*m_prepoSession, purchasing::requisitionBulkFill(), {u"G1"_s, u"G2"_s}, "0");
    EXPECT_EQ(column(prepoLines(), u"goodno"_s).substr(0, 5), "G1 G2");
    ASSERT_TRUE(saveRequisition(true).saved);
    EXPECT_EQ(rows(u"PREPO"_s, {u"prepono"_s}), "R1");
    EXPECT_EQ(rows(u"POITEM"_s, {u"prepono"_s}), "");
}

} // namespace
} // namespace purchasetest
