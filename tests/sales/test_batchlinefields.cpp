// The batch print reads only the line fields its layout can read, where nothing else reads the print table: the
// fields a layout names come out as with every field read, the others empty; a layout that may read globals by a
// computed name, the preview that runs its layout again from its file, the export of every column and the rows kept
// as values get every field; and the shipped layouts print the same pages either way.

#include "printfixture.h"

#include "engine/database.h"
#include "engine/value.h"
#include "framework/reportoutput.h"
#include "framework/reportprinter.h"
#include "report/layout.h"
#include "report/renderer.h"
#include "sales/batchreads.h"
#include "sales/pdayoutp.h"
#include "sales/poutput.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using namespace Qt::StringLiterals;
using sales::PrintKind;

class BatchLineFieldsTest : public printtest::PdfPrintTest
{
protected:
    void SetUp() override
    {
        PdfPrintTest::SetUp();
        // Twelve lines (two pages), three lines, none; the lines hold fields no shipped layout prints.
        std::vector<Line> many;
        for (int i = 0; i < 12; ++i)
            many.push_back({i % 3 ? u"G2"_s : u"AB01M"_s, QString::number(i + 1), u"0.5"_s});
        addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, many, {{u"taxmark"_s, 2}});
        addSale(
            u"A002"_s, u"C002"_s, QDate(2026, 3, 2), u"W1"_s,
            {{u"G1"_s, u"1.5"_s, u"12.3456"_s, 2}, {u"AB01S"_s, u"2.125"_s, u"30"_s, 1}, {u"G2"_s, u"0"_s, u"0"_s}});
        addSale(u"A003"_s, u"C001"_s, QDate(2026, 3, 3), u"W1"_s, {});
        QString error;
        // The figures in their stored form (units of the field's decimals): costs 13.5 and 24.5, 7.25.
        ASSERT_TRUE(db().exec(
            u"UPDATE %1 SET cost = CASE tradeno WHEN 'A001' THEN 135000 ELSE 245000 END, "
            u"inote1 = '說明' || tradeno, unit = 'PCS ', shipdate = '2026-03-09', gcost = 72500"_s.arg(lines()),
            {}, &error))
            << error.toStdString();
    }
    QString lines() { return engine::Database::schemaFor(db().databaseOf(u"OPITEM"_s)) + u".\"OPITEM\""_s; }

    // The shipped standard layout with one more field on its line band, showing `expr`.
    QByteArray standardWith(const QString &expr)
    {
        QFile f(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/rpoutfmt7.json"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonObject layout = QJsonDocument::fromJson(f.readAll()).object();
        QJsonArray bands = layout.value(u"bands"_s).toArray();
        for (qsizetype b = 0; b < bands.size(); ++b) {
            QJsonObject band = bands.at(b).toObject();
            if (band.value(u"type"_s).toString() != u"detail"_s)
                continue;
            QJsonArray objects = band.value(u"objects"_s).toArray();
            objects.append(QJsonObject{{u"type"_s, u"field"_s},
                                       {u"x"_s, 200},
                                       {u"y"_s, 0.5},
                                       {u"width"_s, 40},
                                       {u"height"_s, 4},
                                       {u"expr"_s, expr}});
            band.insert(u"objects"_s, objects);
            bands.replace(b, band);
        }
        layout.insert(u"bands"_s, bands);
        return QJsonDocument(layout).toJson();
    }
    // Makes the standard layout of the program folder show `expr` too (the batch's layout under format '0').
    void useStandardWith(const QString &expr)
    {
        const QByteArray json = standardWith(expr);
        QFile f(m_program.filePath(u"rpt/rpoutfmt7.json"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
    }

    // The print settings of a format, 'r' the ruled form.
    static sales::PrintSettings settingsOf(QChar format)
    {
        sales::PrintSettings st = sales::PrintSettings::fromSettings();
        if (format == u'r')
            st.ruling = u'2';
        else
            st.format = format;
        return st;
    }
    // The text of the PDF file printed.
    QString pdfText() { return pdfPageTexts(m_pdf).join(u'\f'); }
};

// Every document's print table read with the fields a layout gives against the one read with every field: the
// fields read (those named, the number, the goods code, the tax kind and 不印單價's price given on every line) and
// the page fill's rows the same, the others empty.
TEST_F(BatchLineFieldsTest, TheBatchReadsTheLineFieldsItsLayoutCanReadAndLeavesTheOthersEmpty)
{
    auto *host = openHost(u"A001"_s);
    engine::DataSession &s = *host->session();
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    const struct
    {
        const char *expr;
        int mode;
        bool keepRows;
        bool every;        // every field read
        const char *named; // a field it reads that the shipped layout does not
        bool noPrices = false;
    } cases[] = {
        {"Number(cost).toFixed(2)", 1, false, false, "cost"},
        {"inote1.trim() + ' ' + Number(gcost)", 2, false, false, "inote1", true},
        {"globalThis['ino' + 'te1']", 1, false, true, nullptr},
        {"this.cost", 2, false, true, nullptr},
        {"Reflect.get(globalThis, 'cost')", 1, false, true, nullptr},
        {"`${cost}`", 1, false, true, nullptr},
        {"cost", 3, false, true, nullptr},
        {"cost", 6, false, true, nullptr},
        {"cost", 1, true, true, nullptr},
    };
    for (const auto &c : cases) {
        const std::string what = std::string(c.expr) + " mode " + std::to_string(c.mode) + (c.keepRows ? " kept" : "");
        report::LayoutError error;
        const std::optional<report::Layout> layout =
            report::parseLayout(standardWith(QString::fromUtf8(c.expr)), u"rpoutfmt7.json"_s, &error);
        ASSERT_TRUE(layout) << error.text().toStdString();
        const std::optional<QStringList> read = sales::batchLineFields(&*layout, c.mode, c.keepRows);
        EXPECT_EQ(!read, c.every) << what;
        if (c.named) {
            EXPECT_TRUE(read && read->contains(QString::fromLatin1(c.named))) << what;
        }
        const sales::PrintSettings st = sales::PrintSettings::fromSettings();
        sales::BatchReads every(db(), headers, st, c.noPrices), some(db(), headers, st, c.noPrices);
        sales::BatchPrintTable table(s);
        some.readLineFields(read);
        // What the reads give whatever the layout: the number, the goods code, the tax kind, the price under 不印單價.
        QStringList given{u"tradeno"_s, u"goodno"_s, u"taxmark"_s};
        if (c.noPrices)
            given << u"saleprice"_s;
        int documents = 0, left = 0;
        for (bool more = every.first() && some.first(); more; more = every.next() && some.next(), ++documents) {
            const documents::PrintRows want = every.stored().values(), got = some.stored().values();
            ASSERT_EQ(got.rows.size(), want.rows.size()) << what;
            ASSERT_EQ(got.def.fields.size(), want.def.fields.size()) << what;
            const size_t lineCount = every.stored().lines.size();
            for (size_t r = 0; r < want.rows.size(); ++r)
                for (size_t f = 0; f < want.def.fields.size(); ++f) {
                    const engine::FieldDef &field = want.def.fields[f];
                    EXPECT_EQ(got.def.fields[f].name, field.name);
                    const bool same = !read || r >= lineCount || given.contains(field.name, Qt::CaseInsensitive) ||
                                      read->contains(field.name, Qt::CaseInsensitive);
                    const QVariant expected = same ? want.rows[r].at(qsizetype(f)) : engine::emptyValue(field);
                    EXPECT_EQ(got.rows[r].at(qsizetype(f)), expected)
                        << what << " " << every.tradeno().toStdString() << " row " << r << " "
                        << field.name.toStdString();
                    left += !same && expected != want.rows[r].at(qsizetype(f));
                }
            // Written, the print table stores what a table written from those values stores.
            QStringList names;
            for (const engine::FieldDef &f : got.def.fields)
                names << f.name;
            QString failure;
            const QString alias = table.fill(some.stored(), &failure);
            const QString byValues = documents::makePrintTable(s, got, &failure);
            ASSERT_FALSE(alias.isEmpty() || byValues.isEmpty()) << failure.toStdString();
            EXPECT_EQ(storedOf(alias, names), storedOf(byValues, names)) << what;
            documents::dropPrintTable(s, byValues);
        }
        EXPECT_EQ(documents, 3) << what;
        EXPECT_TRUE(every.error().isEmpty() && some.error().isEmpty()) << what;
        // A field read with every field that the fewer fields leave out: they are fewer.
        EXPECT_EQ(left > 0, !c.every) << what;
    }
    // No layout read (missing or faulty): every field.
    EXPECT_FALSE(sales::batchLineFields(nullptr, 1, false));
    // The number and the goods code are read whatever the fields asked for: each document gets its lines, and their
    // goods are read with them.
    sales::BatchReads bare(db(), headers, sales::PrintSettings::fromSettings(), false);
    bare.readLineFields(QStringList{u"cost"_s});
    ASSERT_TRUE(bare.first());
    const documents::PrintRows a001 = bare.stored().values();
    EXPECT_EQ(column(a001, u"goodno"_s).mid(0, 3), (QStringList{u"AB01M"_s, u"G2"_s, u"G2"_s}));
    EXPECT_EQ(column(a001, u"cost"_s).first(), u"13.5"_s);
    EXPECT_EQ(column(a001, u"tradeqty"_s).first(), u"0"_s);
    EXPECT_FALSE(bare.goods()->row(u"G2"_s).isEmpty());
}

// The window: a layout naming a field no shipped layout prints prints it to the printer, one reading a field by a
// computed name prints it too, and the preview that can run its layout again and the export see every column.
TEST_F(BatchLineFieldsTest, TheBatchWindowPrintsWhatItsLayoutNamesAndHandsEveryFieldWhereItMustHave)
{
    sales::pdayoutp *w = openBatchPrint();
    ASSERT_TRUE(w);
    useStandardWith(u"Number(cost).toFixed(2)"_s);
    w->run(1, 0, 0, QString());
    ASSERT_EQ(w->lastRun().size(), 3u);
    EXPECT_TRUE(w->lastRun().front().rows.rows.empty()) << "the rows are kept only when asked for";
    QString text = pdfText();
    for (const char *cost : {"13.50", "24.50"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(cost))) << cost << " " << text.toStdString();
    EXPECT_FALSE(text.contains(u"說明A001"_s));

    useStandardWith(u"this['ino' + 'te1'].trim() + '/' + this['gc' + 'ost']"_s);
    w->run(1, 0, 0, QString());
    text = pdfText();
    for (const char *no : {"A001", "A002"})
        EXPECT_TRUE(text.contains(u"說明"_s + QString::fromLatin1(no) + u"/7.25"_s)) << no << " " << text.toStdString();

    // Kept rows hold every field.
    useStandardWith(u"goodno"_s);
    w->setKeepRows(true);
    w->run(1, 0, 0, QString());
    ASSERT_EQ(w->lastRun().size(), 3u);
    EXPECT_EQ(column(w->lastRun().front().rows, u"inote1"_s).first(), u"說明A001"_s);
    EXPECT_EQ(column(w->lastRun().at(1).rows, u"cost"_s).mid(0, 3), (QStringList{u"24.5"_s, u"24.5"_s, u"24.5"_s}));
    w->setKeepRows(false);

    // The preview that converts and exports from the print table, running its layout again from its file: every
    // field on it, for each of the three documents.
    QStringList seen;
    std::function<void(framework::stdforms *)> look = [&](framework::stdforms *v) {
        auto *preview = static_cast<framework::qvpreview *>(v);
        engine::Cursor *c = w->session()->cursor(preview->pWorkalias());
        seen << (c && c->first() && !c->eof()
                     ? c->text(u"inote1"_s).trimmed() + u' ' + plain(*engine::toDecimal(c->value(u"cost"_s)))
                     : QString());
        if (seen.size() < 3)
            testsupport::whenOpen(u"qvpreview"_s, look);
        testsupport::click(v->findChild<QWidget *>(u"quitbtn"_s));
    };
    testsupport::whenOpen(u"qvpreview"_s, look);
    w->run(3, 0, 0, QString());
    EXPECT_EQ(seen, (QStringList{u"說明A001 13.5"_s, u"說明A002 24.5"_s, QString()}));

    // The export of every column.
    QFile prg(m_program.filePath(u"prg/ex_pdayoutp.js"_s));
    ASSERT_TRUE(prg.open(QIODevice::WriteOnly));
    prg.write("stdrptexport();\n");
    prg.close();
    m_opened.clear();
    QTest::mouseClick(w->printBar()->button(u"exportbtn"_s), Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 3) << ui.texts().join(u'|').toStdString();
    QFile csv(m_opened.at(1));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(exported.contains(u"說明A002"_s)) << exported.toStdString();
    EXPECT_TRUE(exported.contains(u"7.25"_s)) << exported.toStdString();
    EXPECT_TRUE(ui.texts().filter(QRegularExpression(u"^W"_s)).isEmpty()) << ui.texts().join(u'|').toStdString();
}

// Every shipped layout a batch prints with prints the same pages from the fields it can read as from every field:
// each document's text items, in order, under each format (page fills of 10 and 5 rows and none), with and without
// 不印單價.
TEST_F(BatchLineFieldsTest, TheShippedBatchLayoutsPrintTheSamePagesAsWithEveryField)
{
    auto *host = openHost(u"A001"_s);
    engine::DataSession &s = *host->session();
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    QStringList layouts;
    int narrowed = 0;
    for (const QChar format : QStringView(u"0123456789r")) {
        sales::PrintSettings st = sales::PrintSettings::fromSettings();
        if (format == u'r')
            st.ruling = u'2';
        else
            st.format = format;
        const QString name = sales::printLayout(PrintKind::Batch, st);
        layouts << name;
        for (const bool noPrices : {false, true}) {
            const std::string what =
                name.toStdString() + " format " + char(format.unicode()) + (noPrices ? " no prices" : "");
            framework::ReportBatch batch;
            const report::Layout *layout = batch.readLayout(name);
            ASSERT_TRUE(layout) << what;
            const std::optional<QStringList> read = sales::batchLineFields(layout, 1, false);
            narrowed += read.has_value();
            QStringList pages[2];
            for (int side = 0; side < 2; ++side) {
                sales::BatchReads reads(db(), headers, st, noPrices);
                if (side == 1)
                    reads.readLineFields(read);
                sales::BatchPrintTable table(s);
                for (bool more = reads.first(); more; more = reads.next()) {
                    QString error;
                    const QString alias = table.fill(reads.stored(), &error);
                    ASSERT_FALSE(alias.isEmpty()) << what << " " << error.toStdString();
                    report::RunInput input{s.cursor(alias), &s, reads.variables()};
                    input.values.insert(u"nTotpage"_s, 0);
                    input.countPages = true;
                    input.relatedRows.insert(u"goods"_s, reads.goods());
                    const std::optional<report::Document> doc = report::renderReport(*layout, input, &error);
                    ASSERT_TRUE(doc) << what << " " << error.toStdString();
                    pages[side] << documentText(*doc);
                }
                ASSERT_TRUE(reads.error().isEmpty()) << what;
            }
            ASSERT_EQ(pages[0].size(), 3) << what;
            EXPECT_EQ(pages[1], pages[0]) << what;
            // The pages hold the lines: the goods' names and codes, the remarks of the lines.
            EXPECT_TRUE(pages[0].join(u'\n').contains(u"螺絲"_s) && pages[0].join(u'\n').contains(u"AB01M"_s))
                << what << pages[0].join(u'\n').toStdString();
        }
    }
    layouts.removeDuplicates();
    EXPECT_GE(layouts.size(), 8);
    EXPECT_GT(narrowed, 0);
}

// The goods fields: a layout naming a goods field no shipped layout prints prints it to the printer, one reading it
// by a computed name prints it too; every shipped layout prints the same pages with only the line and goods fields
// it can read as with every field.
TEST_F(BatchLineFieldsTest, TheBatchPrintsTheGoodsFieldsItsLayoutNamesAsWithEveryField)
{
    QString error;
    ASSERT_TRUE(db().exec(u"UPDATE %1 SET spec = '規格' || goodno"_s.arg(
                              engine::Database::schemaFor(db().databaseOf(u"GOODS"_s)) + u".\"GOODS\""_s),
                          {}, &error))
        << error.toStdString();
    sales::pdayoutp *w = openBatchPrint();
    ASSERT_TRUE(w);
    for (const QString &expr : {u"goods.spec + '*'"_s, u"goods['sp' + 'ec'] + '*'"_s}) {
        useStandardWith(expr);
        w->run(1, 0, 0, QString());
        ASSERT_EQ(w->lastRun().size(), 3u);
        const QString text = pdfText();
        for (const char *spec : {"規格AB01M*", "規格G2*", "規格G1*", "規格AB01S*"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(spec))) << expr.toStdString() << " " << spec;
    }

    auto *host = openHost(u"A001"_s);
    engine::DataSession &s = *host->session();
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    int narrowed = 0;
    for (const QChar format : QStringView(u"0123456789r")) {
        const sales::PrintSettings st = settingsOf(format);
        const QString name = sales::printLayout(PrintKind::Batch, st);
        framework::ReportBatch batch;
        const report::Layout *layout = batch.readLayout(name);
        ASSERT_TRUE(layout) << name.toStdString();
        const std::optional<QStringList> goods = sales::batchGoodsFields(layout, 1);
        narrowed += goods.has_value();
        QStringList pages[2];
        for (int side = 0; side < 2; ++side) {
            sales::BatchReads reads(db(), headers, st, false);
            if (side == 1) {
                reads.readLineFields(sales::batchLineFields(layout, 1, false));
                reads.readGoodsFields(goods);
            }
            sales::BatchPrintTable table(s);
            for (bool more = reads.first(); more; more = reads.next()) {
                const QString alias = table.fill(reads.stored(), &error);
                ASSERT_FALSE(alias.isEmpty()) << error.toStdString();
                report::RunInput input{s.cursor(alias), &s, reads.variables()};
                input.values.insert(u"nTotpage"_s, 0);
                input.countPages = true;
                input.relatedRows.insert(u"goods"_s, reads.goods());
                const std::optional<report::Document> doc = report::renderReport(*layout, input, &error);
                ASSERT_TRUE(doc) << name.toStdString() << " " << error.toStdString();
                pages[side] << documentText(*doc);
            }
            ASSERT_TRUE(reads.error().isEmpty()) << name.toStdString();
        }
        ASSERT_EQ(pages[0].size(), 3) << name.toStdString();
        EXPECT_EQ(pages[1], pages[0]) << name.toStdString() << " format " << char(format.unicode());
        EXPECT_TRUE(pages[0].join(u'\n').contains(u"螺帽"_s)) << name.toStdString();
    }
    EXPECT_GT(narrowed, 0);
}

} // namespace
