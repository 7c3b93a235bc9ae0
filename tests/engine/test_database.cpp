/*
 * Drives the engine's database, cursor, session and transaction classes against the data folder
 * supplied by the EngineTest fixture. A test opens a DataSession on db(), takes cursors from it by
 * table name, writes rows through them, and reads the rows back through the same cursor, through
 * plain SQL with scalar(), or through a second opening of the folder. Reading by more than one
 * route separates what a cursor shows, such as blank-padded text, from what is stored. Cursor
 * position carries over from one check to the next, so the order of statements inside a test
 * matters.
 */
#include "enginefixture.h"

#include "engine/big5.h"
#include "engine/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

// Values go in by field position, so only goodno, goodname and price are given. A failed
// ASSERT_TRUE leaves this helper but not the test that called it; the test is still marked failed
// and runs on.
void addGoods(engine::TableCursor *c, const QString &no, const QString &name, const char *price = "0")
{
    QString err;
    ASSERT_TRUE(c->append({no, name, dec(price)}, &err)) << s(err);
}

} // namespace

TEST_F(EngineTest, DataFolderHoldsSixDatabasesAndDescribesItself)
{
    // Files carry the lower-cased database name: ST is looked for as data/st.db.
    for (const QString &n : engine::Database::databaseNames())
        EXPECT_TRUE(QFileInfo::exists(folder.path() + u"/data/"_s + n.toLower() + u".db"_s)) << s(n);
    // db() is called afresh in each check below, so no definition fetched before the reopen is
    // relied on.
    folder.reopen();
    // Table names are matched without regard to case: goods here finds the table opened elsewhere
    // as GOODS.
    const engine::TableDef *t = db().table(u"goods"_s);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->fields.size(), 8u);
    EXPECT_EQ(t->fields[2].name, u"price"_s);
    EXPECT_EQ(t->fields[2].type, engine::FieldType::Numeric);
    // The width counts the point and a minus sign, so 14 with 4 decimals leaves nine whole digits:
    // 999999999.9999 is exactly 14 characters.
    EXPECT_EQ(t->fields[2].width, 14);
    EXPECT_EQ(t->fields[2].decimals, 4);
    EXPECT_EQ(db().databaseOf(u"CGOODS"_s), u"CS"_s);
    ASSERT_TRUE(db().view(u"OPITEM_V"_s));
    EXPECT_EQ(db().view(u"OPITEM_V"_s)->parameters, QStringList{u"OUTP_V.tradeno"_s});
    EXPECT_EQ(db().catalogue(u"ST"_s).tags.size(), 4u);
}

TEST_F(EngineTest, FieldValuesFollowTheStorageRules)
{
    engine::DataSession session(db());
    engine::TableCursor *c = session.useTable(u"GOODS"_s);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->appendBlank());
    // Every field starts with its empty value.
    EXPECT_EQ(c->value(u"goodno"_s).toString(), QString(20, u' '));
    EXPECT_EQ(c->number(u"price"_s), Decimal());
    EXPECT_FALSE(c->date(u"indate"_s).isValid());
    EXPECT_FALSE(c->value(u"active"_s).toBool());

    QString err;
    // 21 bytes of Chinese text are cut at 20 bytes, never inside a character.
    ASSERT_TRUE(c->setValue(u"goodno"_s, u"一二三四五六七八九十A"_s, &err));
    // Ten characters of two bytes each fill the 20 bytes, so the trailing A is what gets lost.
    // text() returns the value without its padding.
    EXPECT_EQ(c->text(u"goodno"_s), u"一二三四五六七八九十"_s);
    ASSERT_TRUE(c->setValue(u"goodname"_s, u"AB一"_s));
    // value() pads to the field's byte width, not to a character count: AB and one Chinese
    // character take 4 bytes, and 36 blanks bring them to 40.
    EXPECT_EQ(engine::big5::width(c->value(u"goodname"_s).toString()), 40);
    // Decimals are rounded half away from zero; a value wider than the field is refused.
    ASSERT_TRUE(c->setValue(u"price"_s, dec("1.23455")));
    EXPECT_EQ(c->number(u"price"_s).toString(), u"1.2346"_s);
    EXPECT_FALSE(c->setValue(u"qty"_s, dec("1234567890.5"), &err));
    EXPECT_FALSE(err.isEmpty());
    ASSERT_TRUE(c->setValue(u"indate"_s, QDate(2026, 12, 27)));
    ASSERT_TRUE(c->setValue(u"memo"_s, u"多行\n備註"_s));

    ASSERT_TRUE(c->refresh());
    EXPECT_EQ(c->text(u"goodno"_s), u"一二三四五六七八九十"_s);
    // The refused 1234567890.5 left nothing behind: qty still holds the zero it got from
    // appendBlank().
    EXPECT_EQ(c->number(u"qty"_s), Decimal());
    EXPECT_EQ(c->date(u"indate"_s), QDate(2026, 12, 27));
    EXPECT_EQ(c->value(u"memo"_s).toString(), u"多行\n備註"_s);
    // Stored right-trimmed, NOT NULL.
    EXPECT_EQ(db().scalar(u"SELECT goodname FROM GOODS"_s).toString(), u"AB一"_s);
    // cnt was never assigned, so it shows that an untouched field is stored as its empty value and
    // not as NULL.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS WHERE cnt IS NULL OR memo IS NULL"_s).toInt(), 0);
}

TEST_F(EngineTest, TagOrderSeekAndSoftSeekUseBig5Order)
{
    engine::DataSession session(db());
    engine::TableCursor *c = session.useTable(u"GOODS"_s);
    // The two Chinese keys tell the orders apart: Big5 puts 又 before 三, Unicode the other way
    // round. 10 comes before 2 because keys compare as text, and the doubled 10 gives a tie for
    // the seek checks.
    for (const QString &no : {u"三"_s, u"2"_s, u"10"_s, u" Z"_s, u"又"_s, u"A"_s, u"10"_s})
        addGoods(c, no, no);
    ASSERT_TRUE(c->setOrder(u"goodn"_s));
    QStringList order;
    for (bool ok = c->first(); ok; ok = c->next())
        order << c->text(u"goodno"_s);
    EXPECT_EQ(order, (QStringList{u" Z"_s, u"10"_s, u"10"_s, u"2"_s, u"A"_s, u"又"_s, u"三"_s}));
    EXPECT_TRUE(c->eof());

    // Backwards from the end.
    ASSERT_TRUE(c->last());
    EXPECT_EQ(c->text(u"goodno"_s), u"三"_s);
    ASSERT_TRUE(c->previous());
    EXPECT_EQ(c->text(u"goodno"_s), u"又"_s);
    ASSERT_TRUE(c->first());
    // Stepping back from the first row returns false and sets bof(), just as a failed next() sets
    // eof().
    EXPECT_FALSE(c->previous());
    EXPECT_TRUE(c->bof());

    // Exact seek finds the first of equal keys, trailing blanks do not matter.
    ASSERT_TRUE(c->seek({u"10   "_s}));
    const qint64 firstTen = c->recno();
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->text(u"goodno"_s), u"10"_s);
    EXPECT_GT(c->recno(), firstTen);
    // An exact seek does not accept a prefix: 1 must not find 10, and the miss leaves the cursor
    // at the end.
    EXPECT_FALSE(c->seek({u"1"_s}));
    EXPECT_TRUE(c->eof());
    // Soft seek lands on the first key >= the value.
    EXPECT_FALSE(c->softSeek({u"3"_s}));
    // False means only that no key equals 3. The cursor still moved to A, the key following 2, so
    // a caller has to ask eof() to learn whether there is a row.
    EXPECT_EQ(c->text(u"goodno"_s), u"A"_s);
    EXPECT_FALSE(c->softSeek({u"龜"_s}));
    EXPECT_TRUE(c->eof());

    // An unknown tag leaves the current order in force. The scan below depends on it: in goodn
    // order it meets the blank Z, 10, 10 and 2, which makes four visits.
    EXPECT_FALSE(c->setOrder(u"nosuchtag"_s));

    int visited = 0;
    c->scan([&](const engine::TableCursor &row) {
        ++visited;
        return row.text(u"goodno"_s) != u"2"_s;
    });
    EXPECT_EQ(visited, 4);

    // The record numbers alone come in the same order as a walk, ties by recno, and leave the row where it is.
    std::vector<qint64> walked;
    c->scan([&](const engine::TableCursor &row) {
        walked.push_back(row.recno());
        return true;
    });
    ASSERT_TRUE(c->seek({u"A"_s}));
    const qint64 here = c->recno();
    EXPECT_EQ(c->recnos(), walked);
    EXPECT_EQ(c->recno(), here);
    EXPECT_EQ(c->text(u"goodno"_s), u"A"_s);
}

TEST_F(EngineTest, DeleteMovesOnAndPrimaryTagRefusesLiveDuplicates)
{
    engine::DataSession session(db());
    engine::TableCursor *c = session.useTable(u"OUTP"_s);
    QString err;
    ASSERT_TRUE(c->append({u"A0001"_s}));
    ASSERT_TRUE(c->append({u"A0002"_s}));
    EXPECT_FALSE(c->append({u"A0001"_s}, &err));
    EXPECT_FALSE(err.isEmpty());
    ASSERT_TRUE(c->setOrder(u"outpn"_s));
    ASSERT_TRUE(c->seek({u"A0001"_s}));
    // Deleting moves the cursor to the next row in outpn order, so no extra next() is needed to
    // reach A0002.
    ASSERT_TRUE(c->deleteRow());
    EXPECT_EQ(c->text(u"tradeno"_s), u"A0002"_s);
    // The number of a deleted document can be given again.
    EXPECT_TRUE(c->append({u"A0001"_s}, &err)) << s(err);
    // Deleted rows are not counted: A0002 and the second A0001 remain.
    EXPECT_EQ(c->rowCount(), 2);
}

TEST_F(EngineTest, OneTransactionSpansTheAttachedDatabases)
{
    engine::DataSession session(db());
    engine::TableCursor *goods = session.useTable(u"GOODS"_s);
    engine::TableCursor *cg = session.useTable(u"CGOODS"_s);
    {
        engine::Transaction t(db());
        ASSERT_TRUE(t.ok());
        addGoods(goods, u"G1"_s, u"x"_s);
        // GOODS and CGOODS live in different database files, so both counts must fall back to zero
        // together when the transaction object is destroyed uncommitted.
        ASSERT_TRUE(cg->append({u"C1"_s, u"G1"_s, dec("1")}));
        // leaves the scope without commit
    }
    EXPECT_EQ(goods->rowCount(), 0);
    EXPECT_EQ(cg->rowCount(), 0);
    {
        engine::Transaction t(db());
        addGoods(goods, u"G1"_s, u"x"_s);
        ASSERT_TRUE(cg->append({u"C1"_s, u"G1"_s, dec("1")}));
        ASSERT_TRUE(t.commit()) << s(t.error());
    }
    // Rows counted through another opening of the folder must have been committed, not just be
    // visible to the connection that wrote them.
    auto other = folder.openAnother();
    EXPECT_EQ(other->scalar(u"SELECT COUNT(*) FROM GOODS"_s).toInt(), 1);
    EXPECT_EQ(other->scalar(u"SELECT COUNT(*) FROM CGOODS"_s).toInt(), 1);
}

// SQLite's global memory statistics take a mutex of their own on every allocation of every step; nothing reads them,
// and they are off before the first connection of the process starts the library.
TEST_F(EngineTest, SqliteKeepsNoGlobalMemoryStatistics)
{
    engine::DataSession session(db());
    // A row is written and counted first so that SQLite has certainly allocated memory. A zero
    // below then means that nothing is being recorded, not that nothing was used.
    addGoods(session.useTable(u"GOODS"_s), u"G1"_s, u"x"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS"_s).toInt(), 1);
    EXPECT_EQ(sqlite3_memory_used(), 0);
    EXPECT_EQ(sqlite3_memory_highwater(0), 0);
}

TEST_F(EngineTest, AppendFromByFieldNameCsvAndOldFiles)
{
    QString err;
    // The fields stand in another order than in GOODS, are wider, and include one that GOODS
    // lacks, so only matching by name can give the values expected below.
    engine::TableDef old{u"OLDGOODS"_s,
                         {{u"goodname"_s, engine::FieldType::Char, 60, 0},
                          {u"goodno"_s, engine::FieldType::Char, 30, 0},
                          {u"price"_s, engine::FieldType::Numeric, 16, 6},
                          {u"dropped"_s, engine::FieldType::Char, 5, 0}}};
    ASSERT_TRUE(db().createTempTable(old, &err)) << s(err);
    engine::DataSession session(db());
    engine::TableCursor *o = session.useTable(u"OLDGOODS"_s);
    // The name is 32 characters or 64 bytes, already cut to 60 on entry here and cut again to 40
    // in GOODS. The number has 23 characters and loses its last three.
    ASSERT_TRUE(o->append({u"名稱"_s + QString(30, u'長'), u"G-0000000001-0000000001"_s, dec("1.234567"),
                           u"x"_s}));
    auto n = db().appendFrom(u"GOODS"_s, u"OLDGOODS"_s, &err);
    ASSERT_TRUE(n) << s(err);
    EXPECT_EQ(*n, 1);
    engine::TableCursor *g = session.useTable(u"GOODS"_s);
    ASSERT_TRUE(g->first());
    EXPECT_EQ(g->text(u"goodno"_s), u"G-0000000001-0000000"_s); // cut to 20
    EXPECT_EQ(engine::big5::width(g->text(u"goodname"_s)), 40);
    EXPECT_EQ(g->number(u"price"_s).toString(), u"1.2346"_s); // rounded to 4
    EXPECT_EQ(g->number(u"qty"_s), Decimal());                // missing: empty

    // CSV out and back in.
    const QString csv = folder.path() + u"/goods.csv"_s;
    ASSERT_TRUE(db().copyToCsv(u"GOODS"_s, csv, &err)) << s(err);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("goodno,goodname,price,qty,indate,active,memo,cnt"));
    f.close();
    // Emptied first, so that the row found afterwards can only have come from the CSV file.
    ASSERT_TRUE(db().zap(u"GOODS"_s));
    n = db().appendFromCsv(u"GOODS"_s, csv, &err);
    ASSERT_TRUE(n) << s(err);
    EXPECT_EQ(*n, 1);
    ASSERT_TRUE(g->first());
    EXPECT_EQ(g->number(u"price"_s).toString(), u"1.2346"_s);

    // Rows of a table of an older data folder, typed by that file's own catalogue.
    testsupport::TempDataFolder oldFolder;
    buildDatabase(oldFolder.db(), testST());
    engine::DataSession os(oldFolder.db());
    ASSERT_TRUE(os.useTable(u"GOODS"_s)->append({u"OLD1"_s, u"舊"_s, dec("9.5")}));
    ASSERT_TRUE(db().zap(u"GOODS"_s));
    n = db().appendFromFile(u"GOODS"_s, oldFolder.path() + u"/data/st.db"_s, u"GOODS"_s, &err);
    ASSERT_TRUE(n) << s(err);
    ASSERT_TRUE(g->first());
    EXPECT_EQ(g->text(u"goodno"_s), u"OLD1"_s);
    EXPECT_EQ(g->number(u"price"_s), Decimal::fromString(u"9.5"_s));
    EXPECT_FALSE(db().appendFromFile(u"GOODS"_s, folder.path() + u"/none.db"_s, u"GOODS"_s, &err));
}

TEST_F(EngineTest, TemporaryTablesSumsAndMaintenance)
{
    QString err;
    const QString name = db().uniqueTempName();
    ASSERT_TRUE(db().createTempTable({name, {{u"amt"_s, engine::FieldType::Numeric, 14, 2}}}, &err)) << s(err);
    EXPECT_FALSE(db().createTempTable({name, {}}, &err));
    engine::DataSession session(db());
    engine::TableCursor *t = session.useTable(name);
    ASSERT_TRUE(t);
    // In hundredths the amounts are 10, 20, 9999999999999 and -30, which add up to 9999999999999.
    // The small ones cancel exactly beside the largest figure the field can hold.
    for (const char *v : {"0.10", "0.20", "99999999999.99", "-0.30"})
        ASSERT_TRUE(t->append({dec(v)}));
    auto total = db().sum(name, u"amt"_s, {}, {}, &err);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->toString(), u"99999999999.99"_s);
    // Without the -0.30 the total needs 15 characters, one more than the field's 14: a sum is not
    // held to the width of the field it adds up.
    auto part = db().sum(name, u"amt"_s, u"amt > ?"_s, {qlonglong(0)});
    EXPECT_EQ(part->toString(), u"100000000000.29"_s);
    EXPECT_FALSE(db().sum(name, u"nosuch"_s));
    // The cursor is given up before the drop, because SQLite will not drop a table that a
    // statement is still reading.
    session.close(name);
    ASSERT_TRUE(db().dropTempTable(name, &err)) << s(err);
    EXPECT_FALSE(db().table(name));

    ASSERT_TRUE(db().createCursorTable({u"CURX"_s, {{u"a"_s, engine::FieldType::Char, 4, 0}}}));
    EXPECT_TRUE(db().isTempTable(u"curx"_s));

    ASSERT_TRUE(db().reindex(u"GOODS"_s, &err)) << s(err);
    ASSERT_TRUE(db().pack(u"ST"_s, &err)) << s(err);
}
