#include "enginefixture.h"
#include "support/viewrows.h"

#include "engine/big5.h"

using namespace Qt::StringLiterals;
using engine::Buffering;
using engine::Decimal;

namespace {

class ViewTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::DataSession setup(db());
        auto *g = setup.useTable(u"GOODS"_s);
        for (const char *no : {"B", "A", "D", "C"})
            ASSERT_TRUE(g->append({QString::fromLatin1(no), u"名"_s + QString::fromLatin1(no), dec("1")}));
        auto *o = setup.useTable(u"OUTP"_s);
        ASSERT_TRUE(o->append({u"S1"_s, u"A"_s}));
        ASSERT_TRUE(o->append({u"S2"_s, u"Z"_s}));
        auto *i = setup.useTable(u"OPITEM"_s);
        ASSERT_TRUE(i->append({u"S1"_s, dec("2"), u"B"_s, dec("1")}));
        ASSERT_TRUE(i->append({u"S1"_s, dec("1"), u"A"_s, dec("1")}));
        ASSERT_TRUE(i->append({u"S2"_s, dec("1"), u"C"_s, dec("5")}));
    }
};

QStringList column(engine::ViewCursor *v, const QString &field)
{
    QStringList out;
    for (bool ok = v->first(); ok; ok = v->next())
        out << v->text(field);
    return out;
}

} // namespace

TEST_F(ViewTest, SearchViewStartsAtTheKeyAndComputedColumnsAreTyped)
{
    engine::DataSession session(db());
    session.setVariable(u"pkeyvalue"_s, u"B"_s);
    engine::ViewCursor *sv = session.useView(u"GOODS_SV"_s);
    ASSERT_TRUE(sv);
    EXPECT_EQ(column(sv, u"goodno"_s), (QStringList{u"B"_s, u"C"_s, u"D"_s}));
    session.setVariable(u"pkeyvalue"_s, QString());
    ASSERT_TRUE(sv->requery());
    EXPECT_EQ(sv->rowCount(), 4);
    ASSERT_EQ(sv->fields().size(), 2u);

    engine::ViewCursor *osv = session.useView(u"OUTP_SV"_s);
    ASSERT_TRUE(osv);
    ASSERT_EQ(osv->fields().size(), 4u); // recno is never a view field
    EXPECT_EQ(osv->field(u"ctmname"_s)->width, 40);
    EXPECT_EQ(column(osv, u"ctmname"_s), (QStringList{u"名A"_s, QString()})); // missing master: no name
    EXPECT_FALSE(sv->tableUpdate(true, false));                               // search views never send updates
}

TEST_F(ViewTest, ItemViewFollowsTheHeaderRow)
{
    engine::DataSession session(db());
    engine::ViewCursor *h = session.useView(u"OUTP_V"_s, u"outp_v"_s);
    engine::ViewCursor *items = session.useView(u"OPITEM_V"_s, {}, Buffering::Table);
    ASSERT_TRUE(h && items);
    EXPECT_EQ(column(items, u"goodno"_s), (QStringList{u"A"_s, u"B"_s})); // by line_no
    ASSERT_TRUE(h->next());
    ASSERT_TRUE(items->requery());
    EXPECT_EQ(column(items, u"goodno"_s), QStringList{u"C"_s});
    ASSERT_TRUE(items->first());
    EXPECT_EQ(items->number(u"qty"_s), Decimal::fromString(u"5"_s));
}

// A requery reads its rows into those the view held. Whatever the view held (a row changed, one deleted, one appended,
// texts of the full width and shorter ones, fewer rows or more than it reads), it then holds what a view opened anew
// reads, field by field and type by type, with nothing to save; a value taken out of the view before keeps its own.
TEST_F(ViewTest, ARequeryHoldsWhatAViewOpenedAnewReads)
{
    const auto rows = viewrows::rowsOf;
    const auto asOpenedAnew = [&](const QString &view) {
        engine::DataSession fresh(db());
        return rows(fresh.useView(view, {}, Buffering::Table));
    };
    engine::DataSession session(db());
    engine::ViewCursor *v = session.useView(u"GOODS_V"_s, {}, Buffering::Table);
    ASSERT_TRUE(v->first());
    const QVariant kept = v->value(u"goodname"_s);
    ASSERT_TRUE(v->setValue(u"goodname"_s, u"改過的名稱"_s));
    ASSERT_TRUE(v->setValue(u"price"_s, dec("12.5")));
    ASSERT_TRUE(v->next());
    ASSERT_TRUE(v->deleteRow());
    v->appendRow();
    ASSERT_TRUE(v->setValue(u"goodno"_s, u"E"_s));
    // Another workstation's changes: a name of the full width, a shorter one, a date, a flag, a memo, a count.
    ASSERT_TRUE(db().exec(u"UPDATE GOODS SET goodname = ?, indate = '2026-12-30', active = 1, memo = '備忘', cnt = 7 "
                          "WHERE goodno = 'A'"_s,
                          {QString(40, u'N')}));
    ASSERT_TRUE(db().exec(u"UPDATE GOODS SET goodname = '短' WHERE goodno = 'C'"_s));
    ASSERT_TRUE(v->requery());
    EXPECT_EQ(rows(v), asOpenedAnew(u"GOODS_V"_s));
    EXPECT_FALSE(v->isModified());
    EXPECT_EQ(kept.toString().trimmed(), u"名A"_s);
    ASSERT_TRUE(v->tableUpdate(true, false));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS"_s).toLongLong(), 4) << "nothing was left to save";

    // Fewer rows than the view held, then more.
    ASSERT_TRUE(db().exec(u"DELETE FROM GOODS WHERE goodno IN ('B', 'C', 'D')"_s));
    ASSERT_TRUE(v->requery());
    EXPECT_EQ(rows(v), asOpenedAnew(u"GOODS_V"_s));
    for (const char *no : {"F", "G", "H", "I", "J"})
        ASSERT_TRUE(db().exec(u"INSERT INTO GOODS (goodno, goodname, price) VALUES (?, ?, 250000)"_s,
                              {QString::fromLatin1(no), u"新貨"_s + QString::fromLatin1(no)}));
    ASSERT_TRUE(v->requery());
    EXPECT_EQ(rows(v), asOpenedAnew(u"GOODS_V"_s));
    EXPECT_EQ(v->rowCount(), 6);
}

TEST_F(ViewTest, RowBufferingWritesWhenThePointerLeaves)
{
    engine::DataSession session(db());
    engine::ViewCursor *v = session.useView(u"GOODS_V"_s, {}, Buffering::Row);
    ASSERT_TRUE(v->first());
    ASSERT_TRUE(v->setValue(u"goodname"_s, u"改"_s));
    EXPECT_EQ(db().scalar(u"SELECT goodname FROM GOODS WHERE goodno='A'"_s).toString(), u"名A"_s);
    ASSERT_TRUE(v->next());
    EXPECT_EQ(db().scalar(u"SELECT goodname FROM GOODS WHERE goodno='A'"_s).toString(), u"改"_s);
    EXPECT_FALSE(v->isModified());
}

TEST_F(ViewTest, TableBufferingHoldsChangesUntilUpdateAndRevertPutsThemBack)
{
    engine::DataSession session(db());
    engine::ViewCursor *v = session.useView(u"GOODS_V"_s, {}, Buffering::Table);
    ASSERT_TRUE(v->locate(u"goodno"_s, u"C"_s));
    ASSERT_TRUE(v->setValue(u"price"_s, dec("7.5")));
    ASSERT_TRUE(v->first());
    ASSERT_TRUE(v->deleteRow());
    v->appendRow();
    ASSERT_TRUE(v->setValue(u"goodno"_s, u"E"_s));
    EXPECT_EQ(v->rowCount(), 4);
    EXPECT_TRUE(v->isModified());

    v->tableRevert(true);
    EXPECT_FALSE(v->isModified());
    EXPECT_EQ(column(v, u"goodno"_s), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));

    ASSERT_TRUE(v->locate(u"goodno"_s, u"C"_s));
    ASSERT_TRUE(v->setValue(u"price"_s, dec("7.5")));
    ASSERT_TRUE(v->first());
    ASSERT_TRUE(v->deleteRow());
    v->appendRow();
    ASSERT_TRUE(v->setValue(u"goodno"_s, u"E"_s));
    QString err;
    ASSERT_TRUE(v->tableUpdate(true, false, &err)) << s(err);
    EXPECT_FALSE(v->isModified());
    EXPECT_GT(v->recno(), 0); // the appended row knows its recno now
    EXPECT_EQ(
        db().scalar(u"SELECT group_concat(goodno, '') FROM (SELECT goodno FROM GOODS ORDER BY goodno)"_s).toString(),
        u"BCDE"_s);
    EXPECT_EQ(db().scalar(u"SELECT price FROM GOODS WHERE goodno='C'"_s).toLongLong(), 75000);
}

// What a row was read as (originalValue, what a save compares its changes with): a new row's is the empty row however
// its values change, until its save stores it; a stored row's is what was read, however it is changed.
TEST_F(ViewTest, ANewRowWasReadAsTheEmptyRowAStoredOneAsStored)
{
    engine::DataSession session(db());
    engine::ViewCursor *v = session.useView(u"GOODS_V"_s, {}, Buffering::Table);
    const int goodno = v->fieldIndex(u"goodno"_s), price = v->fieldIndex(u"price"_s);
    ASSERT_TRUE(v->locate(u"goodno"_s, u"C"_s));
    ASSERT_TRUE(v->setValue(price, dec("7.5")));
    ASSERT_TRUE(v->setValue(price, dec("8")));
    EXPECT_EQ(v->originalValue(price), dec("1"));
    EXPECT_EQ(v->value(price), dec("8"));

    v->appendRow();
    std::vector<QVariant> empty;
    for (int i = 0; i < int(v->fields().size()); ++i)
        empty.push_back(v->value(i));
    ASSERT_TRUE(v->setValue(goodno, u"E"_s));
    ASSERT_TRUE(v->setValue(price, dec("7.5")));
    ASSERT_TRUE(v->setValue(price, dec("9")));
    for (int i = 0; i < int(v->fields().size()); ++i)
        EXPECT_EQ(v->originalValue(i), empty[size_t(i)]) << s(v->fields()[size_t(i)].name);
    EXPECT_EQ(v->value(price), dec("9"));
    ASSERT_TRUE(v->deleteRow());
    EXPECT_EQ(v->originalValue(price), empty[size_t(price)]);

    v->appendRow();
    ASSERT_TRUE(v->setValue(goodno, u"F"_s));
    ASSERT_TRUE(v->setValue(price, dec("6")));
    QString err;
    ASSERT_TRUE(v->tableUpdate(true, false, &err)) << s(err);
    ASSERT_TRUE(v->locate(u"goodno"_s, u"F"_s));
    EXPECT_EQ(v->originalValue(price), dec("6")); // stored now: read as it stands
    ASSERT_TRUE(v->setValue(price, dec("5")));
    EXPECT_EQ(v->originalValue(price), dec("6"));
}

TEST_F(ViewTest, UnforcedUpdateFailsOnAnotherWorkstationsChangeForcedOverwrites)
{
    engine::DataSession mine(db());
    engine::ViewCursor *v = mine.useView(u"GOODS_V"_s, {}, Buffering::Table);
    ASSERT_TRUE(v->locate(u"goodno"_s, u"B"_s));
    ASSERT_TRUE(v->setValue(u"goodname"_s, u"我的"_s));

    auto other = folder.openAnother();
    ASSERT_TRUE(other->exec(u"UPDATE GOODS SET goodname = '別人的' WHERE goodno = 'B'"_s));

    QString err;
    EXPECT_FALSE(v->tableUpdate(true, false, &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_TRUE(v->isModified()); // the user's entry is kept
    EXPECT_EQ(v->text(u"goodname"_s), u"我的"_s);
    // A change of a field this cursor did not change is no conflict.
    ASSERT_TRUE(other->exec(u"UPDATE GOODS SET price = 0 WHERE goodno = 'D'"_s));
    ASSERT_TRUE(v->locate(u"goodno"_s, u"D"_s));
    ASSERT_TRUE(v->setValue(u"goodname"_s, u"D2"_s));
    ASSERT_TRUE(v->tableUpdate(false, false, &err)) << s(err);

    ASSERT_TRUE(v->tableUpdate(true, true, &err)) << s(err);
    EXPECT_EQ(other->scalar(u"SELECT goodname FROM GOODS WHERE goodno='B'"_s).toString(), u"我的"_s);
}

// A whole save (a document's lines, the last save winning) makes the stored rows of the view's condition exactly the
// cursor's, whatever order the view shows them in: by line number (which an index gives) or by goods (which SQLite
// sorts), the reverse of the order they were stored in, and in a second round on the same connection too (its kept
// statement has sorted by then). Meanwhile another workstation changed a held line, removed one and added one of the
// same number; the other number's line stays as it is.
TEST_F(ViewTest, AWholeSaveStoresTheCursorsRowsWhateverOrderTheViewShowsThem)
{
    engine::ViewDef byGoods = *db().view(u"OPITEM_V"_s);
    byGoods.name = u"OPITEM_G"_s;
    byGoods.sql = u"SELECT OPITEM.* FROM OPITEM WHERE tradeno = ? ORDER BY goodno"_s;
    QString err;
    ASSERT_TRUE(db().createView(u"ST"_s, byGoods, &err)) << s(err);
    const struct
    {
        const char *name;
        bool deleteAll;
        QString stored;
    } cases[] = {
        {"an edit", false, u"1|A|7000;2|B|1000;3|D|1000"_s},
        {"a delete", true, QString()},
    };
    const auto lines = [&](const char *number) {
        return db()
            .scalar(u"SELECT group_concat(line_no || '|' || goodno || '|' || qty, ';') FROM "
                    u"(SELECT * FROM OPITEM WHERE tradeno = ? ORDER BY line_no, recno)"_s,
                    {QString::fromLatin1(number)})
            .toString();
    };
    for (const QString &view : {u"OPITEM_V"_s, u"OPITEM_G"_s})
        for (int round = 1; round <= 2; ++round)
            for (const auto &c : cases) {
                SCOPED_TRACE(s(u"%1, round %2, %3"_s.arg(view).arg(round).arg(QString::fromLatin1(c.name))));
                ASSERT_TRUE(db().exec(u"DELETE FROM OPITEM WHERE tradeno = 'S1'"_s));
                {
                    engine::DataSession setup(db());
                    auto *i = setup.useTable(u"OPITEM"_s);
                    for (const auto &[line, goods] : {std::pair{"3", "D"}, {"2", "B"}, {"1", "A"}})
                        ASSERT_TRUE(i->append({u"S1"_s, dec(line), QString::fromLatin1(goods), dec("1")}));
                }
                engine::DataSession session(db());
                ASSERT_TRUE(session.useView(u"OUTP_V"_s));
                engine::ViewCursor *items = session.useView(view, u"ITEMS"_s, Buffering::Table);
                ASSERT_TRUE(items);
                ASSERT_EQ(column(items, u"goodno"_s), (QStringList{u"A"_s, u"B"_s, u"D"_s}));
                if (c.deleteAll) {
                    for (bool more = items->first(); more; more = items->next())
                        items->deleteRow();
                } else {
                    ASSERT_TRUE(items->first());
                    ASSERT_TRUE(items->setValue(u"qty"_s, dec("7")));
                }
                auto other = folder.openAnother();
                ASSERT_TRUE(other->exec(u"UPDATE OPITEM SET qty = 4000 WHERE tradeno = 'S1' AND goodno = 'B'"_s));
                ASSERT_TRUE(other->exec(u"DELETE FROM OPITEM WHERE tradeno = 'S1' AND goodno = 'D'"_s));
                ASSERT_TRUE(
                    other->exec(u"INSERT INTO OPITEM (tradeno, line_no, goodno, qty) VALUES ('S1', 4, 'C', 2000)"_s));
                engine::Transaction t(db());
                ASSERT_TRUE(items->prepareWholeSave(&err)) << s(err);
                ASSERT_TRUE(items->tableUpdate(true, true, &err)) << s(err);
                ASSERT_TRUE(t.commit());
                EXPECT_EQ(s(lines("S1")), s(c.stored));
                EXPECT_EQ(s(lines("S2")), s(u"1|C|5000"_s));
            }
}

TEST_F(ViewTest, RowsAreFoundByRecnoWhateverTheirKeys)
{
    // Two item rows with the same key: an update must touch exactly the row that was changed.
    engine::DataSession setup(db());
    ASSERT_TRUE(setup.useTable(u"OPITEM"_s)->append({u"S1"_s, dec("1"), u"X"_s, dec("9")}));
    engine::DataSession session(db());
    engine::ViewCursor *h = session.useView(u"OUTP_V"_s);
    ASSERT_TRUE(h);
    engine::ViewCursor *items = session.useView(u"OPITEM_V"_s, {}, Buffering::Table);
    ASSERT_TRUE(items->locate(u"goodno"_s, u"X"_s));
    const qint64 recno = items->recno();
    ASSERT_TRUE(items->setValue(u"line_no"_s, dec("3")));
    ASSERT_TRUE(items->tableUpdate(true, false));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OPITEM WHERE tradeno='S1' AND line_no=3"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT goodno FROM OPITEM WHERE recno=?"_s, {recno}).toString(), u"X"_s);
    EXPECT_EQ(db().scalar(u"SELECT goodno FROM OPITEM WHERE tradeno='S1' AND line_no=1"_s).toString(), u"A"_s);
}

TEST_F(ViewTest, FailedSaveRollsBackEverythingAndKeepsTheEntries)
{
    engine::DataSession session(db());
    engine::ViewCursor *h = session.useView(u"OUTP_V"_s);
    engine::ViewCursor *items = session.useView(u"OPITEM_V"_s, {}, Buffering::Table);
    h->appendRow();
    ASSERT_TRUE(h->setValue(u"tradeno"_s, u"S3"_s));
    items->appendRow();
    ASSERT_TRUE(items->setValue(u"tradeno"_s, u"S3"_s));
    ASSERT_TRUE(items->setValue(u"goodno"_s, u"A"_s));

    // The header goes in, then the save fails later in the same transaction.
    {
        engine::Transaction t(db());
        ASSERT_TRUE(h->tableUpdate(false, true));
        ASSERT_TRUE(items->tableUpdate(true, true));
        // e.g. a stock update refused: leave without commit
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OUTP WHERE tradeno='S3'"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OPITEM WHERE tradeno='S3'"_s).toInt(), 0);
    EXPECT_TRUE(h->isModified());
    EXPECT_TRUE(items->isModified());
    EXPECT_EQ(items->text(u"goodno"_s), u"A"_s);

    // Saving again works and finalises both buffers.
    engine::Transaction t(db());
    ASSERT_TRUE(h->tableUpdate(false, true));
    ASSERT_TRUE(items->tableUpdate(true, true));
    ASSERT_TRUE(t.commit());
    EXPECT_FALSE(h->isModified());
    EXPECT_FALSE(items->isModified());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OPITEM WHERE tradeno='S3'"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OUTP WHERE tradeno='S3'"_s).toInt(), 1);
}

// The rows of one save set different fields (one a name, one a price, one both, one an empty name), and new rows
// follow: each stored row holds exactly its own changes, whatever the rows written before it set. A row refused
// part way (another workstation changed it) leaves none of the rows before it written, and the save tried again
// stores them all.
TEST_F(ViewTest, EachRowOfASaveStoresItsOwnFieldsAndARefusedRowLeavesNoneWritten)
{
    auto stored = [&] {
        return db()
            .scalar(u"SELECT group_concat(goodno || '|' || quote(goodname) || '|' || quote(price) || '|' || "
                    u"quote(memo), ';') FROM (SELECT * FROM GOODS ORDER BY goodno)"_s)
            .toString();
    };
    const QString before = stored();
    engine::DataSession mine(db());
    engine::ViewCursor *v = mine.useView(u"GOODS_V"_s, {}, Buffering::Table);
    const struct
    {
        const char *goodno;
        QVariant name, price;
    } changes[] = {{"A", u"甲"_s, {}}, {"B", {}, dec("2.5")}, {"C", u"丙"_s, dec("3")}, {"D", u""_s, {}}};
    for (const auto &c : changes) {
        ASSERT_TRUE(v->locate(u"goodno"_s, QString::fromLatin1(c.goodno)));
        if (c.name.isValid()) {
            ASSERT_TRUE(v->setValue(u"goodname"_s, c.name));
        }
        if (c.price.isValid()) {
            ASSERT_TRUE(v->setValue(u"price"_s, c.price));
        }
    }
    v->appendRow();
    ASSERT_TRUE(v->setValue(u"goodno"_s, u"E"_s));
    ASSERT_TRUE(v->setValue(u"memo"_s, u"備註 "_s));
    v->appendRow();
    ASSERT_TRUE(v->setValue(u"goodno"_s, u"F"_s));
    ASSERT_TRUE(v->setValue(u"price"_s, dec("7.125")));

    auto other = folder.openAnother();
    ASSERT_TRUE(other->exec(u"UPDATE GOODS SET goodname = '別人的' WHERE goodno = 'D'"_s));
    const QString otherWrote = stored();
    EXPECT_NE(otherWrote, before);
    QString err;
    EXPECT_FALSE(v->tableUpdate(true, false, &err));
    EXPECT_EQ(err, u"資料已被其他使用者變更或刪除"_s);
    EXPECT_EQ(stored(), otherWrote);
    EXPECT_TRUE(v->isModified());

    ASSERT_TRUE(v->tableUpdate(true, true, &err)) << s(err);
    EXPECT_FALSE(v->isModified());
    EXPECT_EQ(s(stored()), s(u"A|'甲'|10000|''"
                             u";B|'名B'|25000|''"
                             u";C|'丙'|30000|''"
                             u";D|''|10000|''"
                             u";E|''|0|'備註'"
                             u";F|''|71250|''"_s));
}

TEST_F(ViewTest, BufferedTableEditsOneTableThroughItsBuffer)
{
    engine::DataSession session(db());
    QString err;
    engine::ViewCursor *g = session.useBufferedTable(u"GOODS"_s, {}, Buffering::Row, u"goodn"_s, &err);
    ASSERT_TRUE(g) << s(err);
    EXPECT_EQ(column(g, u"goodno"_s), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    EXPECT_TRUE(session.usesTable(u"GOODS"_s));

    // New then Undo leaves the table as it was; Edit then Undo puts the values back.
    g->appendRow();
    ASSERT_TRUE(g->setValue(u"goodno"_s, u"N"_s));
    g->tableRevert(false);
    ASSERT_TRUE(g->locate(u"goodno"_s, u"B"_s));
    ASSERT_TRUE(g->setValue(u"goodname"_s, u"改"_s));
    g->tableRevert(false);
    EXPECT_EQ(g->text(u"goodname"_s), u"名B"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS"_s).toInt(), 4);

    // A master save alone is unforced: another workstation's change of the same field makes it fail.
    ASSERT_TRUE(g->setValue(u"goodname"_s, u"我的"_s));
    auto other = folder.openAnother();
    ASSERT_TRUE(other->exec(u"UPDATE GOODS SET goodname = '別人' WHERE goodno = 'B'"_s));
    EXPECT_FALSE(g->tableUpdate(false, false, &err));
    EXPECT_EQ(g->text(u"goodname"_s), u"我的"_s);

    EXPECT_FALSE(session.useBufferedTable(u"GOODS"_s, {}, Buffering::Row, u"nosuchtag"_s, &err));
    EXPECT_FALSE(session.useBufferedTable(u"NOSUCH"_s, {}, Buffering::Row, {}, &err));
}

TEST_F(ViewTest, PagedSearchViewReadsOnlyWhatThePointerPasses)
{
    engine::DataSession setup(db());
    auto *g = setup.useTable(u"GOODS"_s);
    for (int i = 0; i < 26; ++i)
        ASSERT_TRUE(g->append({u"P%1"_s.arg(i, 2, 10, QChar(u'0')), u"名"_s}));
    engine::DataSession session(db());
    session.setVariable(u"pkeyvalue"_s, u"B"_s);
    engine::ViewCursor *sv = session.useView(u"GOODS_SV"_s, {}, Buffering::Row, true);
    ASSERT_TRUE(sv);
    sv->setFetchSize(5);
    ASSERT_TRUE(sv->requery());
    EXPECT_EQ(sv->rowsFetched(), 5);
    EXPECT_EQ(sv->rowCount(), 29); // B C D and P00…P25, counted without reading them
    EXPECT_EQ(sv->rowsFetched(), 5);

    // Moving on reads the next pages in order, without gaps or repeats.
    QStringList seen;
    for (bool ok = sv->first(); ok; ok = sv->next())
        seen << sv->text(u"goodno"_s);
    EXPECT_EQ(seen.size(), 29);
    EXPECT_EQ(seen.first(), u"B"_s);
    EXPECT_EQ(seen.last(), u"P25"_s);
    EXPECT_EQ(seen.removeDuplicates(), 0);

    ASSERT_TRUE(sv->requery());
    ASSERT_TRUE(sv->locate(u"goodno"_s, u"P12"_s));
    EXPECT_EQ(sv->position(), 15);
    ASSERT_TRUE(sv->requery());
    ASSERT_TRUE(sv->last());
    EXPECT_EQ(sv->text(u"goodno"_s), u"P25"_s);
    EXPECT_EQ(sv->rowsFetched(), 5); // the last page alone, read by key from the end

    // Views that send updates always hold every row.
    engine::ViewCursor *v = session.useView(u"GOODS_V"_s, {}, Buffering::Table);
    v->setFetchSize(5);
    ASSERT_TRUE(v->requery());
    EXPECT_EQ(v->rowsFetched(), 30);
}

// A new row written inside an open transaction and changed again before the commit: the second write
// changes the row the first one inserted, whichever buffering the view has.
TEST_F(ViewTest, NewRowChangedAgainInsideTheTransactionIsStoredOnce)
{
    for (Buffering buffering : {Buffering::Row, Buffering::Table}) {
        SCOPED_TRACE(int(buffering));
        engine::DataSession session(db());
        engine::ViewCursor *h = session.useView(u"OUTP_V"_s, {}, buffering);
        h->appendRow();
        ASSERT_TRUE(h->setValue(u"tradeno"_s, u"S3"_s));
        ASSERT_TRUE(h->setValue(u"ctmno"_s, u"A"_s));
        engine::Transaction t(db());
        QString err;
        ASSERT_TRUE(h->tableUpdate(true, true, &err)) << s(err);
        ASSERT_TRUE(h->setValue(u"ctmno"_s, u"B"_s));
        ASSERT_TRUE(h->tableUpdate(true, false, &err)) << s(err);
        ASSERT_TRUE(t.commit());
        EXPECT_FALSE(h->isModified());
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OUTP WHERE tradeno='S3'"_s).toInt(), 1);
        EXPECT_EQ(db().scalar(u"SELECT ctmno FROM OUTP WHERE tradeno='S3'"_s).toString().trimmed(), u"B"_s);
        ASSERT_TRUE(h->requery());
        EXPECT_EQ(column(h, u"tradeno"_s), (QStringList{u"S1"_s, u"S2"_s, u"S3"_s}));
        db().exec(u"DELETE FROM OUTP WHERE tradeno='S3'"_s);
    }
}

// A new row written inside an open transaction and deleted before its end, whichever buffering the view
// has: deleted and written again, or deleted and written only after the commit, or rolled back. Nothing of it
// stays stored, and the count holds.
TEST_F(ViewTest, NewRowDeletedInsideTheTransactionIsNotStored)
{
    struct Case
    {
        bool writtenAgain, committed;
        int storedAtTheEnd;
    };
    for (Buffering buffering : {Buffering::Row, Buffering::Table}) {
        for (const Case &c : {Case{true, true, 0}, Case{false, true, 1}, Case{true, false, 0}}) {
            SCOPED_TRACE(testing::Message()
                         << int(buffering) << " written again " << c.writtenAgain << " committed " << c.committed);
            engine::DataSession session(db());
            engine::ViewCursor *h = session.useView(u"OUTP_V"_s, {}, buffering);
            const qint64 before = h->rowCount();
            h->appendRow();
            ASSERT_TRUE(h->setValue(u"tradeno"_s, u"S3"_s));
            QString err;
            {
                engine::Transaction t(db());
                ASSERT_TRUE(h->tableUpdate(true, true, &err)) << s(err);
                ASSERT_TRUE(h->deleteRow(&err)) << s(err);
                if (c.writtenAgain) {
                    ASSERT_TRUE(h->tableUpdate(true, false, &err)) << s(err);
                }
                if (c.committed) {
                    ASSERT_TRUE(t.commit());
                }
            }
            EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OUTP WHERE tradeno='S3'"_s).toInt(), c.storedAtTheEnd);
            EXPECT_EQ(h->rowCount(), before);
            // A delete not yet written stays to be written.
            ASSERT_TRUE(h->tableUpdate(true, false, &err)) << s(err);
            EXPECT_FALSE(h->isModified());
            EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OUTP WHERE tradeno='S3'"_s).toInt(), 0);
            EXPECT_EQ(h->rowCount(), before);
            ASSERT_TRUE(h->requery());
            EXPECT_EQ(column(h, u"tradeno"_s), (QStringList{u"S1"_s, u"S2"_s}));
        }
    }
}

// A stored row changed, written, and changed again inside one transaction: the second write checks the row
// against the first one (not against what was read, nor against the entries a revert after that write brought back:
// the table still holds the write), and a change not written before the commit stays to be written.
TEST_F(ViewTest, StoredRowChangedAgainInsideTheTransactionIsWrittenAgain)
{
    struct Case
    {
        bool writtenAgain, revertedBetween;
    };
    for (Buffering buffering : {Buffering::Row, Buffering::Table}) {
        for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
            const bool writtenAgain = c.writtenAgain;
            SCOPED_TRACE(testing::Message()
                         << int(buffering) << " written again " << writtenAgain << " reverted " << c.revertedBetween);
            engine::DataSession session(db());
            engine::ViewCursor *h = session.useView(u"OUTP_V"_s, {}, buffering);
            ASSERT_TRUE(h->first());
            QString err;
            {
                engine::Transaction t(db());
                ASSERT_TRUE(h->setValue(u"ctmno"_s, u"X"_s));
                ASSERT_TRUE(h->tableUpdate(true, false, &err)) << s(err);
                if (c.revertedBetween) {
                    h->tableRevert(true);
                    EXPECT_EQ(h->text(u"ctmno"_s).trimmed(), u"A"_s); // the entries as read
                }
                ASSERT_TRUE(h->setValue(u"ctmno"_s, u"Y"_s));
                if (writtenAgain) {
                    ASSERT_TRUE(h->tableUpdate(true, false, &err)) << s(err);
                }
                ASSERT_TRUE(t.commit());
            }
            auto stored = [&] {
                return db().scalar(u"SELECT ctmno FROM OUTP WHERE tradeno='S1'"_s).toString().trimmed();
            };
            EXPECT_EQ(stored(), writtenAgain ? u"Y"_s : u"X"_s);
            EXPECT_EQ(h->isModified(), !writtenAgain);
            ASSERT_TRUE(h->tableUpdate(true, false, &err)) << s(err);
            EXPECT_EQ(stored(), u"Y"_s);
            EXPECT_FALSE(h->isModified());
            ASSERT_TRUE(db().exec(u"UPDATE OUTP SET ctmno='A' WHERE tradeno='S1'"_s));
        }
    }
}

// Many new rows at once (appendRows, an import's lines) against the same values set one by one: every field of every
// row the same value of the same type, read as the empty row, the last row current; a text met again and a figure
// equal to the one before share the value made for the first, which must not change what any row holds.
TEST_F(ViewTest, RowsAppendedTogetherHoldWhatSettingEachValueGives)
{
    engine::DataSession together(db()), oneByOne(db());
    engine::ViewCursor *a = together.useView(u"GOODS_V"_s, {}, Buffering::Table);
    engine::ViewCursor *b = oneByOne.useView(u"GOODS_V"_s, {}, Buffering::Table);
    const QStringList names{u"goodno"_s, u"goodname"_s, u"price"_s, u"qty"_s,
                            u"indate"_s, u"active"_s,   u"memo"_s,  u"cnt"_s};
    std::vector<int> fields;
    for (const QString &n : names)
        fields.push_back(a->fieldIndex(n));
    const QString wide =
        u"寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃"_s; // 44 bytes: cut at 40, never inside a character
    const std::vector<QVariantList> rows{
        {u"E"_s, wide, dec("1.5"), 2, QDate(2026, 12, 30), true, u"備註"_s, 7},
        {u"E"_s, wide, dec("1.50"), u"3.25"_s, u"2026-01-02"_s, false, QString(), dec("2.6")},
        {u"F"_s, QString(), dec("1.50"), dec("-0.001"), QVariant(), 1, u""_s, u"12"_s},
        {QString(), u""_s, 0, QVariant(), QDate(), QVariant(), QVariant(), qlonglong(-5)},
        {u"E"_s, u"名E"_s, u"7.12345"_s, dec("3.25"), u""_s, u"T"_s, u"備註"_s, 7},
        // figures at their fields' decimals, taken into the rows as they are: again, then at other decimals
        {u"G"_s, u"名G"_s, dec("2.5000"), dec("-3.250"), QDate(2026, 12, 30), true, u"備註"_s, 7},
        {u"G"_s, u"名G"_s, dec("2.5000"), dec("-3.250"), QDate(2026, 12, 30), true, u"備註"_s, 7},
        {u"H"_s, QString(), dec("2.50"), dec("-3.25"), QVariant(), false, QString(), 0},
    };
    std::vector<QVariant> values;
    for (const QVariantList &row : rows)
        values.insert(values.end(), row.begin(), row.end());
    QString err;
    ASSERT_TRUE(a->appendRows(fields, values, &err)) << s(err);
    for (const QVariantList &row : rows) {
        b->appendRow();
        for (size_t i = 0; i < fields.size(); ++i)
            ASSERT_TRUE(b->setValue(fields[i], row.at(qsizetype(i)), &err)) << s(err);
    }
    EXPECT_EQ(a->position(), b->position());
    ASSERT_EQ(a->rowCount(), b->rowCount());
    for (bool ok = a->first() && b->first(); ok; ok = a->next() && b->next())
        for (int i = 0; i < int(a->fields().size()); ++i) {
            const QString at = a->text(u"goodno"_s) + u'.' + a->fields()[size_t(i)].name;
            EXPECT_EQ(a->value(i), b->value(i)) << s(at);
            EXPECT_EQ(a->value(i).metaType(), b->value(i).metaType()) << s(at);
            EXPECT_EQ(a->value(i).toString().isNull(), b->value(i).toString().isNull()) << s(at);
            EXPECT_EQ(a->originalValue(i), b->originalValue(i)) << s(at);
        }
    ASSERT_TRUE(a->tableUpdate(true, false, &err)) << s(err);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM GOODS WHERE goodno = 'E'"_s).toLongLong(), 3);
    EXPECT_EQ(db().scalar(u"SELECT price FROM GOODS WHERE goodno = 'F'"_s).toLongLong(), 15000);
}

// A value that does not fit is refused with setValue's own message, and no row of the call is added; a view buffering
// by row writes each appended row as the next one comes, as appending them one by one does.
TEST_F(ViewTest, RowsAppendedTogetherAreRefusedWholeAndWrittenByRowAsOneByOne)
{
    engine::DataSession session(db());
    engine::ViewCursor *v = session.useView(u"GOODS_V"_s, {}, Buffering::Table);
    const std::vector<int> fields{v->fieldIndex(u"goodno"_s), v->fieldIndex(u"price"_s)};
    ASSERT_TRUE(v->locate(u"goodno"_s, u"C"_s));
    struct
    {
        const char *why;
        std::vector<int> fields;
        std::vector<QVariant> values;
        QVariant refused; // what setValue refuses with the same message; invalid for a message of the call's own
    } cases[] = {
        {"too wide", fields, {u"E"_s, dec("1"), u"F"_s, dec("1234567890")}, dec("1234567890")},
        // at the field's four decimals, after one that fits there and is taken into its row as it is
        {"too wide at the field's decimals",
         fields,
         {u"E"_s, dec("123456789.0000"), u"F"_s, dec("-123456789.0000")},
         dec("-123456789.0000")},
        {"not a number", fields, {u"E"_s, u"1,5"_s}, u"1,5"_s},
        {"half a row", fields, {u"E"_s, dec("1"), u"F"_s}, {}},
        {"no such field", {fields[0], 99}, {u"E"_s, dec("1")}, {}},
    };
    for (const auto &c : cases) {
        QString err, setValueErr;
        EXPECT_FALSE(v->appendRows(c.fields, c.values, &err)) << c.why;
        EXPECT_FALSE(err.isEmpty()) << c.why;
        if (c.refused.isValid()) {
            EXPECT_FALSE(v->setValue(fields[1], c.refused, &setValueErr)) << c.why;
            EXPECT_EQ(s(err), s(setValueErr)) << c.why;
        }
        EXPECT_EQ(v->rowCount(), 4) << c.why;
        EXPECT_EQ(v->text(u"goodno"_s).trimmed(), u"C"_s) << c.why;
        EXPECT_FALSE(v->isModified()) << c.why;
    }

    engine::DataSession byRow(db());
    engine::ViewCursor *r = byRow.useView(u"GOODS_V"_s, {}, Buffering::Row);
    QString err;
    ASSERT_TRUE(r->appendRows(fields, {u"E"_s, dec("1"), u"F"_s, dec("2"), u"G"_s, dec("3")}, &err)) << s(err);
    EXPECT_EQ(
        db().scalar(u"SELECT group_concat(goodno, '') FROM (SELECT goodno FROM GOODS ORDER BY goodno)"_s).toString(),
        u"ABCDEF"_s); // the last row still the current one's change
    EXPECT_EQ(r->text(u"goodno"_s).trimmed(), u"G"_s);
    EXPECT_TRUE(r->isRowModified());
    ASSERT_TRUE(r->first());
    EXPECT_EQ(db().scalar(u"SELECT price FROM GOODS WHERE goodno = 'G'"_s).toLongLong(), 30000);
}

// A value normalized once and set on every row (setNormalized, a preparation's header values copied into each line)
// against setValue of the value it came from on each: the same values of the same type, the same originals kept for
// the conflict check and the revert, the same rows stored; an appended row as a stored one. Refused only where
// setValue is refused before normalizing: a field the view lacks, no current row.
TEST_F(ViewTest, AValueNormalizedOnceIsSetAsSettingItOnEachRowSetsIt)
{
    engine::DataSession once(db()), each(db());
    engine::ViewCursor *a = once.useView(u"GOODS_V"_s, {}, Buffering::Table);
    engine::ViewCursor *b = each.useView(u"GOODS_V"_s, {}, Buffering::Table);
    const QString wide = u"寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃寄櫃"_s; // cut at 40 bytes
    const std::vector<std::pair<QString, QVariant>> set{
        {u"goodname"_s, wide}, {u"price"_s, dec("2.5")}, {u"qty"_s, u"3.25"_s}, {u"indate"_s, u"2026-12-30"_s},
        {u"active"_s, 1},      {u"memo"_s, u"備註"_s},   {u"cnt"_s, dec("7")}};
    std::vector<std::pair<int, QVariant>> normalized;
    for (const auto &[name, value] : set) {
        const int at = a->fieldIndex(name);
        QVariant n;
        QString err;
        ASSERT_TRUE(engine::normalize(value, a->fields()[size_t(at)], &n, &err)) << s(err);
        normalized.push_back({at, n});
    }
    a->appendRow();
    b->appendRow();
    QString err;
    for (engine::ViewCursor *v : {a, b})
        ASSERT_TRUE(v->setValue(v->fieldIndex(u"goodno"_s), u"E"_s, &err)) << s(err);
    for (bool ok = a->first() && b->first(); ok; ok = a->next() && b->next())
        for (size_t i = 0; i < set.size(); ++i) {
            ASSERT_TRUE(a->setNormalized(normalized[i].first, normalized[i].second, &err)) << s(err);
            ASSERT_TRUE(b->setValue(normalized[i].first, set[i].second, &err)) << s(err);
        }
    for (bool ok = a->first() && b->first(); ok; ok = a->next() && b->next()) {
        EXPECT_EQ(a->isRowModified(), b->isRowModified());
        for (int i = 0; i < int(a->fields().size()); ++i) {
            const QString at = a->text(u"goodno"_s) + u'.' + a->fields()[size_t(i)].name;
            EXPECT_EQ(a->value(i), b->value(i)) << s(at);
            EXPECT_EQ(a->value(i).metaType(), b->value(i).metaType()) << s(at);
            EXPECT_EQ(a->originalValue(i), b->originalValue(i)) << s(at);
        }
    }
    const QString stored =
        u"SELECT group_concat(goodno || goodname || price || qty || indate || active || memo || cnt, "
        u"'/') FROM (SELECT * FROM GOODS ORDER BY goodno)"_s;
    ASSERT_TRUE(a->tableUpdate(true, false, &err)) << s(err);
    const QString byOnce = db().scalar(stored).toString();
    ASSERT_TRUE(a->first());
    EXPECT_EQ(a->text(u"goodname"_s), engine::big5::cut(wide, 40));
    // The other session writes the same over the first one's rows, the new row of its own beside them.
    ASSERT_TRUE(b->tableUpdate(true, true, &err)) << s(err);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM GOODS WHERE goodno = 'E'"_s).toLongLong(), 2);
    ASSERT_TRUE(db().exec(u"DELETE FROM GOODS WHERE recno = (SELECT max(recno) FROM GOODS)"_s));
    EXPECT_EQ(db().scalar(stored).toString(), byOnce);

    // A changed row reverts to what was read.
    ASSERT_TRUE(a->requery());
    ASSERT_TRUE(a->locate(u"goodno"_s, u"C"_s));
    const QVariant before = a->value(normalized[1].first);
    ASSERT_TRUE(a->setNormalized(normalized[1].first, dec("9.0000")));
    a->tableRevert(false);
    EXPECT_EQ(a->value(normalized[1].first), before);

    EXPECT_FALSE(a->setNormalized(-1, u"E"_s, &err));
    EXPECT_FALSE(a->setNormalized(int(a->fields().size()), u"E"_s, &err));
    while (a->next()) {
    }
    ASSERT_TRUE(a->eof());
    QString setValueErr;
    EXPECT_FALSE(a->setNormalized(normalized[0].first, normalized[0].second, &err));
    EXPECT_FALSE(a->setValue(normalized[0].first, set[0].second, &setValueErr));
    EXPECT_EQ(s(err), s(setValueErr));
}

// A value read in place (heldValue, a walk reading every line's figures) is the value value() gives, of the same
// type, on stored, changed and appended rows, in a view buffered by table and by row; where value() makes one up
// (no such field, no current row) and on a table cursor there is none.
TEST_F(ViewTest, AValueReadInPlaceIsTheValueTheRowHolds)
{
    for (const Buffering buffering : {Buffering::Table, Buffering::Row}) {
        SCOPED_TRACE(buffering == Buffering::Table ? "by table" : "by row");
        engine::DataSession session(db());
        engine::ViewCursor *v = session.useView(u"GOODS_V"_s, {}, buffering);
        const int price = v->fieldIndex(u"price"_s);
        QString err;
        ASSERT_TRUE(v->first());
        ASSERT_TRUE(v->setValue(price, dec("7.5"), &err)) << s(err);
        if (buffering == Buffering::Table) {
            v->appendRow();
            ASSERT_TRUE(v->setValue(v->fieldIndex(u"goodno"_s), u"E"_s, &err)) << s(err);
        }
        int rows = 0;
        for (bool more = v->first(); more; more = v->next(), ++rows)
            for (int i = 0; i < int(v->fields().size()); ++i) {
                const QString at = v->text(u"goodno"_s) + u'.' + v->fields()[size_t(i)].name;
                const QVariant *held = v->heldValue(i);
                ASSERT_NE(held, nullptr) << s(at);
                EXPECT_EQ(*held, v->value(i)) << s(at);
                EXPECT_EQ(held->metaType(), v->value(i).metaType()) << s(at);
            }
        EXPECT_EQ(rows, buffering == Buffering::Table ? 5 : 4);
        ASSERT_TRUE(v->first());
        EXPECT_EQ(*v->heldValue(price), QVariant::fromValue(dec("7.5000"))) << "the change, not what was read";
        EXPECT_EQ(v->heldValue(-1), nullptr);
        EXPECT_EQ(v->heldValue(int(v->fields().size())), nullptr);
        while (v->next()) {
        }
        ASSERT_TRUE(v->eof());
        EXPECT_EQ(v->heldValue(price), nullptr);
        v->tableRevert(true);
    }
    engine::DataSession session(db());
    engine::TableCursor *goods = session.useTable(u"GOODS"_s);
    ASSERT_TRUE(goods && goods->first());
    EXPECT_EQ(goods->heldValue(0), nullptr);
}

// A blank text is stored as the empty text, never NULL nor the text bound before it through the same statement: rows
// written one after another alternate blank and filled names, and a blank parameter finds the blank rows.
TEST_F(ViewTest, BlankTextsAreStoredAndLookedUpAsTheEmptyText)
{
    engine::DataSession session(db());
    engine::ViewCursor *v = session.useView(u"GOODS_V"_s, {}, Buffering::Table);
    const int goodno = v->fieldIndex(u"goodno"_s), goodname = v->fieldIndex(u"goodname"_s),
              memo = v->fieldIndex(u"memo"_s);
    QString err;
    for (const char *no : {"E", "F", "G", "H"}) {
        v->appendRow();
        const bool blank = no[0] == 'F' || no[0] == 'H';
        ASSERT_TRUE(v->setValue(goodno, QString::fromLatin1(no), &err)) << s(err);
        ASSERT_TRUE(v->setValue(goodname, blank ? u"   "_s : u"名"_s + QString::fromLatin1(no), &err)) << s(err);
        ASSERT_TRUE(v->setValue(memo, blank ? QString() : u"備註"_s, &err)) << s(err);
    }
    ASSERT_TRUE(v->tableUpdate(true, false, &err)) << s(err);
    EXPECT_EQ(db().scalar(u"SELECT group_concat(goodno || ':' || typeof(goodname) || ':' || goodname || ':' || "
                          u"typeof(memo) || ':' || memo, ' ') FROM (SELECT * FROM GOODS WHERE goodno > 'D' "
                          u"ORDER BY goodno)"_s)
                  .toString(),
              u"E:text:名E:text:備註 F:text::text: G:text:名G:text:備註 H:text::text:"_s);
    EXPECT_EQ(
        db().scalar(u"SELECT group_concat(goodno, '') FROM GOODS WHERE goodname = ? AND memo = ?"_s, {QString(), u""_s})
            .toString(),
        u"FH"_s);
}
