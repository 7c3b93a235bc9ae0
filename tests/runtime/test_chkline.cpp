/*
 * Tests runtime::chkline, which puts a cursor's rows in order of a line-number field and renumbers
 * them from 1 without gaps. The fixture builds a fresh table and an updatable view on it for each
 * test. store() writes rows straight to the table, rows() reads what a cursor shows, and stored()
 * reads what the table holds, so a test can tell buffered changes from written ones. With the
 * table-buffered view, the new numbers reach the table only through tableUpdate; with the plain
 * table cursor they are there as soon as chkline returns.
 */
#include "runtime/chkline.h"
#include "support/datafolder.h"

#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// A voucher line table and its table-buffered detail view (in file order, as the lines were entered).
class ChklineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using engine::FieldType;
        engine::TableDef t{u"VLINE"_s,
                           {{u"accno"_s, FieldType::Char, 10, 0},
                            {u"line_no"_s, FieldType::Numeric, 5, 0},
                            {u"note"_s, FieldType::Char, 20, 0}}};
        engine::ViewDef v;
        v.name = u"VLINE_V"_s;
        // Sorted by recno and not by line_no, so a changed row order comes from chkline and not
        // from the query.
        v.sql = u"SELECT VLINE.* FROM VLINE WHERE accno = ? ORDER BY recno"_s;
        v.parameters = {u"paccno"_s};
        v.baseTable = u"VLINE"_s;
        v.keyFields = {u"accno"_s, u"line_no"_s};
        v.sendUpdates = true;
        QString error;
        ASSERT_TRUE(db().createTable(u"ST"_s, t, &error)) << error.toStdString();
        ASSERT_TRUE(db().createView(u"ST"_s, v, &error)) << error.toStdString();
        // Fills the view's parameter, so it has to be set before a test opens the view; only
        // voucher V1 is then selected.
        session.setVariable(u"paccno"_s, u"V1"_s);
    }

    engine::Database &db() { return folder.db(); }

    void store(const QString &accno, int line, const QString &note)
    {
        // A session of its own, gone on return, so the row does not pass through the cursors of
        // `session`.
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"VLINE"_s);
        QString error;
        ASSERT_TRUE(t->append({accno, line, note}, &error)) << error.toStdString();
    }

    // "line:note" of the cursor's rows in order.
    static QStringList rows(engine::Cursor &c)
    {
        QStringList out;
        // Walks the cursor off its last row; a caller that needs a position afterwards must move
        // it again.
        for (bool more = c.first(); more; more = c.next())
            out << c.number(u"line_no"_s).toString(0) + u':' + c.text(u"note"_s);
        return out;
    }

    QStringList stored(const QString &accno)
    {
        QStringList out;
        // Plain SQL past every cursor buffer, in recno order, so the physical order of the rows is
        // checked too.
        engine::Statement s = db().prepare(u"SELECT line_no, note FROM VLINE WHERE accno = ? ORDER BY recno"_s);
        s.bindAll({accno});
        while (s.step())
            out << QString::number(sqlite3_column_int64(s.get(), 0)) + u':' +
                       QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 1)));
        return out;
    }

    // Declared before `session`, which uses its database: members are destroyed in reverse order,
    // so the session goes first.
    testsupport::TempDataFolder folder;
    engine::DataSession session{folder.db(), u"voucher"_s};
};

TEST_F(ChklineTest, GapsClosedAndEqualNumbersKeepTheirOrder)
{
    store(u"V1"_s, 3, u"a"_s);
    store(u"V1"_s, 7, u"b"_s);
    store(u"V1"_s, 10, u"c"_s);
    // The second 7 is entered after 10. Sorted, the lines are 3 a, 7 b, 7 d, 10 c and become 1 to
    // 4, with b still ahead of d.
    store(u"V1"_s, 7, u"d"_s);
    store(u"V2"_s, 5, u"other voucher"_s);
    engine::ViewCursor *v = session.useView(u"VLINE_V"_s, u"vline_v"_s, engine::Buffering::Table);
    ASSERT_TRUE(v);

    QString error;
    ASSERT_TRUE(runtime::chkline(session, u"vline_v"_s, u"line_no"_s, &error)) << error.toStdString();
    EXPECT_EQ(rows(*v), (QStringList{u"1:a"_s, u"2:b"_s, u"3:d"_s, u"4:c"_s}));
    v->first();
    EXPECT_EQ(v->position(), 0);

    // Nothing reached the table before the save commits; then the old lines go and the new ones come.
    EXPECT_EQ(stored(u"V1"_s), (QStringList{u"3:a"_s, u"7:b"_s, u"10:c"_s, u"7:d"_s}));
    engine::Transaction save(db());
    ASSERT_TRUE(v->tableUpdate(true, false, &error)) << error.toStdString();
    ASSERT_TRUE(save.commit());
    // Numbers changed in place would read 1:a, 2:b, 4:c, 3:d here, since c was entered before d.
    EXPECT_EQ(stored(u"V1"_s), (QStringList{u"1:a"_s, u"2:b"_s, u"3:d"_s, u"4:c"_s}));
    EXPECT_EQ(stored(u"V2"_s), (QStringList{u"5:other voucher"_s}));
}

TEST_F(ChklineTest, LinesAddedOutOfOrderInTheBuffer)
{
    engine::ViewCursor *v = session.useView(u"VLINE_V"_s, u"vline_v"_s, engine::Buffering::Table);
    ASSERT_TRUE(v);
    // Neither row is in the table yet, so the sorting has to work on rows that exist only in the
    // buffer.
    for (const auto &[line, note] : {std::pair{2, u"second"_s}, std::pair{1, u"first"_s}}) {
        v->appendRow();
        v->setValue(u"accno"_s, u"V1"_s);
        v->setValue(u"line_no"_s, line);
        v->setValue(u"note"_s, note);
    }
    ASSERT_TRUE(runtime::chkline(session, u"vline_v"_s, u"line_no"_s));
    EXPECT_EQ(rows(*v), (QStringList{u"1:first"_s, u"2:second"_s}));
    QString error;
    ASSERT_TRUE(v->tableUpdate(true, false, &error)) << error.toStdString();
    EXPECT_EQ(stored(u"V1"_s), (QStringList{u"1:first"_s, u"2:second"_s}));
}

TEST_F(ChklineTest, EmptyDetailAndErrors)
{
    engine::ViewCursor *v = session.useView(u"VLINE_V"_s, u"vline_v"_s, engine::Buffering::Table);
    ASSERT_TRUE(v);
    // No rows is a success, not an error.
    EXPECT_TRUE(runtime::chkline(session, u"vline_v"_s, u"line_no"_s));
    EXPECT_EQ(v->rowCount(), 0);
    QString error;
    // An unknown field fails even though there is no row to renumber.
    EXPECT_FALSE(runtime::chkline(session, u"vline_v"_s, u"nosuch"_s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(runtime::chkline(session, u"notopen"_s, u"line_no"_s, &error));
}

TEST_F(ChklineTest, OnATableCursorAtOnce)
{
    store(u"V1"_s, 20, u"x"_s);
    store(u"V1"_s, 5, u"y"_s);
    store(u"V1"_s, 5, u"z"_s);
    engine::TableCursor *t = session.useTable(u"VLINE"_s, u"vline"_s);
    ASSERT_TRUE(t);
    QString error;
    ASSERT_TRUE(runtime::chkline(session, u"vline"_s, u"line_no"_s, &error)) << error.toStdString();
    // Read with no tableUpdate before it: 20, 5, 5 has become 3, 1, 2, and the rows lie in the new
    // order.
    EXPECT_EQ(stored(u"V1"_s), (QStringList{u"1:y"_s, u"2:z"_s, u"3:x"_s}));
    EXPECT_EQ(t->text(u"note"_s), u"y"_s); // left on the first row
}

} // namespace
