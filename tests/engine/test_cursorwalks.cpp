// Walks of a table cursor while the table changes under it, and the connection's statement cache the moves run
// through.
#include "enginefixture.h"

#include "engine/big5.h"
#include "engine/value.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Where the walked table lives: the shared database (each move must see other workstations' changes) or a table
// only this connection sees (the cursor may read ahead).
enum class Home { Shared, Temporary, CursorTable };

struct WalkCase
{
    const char *name;
    Home home;
    QString tag; // empty: recno order
};

class CursorWalk : public EngineTest, public ::testing::WithParamInterface<WalkCase>
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const WalkCase &c = GetParam();
        m_table = u"GOODS"_s;
        QString err;
        if (c.home != Home::Shared) {
            engine::TableDef t = *db().table(u"GOODS"_s);
            t.name = u"WALK"_s;
            ASSERT_TRUE(c.home == Home::Temporary ? db().createTempTable(t, &err) : db().createCursorTable(t, &err))
                << s(err);
            m_table = t.name;
        }
        m_walk = m_session.useTable(m_table, u"walk"_s, &err);
        m_other = m_session.useTable(m_table, u"other"_s, &err);
        ASSERT_TRUE(m_walk && m_other) << s(err);
        if (!c.tag.isEmpty()) {
            ASSERT_TRUE(m_walk->setOrder(c.tag) && m_other->setOrder(c.tag));
        }
        engine::Transaction t(db()); // one commit for the rows, not one per row
        for (int i = 1; i <= 30; ++i)
            ASSERT_TRUE(m_other->append({code(i * 10), u"name"_s}, &err)) << s(err);
        ASSERT_TRUE(t.commit()) << s(t.error());
    }

    static QString code(int n) { return u"G%1"_s.arg(n, 4, 10, QChar(u'0')); }

    // The codes from the current row to the end, one next() at a time.
    QStringList rest()
    {
        QStringList seen;
        for (bool more = !m_walk->eof(); more; more = m_walk->next())
            seen << m_walk->text(u"goodno"_s) + u'/' + m_walk->text(u"goodname"_s);
        return seen;
    }
    // Walks from the first row to the nth (1-based), far enough for pages read ahead to be held.
    void walkTo(int n)
    {
        ASSERT_TRUE(m_walk->first());
        for (int i = 1; i < n; ++i)
            ASSERT_TRUE(m_walk->next());
        ASSERT_EQ(m_walk->text(u"goodno"_s), code(n * 10));
    }

    engine::DataSession m_session{db()};
    QString m_table;
    engine::TableCursor *m_walk = nullptr;
    engine::TableCursor *m_other = nullptr;
};

TEST_P(CursorWalk, SeesRowsAddedChangedAndRemovedAheadOfIt)
{
    walkTo(10);
    QString err;
    // Ahead of the pointer: one row removed, one renamed, one added (in the tag order also one between two
    // stored rows); behind it: one added, which the walk does not come back to.
    ASSERT_TRUE(m_other->go(m_walk->recno() + 2) && m_other->deleteRow(&err)) << s(err);
    ASSERT_TRUE(m_other->go(m_walk->recno() + 3) && m_other->setValue(u"goodname"_s, u"renamed"_s, &err)) << s(err);
    ASSERT_TRUE(m_other->append({code(999), u"added"_s}, &err)) << s(err);
    ASSERT_TRUE(m_other->append({code(125), u"between"_s}, &err)) << s(err);
    ASSERT_TRUE(m_other->append({code(5), u"behind"_s}, &err)) << s(err);

    const bool tagOrder = !GetParam().tag.isEmpty();
    QStringList want;
    for (int i = 10; i <= 30; ++i) {
        if (i == 12)
            continue;
        if (tagOrder && i == 13)
            want << code(125) + u"/between"_s;
        want << code(i * 10) + (i == 13 ? u"/renamed"_s : u"/name"_s);
    }
    want << code(999) + u"/added"_s;
    if (!tagOrder) // in recno order the new rows follow the stored ones, as they were added
        want << code(125) + u"/between"_s << code(5) + u"/behind"_s;
    EXPECT_EQ(rest(), want);
    EXPECT_TRUE(m_walk->eof());
    // The cursor moves on from where the walk left the table, back to front as well.
    ASSERT_TRUE(m_walk->last());
    ASSERT_TRUE(m_walk->previous());
    EXPECT_EQ(m_walk->text(u"goodno"_s), tagOrder ? code(300) : code(125));
}

TEST_P(CursorWalk, RowsOfARolledBackTransactionAreNotWalked)
{
    QString err;
    {
        engine::Transaction t(db());
        ASSERT_TRUE(t.ok());
        for (int i = 31; i <= 40; ++i)
            ASSERT_TRUE(m_other->append({code(i * 10), u"undone"_s}, &err)) << s(err);
        walkTo(30); // the last stored row: what a walk reads ahead now is the transaction's
        // leaves the scope without commit
    }
    EXPECT_EQ(rest(), QStringList{code(300) + u"/name"_s});
}

const WalkCase kWalks[] = {
    {"shared_recno", Home::Shared, {}},
    {"shared_tag", Home::Shared, u"goodn"_s},
    {"temporary_recno", Home::Temporary, {}},
    {"cursor_table_recno", Home::CursorTable, {}},
};
INSTANTIATE_TEST_SUITE_P(Engine, CursorWalk, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<WalkCase> &i) { return std::string(i.param.name); });

// Another workstation's rows are met by the next step of a walk on a shared table.
TEST_F(EngineTest, AWalkOnASharedTableMeetsAnotherWorkstationsRows)
{
    engine::DataSession session(db());
    engine::TableCursor *c = session.useTable(u"GOODS"_s);
    QString err;
    {
        engine::Transaction t(db());
        for (int i = 1; i <= 20; ++i)
            ASSERT_TRUE(c->append({u"G%1"_s.arg(i, 2, 10, QChar(u'0'))}, &err)) << s(err);
        ASSERT_TRUE(t.commit());
    }
    ASSERT_TRUE(c->first());
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(c->next());
    auto other = folder.openAnother();
    ASSERT_TRUE(other->exec(u"DELETE FROM GOODS WHERE goodno = 'G12'"_s, {}, &err)) << s(err);
    ASSERT_TRUE(other->exec(u"INSERT INTO GOODS (goodno) VALUES ('G99')"_s, {}, &err)) << s(err);
    QStringList seen;
    while (c->next())
        seen << c->text(u"goodno"_s);
    EXPECT_EQ(seen.first(), u"G11"_s);
    EXPECT_FALSE(seen.contains(u"G12"_s));
    EXPECT_EQ(seen.last(), u"G99"_s);
}

// Values read into the row a cursor holds: padded to their width whatever came before them in the same field
// (an empty one among them), and never changing a value the caller kept.
TEST_F(EngineTest, ValuesReadAsTheCursorMovesAreWholeAndKeptOnesStay)
{
    const QStringList names{
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN"_s, u"A"_s, u"中文名稱"_s, QString(), u"😀 emoji"_s,
        u"二十個中文字二十個中文字二十個中文字二十"_s, u"x"_s};
    const QStringList memos{u"多行\n備註"_s, QString(), u"memo "_s, u"中"_s.repeated(300), u"a"_s, u"b"_s, u"c"_s};
    engine::TableDef copy = *db().table(u"GOODS"_s);
    copy.name = u"GOODSCOPY"_s;
    ASSERT_TRUE(db().createTempTable(copy));
    // The shared table is read row by row, the temporary one a page at a time.
    for (const QString &table : {u"GOODS"_s, copy.name}) {
        SCOPED_TRACE(table.toStdString());
        engine::DataSession session(db());
        engine::TableCursor *c = session.useTable(table);
        {
            engine::Transaction t(db());
            for (int i = 0; i < int(names.size()); ++i)
                ASSERT_TRUE(c->append({u"G%1"_s.arg(i), names[i], {}, {}, {}, {}, memos[i]}));
            ASSERT_TRUE(t.commit());
        }
        QList<QVariant> kept;
        int i = 0;
        for (bool more = c->first(); more; more = c->next(), ++i) {
            EXPECT_EQ(c->value(u"goodname"_s).toString(), engine::big5::pad(names[i], 40)) << i;
            EXPECT_EQ(c->value(u"memo"_s).toString(), memos[i]) << i;
            kept << c->value(u"goodname"_s);
        }
        ASSERT_EQ(kept.size(), names.size());
        for (int k = 0; k < int(kept.size()); ++k)
            EXPECT_EQ(kept[k].toString(), engine::big5::pad(names[k], 40)) << k;
    }
    // An empty text is one blank value shared by every empty field of its width: no read wrote through it.
    EXPECT_EQ(engine::emptyValue(*copy.field(u"goodname"_s)).toString(), QString(40, u' '));
}

// --- the statement cache ------------------------------------------------------------------------------------

int preparedStatements(sqlite3 *db)
{
    int n = 0;
    for (sqlite3_stmt *s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        ++n;
    return n;
}

// A save runs the same row changes over and over: exec compiles each text once. Schema changes and transaction
// control are compiled for their one run.
TEST_F(EngineTest, RowChangesRunByExecAreCompiledOnce)
{
    QString err;
    const int before = preparedStatements(db().handle());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(db().exec(u"INSERT INTO GOODS (goodno) VALUES (?)"_s, {u"G%1"_s.arg(i)}, &err)) << s(err);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(db().exec(u"UPDATE GOODS SET goodname = ? WHERE goodno = ?"_s, {u"x"_s, u"G1"_s}, &err));
    EXPECT_EQ(preparedStatements(db().handle()), before + 2);
    ASSERT_TRUE(db().exec(u"CREATE TEMP TABLE scratch (a)"_s, {}, &err)) << s(err);
    ASSERT_TRUE(db().exec(u"DROP TABLE scratch"_s, {}, &err)) << s(err);
    EXPECT_EQ(preparedStatements(db().handle()), before + 2);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS WHERE goodname = 'x'"_s).toInt(), 1);
}

// A walk inside a walk of the same table and order runs a statement of its own: the outer walk goes on from its
// own row. The cache stays bounded however many texts pass through it, and never finalises a statement in use.
TEST_F(EngineTest, TheStatementCacheLendsEachStatementOnceAndStaysBounded)
{
    engine::DataSession session(db());
    engine::TableCursor *outer = session.useTable(u"GOODS"_s, u"outer"_s);
    engine::TableCursor *inner = session.useTable(u"GOODS"_s, u"inner"_s);
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(outer->append({u"G%1"_s.arg(i)}));
    QStringList visits;
    outer->scan([&](const engine::TableCursor &row) {
        visits << row.text(u"goodno"_s);
        inner->scan([](const engine::TableCursor &) { return true; });
        return visits.size() < 10; // a restarted outer walk would go on for ever
    });
    EXPECT_EQ(visits, (QStringList{u"G1"_s, u"G2"_s, u"G3"_s}));

    engine::StatementCache cache;
    cache.setConnection(db().handle());
    QString err;
    engine::Statement held = cache.borrow(u"SELECT 'held'"_s, &err);
    ASSERT_TRUE(held) << s(err);
    for (int i = 0; i < 3 * int(engine::StatementCache::kLimit); ++i)
        ASSERT_TRUE(cache.borrow(u"SELECT %1"_s.arg(i), &err)) << s(err);
    EXPECT_LE(cache.size(), engine::StatementCache::kLimit);
    cache.purge({});
    EXPECT_EQ(cache.size(), 1u); // the one still lent out
    ASSERT_TRUE(held.step());
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(held.get(), 0))), u"held"_s);
    EXPECT_FALSE(cache.borrow(u"SELEC nothing"_s, &err));
    EXPECT_TRUE(err.contains(u"SELEC nothing"_s)) << s(err);
}

} // namespace
