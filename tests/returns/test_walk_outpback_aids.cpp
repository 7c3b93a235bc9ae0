// The clerk's walk through the sales return window's print, finding windows and line aids, by keys: a saved
// return previewed in the line form and in the size form; the search through the query and its list, the browse
// grid's pick; a new return copied from the customer's sale through the sale picker, a line typed, then two goods
// ticked in the bulk fill; the windows and tables checked after each step.

#include "outpbackfixture.h"

#include "documents/bulkfilldialog.h"
#include "documents/docsearchwindows.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "framework/xbrowse.h"
#include "returns/poutpback.h"
#include "runtime/dates.h"
#include "runtime/masks.h"
#include "support/toolbox.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace outpbacktest {
namespace {

class OutpbackAidsWalk : public OutpbackTest
{
protected:
    void SetUp() override
    {
        OutpbackTest::SetUp();
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"rpt", "tmp"}));
        for (const QString &f : QDir(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt")).entryList({u"rpoutbackfmt*.json"_s}))
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + f, m_program.filePath(u"rpt/"_s + f));
        // The goods group is the code's first character, the size its second.
        mark(u'2', 348, u"01010202"_s);
    }
    // A saved return of C001 at W1 with its lines (quantity, price 333).
    void saved(const QString &number, const QDate &date, const QList<std::pair<QString, const char *>> &ls)
    {
        add(u"OUTBACK"_s, {{u"tradeno"_s, number},
                           {u"tradedate"_s, date},
                           {u"ctmno"_s, u"C001"_s},
                           {u"stno"_s, u"W1"_s},
                           {u"taxmark"_s, num("1")},
                           {u"amount"_s, num("999")},
                           {u"tax"_s, num("50")},
                           {u"tamount"_s, num("1049")}});
        int n = 0;
        for (const auto &[goods, qty] : ls)
            add(u"OBITEM"_s, {{u"tradeno"_s, number},
                              {u"line_no"_s, num(QByteArray::number(++n).constData())},
                              {u"goodno"_s, goods},
                              {u"tradeqty"_s, num(qty)},
                              {u"saleprice"_s, num("333")}});
    }
    // Alt+P: the print window previews; what the preview showed, the print table, its variables and layout.
    struct Printed
    {
        QString preview;
        documents::PrintRows rows;
        QVariantMap values;
        QString layout;
    };
    Printed printPreview()
    {
        Printed out;
        testsupport::Pending view = testsupport::whenOpen(u"rptview"_s, [&](framework::stdforms *v) {
            for (const report::Page &page : v->findChild<framework::PageView *>(u"pageview"_s)->document().pages)
                for (const report::PageItem &item : page.items)
                    if (item.kind == report::PageItem::Text)
                        out.preview += item.text + u'\n';
            testsupport::click(v->findChild<QPushButton *>(u"exitbtn"_s));
        });
        testsupport::Pending print = testsupport::whenOpen(u"poutpback"_s, [&](framework::stdforms *p) {
            auto *pw = static_cast<returns::poutpback *>(p);
            testsupport::click(pw->printBar()->button(u"prvbtn"_s));
            out.rows = pw->lastTable();
            out.values = pw->lastValues();
            out.layout = pw->lastLayout();
            testsupport::click(pw->printBar()->button(u"exitbtn"_s));
        });
        testsupport::alt('P');
        EXPECT_TRUE(testsupport::waitFor([&] { return print.ran(); }));
        EXPECT_TRUE(view.ran());
        return out;
    }
    // The window's own lines as "line_no:goods:qty:price".
    static QStringList windowLines(outpback *w)
    {
        QStringList out;
        engine::ViewCursor *d = w->lines();
        const int keep = d->position();
        for (bool more = d->first(); more; more = d->next())
            out << u"%1:%2:%3:%4"_s.arg(plainNumber(d->number(u"line_no"_s).toString()), d->text(u"goodno"_s).trimmed(),
                                        plainNumber(d->number(u"tradeqty"_s).toString()),
                                        plainNumber(d->number(u"saleprice"_s).toString()));
        if (keep >= 0)
            d->goPosition(keep);
        return out;
    }
    QTemporaryDir m_program;
    testsupport::RealMessageBoxes boxes;
};

TEST_F(OutpbackAidsWalk, SavedReturnPrintedSearchedAndBrowsed)
{
    saved(u"B0001"_s, QDate(2026, 12, 1), {{u"G1"_s, "1"}, {u"G2"_s, "2"}, {u"G1"_s, "3"}});
    saved(u"B0002"_s, QDate(2026, 12, 20), {{u"G2"_s, "5"}});
    outpback *w = openReturn();
    ASSERT_TRUE(w);
    ASSERT_EQ(numberBox(w), u"B0001"_s) << "opens on the lowest number";

    // The line form: the window's three lines, the marker and six empty rows; the return's variables.
    Printed p = printPreview();
    EXPECT_EQ(p.layout, u"rpoutbackfmt"_s);
    ASSERT_EQ(p.rows.rows.size(), 10u);
    EXPECT_EQ(p.rows.at(3, u"goodno"_s).toString().trimmed(), u"***以下空白***"_s);
    EXPECT_EQ(p.values.value(u"cTradeno"_s).toString().trimmed(), u"B0001"_s);
    EXPECT_EQ(p.values.value(u"cCtmname"_s).toString().trimmed(), u"客戶C001"_s);
    EXPECT_EQ(p.values.value(u"cCapprice"_s).toString(), runtime::capprice(Decimal::fromInt(1049)));
    for (const QString &text : {u"B0001"_s, u"客戶C001"_s, u"貨品G1"_s, u"***以下空白***"_s})
        EXPECT_TRUE(p.preview.contains(text)) << text.toStdString() << "\n" << p.preview.toStdString();

    // Again in the size form: the saved lines of group "G" at one price, sizes in goods-code order.
    mark(u'2', 163, u"3"_s);
    p = printPreview();
    EXPECT_EQ(p.layout, u"rpoutbackfmts"_s);
    ASSERT_EQ(p.rows.rows.size(), 10u);
    EXPECT_EQ(p.rows.at(0, u"goodno"_s).toString().trimmed(), u"G"_s);
    EXPECT_EQ(p.rows.at(0, u"rem"_s).toString().trimmed(), u"1/4,2/2"_s);
    EXPECT_EQ(plainNumber(p.rows.at(0, u"tradeqty"_s).value<Decimal>().toString()), u"6"_s);
    EXPECT_TRUE(p.preview.contains(u"1/4,2/2"_s)) << p.preview.toStdString();
    EXPECT_TRUE(QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty()) << "the work tables erased";

    // Alt+R: the query over December, its list of both returns; the second chosen by Enter lands the window on it.
    QStringList listed;
    testsupport::Pending list = testsupport::whenClassShown<documents::doclist>([&](documents::doclist *l) {
        framework::showgrid *g = l->findChild<framework::showgrid *>();
        for (int r = 0; r < g->model()->rowCount(); ++r)
            listed << g->model()->text(r, 0).trimmed();
        testsupport::clickCell(g->grid1(), 1, 0);
        testsupport::key(Qt::Key_Return);
    });
    testsupport::Pending query = testsupport::whenClassShown<documents::docquery>([&](documents::docquery *dq) {
        testsupport::retype(dq->fromBox(), runtime::dtoc(QDate(2026, 12, 1)));
        testsupport::retype(dq->toBox(), runtime::dtoc(QDate(2026, 12, 31)));
        testsupport::click(dq->okButton());
    });
    testsupport::alt('R');
    ASSERT_TRUE(testsupport::waitFor([&] { return query.ran() && list.ran(); }));
    EXPECT_EQ(listed, (QStringList{u"B0001"_s, u"B0002"_s}));
    EXPECT_TRUE(testsupport::waitFor([&] { return numberBox(w) == u"B0002"_s; })) << numberBox(w).toStdString();
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing) << "the search leaves the state";

    // The browse button: the grid of every return; the first picked by Enter.
    testsupport::Pending browse = testsupport::whenClassShown<documents::docbrowse>([&](documents::docbrowse *b) {
        framework::showgrid *g = b->findChild<framework::showgrid *>();
        EXPECT_EQ(g->model()->rowCount(), 2);
        testsupport::clickCell(g->grid1(), 0, 0);
        testsupport::key(Qt::Key_Return);
    });
    testsupport::click(w->pointer()->button(framework::fpointer::Browse));
    ASSERT_TRUE(testsupport::waitFor([&] { return browse.ran(); }));
    EXPECT_TRUE(testsupport::waitFor([&] { return numberBox(w) == u"B0001"_s; })) << numberBox(w).toStdString();
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 3) << "its lines read again";
}

TEST_F(OutpbackAidsWalk, SaleCopiedThroughThePickerThenTwoGoodsBulkFilled)
{
    add(u"OPITEM"_s, {{u"tradeno"_s, u"A00001"_s},
                      {u"line_no"_s, num("1")},
                      {u"ctmno"_s, u"C001"_s},
                      {u"goodno"_s, u"G1"_s},
                      {u"tradeqty"_s, num("2")},
                      {u"saleprice"_s, num("300")}});
    outpback *w = openReturn();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
    enter(u"C001"_s);
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
    enter(u"W1"_s);

    // Road 1: the customer's sales in the picker, the one sale chosen by Enter; its line with the sale's price.
    QStringList sales;
    testsupport::Pending picker = testsupport::whenOpen(u"lookoutp1"_s, [&](framework::stdforms *l) {
        framework::showgrid *g = l->findChild<framework::showgrid *>();
        for (int r = 0; r < g->model()->rowCount(); ++r)
            sales << g->model()->text(r, 0).trimmed();
        testsupport::clickCell(g->grid1(), 0, 0);
        testsupport::key(Qt::Key_Return);
    });
    testsupport::click(w->findChild<QPushButton *>(u"copyoutp"_s));
    ASSERT_TRUE(testsupport::waitFor([&] { return picker.ran(); }));
    EXPECT_EQ(sales, QStringList{u"A00001"_s});
    EXPECT_EQ(testsupport::boxText(w, u"otradeno"_s).trimmed(), u"A00001"_s);
    ASSERT_FALSE(windowLines(w).isEmpty());
    EXPECT_EQ(windowLines(w).first(), u"1:G1:2:300"_s);

    // A line typed after it.
    framework::sgrid *grid = w->lineGrid()->grid1();
    testsupport::clickCell(grid, 1, outpback::ColGoodno);
    enter(u"G2"_s);
    testsupport::clickCell(grid, 1, outpback::ColQty);
    enter(u"1"_s);

    // The bulk fill: the goods master loaded, both goods ticked with their quantities typed, OK.
    testsupport::Pending fill = testsupport::whenClassShown<documents::goodadd>([&](documents::goodadd *g) {
        testsupport::click(g->fillButton());
        framework::sgrid *list = g->grid();
        EXPECT_EQ(list->cursorModel()->rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            testsupport::clickCell(list, r, 0);
            testsupport::key(Qt::Key_Space);
            testsupport::clickCell(list, r, 4);
            testsupport::type(QString::number(r + 4));
            testsupport::key(Qt::Key_Return);
        }
        testsupport::click(g->okButton());
    });
    testsupport::click(w->findChild<QPushButton *>(u"bulkfill"_s));
    ASSERT_TRUE(testsupport::waitFor([&] { return fill.ran(); }));
    // The blank lines gone, the two goods after the copied and the typed line, numbered 1 … 4, priced by the list
    // price of the price mode "0".
    EXPECT_EQ(windowLines(w), (QStringList{u"1:G1:2:300"_s, u"2:G2:1:333"_s, u"3:G1:4:333"_s, u"4:G2:5:333"_s}));
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"3930"_s);
}

} // namespace
} // namespace outpbacktest
