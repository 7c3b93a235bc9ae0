#include "enginefixture.h"

#include "engine/big5.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using engine::Buffering;
using engine::Decimal;

namespace {

// Calls of probe(x) (which returns x), to see which columns a query computes.
int probeCalls = 0;

class PagingTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        probeCalls = 0;
        sqlite3_create_function(
            db().handle(), "probe", 1, SQLITE_UTF8, nullptr,
            [](sqlite3_context *c, int, sqlite3_value **v) {
                ++probeCalls;
                sqlite3_result_value(c, v[0]);
            },
            nullptr, nullptr);
        // 47 goods: codes G00 … G39 with seven of them stored twice, names from a short list, so both
        // orders have runs of equal keys that only recno tells apart.
        engine::DataSession setup(db());
        auto *g = setup.useTable(u"GOODS"_s);
        const QStringList names{u"螺絲"_s, u"Bolt"_s, u"墊片"_s, u"bolt"_s, u"彈簧"_s};
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(g->append(
                {u"G%1"_s.arg(i, 2, 10, QChar(u'0')), names[i % names.size()], QVariant::fromValue(Decimal(i, 0))}));
            if (i % 6 == 3) {
                ASSERT_TRUE(g->append({u"G%1"_s.arg(i, 2, 10, QChar(u'0')), names[(i + 2) % names.size()]}));
            }
        }
        auto *o = setup.useTable(u"OUTP"_s);
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(o->append({u"S%1"_s.arg(i, 3, 10, QChar(u'0')), u"G%1"_s.arg(i % 45, 2, 10, QChar(u'0'))}));

        const struct
        {
            const char *name, *sql;
        } extra[] = {
            // An alias for the table, a descending order on a non-unique field.
            {"GOODS_BYNAME", "SELECT g.goodno, g.goodname, probe(g.price) AS shown FROM GOODS g WHERE g.goodno >= ? "
                             "ORDER BY g.goodname DESC, g.goodno"},
            // Grouped: no row key, read by offset.
            {"GOODS_CODES", "SELECT goodno, COUNT(*) AS n FROM GOODS GROUP BY goodno ORDER BY goodno"},
        };
        for (const auto &e : extra) {
            engine::ViewDef v;
            v.name = QString::fromLatin1(e.name);
            v.kind = engine::ViewKind::Search;
            v.sql = QString::fromLatin1(e.sql);
            if (v.sql.contains(u'?'))
                v.parameters = {u"pkeyvalue"_s};
            QString err;
            ASSERT_TRUE(db().createView(u"ST"_s, v, &err)) << s(err);
        }
    }

    // Every row of the view as "key|recno", materialised.
    QStringList full(const QString &view, const QString &field)
    {
        engine::ViewCursor *v = session.useView(view, u"full"_s, Buffering::Row, true);
        v->setFetchSize(0);
        EXPECT_TRUE(v->requery());
        QStringList out;
        for (bool ok = v->first(); ok; ok = v->next())
            out << row(v, field);
        return out;
    }
    static QString row(engine::ViewCursor *v, const QString &field)
    {
        return v->text(field) + u'|' + v->text(u"goodno"_s) + u'|' + v->text(u"tradeno"_s);
    }
    engine::DataSession session{db()};
};

} // namespace

TEST_F(PagingTest, PagedViewsListTheSameRowsAsFullOnesInBothDirectionsHoldingAFewPages)
{
    struct Case
    {
        const char *view, *field;
        bool byKey;
    };
    const Case cases[] = {
        {"GOODS_SV", "goodno", true},       // order without recno: the engine adds it
        {"GOODS_BYNAME", "goodname", true}, // alias, DESC, duplicates of both order fields
        {"OUTP_SV", "ctmname", true},       // a joined name in a sub-select
        {"GOODS_CODES", "goodno", false},   // grouped: paged by offset
    };
    constexpr int kPage = 4;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        const QString field = QString::fromLatin1(c.field);
        session.setVariable(u"pkeyvalue"_s, QString());
        const QStringList all = full(QString::fromLatin1(c.view), field);
        ASSERT_GT(all.size(), 3 * kPage);

        engine::ViewCursor *v = session.useView(QString::fromLatin1(c.view), u"paged"_s, Buffering::Row, true);
        v->setFetchSize(kPage);
        ASSERT_TRUE(v->requery());
        EXPECT_EQ(v->pagedByKey(), c.byKey);
        EXPECT_EQ(v->rowCount(), all.size());
        qint64 most = 0;
        QStringList forward, backward;
        for (bool ok = v->first(); ok; ok = v->next()) {
            EXPECT_EQ(v->position(), forward.size());
            forward << row(v, field);
            most = std::max(most, v->rowsFetched());
        }
        EXPECT_TRUE(v->eof());
        EXPECT_EQ(forward, all);
        if (c.byKey) {
            EXPECT_LE(most, 3 * kPage) << "the window keeps a few pages";
        }
        // From the end back to the first row, without reading the rows before the last page first.
        ASSERT_TRUE(v->requery());
        ASSERT_TRUE(v->last());
        if (c.byKey) {
            EXPECT_EQ(v->rowsFetched(), kPage);
        }
        for (bool ok = true; ok; ok = v->previous())
            backward.prepend(row(v, field));
        EXPECT_TRUE(v->bof());
        EXPECT_EQ(backward, all);
        // A jump onto the last page (Ctrl+End) reads that page alone, from the end: an order without an index would
        // otherwise sort every row up to the offset. The grid has counted the rows for its scroll bar.
        ASSERT_EQ(v->rowCount(), all.size());
        for (int at : {int(all.size()) - 1, int(all.size()) - kPage}) {
            ASSERT_TRUE(v->first());
            ASSERT_TRUE(v->goPosition(at)) << at;
            EXPECT_EQ(row(v, field), all[at]) << at;
            EXPECT_EQ(v->position(), at);
            if (c.byKey) {
                EXPECT_EQ(v->rowsFetched(), kPage) << at;
            }
            ASSERT_TRUE(v->previous());
            EXPECT_EQ(row(v, field), all[at - 1]) << at;
        }
        // Jumps to a position, then Page Down / Page Up.
        for (int at : {int(all.size()) - 1, 0, 13, 2}) {
            ASSERT_TRUE(v->goPosition(at)) << at;
            EXPECT_EQ(row(v, field), all[at]);
            EXPECT_EQ(v->position(), at);
        }
        EXPECT_TRUE(v->skip(9));
        EXPECT_EQ(row(v, field), all[11]);
        EXPECT_TRUE(v->skip(-10));
        EXPECT_EQ(row(v, field), all[1]);
        EXPECT_FALSE(v->skip(-5)); // stops on the first row
        EXPECT_EQ(row(v, field), all[0]);
        EXPECT_FALSE(v->skip(int(all.size()) + 3)); // stops on the last row
        EXPECT_EQ(row(v, field), all.last());
        EXPECT_FALSE(v->goPosition(int(all.size())));
        session.close(u"paged"_s);
        session.close(u"full"_s);
    }
}

TEST_F(PagingTest, SoftSeekLandsOnTheFirstRowAtOrAfterTheKeyAtAnyDepth)
{
    session.setVariable(u"pkeyvalue"_s, QString());
    const QStringList all = full(u"GOODS_SV"_s, u"goodno"_s);
    engine::ViewCursor *v = session.useView(u"GOODS_SV"_s, u"paged"_s, Buffering::Table, true);
    v->setFetchSize(3);
    ASSERT_TRUE(v->requery());
    struct Case
    {
        QVariant key;
        bool equal;
        QString lands; // goodno of the row landed on; empty: eof
        int position;
    };
    const Case cases[] = {
        {u"G15"_s, true, u"G15"_s, 17},    // found: the first of its stored rows
        {u"G15   "_s, true, u"G15"_s, 17}, // a key read from a padded field
        {u"G155"_s, false, u"G16"_s, 19},  // between two keys
        {u"A"_s, false, u"G00"_s, 0},      // before the first
        {u"G39"_s, true, u"G39"_s, 45},    // the last key, stored twice
        {u"H"_s, false, QString(), -1},    // after the last: eof
        {u"G09"_s, true, u"G09"_s, 10},    // back before rows already passed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(s(c.key.toString()));
        EXPECT_EQ(v->softSeek({c.key}), c.equal);
        EXPECT_EQ(v->eof(), c.lands.isEmpty());
        EXPECT_EQ(v->text(u"goodno"_s), c.lands);
        EXPECT_EQ(v->position(), c.position);
        if (c.position >= 0) {
            EXPECT_EQ(row(v, u"goodno"_s), all[c.position]);
        }
        EXPECT_LE(v->rowsFetched(), 3);
    }
    // From eof after the last row the pointer goes back to the last row; from a seek it moves on both ways.
    EXPECT_FALSE(v->softSeek({u"H"_s}));
    ASSERT_TRUE(v->previous());
    EXPECT_EQ(row(v, u"goodno"_s), all.last());
    ASSERT_TRUE(v->softSeek({u"G20"_s}));
    ASSERT_TRUE(v->previous());
    EXPECT_EQ(v->text(u"goodno"_s), u"G19"_s);
    ASSERT_TRUE(v->next() && v->next());
    EXPECT_EQ(v->text(u"goodno"_s), u"G21"_s);
    EXPECT_FALSE(v->softSeek({})) << "no key";
    EXPECT_FALSE(v->softSeek({u"G1"_s, 7})) << "more fields than the order names";
    // A locate that finds nothing leaves the pointer where it was.
    ASSERT_TRUE(v->softSeek({u"G30"_s}));
    EXPECT_FALSE(v->locate(u"goodname"_s, u"沒有"_s));
    EXPECT_EQ(v->text(u"goodno"_s), u"G30"_s);
    EXPECT_EQ(v->position(), all.indexOf(row(v, u"goodno"_s)));
    ASSERT_TRUE(v->locate(u"goodno"_s, u"G33"_s));
    EXPECT_EQ(v->position(), all.indexOf(row(v, u"goodno"_s)));
    // A row appended to a paged list (it has no key yet) leaves the pages after the rows read reachable.
    ASSERT_TRUE(v->requery());
    v->appendRow();
    ASSERT_TRUE(v->next());
    EXPECT_EQ(row(v, u"goodno"_s), all[3]);
}

TEST_F(PagingTest, CountsComeFromTheTablesAloneAndReadOnlyViewsPageByDefault)
{
    session.setVariable(u"pkeyvalue"_s, u"G10"_s);
    engine::ViewCursor *v = session.useView(u"GOODS_BYNAME"_s);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->fetchSize(), engine::ViewCursor::kDefaultFetchSize);
    EXPECT_TRUE(v->pagedByKey());
    v->setFetchSize(10);
    ASSERT_TRUE(v->requery());
    // The count and the rows before a key are counted without computing any shown column.
    probeCalls = 0;
    EXPECT_EQ(v->rowCount(), 35); // G10 … G39, five of them stored twice
    EXPECT_EQ(probeCalls, 0);
    ASSERT_TRUE(v->softSeek({u"Bolt"_s})); // descending names: the Chinese ones, "bolt", then "Bolt"
    probeCalls = 0;
    EXPECT_EQ(v->position(), 28);
    EXPECT_EQ(probeCalls, 0);
    EXPECT_EQ(v->text(u"goodname"_s), u"Bolt"_s);

    // Views that send updates hold every row; a caller may ask a read-only view for every row too.
    engine::ViewCursor *e = session.useView(u"GOODS_V"_s, {}, Buffering::Table);
    EXPECT_FALSE(e->paged());
    EXPECT_EQ(e->rowsFetched(), 47);
    v->setFetchSize(0);
    ASSERT_TRUE(v->requery());
    EXPECT_FALSE(v->paged());
    EXPECT_EQ(v->rowsFetched(), 35);
}

// A grid reads cells by their position in the whole list, whichever pages the cursor holds: after End, Page
// Up and a soft seek every position still gives its own row, and reading moves neither the pointer nor the
// window.
TEST_F(PagingTest, CellsAreReadByTheirPositionInTheListWhereverTheWindowStands)
{
    engine::ViewDef q;
    q.sql = u"SELECT goodno, goodname FROM GOODS ORDER BY goodno"_s;
    engine::ViewCursor *v = session.useQuery(q, u"bycode"_s, true);
    ASSERT_TRUE(v);
    v->setFetchSize(5); // 47 rows: far more than the three pages the window holds
    ASSERT_TRUE(v->requery());
    ASSERT_TRUE(v->pagedByKey());
    QStringList all;
    for (bool ok = v->first(); ok; ok = v->next())
        all << v->text(u"goodno"_s) + u'|' + QString::number(v->recno());
    ASSERT_EQ(all.size(), 47);
    const int code = v->fieldIndex(u"goodno"_s);

    const std::vector<std::pair<const char *, std::function<void()>>> moves = {
        {"End", [&] { v->last(); }},
        {"End, Page Up",
         [&] {
             v->last();
             v->skip(-12);
         }},
        {"soft seek", [&] { v->softSeek({u"G2"_s}); }},
        {"soft seek past the last", [&] { v->softSeek({u"H"_s}); }},
        {"jump", [&] { v->goPosition(30); }},
    };
    for (const auto &[name, move] : moves) {
        SCOPED_TRACE(name);
        move();
        const int at = v->position();
        const qint64 recno = v->recno();
        // Down the list and back up, as a grid scrolls.
        for (int p = 0; p < all.size(); ++p)
            EXPECT_EQ(v->valueAt(p, code).toString().trimmed(), all[p].section(u'|', 0, 0)) << p;
        for (int p = int(all.size()) - 1; p >= 0; --p)
            EXPECT_EQ(v->valueAt(p, code).toString().trimmed(), all[p].section(u'|', 0, 0)) << p;
        EXPECT_FALSE(v->valueAt(int(all.size()), code).isValid());
        EXPECT_EQ(v->position(), at);
        EXPECT_EQ(v->recno(), recno);
        EXPECT_LE(v->rowsFetched(), 15);
    }
    // Next from where the soft seek stopped still walks on in order.
    EXPECT_FALSE(v->softSeek({u"G2"_s})); // no code G2: the first after it
    ASSERT_EQ(v->text(u"goodno"_s), u"G20"_s);
    const int from = v->position();
    for (int p = from; v->next();)
        EXPECT_EQ(v->text(u"goodno"_s) + u'|' + QString::number(v->recno()), all[++p]);
}

// A browse list sorted by a key no index serves (the goods' name looked up per sale in a sub-select, as the
// browse grids list the customer's name): a soft seek computes the key once per row and reads the page found,
// the page before it and the count before it in that one pass, and lands exactly where the plain pages do:
// ties by recno, blank names first (or last, descending), the Big5 order of the names, eof past the last row,
// and another workstation's change shown by the next seek.
TEST_F(PagingTest, SoftSeekInAnOrderWithoutAnIndexComputesTheKeyOnceAndLandsAsThePagesDo)
{
    // 力 sorts before 三 in Big5 (by strokes), after it in Unicode; three sales name goods not on file.
    ASSERT_TRUE(db().exec(u"UPDATE GOODS SET goodname = '力' WHERE goodno = 'G07'"_s));
    ASSERT_TRUE(db().exec(u"UPDATE GOODS SET goodname = '三' WHERE goodno IN ('G08', 'G21')"_s));
    for (const QString &no : {u"S100"_s, u"S101"_s, u"S102"_s})
        ASSERT_TRUE(db().exec(u"INSERT INTO OUTP (tradeno, ctmno) VALUES (?, 'X99')"_s, {no}));
    const QString list = u"qbrowse"_s;
    ASSERT_TRUE(db().createTempView(
        list, u"SELECT o.tradeno AS tradeno, (IFNULL((SELECT probe(g.goodname) FROM GOODS g WHERE g.goodno = "
              u"o.ctmno ORDER BY g.recno LIMIT 1), '')) COLLATE BIG5 AS gname, o.recno AS recno FROM OUTP o"_s));
    constexpr int kPage = 4;
    struct Case
    {
        const char *order;
        bool desc;
    };
    for (const Case &order : {Case{"ORDER BY gname, recno", false}, Case{"ORDER BY gname DESC, recno", true}}) {
        SCOPED_TRACE(order.order);
        engine::ViewDef q;
        q.sql = u"SELECT * FROM \"%1\" %2"_s.arg(list, QString::fromLatin1(order.order));
        q.computedFields.push_back({u"gname"_s, engine::FieldType::Char, 40, 0});
        engine::ViewCursor *all = session.useQuery(q, u"all"_s, true);
        all->setFetchSize(0);
        ASSERT_TRUE(all->requery());
        QStringList rows, names;
        for (bool ok = all->first(); ok; ok = all->next()) {
            rows << all->text(u"gname"_s) + u'|' + all->text(u"tradeno"_s);
            names << all->text(u"gname"_s);
        }
        ASSERT_EQ(rows.size(), 33);
        ASSERT_EQ(names.indexOf(u"力"_s) < names.indexOf(u"三"_s), !order.desc) << "the Big5 order";
        engine::ViewCursor *v = session.useQuery(q, u"paged"_s, true);
        v->setFetchSize(kPage);
        ASSERT_TRUE(v->requery());
        ASSERT_TRUE(v->pagedByKey());

        const struct
        {
            QString key;
            bool equal;
        } keys[] = {
            {u"Bolt"_s, true}, {u"C"_s, false},   {QString(), true}, {u"力"_s, true},
            {u"三"_s, true},   {u"墊片"_s, true}, {u"A"_s, false},   {u"龘"_s, false},
        };
        for (const auto &c : keys) {
            SCOPED_TRACE(s(c.key));
            // The first row at or after the key in the order, as the whole list has it.
            qsizetype at = 0;
            while (at < names.size() && (order.desc ? engine::big5::compare(names[at], c.key) > 0
                                                    : engine::big5::compare(names[at], c.key) < 0))
                ++at;
            const bool past = at == names.size();
            probeCalls = 0;
            EXPECT_EQ(v->softSeek({c.key}), c.equal && !past && names[at] == c.key);
            EXPECT_EQ(v->eof(), past);
            if (!past) {
                EXPECT_EQ(v->position(), at);
                EXPECT_EQ(v->text(u"gname"_s) + u'|' + v->text(u"tradeno"_s), rows[at]);
            }
            EXPECT_LT(probeCalls, 2 * rows.size()) << "the name once per row, and for the rows of the pages read";
            EXPECT_LE(v->rowsFetched(), 2 * kPage);
            // The rows a grid shows around it, then on and back from there.
            const int name = v->fieldIndex(u"gname"_s), no = v->fieldIndex(u"tradeno"_s);
            for (qsizetype p = std::max<qsizetype>(0, at - kPage - 1); p < std::min(at + kPage + 2, rows.size()); ++p)
                EXPECT_EQ(v->valueAt(int(p), name).toString().trimmed() + u'|' +
                              v->valueAt(int(p), no).toString().trimmed(),
                          rows[p])
                    << p;
            EXPECT_EQ(v->rowCount(), rows.size());
            if (past) {
                ASSERT_TRUE(v->previous());
                EXPECT_EQ(v->position(), rows.size() - 1);
                continue;
            }
            if (at > 0) {
                ASSERT_TRUE(v->previous());
                EXPECT_EQ(v->text(u"gname"_s) + u'|' + v->text(u"tradeno"_s), rows[at - 1]);
                ASSERT_TRUE(v->next());
            }
            for (qsizetype p = at + 1; p < std::min(at + 2 * kPage, rows.size()); ++p) {
                ASSERT_TRUE(v->next());
                EXPECT_EQ(v->text(u"gname"_s) + u'|' + v->text(u"tradeno"_s), rows[p]);
            }
        }
        session.close(u"paged"_s);
        session.close(u"all"_s);
    }
    // Another workstation renames a goods and adds a sale: the next seek lists both as stored now.
    engine::ViewDef q;
    q.sql = u"SELECT * FROM \"%1\" ORDER BY gname, recno"_s.arg(list);
    q.computedFields.push_back({u"gname"_s, engine::FieldType::Char, 40, 0});
    engine::ViewCursor *v = session.useQuery(q, u"paged"_s, true);
    v->setFetchSize(kPage);
    ASSERT_TRUE(v->requery());
    ASSERT_TRUE(v->softSeek({u"Bolt"_s}));
    const int before = v->position();
    auto other = folder.openAnother();
    ASSERT_TRUE(other->exec(u"UPDATE GOODS SET goodname = 'Anchor' WHERE goodno = 'G07'"_s));
    ASSERT_TRUE(other->exec(u"INSERT INTO OUTP (tradeno, ctmno) VALUES ('S200', 'G07')"_s));
    ASSERT_TRUE(v->softSeek({u"Anchor"_s}));
    EXPECT_EQ(v->text(u"tradeno"_s), u"S007"_s);
    ASSERT_TRUE(v->next());
    EXPECT_EQ(v->text(u"tradeno"_s), u"S200"_s);
    ASSERT_TRUE(v->softSeek({u"Bolt"_s}));
    EXPECT_EQ(v->position(), before + 2) << "the two sales of Anchor now stand before Bolt";
}

namespace {

// 3,000 sales S0000 … S2999 (amount = the number) behind a document window's header view, paged in tens.
class RowBufferedPagingTest : public EngineTest
{
protected:
    static constexpr int kRows = 3000;
    static constexpr int kPage = 10;
    void SetUp() override
    {
        EngineTest::SetUp();
        {
            engine::Transaction tx(db(), {u"ST"_s});
            engine::DataSession setup(db());
            auto *o = setup.useTable(u"OUTP"_s);
            for (int i = 0; i < kRows; ++i)
                ASSERT_TRUE(o->append({no(i), u"C1"_s, QVariant::fromValue(Decimal(i, 0))}));
            ASSERT_TRUE(tx.commit());
        }
        v = session.useView(u"OUTP_V"_s, u"outp_v"_s, Buffering::Row, true);
        ASSERT_TRUE(v);
        v->setFetchSize(kPage);
        ASSERT_TRUE(v->requery());
        ASSERT_TRUE(v->pagedByKey());
    }
    static QString no(int i) { return u"S%1"_s.arg(i, 4, 10, QChar(u'0')); }
    // The stored amount in whole units (kept in thousandths).
    qint64 stored(const QString &tradeno)
    {
        return db().scalar(u"SELECT amount FROM OUTP WHERE tradeno = ?"_s, {tradeno}).toLongLong() / 1000;
    }
    Decimal amount() const { return v->number(u"amount"_s); }
    // Whether the pointer stands on sale `i` at position i and the cursor holds a few pages.
    void expectOn(int i)
    {
        EXPECT_EQ(v->text(u"tradeno"_s), no(i));
        EXPECT_EQ(v->position(), i);
        EXPECT_LE(v->rowsFetched(), 3 * kPage + 1);
    }
    engine::DataSession session{db()};
    engine::ViewCursor *v = nullptr;
};

} // namespace

TEST_F(RowBufferedPagingTest, MovesReadAPageAtAnyDepthAndAnEditIsWrittenWhenThePointerLeaves)
{
    EXPECT_EQ(v->rowsFetched(), kPage);
    EXPECT_EQ(v->rowCount(), kRows);
    const struct
    {
        const char *name;
        std::function<bool()> move;
        int lands;
    } moves[] = {
        {"last", [&] { return v->last(); }, kRows - 1},
        {"previous across a page", [&] { return v->skip(-15); }, kRows - 16},
        {"first", [&] { return v->first(); }, 0},
        {"goPosition", [&] { return v->goPosition(1500); }, 1500},
        {"Page Down", [&] { return v->skip(25); }, 1525},
        {"softSeek", [&] { return v->softSeek({u"S2000"_s}); }, 2000},
        {"previous", [&] { return v->previous(); }, 1999},
        {"locate by the leading order field", [&] { return v->locate(u"tradeno"_s, u"S2942"_s); }, 2942},
        {"locate by another field", [&] { return v->locate(u"amount"_s, QVariant::fromValue(Decimal(42, 0))); }, 42},
        {"next", [&] { return v->next(); }, 43},
        {"a locate finding nothing stays", [&] { return !v->locate(u"tradeno"_s, u"S0042A"_s); }, 43},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(m.move());
        expectOn(m.lands);
    }

    // Changed, then left for a row pages away: written then, and read back as saved.
    ASSERT_TRUE(v->goPosition(1234));
    ASSERT_TRUE(v->setValue(u"amount"_s, QVariant::fromValue(Decimal(77, 0))));
    EXPECT_EQ(v->valueAt(1234, v->fieldIndex(u"amount"_s)).value<Decimal>(), Decimal(77, 0)) << "entries shown";
    EXPECT_EQ(stored(no(1234)), 1234) << "not written while the pointer stays";
    ASSERT_TRUE(v->next());
    EXPECT_EQ(stored(no(1234)), 77);
    EXPECT_FALSE(v->isModified());
    ASSERT_TRUE(v->last());
    ASSERT_TRUE(v->goPosition(1234));
    expectOn(1234);
    EXPECT_EQ(amount(), Decimal(77, 0));

    // Cells far from the window are read without moving the pointer.
    const int code = v->fieldIndex(u"tradeno"_s);
    for (int p : {0, 2990, 1233, 1234, kRows - 1})
        EXPECT_EQ(v->valueAt(p, code).toString().trimmed(), no(p)) << p;
    EXPECT_FALSE(v->valueAt(kRows, code).isValid());
    expectOn(1234);

    // A requery reads the first page again and drops what was not written.
    ASSERT_TRUE(v->setValue(u"amount"_s, QVariant::fromValue(Decimal(5, 0))));
    ASSERT_TRUE(v->requery());
    expectOn(0);
    EXPECT_FALSE(v->isModified());
    ASSERT_TRUE(v->goPosition(1234));
    EXPECT_EQ(amount(), Decimal(77, 0));

    // A master window's table through a buffer pages the same way with row buffering; table buffering (a
    // code-table editor) and a caller asking for every row hold them all.
    struct Case
    {
        Buffering buffering;
        int fetch;
        bool paged;
    };
    for (const Case &c :
         {Case{Buffering::Row, kPage, true}, Case{Buffering::Table, kPage, false}, Case{Buffering::Row, 0, false}}) {
        engine::ViewCursor *t = session.useBufferedTable(u"OUTP"_s, u"master"_s, c.buffering, u"outpn"_s);
        ASSERT_TRUE(t);
        t->setFetchSize(c.fetch);
        ASSERT_TRUE(t->requery());
        EXPECT_EQ(t->pagedByKey(), c.paged);
        EXPECT_EQ(t->rowsFetched(), c.paged ? kPage : kRows);
        ASSERT_TRUE(t->last());
        EXPECT_EQ(t->text(u"tradeno"_s), no(kRows - 1));
        EXPECT_EQ(t->position(), kRows - 1);
        session.close(u"master"_s);
    }
}

TEST_F(RowBufferedPagingTest, AnUnforcedWriteFailsOnAnotherWorkstationsChangeAndKeepsTheEntries)
{
    ASSERT_TRUE(v->goPosition(2000));
    ASSERT_TRUE(v->setValue(u"amount"_s, QVariant::fromValue(Decimal(5, 0))));
    auto other = folder.openAnother();
    ASSERT_TRUE(other->exec(u"UPDATE OUTP SET amount = 9000 WHERE tradeno = 'S2000'"_s));
    EXPECT_FALSE(v->next()) << "the change of the other workstation is not overwritten";
    expectOn(2000);
    EXPECT_TRUE(v->isRowModified());
    EXPECT_EQ(amount(), Decimal(5, 0));
    EXPECT_EQ(stored(no(2000)), 9);
    ASSERT_TRUE(v->tableUpdate(false, true)); // the user chose to overwrite
    EXPECT_EQ(stored(no(2000)), 5);
    ASSERT_TRUE(v->next());
    expectOn(2001);
}

// A row written inside a transaction stays the cursor's until the transaction ends, wherever the window
// goes; after a rollback it holds the user's entries, so the save can be made again.
TEST_F(RowBufferedPagingTest, RowsWrittenInsideATransactionSurviveTheWindowMovingAndARollback)
{
    ASSERT_TRUE(v->goPosition(500));
    ASSERT_TRUE(v->setValue(u"amount"_s, QVariant::fromValue(Decimal(11, 0))));
    {
        engine::Transaction tx(db(), {u"ST"_s});
        ASSERT_TRUE(v->tableUpdate(false, false));
        ASSERT_TRUE(v->last()) << "leaving a row written in this transaction does not write it again";
        ASSERT_TRUE(v->goPosition(100));
        EXPECT_TRUE(v->isModified());
        EXPECT_LE(v->rowsFetched(), 3 * kPage + 1);
    } // rolled back
    EXPECT_EQ(stored(no(500)), 500);
    EXPECT_TRUE(v->isModified()) << "the entries outlive the rollback";
    EXPECT_EQ(v->valueAt(500, v->fieldIndex(u"amount"_s)).value<Decimal>(), Decimal(11, 0));
    ASSERT_TRUE(v->goPosition(500));
    EXPECT_TRUE(v->isRowModified());
    EXPECT_EQ(amount(), Decimal(11, 0));
    ASSERT_TRUE(v->next()); // saved again
    EXPECT_EQ(stored(no(500)), 11);
    EXPECT_FALSE(v->isModified());

    // The same with the rows of a whole-buffer save: committed, they are the table's again.
    ASSERT_TRUE(v->setValue(u"amount"_s, QVariant::fromValue(Decimal(12, 0))));
    {
        engine::Transaction tx(db(), {u"ST"_s});
        ASSERT_TRUE(v->tableUpdate(false, false));
        ASSERT_TRUE(v->first());
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_FALSE(v->isModified());
    EXPECT_EQ(stored(no(501)), 12);
    EXPECT_LE(v->rowsFetched(), kPage);
}

TEST_F(RowBufferedPagingTest, AppendedRowsFollowTheLastStoredRowUntilWrittenOrReverted)
{
    const int code = v->fieldIndex(u"tradeno"_s);
    ASSERT_TRUE(v->first());
    v->appendRow();
    EXPECT_EQ(v->position(), kRows) << "the last page is read, the new row after it";
    EXPECT_EQ(v->rowCount(), kRows + 1);
    EXPECT_LE(v->rowsFetched(), kPage + 1);
    ASSERT_TRUE(v->setValue(u"tradeno"_s, u"T0001"_s));
    EXPECT_EQ(v->valueAt(0, code).toString().trimmed(), no(0));
    ASSERT_TRUE(v->previous()); // written
    expectOn(kRows - 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OUTP"_s).toInt(), kRows + 1);
    EXPECT_EQ(v->rowCount(), kRows + 1);
    ASSERT_TRUE(v->first());
    ASSERT_TRUE(v->last());
    EXPECT_EQ(v->text(u"tradeno"_s), u"T0001"_s);
    EXPECT_EQ(v->position(), kRows);

    // Appended inside a transaction that rolls back while the window stands on the first page: the new row
    // is kept aside, counted, shown past the last stored row, and dropped by a revert.
    v->appendRow();
    ASSERT_TRUE(v->setValue(u"tradeno"_s, u"T0002"_s));
    {
        engine::Transaction tx(db(), {u"ST"_s});
        ASSERT_TRUE(v->tableUpdate(false, false));
        ASSERT_TRUE(v->first());
    }
    EXPECT_TRUE(v->isModified());
    EXPECT_EQ(v->rowCount(), kRows + 2);
    EXPECT_EQ(v->valueAt(kRows + 1, code).toString().trimmed(), u"T0002"_s);
    ASSERT_TRUE(v->goPosition(kRows + 1));
    EXPECT_EQ(v->text(u"tradeno"_s), u"T0002"_s);
    ASSERT_TRUE(v->first());
    EXPECT_FALSE(v->isModified()) << "left, the row was written";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OUTP"_s).toInt(), kRows + 2);

    v->appendRow();
    ASSERT_TRUE(v->setValue(u"tradeno"_s, u"T0003"_s));
    v->tableRevert(false);
    EXPECT_FALSE(v->isModified());
    expectOn(0);
    EXPECT_EQ(v->rowCount(), kRows + 2);
}

TEST_F(RowBufferedPagingTest, DeleteAndRevertKeepPositionsAndCounts)
{
    // Delete as a document window does: the row goes, the pointer takes the row that followed.
    ASSERT_TRUE(v->goPosition(700));
    ASSERT_TRUE(v->deleteRow());
    EXPECT_EQ(v->rowCount(), kRows - 1) << "hidden at once";
    ASSERT_TRUE(v->tableUpdate(false, false));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OUTP"_s).toInt(), kRows - 1);
    EXPECT_EQ(v->rowCount(), kRows - 1);
    ASSERT_TRUE(v->goPosition(700));
    EXPECT_EQ(v->text(u"tradeno"_s), no(701));
    ASSERT_TRUE(v->last());
    ASSERT_TRUE(v->goPosition(700));
    EXPECT_EQ(v->text(u"tradeno"_s), no(701));
    EXPECT_EQ(v->position(), 700);

    // Deleted, then left: written as the pointer moves on to the neighbour, not to the top of the list.
    for (const int gone : {800, 850}) {
        const bool down = gone == 800;
        SCOPED_TRACE(down ? "next" : "previous");
        ASSERT_TRUE(v->locate(u"tradeno"_s, no(gone)));
        const int at = v->position();
        ASSERT_TRUE(v->deleteRow());
        ASSERT_TRUE(down ? v->next() : v->previous());
        EXPECT_EQ(v->text(u"tradeno"_s), no(down ? gone + 1 : gone - 1));
        EXPECT_EQ(v->position(), down ? at : at - 1);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = ?"_s, {no(gone)}).toInt(), 0);
    }
    EXPECT_EQ(v->rowCount(), kRows - 3);

    // Revert puts the entries back, here and after the window moved to the row from far away.
    ASSERT_TRUE(v->locate(u"tradeno"_s, no(900)));
    ASSERT_TRUE(v->setValue(u"amount"_s, QVariant::fromValue(Decimal(3, 0))));
    v->tableRevert(false);
    EXPECT_EQ(amount(), Decimal(900, 0));
    EXPECT_FALSE(v->isModified());
    ASSERT_TRUE(v->last());
    EXPECT_EQ(stored(no(900)), 900);
}

TEST_F(RowBufferedPagingTest, TheRowAfterARemovedOneIsReadByItsKey)
{
    struct Case
    {
        const char *name;
        int at, steps;    // located on sale `at`, then that many rows on: the row deleted
        const char *next; // the row that followed it ("" at the end of the file)
    };
    const Case cases[] = {
        {"first of the file", 0, 0, "S0001"},
        {"inside the window", 500, 3, "S0504"},
        {"last of the window, the file going on", 700, kPage - 1, "S0710"},
        {"two from the end of the file", kRows - 3, 0, "S2998"},
        {"last of the file", kRows - 1, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.at == 0 ? v->first() : v->locate(u"tradeno"_s, no(c.at)));
        for (int s = 0; s < c.steps; ++s)
            ASSERT_TRUE(v->next());
        const QString gone = v->text(u"tradeno"_s);
        const engine::ViewCursor::Place place = v->place();
        {
            engine::Transaction tx(db(), {u"ST"_s});
            ASSERT_TRUE(v->deleteRow() && v->tableUpdate(false, true));
            // What the delete's own steps do meanwhile may move the pointer (a rule reading the header).
            ASSERT_TRUE(v->first());
            ASSERT_TRUE(tx.commit());
        }
        EXPECT_EQ(v->goAfter(place), *c.next != 0);
        EXPECT_EQ(v->text(u"tradeno"_s), QString::fromLatin1(c.next));
        EXPECT_LE(v->rowsFetched(), 3 * kPage + 1);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = ?"_s, {gone}).toInt(), 0);
        // Back from there: the row before the removed one (none before the first of the file).
        const int before = c.at + c.steps - 1;
        if (*c.next != 0 && before >= 0) {
            ASSERT_TRUE(v->previous());
            EXPECT_EQ(v->text(u"tradeno"_s), no(before));
            // And on again: every row that follows, past the rows read after the key and a page beyond, to the
            // end of the file.
            const int following = c.at + c.steps + 1;
            const int last = std::min(kRows - 1, following + kPage + 1);
            for (int k = following; k <= last; ++k) {
                ASSERT_TRUE(v->next());
                EXPECT_EQ(v->text(u"tradeno"_s), no(k));
            }
            if (last == kRows - 1) {
                EXPECT_FALSE(v->next());
            }
        } else if (*c.next != 0) {
            EXPECT_FALSE(v->previous());
        }
    }
}

TEST_F(RowBufferedPagingTest, ReadAgainFromTheEndTheLastRowIsCurrentAsStoredNow)
{
    // Stored meanwhile beside the cursor: a sale after the last one, one near the end removed.
    {
        engine::Transaction tx(db(), {u"ST"_s});
        engine::DataSession other(db());
        ASSERT_TRUE(other.useTable(u"OUTP"_s)->append({no(kRows), u"C1"_s, QVariant::fromValue(Decimal(7, 0))}));
        ASSERT_TRUE(db().exec(u"DELETE FROM OUTP WHERE tradeno = ?"_s, {no(kRows - 5)}));
        ASSERT_TRUE(tx.commit());
    }
    ASSERT_TRUE(v->locate(u"tradeno"_s, no(1200)));
    ASSERT_TRUE(v->requeryLast());
    EXPECT_FALSE(v->eof());
    EXPECT_EQ(v->text(u"tradeno"_s), no(kRows));
    EXPECT_LT(v->rowsFetched(), kPage); // the end alone, not the first page and then the last
    EXPECT_EQ(v->position(), kRows - 1);
    EXPECT_FALSE(v->next());
    // Back from there over every stored row, past the rows read and a page beyond, without the removed one.
    ASSERT_TRUE(v->last());
    for (int k = kRows - 1; k >= kRows - 2 * kPage - 3; --k) {
        if (k == kRows - 5)
            continue;
        ASSERT_TRUE(v->previous());
        EXPECT_EQ(v->text(u"tradeno"_s), no(k));
    }
    EXPECT_LE(v->rowsFetched(), 3 * kPage + 1);
    // A view without rows: nothing current, as a requery leaves it.
    ASSERT_TRUE(db().exec(u"DELETE FROM OUTP"_s));
    ASSERT_TRUE(v->requeryLast());
    EXPECT_TRUE(v->eof());
    EXPECT_TRUE(v->bof());
    EXPECT_EQ(v->rowCount(), 0);
}
