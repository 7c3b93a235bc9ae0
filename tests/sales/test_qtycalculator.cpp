// The quantity calculators opened by name from a line window, driven as a user does: the three-unit sales and
// quotation calculators and the multiplication-style one, their replies, read-only states, refusals and what
// the line stores afterwards.

#include "lineaidfixture.h"

#include "documents/qtycalculator.h"
#include "documents/qtycodec.h"
#include "sales/lineaids.h"

using namespace lineaidtest;
using engine::Decimal;

namespace {

Decimal d(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

QString slice(const QString &reply, int pos, int width)
{
    return reply.mid(pos - 1, width);
}

class QtyCalculatorTest : public LineAidTest
{
protected:
    // A request as a line window writes it in the three-unit style (counts with 3 decimals whatever the
    // quantity decimals, so a stored count of 2.6 reaches the dialog as it is).
    static QString request(const documents::QtyMakeUp &m, const Decimal &tradeqty, int state)
    {
        documents::QtyRequest r;
        r.goodno = u"G001"_s;
        r.makeUp = m;
        r.punit1 = u"箱"_s;
        r.punit2 = u"盒"_s;
        r.unit = u"PCS"_s;
        r.tradeqty = tradeqty;
        r.state = state;
        return documents::encodeQtyRequest(r, documents::QtyDecimals{3, 3, 3, 4, 4, 3});
    }
};

} // namespace

// The three-unit calculators from the request to the reply: what the boxes show, what compute and confirm sum,
// and the 73-character reply with 3 and 4 decimals whatever the quantity decimals.
TEST_F(QtyCalculatorTest, ThreeUnitCases)
{
    struct Case
    {
        const char *name;
        QString calculator;
        QString qtyDecimals;
        documents::QtyMakeUp makeUp;
        Decimal tradeqty;
        QList<std::pair<QString, QString>> typed; // box, text
        bool compute;
        QString shownPqty1, shownTotal; // before typing
        QString reply;
    };
    const QList<Case> cases{
        {"a content of 0 adds nothing",
         u"getoqty"_s,
         u"3"_s,
         {d("5"), d("2"), d("1"), d("0"), d("6")},
         d("13"),
         {},
         true,
         u"5.000"_s,
         u"13.000"_s,
         u"Y       13.000        5.000        2.000        1.000    0.0000    6.0000"_s},
        {"2.6 shown as 3 with 0 decimals, confirm returns 3.000",
         u"getoqty"_s,
         u"0"_s,
         {d("2.6"), d("0"), d("0"), d("10"), d("0")},
         d("26"),
         {},
         false,
         u"3"_s,
         u"26"_s,
         u"Y       30.000        3.000        0.000        0.000   10.0000    0.0000"_s},
        {"confirm without compute sums the make-up, not the typed quantity",
         u"getqtqty"_s,
         u"3"_s,
         {d("2"), d("0"), d("1"), d("12"), d("0")},
         d("99"),
         {},
         false,
         u"2.000"_s,
         u"99.000"_s,
         u"Y       25.000        2.000        0.000        1.000   12.0000    0.0000"_s},
        {"typed counts and contents, negative loose quantity",
         u"getoqty"_s,
         u"2"_s,
         {d("0"), d("0"), d("0"), d("0"), d("0")},
         d("0"),
         {{u"pqty1"_s, u"3"_s},
          {u"pquan1"_s, u"2.5"_s},
          {u"pqty2"_s, u"1"_s},
          {u"pquan2"_s, u"4"_s},
          {u"pqty4"_s, u"-0.25"_s}},
         true,
         u"0.00"_s,
         u"0.00"_s,
         u"Y       11.250        3.000        1.000       -0.250    2.5000    4.0000"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mark(u'1', 250, c.qtyDecimals);
        QString shownPqty1, shownTotal, computed, caption;
        const QString reply = call(c.calculator, {request(c.makeUp, c.tradeqty, 3)}, [&](framework::stdforms *w) {
            caption = w->caption();
            shownPqty1 = child(w, u"pqty1"_s)->text();
            shownTotal = child(w, u"tradeqty"_s)->text();
            EXPECT_EQ(child(w, u"punit1"_s)->text(), u"箱"_s);
            EXPECT_EQ(child(w, u"unit"_s)->text(), u"PCS"_s);
            for (const auto &[box, text] : c.typed)
                retype(child(w, box), text, Reach::Focus);
            if (c.compute) {
                press(w, u"trybtn"_s);
                computed = child(w, u"tradeqty"_s)->text();
            }
            press(w, u"surebtn"_s);
        });
        EXPECT_EQ(caption, c.calculator == u"getoqty"_s ? u"出貨數量計算"_s : u"報價數量計算"_s);
        EXPECT_EQ(shownPqty1, c.shownPqty1);
        EXPECT_EQ(shownTotal, c.shownTotal);
        EXPECT_EQ(reply.toStdString(), c.reply.toStdString());
        if (c.compute) {
            EXPECT_EQ(computed, documents::decodeQtyReply(c.reply)->tradeqty.toString(c.qtyDecimals.toInt()));
        }
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
    }
}

// Outside adding and editing the dialog only shows: the boxes, confirm and compute are disabled, typing changes
// nothing and quit hands back one blank. Quit after typing in state 3 hands back one blank too.
TEST_F(QtyCalculatorTest, ReadOnlyStateAndQuit)
{
    mark(u'1', 250, u"3"_s);
    for (const int state : {2, 0, 3}) {
        SCOPED_TRACE(state);
        const QString reply =
            call(u"getoqty"_s, {request({d("2"), d("0"), d("1"), d("12"), d("0")}, d("25"), state)},
                 [&](framework::stdforms *w) {
                     const bool input = state == 3;
                     EXPECT_EQ(w->pcondflag(), state);
                     for (const QString &box : {u"pqty1"_s, u"pquan1"_s, u"pqty2"_s, u"pquan2"_s, u"pqty4"_s})
                         EXPECT_EQ(child(w, box)->isEnabled(), input) << box.toStdString();
                     EXPECT_EQ(child<QPushButton>(w, u"surebtn"_s)->isEnabled(), input);
                     EXPECT_EQ(child<QPushButton>(w, u"trybtn"_s)->isEnabled(), input);
                     EXPECT_TRUE(child<QPushButton>(w, u"quitbtn"_s)->isEnabled());
                     retype(child(w, u"pqty1"_s), u"7"_s, Reach::Focus);
                     EXPECT_EQ(child(w, u"pqty1"_s)->text(), input ? u"7"_s : u"2.000"_s);
                     press(w, u"quitbtn"_s);
                 });
        EXPECT_EQ(reply, u" "_s);
    }
}

// The dialog loads the request once, when it opens: what the user typed stays when the dialog becomes active
// again after a visit to another window, and is what confirm hands back.
TEST_F(QtyCalculatorTest, TypedValuesSurviveReactivation)
{
    mark(u'1', 250, u"3"_s);
    for (const QString &name : {u"getoqty"_s, u"getqtqty"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString reply =
            call(name, {request({d("2"), d("0"), d("1"), d("12"), d("0")}, d("25"), 1)}, [&](framework::stdforms *w) {
                retype(child(w, u"pqty1"_s), u"7"_s, Reach::Focus);
                QEvent deactivate(QEvent::WindowDeactivate);
                QApplication::sendEvent(w, &deactivate);
                QEvent activate(QEvent::WindowActivate);
                QApplication::sendEvent(w, &activate);
                EXPECT_EQ(child(w, u"pqty1"_s)->text(), u"7"_s);
                press(w, u"surebtn"_s);
            });
        EXPECT_EQ(slice(reply, 2, 13), u"       85.000"_s);
        EXPECT_EQ(slice(reply, 15, 13), u"        7.000"_s);
    }
}

// Boxes take digits, a sign and a point only, within their masks; a count, content or total the line fields
// cannot hold is refused with a message naming the box, and nothing is handed back for it.
TEST_F(QtyCalculatorTest, BadInputAndValuesTooWide)
{
    mark(u'1', 250, u"0"_s); // counts of 13 digits are typable, the line holds 9
    QStringList shown;
    QString replyAfterRefusal;
    const QString reply = call(u"getoqty"_s, {request({}, d("0"), 3)}, [&](framework::stdforms *w) {
        QLineEdit *big = child(w, u"pqty1"_s);
        retype(big, u"1a2.5-"_s, Reach::Focus);
        shown << big->text();
        retype(child(w, u"pquan1"_s), u"+3.12345"_s, Reach::Focus);
        shown << child(w, u"pquan1"_s)->text();
        retype(big, u"1234567890"_s, Reach::Focus);
        press(w, u"surebtn"_s);
        retype(big, u"99999"_s, Reach::Focus);
        retype(child(w, u"pquan1"_s), u"99999.9999"_s, Reach::Focus);
        press(w, u"trybtn"_s);
        shown << child(w, u"tradeqty"_s)->text();
        retype(child(w, u"pquan1"_s), u"2"_s, Reach::Focus);
        press(w, u"surebtn"_s);
        replyAfterRefusal = w->isReleased() ? w->pkeyvalue() : QString();
    });
    EXPECT_EQ(shown, (QStringList{u"125"_s, u"+3.1234"_s, u"0"_s}));
    EXPECT_EQ(ui.texts(), (QStringList{u"W大包裝數量的數值超過欄位寬度,請重新輸入"_s,
                                       u"W合計數量的數值超過欄位寬度,請重新輸入"_s}));
    EXPECT_EQ(slice(reply, 2, 13), u"   199998.000"_s);
    EXPECT_EQ(reply, replyAfterRefusal);
}

// The multiplication style: five factors named by the settings, a blank caption hides its factor and makes it
// 1, the product rounded to the quantity decimals, each factor returned with its own decimals, quit " N".
TEST_F(QtyCalculatorTest, MultiplicationCases)
{
    struct Case
    {
        const char *name;
        QStringList captions;      // factors 1 … 5 (4 bytes each)
        QString decimals;          // positions 6, 11, 16, 21, 26
        QString qtyDecimals;       // getmark(250,1)
        documents::QtyMakeUp line; // what the request carries
        QList<std::pair<int, QString>> typed;
        QString reply;
    };
    const QList<Case> cases{
        {"all captions blank: every factor 1",
         {u""_s, u""_s, u""_s, u""_s, u""_s},
         u"00000"_s,
         u"3"_s,
         {d("4"), d("5"), d("6"), d("7"), d("8")},
         {},
         u"Y        1.000            1            1            1         1         1"_s},
        {"factor 2 blank: hidden and 1; factor 3 at 2 decimals writes 1.5 as 1.50",
         {u"長"_s, u""_s, u"寬"_s, u"片數"_s, u""_s},
         u"22200"_s,
         u"1"_s,
         {d("0"), d("9"), d("0"), d("0"), d("3")},
         {{1, u"2.5"_s}, {3, u"1.5"_s}, {4, u"3"_s}},
         u"Y         11.3         1.50            3            1      2.50      1.00"_s},
        {"a factor of 0 makes 0",
         {u"長"_s, u"寬"_s, u"高"_s, u""_s, u""_s},
         u"11100"_s,
         u"2"_s,
         {d("0"), d("5"), d("5"), d("1.5"), d("3")},
         {},
         u"Y         0.00          0.0            1            1       1.5       3.0"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runtime::Settings::instance().resetToDefaults();
        mark(u'3', 1, u"1"_s);
        for (int i = 0; i < 5; ++i) {
            mark(u'3', 2 + i * 5, engine::big5::pad(c.captions.at(i), 4));
            mark(u'3', 6 + i * 5, c.decimals.mid(i, 1));
        }
        mark(u'1', 250, c.qtyDecimals);
        ASSERT_EQ(sales::salesQtyCalculatorName(), u"getoqtyw"_s);
        documents::QtyRequest r;
        r.makeUp = c.line;
        r.state = 3;
        const QString text = documents::encodeQtyRequest(r, documents::multiplicationDecimals());
        QList<bool> visible;
        const QString reply = call(u"getoqtyw"_s, {text}, [&](framework::stdforms *w) {
            EXPECT_EQ(w->caption(), u"出貨數量計算"_s);
            for (int i = 1; i <= 5; ++i)
                visible << !child(w, u"factor%1"_s.arg(i))->isHidden();
            EXPECT_TRUE(child(w, u"product"_s)->text().isEmpty());
            for (const auto &[factor, typed] : c.typed)
                retype(child(w, u"factor%1"_s.arg(factor)), typed, Reach::Focus);
            press(w, u"surebtn"_s);
        });
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(visible.value(i), !c.captions.at(i).isEmpty()) << "factor " << i + 1;
        EXPECT_EQ(reply.toStdString(), c.reply.toStdString());
    }
    const QString quit = call(u"getoqtyw"_s, {QString()}, [&](framework::stdforms *w) { press(w, u"quitbtn"_s); });
    EXPECT_EQ(quit, u" N"_s);
}

// A factor wider than its line field (factors 1 and 2 at most 99999.9999) is refused naming its caption.
TEST_F(QtyCalculatorTest, MultiplicationFactorTooWide)
{
    mark(u'3', 1, u"1"_s);
    mark(u'3', 2, u"長度"_s);
    mark(u'3', 6, u"0"_s);
    documents::QtyRequest r;
    r.state = 1;
    const QString reply = call(u"getoqtyw"_s, {documents::encodeQtyRequest(r, documents::multiplicationDecimals())},
                               [&](framework::stdforms *w) {
                                   retype(child(w, u"factor1"_s), u"100000"_s, Reach::Focus);
                                   press(w, u"surebtn"_s);
                                   EXPECT_FALSE(w->isReleased());
                                   press(w, u"quitbtn"_s);
                               });
    EXPECT_EQ(ui.texts(), QStringList{u"W長度的數值超過欄位寬度,請重新輸入"_s});
    EXPECT_EQ(reply, u" N"_s);
}

// The line window's side through the typed calls: the request from the current line in the request variable,
// the reply stored into the line; a quit leaves the line as it was.
TEST_F(QtyCalculatorTest, LineWindowStoresTheReply)
{
    mark(u'1', 250, u"3"_s);
    engine::ViewCursor *line = view(u"opitem_v"_s);
    ASSERT_TRUE(line && !line->eof());
    ASSERT_EQ(sales::salesQtyCalculatorName(), u"getoqty"_s);
    QString seenRequest;
    whenDialog([&](framework::stdforms *w) {
        seenRequest = w->session()->variable(u"cQgoodno"_s).toString();
        retype(child(w, u"pqty2"_s), u"3"_s, Reach::Focus);
        retype(child(w, u"pquan2"_s), u"2"_s, Reach::Focus);
        press(w, u"surebtn"_s);
    });
    const std::optional<documents::QtyReply> reply =
        documents::askLineQuantity(u"getoqty"_s, documents::lineQtyRequest(*line, 3), host);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(seenRequest.mid(0, 20), u"G001"_s.leftJustified(20));
    EXPECT_TRUE(host->session()->variable(u"cQgoodno"_s).toString().isEmpty()) << "the variable ends with the call";
    ASSERT_TRUE(documents::storeQtyReply(*line, *reply));
    EXPECT_EQ(line->number(u"tradeqty"_s), d("31"));
    EXPECT_EQ(line->number(u"pqty2"_s), d("3"));
    EXPECT_EQ(line->number(u"pquan2"_s), d("2"));
    EXPECT_EQ(line->number(u"pquan1"_s), d("12"));

    engine::ViewCursor *qline = view(u"qitem_v"_s);
    whenDialog([&](framework::stdforms *w) {
        retype(child(w, u"pqty2"_s), u"9"_s, Reach::Focus);
        press(w, u"quitbtn"_s);
    });
    EXPECT_FALSE(documents::askLineQuantity(u"getqtqty"_s, documents::lineQtyRequest(*qline, 2), host).has_value());
    EXPECT_EQ(qline->number(u"pqty2"_s), d("2"));
}

// The three-unit calculators read the request from their window's variable (`cQgoodno`, `cQtgoodno`), the
// argument only when the variable holds none; the multiplication one always from its argument.
TEST_F(QtyCalculatorTest, RequestFromTheWindowsVariable)
{
    mark(u'1', 250, u"3"_s);
    const QString fromVariable = request({d("4"), d("0"), d("0"), d("1"), d("0")}, d("4"), 3);
    const QString fromArgument = request({d("6"), d("0"), d("0"), d("1"), d("0")}, d("6"), 3);
    struct Case
    {
        QString calculator, variable, value, shown;
    };
    for (const Case &c : {Case{u"getoqty"_s, u"cQgoodno"_s, fromVariable, u"4.000"_s},
                          Case{u"getqtqty"_s, u"cQtgoodno"_s, fromVariable, u"4.000"_s},
                          Case{u"getqtqty"_s, u"cQtgoodno"_s, QString(), u"6.000"_s},
                          Case{u"getoqty"_s, u"cQtgoodno"_s, fromVariable, u"6.000"_s}}) {
        SCOPED_TRACE(c.calculator.toStdString() + " " + c.variable.toStdString());
        host->session()->setVariable(c.variable, c.value);
        QString shown;
        call(c.calculator, {fromArgument}, [&](framework::stdforms *w) {
            shown = child(w, u"pqty1"_s)->text();
            press(w, u"quitbtn"_s);
        });
        host->session()->setVariable(c.variable, QString());
        EXPECT_EQ(shown, c.shown);
    }
}
