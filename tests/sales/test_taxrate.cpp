// The tax-rate dialogs opened by name from a document window: the returning kind's answer and the editing
// kind's rate written into the header in place, whichever button closes it.

#include "lineaidfixture.h"

#include "documents/taxrate.h"

using namespace lineaidtest;
using engine::Decimal;

namespace {

class TaxRateTest : public LineAidTest
{
};

} // namespace

// The returning kind opens at 5.00 whatever the document's rate and answers "Y" + 8 characters; quit one blank;
// a rate the answer cannot hold is refused naming the box.
TEST_F(TaxRateTest, ReturningKindAnswers)
{
    struct Case
    {
        const char *name;
        QString typed; // empty: confirm without typing
        bool quit;
        QString reply;
        QStringList messages;
    };
    const QList<Case> cases{
        {"confirmed without typing", {}, false, u"Y    5.00"_s, {}},
        {"quit", u"8"_s, true, u" "_s, {}},
        {"0 typed", u"0"_s, false, u"Y    0.00"_s, {}},
        {"the largest rate", u"99999.99"_s, false, u"Y99999.99"_s, {}},
        {"digits, a sign and a point only", u"1x2.5%6"_s, false, u"Y   12.56"_s, {}},
        {"a negative rate wider than the answer",
         u"-99999.99"_s,
         false,
         u" "_s,
         {u"W稅率的數值超過欄位寬度,請重新輸入"_s}},
    };
    for (const QString &name : {u"getotax"_s, u"getqtax"_s}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(name.toStdString() + ": " + c.name);
            ui.reset();
            QString shown, caption;
            const QString reply = call(name, {}, [&](framework::stdforms *w) {
                caption = w->caption();
                shown = child(w, u"taxrate"_s)->text();
                if (!c.typed.isEmpty())
                    retype(child(w, u"taxrate"_s), c.typed, Reach::Focus);
                press(w, c.quit ? u"quitbtn"_s : u"surebtn"_s);
                if (!w->isReleased())
                    press(w, u"quitbtn"_s);
            });
            EXPECT_EQ(caption, u"請輸入稅率"_s);
            EXPECT_EQ(shown, u"5.00"_s);
            EXPECT_EQ(reply, c.reply);
            EXPECT_EQ(ui.texts(), c.messages);
        }
    }
    EXPECT_EQ(view(u"outp_v"_s)->number(u"taxrate"_s), Decimal::fromString(u"5.1234"_s)) << "the document untouched";
    // The typed call.
    whenDialog([&](framework::stdforms *w) {
        retype(child(w, u"taxrate"_s), u"7.5"_s, Reach::Focus);
        press(w, u"surebtn"_s);
    });
    EXPECT_EQ(documents::askRate(u"getotax"_s, host), Decimal::fromString(u"7.5"_s));
    whenDialog([&](framework::stdforms *w) { press(w, u"quitbtn"_s); });
    EXPECT_FALSE(documents::askRate(u"getqtax"_s, host).has_value());
}

// The editing kind edits the header's `taxrate` in place: a typed rate stays whichever button closes the dialog,
// an untouched box leaves the stored rate exactly as it was, and nothing is handed back.
TEST_F(TaxRateTest, EditingKindWritesTheHeader)
{
    struct Case
    {
        const char *name;
        QString dialog, view;
        QString typed;
        QString button;
        QString shown;
        Decimal stored;
    };
    const QList<Case> cases{
        {"typed 10, quit", u"getotax1"_s, u"outp_v"_s, u"10"_s, u"quitbtn"_s, u"5.12"_s, Decimal::fromInt(10)},
        {"typed 7.25, confirm", u"getquottax"_s, u"quot_v"_s, u"7.25"_s, u"surebtn"_s, u"5.00"_s,
         Decimal::fromString(u"7.25"_s)},
        {"nothing typed keeps the stored rate",
         u"getotax1"_s,
         u"outp_v"_s,
         {},
         u"surebtn"_s,
         u"10.00"_s,
         Decimal::fromInt(10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString shown, formSet;
        const QString reply = call(c.dialog, {}, [&](framework::stdforms *w) {
            formSet = w->formSetName();
            shown = child(w, u"taxrate"_s)->text();
            if (!c.typed.isEmpty())
                retype(child(w, u"taxrate"_s), c.typed, Reach::Focus);
            press(w, c.button);
        });
        EXPECT_EQ(formSet, u"getotax"_s);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(reply.isEmpty());
        EXPECT_EQ(view(c.view)->number(u"taxrate"_s), c.stored);
    }
    // An untouched box over a rate of four decimals leaves all four.
    ASSERT_TRUE(view(u"quot_v"_s)->setValue(u"taxrate"_s, dec(u"4.8765"_s)));
    whenDialog([&](framework::stdforms *w) { press(w, u"quitbtn"_s); });
    EXPECT_EQ(documents::editTaxRate(u"getquottax"_s, host), Decimal::fromString(u"4.8765"_s));
    EXPECT_TRUE(ui.texts().isEmpty());
}
