// Two workstations on one document, for every kind of document the program saves: the last save stores the saving
// window's document whole (lines another workstation added removed, lines it removed stored again, lines it changed
// taking the window's values), a delete removes every line of the number, an edit over a delete is refused, and the
// stock, warehouse and counter figures are what the recalculations rebuild from the documents.

#include "database/rulesfixture.h"

#include "consignment/ctmgckrules.h"
#include "consignment/placementrules.h"
#include "consignment/upobrules.h"
#include "consignment/upoirules.h"
#include "database/rules/tax.h"
#include "documents/stockdocument.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/savedelete.h"
#include "inventory/chkstockrules.h"
#include "inventory/transferrules.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/preporules.h"
#include "purchasing/purchaserules.h"
#include "purchasing/supplierdocument.h"
#include "sales/salerules.h"
#include "support/statementlog.h"
#include "support/storedrows.h"

#include <QDate>

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;
using Values = QList<std::pair<QString, QVariant>>;

QVariant num(const char *text)
{
    return QVariant::fromValue(dec(text));
}

// A save or delete as the test reads it: done, or the reasons it was not.
struct Outcome
{
    bool done = false;
    QString why;
};

Outcome ofSave(const framework::SaveResult &r)
{
    return {r.saved, r.code + u' ' + r.error + u' ' + r.hookMessage};
}
Outcome ofSave(const documents::DocumentSaveResult &r)
{
    return ofSave(r.save);
}
Outcome ofDelete(const framework::DeleteResult &r)
{
    return {r.deleted, r.error + u' ' + r.hookMessage};
}

framework::DocumentViews documentViews(engine::DataSession &s, const QString &header, const QString &lines,
                                       const QString &mainField)
{
    s.useView(header.toUpper(), header, engine::Buffering::Row);
    s.useView(lines.toUpper(), lines, engine::Buffering::Table);
    framework::DocumentViews v;
    v.session = &s;
    v.header = header;
    v.details[0] = lines;
    v.mainField = mainField;
    v.potom = true;
    v.pviewdbf = true;
    return v;
}

documents::DocumentSaveOptions unitOptions(documents::DocumentSaveOptions o)
{
    o.checkStock = false; // the race is the subject here, not the stock refusal
    return o;
}

documents::DocumentSaveOptions plainOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.extra.writes = {u"ST"_s};
    return o;
}

// What sets one kind apart: where it keeps its number, date and partner, the field its lines count by and what
// else a line needs, what its window does to the lines before a save, and its save and delete.
struct Kind
{
    const char *name;
    QString itemTable;
    QString keyField;
    QString dateField;
    QString partnerField; // empty: the kind keeps none
    QString partner;
    QString quantityField = u"tradeqty"_s;
    framework::DocumentViews (*views)(engine::DataSession &) = nullptr;
    Values headerOfNew = {};
    Values lineExtras = {};
    Outcome (*save)(const framework::DocumentViews &, bool isNew) = nullptr;
    Outcome (*remove)(const framework::DocumentViews &) = nullptr;
    bool movesFigures = true; // saved through the stock-document unit
};

void PrintTo(const Kind &k, std::ostream *os)
{
    *os << k.name;
}

Outcome saveStock(const framework::DocumentViews &v, const documents::DocumentKindRules &rules,
                  const documents::DocumentSaveOptions &o)
{
    return ofSave(documents::saveStockDocument(v, rules, unitOptions(o)));
}
Outcome removeStock(const framework::DocumentViews &v, const documents::DocumentKindRules &rules)
{
    const documents::DocumentDeleteResult r = documents::deleteStockDocument(v, rules);
    return {r.del.deleted, r.del.error + u' ' + r.del.hookMessage + u' ' + r.refusal};
}

purchasing::PurchasePreparation preparationOf(const framework::DocumentViews &v)
{
    return purchasing::purchasePreparation(*v.headerCursor(), 0);
}

const Kind kKinds[] = {
    {"sale",
     u"OPITEM"_s,
     u"tradeno"_s,
     u"tradedate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     [](engine::DataSession &s) { return documentViews(s, u"outp_v"_s, u"opitem_v"_s, u"tradeno"_s); },
     {},
     {},
     [](const framework::DocumentViews &v, bool isNew) {
         return saveStock(v, sales::saleRules(), plainOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, sales::saleRules()); }},
    {"quotation",
     u"QITEM"_s,
     u"quotno"_s,
     u"datadate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     [](engine::DataSession &s) { return documentViews(s, u"quot_v"_s, u"qitem_v"_s, u"quotno"_s); },
     {},
     {},
     [](const framework::DocumentViews &v, bool) {
         framework::SaveHooks hooks;
         hooks.writes = {u"ST"_s};
         return ofSave(framework::saveDocument(v, hooks));
     },
     [](const framework::DocumentViews &v) { return ofDelete(framework::deleteDocument(v)); },
     false},
    {"requisition",
     u"POITEM"_s,
     u"prepono"_s,
     u"datadate"_s,
     u"supno"_s,
     u"S001"_s,
     u"tradeqty"_s,
     purchasing::requisitionViews,
     {},
     {},
     [](const framework::DocumentViews &v, bool isNew) {
         EXPECT_TRUE(purchasing::prepareRequisition(v, 0).refused.isEmpty());
         return ofSave(framework::saveDocument(v, purchasing::requisitionSaveHooks(v, isNew)));
     },
     [](const framework::DocumentViews &v) { return ofDelete(framework::deleteDocument(v)); },
     false},
    {"purchase",
     u"IPITEM"_s,
     u"tradeno"_s,
     u"tradedate"_s,
     u"supno"_s,
     u"S001"_s,
     u"tradeqty"_s,
     purchasing::purchaseViews,
     {},
     {{u"saleprice"_s, num("10")}},
     [](const framework::DocumentViews &v, bool isNew) {
         EXPECT_TRUE(purchasing::preparePurchase(v, preparationOf(v)).refused.isEmpty());
         return saveStock(v, purchasing::purchaseRules(v), purchasing::purchaseSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, purchasing::purchaseRules(v)); }},
    {"purchase return",
     u"IBITEM"_s,
     u"tradeno"_s,
     u"tradedate"_s,
     u"supno"_s,
     u"S001"_s,
     u"tradeqty"_s,
     purchasing::purchaseReturnViews,
     {},
     {{u"saleprice"_s, num("10")}},
     [](const framework::DocumentViews &v, bool isNew) {
         EXPECT_TRUE(purchasing::preparePurchaseReturn(v, preparationOf(v)).refused.isEmpty());
         return saveStock(v, purchasing::purchaseReturnRules(), plainOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, purchasing::purchaseReturnRules()); }},
    {"transfer",
     u"TRITEM"_s,
     u"tradeno"_s,
     u"tradedate"_s,
     QString(),
     QString(),
     u"tradeqty"_s,
     inventory::transferViews,
     {},
     {{u"istno"_s, u"W2"_s}},
     [](const framework::DocumentViews &v, bool isNew) {
         inventory::prepareTransfer(v);
         return saveStock(v, inventory::transferRules(v), inventory::transferSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, inventory::transferRules(v)); }},
    {"stock count",
     u"SGITEM"_s,
     u"tradeno"_s,
     u"datadate"_s,
     QString(),
     QString(),
     u"factqty"_s,
     inventory::countViews,
     {},
     {{u"stno"_s, u"W1"_s}, {u"baseqty"_s, num("0")}},
     [](const framework::DocumentViews &v, bool isNew) {
         inventory::prepareCount(v);
         return saveStock(v, inventory::countRules(v), inventory::countSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, inventory::countRules(v)); }},
    {"placement",
     u"CABITEM"_s,
     u"cabino"_s,
     u"datadate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     consignment::placementViews,
     {},
     {{u"saleprice"_s, num("120")}, {u"discrate"_s, num("100")}, {u"saleprice2"_s, num("120")}},
     [](const framework::DocumentViews &v, bool isNew) {
         consignment::preparePlacement(v, 0);
         return saveStock(v, consignment::placementRules(v), consignment::placementSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, consignment::placementRules(v)); }},
    {"counter return",
     u"UPITEM"_s,
     u"upno"_s,
     u"tradedate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     consignment::counterReturnViews,
     {},
     {},
     [](const framework::DocumentViews &v, bool isNew) {
         consignment::prepareCounterReturn(v, 0);
         return saveStock(v, consignment::counterReturnRules(v), consignment::counterReturnSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, consignment::counterReturnRules(v)); }},
    {"consignment sale",
     u"UPOITEM"_s,
     u"upno"_s,
     u"tradedate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"tradeqty"_s,
     consignment::consignmentSaleViews,
     {{u"tradeno"_s, u"SD0001"_s}},
     {{u"saleprice2"_s, num("100")}},
     [](const framework::DocumentViews &v, bool isNew) {
         EXPECT_TRUE(consignment::prepareConsignmentSale(v, 0).isEmpty());
         return saveStock(v, consignment::consignmentSaleRules(v), consignment::consignmentSaleSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, consignment::consignmentSaleRules(v)); }},
    {"counter count",
     u"CGKITEM"_s,
     u"ctmgkno"_s,
     u"datadate"_s,
     u"ctmno"_s,
     u"C001"_s,
     u"qtyb"_s,
     consignment::counterCountViews,
     {{u"tradeno"_s, u"SD0001"_s}, {u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(database::rules::TaxAdded))}},
     {{u"qtya"_s, num("10")}, {u"price"_s, num("100")}, {u"odis"_s, num("85")}, {u"oprice"_s, num("85")}},
     [](const framework::DocumentViews &v, bool isNew) {
         EXPECT_TRUE(consignment::prepareCounterCount(v, 0, 0).isEmpty());
         return saveStock(v, consignment::counterCountRules(v), consignment::counterCountSaveOptions(isNew));
     },
     [](const framework::DocumentViews &v) { return removeStock(v, consignment::counterCountRules(v)); }},
};

const QString kNumber = u"D0001"_s;

// One workstation: its own connection to the data folder (the test's for A), a session, the kind's views.
struct Workstation
{
    std::unique_ptr<engine::Database> own;
    std::unique_ptr<engine::DataSession> session;
    framework::DocumentViews views;

    engine::ViewCursor *header() const { return views.headerView(); }
    engine::ViewCursor *lines() const { return views.detail(1); }
};

class WholeSave : public rulestest::RulesDb, public ::testing::WithParamInterface<Kind>
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        rulestest::setMark(u'2', 366, " ");
        rulestest::setMark(u'2', 121, "0");
        for (const char *g : {"G1", "G2", "G3", "G4", "G5"})
            addGoods(QString::fromLatin1(g));
        exec(u"INSERT INTO CTM (ctmno) VALUES ('C001'), ('C002')"_s);
        exec(u"INSERT INTO SUP (supno) VALUES ('S001'), ('S002')"_s);
        open(m_a, db(), u"a"_s);
        m_other = folder().openAnother();
        ASSERT_TRUE(m_other);
        open(m_b, *m_other, u"b"_s);
    }
    void TearDown() override
    {
        m_a.session.reset();
        m_b.session.reset();
        m_other.reset();
        RulesDb::TearDown();
    }
    void open(Workstation &w, engine::Database &on, const QString &name)
    {
        w.session = std::make_unique<engine::DataSession>(on, name);
        w.views = kind().views(*w.session);
    }
    static const Kind &kind() { return GetParam(); }

    // A new document of three lines (G1 × 1, G2 × 2, G3 × 3) saved by A.
    void storeFirstVersion()
    {
        bufferNew(m_a, 3);
        const Outcome r = kind().save(m_a.views, true);
        ASSERT_TRUE(r.done) << qPrintable(r.why);
    }
    // A new document of `lines` lines (Gi × i) in a workstation's buffers.
    static void bufferNew(Workstation &w, int lines)
    {
        engine::ViewCursor *h = w.header();
        h->appendRow();
        h->setValue(kind().keyField, kNumber);
        h->setValue(kind().dateField, QDate(2026, 12, 21));
        if (!kind().partnerField.isEmpty())
            h->setValue(kind().partnerField, kind().partner);
        if (h->fieldIndex(u"stno"_s) >= 0)
            h->setValue(u"stno"_s, u"W1"_s);
        for (const auto &[field, value] : kind().headerOfNew)
            h->setValue(field, value);
        w.lines()->requery();
        for (int i = 1; i <= lines; ++i)
            addLine(w, u"G%1"_s.arg(i), QByteArray::number(i).constData());
    }
    // Opens the stored document in a workstation's views, as its window shows it.
    static void openDocument(Workstation &w)
    {
        ASSERT_TRUE(w.header()->requery());
        ASSERT_TRUE(w.header()->locate(kind().keyField, kNumber)) << kind().name;
        for (int n = 1; n <= 10; ++n) {
            if (engine::ViewCursor *d = w.views.detail(n)) {
                ASSERT_TRUE(d->requery());
            }
        }
    }
    static void addLine(Workstation &w, const QString &goods, const char *quantity)
    {
        engine::ViewCursor *d = w.lines();
        d->appendRow();
        d->setValue(kind().keyField, kNumber);
        if (d->fieldIndex(u"line_no"_s) >= 0)
            d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(d->rowCount())));
        d->setValue(u"goodno"_s, goods);
        d->setValue(kind().quantityField, num(quantity));
        for (const auto &[field, value] : kind().lineExtras)
            d->setValue(field, value);
    }
    // The line of that goods in a workstation's view made current.
    static bool toLine(Workstation &w, const QString &goods)
    {
        engine::ViewCursor *d = w.lines();
        for (bool more = d->first(); more; more = d->next())
            if (d->text(u"goodno"_s).trimmed() == goods)
                return true;
        return false;
    }
    // A's edit over the document B has open: G1's quantity changed on its stored line, G2 and G3 removed, two other
    // lines added.
    void editOnA()
    {
        ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
        ASSERT_TRUE(toLine(m_a, u"G1"_s));
        m_a.lines()->setValue(kind().quantityField, num("7"));
        for (const QString &g : {u"G2"_s, u"G3"_s}) {
            ASSERT_TRUE(toLine(m_a, g));
            m_a.lines()->deleteRow();
        }
        addLine(m_a, u"G4"_s, "4");
        addLine(m_a, u"G5"_s, "5");
        const Outcome r = kind().save(m_a.views, false);
        ASSERT_TRUE(r.done) << qPrintable(r.why);
    }
    // The stored lines of the number as "goods:quantity", sorted.
    std::string storedLines()
    {
        const QString sql =
            u"SELECT goodno, %1 FROM %2 WHERE %3 = ?"_s.arg(kind().quantityField, kind().itemTable, kind().keyField);
        const engine::FieldDef *q = db().table(kind().itemTable)->field(kind().quantityField);
        QStringList out;
        engine::Statement st = db().prepare(sql);
        st.bindAll({kNumber});
        while (st.step())
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))).trimmed() +
                       u':' + Decimal(sqlite3_column_int64(st.get(), 1), q->decimals).toString(0).trimmed();
        std::sort(out.begin(), out.end());
        return out.join(u' ').toStdString();
    }
    qlonglong headers()
    {
        const QString table = m_a.header()->definition().baseTable;
        return count(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(table, kind().keyField), {kNumber});
    }

    Workstation m_a, m_b;
    std::unique_ptr<engine::Database> m_other;
};

TEST_P(WholeSave, TheLastSaveStoresTheSavingWindowsDocumentWhole)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    ASSERT_NO_FATAL_FAILURE(openDocument(m_b));
    ASSERT_NO_FATAL_FAILURE(editOnA());
    ASSERT_EQ(storedLines(), "G1:7 G4:4 G5:5");

    // B leaves G1 as it read it, changes G2 and removes G3: its version is what stays.
    ASSERT_TRUE(toLine(m_b, u"G2"_s));
    m_b.lines()->setValue(kind().quantityField, num("9"));
    ASSERT_TRUE(toLine(m_b, u"G3"_s));
    m_b.lines()->deleteRow();
    const Outcome r = kind().save(m_b.views, false);
    ASSERT_TRUE(r.done) << qPrintable(r.why);

    EXPECT_EQ(storedLines(), "G1:1 G2:9");
    EXPECT_EQ(headers(), 1);
    expectAsRebuilt(QString(), 0);
}

TEST_P(WholeSave, SavingUnchangedLinesOverAnEditStoresThemAlone)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    ASSERT_NO_FATAL_FAILURE(openDocument(m_b));
    ASSERT_NO_FATAL_FAILURE(editOnA());

    const Outcome r = kind().save(m_b.views, false);
    ASSERT_TRUE(r.done) << qPrintable(r.why);
    EXPECT_EQ(storedLines(), "G1:1 G2:2 G3:3");
    expectAsRebuilt(QString(), 0);
}

TEST_P(WholeSave, TheHeaderFieldsTheMovesReadAreTheSavingWindows)
{
    if (!kind().movesFigures)
        GTEST_SKIP() << "moves no figures";
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    ASSERT_NO_FATAL_FAILURE(openDocument(m_b));
    // A moves the document to another warehouse and partner; B saves its version without touching the header.
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
    engine::ViewCursor *h = m_a.header();
    if (h->fieldIndex(u"stno"_s) >= 0)
        h->setValue(u"stno"_s, u"W3"_s);
    if (!kind().partnerField.isEmpty())
        h->setValue(kind().partnerField, kind().partner.left(1) + u"002"_s);
    const Outcome edited = kind().save(m_a.views, false);
    ASSERT_TRUE(edited.done) << qPrintable(edited.why);

    const Outcome r = kind().save(m_b.views, false);
    ASSERT_TRUE(r.done) << qPrintable(r.why);
    const QString table = m_a.header()->definition().baseTable;
    if (h->fieldIndex(u"stno"_s) >= 0) {
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1 WHERE stno = 'W1'"_s.arg(table)), 1);
    }
    if (!kind().partnerField.isEmpty()) {
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(table, kind().partnerField), {kind().partner}),
                  1);
    }
    expectAsRebuilt(QString(), 0);
}

TEST_P(WholeSave, ADeleteOverAnEditRemovesEveryLineOfTheNumber)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    ASSERT_NO_FATAL_FAILURE(openDocument(m_b));
    ASSERT_NO_FATAL_FAILURE(editOnA());

    const Outcome r = kind().remove(m_b.views);
    ASSERT_TRUE(r.done) << qPrintable(r.why);
    EXPECT_EQ(storedLines(), "");
    EXPECT_EQ(headers(), 0);
    expectAsRebuilt(QString(), 0);
}

TEST_P(WholeSave, AnEditOverADeleteIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    ASSERT_NO_FATAL_FAILURE(openDocument(m_b));
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
    const Outcome deleted = kind().remove(m_a.views);
    ASSERT_TRUE(deleted.done) << qPrintable(deleted.why);

    // B adds a line and changes none of those it read: nothing of the document may come back.
    addLine(m_b, u"G4"_s, "4");
    const Outcome r = kind().save(m_b.views, false);
    EXPECT_FALSE(r.done);
    EXPECT_TRUE(r.why.contains(u"資料已被其他使用者變更或刪除"_s)) << qPrintable(r.why);
    EXPECT_EQ(storedLines(), "");
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(m_b.lines()->rowCount(), 4); // the entries stay for the user
    expectAsRebuilt(QString(), 0);
}

TEST_P(WholeSave, ANewDocumentWhoseNumberWasStoredMeanwhileMovesNothing)
{
    if (!kind().movesFigures)
        GTEST_SKIP() << "moves no figures";
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    // B made a new document of the same number before A's was stored: its save finds the number taken.
    ASSERT_NO_FATAL_FAILURE(bufferNew(m_b, 2));
    const Outcome r = kind().save(m_b.views, true);
    EXPECT_FALSE(r.done);
    EXPECT_TRUE(r.why.contains(u"S存檔不成功,請重存!"_s)) << qPrintable(r.why);
    EXPECT_EQ(storedLines(), "G1:1 G2:2 G3:3");
    EXPECT_EQ(headers(), 1);
    // The entries stay for the user.
    EXPECT_TRUE(toLine(m_b, u"G1"_s) && toLine(m_b, u"G2"_s));
    EXPECT_LE(m_b.header()->recno(), 0);
    expectAsRebuilt(QString(), 0);
}

TEST_P(WholeSave, ASaveOf200LinesReadsTheStoredDocumentOnce)
{
    if (!kind().movesFigures)
        GTEST_SKIP() << "moves no figures";
    for (int i = 6; i <= 200; ++i)
        addGoods(u"G%1"_s.arg(i));
    ASSERT_NO_FATAL_FAILURE(bufferNew(m_a, 200));
    StatementLog log(db());
    const Outcome saved = kind().save(m_a.views, true);
    ASSERT_TRUE(saved.done) << qPrintable(saved.why);
    // The lines are read three times: the unit's one read of the stored version (none there yet), the whole
    // save's check of the rows it replaces, the views' reread after the commit; none per line.
    EXPECT_EQ(log.selectsFrom(kind().itemTable), 3) << qPrintable(log.statements().join(u'\n'));

    const qsizetype warehouseRows = log.selectsFrom(u"DGOODS"_s), counterRows = log.selectsFrom(u"CGOODS"_s);

    // An edit of every line reads them once as well, and moves each stock row once: no more seeks of a row than
    // the new document made, where undoing the stored lines and applying the new ones one by one makes twice as
    // many.
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
    engine::ViewCursor *d = m_a.lines();
    for (bool more = d->first(); more; more = d->next())
        d->setValue(kind().quantityField, QVariant::fromValue(d->number(kind().quantityField) + Decimal::fromInt(1)));
    log.clear();
    const Outcome edited = kind().save(m_a.views, false);
    ASSERT_TRUE(edited.done) << qPrintable(edited.why);
    EXPECT_EQ(log.selectsFrom(kind().itemTable), 3) << qPrintable(log.statements().join(u'\n'));
    EXPECT_LE(log.selectsFrom(u"DGOODS"_s), warehouseRows);
    EXPECT_LE(log.selectsFrom(u"CGOODS"_s), counterRows);
    expectAsRebuilt(QString(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WholeSave, ::testing::ValuesIn(kKinds), [](const auto &info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

} // namespace
