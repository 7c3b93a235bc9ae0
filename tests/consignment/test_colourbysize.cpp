// The caller's side of the colour-by-size entry for the counter return lines: the default colours, the lines made
// or added to from the cells, the clear switch, the price, and the matrix window opened again until cancelled.

#include "consignmentwindowfixture.h"

#include "consignment/colourbysize.h"
#include "consignment/upobrules.h"
#include "database/rulesfixture.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "runtime/env.h"
#include "runtime/tables.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace Qt::StringLiterals;
using consignment::ColourRow;
using rulestest::dec;

TEST(ColourBySize, DefaultColoursInListOrderEachOnce)
{
    // Blanks round a name are cut and the second RED is dropped at its later place, so the order
    // is that of first appearance: RED, BLU, GRN.
    EXPECT_EQ(consignment::defaultColours(u"  RED,BLU,RED , GRN "_s), (QStringList{u"RED"_s, u"BLU"_s, u"GRN"_s}));
    EXPECT_TRUE(consignment::defaultColours(u"   "_s).isEmpty());
    EXPECT_EQ(consignment::colourSizeFields().size(), 42);
}

// The matrix window as the user leaves it: rows typed, OK (or cancel) with a price.
class FakeMatrix : public framework::stdforms
{
public:
    FakeMatrix() : stdforms(u"addsizecolor2"_s) {}
    // Each opening makes a new FakeMatrix, so the count and the aliases are static to outlive it.
    // SetUp resets both, or one test would start with the openings of another.
    static inline int opened = 0;
    static inline QStringList aliases;

protected:
    bool Init(const QVariantList &args) override
    {
        ++opened;
        const QString alias = args.value(0).toString();
        aliases << alias;
        engine::TableCursor *work = session()->tableCursor(alias);
        EXPECT_TRUE(work);
        EXPECT_EQ(args.value(1).toInt(), 1);
        engine::DataSession *s = session();
        // The first opening answers OK and the second cancels. The entry opens the window again
        // after each OK, so without the cancelling branch it would not come to an end.
        if (opened == 1) {
            // The default colour came in first; sizes of the size group "S", "M", the rest by number.
            EXPECT_TRUE(work->first());
            EXPECT_EQ(work->text(u"colorno"_s), u"RED"_s);
            work->setValue(u"qty1"_s, QVariant::fromValue(dec("2")));
            work->setValue(u"qty2"_s, QVariant::fromValue(dec("-1")));
            // This fills sizename21 to sizename40. With "S" in sizename21 and "M" in sizename22,
            // the 2 in qty1 ends on the S line and the -1 in qty2 on the M line.
            for (int n = 1; n <= 20; ++n)
                work->setValue(u"sizename%1"_s.arg(n + 20), n == 1 ? u"S"_s : n == 2 ? u"M"_s : u"尺寸%1"_s.arg(n));
            work->setValue(u"gitemnon"_s, u"A01"_s);
            s->setVariable(u"nChkmk"_s, 1);
            s->setVariable(u"lnColorprice"_s, u"150"_s);
            s->setVariable(u"lnCancel"_s, 0);
        } else {
            s->setVariable(u"nChkmk"_s, 0);
            s->setVariable(u"lnCancel"_s, 1);
        }
        // The release is queued so that it runs only after Init has returned; a direct call would
        // release the window while it is still opening.
        QMetaObject::invokeMethod(this, &stdforms::release, Qt::QueuedConnection);
        return true;
    }
};

class ColourBySizeEntry : public consignmenttest::ConsignmentWindowTest
{
protected:
    void SetUp() override
    {
        ConsignmentWindowTest::SetUp();
        // The work files go to this test's own folder, so the check that it is empty at the end
        // sees nothing but what the entry left there.
        runtime::env()._xtemppath = m_tmp.path() + u'/';
        framework::registerWindow(u"addsizecolor2"_s, [] { return new FakeMatrix; });
        FakeMatrix::opened = 0;
        FakeMatrix::aliases.clear();
    }
    void TearDown() override
    {
        framework::unregisterWindow(u"addsizecolor2"_s);
        ConsignmentWindowTest::TearDown();
    }
    QTemporaryDir m_tmp;
};

TEST_F(ColourBySizeEntry, TheMatrixMakesAndAddsToTheReturnLinesUntilCancelled)
{
    rulestest::setMark(u'8', 117, "RED,                                    ");
    rulestest::setMark(u'8', 158, "1");
    rulestest::setMark(u'8', 159, "1"); // keep the lines
    rulestest::setMark(u'8', 160, "/");
    const framework::DocumentViews views = consignment::counterReturnViews(*opener->session());
    engine::ViewCursor *lines = views.detail(1);
    ASSERT_TRUE(lines);
    // This line has the number the matrix will produce for RED in S, so the entry has to add to it
    // instead of making a second one.
    lines->appendRow();
    lines->setValue(u"goodno"_s, u"A01/RED/S"_s);
    lines->setValue(u"tradeqty"_s, QVariant::fromValue(dec("1")));
    opener->setPcondflag(framework::CondEditing);
    int completed = 0;
    // The first callback fills in a line the entry makes, here with discount 100; the second is
    // counted to see that completion is reported once although the window opens twice.
    consignment::enterColoursBySize(
        opener, *lines, [](engine::Cursor &l) { l.setValue(u"discrate"_s, QVariant::fromValue(dec("100"))); },
        [&completed] { ++completed; });
    EXPECT_EQ(FakeMatrix::opened, 2) << "again after OK, until cancelled";
    EXPECT_EQ(completed, 1);
    QStringList got;
    for (bool more = lines->first(); more && !lines->eof(); more = lines->next())
        got << lines->text(u"goodno"_s) + u':' + lines->number(u"tradeqty"_s).toString(0) + u':' +
                   lines->number(u"discrate"_s).toString(0) + u':' + lines->number(u"saleprice2"_s).toString(0);
    // The S line was there: 1 + 2 = 3, and its discount stays 0 because the callback did not touch
    // it. The M line is new, so it has discount 100. Both take the price 150 typed in the matrix.
    EXPECT_EQ(got, (QStringList{u"A01/RED/S:3:0:150"_s, u"A01/RED/M:-1:100:150"_s}));
    // Every work table erased.
    for (const QString &alias : FakeMatrix::aliases)
        EXPECT_FALSE(opener->session()->tableCursor(alias)) << alias.toStdString();
    EXPECT_TRUE(QDir(m_tmp.path()).entryList(QDir::Files).isEmpty());

    // Outside entry the button does nothing.
    opener->setPcondflag(framework::CondBrowsing);
    consignment::enterColoursBySize(opener, *lines, {}, {});
    EXPECT_EQ(FakeMatrix::opened, 2);
}

TEST_F(ColourBySizeEntry, TheClearSwitchReplacesEveryLine)
{
    const framework::DocumentViews views = consignment::counterReturnViews(*opener->session());
    engine::ViewCursor *lines = views.detail(1);
    lines->appendRow();
    lines->setValue(u"goodno"_s, u"OLD"_s);
    ColourRow row;
    row.group = u" A01 "_s;
    row.colorno = u"BLU"_s;
    // Size and quantity belong together by index, so slot 3 alone gives one line. The blanks round
    // the group do not reach the goods number, and the options' unset separator comes out as "-":
    // A01-BLU-L.
    row.sizes[3] = u"L"_s;
    row.qty[3] = dec("4");
    consignment::ColourLineOptions o;
    o.clearLines = true; // 8/159 "0", as in a string never stored
    consignment::applyColourRows(*lines, {row}, o);
    ASSERT_TRUE(lines->first());
    EXPECT_EQ(lines->text(u"goodno"_s), u"A01-BLU-L"_s);
    EXPECT_FALSE(lines->next() && !lines->eof());
}

} // namespace
