// The quantity calculators and the tax-rate dialogs of requisitions, purchases and purchase returns, opened from
// a window as the document windows open them: what they show, sum and hand back, and what the rate button does
// to the header.

#include "purchasefindfixture.h"

#include "documents/qtycodec.h"
#include "purchasing/purchasetax.h"
#include "support/dialogchildren.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using engine::Decimal;
using purchasetest::dec;
using purchasetest::PurchaseTest;
using testsupport::dialogs::box;
using testsupport::dialogs::button;
using testsupport::dialogs::qtyRequest;

Decimal d(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

class LineDialogsTest : public PurchaseTest
{
};

// The three calculators: caption, the sum of try and of confirm (with or without try), the 73-character reply
// at 3 decimals whatever the quantity decimals, cancel, the states that only cancel, a total too wide.
TEST_F(LineDialogsTest, QuantityCalculators)
{
    const struct
    {
        const char *name;
        QString calculator, caption, qtyDecimals;
        documents::QtyMakeUp line;
        int state;
        QList<std::pair<QString, QString>> typed;
        bool tryFirst;
        QString button; // surebtn or quitbtn
        QString tried, reply;
    } cases[] = {
        {"2 × 12 + 1 × 6 + 3",
         u"getiqty"_s,
         u"進貨數量計算"_s,
         u"3"_s,
         {},
         1,
         {{u"pqty1"_s, u"2"_s},
          {u"pquan1"_s, u"12"_s},
          {u"pqty2"_s, u"1"_s},
          {u"pquan2"_s, u"6"_s},
          {u"pqty4"_s, u"3"_s}},
         true,
         u"surebtn"_s,
         u"33.000"_s,
         u"Y       33.000        2.000        1.000        3.000   12.0000    6.0000"_s},
        {"decimals 0: 3 × 2.5 + 1 gives 9, confirmed without try",
         u"getpoqty"_s,
         u"採購數量計算"_s,
         u"0"_s,
         {d("3"), d("0"), d("1"), d("2.5"), d("0")},
         3,
         {},
         false,
         u"surebtn"_s,
         QString(),
         u"Y        9.000        3.000        0.000        1.000    2.5000    0.0000"_s},
        {"contents 0: the loose units",
         u"getibqty"_s,
         u"退貨數量計算"_s,
         u"3"_s,
         {d("5"), d("2"), d("4"), d("0"), d("0")},
         3,
         {},
         true,
         u"surebtn"_s,
         u"4.000"_s,
         u"Y        4.000        5.000        2.000        4.000    0.0000    0.0000"_s},
        {"cancel after try",
         u"getiqty"_s,
         u"進貨數量計算"_s,
         u"3"_s,
         {d("1"), d("0"), d("0"), d("10"), d("0")},
         3,
         {{u"pqty1"_s, u"2"_s}},
         true,
         u"quitbtn"_s,
         u"20.000"_s,
         u" "_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        runtime::Settings::instance().setMark(u'1', 250, 1, c.qtyDecimals);
        QString caption, tried;
        const std::optional<QString> reply =
            call(c.calculator, {qtyRequest(c.line, c.state)}, [&](framework::stdforms *w) {
                caption = w->caption();
                for (const auto &[name, text] : c.typed)
                    enter(box(w, name), text);
                if (c.tryFirst) {
                    button(w, u"trybtn"_s)->click();
                    tried = box(w, u"tradeqty"_s)->text();
                }
                button(w, c.button)->click();
            });
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(tried, c.tried);
        EXPECT_EQ(reply.value_or(u"<none>"_s).toStdString(), c.reply.toStdString());
    }

    // Outside adding and editing only cancel works.
    runtime::Settings::instance().setMark(u'1', 250, 1, u"3"_s);
    for (const int state : {2, 4, 7}) {
        SCOPED_TRACE(state);
        bool onlyCancel = false;
        const std::optional<QString> reply = call(
            u"getibqty"_s, {qtyRequest({d("1"), d("0"), d("0"), d("10"), d("0")}, state)}, [&](framework::stdforms *w) {
                onlyCancel = !button(w, u"surebtn"_s)->isEnabled() && !button(w, u"trybtn"_s)->isEnabled() &&
                             !box(w, u"pqty1"_s)->isEnabled() && button(w, u"quitbtn"_s)->isEnabled();
                button(w, u"quitbtn"_s)->click();
            });
        EXPECT_TRUE(onlyCancel);
        EXPECT_EQ(reply.value_or(QString()), u" "_s);
    }

    // A total too wide for N(13,3) is refused, naming the box; nothing is handed back for it.
    ui.reset();
    bool stayed = false;
    call(u"getpoqty"_s, {qtyRequest({}, 3)}, [&](framework::stdforms *w) {
        enter(box(w, u"pqty1"_s), u"99999"_s);
        enter(box(w, u"pquan1"_s), u"99999.9999"_s);
        button(w, u"surebtn"_s)->click();
        stayed = !w->isReleased();
        button(w, u"quitbtn"_s)->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ui.texts(), QStringList{u"W合計數量的數值超過欄位寬度,請重新輸入"_s});
}

class TaxDialogsTest : public LineDialogsTest
{
protected:
    void SetUp() override
    {
        LineDialogsTest::SetUp();
        runtime::Settings::instance().setMark(u'3', 95, 1, u"!"_s); // rates per document
        session().close(u"inp_v"_s);
        add(u"INP"_s, {{u"tradeno"_s, u"P0001"_s}, {u"taxrate"_s, dec("5")}});
        ASSERT_TRUE(session().useView(u"INP_V"_s, u"inp_v"_s, engine::Buffering::Table));
        opener->setPcondflag(framework::CondEditing);
    }
    engine::ViewCursor *header() { return session().viewCursor(u"inp_v"_s); }
    void setHeader(const char *subtotal, int taxmark, const char *rate)
    {
        header()->first();
        header()->setValue(u"amount"_s, dec(subtotal));
        header()->setValue(u"taxmark"_s, taxmark);
        header()->setValue(u"taxrate"_s, dec(rate));
        header()->setValue(u"tax"_s, dec("11"));
        header()->setValue(u"tamount"_s, dec("22"));
    }
};

// The rate button: tax = rate ÷ 100 × subtotal in whole units under kind 1 after a confirm; kinds 2 and 3 and a
// cancel leave tax and total to the save; a typed rate is in the header buffer as soon as the box is left, kept
// by cancel.
TEST_F(TaxDialogsTest, TheRateButtonRecomputesAddedTax)
{
    const struct
    {
        const char *name;
        const char *subtotal;
        int taxmark;
        const char *stored;
        QString typed; // empty: nothing typed
        bool confirm;
        QString shown;
        const char *tax, *tamount, *rate; // the header afterwards
    } cases[] = {
        {"1,000 at 5", "1000", 1, "7", u"5"_s, true, u"7.00"_s, "50", "1050", "5"},
        {"1,000 at 7.5", "1000", 1, "5", u"7.5"_s, true, u"5.00"_s, "75", "1075", "7.5"},
        {"999 at 5 rounds 49.95", "999", 1, "5", QString(), true, u"5.00"_s, "50", "1049", "5"},
        {"a stored 0 is shown and computed as 5", "1000", 1, "0", QString(), true, u"5.00"_s, "50", "1050", "0"},
        {"kind 2 waits for the save", "1000", 2, "5", u"7.5"_s, true, u"5.00"_s, "11", "22", "7.5"},
        {"kind 3 waits for the save", "1000", 3, "5", u"7.5"_s, true, u"5.00"_s, "11", "22", "7.5"},
        {"cancel keeps the typed rate", "1000", 1, "5", u"7.5"_s, false, u"5.00"_s, "11", "22", "7.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setHeader(c.subtotal, c.taxmark, c.stored);
        QString shown, caption;
        Decimal whenLeft;
        QTimer::singleShot(0, opener, [&] {
            framework::stdforms *w = framework::stdforms::openWindows().last();
            caption = w->caption();
            QLineEdit *rate = box(w, u"taxrate"_s);
            shown = rate->text();
            if (!c.typed.isEmpty()) {
                enter(rate, c.typed);
                button(w, u"quitbtn"_s)->setFocus(); // the box is left
                whenLeft = header()->number(u"taxrate"_s);
            }
            button(w, c.confirm ? u"surebtn"_s : u"quitbtn"_s)->click();
        });
        const bool recomputed = purchasing::askTaxRate(u"getitax"_s, u"inp_v"_s, opener);
        EXPECT_EQ(caption, u"請輸入稅率"_s);
        EXPECT_EQ(shown, c.shown);
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(whenLeft, d(c.rate));
        }
        EXPECT_EQ(recomputed, c.confirm && c.taxmark == 1);
        EXPECT_EQ(header()->number(u"tax"_s), d(c.tax));
        EXPECT_EQ(header()->number(u"tamount"_s), d(c.tamount));
        EXPECT_EQ(header()->number(u"taxrate"_s), d(c.rate));
    }
    // Undo drops the typed rate with the rest of the unsaved changes; Save stores it.
    header()->tableRevert(true);
    EXPECT_EQ(header()->number(u"taxrate"_s), d("5"));
    setHeader("1000", 1, "5");
    QTimer::singleShot(0, opener, [&] {
        framework::stdforms *w = framework::stdforms::openWindows().last();
        enter(box(w, u"taxrate"_s), u"6"_s);
        button(w, u"surebtn"_s)->click();
    });
    purchasing::askTaxRate(u"getitax"_s, u"inp_v"_s, opener);
    ASSERT_TRUE(header()->tableUpdate(true, true));
    EXPECT_EQ(db().scalar(u"SELECT taxrate FROM INP WHERE tradeno = 'P0001'"_s).toLongLong(), 60000)
        << "N(10,4) stored as units of 0.0001";
}

// Outside adding and editing the button does nothing; the dialog opened with such a state takes no input and
// its confirm hands back the rate shown. Each dialog edits the header it is given.
TEST_F(TaxDialogsTest, StatesAndTheThreeDialogs)
{
    setHeader("1000", 1, "5");
    opener->setPcondflag(framework::CondBrowsing);
    EXPECT_FALSE(purchasing::askTaxRate(u"getitax"_s, u"inp_v"_s, opener));
    EXPECT_EQ(framework::stdforms::openWindows().last(), opener.data()) << "no dialog opened";

    // The box takes digits, a sign and a point only.
    QString typed;
    call(u"getitax"_s, {u"INP_V.taxrate"_s, 3}, [&](framework::stdforms *w) {
        enter(box(w, u"taxrate"_s), u"1a2.5x"_s);
        typed = box(w, u"taxrate"_s)->text();
        button(w, u"quitbtn"_s)->click();
    });
    EXPECT_EQ(typed, u"12.5"_s);
    setHeader("1000", 1, "5");

    bool disabled = false;
    const std::optional<QString> reply = call(u"getitax"_s, {u"INP_V.taxrate"_s, 2}, [&](framework::stdforms *w) {
        disabled = !box(w, u"taxrate"_s)->isEnabled();
        button(w, u"surebtn"_s)->click();
    });
    EXPECT_TRUE(disabled);
    EXPECT_EQ(reply.value_or(QString()), u"Y    5.00"_s);

    add(u"PREPO"_s, {{u"prepono"_s, u"R0001"_s}, {u"taxrate"_s, dec("3")}});
    add(u"INPBACK"_s, {{u"tradeno"_s, u"B0001"_s}, {u"taxrate"_s, dec("0")}});
    for (const auto &[dialog, field, shown] : {std::tuple{u"getpotax"_s, u"PREPO_V.taxrate"_s, u"3.00"_s},
                                               std::tuple{u"getibtax"_s, u"INPBACK_V.taxrate"_s, u"5.00"_s}}) {
        SCOPED_TRACE(dialog.toStdString());
        engine::Cursor *view = session().cursor(field.section(u'.', 0, 0));
        ASSERT_TRUE(view);
        static_cast<engine::ViewCursor *>(view)->requery();
        view->first();
        QString seen;
        const std::optional<QString> got = call(dialog, {field, 1}, [&](framework::stdforms *w) {
            seen = box(w, u"taxrate"_s)->text();
            enter(box(w, u"taxrate"_s), u"12.25"_s);
            button(w, u"surebtn"_s)->click();
        });
        EXPECT_EQ(seen, shown);
        EXPECT_EQ(got.value_or(QString()), u"Y   12.25"_s);
        EXPECT_EQ(view->number(u"taxrate"_s), d("12.25"));
    }
}

} // namespace
