#pragma once

// The sales prints' tests: the main database with a few customers, salespersons, footers, warehouses, goods and
// sales, the program folder with the shipped layouts, the print windows registered, and a host window standing in
// for the sales window (its session holds `outp_v` and `opitem_v` on a chosen sale).

#include "framework/documentfixture.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/settings.h"
#include "sales/pdayoutp.h"
#include "sales/printtable.h"
#include "sales/saleswindows.h"
#include "support/printfolders.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

namespace printtest {

using namespace Qt::StringLiterals;
using doctest::dec;

// The sales window as the prints see it: `outp_v` on one sale, its lines in `opitem_v`, the number in
// `lcTradeno`.
class SalesHost : public framework::stdforms
{
public:
    explicit SalesHost(engine::Database &db) : stdforms(u"output"_s), m_db(db) {}
    void show(const QString &tradeno)
    {
        engine::ViewCursor *h = session()->viewCursor(u"outp_v"_s);
        h->locate(u"tradeno"_s, tradeno);
        session()->viewCursor(u"opitem_v"_s)->requery();
        session()->setVariable(u"lcTradeno"_s, h->value(u"tradeno"_s));
    }

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useView(u"OUTP_V"_s, QString(), engine::Buffering::Row);
        session()->useView(u"OPITEM_V"_s, QString(), engine::Buffering::Table);
        for (const char16_t *t : {u"CTM", u"SALES", u"SIG", u"GOODS"})
            session()->useTable(QString::fromUtf16(t));
    }

private:
    engine::Database &m_db;
};

class PrintTest : public doctest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        testsupport::usePrintFolders(m_program, testsupport::shippedLayouts(u"rpout*.json"_s));
        runtime::refreshPublicDecimals();
        sales::registerSalesPrintWindows();

        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s},
                       {u"ctmname"_s, u"甲商行"_s},
                       {u"idno"_s, u"12345678"_s},
                       {u"tel1"_s, u"02-2345678"_s},
                       {u"fax1"_s, u"02-2345679"_s},
                       {u"placeno"_s, u"N1"_s},
                       {u"addressr"_s, u"台北市中山路1號"_s},
                       {u"attention"_s, u"王經理"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"乙商行"_s}});
        add(u"SALES"_s, {{u"salesno"_s, u"S01"_s}, {u"salesname"_s, u"李業務"_s}});
        add(u"SIG"_s, {{u"signo"_s, u"01"_s}, {u"line_1"_s, u"貨物簽收後概不退換"_s}, {u"line_8"_s, u"第八行"_s}});
        for (const char *w : {"W1", "W2"})
            add(u"STOCK"_s, {{u"stno"_s, QString::fromLatin1(w)}, {u"stname"_s, u"倉庫"_s + QString::fromLatin1(w)}});
        for (const char *g : {"G1|螺絲", "G2|螺帽", "AB01S|上衣S", "AB01M|上衣M", "AB01L|上衣L"}) {
            const QStringList p = QString::fromUtf8(g).split(u'|');
            add(u"GOODS"_s, {{u"goodno"_s, p[0]}, {u"goodname"_s, p[1]}});
        }
    }

    // A sale with its lines (goods, quantity, price; line numbers 1, 2, 3 … unless given).
    struct Line
    {
        QString goodno;
        QString qty, price;
        int lineNo = 0;
    };
    void addSale(const QString &tradeno, const QString &ctmno, const QDate &date, const QString &stno,
                 const std::vector<Line> &lines, const QVariantMap &extra = {})
    {
        QVariantMap h{{u"tradeno"_s, tradeno},
                      {u"ctmno"_s, ctmno},
                      {u"tradedate"_s, date},
                      {u"stno"_s, stno},
                      {u"taxmark"_s, 1},
                      {u"amount"_s, dec(u"1296"_s)},
                      {u"tax"_s, dec(u"65"_s)},
                      {u"costamt"_s, dec(u"800"_s)},
                      {u"salesno"_s, u"S01"_s},
                      {u"signo"_s, u"01"_s},
                      {u"remark"_s, u"請於月底前付款"_s}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            h[it.key()] = it.value();
        add(u"OUTP"_s, h);
        int n = 0;
        for (const Line &l : lines) {
            ++n;
            add(u"OPITEM"_s, {{u"tradeno"_s, tradeno},
                              {u"ctmno"_s, ctmno},
                              {u"tradedate"_s, date},
                              {u"line_no"_s, l.lineNo ? l.lineNo : n},
                              {u"goodno"_s, l.goodno},
                              {u"tradeqty"_s, dec(l.qty)},
                              {u"saleprice"_s, dec(l.price)},
                              {u"rem"_s, u"備註"_s + QString::number(n)}});
        }
    }
    // n lines of G1, quantity 1, price 10.
    static std::vector<Line> lines(int n)
    {
        std::vector<Line> out;
        for (int i = 0; i < n; ++i)
            out.push_back({i % 2 ? u"G2"_s : u"G1"_s, u"1"_s, u"10"_s});
        return out;
    }

    // The stored headers in number order, as a batch of every sale chooses them: a cursor over OUTP in `s`.
    static engine::TableCursor *headersByNumber(engine::DataSession &s)
    {
        engine::TableCursor *c = s.useTable(u"OUTP"_s, u"outp_by_number"_s);
        if (c)
            c->setOrder(u"outpn"_s);
        return c;
    }

    SalesHost *openHost(const QString &tradeno, const QVariantList &args = {})
    {
        auto *h = new SalesHost(db());
        m_windows.push_back(h);
        EXPECT_TRUE(h->open(args));
        h->show(tradeno);
        return h;
    }

    // Writes a value into the first (key '1') or another settings string.
    static void setMark(int position, const QString &value, QChar key = u'1')
    {
        runtime::Settings::instance().setMark(key, position, int(value.size()), value);
    }

    // A field of a print table's rows, each as text (numbers without trailing zeros).
    static QStringList column(const documents::PrintRows &t, const QString &field)
    {
        QStringList out;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const QVariant v = t.at(i, field);
            if (const auto d = engine::toDecimal(v); d && v.typeId() != QMetaType::QString)
                out << plain(*d);
            else
                out << v.toString().trimmed();
        }
        return out;
    }
    // The rows of the print table `alias` as stored: each field's storage class and bytes, row by row.
    QStringList storedOf(const QString &alias, const QStringList &fields)
    {
        QStringList cols;
        for (const QString &f : fields)
            cols << u"typeof(\"%1\") || ':' || hex(\"%1\")"_s.arg(f);
        QStringList out;
        engine::Statement st = db().prepare(
            u"SELECT %1 FROM temp.\"%2\" ORDER BY recno"_s.arg(cols.join(u" || ' ' || "_s), alias.toUpper()));
        EXPECT_TRUE(st);
        while (st && st.step())
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
        return out;
    }
    // The texts of a page list, page by page.
    static QString documentText(const report::Document &doc)
    {
        QStringList out;
        for (const report::Page &p : doc.pages)
            for (const report::PageItem &item : p.items)
                if (item.kind == report::PageItem::Text)
                    out << item.text;
        return out.join(u'\n');
    }
};

// The prints' windows printing to a PDF file of the program folder (`m_pdf`), the files the desktop would open
// listed instead (`m_opened`).
class PdfPrintTest : public PrintTest
{
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        framework::setDesktopOpener([this](const QString &f) {
            m_opened << f;
            return true;
        });
        m_pdf = m_program.filePath(u"out.pdf"_s);
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_pdf);
    }
    void TearDown() override
    {
        framework::setDesktopOpener({});
        PrintTest::TearDown();
    }
    // The batch print opened from the menu as the user opens it; null (with the failure) when it does not open.
    sales::pdayoutp *openBatchPrint()
    {
        EXPECT_EQ(framework::openWindowNamed(u"pdayoutp"_s, {14, 70}), framework::WindowOpening::Opened);
        auto *w = qobject_cast<sales::pdayoutp *>(framework::stdforms::openWindow(u"pdayoutp"_s));
        if (w)
            m_windows.push_back(w);
        QCoreApplication::processEvents();
        return w;
    }
    // The text of each page of a PDF file.
    static QStringList pdfPageTexts(const QString &file)
    {
        QProcess p;
        p.start(u"pdftotext"_s, {file, u"-"_s});
        p.waitForFinished(20000);
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    QStringList m_opened;
    QString m_pdf;
};

} // namespace printtest
