// The batch print of sales documents on 1,000 stored sales of five lines each, printed to a PDF file as the user
// prints them (offscreen): the window opened from the menu, the ranges as they open, the print button pressed.
// Beside it, taking turns with it in every iteration, the same documents printed by hand: the headers, their
// customers and lines read by prepared statements of the C API and each document drawn as the sales form lays it
// out (the same texts, rules and fonts at the same places) with a QPainter into one QPdfWriter. Each figure is
// the wall time of one run, with the peak resident size printed at the end.
// Then the batch's reads alone (`batchReads`): the chosen headers, the goods of every line by set, each
// document's lines and its customer, salesperson and footer variables, as the batch hands them to the layouts,
// against the same work by hand on the C API (HandBatch: the header fields, looked-up rows, line fields and goods
// fields the batch reads for its layout), the documents compared one by one; beside them the earlier hand-written
// reads of four fields of each line (the headers with their customers, the lines with their goods' first rows, one
// statement each) and those that also take every other field of each line in its stored form.

#include "windowbench.h"

#include "documents/printtable.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/reportoutput.h"
#include "framework/reportprinter.h"
#include "framework/reportwindows.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "sales/batchreads.h"
#include "sales/pdayoutp.h"
#include "sales/printtable.h"
#include "sales/saleswindows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDocuments = 1'000;
constexpr int kLines = 5;

struct Fixture : bench::WindowFixture
{
    sales::pdayoutp *window = nullptr;
    QString pdf;
};

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_print", what);
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore("bench_print");
    // The program folder with the shipped layouts.
    runtime::env().setProgramFolder(f.dir.path());
    runtime::env()._xtemppath = f.dir.path() + u"/tmp/"_s;
    QDir().mkpath(f.dir.path() + u"/rpt"_s);
    for (const QString &l : QDir(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt")).entryList({u"rpout*.json"_s}))
        QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + l, f.dir.path() + u"/rpt/"_s + l);
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"ST"_s});
        bench::fillTable("bench_print", s, u"CTM"_s, 100, [](QVariantList &row, int i) {
            row[0] = QString::asprintf("C%04d", i);
            row[1] = u"客戶名稱%1"_s.arg(i);
        });
        bench::fillTable("bench_print", s, u"GOODS"_s, 100, [](QVariantList &row, int i) {
            row[0] = QString::asprintf("G%04d", i);
            row[1] = u"貨品名稱%1"_s.arg(i);
        });
        QString err;
        engine::TableCursor *outp = s.useTable(u"OUTP"_s);
        engine::TableCursor *lines = s.useTable(u"OPITEM"_s);
        for (int d = 0; d < kDocuments; ++d) {
            const QString no = QString::asprintf("A%06d", d);
            const QString ctmno = QString::asprintf("C%04d", d % 100);
            if (!outp->appendBlank(&err) ||
                !outp->replace({{u"tradeno"_s, no},
                                {u"ctmno"_s, ctmno},
                                {u"tradedate"_s, QDate(2026, 1, 1).addDays(d % 300)},
                                {u"stno"_s, u"W1"_s},
                                {u"amount"_s, QVariant::fromValue(engine::Decimal::fromInt(5000))},
                                {u"tax"_s, QVariant::fromValue(engine::Decimal::fromInt(250))},
                                {u"remark"_s, u"整批列印"_s}},
                               &err))
                die(err);
            for (int l = 1; l <= kLines; ++l)
                if (!lines->appendBlank(&err) ||
                    !lines->replace({{u"tradeno"_s, no},
                                     {u"ctmno"_s, ctmno},
                                     {u"line_no"_s, l},
                                     {u"goodno"_s, QString::asprintf("G%04d", (d + l) % 100)},
                                     {u"tradeqty"_s, QVariant::fromValue(engine::Decimal::fromInt(l))},
                                     {u"saleprice"_s, QVariant::fromValue(engine::Decimal::fromInt(200))}},
                                    &err))
                    die(err);
        }
        if (!t.commit())
            die(t.error());
    }
    framework::setCurrentDatabase(f.db.get());
    sales::registerSalesPrintWindows();
    f.pdf = f.dir.path() + u"/batch.pdf"_s;
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    if (framework::openWindowNamed(u"pdayoutp"_s, {14, 70}) != framework::WindowOpening::Opened)
        die(u"pdayoutp did not open"_s);
    f.window = qobject_cast<sales::pdayoutp *>(framework::stdforms::openWindow(u"pdayoutp"_s));
    f.window->setKeepRows(false);
    QCoreApplication::processEvents();
    return f;
}

// The batch printed by hand into one PDF file: every stored sale in number order, each on its page of the sales
// form (241 × 140 mm), its lines in line-number order filled to ten rows with the marker row.
class HandPrint
{
public:
    HandPrint(engine::Database &db, const QString &file) : m_file(file)
    {
        auto prepare = [&db](const char *sql) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
                die(QString::fromUtf8(sqlite3_errmsg(db.handle())));
            return st;
        };
        // ST is the connection's main database.
        m_headers = prepare("SELECT o.tradeno, o.tradedate, o.ctmno, o.amount, o.tax, o.remark, o.recpno, o.addresss, "
                            "o.payment, c.ctmname, c.tel1, c.fax1, c.idno FROM main.OUTP o LEFT JOIN main.CTM c "
                            "ON c.ctmno = o.ctmno ORDER BY o.tradeno, o.recno");
        m_lines = prepare("SELECT i.line_no, i.goodno, g.goodname, i.tradeqty, i.unit, i.saleprice, i.rem FROM "
                          "main.OPITEM i LEFT JOIN main.GOODS g ON g.goodno = i.goodno WHERE i.tradeno = ? "
                          "ORDER BY i.line_no, i.recno");
        auto scale = [&db](const char *table, const char *field) {
            const engine::TableDef *def = db.table(QString::fromLatin1(table));
            return def->fields[size_t(def->fieldIndex(QString::fromLatin1(field)))].decimals;
        };
        m_amountScale = scale("OUTP", "amount");
        m_taxScale = scale("OUTP", "tax");
        m_qtyScale = scale("OPITEM", "tradeqty");
        m_priceScale = scale("OPITEM", "saleprice");
        const runtime::PublicDecimals &d = runtime::publicDecimals();
        m_qtyDec = d.cQtydec.toInt();
        m_priceDec = d.cPridec.toInt();
        m_amountDec = d.cAmodec.toInt();
    }
    ~HandPrint()
    {
        sqlite3_finalize(m_headers);
        sqlite3_finalize(m_lines);
    }
    HandPrint(const HandPrint &) = delete;
    HandPrint &operator=(const HandPrint &) = delete;

    // The pages printed.
    int print()
    {
        QPdfWriter writer(m_file);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(241, 140), QPageSize::Millimeter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        m_painter = &painter;
        m_scale = writer.resolution() / 25.4;
        m_plain = font(u"AR PL UMing TW"_s, 10, false);
        m_title = font(u"AR PL UKai TW"_s, 14, true);
        QPen pen(Qt::black);
        pen.setWidthF(std::max(0.5, 0.2 * m_scale));
        m_pen = pen;
        int pages = 0;
        while (sqlite3_step(m_headers) == SQLITE_ROW) {
            if (pages > 0)
                writer.newPage();
            document();
            ++pages;
        }
        sqlite3_reset(m_headers);
        painter.end();
        return pages;
    }

private:
    QFont font(const QString &family, double points, bool bold) const
    {
        QFont f;
        f.setFamilies({family});
        f.setPixelSize(int(points * m_scale * 25.4 / 72.0 + 0.5));
        f.setBold(bold);
        return f;
    }
    static QString text(sqlite3_stmt *st, int column)
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)),
                                 sqlite3_column_bytes(st, column));
    }
    static QString fixed(qint64 stored, int scale, int decimals)
    {
        return engine::Decimal(stored, scale).toString(decimals);
    }
    static QString rocDate(const QString &iso)
    {
        if (iso.size() != 10)
            return QString();
        return u"%1.%2.%3"_s.arg(iso.left(4).toInt() - 1911, 4, 10, QChar(u'0')).arg(iso.mid(5, 2), iso.mid(8, 2));
    }
    // A text in a box of the form: millimetres from the page's corner inside the margins (8, 6).
    void put(double x, double y, double w, double h, const QString &s, const QFont &f, Qt::Alignment align)
    {
        if (s.isEmpty())
            return;
        m_painter->setFont(f);
        m_painter->setPen(Qt::black);
        m_painter->drawText(QRectF((8 + x) * m_scale, (6 + y) * m_scale, w * m_scale, h * m_scale),
                            int(align | Qt::AlignVCenter), s);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        m_painter->setPen(m_pen);
        m_painter->drawLine(QPointF((8 + x1) * m_scale, (6 + y1) * m_scale),
                            QPointF((8 + x2) * m_scale, (6 + y2) * m_scale));
    }
    void document()
    {
        const QString tradeno = text(m_headers, 0);
        const qint64 amount = sqlite3_column_int64(m_headers, 3), tax = sqlite3_column_int64(m_headers, 4);
        const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
        put(0, 0, 225, 7, u"銷  貨  單"_s, m_title, C);
        const struct
        {
            double x, y, w;
            QString label, value;
        } head[] = {{0, 8, 105.75, u"客戶名稱:"_s, text(m_headers, 2) + u' ' + text(m_headers, 9)},
                    {135, 8, 72, u"銷貨單號:"_s, tradeno},
                    {0, 13, 105.75, u"送貨地址:"_s, text(m_headers, 7)},
                    {135, 13, 72, u"銷貨日期:"_s, rocDate(text(m_headers, 1))},
                    {0, 18, 49.5, u"電    話:"_s, text(m_headers, 10)},
                    {67.5, 18, 46.25, u"統編:"_s, text(m_headers, 12)},
                    {135, 18, 72, u"業務人員:"_s, QString()},
                    {0, 23, 49.5, u"傳    真:"_s, text(m_headers, 11)},
                    {67.5, 23, 46.25, u"發票:"_s, text(m_headers, 6)},
                    {135, 23, 72, u"頁    次:"_s, u"1 / 1"_s}};
        for (const auto &h : head) {
            const double labelWidth = h.label.size() == 3 ? 10 : 18;
            put(h.x, h.y, labelWidth, 5, h.label, m_plain, L);
            put(h.x + labelWidth, h.y, h.w, 5, h.value, m_plain, L);
        }
        const struct
        {
            double x, w;
            const char16_t *title;
        } columns[] = {{0, 10, u"序號"},   {10, 32, u"貨品編號"}, {42, 77, u"品名規格"}, {119, 20, u"數量"},
                       {139, 10, u"單位"}, {149, 22, u"單價"},    {171, 24, u"金額"},    {195, 30, u"備註"}};
        for (const auto &c : columns)
            put(c.x, 28.5, c.w, 5, QString::fromUtf16(c.title), m_plain, C);
        m_painter->setPen(m_pen);
        m_painter->drawRect(QRectF(8 * m_scale, (6 + 28) * m_scale, 225 * m_scale, 5.5 * m_scale));
        const QByteArray key = tradeno.toUtf8();
        sqlite3_bind_text(m_lines, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        int row = 0;
        auto rules = [&](double y) {
            line(0, y + 5, 225, y + 5);
            for (const double x : {10.0, 42.0, 119.0, 139.0, 149.0, 171.0, 195.0, 0.0, 225.0})
                line(x, y, x, y + 5);
        };
        while (sqlite3_step(m_lines) == SQLITE_ROW) {
            const double y = 33.5 + row * 5;
            const qint64 qty = sqlite3_column_int64(m_lines, 3), price = sqlite3_column_int64(m_lines, 5);
            put(0.8, y + 0.5, 8.4, 4, QString::number(sqlite3_column_int64(m_lines, 0)), m_plain, R);
            put(10.8, y + 0.5, 30.4, 4, text(m_lines, 1), m_plain, L);
            put(42.8, y + 0.5, 75.4, 4, text(m_lines, 2), m_plain, L);
            put(119.8, y + 0.5, 18.4, 4, fixed(qty, m_qtyScale, m_qtyDec), m_plain, R);
            put(139.8, y + 0.5, 8.4, 4, text(m_lines, 4), m_plain, L);
            put(149.8, y + 0.5, 20.4, 4, fixed(price, m_priceScale, m_priceDec), m_plain, R);
            const engine::Decimal total = engine::Decimal(qty, m_qtyScale) * engine::Decimal(price, m_priceScale);
            put(171.8, y + 0.5, 22.4, 4, total.toString(m_amountDec), m_plain, R);
            put(195.8, y + 0.5, 28.4, 4, text(m_lines, 6), m_plain, L);
            rules(y);
            ++row;
        }
        sqlite3_reset(m_lines);
        for (int fill = row; fill < 10; ++fill) {
            const double y = 33.5 + fill * 5;
            if (fill == row)
                put(10.8, y + 0.5, 30.4, 4, u"***以下空白***"_s, m_plain, L);
            rules(y);
        }
        // The page footer: 140 - 6 - 33 from the top margin.
        const double f = 140 - 6 - 6 - 33;
        const engine::Decimal a(amount, m_amountScale), t(tax, m_taxScale);
        put(0, f + 1, 18, 5, u"合計金額:"_s, m_plain, L);
        put(18, f + 1, 117, 5, runtime::capprice(a + t), m_plain, L);
        put(139.5, f + 1, 14, 5, u"金  額:"_s, m_plain, L);
        put(153.5, f + 1, 71.5, 5, fixed(amount, m_amountScale, m_amountDec), m_plain, R);
        put(0, f + 6, 18, 5, u"備    註:"_s, m_plain, L);
        put(18, f + 6, 117, 5, text(m_headers, 5), m_plain, L);
        put(139.5, f + 6, 14, 5, u"稅  額:"_s, m_plain, L);
        put(153.5, f + 6, 71.5, 5, fixed(tax, m_taxScale, m_amountDec), m_plain, R);
        put(0, f + 11, 18, 5, u"付款方式:"_s, m_plain, L);
        put(18, f + 11, 117, 5, text(m_headers, 8), m_plain, L);
        put(139.5, f + 11, 14, 5, u"總  計:"_s, m_plain, L);
        put(153.5, f + 11, 71.5, 5, (a + t).toString(m_amountDec), m_plain, R);
        line(0, f, 225, f);
    }

    QString m_file;
    sqlite3_stmt *m_headers = nullptr, *m_lines = nullptr;
    int m_amountScale = 0, m_taxScale = 0, m_qtyScale = 0, m_priceScale = 0;
    int m_qtyDec = 0, m_priceDec = 0, m_amountDec = 0;
    QPainter *m_painter = nullptr;
    double m_scale = 1;
    QFont m_plain, m_title;
    QPen m_pen;
};

// The window's run and the hand-written print take turns in every iteration; the iteration's time is the
// window's.
void batchPrintToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString handPdf = f.dir.path() + u"/by-hand.pdf"_s;
    HandPrint hand(*f.db, handPdf);
    double windowSeconds = 0, handSeconds = 0;
    int handPages = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        f.window->printBar()->button(u"prtbtn"_s)->click();
        const double s = bench::secondsSince(start);
        state.SetIterationTime(s);
        windowSeconds += s;
        if (f.window->lastRun().size() != size_t(kDocuments))
            die(u"printed %1 documents"_s.arg(f.window->lastRun().size()));
        start = std::chrono::steady_clock::now();
        handPages = hand.print();
        handSeconds += bench::secondsSince(start);
    }
    const double n = double(state.iterations());
    state.counters["documents"] = double(kDocuments);
    state.counters["pdf_bytes"] = double(QFileInfo(f.pdf).size());
    state.counters["window_ms"] = windowSeconds / n * 1000;
    state.counters["by_hand_ms"] = handSeconds / n * 1000;
    state.counters["by_hand_pages"] = double(handPages);
    state.counters["by_hand_pdf_bytes"] = double(QFileInfo(handPdf).size());
}
BENCHMARK(batchPrintToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One document as the sides read it: its number, date, amount, tax and remark and its customer's name, then per
// line its number, the goods, quantity and price (stored units) and the goods' name. The reads of four fields fill
// only the number, the customer's name and the four fields of each line (fourFields()).
struct ReadDocument
{
    QString tradeno, ctmname;
    std::vector<std::tuple<QString, qint64, qint64, QString>> lines;
    QDate tradedate;
    qint64 amount = 0, tax = 0;
    QString remark;
    std::vector<qint64> lineNos;
    bool operator==(const ReadDocument &) const = default;
    ReadDocument fourFields() const { return {tradeno, ctmname, lines, {}, 0, 0, {}, {}}; }
};

std::vector<ReadDocument> fourFieldsOf(const std::vector<ReadDocument> &documents)
{
    std::vector<ReadDocument> out;
    out.reserve(documents.size());
    for (const ReadDocument &d : documents)
        out.push_back(d.fourFields());
    return out;
}

// The places of the print table's fields the benchmark takes, among a run's stored lines: found once for the batch
// (every document's print table has the batch's columns), each line's then read by place in its stored form, as
// the hand-written reads take their columns.
struct LineFieldPlaces
{
    int number = -1, goods = -1, qty = -1, price = -1;
    explicit LineFieldPlaces(const documents::StoredPrintRows &rows)
    {
        const auto place = [&rows](const QString &name) {
            const int column = rows.column(name);
            for (const auto &given : rows.given)
                if (given.first == column)
                    die(u"the benchmark reads %1 of the stored lines, but the batch gives it"_s.arg(name));
            const int field = rows.storedField(column);
            if (field < 0)
                die(u"the batch did not read the line field %1"_s.arg(name));
            return field;
        };
        number = place(u"line_no"_s);
        goods = place(u"goodno"_s);
        qty = place(u"tradeqty"_s);
        price = place(u"saleprice"_s);
    }
};

// The batch's documents with the padding of their texts cut, as the hand-written reads take the stored texts: the
// number, the customer's name, the remark and each line's goods' name.
void withoutPadding(std::vector<ReadDocument> &documents)
{
    for (ReadDocument &d : documents) {
        for (QString *text : {&d.tradeno, &d.ctmname, &d.remark})
            *text = text->trimmed();
        for (auto &line : d.lines)
            std::get<3>(line) = std::get<3>(line).trimmed();
    }
}

// `layout`: the batch's layout as the window's batch reads it, once, for its print too.
std::vector<ReadDocument> readsOfTheBatch(engine::DataSession &s, const report::Layout &layout)
{
    QString err;
    const std::shared_ptr<const sales::BatchHeaders> headers = sales::selectBatchHeaders(s.database(), {}, &err);
    if (!headers)
        die(err);
    const sales::PrintSettings settings = sales::PrintSettings::fromSettings();
    const engine::TableDef *goodsDef = s.database().table(u"GOODS"_s);
    const int goodname = goodsDef->fieldIndex(u"goodname"_s);
    const int amountScale = s.database().table(u"OUTP"_s)->field(u"amount"_s)->decimals,
              taxScale = s.database().table(u"OUTP"_s)->field(u"tax"_s)->decimals;
    sales::BatchReads reads(s.database(), headers, settings, false);
    // The line fields the batch window reads for its layout printed (mode 1).
    reads.readLineFields(sales::batchLineFields(&layout, 1, false));
    reads.readGoodsFields(sales::batchGoodsFields(&layout, 1));
    const std::shared_ptr<const sales::BatchGoods> goods = reads.goods();
    std::optional<LineFieldPlaces> at;
    // The texts as the batch gives them, padded to their fields' widths: their blanks are cut after the timed
    // reads (withoutPadding), for the documents compared.
    std::vector<ReadDocument> out;
    for (bool more = reads.first(); more; more = reads.next()) {
        const documents::StoredPrintRows rows = reads.stored();
        const QVariantMap values = reads.variables();
        ReadDocument d{reads.tradeno(),
                       values.value(u"cCtmname"_s).toString(),
                       {},
                       values.value(u"dTradedate"_s).toDate(),
                       engine::toDecimal(values.value(u"nAmount"_s))->unitsAt(amountScale),
                       engine::toDecimal(values.value(u"nTax"_s))->unitsAt(taxScale),
                       values.value(u"cRemark"_s).toString(),
                       {}};
        if (!at)
            at.emplace(rows);
        // The document's lines come first, the page fill after them.
        const documents::StoredRows &stored = *rows.stored;
        d.lines.reserve(rows.lines.size());
        for (const uint32_t line : rows.lines) {
            const QByteArrayView code = stored.text(line, at->goods);
            const QString goodno = QString::fromUtf8(code);
            d.lineNos.push_back(stored.number(line, at->number));
            const QList<QVariant> row = goods->row(goodno);
            d.lines.emplace_back(goodno, stored.number(line, at->qty), stored.number(line, at->price),
                                 row.value(goodname).toString());
        }
        out.push_back(std::move(d));
    }
    if (!reads.error().isEmpty())
        die(reads.error());
    return out;
}

sqlite3_stmt *prepared(sqlite3 *h, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        die(QString::fromUtf8(sqlite3_errmsg(h)));
    return st;
}

QString columnText(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// A column taken in its stored form without making it a value: its integer, or its text's bytes.
size_t touch(sqlite3_stmt *st, int i)
{
    return sqlite3_column_type(st, i) == SQLITE_INTEGER ? size_t(sqlite3_column_int64(st, i) != 0)
                                                        : size_t(sqlite3_column_bytes(st, i));
}

// A number stored twice is printed once, with its first header: whether `no` is met first, then kept as the
// document at `at`.
bool firstHeaderOf(QHash<QString, size_t> &byNumber, const QString &no, size_t at)
{
    if (byNumber.contains(no))
        return false;
    byNumber.insert(no, at);
    return true;
}

// The same reads by hand: two statements, the headers with their customers' first rows and every line of them in
// number and line order with its goods' first row, the lines handed to their documents as they come. With
// `everyField` the lines statement also reads every other field of the line in its stored form (each column's
// value taken, none made a value), the least a read that gives a layout any field of a line does.
std::vector<ReadDocument> readsByHand(engine::Database &db, bool everyField = false)
{
    sqlite3 *h = db.handle();
    sqlite3_stmt *heads =
        prepared(h, "SELECT o.tradeno, IFNULL(c.ctmname, '') FROM main.OUTP o LEFT JOIN main.CTM c ON c.recno = "
                    "(SELECT min(recno) FROM main.CTM WHERE ctmno = o.ctmno) ORDER BY o.tradeno, o.recno");
    QByteArray others;
    int otherColumns = 0;
    if (everyField)
        for (const engine::FieldDef &f : db.table(u"OPITEM"_s)->fields)
            if (!QStringList{u"tradeno"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}.contains(f.name)) {
                others += ", l." + f.name.toLatin1();
                ++otherColumns;
            }
    sqlite3_stmt *lines = prepared(
        h, "SELECT l.tradeno, l.goodno, l.tradeqty, l.saleprice, IFNULL(g.goodname, '')" + others +
               " FROM main.OPITEM l LEFT JOIN main.GOODS g ON g.recno = (SELECT min(recno) FROM main.GOODS WHERE "
               "goodno = l.goodno) ORDER BY l.tradeno, l.line_no, l.recno");
    std::vector<ReadDocument> out;
    QHash<QString, size_t> byNumber;
    while (sqlite3_step(heads) == SQLITE_ROW) {
        const QString no = columnText(heads, 0);
        if (!firstHeaderOf(byNumber, no, out.size()))
            continue;
        out.push_back({no, columnText(heads, 1), {}, {}, 0, 0, {}, {}});
    }
    size_t touched = 0;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        for (int c = 5; c < 5 + otherColumns; ++c)
            touched += touch(lines, c);
        if (const auto d = byNumber.constFind(columnText(lines, 0)); d != byNumber.cend())
            out[*d].lines.emplace_back(columnText(lines, 1), sqlite3_column_int64(lines, 2),
                                       sqlite3_column_int64(lines, 3), columnText(lines, 4));
    }
    benchmark::DoNotOptimize(touched);
    sqlite3_finalize(heads);
    sqlite3_finalize(lines);
    return out;
}

// The batch's work written by hand on the C API for the layout it prints: what the batch reads, no less. Of each
// header the fields the batch's headers hold (those the batch reads), of its customer, salesperson and (in a format
// that prints one) footer the first row of the code with the fields the variables take, of its lines the fields the
// layout can read with the number and goods code, and of each goods code met the first row with the goods fields
// the layout can read through its relation to the goods and the code. The statements are written once for the batch;
// each is prepared once a read, its columns taken by place in their stored form, only what the documents compare
// made values; a looked-up row is read once for its code (a statement of a seek on the code, stepped again for each
// new code) and found again by the code's bytes.
class HandBatch
{
public:
    HandBatch(engine::Database &db, const report::Layout &layout) : m_db(db)
    {
        const auto table = [&db](const QString &name) {
            return (engine::Database::schemaFor(db.databaseOf(name)) + u'.' + name).toLatin1();
        };
        // The header: the fields the documents compare first, then the codes of the looked-up rows, then the rest.
        QStringList named{u"tradeno"_s, u"tradedate"_s, u"amount"_s,  u"tax"_s,
                          u"remark"_s,  u"ctmno"_s,     u"salesno"_s, u"signo"_s};
        QByteArray cols;
        for (const QString &f : named)
            cols += (cols.isEmpty() ? "o." : ", o.") + f.toLatin1();
        m_headerColumns = int(named.size());
        for (const engine::FieldDef &f : db.table(u"OUTP"_s)->fields) {
            const auto read = sales::headerVariables(sales::PrintKind::Batch);
            if (!named.contains(f.name) && std::any_of(read.begin(), read.end(), [&f](const sales::FieldVariable &v) {
                    return v.field == f.name;
                })) {
                cols += ", o." + f.name.toLatin1();
                ++m_headerColumns;
            }
        }
        m_headers = "SELECT " + cols + " FROM " + table(u"OUTP"_s) + " o ORDER BY o.tradeno, o.recno";
        const auto rowOf = [&](const QString &name, const QString &code, const QStringList &fields) {
            QByteArray sql = "SELECT ";
            for (qsizetype i = 0; i < fields.size(); ++i)
                sql += (i ? ", " : "") + fields[i].toLatin1();
            return sql + " FROM " + table(name) + " WHERE " + code.toLatin1() + " = ? ORDER BY recno LIMIT 1";
        };
        // Of each looked-up row the field the documents compare first.
        const auto first = [](const QString &field, const QStringList &fields) {
            QStringList out{field};
            for (const QString &f : fields)
                if (f != field)
                    out << f;
            return out;
        };
        m_customer = rowOf(u"CTM"_s, u"ctmno"_s, first(u"ctmname"_s, sales::customerFields()));
        m_salesperson = rowOf(u"SALES"_s, u"salesno"_s, sales::salespersonFields());
        m_footers = sales::PrintSettings::fromSettings().format != u'0';
        m_footer = rowOf(u"SIG"_s, u"signo"_s, sales::footerFields());
        // The goods fields the batch reads for this layout: those it can read and the code.
        const std::optional<QStringList> goodsFields = sales::batchGoodsFields(&layout, 1);
        QStringList goods;
        for (const engine::FieldDef &f : db.table(u"GOODS"_s)->fields)
            if (!goodsFields || f.name == u"goodno"_s || goodsFields->contains(f.name, Qt::CaseInsensitive))
                goods << f.name;
        goods = first(u"goodname"_s, goods);
        m_goodsColumns = int(goods.size());
        m_goods = rowOf(u"GOODS"_s, u"goodno"_s, goods);
        // The line fields the batch reads for this layout: those it can read and the two the reads need.
        const std::optional<QStringList> layoutFields = sales::batchLineFields(&layout, 1, false);
        if (!layoutFields)
            die(u"the batch's layout reads every line field"_s);
        QByteArray lineCols = "l.tradeno, l.goodno, l.tradeqty, l.saleprice, l.line_no";
        m_lineColumns = 5;
        for (const engine::FieldDef &f : db.table(u"OPITEM"_s)->fields)
            if (!QStringList{u"tradeno"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s, u"line_no"_s}.contains(f.name) &&
                layoutFields->contains(f.name, Qt::CaseInsensitive)) {
                lineCols += ", l." + f.name.toLatin1();
                ++m_lineColumns;
            }
        m_lines = "SELECT " + lineCols + " FROM " + table(u"OPITEM"_s) + " l ORDER BY l.tradeno, l.line_no, l.recno";
    }

    // How many fields a read takes of a header, its looked-up rows, a line and a goods row.
    QString fieldCounts() const
    {
        return u"%1 header fields, %2 customer, %3 salesperson, %4 footer, %5 line, %6 goods fields"_s
            .arg(m_headerColumns)
            .arg(sales::customerFields().size())
            .arg(sales::salespersonFields().size())
            .arg(m_footers ? sales::footerFields().size() : 0)
            .arg(m_lineColumns)
            .arg(m_goodsColumns);
    }

    std::vector<ReadDocument> read()
    {
        sqlite3 *h = m_db.handle();
        sqlite3_stmt *heads = prepared(h, m_headers), *lines = prepared(h, m_lines);
        Lookup customers{prepared(h, m_customer), {}}, salespeople{prepared(h, m_salesperson), {}},
            footers{m_footers ? prepared(h, m_footer) : nullptr, {}}, goods{prepared(h, m_goods), {}};
        size_t touched = 0;
        std::vector<ReadDocument> out;
        QHash<QString, size_t> byNumber;
        while (sqlite3_step(heads) == SQLITE_ROW) {
            const QString no = columnText(heads, 0);
            if (!firstHeaderOf(byNumber, no, out.size()))
                continue;
            for (int c = 8; c < m_headerColumns; ++c)
                touched += touch(heads, c);
            const QString *ctmname = customers.find(heads, 5, touched);
            salespeople.find(heads, 6, touched);
            footers.find(heads, 7, touched);
            const auto *date = reinterpret_cast<const char *>(sqlite3_column_text(heads, 1));
            out.push_back({no,
                           ctmname ? *ctmname : QString(),
                           {},
                           QDate::fromString(QLatin1StringView(date, sqlite3_column_bytes(heads, 1)), Qt::ISODate),
                           sqlite3_column_int64(heads, 2),
                           sqlite3_column_int64(heads, 3),
                           columnText(heads, 4),
                           {}});
        }
        // The lines come in number order: a document is found again only when the number's bytes change.
        ReadDocument *document = nullptr;
        std::string number;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const std::string_view no(reinterpret_cast<const char *>(sqlite3_column_text(lines, 0)),
                                      size_t(sqlite3_column_bytes(lines, 0)));
            if (no != number || !document) {
                number.assign(no);
                const auto d = byNumber.constFind(QString::fromUtf8(no.data(), qsizetype(no.size())));
                document = d == byNumber.cend() ? nullptr : &out[*d];
                if (!document)
                    continue;
            }
            for (int c = 5; c < m_lineColumns; ++c)
                touched += touch(lines, c);
            const QString *goodname = goods.find(lines, 1, touched);
            document->lineNos.push_back(sqlite3_column_int64(lines, 4));
            document->lines.emplace_back(columnText(lines, 1), sqlite3_column_int64(lines, 2),
                                         sqlite3_column_int64(lines, 3), goodname ? *goodname : QString());
        }
        benchmark::DoNotOptimize(touched);
        for (sqlite3_stmt *st : {heads, lines, customers.seek, salespeople.seek, footers.seek, goods.seek})
            sqlite3_finalize(st);
        return out;
    }

private:
    // The first rows of the codes met, by the code's stored bytes: the first column made a text, the others taken.
    struct Lookup
    {
        sqlite3_stmt *seek;
        std::unordered_map<std::string, std::optional<QString>> rows;
        const QString *find(sqlite3_stmt *from, int column, size_t &touched)
        {
            if (!seek)
                return nullptr;
            const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(from, column));
            std::string code(bytes ? bytes : "", size_t(sqlite3_column_bytes(from, column)));
            auto it = rows.find(code);
            if (it == rows.end()) {
                sqlite3_bind_text(seek, 1, code.data(), int(code.size()), SQLITE_STATIC);
                std::optional<QString> row;
                if (sqlite3_step(seek) == SQLITE_ROW) {
                    row = columnText(seek, 0);
                    for (int c = 1; c < sqlite3_column_count(seek); ++c)
                        touched += touch(seek, c);
                }
                sqlite3_reset(seek);
                it = rows.emplace(std::move(code), std::move(row)).first;
            }
            return it->second ? &*it->second : nullptr;
        }
    };

    engine::Database &m_db;
    QByteArray m_headers, m_lines, m_customer, m_salesperson, m_footer, m_goods;
    int m_headerColumns = 0, m_lineColumns = 0, m_goodsColumns = 0;
    bool m_footers = false;
};

// The batch's reads and the hand-written reads of the same work take turns; the iteration's time is the batch's.
// The hand-written reads of four fields and of every line field follow them, each compared on what it reads.
void batchReads(benchmark::State &state)
{
    Fixture &f = fixture();
    engine::DataSession s(*f.db);
    // The shipped layout the window prints the batch with, read as the window's batch reads it.
    framework::ReportBatch printing;
    const QString name = sales::printLayout(sales::PrintKind::Batch, sales::PrintSettings::fromSettings());
    const report::Layout *layout = printing.readLayout(name);
    if (!layout)
        die(u"the layout %1 cannot be read"_s.arg(name));
    HandBatch byHand(*f.db, *layout);
    double batch = 0, hand = 0, handFourFields = 0, handEveryField = 0;
    bool handFirst = false;
    size_t documents = 0;
    for (auto _ : state) {
        std::vector<ReadDocument> got, want;
        for (int side = 0; side < 2; ++side) {
            const bool isHand = (side == 0) == handFirst;
            const auto start = std::chrono::steady_clock::now();
            if (isHand)
                want = byHand.read();
            else
                got = readsOfTheBatch(s, *layout);
            const double seconds = bench::secondsSince(start);
            (isHand ? hand : batch) += seconds;
            if (!isHand)
                state.SetIterationTime(seconds);
        }
        handFirst = !handFirst;
        withoutPadding(got);
        auto start = std::chrono::steady_clock::now();
        const std::vector<ReadDocument> fourFields = readsByHand(*f.db);
        handFourFields += bench::secondsSince(start);
        start = std::chrono::steady_clock::now();
        const std::vector<ReadDocument> everyField = readsByHand(*f.db, true);
        handEveryField += bench::secondsSince(start);
        documents = got.size();
        if (got != want)
            die(u"the batch read %1 documents, the hand-written reads of its work %2, or they differ (%3)"_s
                    .arg(got.size())
                    .arg(want.size())
                    .arg(byHand.fieldCounts()));
        const std::vector<ReadDocument> four = fourFieldsOf(want);
        if (fourFields != four || everyField != four)
            die(u"the hand-written reads of four fields or of every line field give other documents"_s);
    }
    const double n = double(state.iterations());
    state.SetLabel(byHand.fieldCounts().toStdString());
    state.counters["documents"] = double(documents);
    state.counters["floor_ms"] = hand * 1000.0 / n;
    state.counters["x_floor"] = hand > 0 ? batch / hand : 0;
    state.counters["four_fields_ms"] = handFourFields * 1000.0 / n;
    state.counters["x_four_fields"] = handFourFields > 0 ? batch / handFourFields : 0;
    state.counters["every_field_ms"] = handEveryField * 1000.0 / n;
    state.counters["x_every_field"] = handEveryField > 0 ? batch / handEveryField : 0;
}
BENCHMARK(batchReads)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
