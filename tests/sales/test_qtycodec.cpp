// The fixed-width request and reply between a document line and its quantity calculator, and the sums the
// calculators make: places and widths, number forms, decimals by style, reading back.

#include "database/builders.h"
#include "documents/qtycodec.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Decimal;
using testsupport::mark;
using namespace documents;

namespace {

Decimal d(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// Positions are 1-based and counted in Big5 bytes, as the places of the request are.
QString at(const QString &text, int pos, int width)
{
    return engine::big5::mid(text, pos, width);
}

class QtyCodecTest : public ::testing::Test
{
protected:
    void SetUp() override { runtime::Settings::instance().resetToDefaults(); }
    testsupport::ScopedRuntimeState m_state;
};

QtyRequest sampleRequest()
{
    QtyRequest r;
    r.goodno = u"G001"_s;
    r.makeUp = QtyMakeUp{d("2"), d("1.5"), d("-3.25"), d("12"), d("6.125")};
    r.punit1 = u"箱"_s;
    r.punit2 = u"盒"_s;
    r.unit = u"PCS"_s;
    r.tradeqty = d("30.5");
    r.state = 3;
    return r;
}

} // namespace

// Every place of the request in both styles: right-aligned numbers with the style's decimals, texts padded in
// Big5 bytes, the state digit last, 105 bytes in all.
TEST_F(QtyCodecTest, RequestPlacesAndDecimalsByStyle)
{
    struct Case
    {
        const char *name;
        QList<std::pair<int, QString>> marks; // settings string 1 and 3 positions
        bool multiplication;
        QStringList places; // pqty1, pqty2, pqty4, pquan1, pquan2, tradeqty
    };
    const QList<Case> cases{
        {"three-unit, 3 quantity decimals",
         {{250, u"3"_s}},
         false,
         {u"        2.000"_s, u"        1.500"_s, u"       -3.250"_s, u"   12.0000"_s, u"    6.1250"_s,
          u"       30.500"_s}},
        {"three-unit, 0 quantity decimals: half away from zero",
         {{250, u"0"_s}},
         false,
         {u"            2"_s, u"            2"_s, u"           -3"_s, u"   12.0000"_s, u"    6.1250"_s,
          u"           31"_s}},
        {"multiplication: each factor with its own decimals",
         {{250, u"1"_s}, {-6, u"0"_s}, {-11, u"2"_s}, {-16, u"2"_s}, {-21, u"0"_s}, {-26, u"3"_s}},
         true,
         {u"         2.00"_s, u"            2"_s, u"       -3.250"_s, u"        12"_s, u"      6.13"_s,
          u"         30.5"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runtime::Settings::instance().resetToDefaults();
        for (const auto &[pos, v] : c.marks)
            pos > 0 ? mark(u'1', pos, v) : mark(u'3', -pos, v);
        const QString text =
            encodeQtyRequest(sampleRequest(), c.multiplication ? multiplicationDecimals() : threeUnitRequestDecimals());
        EXPECT_EQ(engine::big5::width(text), 105);
        EXPECT_EQ(at(text, 1, 20), u"G001"_s.leftJustified(20));
        EXPECT_EQ(at(text, 21, 13), c.places.at(0));
        EXPECT_EQ(at(text, 34, 13), c.places.at(1));
        EXPECT_EQ(at(text, 47, 13), c.places.at(2));
        EXPECT_EQ(at(text, 60, 10), c.places.at(3));
        EXPECT_EQ(at(text, 70, 10), c.places.at(4));
        EXPECT_EQ(at(text, 80, 4), u"箱  "_s);
        EXPECT_EQ(at(text, 84, 4), u"盒  "_s);
        EXPECT_EQ(at(text, 88, 4), u"PCS "_s);
        EXPECT_EQ(at(text, 92, 13), c.places.at(5));
        EXPECT_EQ(at(text, 105, 1), u"3"_s);
    }
}

// What the calculator reads back is what the window wrote: the numbers at the decimals written, the texts
// without their padding; a long or Chinese goods code is cut at 20 bytes, never inside a character.
TEST_F(QtyCodecTest, RequestReadsBack)
{
    mark(u'1', 250, u"3"_s);
    QtyRequest r = sampleRequest();
    r.goodno = u"長貨號螺絲螺帽墊片組合包"_s; // 24 bytes
    r.state = 2;
    const QString text = encodeQtyRequest(r, threeUnitRequestDecimals());
    ASSERT_EQ(engine::big5::width(text), 105);
    const QtyRequest back = decodeQtyRequest(text);
    EXPECT_EQ(back.goodno, u"長貨號螺絲螺帽墊片組"_s);
    EXPECT_EQ(back.makeUp.pqty1, d("2"));
    EXPECT_EQ(back.makeUp.pqty2, d("1.5"));
    EXPECT_EQ(back.makeUp.pqty4, d("-3.25"));
    EXPECT_EQ(back.makeUp.pquan1, d("12"));
    EXPECT_EQ(back.makeUp.pquan2, d("6.125"));
    EXPECT_EQ(back.makeUp.pqty1.scale(), 3) << "taken with the decimals written";
    EXPECT_EQ(back.punit1, u"箱"_s);
    EXPECT_EQ(back.punit2, u"盒"_s);
    EXPECT_EQ(back.unit, u"PCS"_s);
    EXPECT_EQ(back.tradeqty, d("30.5"));
    EXPECT_EQ(back.state, 2);

    // A state place without a digit, a short or empty text: state 0, numbers 0.
    struct Odd
    {
        QString text;
        int state;
    };
    const QString head = engine::big5::cut(text, 104);
    for (const Odd &o : {Odd{head + u" "_s, 0}, Odd{head + u"x"_s, 0}, Odd{head + u"7"_s, 7}, Odd{QString(), 0}}) {
        const QtyRequest q = decodeQtyRequest(o.text);
        EXPECT_EQ(q.state, o.state);
    }
    EXPECT_EQ(decodeQtyRequest(QString()).makeUp.pqty1, Decimal());
}

// The reply: "Y" and six numbers, 73 characters, each number right-aligned at its decimals; read back as
// written; a quit or a malformed text is no reply; a number too wide for its place is refused.
TEST_F(QtyCodecTest, ReplyRoundTripsAndRefusals)
{
    struct Case
    {
        const char *name;
        QtyReply reply;
        QtyDecimals decimals;
        QString text; // empty: refused
    };
    const QtyDecimals three = threeUnitReplyDecimals();
    const QList<Case> cases{
        {"three-unit, 3 and 4 decimals",
         {d("25"), {d("2"), d("0"), d("1"), d("12"), d("0")}},
         three,
         u"Y       25.000        2.000        0.000        1.000   12.0000    0.0000"_s},
        {"a content rounding up past its place",
         {d("-2.0005"), {d("-1.2345"), d("0.0005"), d("-0.0004"), d("-1.23455"), d("99999.99995")}},
         three,
         {}},
        {"negative and rounding within the places",
         {d("-2.0005"), {d("-1.2345"), d("0.0005"), d("-0.0004"), d("-1.23455"), d("99999.9999")}},
         three,
         u"Y       -2.001       -1.235        0.001        0.000   -1.234699999.9999"_s},
        {"multiplication: factor 3 at 2 decimals writes 1.5 as 1.50",
         {d("3"), {d("1.5"), d("1"), d("1"), d("2"), d("1")}},
         QtyDecimals{2, 0, 0, 0, 0, 0},
         u"Y            3         1.50            1            1         2         1"_s},
        {"a quantity of ten integer digits", {d("1000000000"), {d("0"), d("0"), d("0"), d("0"), d("0")}}, three, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> text = encodeQtyReply(c.reply, c.decimals);
        if (c.text.isEmpty()) {
            EXPECT_FALSE(text.has_value()) << text->toStdString();
            continue;
        }
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->toStdString(), c.text.toStdString());
        EXPECT_EQ(text->size(), 73);
        const std::optional<QtyReply> back = decodeQtyReply(*text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->tradeqty, c.reply.tradeqty.round(c.decimals.tradeqty));
        EXPECT_EQ(back->makeUp.pqty1, c.reply.makeUp.pqty1.round(c.decimals.pqty1));
        EXPECT_EQ(back->makeUp.pquan2, c.reply.makeUp.pquan2.round(c.decimals.pquan2));
    }
    for (const QString &quit : {u" "_s, u" N"_s, QString(), u"NOSHOW"_s, u"Y"_s, u"Y       25.000"_s,
                                u"Y       2x.000        2.000        0.000        1.000   12.0000    0.0000"_s})
        EXPECT_FALSE(decodeQtyReply(quit).has_value()) << quit.toStdString();
    EXPECT_EQ(qtyQuitReply(false), u" "_s);
    EXPECT_EQ(qtyQuitReply(true), u" N"_s);
}

// The sums of both styles: a content of 0 adds nothing, a factor of 0 makes 0, both rounded once to the
// quantity decimals; a sum beyond the engine's range is no sum.
TEST_F(QtyCodecTest, ThreeUnitTotalAndFactorProduct)
{
    EXPECT_EQ(threeUnitTotal({d("5"), d("2"), d("1"), d("0"), d("6")}, 3), d("13"));
    EXPECT_EQ(threeUnitTotal({d("2.6"), d("0"), d("0.25"), d("1.5"), d("0")}, 0), d("4")); // 4.15
    EXPECT_EQ(threeUnitTotal({d("-2"), d("0"), d("0.5"), d("1.25"), d("0")}, 1), d("-2")); // -2.0
    EXPECT_EQ(threeUnitTotal({d("-1"), d("0"), d("0"), d("0.05"), d("0")}, 1), d("-0.1")); // half away from zero
    EXPECT_EQ(factorProduct({d("3"), d("1"), d("1"), d("2"), d("0.5")}, 3), d("3"));
    EXPECT_EQ(factorProduct({d("3"), d("0"), d("1"), d("2"), d("0.5")}, 3), d("0"));
    EXPECT_EQ(factorProduct({d("1.1"), d("1"), d("1"), d("1.25"), d("1")}, 1), d("1.4")); // 1.375
    const Decimal huge = d("999999999999");
    EXPECT_FALSE(factorProduct({huge, huge, huge, d("1"), d("1")}, 3).has_value());
    EXPECT_FALSE(threeUnitTotal({huge, d("0"), d("0"), huge, d("0")}, 3).has_value());
}

// A reply is stored whole or not at all: whichever of the six figures its field refuses (the quantities N(13,3),
// the contents N(10,4)), the line keeps every figure it had and the error names that field.
TEST_F(QtyCodecTest, StoreReplyAllOrNone)
{
    testsupport::TempDataFolder folder;
    QString error;
    ASSERT_TRUE(database::buildDatabase(folder.db(), u"ST"_s, {}, &error)) << error.toStdString();
    const engine::TableDef *table = folder.db().table(u"OPITEM"_s); // the sales lines, as stored
    ASSERT_TRUE(table);
    engine::TableCursor line(folder.db(), *table, u"line"_s);
    ASSERT_TRUE(line.appendBlank(&error)) << error.toStdString();
    const QtyReply before{d("7"), {d("1"), d("2"), d("3"), d("4"), d("5")}};
    ASSERT_TRUE(storeQtyReply(line, before, &error)) << error.toStdString();

    const Decimal qtyTooWide = d("1000000000"), contentTooWide = d("100000");
    struct Case
    {
        const char *field;
        QtyReply reply;
    };
    const QList<Case> cases{
        {"tradeqty", {qtyTooWide, {d("9"), d("9"), d("9"), d("9"), d("9")}}},
        {"pqty4", {d("9"), {d("9"), d("9"), qtyTooWide, d("9"), d("9")}}},
        {"pquan1", {d("9"), {d("9"), d("9"), d("9"), contentTooWide, d("9")}}},
        {"pquan2", {d("9"), {d("9"), d("9"), d("9"), d("9"), contentTooWide}}},
        {"pquan2 rounding past its width", {d("9"), {d("9"), d("9"), d("9"), d("9"), d("99999.99995")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        error.clear();
        EXPECT_FALSE(storeQtyReply(line, c.reply, &error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.field).section(u' ', 0, 0))) << error.toStdString();
        EXPECT_EQ(line.number(u"tradeqty"_s), before.tradeqty);
        EXPECT_EQ(line.number(u"pqty1"_s), before.makeUp.pqty1);
        EXPECT_EQ(line.number(u"pqty2"_s), before.makeUp.pqty2);
        EXPECT_EQ(line.number(u"pqty4"_s), before.makeUp.pqty4);
        EXPECT_EQ(line.number(u"pquan1"_s), before.makeUp.pquan1);
        EXPECT_EQ(line.number(u"pquan2"_s), before.makeUp.pquan2);
    }

    // The largest figures the fields hold are stored, all six.
    const QtyReply full{d("999999999.999"), {d("-1"), d("0.5"), d("999999999.999"), d("99999.9999"), d("-9999.9999")}};
    ASSERT_TRUE(storeQtyReply(line, full, &error)) << error.toStdString();
    EXPECT_EQ(line.number(u"tradeqty"_s), full.tradeqty);
    EXPECT_EQ(line.number(u"pqty4"_s), full.makeUp.pqty4);
    EXPECT_EQ(line.number(u"pquan1"_s), full.makeUp.pquan1);
    EXPECT_EQ(line.number(u"pquan2"_s), full.makeUp.pquan2);
}
