// The bulk goods picker: the search behind "資料代入" (ranges and filters together, every typed text bound), the
// picker driven as a window (bounds prefilled, repeated fills, ticks, OK and quit, the user fields), and the
// callers' hand-over (an empty table tells "S 無資料代入", the unticked rows go).

#include "inventoryfixture.h"

#include "documents/goodspicker.h"
#include "documents/ogoodadd.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/sgrid.h"
#include "runtime/tables.h"

#include <QAbstractItemModel>

namespace inventorytest {
namespace {

// Tests the goods picker at two levels: the table functions called on a session directly, and
// runGoodsPicker driven through its window. SetUp writes four goods whose fields overlap, so that
// each filter picks a different group, and the results are compared as a list of codes. For a
// window test the clicks are registered before runGoodsPicker is called, and the table it hands
// back is read afterwards. A picker table is a temporary one in the session, and the test that
// receives it erases it after reading.
class PickerTest : public InventoryTest
{
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        // A1 and A2 share the supplier and the barcode, A1 and A3 the item number and a % in the
        // name. A3 has no kind, which the cases with a blank kind bound depend on.
        goods(u"A1"_s, {{u"goodname"_s, u"不鏽鋼%螺絲"_s},
                        {u"spec"_s, u"M3"_s},
                        {u"supno"_s, u"S1"_s},
                        {u"sgoodno"_s, u"X1"_s},
                        {u"gbarcode"_s, u"B1"_s},
                        {u"kindno"_s, u"K1"_s},
                        {u"udcname1"_s, u"紅色"_s},
                        {u"listprice"_s, dec("12.5")},
                        {u"quantity"_s, dec("7")}});
        goods(u"A2"_s, {{u"goodname"_s, u"螺帽"_s},
                        {u"spec"_s, u"M3x"_s},
                        {u"supno"_s, u"S1"_s},
                        {u"sgoodno"_s, u"X2"_s},
                        {u"gbarcode"_s, u"B1"_s},
                        {u"kindno"_s, u"K2"_s},
                        {u"udcname1"_s, u"藍紅"_s}});
        goods(u"A3"_s, {{u"goodname"_s, u"墊片%"_s}, {u"supno"_s, u"S2"_s}, {u"sgoodno"_s, u"X1"_s}});
        goods(u"B1"_s, {{u"goodname"_s, u"螺絲"_s}, {u"kindno"_s, u"K3"_s}});
        for (const QString &k : {u"K2"_s, u"K1"_s, u"K3"_s})
            add(u"GKIND"_s, {{u"kindno"_s, k}});
        add(u"SUP"_s, {{u"supno"_s, u"S1"_s}});
    }

    // Joins the codes in the cursor's row order, so the order of the rows is part of each
    // expectation. An empty table gives an empty string, since first() then returns false.
    static QString listed(engine::DataSession &s, const QString &alias)
    {
        QStringList out;
        engine::TableCursor *t = s.tableCursor(alias);
        for (bool more = t->first(); more; more = t->next())
            out << t->text(u"goodno"_s);
        return out.join(u' ');
    }
};

struct SearchCase
{
    const char *what;
    documents::PickerRequest request;
    QString expected;
};

TEST_F(PickerTest, TheSearchAppliesEveryFilterTogether)
{
    // Starts from a default request and sets only what the case names, so every other filter stays
    // off.
    auto req = [](std::function<void(documents::PickerRequest &)> set) {
        documents::PickerRequest r;
        set(r);
        return r;
    };
    // Some rows show the exact matching rule. The typed " % " loses its blanks and finds only the
    // two names holding a %; as a wildcard it would find all four goods. The user field finds 紅色
    // but not 藍紅, because the text has to stand at the beginning. With the upper kind K2 and a
    // blank lower one, A3 without a kind stays and B1 with K3 goes.
    const SearchCase cases[] = {
        {"nothing set lists every goods", {}, u"A1 A2 A3 B1"_s},
        {"code range, both included", req([](auto &r) { r.goodsFrom = u"A2"_s, r.goodsTo = u"A3"_s; }), u"A2 A3"_s},
        {"a typed % matches itself", req([](auto &r) { r.name = u" % "_s; }), u"A1 A3"_s},
        {"name contains", req([](auto &r) { r.name = u"螺"_s; }), u"A1 A2 B1"_s},
        {"name and specification together", req([](auto &r) { r.name = u"螺"_s, r.spec = u"M3"_s; }), u"A1 A2"_s},
        {"supplier equals", req([](auto &r) { r.supno = u"S1"_s; }), u"A1 A2"_s},
        {"item number and barcode both", req([](auto &r) { r.sgoodno = u"X1"_s, r.barcode = u"B1"_s; }), u"A1"_s},
        {"a barcode part finds nothing", req([](auto &r) { r.barcode = u"B"_s; }), QString()},
        {"kind range", req([](auto &r) { r.kindFrom = u"K1"_s, r.kindTo = u"K2"_s; }), u"A1 A2"_s},
        {"a blank upper kind sets no kind filter", req([](auto &r) { r.kindFrom = u"K2"_s; }), u"A1 A2 A3 B1"_s},
        {"a blank lower kind keeps goods without one", req([](auto &r) { r.kindTo = u"K2"_s; }), u"A1 A2 A3"_s},
        {"a user field begins with the text", req([](auto &r) { r.userFields[0] = u"紅"_s; }), u"A1"_s},
    };
    engine::DataSession s(db());
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Filling appends to what is there, so each case needs a fresh table.
        const documents::PickerTable t = documents::createPickerTable(s);
        ASSERT_TRUE(t.ok());
        // The fill returns the number of rows it added. SkipEmptyParts makes an empty expectation
        // count as 0, where a plain split would give one empty part.
        EXPECT_EQ(documents::fillPickerTable(s, t.alias, c.request),
                  int(c.expected.split(u' ', Qt::SkipEmptyParts).size()));
        EXPECT_EQ(listed(s, t.alias), c.expected);
        runtime::erasetemp(s, t.file);
    }
}

// The rows come unticked with a pick of 0 and both prices the list price; a second search appends again.
TEST_F(PickerTest, RowsAreAppendedUntickedWithTheListPrice)
{
    engine::DataSession s(db());
    // The caller can add columns of its own to the picker's. No search fills baseqty, and it is
    // expected to read 0 below.
    const documents::PickerTable t =
        documents::createPickerTable(s, {{u"baseqty"_s, engine::FieldType::Numeric, 13, 3}});
    documents::PickerRequest r;
    // With no lower bound, the range ends at the lowest code, so only A1 is found.
    r.goodsTo = u"A1"_s;
    ASSERT_EQ(documents::fillPickerTable(s, t.alias, r), 1);
    // The second fill reports its own single row, not the 2 that the table then holds; goods
    // already listed are not skipped.
    ASSERT_EQ(documents::fillPickerTable(s, t.alias, r), 1);
    engine::TableCursor *c = s.tableCursor(t.alias);
    ASSERT_TRUE(c->first());
    EXPECT_EQ(c->rowCount(), 2);
    EXPECT_TRUE(c->number(u"chktype"_s).isZero());
    EXPECT_TRUE(c->number(u"tradeqty"_s).isZero());
    EXPECT_TRUE(c->number(u"baseqty"_s).isZero());
    EXPECT_EQ(c->number(u"quantity"_s), Decimal::fromInt(7));
    EXPECT_EQ(c->number(u"saleprice"_s), Decimal::fromString(u"12.5"_s));
    EXPECT_EQ(c->number(u"saleprice2"_s), Decimal::fromString(u"12.5"_s));
    EXPECT_EQ(c->text(u"gbarcode"_s), u"B1"_s);
    documents::tickPickerTable(s, t.alias, true);
    // Counted by a query on the table behind the cursor, so the ticks must have been written there
    // for both rows.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM \"%1\" WHERE chktype = 1"_s.arg(c->tableName())), 2);
    runtime::erasetemp(s, t.file);
}

TEST_F(PickerTest, TheWindowPrefillsTheBoundsAndHandsBackTheTickedRows)
{
    HostWindow *host = openHost();
    testsupport::whenClassShown<documents::ogoodadd>([&](documents::ogoodadd *d) {
        EXPECT_EQ(d->goodsRange()->xbeginno()->text(), u"A1"_s);
        EXPECT_EQ(d->goodsRange()->xendno()->text(), u"B1"_s);
        EXPECT_EQ(d->kindFrom()->value(), QString());
        // The goods range is filled at both ends, but only the upper kind is. By the search's rule
        // a blank lower kind keeps goods without a kind, so A3 is not lost through the prefilled
        // bounds.
        EXPECT_EQ(d->kindTo()->value(), u"K3"_s);
        EXPECT_EQ(host->session()->variable(u"cOldaliasy"_s).toString(), d->pfuture2());
        testsupport::retype(d->nameBox()->text1(), u"螺"_s, testsupport::Reach::Focus);
        QTest::mouseClick(d->fillButton(), Qt::LeftButton);
        QTest::mouseClick(d->fillButton(), Qt::LeftButton);
        QAbstractItemModel *m = d->grid()->model();
        // 螺 stands in the names of A1, A2 and B1, so two fills list 2 x 3 = 6 rows.
        ASSERT_EQ(m->rowCount(), 6);
        EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), u"本次數量"_s);
        ASSERT_TRUE(m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        // Rows count from 0: the second fill starts at row 3, so this ticks the repeated A1.
        ASSERT_TRUE(m->setData(m->index(3, 0), Qt::Checked, Qt::CheckStateRole));
        // Column 4 is the one whose heading 本次數量 was checked above.
        gridtest::typeCell(d->grid(), 3, 4, u"4"_s);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    const documents::PickerTable t = documents::runGoodsPicker(host);
    ASSERT_TRUE(t.ok());
    // Only ticked rows come back, and the same goods ticked twice stays as two rows.
    EXPECT_EQ(listed(*host->session(), t.alias), u"A1 A1"_s);
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
    runtime::erasetemp(*host->session(), t.file);
}

TEST_F(PickerTest, QuitOrAnEmptyListTellsNoDataAndNoTickHandsBackNoRow)
{
    HostWindow *host = openHost();
    testsupport::whenClassShown<documents::ogoodadd>([&](documents::ogoodadd *d) {
        QTest::mouseClick(d->fillButton(), Qt::LeftButton);
        QTest::mouseClick(d->tickAllButton(), Qt::LeftButton);
        // The rows are ticked before quitting, so the missing result comes from the quit and not
        // from an empty choice.
        QTest::mouseClick(d->quitButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(documents::runGoodsPicker(host).ok());
    testsupport::whenClassShown<documents::ogoodadd>(
        [&](documents::ogoodadd *d) { QTest::mouseClick(d->okButton(), Qt::LeftButton); });
    // OK on a list that was never filled ends like quitting: no table and the same message, which
    // makes two texts in all.
    EXPECT_FALSE(documents::runGoodsPicker(host).ok());
    EXPECT_EQ(ui.texts(), QStringList({u"S無資料代入"_s, u"S無資料代入"_s}));

    // Listed, ticked and unticked again: no row and no message.
    testsupport::whenClassShown<documents::ogoodadd>([&](documents::ogoodadd *d) {
        QTest::mouseClick(d->fillButton(), Qt::LeftButton);
        QTest::mouseClick(d->tickAllButton(), Qt::LeftButton);
        QTest::mouseClick(d->untickAllButton(), Qt::LeftButton);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    const documents::PickerTable t = documents::runGoodsPicker(host);
    // Rows were listed, so the table is valid although none was ticked. It holds 0 rows and still
    // has to be erased by the caller.
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(host->session()->tableCursor(t.alias)->rowCount(), 0);
    // Still the two texts from before, so this run added none.
    EXPECT_EQ(ui.texts().size(), 2);
    runtime::erasetemp(*host->session(), t.file);
}

// Only a user field switched on has a box (after "自訂欄位") and a list column, under its caption.
TEST_F(PickerTest, TheUserFieldsSwitchedOnGetABoxAndAColumn)
{
    runtime::Settings::instance().setMark(u'2', 180, 8, QString(8, u' '));
    // The padding blanks are dropped from the caption shown, and a caption of blanks only, as set
    // above for the first field, falls back to 自定(C1).
    runtime::Settings::instance().setMark(u'2', 188, 8, u"顏色    "_s);
    runtime::Settings::instance().setMark(u'2', 221, 1, u"1"_s);
    HostWindow *host = openHost();
    testsupport::whenClassShown<documents::ogoodadd>([&](documents::ogoodadd *d) {
        // A field switched on still starts hidden; its box appears only after the user field
        // button. isVisibleTo(d) asks about the box relative to the dialog, whether or not the
        // dialog itself is on screen.
        EXPECT_FALSE(d->userFieldBox(2)->isVisibleTo(d));
        QTest::mouseClick(d->userFieldsButton(), Qt::LeftButton);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(d->userFieldBox(n)->isVisibleTo(d), n == 2) << n;
        EXPECT_EQ(d->userFieldBox(2)->caption(), u"顏色"_s);
        EXPECT_EQ(d->userFieldBox(1)->caption(), u"自定(C1)"_s);
        QAbstractItemModel *m = d->grid()->model();
        // The one field switched on adds a single column after the seven others, at index 7.
        EXPECT_EQ(m->columnCount(), 8);
        EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), u"顏色"_s);
        QTest::mouseClick(d->quitButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(documents::runGoodsPicker(host).ok());
}

} // namespace
} // namespace inventorytest
