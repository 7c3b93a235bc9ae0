// The master list prints: the rows they select (inclusive code ranges, the address "contains", the goods
// kind, costs hidden), the shipped layouts, a print to the printer, the customer list as a spreadsheet through
// the output panel, and the adjustment window.

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/programeditor.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "masters/masterimport.h"
#include "masters/pctm.h"
#include "report/layout.h"
#include "runtime/env.h"
#include "runtime/rights.h"
#include "support/keyboard.h"
#include "support/printfolders.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using namespace Qt::StringLiterals;
using masters::MasterList;

class ListPrintTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        runtime::env().setProgramFolder(m_program.path());
        testsupport::usePrintFolders(m_program, testsupport::shippedLayouts(u"*.json"_s));
        for (const char *row :
             {"C001|甲商行|台北市中山路", "C002|乙商行|TAIPEI road", "C010|丙商行|taipei Road", "D001|丁商行|高雄市"}) {
            const QStringList p = QString::fromUtf8(row).split(u'|');
            ASSERT_TRUE(
                db().exec(u"INSERT INTO ctm (ctmno, ctmname, addressc, addressr, outside) VALUES (?, ?, ?, ?, ?)"_s,
                          {p[0], p[1], p[2], u"台北市送貨"_s, p[0] == u"C002"_s ? 2 : 1}));
        }
        for (const char *row : {"G1|螺絲|K1", "G2|螺帽|K2", "G3|墊片|K1"}) {
            const QStringList p = QString::fromUtf8(row).split(u'|');
            ASSERT_TRUE(
                db().exec(u"INSERT INTO goods (goodno, goodname, kindno, cost, lastcost) VALUES (?, ?, ?, 123, 45)"_s,
                          {p[0], p[1], p[2]}));
        }
        framework::setDesktopOpener([this](const QString &f) {
            m_opened << f;
            return true;
        });
    }
    void TearDown() override
    {
        framework::setDesktopOpener({});
        framework::setProgramEditor({});
        WindowTest::TearDown();
    }
    QStringList codes(MasterList list, const masters::ListSelection &sel, bool costs = true,
                      const QString &extra = QString())
    {
        engine::DataSession s(db());
        const QString alias = masters::selectListRows(s, list, sel, costs);
        EXPECT_FALSE(alias.isEmpty());
        QStringList out;
        engine::Cursor *c = s.cursor(alias);
        const QString key = list == MasterList::Goods ? u"goodno"_s : u"ctmno"_s;
        for (c->first(); !c->eof(); c->next())
            out << c->value(key).toString().trimmed() +
                       (extra.isEmpty() ? QString() : u':' + c->number(extra).toString(4));
        return out;
    }

    QTemporaryDir m_program;
    QStringList m_opened;
};

TEST_F(ListPrintTest, SelectionsByRangeAndFilter)
{
    struct Case
    {
        MasterList list;
        masters::ListSelection sel;
        QStringList expected;
    } cases[] = {
        {MasterList::Customers, {u"C001"_s, u"D001"_s, u""_s}, {u"C001"_s, u"C002"_s, u"C010"_s, u"D001"_s}},
        {MasterList::Customers, {u"C002"_s, u"C010"_s, u""_s}, {u"C002"_s, u"C010"_s}},
        {MasterList::Customers, {u"D001"_s, u"C001"_s, u""_s}, {}},
        // Only the company address counts, and its letter case.
        {MasterList::Customers, {u"C001"_s, u"D001"_s, u"台北市"_s}, {u"C001"_s}},
        {MasterList::Customers, {u"C001"_s, u"D001"_s, u"Road"_s}, {u"C010"_s}},
        {MasterList::Goods, {u"G1"_s, u"G3"_s, u"K1"_s}, {u"G1"_s, u"G3"_s}},
        {MasterList::Goods, {u"G1"_s, u"G3"_s, u"K9"_s}, {}},
        {MasterList::Goods, {u"G1"_s, u"G3"_s, u""_s}, {u"G1"_s, u"G2"_s, u"G3"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(c.list, c.sel), c.expected) << c.sel.from.toStdString() << c.sel.filter.toStdString();
    EXPECT_EQ(codes(MasterList::Goods, {u"G1"_s, u"G1"_s, u""_s}, false, u"cost"_s), QStringList{u"G1:0.0000"_s});
    EXPECT_EQ(codes(MasterList::Goods, {u"G1"_s, u"G1"_s, u""_s}, true, u"cost"_s), QStringList{u"G1:0.0123"_s});
    EXPECT_EQ(masters::listLayouts(MasterList::Goods, false).size(), 5);
}

TEST_F(ListPrintTest, EveryShippedLayoutLoads)
{
    for (MasterList list : {MasterList::Customers, MasterList::Goods, MasterList::Suppliers})
        for (const masters::ListLayout &l : masters::listLayouts(list, true)) {
            report::LayoutError e;
            EXPECT_TRUE(report::loadLayout(m_program.filePath(u"rpt/"_s + l.layout + u".json"_s), &e))
                << l.layout.toStdString() << " " << e.text().toStdString();
        }
}

TEST_F(ListPrintTest, GoodsPrintToThePrinterAndNothingForAnEmptySelection)
{
    const QString pdf = m_program.filePath(u"goods.pdf"_s);
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(pdf);
    auto *w = open<masters::pctm>(u"pgoods"_s, {});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"貨品基本資料列印"_s);
    w->range()->xbeginno()->setText(u"G1"_s);
    w->range()->xendno()->setText(u"G3"_s);
    w->layoutGroup()->setValue(2);
    w->printBar()->button(u"prtbtn"_s)->click();
    EXPECT_EQ(w->lastLayout(), u"rpgood1"_s);
    EXPECT_EQ(w->lastValues().value(u"cPtype"_s).toString(), u"貨品規格表"_s);
    EXPECT_EQ(w->lastValues().value(u"cBgoodno"_s).toString(), u"G1"_s);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);

    w->kindBox()->setEditText(u"K9"_s);
    w->printBar()->button(u"prtbtn"_s)->click();
    EXPECT_EQ(m_ui.texts().last(), u"W無此資料"_s);
    w->printBar()->button(u"exitbtn"_s)->click();
    EXPECT_TRUE(w->isReleased());
}

// The window opens as large as its options ask, and printing again and again leaves it at that size.
TEST_F(ListPrintTest, TheWindowKeepsItsSizeAcrossPrints)
{
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(m_program.filePath(u"goods.pdf"_s));
    auto *w = open<masters::pctm>(u"pgoods"_s, {});
    ASSERT_TRUE(w);
    // Under a window manager the grown size arrives with the window's next configure event, not at show.
    ASSERT_TRUE(testsupport::waitFor([w] {
        return w->isVisible() && w->window()->height() >= w->window()->minimumSizeHint().height();
    })) << "the window never reached the height its options ask";
    const QSize opened = w->window()->size();
    for (int i = 0; i < 3; ++i) {
        testsupport::click(w->printBar()->button(u"prtbtn"_s));
        testsupport::settle();
        EXPECT_EQ(w->window()->size(), opened) << "after print " << i + 1;
    }
}

TEST_F(ListPrintTest, CustomerListAsASpreadsheetThroughTheOutputPanel)
{
    auto *w = open<masters::pctm>(u"pctm"_s, {});
    ASSERT_TRUE(w);
    w->range()->xbeginno()->setText(u"C001"_s);
    w->range()->xendno()->setText(u"C010"_s);
    w->outputPanel()->devset()->setValue(3);
    w->outputPanel()->goprnbtn()->click();
    ASSERT_EQ(m_opened.size(), 1) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(w->lastValues().value(u"cHead1"_s).toString(), u"客戶代號:從C001      至C010"_s);
    // The sheet read back: the caption row and one row per customer with its eight columns.
    std::vector<masters::ImportRecord> rows;
    QString error;
    ASSERT_TRUE(masters::readImportFile(masters::ImportKind::Xls, m_opened.first(), {}, &rows, &error))
        << error.toStdString();
    QStringList flat;
    for (const masters::ImportRecord &r : rows)
        flat << r.values.join(u'|').trimmed();
    const QString all = flat.join(u'\n');
    EXPECT_TRUE(all.contains(u"C001|甲商行"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"C002|乙商行|||||TAIPEI road|N"_s)) << all.toStdString();
    EXPECT_FALSE(all.contains(u"D001"_s));
}

TEST_F(ListPrintTest, AdjustmentWindowEditsLayoutsAndExistingPrograms)
{
    QStringList edited;
    framework::setProgramEditor([&](const QString &file) {
        edited << QFileInfo(file).fileName();
        return true;
    });
    auto *w = open<masters::scr_pctm>(u"scr_pctm"_s, {u"pctm"_s});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"調整處理視窗"_s);
    w->layoutGroup()->setValue(2);
    w->okButton()->click();
    EXPECT_EQ(edited, QStringList{u"rpctm1.json"_s});

    w->itemGroup()->setValue(3);
    w->okButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"S匯出檔("_s + m_program.filePath(u"prg/ex_pctm.js"_s) + u"),不存在"_s);
    EXPECT_FALSE(QFile::exists(m_program.filePath(u"prg/ex_pctm.js"_s)));

    // The opening program, named in another letter case, is the same file.
    QFile f(m_program.filePath(u"prg/Scr_pctm.js"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("var x = 1;\n");
    f.close();
    w->itemGroup()->setValue(2);
    w->okButton()->click();
    EXPECT_EQ(edited.last(), u"Scr_pctm.js"_s);
    w->quitButton()->click();
    EXPECT_TRUE(w->isReleased());
}

} // namespace
