// The price, cost and discount-rate dialogs opened by name from a document window: the base each starts from,
// base × rate × 0.01 at the unit-price decimals, the 25- and 9-character answers, and results too wide.

#include "lineaidfixture.h"

#include "sales/pricedialogs.h"

using namespace lineaidtest;
using engine::Decimal;

namespace {

// Sets one mark on top of the LineAidTest setup before each test, so every dialog here opens with
// the same value in place.
class PriceDialogTest : public LineAidTest
{
protected:
    void SetUp() override
    {
        LineAidTest::SetUp();
        mark(u'1', 251, u"2"_s);
    }
};

} // namespace

// The three-box family: where the base comes from, what compute shows and what confirm answers; editing the base
// never touches the line.
TEST_F(PriceDialogTest, ResultOfBaseAndRate)
{
    // An empty costBasis leaves mark 328 as the case before set it, so each getcost case names its
    // own basis. goodno is written for every case, empty ones included, so no goods number carries
    // over.
    struct Case
    {
        const char *name;
        QString dialog;
        QString costBasis; // getmark(328,1)
        QString goodno;    // getcost's lcGoodno
        QString rate;      // typed; empty: left at 0
        QString base;      // typed base; empty: as the dialog starts
        QString shownBase, computed, reply;
    };
    // A reply is "Y", the result in 14 characters and the rate in 10, both with four decimals:
    // "Y", then 33.3300 after seven blanks, then 100.0000 after two, 25 in all. The result is
    // rounded before it is answered: 12.25 × 50 × 0.01 is 6.125, shown as 6.13 and answered as
    // 6.1300, not 6.1250.
    const QList<Case> cases{
        {"rate left at 0", u"getprice"_s, {}, {}, {}, {}, u"33.33"_s, u"0.00"_s, u"Y        0.0000    0.0000"_s},
        {"rate 100: the base at the price decimals",
         u"getprice"_s,
         {},
         {},
         u"100"_s,
         {},
         u"33.33"_s,
         u"33.33"_s,
         u"Y       33.3300  100.0000"_s},
        {"33.333 at 90 gives 30.00 (29.9997 rounded)",
         u"getcqpri"_s,
         {},
         {},
         u"90"_s,
         {},
         u"33.33"_s,
         u"30.00"_s,
         u"Y       30.0000   90.0000"_s},
        {"a typed base",
         u"getprice"_s,
         {},
         {},
         u"85.5"_s,
         u"200"_s,
         u"33.33"_s,
         u"171.00"_s,
         u"Y      171.0000   85.5000"_s},
        {"cost: standard cost for basis 0",
         u"getcost"_s,
         u"0"_s,
         u"G001"_s,
         u"50"_s,
         {},
         u"10.50"_s,
         u"5.25"_s,
         u"Y        5.2500   50.0000"_s},
        {"cost: moving average otherwise",
         u"getcost"_s,
         u"1"_s,
         u"G001"_s,
         u"50"_s,
         {},
         u"12.25"_s,
         u"6.13"_s,
         u"Y        6.1300   50.0000"_s},
        {"cost: goods not on file start at 0",
         u"getcost"_s,
         u"1"_s,
         u"G999"_s,
         u"50"_s,
         {},
         u"0.00"_s,
         u"0.00"_s,
         u"Y        0.0000   50.0000"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.costBasis.isEmpty())
            mark(u'1', 328, c.costBasis);
        host->session()->setVariable(u"lcGoodno"_s, c.goodno);
        QString shownBase, computed, caption, formSet, rateShown, resultBefore;
        // The callback works on the open dialog and copies its texts out, so the checks after the
        // call need no widget.
        const QString reply = call(c.dialog, {}, [&](framework::stdforms *w) {
            caption = w->caption();
            formSet = w->formSetName();
            shownBase = child(w, u"base"_s)->text();
            rateShown = child(w, u"rate"_s)->text();
            // Read before anything is typed: the result box stays empty until a compute, rather
            // than starting at 0.00.
            resultBefore = child(w, u"result"_s)->text();
            if (!c.base.isEmpty())
                retype(child(w, u"base"_s), c.base, Reach::Focus);
            if (!c.rate.isEmpty())
                retype(child(w, u"rate"_s), c.rate, Reach::Focus);
            // Compute fills the result box and leaves the dialog open, so the text can be read
            // before confirm ends it.
            press(w, u"trybtn"_s);
            computed = child(w, u"result"_s)->text();
            press(w, u"surebtn"_s);
        });
        EXPECT_EQ(caption, u"輸入折數"_s);
        EXPECT_EQ(formSet, u"stdforms"_s);
        EXPECT_EQ(shownBase, c.shownBase);
        EXPECT_EQ(rateShown, u"0.0000"_s);
        EXPECT_TRUE(resultBefore.isEmpty());
        EXPECT_EQ(computed, c.computed);
        EXPECT_EQ(reply.toStdString(), c.reply.toStdString());
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
    }
    // Checked after all the cases, including the one that typed 200 as the base. The line still
    // holds the third decimal, which the base box showed rounded away as 33.33.
    EXPECT_EQ(view(u"opitem_v"_s)->number(u"saleprice2"_s), Decimal::fromString(u"33.333"_s));
}

// The typed calls: the window gets the result and rate, or nothing on quit (an empty answer).
TEST_F(PriceDialogTest, TypedCallsAndQuit)
{
    // The handler is registered before the call that opens the dialog. It confirms without
    // pressing compute, so confirm has to work out the result itself: the line's price at 90 gives
    // 30.
    whenDialog([&](framework::stdforms *w) {
        retype(child(w, u"rate"_s), u"90"_s, Reach::Focus);
        press(w, u"surebtn"_s);
    });
    const std::optional<sales::RateResult> price = sales::askLinePrice(u"getprice"_s, host);
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(price->result, Decimal::fromString(u"30"_s));
    EXPECT_EQ(price->rate, Decimal::fromInt(90));

    // Basis 0 makes the dialog start from the standard cost 10.50, and a rate above 100 is
    // accepted: 10.50 × 200 × 0.01 = 21.
    mark(u'1', 328, u"0"_s);
    whenDialog([&](framework::stdforms *w) {
        EXPECT_EQ(child(w, u"base"_s)->text(), u"10.50"_s);
        retype(child(w, u"rate"_s), u"200"_s, Reach::Focus);
        press(w, u"surebtn"_s);
    });
    const std::optional<sales::RateResult> cost = sales::askUnitCost(u"G001"_s, host, u"qitem_v"_s);
    ASSERT_TRUE(cost.has_value());
    EXPECT_EQ(cost->result, Decimal::fromInt(21));

    QString quitReply = u"<not called>"_s;
    // The rate is typed before quitting, so the empty answer shows that quit drops the input.
    quitReply = call(u"getcqpri"_s, {}, [&](framework::stdforms *w) {
        retype(child(w, u"rate"_s), u"50"_s, Reach::Focus);
        press(w, u"quitbtn"_s);
    });
    EXPECT_TRUE(quitReply.isEmpty());
    whenDialog([&](framework::stdforms *w) { press(w, u"quitbtn"_s); });
    EXPECT_FALSE(sales::askLinePrice(u"getprice"_s, host).has_value());
}

// A result or rate that the answer or the line field cannot hold is refused naming its box: sales prices hold
// nine integer digits, quotation prices (five decimals) eight.
TEST_F(PriceDialogTest, ResultsTooWideAreRefused)
{
    struct Case
    {
        const char *name;
        QString dialog, base, rate;
        QStringList messages;
    };
    // The limits follow from the answer's widths. 123456789.0000 fills the 14 characters of the
    // result exactly, while 999999999 at 200 gives 1999999998, one digit more. 100000.0000 takes
    // 11 characters where the rate has 10; its result, 1000, would fit, so only the rate is named.
    const QList<Case> cases{
        {"a sales price of nine integer digits fits", u"getprice"_s, u"123456789"_s, u"100"_s, {}},
        {"a quotation price of nine integer digits does not",
         u"getcqpri"_s,
         u"123456789"_s,
         u"100"_s,
         {u"W單位價格的數值超過欄位寬度,請重新輸入"_s}},
        {"a sales price of ten",
         u"getprice"_s,
         u"999999999"_s,
         u"200"_s,
         {u"W單位售價的數值超過欄位寬度,請重新輸入"_s}},
        {"a rate of six integer digits", u"getprice"_s, u"1"_s, u"100000"_s, {u"W折數的數值超過欄位寬度,請重新輸入"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the messages of the case before, since the texts are compared as a whole list
        // below.
        ui.reset();
        bool closed = false;
        const QString reply = call(c.dialog, {}, [&](framework::stdforms *w) {
            retype(child(w, u"base"_s), c.base, Reach::Focus);
            retype(child(w, u"rate"_s), c.rate, Reach::Focus);
            press(w, u"surebtn"_s);
            // Read inside the callback, right after confirm: a refusal leaves the dialog open with
            // its message given. Quit then ends it, so a refused case answers without a leading
            // "Y".
            closed = w->isReleased();
            if (!closed)
                press(w, u"quitbtn"_s);
        });
        EXPECT_EQ(closed, c.messages.isEmpty());
        EXPECT_EQ(ui.texts(), c.messages);
        EXPECT_EQ(reply.startsWith(u'Y'), c.messages.isEmpty());
    }
}

// The document rate `getdiscrate` starts at 100 and answers "Y" + 8 characters; quit one blank.
TEST_F(PriceDialogTest, DocumentDiscountRate)
{
    struct Case
    {
        QString typed;
        QString button;
        QString reply;
    };
    // The rate takes 8 characters after the "Y", with two decimals: two blanks and 100.00, or
    // three blanks and 85.00. Quit answers a single blank here, unlike the empty answer of the
    // price dialogs, even with 85 typed.
    for (const Case &c : {Case{{}, u"surebtn"_s, u"Y  100.00"_s}, Case{u"85"_s, u"surebtn"_s, u"Y   85.00"_s},
                          Case{u"85"_s, u"quitbtn"_s, u" "_s}}) {
        SCOPED_TRACE(c.typed.toStdString() + c.button.toStdString());
        QString shown, caption;
        const QString reply = call(u"getdiscrate"_s, {}, [&](framework::stdforms *w) {
            caption = w->caption();
            // Taken before typing, so the last case also shows that the dialog starts at 100.00
            // again and does not keep the 85 confirmed before it.
            shown = child(w, u"discrate"_s)->text();
            if (!c.typed.isEmpty())
                retype(child(w, u"discrate"_s), c.typed, Reach::Focus);
            press(w, c.button);
        });
        EXPECT_EQ(caption, u"請輸入折數"_s);
        EXPECT_EQ(shown, u"100.00"_s);
        EXPECT_EQ(reply, c.reply);
    }
    // Confirming an untouched dialog gives the starting rate, 100, as a plain number.
    whenDialog([&](framework::stdforms *w) { press(w, u"surebtn"_s); });
    EXPECT_EQ(sales::askDiscountRate(host), Decimal::fromInt(100));
}
