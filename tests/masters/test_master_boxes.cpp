// The customer and goods windows keyed in as a clerk does, from the menu: each box takes only what its field (or
// the settings' decimals) holds, dates only possible dates, Enter goes from box to box, and in the
// search-condition window Enter searches.

#include "masterfixture.h"

#include "framework/inputboxes.h"
#include "masters/goods.h"
#include "masters/partner.h"
#include "masters/searchwindows.h"
#include "masters/sfmt.h"
#include "support/keyboard.h"

namespace mastertest {
namespace {

using masters::PartnerWindow;

// The tests type through real key events and then compare the box's text and, after Alt+S, the
// stored row, so a value cut on screen but saved whole would show.
class MasterBoxes : public MasterTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the rows below need its database. The two customers
        // have different tax ids, so a search for 87654321 can only find C003.
        MasterTest::SetUp();
        masters::registerSearchWindows();
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"甲公司"_s}, {u"idno"_s, u"11112222"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C003"_s}, {u"ctmname"_s, u"丙公司"_s}, {u"idno"_s, u"87654321"_s}});
    }
    PartnerWindow *openFromMenu()
    {
        return testsupport::openFromMenu<PartnerWindow>(u"mmenu"_s, u"客戶基本資料管理系統"_s);
    }
    // Finds the line edit inside the box named "get" plus the field name; null when the window has
    // no box of that name, so the cases must use names it has.
    static QLineEdit *box(PartnerWindow *w, const QString &field)
    {
        auto *b = w->findChild<framework::getkey *>(u"get"_s + field);
        return b ? b->text1() : nullptr;
    }
};

TEST_F(MasterBoxes, ANewCustomerIsKeyedInBoxByBoxAndEachBoxHoldsWhatItsFieldHolds)
{
    // Collects messages from before the window opens, so the count of 0 at the end covers the
    // whole test.
    testsupport::RealMessageBoxes boxes;
    PartnerWindow *w = openFromMenu();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    // Typing goes to whichever widget has the focus, so each step waits for the focus to arrive
    // first.
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    testsupport::type(u"C9"_s);
    // Enter goes on from box to box in the order of the window, the code box's check passing on the way.
    for (const QString &next : {u"getctmname"_s, u"getshortname"_s, u"getidno"_s}) {
        testsupport::key(Qt::Key_Return);
        ASSERT_TRUE(testsupport::waitForFocus(next)) << next.toStdString();
    }
    testsupport::type(u"1234567890123456789"_s);
    EXPECT_EQ(box(w, u"idno"_s)->text(), u"12345678"_s) << "the tax id holds eight characters";
    // Enter moves on, so the value cut to eight characters passes the box's check.
    testsupport::key(Qt::Key_Return);
    EXPECT_TRUE(testsupport::waitForFocus(u"getpresident"_s));

    struct Case
    {
        QString field;
        QString typed;
        QString kept;
    };
    // credit comes twice, and the later 123 is what the save stores. In 9x5.12345 the x is dropped
    // and the fifth decimal refused, leaving 95.1234. Widths count two for a Chinese character:
    // the phone number has 13 up to the first space, 4 for 分機, 1 for the next space, and so room
    // for two more digits.
    const Case cases[] = {
        {u"credit"_s, u"abc"_s, u""_s}, // N(10,0): letters never stay
        {u"credit"_s, u"12a3bc"_s, u"123"_s},
        {u"debtday"_s, u"345"_s, u"34"_s},                                     // N(2,0)
        {u"discrate"_s, u"9x5.12345"_s, u"95.1234"_s},                         // N(10,4)
        {u"shortname"_s, u"丙丁貿易有限公司"_s, u"丙丁貿易有"_s},              // C(10): five Chinese characters
        {u"tel1"_s, u"02-2345-6789 分機 123456"_s, u"02-2345-6789 分機 12"_s}, // C(20)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field.toStdString() + " " + c.typed.toStdString());
        testsupport::retype(box(w, c.field), c.typed);
        EXPECT_EQ(box(w, c.field)->text(), c.kept);
    }
    // The return to browsing is the sign that the save went through; if it does not come, the
    // messages shown are printed with the failure.
    testsupport::alt('S');
    ASSERT_TRUE(testsupport::waitFor([w] { return w->pcondflag() == framework::CondBrowsing; }))
        << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"SELECT idno FROM CTM WHERE ctmno = 'C9'"_s), u"12345678"_s);
    EXPECT_EQ(number(u"CTM"_s, u"ctmno"_s, u"C9"_s, u"credit"_s), engine::Decimal::fromInt(123));
    EXPECT_EQ(number(u"CTM"_s, u"ctmno"_s, u"C9"_s, u"debtday"_s), engine::Decimal::fromInt(34));
    EXPECT_EQ(number(u"CTM"_s, u"ctmno"_s, u"C9"_s, u"discrate"_s), engine::Decimal::fromString(u"95.1234"_s));
    EXPECT_EQ(stored(u"SELECT shortname FROM CTM WHERE ctmno = 'C9'"_s), u"丙丁貿易有"_s);
    // Characters that do not fit are dropped without a message.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
}

TEST_F(MasterBoxes, GoodsBoxesTakeTheSettingsDecimalsAndOnlyPossibleDates)
{
    // Both settings are in place before the window opens, so its boxes can take their decimals
    // from them.
    runtime::Settings::instance().setMark(u'1', 250, 1, u"0"_s); // quantities without decimals
    runtime::Settings::instance().setMark(u'1', 251, 1, u"2"_s); // unit prices with two
    testsupport::RealMessageBoxes boxes;
    auto *w = testsupport::openFromMenu<masters::GoodsWindow>(u"mmenu"_s, u"貨品基本資料管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    testsupport::type(u"G9"_s);
    // Extra decimals are cut, not rounded: 1.23456 stays 1.234. Without decimals only the point is
    // refused and the digits after it still go in, so 12.5 turns into 125.
    const struct
    {
        QString field;
        QString typed;
        QString kept;
    } cases[] = {
        {u"listprice"_s, u"12.3456"_s, u"12.34"_s}, // getimk(14, "2")
        {u"safeqty"_s, u"12.5"_s, u"125"_s},        // getimk(13, "0"): no point
        {u"gw"_s, u"1.23456"_s, u"1.234"_s},        // N(8,3), no setting of its own
        {u"unit"_s, u"公斤箱"_s, u"公斤"_s},        // C(4)
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        auto *b = w->findChild<framework::getkey *>(u"get"_s + c.field)->text1();
        testsupport::retype(b, c.typed);
        EXPECT_EQ(b->text(), c.kept);
    }
    QLineEdit *lastin = w->findChild<framework::getkey *>(u"getlastin"_s)->text1();
    // The letter is dropped while typing, but 30 February stays in the box: whether the date is
    // possible is checked only on Enter, which shows the message and returns the focus.
    testsupport::retype(lastin, u"0114a0230"_s);
    EXPECT_EQ(lastin->displayText(), u"0114.02.30"_s);
    testsupport::key(Qt::Key_Return);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().at(0).trimmed(), u"日期有誤,請檢查!"_s);
    EXPECT_TRUE(testsupport::waitForFocus(u"getlastin"_s));
    // The year is counted from 1911, so 0114 is 2025 and the row holds 2025-02-28.
    testsupport::retype(lastin, u"01140228"_s);
    testsupport::alt('S');
    ASSERT_TRUE(testsupport::waitFor([w] { return w->pcondflag() == framework::CondBrowsing; }))
        << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"SELECT lastin FROM GOODS WHERE goodno = 'G9'"_s), u"2025-02-28"_s);
    EXPECT_EQ(number(u"GOODS"_s, u"goodno"_s, u"G9"_s, u"listprice"_s), engine::Decimal::fromString(u"12.34"_s));
    EXPECT_EQ(number(u"GOODS"_s, u"goodno"_s, u"G9"_s, u"safeqty"_s), engine::Decimal::fromInt(125));
    // The one box is the date message; the save added none.
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(MasterBoxes, EnterInTheSearchConditionWindowSearches)
{
    PartnerWindow *w = openFromMenu();
    ASSERT_TRUE(w);
    bool typedThere = false;
    // Set up before Alt+R, because the typing has to happen while the modal window is up.
    testsupport::whenModalShows([&typedThere](QWidget *modal) {
        auto *f = qobject_cast<masters::sfmtwindow *>(modal);
        if (!f)
            return;
        QLineEdit *taxId = f->boxText(1);
        testsupport::click(taxId);
        // Without the focus the digits would go elsewhere; returning here leaves typedThere false,
        // which fails the test below.
        if (!testsupport::waitFor([taxId] { return taxId->hasFocus(); }))
            return;
        testsupport::type(u"87654321"_s);
        typedThere = true;
        // Enter may delete the window; the QPointer then turns null, so the check after it does
        // not touch a destroyed object.
        QPointer<masters::sfmtwindow> window = f;
        testsupport::key(Qt::Key_Return);
        // A window left open is closed here, so that the test ends with a failure instead of
        // staying in the modal window.
        if (window && !window->isReleased()) {
            ADD_FAILURE() << "Enter left the window open";
            window->quitButton()->click();
        }
    });
    testsupport::alt('R');
    ASSERT_TRUE(testsupport::waitFor([] { return !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(typedThere);
    EXPECT_EQ(w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed(), u"C003"_s)
        << "Enter in the tax-id box found the customer";
}

} // namespace
} // namespace mastertest
