// Report expressions: texts joined by + give what the JavaScript engine gives for them, however their values are
// made; the engine sees the globals an expression reads, by name or by a computed name; one renderer running many
// layouts lets no run see another's rows.

#include "reportfixture.h"

#include "report/exprtext.h"
#include "report/layoutrun.h"

#include <QJSEngine>

#include <cmath>
#include <limits>

using namespace rpttest;

namespace {

// A layout of one detail band: each expression twice, as written and in parentheses (which only the engine
// evaluates), side by side.
QByteArray sideBySide(const QStringList &exprs, const QByteArray &extra = {})
{
    QByteArray objects;
    for (int i = 0; i < exprs.size(); ++i) {
        const QByteArray e = exprs.at(i).toUtf8().replace('"', "\\\"");
        for (const QByteArray &text : {e, "(" + e + ")"})
            objects += QByteArray(objects.isEmpty() ? "" : ",\n") +
                       R"({"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": ")" + text + "\"}";
    }
    return R"({"page": {"width": 100, "height": 500}, )" + extra +
           R"("variables": [{"name": "tot", "kind": "sum", "expr": "amount"}],
              "bands": [{"type": "detail", "height": 5, "objects": [)" +
           objects + "]}]}";
}

TEST_F(ReportFixture, JoinedTextsGiveWhatTheScriptEngineGives)
{
    const QStringList exprs{
        u"ctmno + ' ' + ctmname"_s,
        u"'P' + _pageno + '/' + nTotpage"_s,
        u"amount + ' 元'"_s,
        u"amount + amount + 'x'"_s,
        u"'x' + amount + amount"_s,
        u"tot + '|' + tot"_s,
        u"ctmname.trim() + '|'"_s,
        u"goodname.trim() + '|' + ctmno.trim()"_s,
        u"ctm.ctmname + '!'"_s,
        u"cTitle + tradedate"_s,
        u"tradedate + '|'"_s,
        u"flag + '!' + flag"_s,
        u"nothing + '?'"_s,
        u"big + '|' + tiny + '|' + third + '|' + huge + '|' + negative"_s,
        u"big + tiny"_s,
        u"\"double\" + ' and ' + 'single'"_s,
        u"'列印日期:' + _today"_s,
        u"cList + '|'"_s,
        u"'only'"_s,
    };
    engine::TableCursor *c = lines({{u" C001"_s, u"　大同公司\t"_s, u"\t筆記本\u3000"_s, u"1000.10"_s},
                                    {u"C002"_s, u""_s, u"原子筆"_s, u"0.1"_s},
                                    {u"C003"_s, u"永和"_s, u" "_s, u"-2.005"_s}});
    engine::TableCursor *ctm = runtime::createdbf(session(), dir() + u"/ctmx"_s, {u"ctmno C(6)"_s, u"ctmname C(20)"_s});
    ASSERT_NE(ctm, nullptr);
    ctm->append({u"C002"_s, u" 乙商行 "_s});
    const QByteArray relation =
        R"x("relations": [{"name": "ctm", "table": "ctmx", "key": "ctmno.trim()", "field": "ctmno"}], )x";
    const QVariantMap values{{u"cTitle"_s, u"三月"_s},
                             {u"flag"_s, true},
                             {u"nothing"_s, QVariant()},
                             {u"big"_s, 1e21},
                             {u"tiny"_s, 1.5e-7},
                             {u"third"_s, 1.0 / 3},
                             {u"huge"_s, 123456789012345680000.0},
                             {u"negative"_s, -0.000001},
                             {u"cList"_s, QStringList{u"a"_s, u"b"_s}},
                             {u"nTotpage"_s, 7}};
    const report::Document doc = render(layout(sideBySide(exprs, relation)), c, values);
    ASSERT_EQ(doc.pages.size(), 1);
    const QList<report::PageItem> &items = doc.pages.at(0).items;
    ASSERT_EQ(items.size(), exprs.size() * 2 * 3);
    for (int i = 0; i < items.size(); i += 2)
        EXPECT_EQ(items.at(i).text, items.at(i + 1).text) << exprs.at((i / 2) % exprs.size()).toStdString();
    // A few as they read.
    EXPECT_EQ(items.at(0).text, u" C001 　大同公司\t"_s);
    EXPECT_EQ(items.at(2).text, u"P1/7"_s);
    EXPECT_EQ(items.at(2 * 8).text, u"null!"_s);
    EXPECT_EQ(items.at(2 * 13).text, u"1e+21|1.5e-7|0.3333333333333333|123456789012345680000|-0.000001"_s);
    // A trim of a related row that is not there fails as the engine fails it.
    QString error;
    EXPECT_FALSE(report::renderReport(layout(sideBySide({u"ctm.ctmname.trim() + '!'"_s}, relation)),
                                      {c, &session(), values}, &error));
    EXPECT_TRUE(error.contains(u"TypeError"_s)) << error.toStdString();
}

TEST(JsNumbers, NumbersAreWrittenAsTheScriptEngineWritesThem)
{
    QJSEngine js;
    const double cases[] = {0,
                            -0.0,
                            1,
                            -1,
                            0.1,
                            100,
                            1e21,
                            1e20,
                            1.5e-7,
                            1e-6,
                            1e-7,
                            123.456,
                            -123.456,
                            1.0 / 3,
                            2.5e22,
                            5e-324,
                            1e300,
                            0.000123,
                            12e20,
                            1.25e-6,
                            4.35,
                            0.30000000000000004,
                            std::numeric_limits<double>::max(),
                            std::nan(""),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double d : cases) {
        js.globalObject().setProperty(u"d"_s, d);
        EXPECT_EQ(report::jsNumberText(d), js.evaluate(u"'' + d"_s).toString()) << d;
    }
    // The blanks trim takes from both ends, as the engine's trim does.
    for (char16_t u = 0; u < 0x3100; ++u) {
        const QString s = QString(QChar(u)) + u"x"_s + QString(QChar(u));
        js.globalObject().setProperty(u"s"_s, s);
        EXPECT_EQ(report::jsTrim(s), js.evaluate(u"s.trim()"_s).toString()) << int(u);
    }
}

TEST_F(ReportFixture, GlobalsReachExpressionsByNameAndByComputedName)
{
    // Each in a layout of its own, over two rows: the globals handed over depend on what the layout reads.
    const struct
    {
        QString expr;
        QStringList rows;
    } cases[] = {
        {u"this['good' + 'name'] + '|'"_s, {u"筆記本|"_s, u"原子筆|"_s}},
        {u"[1].map(function () { return goodname + ctm.ctmname; })[0]"_s, {u"筆記本null"_s, u"原子筆乙商行"_s}},
        {u"Object.keys(ctm).length + '|' + ctm.ctmno"_s, {u"2|null"_s, u"2|C002"_s}},
        {u"typeof amount + '|' + typeof cTitle + '|' + typeof tot"_s,
         {u"number|string|number"_s, u"number|string|number"_s}},
        {u"(function () { return tot; })() + '|' + _pageno"_s, {u"5|1"_s, u"12|1"_s}},
    };
    engine::TableCursor *c =
        lines({{u"C001"_s, u"甲"_s, u"筆記本"_s, u"5"_s}, {u"C002"_s, u"乙"_s, u"原子筆"_s, u"7"_s}});
    engine::TableCursor *ctm = runtime::createdbf(session(), dir() + u"/ctmy"_s, {u"ctmno C(6)"_s, u"ctmname C(20)"_s});
    ASSERT_NE(ctm, nullptr);
    ctm->append({u"C002"_s, u"乙商行"_s});
    const QByteArray relation =
        R"x("relations": [{"name": "ctm", "table": "ctmy", "key": "ctmno", "field": "ctmno"}], )x";
    for (const auto &k : cases) {
        const report::Document doc = render(layout(sideBySide({k.expr}, relation)), c, {{u"cTitle"_s, u"三月"_s}});
        ASSERT_EQ(doc.pages.size(), 1);
        EXPECT_EQ(texts(doc.pages.at(0)), (QStringList{k.rows.at(0), k.rows.at(0), k.rows.at(1), k.rows.at(1)}))
            << k.expr.toStdString();
    }
}

TEST_F(ReportFixture, ARendererRunningManyLayoutsLetsNoRunSeeAnothersRows)
{
    report::Renderer renderer;
    QString error;
    engine::TableCursor *sales = lines({{u"C001"_s, u"甲"_s, u"筆記本"_s, u"5"_s}});
    const report::Layout first = layout(R"x({"page": {"width": 100, "height": 100},
      "bands": [{"type": "detail", "height": 5, "objects": [
        {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "goodname + cTitle"},
        {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "(escape('a b'), goodname)"}]}]})x");
    auto doc = renderer.render(first, {sales, &session(), {{u"cTitle"_s, u"!"_s}}}, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(texts(doc->pages.at(0)), (QStringList{u"筆記本!"_s, u"筆記本"_s}));
    // Another cursor without those fields, another layout: what the first run set is gone, and a field named as
    // one of the engine's own functions hides it for its run only.
    engine::TableCursor *other = runtime::createdbf(session(), dir() + u"/other"_s, {u"escape C(5)"_s});
    ASSERT_NE(other, nullptr);
    other->append({u"x"_s});
    const report::Layout second = layout(R"x({"page": {"width": 100, "height": 100},
      "bands": [{"type": "detail", "height": 5, "objects": [
        {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5,
         "expr": "(typeof goodname) + '|' + (typeof cTitle) + '|' + escape"}]}]})x");
    doc = renderer.render(second, {other, &session(), {}}, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(texts(doc->pages.at(0)), (QStringList{u"undefined|undefined|x"_s}));
    doc = renderer.render(first, {sales, &session(), {{u"cTitle"_s, u"?"_s}}}, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(texts(doc->pages.at(0)), (QStringList{u"筆記本?"_s, u"筆記本"_s}));
}

TEST(ExprNames, WhatAnExpressionReadsIsFoundWithoutRunningIt)
{
    struct Case
    {
        QString text;
        QStringList globals, members;
        bool dynamic, computed;
    };
    const Case cases[] = {
        {u"cCtmno.trim() + ' ' + goods.goodname"_s,
         {u"cCtmno"_s, u"goods"_s},
         {u"trim"_s, u"goodname"_s},
         false,
         false},
        {u"Number(x).toFixed(2)"_s, {u"Number"_s, u"x"_s}, {u"toFixed"_s}, false, false},
        {u"[...list].length + 1.5e3"_s, {u"list"_s}, {u"length"_s}, false, true},
        {u"this.goodno"_s, {u"this"_s}, {u"goodno"_s}, true, false},
        {u"`${goodno}`"_s, {u"goodno"_s}, {}, true, false},
        {u"a.constructor"_s, {u"a"_s}, {u"constructor"_s}, true, false},
        {u"/'/.test(goodno)"_s, {u"goodno"_s}, {u"test"_s}, false, false},
    };
    for (const Case &c : cases) {
        report::ExprNames names;
        report::scanNames(c.text, names);
        for (const QString &g : c.globals)
            EXPECT_TRUE(names.globals.contains(g)) << c.text.toStdString() << " " << g.toStdString();
        for (const QString &m : c.members)
            EXPECT_TRUE(names.members.contains(m)) << c.text.toStdString() << " " << m.toStdString();
        EXPECT_EQ(names.dynamic, c.dynamic) << c.text.toStdString();
        EXPECT_EQ(names.computed, c.computed) << c.text.toStdString();
    }
}

// The globals a layout names, from every kind of text it evaluates; none to tell when one may read globals by a
// computed name.
TEST_F(ReportFixture, ALayoutsGlobalsAreTheNamesOfEveryTextItEvaluates)
{
    const QByteArray head = R"j({"page": {"width": 100, "height": 100},
        "relations": [{"name": "rel", "table": "goods", "tag": "goodn", "key": "inKey"}],
        "variables": [{"name": "total", "kind": "sum", "expr": "Number(inVariable)"}],
        "bands": [
          {"type": "groupHeader", "group": "g", "expr": "inGroup", "height": 5, "printWhen": "inGroupWhen", "objects": []},
          {"type": "detail", "height": 5, "printWhen": "inBandWhen", "objects": [
            {"type": "field", "x": 0, "y": 0, "width": 10, "height": 5, "expr": "inField + rel.member",
             "printWhen": "inFieldWhen"},
            {"type": "barcode", "x": 0, "y": 0, "width": 10, "height": 5, "expr": "inBarcode", "symbology": "code128",
             "printWhen": "inBarcodeWhen"},
            {"type": "picture", "x": 0, "y": 0, "width": 10, "height": 5, "expr": "inPicture"},
            {"type": "text", "x": 0, "y": 0, "width": 10, "height": 5, "text": "notRead"})j";
    const auto named = report::globalsNamed(layout(head + "]}]}"));
    ASSERT_TRUE(named);
    for (const char *name : {"inKey", "inVariable", "inGroup", "inGroupWhen", "inBandWhen", "inField", "rel",
                             "inFieldWhen", "inBarcode", "inBarcodeWhen", "inPicture", "Number"})
        EXPECT_TRUE(named->contains(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(named->contains(u"member"_s));
    EXPECT_FALSE(named->contains(u"notRead"_s));
    // A global read by a computed name, wherever it is: any name.
    for (const char *computed : {R"j("this['in' + 'Field']")j", R"j("eval('inField')")j", R"j("`${inField}`")j"}) {
        const QByteArray json = head + R"j(,
            {"type": "field", "x": 0, "y": 0, "width": 10, "height": 5, "expr": )j" +
                                QByteArray(computed) + "}]}]}";
        EXPECT_FALSE(report::globalsNamed(layout(json))) << computed;
    }
}

// The fields of a related table a layout's runs can read: the members its expressions name, when every relation
// over the table is read by a named member; none to tell when a relation's row is handed on whole or a name may be
// computed, and nothing when no relation over the table is read.
TEST_F(ReportFixture, ALayoutsRelatedFieldsAreTheMembersItNames)
{
    const auto layoutWith = [this](const char *expr) {
        return layout(QByteArray(R"j({"page": {"width": 100, "height": 100},
            "relations": [{"name": "rel", "table": "goods", "tag": "goodn", "key": "inKey"},
                          {"name": "other", "table": "ctm", "tag": "ctmn", "key": "inCode"}],
            "bands": [{"type": "detail", "height": 5, "objects": [
              {"type": "field", "x": 0, "y": 0, "width": 10, "height": 5, "expr": "other.ctmname"},
              {"type": "field", "x": 0, "y": 0, "width": 10, "height": 5, "expr": )j") +
                      expr + "}]}]}");
    };
    const struct
    {
        const char *expr;
        std::optional<QStringList> fields;
    } cases[] = {
        {R"j("rel.goodname")j", QStringList{u"goodname"_s, u"ctmname"_s}},
        {R"j("rel.spec + '/' + rel.unit")j", QStringList{u"spec"_s, u"unit"_s, u"ctmname"_s}},
        {R"j("rel . spec")j", QStringList{u"spec"_s, u"ctmname"_s}},
        // Not read through the relation: nothing of the table.
        {R"j("inField")j", QStringList{}},
        // Handed on whole, or read by a computed name: any field.
        {R"j("JSON.stringify(rel)")j", std::nullopt},
        {R"j("rel['good' + 'name']")j", std::nullopt},
        // A name computed anywhere, as the run shows every field of a related row then.
        {R"j("rel.goodname + inField['spec']")j", std::nullopt},
        {R"j("rel?.goodname")j", std::nullopt},
        {R"j("this.rel.goodname")j", std::nullopt},
        {R"j("`${rel.goodname}`")j", std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<QSet<QString>> named = report::relatedFieldsNamed(layoutWith(c.expr), u"GOODS"_s);
        ASSERT_EQ(named.has_value(), c.fields.has_value()) << c.expr;
        if (!named)
            continue;
        if (c.fields->isEmpty())
            EXPECT_TRUE(named->isEmpty()) << c.expr;
        else
            for (const QString &f : *c.fields)
                EXPECT_TRUE(named->contains(f)) << c.expr << " " << f.toStdString();
    }
}

} // namespace
