/*
 * Checks the look-up functions that find a row by one, two or three keys and return a field or an
 * expression of it. One family works on an alias open in a session and moves that alias's cursor,
 * so later steps can depend on where an earlier look-up left it. The other family takes the
 * database and a table name and needs no open alias. The fixture fills CTM, DGOODS and OUTP with a
 * few rows whose values make the different matching rules tell apart. The last test narrows an
 * open view to a start key through Showinit.
 */
#include "runtime/lookups.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include "database/builders.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

// Built from text so that the decimals are exact: dec("100.5") equals Decimal(1005, 1).
QVariant dec(const char *text)
{
    return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text)));
}

// QVariant gives a default Decimal when its content cannot be converted to one.
Decimal toDec(const QVariant &v)
{
    return v.value<Decimal>();
}

// The main database with a few customers, warehouse stock rows and sales.
class LookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(database::_indexst(db(), {}, &error)) << error.toStdString();
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s},
                       {u"ctmname"_s, u"甲公司"_s},
                       {u"debt"_s, dec("100.5")},
                       {u"datadate"_s, QDate(2025, 3, 7)}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"乙公司"_s}});
        // The two C003 rows stand in the file in the opposite of their name order, so the row
        // found tells which order was in use.
        add(u"CTM"_s, {{u"ctmno"_s, u"C003"_s}, {u"ctmname"_s, u"Z first in file"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C003"_s}, {u"ctmname"_s, u"A second in file"_s}});
        add(u"DGOODS"_s, {{u"stno"_s, u"A01"_s}, {u"goodno"_s, u"G1"_s}, {u"quantity"_s, dec("5")}});
        add(u"DGOODS"_s, {{u"stno"_s, u"A02"_s}, {u"goodno"_s, u"G1"_s}, {u"quantity"_s, dec("7.5")}});
        // Each warehouse number equals its quantity, so a result shows how many rows were read.
        for (int i = 1; i <= 5; ++i)
            add(u"DGOODS"_s, {{u"stno"_s, u"W%1"_s.arg(i)}, {u"goodno"_s, u"G5"_s}, {u"quantity"_s, i}});
        add(u"OUTP"_s, {{u"tradeno"_s, u"T1"_s},
                        {u"ctmno"_s, u"C001"_s},
                        {u"tamount"_s, dec("100")},
                        {u"moneypay"_s, dec("30")},
                        {u"discount"_s, dec("5.25")}});
    }

    engine::Database &db() { return folder.db(); }

    void add(const QString &table, const QVariantMap &values) { testsupport::addRecord(db(), table, values); }

    // The alias is the table name in lower case, which is what the tests pass to the look-ups.
    // EXPECT is used because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    engine::TableCursor *open(const QString &table)
    {
        engine::TableCursor *t = session.useTable(table, table.toLower());
        EXPECT_TRUE(t);
        return t;
    }

    testsupport::ScopedRuntimeState state;
    testsupport::TempDataFolder folder;
    // Built from folder, so it must be declared after it; members are destroyed in reverse order,
    // which ends the session before its database goes.
    engine::DataSession session{folder.db(), u"window"_s};
};

TEST_F(LookupTest, KeyComparisonIsExactApartFromTrailingBlanks)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"100"_s}, {u"ctmname"_s, u"numeric code"_s}});
    add(u"CTM"_s, {{u"ctmno"_s, QString()}, {u"ctmname"_s, u"blank code"_s}});
    // The same cursor that the look-ups move through the alias "ctm", so eof() below shows where
    // they left it.
    engine::TableCursor *ctm = open(u"CTM"_s);
    ctm->setOrder(u"ctmn"_s);
    struct Case
    {
        QVariant key;
        QString name; // empty: not found
    };
    // The key with the X is eleven characters long. Cut to the ten of the field it would equal
    // C001, so it has to be refused by its width. The number 0 becomes the text "0", which is not
    // blank.
    const Case cases[] = {
        {u"C001"_s, u"甲公司"_s},      {u"C001      "_s, u"甲公司"_s},  // trailing blanks
        {u"C00"_s, QString()},                                          // a prefix of a code
        {u"c001"_s, QString()},                                         // letter case counts
        {u" C001"_s, QString()},                                        // a leading blank counts
        {u"C001      X"_s, QString()},                                  // wider than the field: never cut to fit
        {QString(), u"blank code"_s},                                   // a blank key finds the blank code
        {u"   "_s, u"blank code"_s},   {dec("100"), u"numeric code"_s}, // a number as a code is its digits
        {dec("0"), QString()},                                          // never the blank code
    };
    for (const Case &c : cases) {
        const QVariant v = runtime::getfldname(session, c.key, u"ctm"_s, u"ctmno"_s, u"ctmname"_s);
        const std::string label = c.key.toString().toStdString();
        if (!c.name.isEmpty()) {
            // A text field comes at its full width, trailing blanks kept.
            EXPECT_EQ(v.toString(), engine::big5::pad(c.name, 50)) << label;
            EXPECT_FALSE(ctm->eof()) << label;
        } else {
            EXPECT_EQ(v, QVariant(QString())) << label;
            EXPECT_TRUE(ctm->eof()) << label; // left past the last row
        }
    }
}

// The empty value is an empty text for a character field, zero for a number and an invalid date
// for a date.
TEST_F(LookupTest, NoMatchGivesTheEmptyValueOfTheFieldsType)
{
    open(u"CTM"_s);
    EXPECT_EQ(runtime::getfldname(session, u"C999"_s, u"ctm"_s, u"ctmno"_s, u"ctmname"_s), QVariant(QString()));
    EXPECT_EQ(toDec(runtime::getfldname(session, u"C999"_s, u"ctm"_s, u"ctmno"_s, u"debt"_s)), Decimal());
    EXPECT_FALSE(runtime::getfldname(session, u"C999"_s, u"ctm"_s, u"ctmno"_s, u"datadate"_s).toDate().isValid());
    // Found: the values in their types.
    EXPECT_EQ(toDec(runtime::getfldname(session, u"C001"_s, u"ctm"_s, u"ctmno"_s, u"debt"_s)), Decimal(1005, 1));
    EXPECT_EQ(runtime::getfldname(session, u"C001"_s, u"ctm"_s, u"ctmno"_s, u"datadate"_s).toDate(), QDate(2025, 3, 7));
    // getname is getfldname under the counter count's name.
    EXPECT_EQ(toDec(runtime::getname(session, u"C999"_s, u"ctm"_s, u"ctmno"_s, u"debt"_s)), Decimal());
    EXPECT_FALSE(runtime::getname(session, u"C999"_s, u"ctm"_s, u"ctmno"_s, u"datadate"_s).toDate().isValid());
    EXPECT_EQ(runtime::getname(session, u"C001"_s, u"ctm"_s, u"ctmno"_s, u"datadate"_s).toDate(), QDate(2025, 3, 7));
    // getname1 and getname2 give an empty text for every type when nothing matches.
    for (const QString &field : {u"ctmname"_s, u"debt"_s, u"datadate"_s}) {
        EXPECT_EQ(runtime::getname1(session, u"C999"_s, u"ctm"_s, u"ctmno"_s, field), QVariant(QString()));
        EXPECT_EQ(runtime::getname2(session, u"C999"_s, u"ctm"_s, u"ctmno"_s, field), QVariant(QString()));
    }
    // A missing alias or field finds nothing (a caller's programming error, logged).
    EXPECT_EQ(runtime::getfldname(session, u"C001"_s, u"nosuch"_s, u"ctmno"_s, u"ctmname"_s), QVariant(QString()));
    EXPECT_EQ(runtime::getname1(session, u"C001"_s, u"ctm"_s, u"nosuch"_s, u"ctmname"_s), QVariant(QString()));
}

TEST_F(LookupTest, FirstMatchInTheCurrentOrderAndNeverADeletedRow)
{
    engine::TableCursor *ctm = open(u"CTM"_s);
    ctm->setOrder(u"ctmn"_s); // code order, then file order
    EXPECT_EQ(runtime::getname1(session, u"C003"_s, u"ctm"_s, u"ctmno"_s, u"ctmname"_s).toString().trimmed(),
              u"Z first in file"_s);
    // The order of the alias decides between rows with equal codes: by name, "A second" comes
    // before "Z first".
    ctm->setOrder(u"ctmm"_s); // name order
    EXPECT_EQ(runtime::getname1(session, u"C003"_s, u"ctm"_s, u"ctmno"_s, u"ctmname"_s).toString().trimmed(),
              u"A second in file"_s);

    // The look-up left the alias on the found row; deleting it leaves the other row with that code.
    QString error;
    // Works on the row the look-up has just found, so nothing may move the cursor between the two
    // calls.
    ASSERT_TRUE(ctm->deleteRow(&error)) << error.toStdString();
    EXPECT_EQ(runtime::getname1(session, u"C003"_s, u"ctm"_s, u"ctmno"_s, u"ctmname"_s).toString().trimmed(),
              u"Z first in file"_s);
    // The look-up above has moved to the remaining row, so this deletes the other C003 and leaves
    // none.
    ASSERT_TRUE(ctm->deleteRow(&error));
    EXPECT_EQ(runtime::getname1(session, u"C003"_s, u"ctm"_s, u"ctmno"_s, u"ctmname"_s), QVariant(QString()));
}

// The key values come in the same order as the key fields after the alias, and both must match on
// one row: G1 is in two warehouses, and the second key picks 5 or 7.5.
TEST_F(LookupTest, WarehouseStockOnTwoKeys)
{
    open(u"DGOODS"_s);
    struct Case
    {
        QString goods, warehouse;
        Decimal quantity;
    };
    const Case cases[] = {
        {u"G1"_s, u"A02"_s, Decimal(75, 1)},
        {u"G1"_s, u"A01"_s, Decimal(5, 0)},
        {u"G1"_s, u"A03"_s, Decimal()}, // no row for that warehouse
        {u"G2"_s, u"A01"_s, Decimal()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toDec(runtime::get2fldname(session, c.goods, c.warehouse, u"dgoods"_s, u"goodno"_s, u"stno"_s,
                                             u"quantity"_s)),
                  c.quantity)
            << c.goods.toStdString() << c.warehouse.toStdString();
    // Three keys, the third numeric: compared as a number, never rounded to the field's decimals.
    EXPECT_EQ(toDec(runtime::get3fldname(session, u"G1"_s, u"A02"_s, dec("7.500"), u"dgoods"_s, u"goodno"_s, u"stno"_s,
                                         u"quantity"_s, u"quantity"_s)),
              Decimal(75, 1));
    // Rounded to three decimals 7.5004 would be 7.500 and match the row; compared as it is, it
    // finds nothing.
    EXPECT_EQ(toDec(runtime::get3fldname(session, u"G1"_s, u"A02"_s, dec("7.5004"), u"dgoods"_s, u"goodno"_s, u"stno"_s,
                                         u"quantity"_s, u"quantity"_s)),
              Decimal());
}

TEST_F(LookupTest, ResultExpressionsOverTheFoundRow)
{
    open(u"OUTP"_s);
    open(u"CTM"_s);
    // 100 - 30 - 5.25 = 64.75, written as 6475 with two decimals. The operators are taken from
    // left to right.
    EXPECT_EQ(toDec(runtime::getname1(session, u"T1"_s, u"outp"_s, u"tradeno"_s, u"tamount-moneypay-discount"_s)),
              Decimal(6475, 2));
    // A field may carry its alias in front; 100 - 100 gives zero.
    EXPECT_EQ(toDec(runtime::getname1(session, u"T1"_s, u"outp"_s, u"tradeno"_s, u"outp.tamount - 100"_s)), Decimal());
    // Plus joins the texts as they stand, so the six blanks that fill the code stay in front of
    // the slash.
    EXPECT_EQ(runtime::getname1(session, u"C001"_s, u"ctm"_s, u"ctmno"_s, u"ctmno+'/'"_s).toString(), u"C001      /"_s);
    // Minus moves the trailing blanks of the left text to the end, so the result keeps the same
    // eleven characters in total.
    EXPECT_EQ(runtime::getname1(session, u"C001"_s, u"ctm"_s, u"ctmno"_s, u"ctmno-'/'"_s).toString(), u"C001/      "_s);
    // A number added to a date counts days: 24 days reach 31 March and the other 6 give 6 April.
    EXPECT_EQ(runtime::getname1(session, u"C001"_s, u"ctm"_s, u"ctmno"_s, u"datadate+30"_s).toDate(),
              QDate(2025, 4, 6));
    // Types that do not mix give an empty text.
    EXPECT_EQ(runtime::getname1(session, u"C001"_s, u"ctm"_s, u"ctmno"_s, u"ctmno+debt"_s), QVariant(QString()));
    // Both sides are numbers here, yet the result is the empty text: multiplication is not among
    // the operators a caller can use.
    EXPECT_EQ(runtime::getname1(session, u"C001"_s, u"ctm"_s, u"ctmno"_s, u"debt*2"_s), QVariant(QString()));
}

TEST_F(LookupTest, LookUpInAViewWalksItsRows)
{
    // Must be set before the view is opened, since the view takes its rows from this start key on;
    // C001 is left out.
    session.setVariable(u"pkeyvalue"_s, u"C002"_s);
    engine::ViewCursor *sv = session.useView(u"CTM_SV"_s, u"ctm_sv"_s);
    ASSERT_TRUE(sv);
    ASSERT_EQ(sv->rowCount(), 3); // C002 and the two C003 rows
    EXPECT_EQ(runtime::getfldname(session, u"C002  "_s, u"ctm_sv"_s, u"ctmno"_s, u"ctmname"_s).toString().trimmed(),
              u"乙公司"_s);
    // Positions count from zero, so this is the first row of the view.
    EXPECT_EQ(sv->position(), 0);
    EXPECT_EQ(runtime::getfldname(session, u"C003"_s, u"ctm_sv"_s, u"ctmno"_s, u"ctmname"_s).toString().trimmed(),
              u"Z first in file"_s);
    // Outside the view's rows: not found, and the view is left past its last row.
    EXPECT_EQ(runtime::getname1(session, u"C001"_s, u"ctm_sv"_s, u"ctmno"_s, u"ctmname"_s), QVariant(QString()));
    EXPECT_TRUE(sv->eof());
}

// The last two arguments are the type of the result and the number of rows wanted. With one row
// the bare value comes back; with more, a comma follows each value, the last one included.
TEST_F(LookupTest, ListOfValuesOfTheMatchingRows)
{
    // Fills the text to ten characters, the width at which stno comes back.
    const auto text = [](const char *s) { return engine::big5::pad(QString::fromLatin1(s), 10); };
    EXPECT_EQ(runtime::getbfldname(db(), u"G5"_s, u"DGOODS"_s, u"goodno"_s, u"stno"_s, u'C', 1).toString(), text("W1"));
    EXPECT_EQ(runtime::getbfldname(db(), u"G5"_s, u"DGOODS"_s, u"goodno"_s, u"stno"_s, u'C', 3).toString(),
              text("W1") + u',' + text("W2") + u',' + text("W3") + u',');
    // The field may be an expression here too: ten characters of stno and twenty of goodno make
    // thirty.
    EXPECT_EQ(runtime::getbfldname(db(), u"G5"_s, u"DGOODS"_s, u"goodno"_s, u"stno+goodno"_s, u'C', 1).toString(),
              text("W1") + engine::big5::pad(u"G5"_s, 20));
    // Type N: the number of the last row read.
    EXPECT_EQ(toDec(runtime::getbfldname(db(), u"G5"_s, u"DGOODS"_s, u"goodno"_s, u"quantity"_s, u'N', 4)),
              Decimal(4, 0));
    // Type D: the date as the date boxes show it (era format by default).
    runtime::Settings::instance().setMark(u'1', 31, 1, u"0"_s);
    EXPECT_EQ(runtime::getbfldname(db(), u"C001"_s, u"CTM"_s, u"ctmno"_s, u"datadate"_s, u'D', 1).toString(),
              u"0114.03.07"_s);
    runtime::Settings::instance().setMark(u'1', 31, 1, u"2"_s);
    // One customer matches although two rows are asked for; the comma follows from the number
    // asked for, not from the number found.
    EXPECT_EQ(runtime::getbfldname(db(), u"C001"_s, u"CTM"_s, u"ctmno"_s, u"datadate"_s, u'D', 2).toString(),
              u"2025/03/07,"_s);
    // A blank key, or a key nobody has.
    EXPECT_EQ(runtime::getbfldname(db(), u"  "_s, u"DGOODS"_s, u"goodno"_s, u"stno"_s, u'C', 3), QVariant(QString()));
    EXPECT_EQ(runtime::getbfldname(db(), u"G9"_s, u"DGOODS"_s, u"goodno"_s, u"stno"_s, u'C', 3), QVariant(QString()));
    // A key that looks like SQL is only a value.
    EXPECT_EQ(runtime::getbfldname(db(), u"' OR 1=1 --"_s, u"DGOODS"_s, u"goodno"_s, u"stno"_s, u'C', 3),
              QVariant(QString()));
}

TEST_F(LookupTest, MemoTrim)
{
    EXPECT_EQ(runtime::getmemotrim(u"  第一行\r\n第二行\n第三行  "_s), u"第一行第二行第三行"_s);
    EXPECT_EQ(runtime::getmemotrim(u"   "_s), QString());
    // The text ends in a blank after the last break, and that one is cut. The blank after B is
    // shielded by the break at the time of trimming and so remains, as does the tab, which does
    // not count as a blank.
    EXPECT_EQ(runtime::getmemotrim(u" \tA\r\nB \r\n "_s), u"\tAB "_s); // blanks at the ends only, then the breaks
}

// The fields to select and the result field are separate arguments, and the result must be among
// the selected ones. Where the alias look-ups give an empty text, this family gives a single
// blank.
TEST_F(LookupTest, ServerFamilyLooksUpTheLocalTables)
{
    EXPECT_EQ(runtime::getsqlname(db(), u"C002"_s, u"CTM"_s, u"ctmno"_s, u"ctmno,ctmname"_s, u"ctmname"_s)
                  .toString()
                  .trimmed(),
              u"乙公司"_s);
    EXPECT_EQ(runtime::getsqlname(db(), u"C999"_s, u"CTM"_s, u"ctmno"_s, u"ctmno,ctmname"_s, u"ctmname"_s),
              QVariant(u" "_s));
    EXPECT_EQ(runtime::getsqlname(db(), u"C002"_s, u"CTM"_s, u"ctmno"_s, u"ctmno"_s, u"ctmname"_s),
              QVariant(u" "_s)); // result field not selected
    EXPECT_EQ(runtime::getsqlname(db(), QVariant(), u"CTM"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s),
              QVariant(u" "_s)); // null key
    // A numeric result field still gives zero when nothing matches, not the blank.
    EXPECT_EQ(toDec(runtime::getsqlname(db(), u"C999"_s, u"CTM"_s, u"ctmno"_s, u"debt"_s, u"debt"_s)), Decimal());
    EXPECT_EQ(toDec(runtime::get2sqlname(db(), u"G1"_s, u"A02"_s, u"DGOODS"_s, u"goodno"_s, u"stno"_s, u"quantity"_s,
                                         u"quantity"_s)),
              Decimal(75, 1));
    // The third key is a plain integer compared with a numeric field: only W3 holds G5 with a
    // quantity of 3.
    EXPECT_EQ(toDec(runtime::get3sqlname(db(), u"W3"_s, u"G5"_s, 3, u"DGOODS"_s, u"stno"_s, u"goodno"_s, u"quantity"_s,
                                         u"stno,quantity"_s, u"quantity"_s)),
              Decimal(3, 0));
    // Names that are not in the catalogue never reach the SQL.
    EXPECT_EQ(runtime::getsqlname(db(), u"C001"_s, u"CTM; DROP TABLE CTM"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s),
              QVariant(u" "_s));
    EXPECT_EQ(runtime::getsqlname(db(), u"C001"_s, u"CTM"_s, u"ctmno"_s, u"ctmname, 1) --"_s, u"ctmname"_s),
              QVariant(u" "_s));
    // The four rows from SetUp are still there after the refused names.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM CTM"_s).toInt(), 4);
}

TEST_F(LookupTest, PickerPlacedOnItsStartKey)
{
    // An empty start key lets the view hold all four customers, so the later drop to two rows is
    // the work of Showinit.
    session.setVariable(u"pkeyvalue"_s, QString());
    engine::ViewCursor *sv = session.useView(u"CTM_SV"_s, u"ctm_sv"_s);
    ASSERT_TRUE(sv);
    EXPECT_EQ(sv->rowCount(), 4);
    // Starting at -1 shows whether the callback ran at all, since neither expected value is
    // negative.
    int movedTop = -1, movedLeft = -1;
    EXPECT_TRUE(runtime::Showinit(session, u"C003"_s, 10, 20, [&](int top, int left) {
        movedTop = top;
        movedLeft = left;
    }));
    EXPECT_EQ(movedTop, 10);
    EXPECT_EQ(movedLeft, 20);
    // The view is filled again in place: the cursor fetched before the call now holds just the two
    // C003 rows.
    EXPECT_EQ(sv->rowCount(), 2);
    // Goes to the first row itself, so the check does not depend on where Showinit left the
    // cursor.
    sv->first();
    EXPECT_EQ(sv->text(u"ctmno"_s), u"C003"_s);

    // A session of its own with no view open, so there is nothing to place and the answer is
    // false.
    engine::DataSession empty(db());
    EXPECT_FALSE(runtime::Showinit(empty, u"C003"_s, 0, 0));
}

} // namespace
