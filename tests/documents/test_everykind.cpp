// Every kind of document the program saves, through the document kit as its window hands over its views: a save,
// an edit to another partner and warehouse and a delete leave every stock, warehouse and counter figure as the
// recalculations rebuild it from the documents; two workstations on one document store the last save's document
// whole (lines another workstation added removed, lines it removed stored again, lines it changed taking the
// window's values), a delete removes every line of the number, an edit over a delete is refused; a failed save
// moves nothing; an edit writes each stored line in place and reads the stored document once; a delete write-locks
// the databases the save does and no others.

#include "database/rulesfixture.h"

#include "engine/cursor.h"
#include "support/documentkinds.h"
#include "support/statementlog.h"
#include "support/storedrows.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using engine::Decimal;
using namespace documentkinds;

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
        setQuantity(*d, num(quantity));
        for (const auto &[field, value] : kind().lineExtras)
            d->setValue(field, value);
    }
    // The current line's quantity as its window enters it.
    static void setQuantity(engine::ViewCursor &d, const QVariant &quantity)
    {
        d.setValue(kind().quantityField, quantity);
        for (const QString &field : kind().quantityAlso)
            d.setValue(field, quantity);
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
        setQuantity(*m_a.lines(), num("7"));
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
    // The stored lines of the number in file order, as "recno:goods".
    std::string linesByRecno()
    {
        QStringList out;
        engine::Statement st = db().prepare(
            u"SELECT recno, goodno FROM %1 WHERE %2 = ? ORDER BY recno"_s.arg(kind().itemTable, kind().keyField));
        st.bindAll({kNumber});
        while (st.step())
            out << QString::number(sqlite3_column_int64(st.get(), 0)) + u':' +
                       QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1))).trimmed();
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

// The cases of the kinds saved through the stock-document unit, whose saves move stock, warehouse or counter
// figures.
class MovingSave : public WholeSave
{
};

TEST_P(WholeSave, TheLastSaveStoresTheSavingWindowsDocumentWhole)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    ASSERT_NO_FATAL_FAILURE(openDocument(m_b));
    ASSERT_NO_FATAL_FAILURE(editOnA());
    ASSERT_EQ(storedLines(), "G1:7 G4:4 G5:5");

    // B leaves G1 as it read it, changes G2 and removes G3: its version is what stays.
    ASSERT_TRUE(toLine(m_b, u"G2"_s));
    setQuantity(*m_b.lines(), num("9"));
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

TEST_P(WholeSave, ALinesGoodsAnotherWorkstationChangedComeBackWithTheSavingWindows)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    ASSERT_NO_FATAL_FAILURE(openDocument(m_b));
    // A gives G2's stored line other goods; B saves its version, where that line still holds G2.
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
    ASSERT_TRUE(toLine(m_a, u"G2"_s));
    m_a.lines()->setValue(u"goodno"_s, u"G4"_s);
    const Outcome edited = kind().save(m_a.views, false);
    ASSERT_TRUE(edited.done) << qPrintable(edited.why);
    ASSERT_EQ(storedLines(), "G1:1 G3:3 G4:2");

    const Outcome r = kind().save(m_b.views, false);
    ASSERT_TRUE(r.done) << qPrintable(r.why);
    EXPECT_EQ(storedLines(), "G1:1 G2:2 G3:3");
    expectAsRebuilt(QString(), 0);
}

TEST_P(MovingSave, TheHeaderFieldsTheMovesReadAreTheSavingWindows)
{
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

TEST_P(MovingSave, ANewDocumentWhoseNumberWasStoredMeanwhileMovesNothing)
{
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

TEST_P(MovingSave, ASaveOf200LinesReadsTheStoredDocumentOnce)
{
    for (int i = 6; i <= 200; ++i)
        addGoods(u"G%1"_s.arg(i));
    ASSERT_NO_FATAL_FAILURE(bufferNew(m_a, 200));
    StatementLog log(db());
    const Outcome saved = kind().save(m_a.views, true);
    ASSERT_TRUE(saved.done) << qPrintable(saved.why);
    // The lines are read three times: the unit's one read of the stored version (none there yet), the whole
    // save's check of the rows it replaces, the views' reread after the commit (the count of a new document's lines
    // the engine orders itself, else their numbers); none per line.
    EXPECT_EQ(log.selectsFrom(kind().itemTable), 3) << qPrintable(log.statements().join(u'\n'));

    const qsizetype warehouseRows = log.selectsFrom(u"DGOODS"_s), counterRows = log.selectsFrom(u"CGOODS"_s);

    // An edit of every line reads them once as well, and moves each stock row once: no more seeks of a row than
    // the new document made, where undoing the stored lines and applying the new ones one by one makes twice as
    // many.
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
    engine::ViewCursor *d = m_a.lines();
    for (bool more = d->first(); more; more = d->next())
        setQuantity(*d, QVariant::fromValue(d->number(kind().quantityField) + Decimal::fromInt(1)));
    log.clear();
    const Outcome edited = kind().save(m_a.views, false);
    ASSERT_TRUE(edited.done) << qPrintable(edited.why);
    EXPECT_EQ(log.selectsFrom(kind().itemTable), 3) << qPrintable(log.statements().join(u'\n'));
    // Each line is written once: the whole save's update of every field leaves the changed ones nothing to write.
    const QRegularExpression lineUpdates(u"^UPDATE \"?%1\"? "_s.arg(kind().itemTable),
                                         QRegularExpression::CaseInsensitiveOption);
    EXPECT_LE(log.statements().filter(lineUpdates).size(), 200);
    EXPECT_LE(log.selectsFrom(u"DGOODS"_s), warehouseRows);
    EXPECT_LE(log.selectsFrom(u"CGOODS"_s), counterRows);
    // The stored stock rows are moved by their updates, each finding its row itself, not sought one by one first;
    // the stock refusal reads them all in one statement.
    EXPECT_LE(log.selectsFrom(u"DGOODS"_s), 1) << qPrintable(log.statements().join(u'\n'));
    EXPECT_LE(log.selectsFrom(u"CGOODS"_s), 1) << qPrintable(log.statements().join(u'\n'));
    expectAsRebuilt(QString(), 0);
}

TEST_P(MovingSave, ASaveAnEditToAnotherPartnerAndWarehouseAndADeleteLeaveTheFiguresAsRebuilt)
{
    const auto before = stockFigures();
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    const auto saved = stockFigures();
    EXPECT_NE(saved, before) << "the save moves figures";
    expectAsRebuilt(QString(), 0);

    // The edit moves the document to another warehouse and partner and changes a line's quantity.
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
    engine::ViewCursor *h = m_a.header();
    const bool hasWarehouse = h->fieldIndex(u"stno"_s) >= 0;
    if (hasWarehouse)
        h->setValue(u"stno"_s, u"W3"_s);
    const QString otherPartner = kind().partner.left(1) + u"002"_s;
    if (!kind().partnerField.isEmpty())
        h->setValue(kind().partnerField, otherPartner);
    ASSERT_TRUE(toLine(m_a, u"G1"_s));
    setQuantity(*m_a.lines(), num("7"));
    const Outcome edited = kind().save(m_a.views, false);
    ASSERT_TRUE(edited.done) << qPrintable(edited.why);
    const QString table = h->definition().baseTable;
    if (hasWarehouse) {
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1 WHERE stno = 'W3'"_s.arg(table)), 1);
    }
    if (!kind().partnerField.isEmpty()) {
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(table, kind().partnerField), {otherPartner}), 1);
    }
    EXPECT_NE(stockFigures(), saved) << "the edit moves figures";
    expectAsRebuilt(QString(), 0);

    const Outcome removed = kind().remove(m_a.views);
    ASSERT_TRUE(removed.done) << qPrintable(removed.why);
    EXPECT_EQ(stockFigures(), before);
    expectAsRebuilt(QString(), 0);
}

TEST_P(WholeSave, AnEditOfOneLinesQuantityUpdatesTheStoredLinesInPlace)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    const std::string rows = linesByRecno();
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
    ASSERT_TRUE(toLine(m_a, u"G2"_s));
    setQuantity(*m_a.lines(), num("9"));
    StatementLog log(db());
    const Outcome r = kind().save(m_a.views, false);
    ASSERT_TRUE(r.done) << qPrintable(r.why);

    // No line is deleted and inserted again: each keeps its row, in its place.
    const QRegularExpression rewrites(u"^(INSERT INTO|DELETE FROM) \"?%1\"? "_s.arg(kind().itemTable),
                                      QRegularExpression::CaseInsensitiveOption);
    EXPECT_TRUE(log.statements().filter(rewrites).isEmpty()) << qPrintable(log.statements().join(u'\n'));
    // The line changed is the one written; the others are stored as the window holds them already.
    const QRegularExpression updates(u"^UPDATE \"?%1\"? "_s.arg(kind().itemTable),
                                     QRegularExpression::CaseInsensitiveOption);
    EXPECT_EQ(log.statements().filter(updates).size(), 1) << qPrintable(log.statements().join(u'\n'));
    EXPECT_EQ(linesByRecno(), rows);
    EXPECT_EQ(storedLines(), "G1:1 G2:9 G3:3");
    expectAsRebuilt(QString(), 0);
}

TEST_P(WholeSave, AnEditChangingGoodsAndRestoringAQuantityStoresTheWindowsLinesExactly)
{
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    const std::string rows = linesByRecno(); // "r1:G1 r2:G2 r3:G3"
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
    // G1's quantity changed and put back as stored; G2's line takes other goods; G3 removed; G5 added.
    ASSERT_TRUE(toLine(m_a, u"G1"_s));
    setQuantity(*m_a.lines(), num("8"));
    setQuantity(*m_a.lines(), num("1"));
    ASSERT_TRUE(toLine(m_a, u"G2"_s));
    m_a.lines()->setValue(u"goodno"_s, u"G4"_s);
    ASSERT_TRUE(toLine(m_a, u"G3"_s));
    m_a.lines()->deleteRow();
    addLine(m_a, u"G5"_s, "5");
    const Outcome r = kind().save(m_a.views, false);
    ASSERT_TRUE(r.done) << qPrintable(r.why);

    EXPECT_EQ(storedLines(), "G1:1 G4:2 G5:5");
    // The kept lines stay in their rows, G2's now holding G4.
    const QStringList before = QString::fromStdString(rows).split(u' ');
    const QStringList after = QString::fromStdString(linesByRecno()).split(u' ');
    ASSERT_EQ(before.size(), 3);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_EQ(after.at(1), before.at(1).section(u':', 0, 0) + u":G4"_s);
    expectAsRebuilt(QString(), 0);

    // Saved again unchanged, the document stays as it is.
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
    const Outcome again = kind().save(m_a.views, false);
    ASSERT_TRUE(again.done) << qPrintable(again.why);
    EXPECT_EQ(storedLines(), "G1:1 G4:2 G5:5");
    EXPECT_EQ(QString::fromStdString(linesByRecno()).split(u' '), after);
    expectAsRebuilt(QString(), 0);
}

TEST_P(WholeSave, ADeleteReadsTheDocumentThatFollowsOnce)
{
    // A document stored under a later number, then the one to delete.
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    const QString table = m_a.header()->definition().baseTable;
    for (const QString &t : {table, kind().itemTable})
        exec(u"UPDATE %1 SET %2 = 'D0009' WHERE %2 = ?"_s.arg(t, kind().keyField), {kNumber});
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));

    StatementLog log(db());
    const Outcome r = kind().remove(m_a.views);
    ASSERT_TRUE(r.done) << qPrintable(r.why);
    EXPECT_EQ(m_a.header()->text(kind().keyField).trimmed(), u"D0009"_s);
    // After the commit the header's page after the deleted document is read by key, once: not read again by a
    // requery and a search for the number it has just shown.
    const qsizetype commit = log.statements().lastIndexOf(u"COMMIT"_s);
    ASSERT_GE(commit, 0) << qPrintable(log.statements().join(u'\n'));
    const QString from = u"FROM "_s + table + u' ';
    qsizetype reads = 0;
    for (qsizetype i = commit + 1; i < log.statements().size(); ++i)
        if (const QString &st = log.statements().at(i);
            st.startsWith(u"SELECT"_s, Qt::CaseInsensitive) && (st + u' ').contains(from, Qt::CaseInsensitive))
            ++reads;
    EXPECT_EQ(reads, 1) << qPrintable(log.statements().mid(commit).join(u'\n'));
    expectAsRebuilt(QString(), 0);
}

// The databases a unit write-locks, in the order it takes them: each declared one is reserved by one write
// statement that changes nothing.
QStringList reserved(const StatementLog &log)
{
    static const QRegularExpression reserve(u"^DELETE FROM (\\w+)\\._cat_tables WHERE 0$"_s);
    QStringList out;
    for (const QString &s : log.statements())
        if (const QRegularExpressionMatch m = reserve.match(s); m.hasMatch())
            out << m.captured(1);
    return out;
}

TEST_P(WholeSave, ADeleteWriteLocksTheDatabasesTheSaveDoes)
{
    // A delete undoes the moves the save made, in the same files: locking every other database as well makes its
    // commit one over all of them (a super-journal and its syncs) and waits for their other writers.
    StatementLog log(db());
    ASSERT_NO_FATAL_FAILURE(storeFirstVersion());
    const QStringList saved = reserved(log);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_LT(saved.size(), engine::Database::databaseNames().size()) << qPrintable(saved.join(u' '));
    ASSERT_NO_FATAL_FAILURE(openDocument(m_a));
    log.clear();
    const Outcome r = kind().remove(m_a.views);
    ASSERT_TRUE(r.done) << qPrintable(r.why);
    EXPECT_EQ(reserved(log).join(u' ').toStdString(), saved.join(u' ').toStdString());
}

std::string kindName(const ::testing::TestParamInfo<Kind> &info)
{
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
}

std::vector<Kind> movingKinds()
{
    std::vector<Kind> kinds;
    std::copy_if(std::cbegin(kKinds), std::cend(kKinds), std::back_inserter(kinds),
                 [](const Kind &k) { return k.movesFigures; });
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WholeSave, ::testing::ValuesIn(kKinds), kindName);
INSTANTIATE_TEST_SUITE_P(EveryKind, MovingSave, ::testing::ValuesIn(movingKinds()), kindName);

} // namespace
