// The page total `nTotpage` counted in the pass that makes the pages: on every shipped layout and on layouts whose
// pages depend on it, the pages equal, text for text, those of a run that counts followed by a run that prints the
// count.

#include "reportfixture.h"

#include "database/builders.h"
#include "report/exprtext.h"
#include "report/layoutrun.h"

#include <QDir>
#include <QRegularExpression>

using namespace rpttest;

namespace {

// Every text of a document with its page and place, for comparing two runs item for item.
QStringList placedTexts(const report::Document &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const report::PageItem &it : doc.pages.at(p).items)
            out << u"%1|%2|%3,%4|%5"_s.arg(p + 1).arg(int(it.kind)).arg(it.rect.x()).arg(it.rect.y()).arg(it.text);
    return out;
}

// Every text a layout evaluates.
QStringList expressionsOf(const report::Layout &l)
{
    QStringList out;
    for (const report::Relation &r : l.relations)
        out << r.key;
    for (const report::Group &g : l.groups)
        out << g.expr;
    for (const report::Variable &v : l.variables)
        out << v.expr;
    for (const report::Band &b : l.bands) {
        out << b.printWhen;
        for (const report::LayoutObject &o : b.objects)
            out << o.expr << o.printWhen;
    }
    return out;
}

class PageTotalTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        QString err;
        // The shipped layouts look up rows in the main, the ledger and the receipts-and-payments databases.
        ASSERT_TRUE(database::_indexst(session().database(), {}, &err)) << err.toStdString();
        ASSERT_TRUE(database::_indexga(session().database(), {}, &err)) << err.toStdString();
        ASSERT_TRUE(database::_indexrc(session().database(), {}, &err)) << err.toStdString();
        engine::TableCursor *goods = session().useTable(u"GOODS"_s, u"goods"_s, &err);
        ASSERT_NE(goods, nullptr) << err.toStdString();
        for (int i = 1; i <= 5; ++i) {
            ASSERT_TRUE(goods->appendBlank(&err)) << err.toStdString();
            ASSERT_TRUE(goods->replace({{u"goodno"_s, QString::number(i)}, {u"goodname"_s, u"貨品%1"_s.arg(i)}}, &err))
                << err.toStdString();
        }
    }

    // A print cursor and values for a layout: each name its expressions read becomes a field of the cursor
    // (lower-case names) or a value (names with capitals, as the print windows hand them in), "1", "2" …
    // changing every four rows, so groups change as well.
    engine::TableCursor *cursorFor(const report::Layout &l, int rows, QVariantMap *values)
    {
        static const QSet<QString> builtins{
            u"Number"_s, u"String"_s,   u"Math"_s,    u"parseInt"_s, u"parseFloat"_s, u"isNaN"_s,    u"isFinite"_s,
            u"JSON"_s,   u"Date"_s,     u"RegExp"_s,  u"Object"_s,   u"Array"_s,      u"Boolean"_s,  u"undefined"_s,
            u"NaN"_s,    u"Infinity"_s, u"true"_s,    u"false"_s,    u"null"_s,       u"typeof"_s,   u"instanceof"_s,
            u"new"_s,    u"return"_s,   u"var"_s,     u"if"_s,       u"else"_s,       u"function"_s, u"this"_s,
            u"in"_s,     u"void"_s,     u"_pageno"_s, u"_today"_s,   u"nTotpage"_s};
        report::ExprNames names;
        for (const QString &e : expressionsOf(l))
            report::scanNames(e, names);
        QStringList fields;
        for (const QString &name : std::as_const(names.globals)) {
            const bool known = builtins.contains(name) ||
                               std::any_of(l.relations.begin(), l.relations.end(),
                                           [&](const report::Relation &r) { return r.name == name; }) ||
                               std::any_of(l.variables.begin(), l.variables.end(),
                                           [&](const report::Variable &v) { return v.name == name; });
            // Texts in quotes are read as names too; only names a program could mean are made.
            static const QRegularExpression identifier(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
            if (known || !identifier.match(name).hasMatch())
                continue;
            if (name == name.toLower())
                fields << name;
            else
                values->insert(name, u"2"_s);
        }
        fields.sort();
        QStringList descriptors;
        for (const QString &f : std::as_const(fields))
            descriptors << f + u" C(20)"_s;
        if (descriptors.isEmpty())
            descriptors << u"filler C(1)"_s;
        const QString name = u"rows%1"_s.arg(++m_tables);
        QString err;
        engine::TableCursor *c = runtime::createdbf(session(), dir() + u'/' + name, descriptors, &err);
        EXPECT_NE(c, nullptr) << l.name.toStdString() << ": " << err.toStdString();
        if (!c)
            return nullptr;
        for (int i = 0; i < rows; ++i) {
            QVariantList row;
            for (qsizetype f = 0; f < fields.size() || (fields.isEmpty() && f == 0); ++f)
                row << QString::number(i / 4 + 1);
            c->append(row);
        }
        c->first();
        return c;
    }

    // The one-pass pages and the two-pass pages of a layout over a cursor; gives the pages made.
    int expectSamePages(const report::Layout &l, engine::Cursor *c, QVariantMap values, const std::string &what)
    {
        report::Renderer renderer;
        QString error;
        values.insert(u"nTotpage"_s, 0);
        report::RunInput once{c, &session(), values};
        once.countPages = true;
        const auto one = renderer.render(l, once, &error);
        EXPECT_TRUE(one) << what << ": " << error.toStdString();
        const auto counted = report::renderReport(l, {c, &session(), values}, &error);
        EXPECT_TRUE(counted) << what << ": " << error.toStdString();
        if (!one || !counted)
            return 0;
        values.insert(u"nTotpage"_s, int(counted->pages.size()));
        const auto printed = report::renderReport(l, {c, &session(), values}, &error);
        EXPECT_TRUE(printed) << what << ": " << error.toStdString();
        if (!printed)
            return 0;
        EXPECT_EQ(one->pages.size(), printed->pages.size()) << what;
        EXPECT_EQ(placedTexts(*one), placedTexts(*printed)) << what;
        return int(one->pages.size());
    }

private:
    int m_tables = 0;
};

TEST_F(PageTotalTest, EveryShippedLayoutCountsItsPagesInOnePassAsTwoPassesDo)
{
    const QDir rpt(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt"));
    const QStringList files = rpt.entryList({u"*.json"_s}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 30);
    int totalsPrinted = 0, manyPages = 0;
    for (const QString &file : files) {
        report::LayoutError e;
        const auto l = report::loadLayout(rpt.filePath(file), &e);
        ASSERT_TRUE(l) << e.text().toStdString();
        EXPECT_FALSE(report::pageTotalNeedsACount(*l)) << file.toStdString() << " would be run twice";
        totalsPrinted +=
            std::ranges::any_of(expressionsOf(*l), [](const QString &x) { return report::namesPageTotal(x); });
        for (const int rows : {0, 1, 9, 40}) {
            QVariantMap values;
            engine::TableCursor *c = cursorFor(*l, rows, &values);
            ASSERT_NE(c, nullptr);
            const int pages =
                expectSamePages(*l, c, values, file.toStdString() + " with " + std::to_string(rows) + " rows");
            manyPages += rows == 40 && pages > 1;
        }
    }
    // The page total is printed by most of them, and most run over several pages at 40 rows.
    EXPECT_GE(totalsPrinted, 20);
    EXPECT_GE(manyPages, 20);
}

TEST_F(PageTotalTest, TotalsInSumsPageFootersAndPagesThatDependOnThemComeOutAsInTwoPasses)
{
    // Page 60 mm high: a page holds the header and nine 5 mm bands above the footer.
    const char *head = R"({
      "page": {"width": 100, "height": 80, "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
      "variables": [{"name": "pageamt", "kind": "sum", "expr": "amount", "reset": "page"},
                    {"name": "rows", "kind": "count"}],
      "bands": [
        {"type": "pageHeader", "height": 5, "objects": [
          {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "_pageno + ' of ' + nTotpage"},
          {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "nTotpage"}]},
        {"type": "groupHeader", "group": "ctm", "expr": "ctmno", "height": 5, "objects": [
          {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "ctmname",
           "printWhen": "_pageno < nTotpage"}]},
        {"type": "detail", "height": 5, "objects": [
          {"type": "field", "x": 0, "y": 0, "width": 40, "height": 5, "expr": "goodname"},
          {"type": "line", "x": 0, "y": 5, "width": 90, "height": 0, "printWhen": "_pageno == nTotpage"},
          {"type": "text", "x": 50, "y": 0, "width": 40, "height": 5, "text": "末頁", "printWhen": "_pageno == nTotpage"}]},
        {"type": "pageFooter", "height": 5, "objects": [
          {"type": "field", "x": 0, "y": 0, "width": 45, "height": 5, "expr": "pageamt", "format": "0.00",
           "printWhen": "_pageno == nTotpage || nTotpage <= 0"},
          {"type": "field", "x": 50, "y": 0, "width": 40, "height": 5, "expr": "rows + '/' + nTotpage"}]})";
    // The same, with a summary that prints only on reports of more than one page: the total decides a page.
    const QByteArray plain = QByteArray(head) + "]}";
    const QByteArray shaping = QByteArray(head) + R"(,
        {"type": "summary", "height": 5, "printWhen": "nTotpage > 1", "objects": [
          {"type": "text", "x": 0, "y": 0, "width": 90, "height": 5, "text": "合計"}]}]})";
    // The same, with a total read by a computed name.
    const QByteArray computed = QByteArray(head) + R"(,
        {"type": "summary", "height": 5, "objects": [
          {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "'of ' + this['nTot' + 'page']"}]}]})";
    QList<SaleLine> rows;
    for (int i = 0; i < 25; ++i)
        rows << SaleLine{u"C%1"_s.arg(i / 6), u"客戶%1"_s.arg(i / 6), u"貨品%1"_s.arg(i), u"%1.5"_s.arg(i)};
    const struct
    {
        const char *name;
        QByteArray json;
        bool counted;
    } layouts[] = {{"plain", plain, false}, {"shaping", shaping, true}, {"computed", computed, true}};
    for (const auto &k : layouts) {
        const report::Layout l = layout(k.json);
        EXPECT_EQ(report::pageTotalNeedsACount(l), k.counted) << k.name;
        for (const int n : {0, 8, 9, 25}) {
            engine::TableCursor *c = lines(rows.mid(0, n), u"sale%1%2"_s.arg(n).arg(QString::fromLatin1(k.name)));
            expectSamePages(l, c, {}, std::string(k.name) + ", " + std::to_string(n) + " rows");
        }
    }
    // What the one pass printed: the total on every page, the last page's marks and sums.
    engine::TableCursor *c = lines(rows, u"sale_all"_s);
    report::RunInput once{c, &session(), {}};
    once.countPages = true;
    QString error;
    const auto doc = report::Renderer().render(layout(plain), once, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    const int n = int(doc->pages.size());
    ASSERT_EQ(n, 3);
    const QString total = QString::number(n);
    EXPECT_EQ(texts(doc->pages.at(0)).mid(0, 3), (QStringList{u"1 of "_s + total, total, u"客戶0"_s}));
    const QStringList last = texts(doc->pages.at(n - 1));
    EXPECT_EQ(last.first(), total + u" of "_s + total);
    EXPECT_FALSE(last.contains(u"客戶4"_s)); // its group starts on the last page
    EXPECT_TRUE(last.contains(u"末頁"_s));
    EXPECT_TRUE(last.contains(u"25/"_s + total));
    EXPECT_FALSE(texts(doc->pages.at(n - 2)).contains(u"末頁"_s));
}

} // namespace
