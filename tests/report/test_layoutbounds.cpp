// Layout expressions are outside data: loading a layout runs none of them, and a run stops an expression that
// loops or allocates without end with the layout's line; a deeply nested layout loads in time linear in its size.

#include "reportfixture.h"

#include "report/rowexpr.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using rpttest::ReportFixture;

namespace {

// A layout with one field whose expression is `expr`, written on line 4.
QByteArray fieldLayout(const QString &expr)
{
    QJsonObject o{{u"type"_s, u"field"_s}, {u"x"_s, 0},      {u"y"_s, 0},
                  {u"width"_s, 50},        {u"height"_s, 6}, {u"expr"_s, expr}};
    return "{\"page\": {\"width\": 100, \"height\": 100},\n \"bands\": [{\"type\": \"detail\", \"height\": 6,\n"
           "  \"objects\": [\n   " +
           QJsonDocument(o).toJson(QJsonDocument::Compact) + "]}]}";
}

} // namespace

TEST_F(ReportFixture, LoadingALayoutRunsNoneOfItsExpressions)
{
    // Texts that close the expression early would run code where the loader only compiles: they are refused
    // as faults of their line and nothing of them runs (a loop would never end, an allocation would abort).
    const char *const escapes[] = {
        "1); }), (function(){ throw new Error('ran while loading'); })(), (function(){ return (1",
        "1); }), (function(){ for (;;) {} })(), (function(){ return (1",
        "1); }), (function(){ var a = []; for (;;) a.push(a.length + 'xxxxxxxx'); })(), (function(){ return (1",
        "1); }); this.ran = 'x'.repeat(Math.pow(2, 31)); (function(){ return (1",
    };
    for (const char *expr : escapes) {
        report::LayoutError e;
        EXPECT_FALSE(report::parseLayout(fieldLayout(QString::fromUtf8(expr)), u"rpt/rpbad.json"_s, &e)) << expr;
        EXPECT_TRUE(e.text().startsWith(u"rpt/rpbad.json:4: SyntaxError"_s)) << e.text().toStdString();
    }
    // Expressions that loop, allocate or write globals when they run load as they are: only a run runs them.
    for (const char *expr :
         {"(function(){ for (;;) {} })()", "'x'.repeat(Math.pow(2, 31))", "(this.count = (this.count || 0) + 1)"}) {
        report::LayoutError e;
        EXPECT_TRUE(report::parseLayout(fieldLayout(QString::fromUtf8(expr)), u"rpt/rpok.json"_s, &e))
            << expr << " → " << e.text().toStdString();
    }
}

TEST_F(ReportFixture, AnExpressionThatLoopsOrAllocatesWithoutEndStopsTheRunWithItsLine)
{
    struct Case
    {
        const char *expr;
        script::RunLimits limits;
        const char *reason;
    };
    const Case cases[] = {
        {"(function(){ for (;;) {} })()", {100, 0}, "stopped after 100 ms"},
        {"(function(){ var a = []; for (;;) a.push(a.length + 'xxxxxxxx'); })()", {120000, qint64(64) << 20}, "memory"},
        {"'x'.repeat(Math.pow(2, 31)).length", {120000, qint64(64) << 20}, "RangeError: out of memory"},
        // A setter an earlier expression put on a field's global runs when the next row's values are set.
        {"Object.defineProperty(this, 'ctmno', {set(v) { for (;;) {} }, configurable: true}) && 1",
         {100, 0},
         "stopped after 100 ms"},
    };
    for (const Case &c : cases) {
        engine::TableCursor *rows = lines({{u"C001"_s, u"x"_s, u"y"_s, u"1"_s}, {u"C002"_s, u"x"_s, u"y"_s, u"2"_s}},
                                          u"rows%1"_s.arg(qHash(QByteArray(c.expr))));
        report::RunInput input{rows, &session(), {}};
        input.limits = c.limits;
        QString error;
        EXPECT_FALSE(report::renderReport(layout(fieldLayout(QString::fromUtf8(c.expr))), input, &error)) << c.expr;
        EXPECT_TRUE(error.startsWith(u"rptest.json:4: "_s)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
    // The evaluator of the spreadsheet rows is bounded the same way and evaluates again afterwards.
    report::RowEvaluator eval(nullptr, nullptr, {100, qint64(64) << 20});
    QString error;
    EXPECT_FALSE(eval.eval(u"(function(){ for (;;) {} })()"_s, &error).isValid());
    EXPECT_TRUE(error.contains(u"stopped after 100 ms"_s)) << error.toStdString();
    EXPECT_FALSE(eval.eval(u"'ab'.padEnd(Math.pow(2, 30))"_s, &error).isValid());
    EXPECT_TRUE(error.contains(u"out of memory"_s)) << error.toStdString();
    EXPECT_FALSE(eval.eval(u"1); }), (function(){ return (2"_s, &error).isValid());
    EXPECT_TRUE(error.startsWith(u"SyntaxError"_s)) << error.toStdString();
    EXPECT_EQ(eval.eval(u"1 + 2"_s, &error).toInt(), 3);
}

TEST_F(ReportFixture, ADeeplyNestedLayoutLoadsAndKeepsTheLinesOfItsFaults)
{
    // 0.6 MB of arrays nested 1000 deep under a key the layout does not use, then the bands.
    QByteArray nested;
    for (int block = 0; block < 300; ++block) {
        if (block > 0)
            nested += ",\n";
        nested += QByteArray(1000, '[') + QByteArray(1000, ']');
    }
    const QByteArray head = "{\"page\": {\"width\": 100, \"height\": 100},\n \"notes\": [" + nested + "],\n";
    const int bandsLine = int(head.count('\n')) + 2;
    report::LayoutError e;
    const auto good = report::parseLayout(head + " \"bands\": [\n  {\"type\": \"detail\", \"height\": 6, \"objects\": "
                                                 "[{\"type\": \"text\", \"text\": \"x\"}]}]}",
                                          u"rpt/rpdeep.json"_s, &e);
    ASSERT_TRUE(good) << e.text().toStdString();
    ASSERT_EQ(good->bands.size(), 1);
    EXPECT_EQ(good->bands.first().line, bandsLine);
    EXPECT_EQ(good->bands.first().objects.first().text, u"x"_s);
    EXPECT_FALSE(report::parseLayout(head + " \"bands\": [\n  {\"type\": \"detial\", \"height\": 6}]}",
                                     u"rpt/rpdeep.json"_s, &e));
    EXPECT_EQ(e.line, bandsLine) << e.text().toStdString();
    EXPECT_TRUE(e.message.contains(u"unknown band type"_s));
}
