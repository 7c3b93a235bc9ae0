// The consignment sale's save and delete through the document kit's unit, as the window runs them: the counters
// of the stored and the new customer, the sales document it bills (OUTP/OPITEM, stmark 1), what must not move,
// the refusals, and a random run of placements, returns and sales against the recalculations.

#include "placementfixture.h"

#include "consignment/upoirules.h"
#include "database/rules/generatedsale.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "support/storedrows.h"

namespace placementtest {
namespace {

namespace rules = database::rules;

inline Values saleLine(const QString &goods, const char *quantity, const char *list = "120", const char *dis = "85",
                       const char *price = "102")
{
    return {{u"goodno"_s, goods},
            {u"tradeqty"_s, num(quantity)},
            {u"saleprice"_s, num(list)},
            {u"discrate"_s, num(dis)},
            {u"saleprice2"_s, num(price)}};
}

class UpoiSave : public PlacementDb
{
protected:
    void SetUp() override
    {
        PlacementDb::SetUp();
        m_sales = consignment::consignmentSaleViews(*m_session);
        rulestest::setMark(u'2', 366, " ");
        rulestest::setMark(u'2', 121, "0");
    }
    engine::ViewCursor *saleHeader() { return m_session->viewCursor(m_sales.header); }
    engine::ViewCursor *saleLines() { return m_sales.detail(1); }

    struct SaleEntry
    {
        QString upno, ctmno;
        QList<Values> lines;
        QString tradeno = {}; // the sales number taken before the transaction (new sales)
        int taxmark = rules::TaxAdded;
    };
    void typeSale(const SaleEntry &e, bool isNew)
    {
        engine::ViewCursor *h = saleHeader();
        ASSERT_NO_FATAL_FAILURE(typeHeader(h, u"upno"_s, u"tradedate"_s, e.upno, e.ctmno, u"W1"_s, isNew));
        h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(e.taxmark)));
        if (isNew)
            h->setValue(u"tradeno"_s, e.tradeno.isEmpty() ? u"S"_s + e.upno : e.tradeno);
        fill(*saleLines(), e.lines);
    }
    documents::DocumentSaveResult saveSale(bool isNew, bool checkStock = false)
    {
        m_refused = consignment::prepareConsignmentSale(m_sales, 0);
        if (!m_refused.isEmpty())
            return {};
        documents::DocumentSaveOptions o = consignment::consignmentSaleSaveOptions(isNew);
        o.checkStock = checkStock;
        return documents::saveStockDocument(m_sales, consignment::consignmentSaleRules(m_sales), o);
    }
    void saveSaleOk(const SaleEntry &e, bool isNew)
    {
        typeSale(e, isNew);
        const documents::DocumentSaveResult r = saveSale(isNew);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.code + u' ' + r.save.error + u' ' + r.save.hookMessage);
    }
    documents::DocumentDeleteResult removeSale(const QString &upno)
    {
        engine::ViewCursor *h = saleHeader();
        h->requery();
        EXPECT_TRUE(h->locate(u"upno"_s, upno)) << qPrintable(upno);
        saleLines()->requery();
        return documents::deleteStockDocument(m_sales, consignment::consignmentSaleRules(m_sales));
    }
    QString text(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toString(); }
    std::string rows(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    // The sales documents: number, consignment number, customer, mark, amount, tax, total, line count; their lines.
    std::string generated()
    {
        return rows(u"OUTP"_s, {u"tradeno"_s, u"upno"_s, u"ctmno"_s, u"stmark"_s, u"amount"_s, u"tax"_s, u"tamount"_s,
                                u"imaxno"_s}) +
               " | " + rows(u"OPITEM"_s, {u"tradeno"_s, u"line_no"_s, u"goodno"_s, u"saleprice"_s, u"saleprice2"_s});
    }

    framework::DocumentViews m_sales;
    QString m_refused; // the field that refused its value at the last save's preparation (empty: none)
};

TEST_F(UpoiSave, AnEditKeepsTheSalesNumberTheSettlementAndTheVoucherAndReplacesTheLines)
{
    addGoods(u"G1"_s, "10");
    addGoods(u"G2"_s, "10");
    ASSERT_NO_FATAL_FAILURE(saveSaleOk({u"U1"_s, u"C1"_s, {saleLine(u"G1"_s, "2"), saleLine(u"G2"_s, "1")}}, true));
    exec(u"UPDATE OUTP SET moneypay = 5000, discount = 1000, accno = 'V9', clsmark = 'Y' WHERE tradeno = 'SU1'"_s);
    // The window shows another sales number: the stored one stands.
    typeSale({u"U1"_s, u"C1"_s, {saleLine(u"G2"_s, "4")}}, false);
    saleHeader()->setValue(u"tradeno"_s, u"OTHER"_s);
    const documents::DocumentSaveResult r = saveSale(false);
    ASSERT_TRUE(r.save.saved) << qPrintable(r.save.error);
    EXPECT_EQ(text(u"SELECT tradeno FROM UPOI"_s), u"SU1"_s);
    EXPECT_EQ(text(u"SELECT group_concat(tradeno) FROM UPOITEM"_s), u"SU1"_s);
    // The unit price and the list price exchange places; 408 + 20.4 → 20 in whole units.
    EXPECT_EQ(generated(), "SU1:U1:C1:1:408:20:428:1 | SU1:1:G2:102:120");
    EXPECT_EQ(rows(u"OUTP"_s, {u"moneypay"_s, u"discount"_s, u"accno"_s, u"clsmark"_s}), "5:1:V9:Y");
    EXPECT_EQ(counter(u"C1"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(counter(u"C1"_s, u"G2"_s), dec("-4"));
    EXPECT_EQ(total(u"G1"_s), dec("10")) << "GOODS does not move";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS"_s), 0);
}

// An edit writes the sales lines where they stand, and they and the sales header read as those a new sale of the
// same entry writes, field by field: a field the sales side set on a line (a remark, a quantity of packs) that the
// generated sale does not own is emptied again, lines beyond the stored ones are added and lines left over deleted.
TEST_F(UpoiSave, AnEditsSalesLinesAreThoseOfTheSameEntrySavedNew)
{
    for (const QString &g : {u"G1"_s, u"G2"_s, u"G3"_s})
        addGoods(g, "10");
    const engine::TableDef *opitem = db().table(u"OPITEM"_s);
    ASSERT_TRUE(opitem);
    QStringList fields;
    for (const engine::FieldDef &f : opitem->fields)
        if (f.name != u"tradeno"_s)
            fields << f.name;
    const auto linesOf = [&](const QString &tradeno) {
        return testsupport::queryColumn(
            db(), u"SELECT %1 FROM OPITEM WHERE tradeno = ? ORDER BY recno"_s.arg(fields.join(u" || ':' || "_s)),
            {tradeno});
    };
    // The header's every field but its own number and the consignment number, each as SQLite quotes it.
    QStringList headerFields;
    for (const engine::FieldDef &f : db().table(u"OUTP"_s)->fields)
        if (f.name != u"tradeno"_s && f.name != u"upno"_s)
            headerFields << u"quote(%1)"_s.arg(f.name);
    const auto headerOf = [&](const QString &tradeno) {
        return text(u"SELECT %1 FROM OUTP WHERE tradeno = ?"_s.arg(headerFields.join(u" || ':' || "_s)), {tradeno});
    };
    const QList<Values> stored{saleLine(u"G1"_s, "2"), saleLine(u"G2"_s, "1"), saleLine(u"G3"_s, "1")};
    const struct
    {
        const char *what;
        QList<Values> edit;
    } cases[] = {
        {"the same lines", stored},
        {"fewer lines, other goods", {saleLine(u"G3"_s, "4", "130", "90", "117"), saleLine(u"G1"_s, "2")}},
        {"more lines",
         {saleLine(u"G1"_s, "5"), saleLine(u"G2"_s, "1"), saleLine(u"G3"_s, "1"),
          saleLine(u"G2"_s, "2", "0", "0", "0")}},
        {"one changed, one removed, two added",
         {saleLine(u"G1"_s, "3"), saleLine(u"G3"_s, "1"), saleLine(u"G2"_s, "1", "130", "90", "117"),
          saleLine(u"G3"_s, "2")}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString edited = u"U%1"_s.arg(++n), fresh = u"U%1"_s.arg(++n);
        ASSERT_NO_FATAL_FAILURE(saveSaleOk({edited, u"C1"_s, stored}, true));
        exec(u"UPDATE OPITEM SET rem = 'noted', pquan1 = 3, inote1 = 'x' WHERE tradeno = ?"_s, {u"S"_s + edited});
        typeSale({edited, u"C1"_s, c.edit}, false);
        const documents::DocumentSaveResult r = saveSale(false);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.error);
        ASSERT_NO_FATAL_FAILURE(saveSaleOk({fresh, u"C1"_s, c.edit}, true));
        const QStringList want = linesOf(u"S"_s + fresh);
        EXPECT_EQ(want.size(), c.edit.size());
        EXPECT_EQ(linesOf(u"S"_s + edited), want);
        EXPECT_EQ(headerOf(u"S"_s + edited), headerOf(u"S"_s + fresh));
        EXPECT_FALSE(headerOf(u"S"_s + fresh).isEmpty());
    }
}

// The generated sale built inside the unit takes each kept line's goods from the viewed version the unit read: the
// same sale as one read from the lines alone (a line without goods and one of quantity 0 skipped, a code with a
// leading blank). A version of other lines (one line fewer) is not taken: the sale is the lines' own.
TEST_F(UpoiSave, TheGeneratedSaleFromTheViewedVersionIsTheOneReadFromTheLines)
{
    typeSale({u"U1"_s,
              u"C1"_s,
              {saleLine(u"G1"_s, "2"), saleLine(QString(), "9"), saleLine(u"G2"_s, "0"), saleLine(u" G3"_s, "-1"),
               saleLine(u"G4"_s, "3", "100", "90", "90")}},
             true);
    const rules::GeneratedSale read = consignment::generatedSaleOf(m_sales, u"S1"_s);
    ASSERT_EQ(generatedLines(read), "G1:2.000:120.0000:102.0000:0.0000:85.0000::0.0000::0.0000 "
                                    " G3:-1.000:120.0000:102.0000:0.0000:85.0000::0.0000::0.0000 "
                                    "G4:3.000:100.0000:90.0000:0.0000:90.0000::0.0000::0.0000");
    const documents::DocumentContent now =
        documents::viewedDocument(m_sales, consignment::consignmentSaleRules(m_sales));
    EXPECT_EQ(generatedLines(consignment::generatedSaleOf(m_sales, u"S1"_s, &now)), generatedLines(read));
    documents::DocumentContent fewer = now;
    fewer.lines.pop_back();
    EXPECT_EQ(generatedLines(consignment::generatedSaleOf(m_sales, u"S1"_s, &fewer)), generatedLines(read));
}

// Each kept line bills its own figures: the sales document's lines are the sale's stored lines field for field (the
// two prices trading places), in their order, with the lines without goods or quantity left out of both.
TEST_F(UpoiSave, TheSalesLinesCarryTheFieldsOfEachKeptLine)
{
    addGoods(u"G1"_s, "10");
    addGoods(u"G2"_s, "10");
    Values first = saleLine(u"G1"_s, "2", "120", "85", "102");
    first.append({u"cost"_s, num("61")});
    first.append({u"gmark"_s, u"A"_s});
    first.append({u"gtaxmark"_s, u"1"_s});
    Values second = saleLine(u"G2"_s, "3", "130", "90", "117");
    second.append({u"cost"_s, num("70")});
    second.append({u"gmark"_s, u"B"_s});
    second.append({u"gtaxmark"_s, u"2"_s});
    ASSERT_NO_FATAL_FAILURE(saveSaleOk(
        {u"U1"_s, u"C1"_s, {first, saleLine(QString(), "4"), saleLine(u"G2"_s, "0", "99", "99", "99"), second}}, true));
    // The sales line's saleprice is the price sold at (the sale's saleprice2), its saleprice2 the list price.
    const QStringList fields{u"line_no"_s, u"goodno"_s,  u"tradeqty"_s, u"cost"_s,  u"discrate"_s,
                             u"gmark"_s,   u"taxrate"_s, u"gtaxmark"_s, u"taxamt"_s};
    EXPECT_EQ(rows(u"OPITEM"_s, fields + QStringList{u"saleprice"_s, u"saleprice2"_s}),
              rows(u"UPOITEM"_s, fields + QStringList{u"saleprice2"_s, u"saleprice"_s}));
    EXPECT_EQ(rows(u"OPITEM"_s, {u"goodno"_s, u"tradeqty"_s, u"cost"_s, u"gmark"_s, u"gtaxmark"_s}),
              "G1:2:61:A:1 G2:3:70:B:2");
    EXPECT_EQ(rows(u"OPITEM"_s, {u"saleprice"_s, u"saleprice2"_s}), "102:120 117:130");
}

// A sales document of the number that this sale did not make is never overwritten: the save fails, nothing moves,
// every entry stays.
TEST_F(UpoiSave, ASalesNumberTakenElsewhereFailsTheSaveAndMovesNothing)
{
    addGoods(u"G1"_s, "10");
    for (const QString &owner : {QString(), u"U7"_s}) {
        SCOPED_TRACE(owner.toStdString());
        exec(u"DELETE FROM OUTP"_s);
        exec(u"INSERT INTO OUTP (tradeno, upno, amount) VALUES ('S1', ?, 990000)"_s, {owner});
        const auto before = stockFigures();
        typeSale({u"U1"_s, u"C1"_s, {saleLine(u"G1"_s, "2")}, u"S1"_s}, true);
        const documents::DocumentSaveResult r = saveSale(true);
        EXPECT_FALSE(r.save.saved);
        EXPECT_EQ(stockFigures(), before);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM UPOI"_s) + count(u"SELECT COUNT(*) FROM UPOITEM"_s) +
                      count(u"SELECT COUNT(*) FROM OPITEM"_s),
                  0);
        EXPECT_EQ(rows(u"OUTP"_s, {u"upno"_s, u"amount"_s}), (owner + u":990"_s).toStdString());
        EXPECT_EQ(saleLines()->rowCount(), 1);
        EXPECT_EQ(saleHeader()->text(u"upno"_s).trimmed(), u"U1"_s);
        saleHeader()->tableRevert(true);
        saleLines()->tableRevert(true);
    }
}

// One line of 100,000 × 100,000 at the counter's price makes a subtotal wider than UPOI.amount: the preparation
// names it, so the save is refused before any number is taken; nothing is stored, no counter or credit moves, and
// the entries stay.
TEST_F(UpoiSave, ASubtotalWiderThanItsFieldRefusesTheSave)
{
    addGoods(u"G1"_s, "10");
    const auto before = stockFigures();
    const qint64 credit = count(u"SELECT usecredit FROM CTM WHERE ctmno = 'C1'"_s);
    typeSale({u"U1"_s, u"C1"_s, {saleLine(u"G1"_s, "100000", "100000", "100", "100000")}}, true);
    EXPECT_FALSE(saveSale(true).save.saved);
    EXPECT_EQ(m_refused, u"amount"_s);
    EXPECT_EQ(stockFigures(), before);
    EXPECT_EQ(count(u"SELECT usecredit FROM CTM WHERE ctmno = 'C1'"_s), credit);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UPOI"_s) + count(u"SELECT COUNT(*) FROM UPOITEM"_s) +
                  count(u"SELECT COUNT(*) FROM OUTP"_s) + count(u"SELECT COUNT(*) FROM OPITEM"_s),
              0);
    EXPECT_EQ(saleLines()->rowCount(), 1);
    EXPECT_EQ(saleLines()->number(u"saleprice2"_s), dec("100000"));
}

// The preparation stops at the first value a field refuses and names it; nothing after it is written. With the
// header's last key at the largest a key holds, the new key of the second line does not fit pkno: the header has its
// totals (written first), the first line (a key of its own) its number, tax rate and the header's values, the second
// none of them, and imaxno stays as it was.
TEST_F(UpoiSave, ThePreparationStopsAtTheFirstValueItsFieldRefuses)
{
    Values keyed = saleLine(u"G1"_s, "2");
    keyed << std::pair{u"pkno"_s, QVariant(7)};
    typeSale({u"U1"_s, u"C1"_s, {keyed, saleLine(u"G2"_s, "1")}}, true);
    engine::ViewCursor *h = saleHeader();
    h->setValue(u"imaxno"_s, 2147483647);
    EXPECT_EQ(consignment::prepareConsignmentSale(m_sales, 0), u"pkno"_s);
    EXPECT_EQ(h->number(u"amount"_s), dec("306"));
    EXPECT_EQ(h->value(u"imaxno"_s).toLongLong(), 2147483647);
    QStringList lines;
    engine::ViewCursor *d = saleLines();
    for (bool more = d->first(); more; more = d->next())
        lines << QString::number(d->value(u"pkno"_s).toLongLong()) + u':' + d->number(u"line_no"_s).toString(0) + u':' +
                     d->number(u"taxrate"_s).toString(0) + u':' + d->text(u"ctmno"_s) + u':' + d->text(u"tradeno"_s);
    EXPECT_EQ(lines.join(u' '), u"7:1:5:C1:SU1 0:0:0::"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UPOI"_s), 0);
}

// The tax of the sale and its generated sales document by kind, whole units in both, the shares on the lines.
TEST_F(UpoiSave, TheTaxByKindInWholeUnitsWithTheLineShares)
{
    addGoods(u"G1"_s, "10");
    struct Case
    {
        int taxmark;
        const char *rate;   // the settings' per-document switch on with this stored rate; null: off
        std::string header; // amount:tax:tamount:tax2 of UPOI
        std::string shares; // the lines' taxamt
    };
    const Case cases[] = {
        {rules::TaxAdded, nullptr, "510:26:536:0", "26 0"}, {rules::TaxIncluded, nullptr, "510:0:510:24", "24 0"},
        {rules::TaxExempt, nullptr, "510:0:510:0", "0 0"},  {rules::TaxAdded, "10", "510:51:561:0", "51 0"},
        {rules::TaxAdded, "0", "510:26:536:0", "26 0"}, // a stored 0 counts as 5
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        rulestest::setMark(u'2', 366, c.rate ? "!" : " ");
        const QString upno = u"U%1"_s.arg(++n);
        typeSale({upno, u"C1"_s, {saleLine(u"G1"_s, "5"), saleLine(u"G1"_s, "1", "0", "0", "0")}, {}, c.taxmark}, true);
        if (c.rate)
            saleHeader()->setValue(u"taxrate"_s, num(c.rate));
        const documents::DocumentSaveResult r = saveSale(true);
        ASSERT_TRUE(r.save.saved) << qPrintable(r.save.error);
        EXPECT_EQ(rows(u"UPOI"_s, {u"amount"_s, u"tax"_s, u"tamount"_s, u"tax2"_s}), c.header);
        EXPECT_EQ(rows(u"UPOITEM"_s, {u"taxamt"_s}), c.shares);
        EXPECT_EQ(rows(u"OUTP"_s, {u"amount"_s, u"tax"_s, u"tamount"_s}), c.header.substr(0, c.header.rfind(':')));
        ASSERT_TRUE(removeSale(upno).del.deleted);
    }
    EXPECT_EQ(rules::effectiveConsignmentTaxRate(Decimal()), dec("5"));
    rulestest::setMark(u'2', 361, "  8.5");
    rulestest::setMark(u'2', 366, "!");
    EXPECT_EQ(rules::defaultConsignmentTaxRate(), dec("8.5"));
    rulestest::setMark(u'2', 361, "  0  ");
    EXPECT_EQ(rules::defaultConsignmentTaxRate(), dec("5"));
    rulestest::setMark(u'2', 366, " ");
    rulestest::setMark(u'2', 361, "  8.5");
    EXPECT_EQ(rules::defaultConsignmentTaxRate(), dec("5")) << "without rates per document";
}

// A placement putting goods back against a sale line meanwhile: an edit of the sale leaves its shipped quantity.
TEST_F(UpoiSave, AnEditLeavesTheShippedQuantityThatPlacementsMove)
{
    addGoods(u"G1"_s, "10");
    ASSERT_NO_FATAL_FAILURE(saveSaleOk({u"U1"_s, u"C1"_s, {saleLine(u"G1"_s, "4")}}, true));
    // The clerk changes the quantity of the stored line in place.
    engine::ViewCursor *h = saleHeader();
    h->requery();
    ASSERT_TRUE(h->locate(u"upno"_s, u"U1"_s));
    saleLines()->requery();
    ASSERT_TRUE(saleLines()->first());
    saleLines()->setValue(u"tradeqty"_s, num("3"));
    commitOnAnotherWorkstation([](engine::Database &other, QString *error) {
        return other.exec(u"UPDATE UPOITEM SET shipqty = shipqty + 2000 WHERE upno = 'U1' AND pkno = 1"_s, {}, error);
    });
    ASSERT_TRUE(saveSale(false).save.saved);
    EXPECT_EQ(shipped(u"U1"_s, 1), dec("2"));
    EXPECT_EQ(counter(u"C1"_s, u"G1"_s), dec("-3"));
}

// The counter-stock refusal sums each goods over the sale and counts back what the stored version took off the
// same customer's counter; a refused save moves nothing.
TEST_F(UpoiSave, TheCounterRefusalSumsEachGoodsAndCountsTheStoredLinesBack)
{
    addGoods(u"G1"_s, "10");
    addGoods(u"G2"_s, "10");
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C1', 'G1', 5000)"_s);
    typeSale({u"U1"_s, u"C1"_s, {saleLine(u"G1"_s, "3"), saleLine(u"G1"_s, "3"), saleLine(u"G2"_s, "1")}}, true);
    documents::DocumentSaveResult r = saveSale(true, true);
    EXPECT_FALSE(r.save.saved);
    EXPECT_EQ(r.shortfalls, (QStringList{u"S 目前G1的庫存數為5不足"_s, u"S 目前G2的庫存數不足"_s}));
    EXPECT_EQ(counter(u"C1"_s, u"G1"_s), dec("5"));
    saleHeader()->tableRevert(true);
    saleLines()->tableRevert(true);
    ASSERT_NO_FATAL_FAILURE(saveSaleOk({u"U1"_s, u"C1"_s, {saleLine(u"G1"_s, "5")}}, true));
    typeSale({u"U1"_s, u"C1"_s, {saleLine(u"G1"_s, "5")}}, false);
    r = saveSale(false, true);
    EXPECT_TRUE(r.save.saved) << "the stored 5 come back before the 5 go out again";
    typeSale({u"U1"_s, u"C2"_s, {saleLine(u"G1"_s, "1")}}, false);
    r = saveSale(false, true);
    EXPECT_FALSE(r.save.saved) << "another customer's counter gets nothing back";
}

// The delete is refused while the sales document is settled or posted; otherwise the counter gets its goods back
// and the sales document goes.
TEST_F(UpoiSave, TheDeleteIsRefusedWhileTheSalesDocumentIsSettledOrPosted)
{
    addGoods(u"G1"_s, "10");
    ASSERT_NO_FATAL_FAILURE(saveSaleOk({u"U1"_s, u"C1"_s, {saleLine(u"G1"_s, "2")}}, true));
    for (const QString &set : {u"moneypay = 1"_s, u"discount = 1"_s, u"accno = 'V1'"_s}) {
        SCOPED_TRACE(set.toStdString());
        exec(u"UPDATE OUTP SET "_s + set);
        const documents::DocumentDeleteResult d = removeSale(u"U1"_s);
        EXPECT_FALSE(d.del.deleted);
        EXPECT_EQ(d.refusal, u"S 此銷貨單已沖帳或已轉帳,不可刪除"_s);
        EXPECT_EQ(counter(u"C1"_s, u"G1"_s), dec("-2"));
        exec(u"UPDATE OUTP SET moneypay = 0, discount = 0, accno = ''"_s);
    }
    ASSERT_TRUE(removeSale(u"U1"_s).del.deleted);
    EXPECT_EQ(counter(u"C1"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(generated(), " | ");
}

// Random saves, edits (quantity, customer, goods) and deletes of placements, counter returns and consignment sales
// leave GOODS, DGOODS and CGOODS as the recalculations rebuild them (the generated sales documents stay out of the
// stock), and every stored sale has exactly its one sales document with its lines.
TEST_F(UpoiSave, AnyRunWithSalesLeavesWhatTheRecalculationsRebuildAndOneSalesDocumentPerSale)
{
    const RunKind sales{u"U"_s,
                        [](const QString &goods, std::mt19937 &rng) {
                            return saleLine(goods, QByteArray::number(int(rng() % 9) + 1).constData());
                        },
                        [this](const QString &number, const QString &ctmno, const QList<Values> &lines, bool isNew) {
                            saveSaleOk({number, ctmno, lines}, isNew);
                        },
                        [this](const QString &number) { ASSERT_TRUE(removeSale(number).del.deleted); }};
    randomRun(11, 60, sales, [this] {
        expectAsRebuilt(u"S1"_s, 0);
        const qlonglong sales = count(u"SELECT COUNT(*) FROM UPOI"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP o JOIN UPOI u ON u.tradeno = o.tradeno AND u.upno = o.upno "
                        u"WHERE o.stmark = 1 AND o.tamount * 10 = u.tamount"_s),
                  sales);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), sales);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM"_s), count(u"SELECT COUNT(*) FROM UPOITEM"_s));
    });
}

} // namespace
} // namespace placementtest
