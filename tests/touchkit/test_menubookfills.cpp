// The menu book without its widgets: the first-fill page arithmetic and the page turns over the touch tables (one
// bounded query per page, in line order with the file order breaking ties), the dish prices, and the appearance
// rule with its font strings and colour fall-backs.
#include "touchfixture.h"

#include "support/toolbox.h"
#include "touchkit/menubook/fills.h"
#include "touchkit/menubook/paging.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/tables/touchdata.h"

#include "runtime/masks.h"

namespace {

using namespace touchtest;
using touchkit::ContainerFill;
using touchkit::HostVariables;
using touchkit::MenuBookFills;
using touchkit::TileLevel;
using touchkit::TileLook;

class MenuBookFillsTest : public TouchTest
{
protected:
    // R dishes of kind 1 of book "Z", dish n at line n (all at line 1 when `sameLine`), named "Dn".
    void dishes(int count, bool sameLine = false)
    {
        exec(u"DELETE FROM TSMMG WHERE tsmno = 'Z'"_s);
        for (int d = 1; d <= count; ++d)
            exec(u"INSERT INTO TSMMG (tsmno, kpkno, pkno, line_no, goodno, goodname2, listprice) "
                 "VALUES ('Z', 1, ?, ?, 'NOGOODS', ?, 0)"_s,
                 {d, (sameLine ? 1 : d) * 10, u"D%1"_s.arg(d)});
    }
    static QStringList captions(const ContainerFill &fill)
    {
        QStringList out;
        for (const touchkit::TileFill &t : fill.tiles)
            out << t.caption.trimmed();
        return out;
    }
    HostVariables vars;
};

TEST(MenuBookPaging, PageCountAndTurns)
{
    struct Case
    {
        int tiles, rows, pages;
    };
    for (const Case &c :
         {Case{9, 8, 1}, Case{9, 9, 2}, Case{5, 9, 3}, Case{2, 3, 3}, Case{9, 0, 0}, Case{9, 16, 2}, Case{9, 17, 3}}) {
        SCOPED_TRACE(testing::Message() << "N " << c.tiles << " R " << c.rows);
        EXPECT_EQ(touchkit::pageCount(c.rows, c.tiles), c.pages);
    }
    // Next on the last page and back on the first show them again; T 0 leaves page 1.
    EXPECT_EQ(touchkit::nextPage(2, 3), 3);
    EXPECT_EQ(touchkit::nextPage(3, 3), 3);
    EXPECT_EQ(touchkit::nextPage(1, 0), 1);
    EXPECT_EQ(touchkit::previousPage(2), 1);
    EXPECT_EQ(touchkit::previousPage(1), 1);
    EXPECT_EQ(touchkit::pageOffset(3, 5), 8);
}

// (N, R, page) → T, the tiles of the page, point1.
TEST_F(MenuBookFillsTest, FirstFillAndPagesGiveTheRowsOfEachPage)
{
    struct Case
    {
        int tiles, rows, page;
        int pages;
        QStringList shown;
        bool point;
    };
    const Case cases[] = {
        {9, 8, 1, 1, {u"D1"_s, u"D2"_s, u"D3"_s, u"D4"_s, u"D5"_s, u"D6"_s, u"D7"_s, u"D8"_s}, false},
        {9, 9, 1, 2, {u"D1"_s, u"D2"_s, u"D3"_s, u"D4"_s, u"D5"_s, u"D6"_s, u"D7"_s, u"D8"_s}, true},
        {9, 9, 2, 2, {u"D9"_s}, true},
        {5, 9, 1, 3, {u"D1"_s, u"D2"_s, u"D3"_s, u"D4"_s}, true},
        {5, 9, 2, 3, {u"D5"_s, u"D6"_s, u"D7"_s, u"D8"_s}, true},
        {5, 9, 3, 3, {u"D9"_s}, true},
        {2, 3, 1, 3, {u"D1"_s}, true},
        {2, 3, 3, 3, {u"D3"_s}, true},
        {9, 0, 1, 0, {}, false},
    };
    touchkit::TouchData data(db());
    MenuBookFills fills(data, vars);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "N " << c.tiles << " R " << c.rows << " page " << c.page);
        dishes(c.rows);
        const auto first = fills.firstDishes(u"Z"_s, 1, c.tiles);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->pageCount, c.pages);
        EXPECT_EQ(first->page, 1);
        const auto fill = c.page == 1 ? first : fills.dishPage(u"Z"_s, 1, c.page, c.pages, c.tiles);
        ASSERT_TRUE(fill);
        EXPECT_EQ(captions(*fill), c.shown);
        EXPECT_LE(int(fill->tiles.size()), c.tiles - 1);
        EXPECT_EQ(fill->showPoint, c.point);
        if (c.point) {
            EXPECT_EQ(fill->ppmode, 3);
        }
    }
}

// Rows of one display order come in file order, so the pages neither repeat nor skip one.
TEST_F(MenuBookFillsTest, RowsOfOneLineKeepTheirFileOrderAcrossPages)
{
    dishes(9, true);
    touchkit::TouchData data(db());
    MenuBookFills fills(data, vars);
    QStringList seen;
    for (int page = 1; page <= 3; ++page) {
        const auto fill = fills.dishPage(u"Z"_s, 1, page, 3, 5);
        ASSERT_TRUE(fill);
        seen << captions(*fill);
    }
    EXPECT_EQ(seen, (QStringList{u"D1"_s, u"D2"_s, u"D3"_s, u"D4"_s, u"D5"_s, u"D6"_s, u"D7"_s, u"D8"_s, u"D9"_s}));
}

// A dish is priced at its goods' list price, else at its own, on the first fill and on a page turn alike; a dish key
// names a dish only with its book.
TEST_F(MenuBookFillsTest, DishPricesAndKeysByBook)
{
    touchkit::TouchData data(db());
    MenuBookFills fills(data, vars);
    const auto kind2 = fills.firstDishes(u"A"_s, 2, 9);
    ASSERT_TRUE(kind2);
    ASSERT_EQ(kind2->tiles.size(), 2u);
    // TSG000's list price is 0, TSGNONE is no goods: their own prices.
    EXPECT_EQ(kind2->tiles[0].price.toString(0), u"380"_s);
    EXPECT_EQ(kind2->tiles[1].price.toString(0), u"60"_s);
    const auto page1 = fills.firstDishes(u"A"_s, 1, 9);
    const auto again = fills.dishPage(u"A"_s, 1, 1, 3, 9);
    ASSERT_TRUE(page1 && again);
    // Dish 1 on TSG001 (list price 110), its own price 51.
    EXPECT_EQ(page1->tiles[0].price.toString(0), u"110"_s);
    EXPECT_EQ(again->tiles[0].price.toString(0), u"110"_s);
    const auto bookB = fills.firstDishes(u"B"_s, 1, 9);
    ASSERT_TRUE(bookB);
    ASSERT_EQ(bookB->tiles.size(), 1u);
    EXPECT_EQ(bookB->tiles[0].dish, 1);
    EXPECT_EQ(bookB->tiles[0].caption.trimmed(), u"牛排"_s);
    EXPECT_EQ(page1->tiles[0].caption.trimmed(), u"菜1"_s);
}

TEST(MenuBookAppearance, FontStringsAndColourFallBacks)
{
    HostVariables vars;
    vars.lcFont_Default_name = u"Base"_s;
    vars.lnFont_Default_size = 12;
    vars.lcFont_Default_String = u"Fallback,10,"_s;
    vars.lnTgbtn_default_color = 777;
    struct Case
    {
        const char *name;
        qint64 dishColour, kindColour;
        QString dishFont, kindFont;
        qint64 back;
        TileLook look;
    };
    const Case cases[] = {
        {"name and size", 255, 0, u"Serif,14,"_s, {}, 0, {255, u"Serif"_s, 14, 777}},
        {"no second comma: the name only", 0, 0, u" Serif,14 "_s, {}, 5, {0, u"Serif"_s, 12, 5}},
        {"no comma: nothing", 0, 0, u"Serif"_s, {}, 0, {0, u"Base"_s, 12, 777}},
        {"a blank name keeps the default name", 0, 0, u",18,"_s, {}, 0, {0, u"Base"_s, 18, 777}},
        {"the kind's colour and font", 0, 65280, {}, u"Kai,16,"_s, 0, {65280, u"Kai"_s, 16, 777}},
        {"the dish's own over the kind's",
         16711680,
         65280,
         u"Ming,11,"_s,
         u"Kai,16,"_s,
         0,
         {16711680, u"Ming"_s, 11, 777}},
        {"neither: lcFont_Default_String", 0, 0, {}, {}, 0, {0, u"Fallback"_s, 10, 777}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(touchkit::rowLook(vars, TileLevel::Dish, touchkit::dishColour(c.dishColour, c.kindColour),
                                    touchkit::dishFont(vars, c.dishFont, c.kindFont), c.back),
                  c.look);
    }
    // Switch off: the defaults whatever the row says.
    vars.lcFont_Default_mark = u"0"_s;
    EXPECT_EQ(touchkit::rowLook(vars, TileLevel::Dish, 255, u"Serif,14,"_s, 5), (TileLook{0, u"Base"_s, 12, 777}));
    EXPECT_EQ(touchkit::rowLook(vars, TileLevel::Kind, 255, u"Serif,14,"_s, 5),
              (TileLook{0, u"Base"_s, 12, vars.lnTkbtn_default_color}));
}

// A dish of a kind the book lacks takes neither colour nor font from it.
TEST_F(MenuBookFillsTest, AMissingKindRowLendsNothing)
{
    exec(u"INSERT INTO TSMMG (tsmno, kpkno, pkno, line_no, goodname2, listprice) VALUES ('A', 77, 90, 10, 'X', 0)"_s);
    vars.lcFont_Default_String = u"Fallback,10,"_s;
    touchkit::TouchData data(db());
    MenuBookFills fills(data, vars);
    const auto fill = fills.firstDishes(u"A"_s, 77, 9);
    ASSERT_TRUE(fill);
    ASSERT_EQ(fill->tiles.size(), 1u);
    EXPECT_EQ(fill->tiles[0].look, (TileLook{0, u"Fallback"_s, 10, vars.lnTgbtn_default_color}));
    // Kind 1 of book A lends its colour (255) and font to its dishes.
    const auto kind1 = fills.firstDishes(u"A"_s, 1, 9);
    ASSERT_TRUE(kind1);
    EXPECT_EQ(kind1->tiles[0].look.foreColour, 255);
    EXPECT_EQ(kind1->tiles[0].look.fontName, u"AR PL UKai TW"_s);
    EXPECT_EQ(kind1->tiles[0].look.fontSize, 16);
}

TEST(MenuBookPriceText, CurrencyAndDecimals)
{
    testsupport::ScopedRuntimeState state;
    runtime::Settings::instance().resetToDefaults();
    testsupport::mark(u'1', 251, u"2"_s);
    runtime::refreshPublicDecimals();
    EXPECT_EQ(touchkit::dishPriceText(engine::Decimal()), QString());
    EXPECT_EQ(touchkit::dishPriceText(engine::Decimal::fromString(u"120"_s)), u"NT$120.00"_s);
    testsupport::mark(u'0', 92, u"US "_s);
    EXPECT_EQ(touchkit::dishPriceText(engine::Decimal::fromString(u"120"_s)), u"NT$120.00"_s);
    testsupport::mark(u'0', 95, u"!"_s);
    EXPECT_EQ(touchkit::dishPriceText(engine::Decimal::fromString(u"120.5"_s)), u"US$120.50"_s);
}

} // namespace
