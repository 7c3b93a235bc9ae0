// The unit-conversion pickers over the caller's cursor, the one reader of lookunchg's answer, and the field
// look-up helpers getspnote and ctmadd.

#include "mastersfixture.h"

#include "framework/showgrid.h"
#include "masters/fieldlookups.h"
#include "masters/lookunitchg.h"
#include "runtime/tables.h"

#include <QTimer>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

class PickerTest : public masterstest::MastersTest
{
protected:
    // The caller: a master window whose session holds the conversions of one stock unit.
    doctest::DocWindow *caller()
    {
        add(u"UNITCHG"_s,
            {{u"line_no"_s, 1}, {u"pquan2"_s, 1}, {u"punit1"_s, u"箱"_s}, {u"pquan1"_s, 12}, {u"unit"_s, u"個"_s}});
        add(u"UNITCHG"_s, {{u"line_no"_s, 2},
                           {u"pquan2"_s, doctest::dec(u"2.5"_s)},
                           {u"punit1"_s, u"PK"_s},
                           {u"pquan1"_s, doctest::dec(u"7.25"_s)},
                           {u"unit"_s, u"個"_s}});
        doctest::DocWindow *w = openWindow();
        EXPECT_TRUE(w->session()->useView(u"UNITCHG_V"_s, u"unitchg_c"_s));
        w->session()->setVariable(u"cTaliasC"_s, u"unitchg_c"_s);
        return w;
    }
    // Opens the picker from the caller; `row` −1 quits, otherwise that row is chosen with the OK button.
    QString pick(const QString &name, doctest::DocWindow *from, int row)
    {
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<masters::lookunitchg *>(framework::stdforms::openWindow(name));
            ASSERT_TRUE(w);
            framework::showgrid *list = w->showgrid1();
            EXPECT_EQ(list->model()->rowCount(), 2);
            if (row < 0) {
                list->command2()->click();
                return;
            }
            list->grid1()->activateCell(row, 0);
            list->command1()->click();
        });
        return framework::callWindow(name, {}, from).value_or(u"<missing>"_s);
    }
};

TEST_F(PickerTest, LookunchgReturnsUnitStockValueThenSalesValue)
{
    doctest::DocWindow *from = caller();
    const QString answer = pick(u"lookunchg"_s, from, 0);
    EXPECT_EQ(answer, u"箱  "_s + u"   12.0000"_s + u"    1.0000"_s);
    EXPECT_EQ(engine::big5::width(answer), 24);
    const std::optional<masters::UnitConversionPick> read = masters::readLookunchg(answer);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->punit1, u"箱"_s);
    EXPECT_EQ(read->pquan1, Decimal::fromInt(12));
    EXPECT_EQ(read->pquan2, Decimal::fromInt(1));

    EXPECT_EQ(pick(u"lookunchg"_s, from, 1), u"PK  "_s + u"    7.2500"_s + u"    2.5000"_s);
    EXPECT_EQ(pick(u"lookunchg"_s, from, -1), u"NOSHOW"_s);
}

TEST_F(PickerTest, LookunitchgHandsTheChoiceToTheCallersVariablesAndQuitClearsThem)
{
    doctest::DocWindow *from = caller();
    engine::DataSession *s = from->session();
    pick(u"lookunitchg"_s, from, 1);
    EXPECT_EQ(s->variable(u"cPunit1"_s).toString().trimmed(), u"PK"_s);
    EXPECT_EQ(engine::toDecimal(s->variable(u"nPquan1"_s)), Decimal::fromString(u"7.25"_s));
    EXPECT_EQ(engine::toDecimal(s->variable(u"nPquan2"_s)), Decimal::fromString(u"2.5"_s));

    EXPECT_EQ(pick(u"lookunitchg"_s, from, -1), u"NOSHOW"_s);
    EXPECT_EQ(s->variable(u"cPunit1"_s).toString(), QString());
    EXPECT_EQ(engine::toDecimal(s->variable(u"nPquan1"_s)), Decimal());
    EXPECT_EQ(engine::toDecimal(s->variable(u"nPquan2"_s)), Decimal());
}

TEST(LookunchgText, TheReaderTakesUnitStockValueSalesValue)
{
    struct Case
    {
        QString text;
        bool read;
        QString unit;
        QString q1, q2;
    } cases[] = {
        {u"箱     12.0000    1.0000"_s, true, u"箱"_s, u"12"_s, u"1"_s},
        {u"PK      7.2500    2.5000"_s, true, u"PK"_s, u"7.25"_s, u"2.5"_s},
        {u"        3.0000    0.0000"_s, true, QString(), u"3"_s, u"1"_s}, // no unit; a sales value 0 reads as 1
        {u"NOSHOW"_s, false, {}, {}, {}},
        {u"箱  abc"_s, false, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const std::optional<masters::UnitConversionPick> p = masters::readLookunchg(c.text);
        ASSERT_EQ(p.has_value(), c.read) << c.text.toStdString();
        if (!p)
            continue;
        EXPECT_EQ(p->punit1, c.unit);
        EXPECT_EQ(p->pquan1, Decimal::fromString(c.q1));
        EXPECT_EQ(p->pquan2, Decimal::fromString(c.q2));
        // Written back, the same text.
        if (!c.unit.isEmpty()) {
            EXPECT_EQ(masters::lookunchgText(*p), c.text);
        }
    }
}

TEST(Getspnote, CutsTheNthItem)
{
    struct Case
    {
        QChar separator;
        QString text;
        int n;
        QString item;
    } cases[] = {
        {u',', u"甲, 乙,,丁"_s, 1, u"甲"_s},
        {u',', u"甲, 乙,,丁"_s, 2, u" 乙"_s}, // the leading blank of an item is kept
        {u',', u"甲, 乙,,丁"_s, 3, QString()},
        {u',', u"甲, 乙,,丁"_s, 4, u"丁"_s},
        {u',', u"甲, 乙,,丁"_s, 5, QString()},
        {u',', u"甲, 乙,,丁"_s, 9, QString()},
        {u',', u"  a,b,  "_s, 2, u"b"_s}, // trimmed; ends with the separator: no second one
        {u',', u"a,b,"_s, 3, QString()},
        {u',', u"   "_s, 1, QString()}, // blanks only
        {u',', QString(), 1, QString()},
        {u'|', u"x|y z|w"_s, 2, u"y z"_s}, // blanks inside kept
        {u',', u"a,b"_s, 0, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(masters::getspnote(c.separator, c.text, c.n), c.item) << c.text.toStdString() << " n=" << c.n;
}

class CtmaddTest : public masterstest::MastersTest
{
};

TEST_F(CtmaddTest, AppendsNinetyNineNumberedCustomersOnEveryRun)
{
    engine::DataSession s(db());
    ASSERT_TRUE(masters::ctmadd(s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CTM"_s), 99);
    EXPECT_EQ(db().scalar(u"SELECT MIN(ctmno) FROM CTM"_s).toString(), u"C00001"_s);
    EXPECT_EQ(db().scalar(u"SELECT MAX(ctmno) FROM CTM"_s).toString(), u"C00099"_s);
    EXPECT_TRUE(db().scalar(u"SELECT ctmname FROM CTM WHERE ctmno = 'C00042'"_s).toString().endsWith(u"C00042"_s));
    EXPECT_FALSE(s.isUsed(u"ctmadd_ctm"_s)); // the table is let go
    ASSERT_TRUE(masters::ctmadd(s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CTM"_s), 198);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CTM WHERE ctmno = 'C00007'"_s), 2);
}

TEST_F(CtmaddTest, WritesNothingWhileTheTableIsInUse)
{
    engine::DataSession s(db());
    ASSERT_TRUE(s.useTable(u"CTM"_s, u"ctm"_s));
    EXPECT_FALSE(masters::ctmadd(s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CTM"_s), 0);
    EXPECT_FALSE(ui.texts().isEmpty());
}

} // namespace
