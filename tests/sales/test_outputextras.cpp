// The sales window's extras as the user works them: barcode reading, the label button, the adjust button, the
// calendar, the focus buttons and the browse button, opened by the window's menu name.

#include "outputextrasfixture.h"

#include "documents/adjustwindows.h"
#include "documents/docsearchwindows.h"
#include "framework/calendar.h"
#include "framework/fpointer.h"
#include "framework/programeditor.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/labelwindows.h"
#include "masters/plabelg2.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using outputtest::dec;

namespace {

class OutputExtras : public outputtest::OutputExtrasTest
{
protected:
    void SetUp() override
    {
        OutputExtrasTest::SetUp();
        masters::registerLabelWindows();
        addGoods(u"G1"_s, "100", "50");
        addGoods(u"G2"_s, "30", "50");
        // A code that is also another goods' barcode, and one barcode on two goods.
        add(u"GOODS"_s, {{u"goodno"_s, u"4710"_s}, {u"goodname"_s, u"以代號"_s}, {u"listprice"_s, num("7")}});
        add(u"GOODS"_s, {{u"goodno"_s, u"Z9"_s}, {u"gbarcode"_s, u"4710"_s}, {u"listprice"_s, num("8")}});
        add(u"GOODS"_s, {{u"goodno"_s, u"K2"_s}, {u"gbarcode"_s, u"880123"_s}, {u"listprice"_s, num("12")}});
        add(u"GOODS"_s, {{u"goodno"_s, u"K1"_s}, {u"gbarcode"_s, u"880123"_s}, {u"listprice"_s, num("11")}});
        addCustomer(u"C1"_s);
    }

    // One entry in the barcode box, ended with Enter as a scanner does.
    static void scan(sales::output *w, const QString &text)
    {
        QLineEdit *b = w->barcodeBox()->text1();
        testsupport::retype(b, text, testsupport::Reach::Focus);
        QTest::keyClick(b, Qt::Key_Return);
    }
};

TEST_F(OutputExtras, ScannedCodesAppendLinesAndTheEmptyBoxEndsTheReadingWithTheTotals)
{
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    // A blank line in the middle, even with a quantity, goes with the first scan.
    typeLine(w, u"G2"_s, "2");
    framework::CursorModel *m = lines(w);
    w->lineGrid()->appendRow();
    ASSERT_TRUE(m->setData(m->index(1, sales::output::ColQty), u"5"_s, Qt::EditRole));
    w->lineGrid()->appendRow();
    ASSERT_TRUE(m->setData(m->index(2, sales::output::ColGoodno), u"G1"_s, Qt::EditRole));
    ASSERT_TRUE(m->setData(m->index(2, sales::output::ColQty), u"1"_s, Qt::EditRole));
    ASSERT_TRUE(m->setData(m->index(2, sales::output::ColLineNo), u"7"_s, Qt::EditRole));
    ASSERT_EQ(lines(w)->rowCount(), 3);
    EXPECT_EQ(box(w, u"amount"_s)->value(), u"160"_s);

    EXPECT_FALSE(w->barcodeBox()->isVisible());
    button(w, u"Readbarcode"_s)->click();
    EXPECT_TRUE(w->readingBarcodes());
    EXPECT_TRUE(w->barcodeBox()->isVisible());
    EXPECT_FALSE(button(w, u"Readbarcode"_s)->isEnabled());
    EXPECT_FALSE(button(w, u"Readbarcodepic"_s)->isEnabled());
    EXPECT_TRUE(w->findChild<QLabel *>(u"barcodepic1"_s)->isVisible());

    scan(w, u"G1"_s);
    scan(w, u"  G1 "_s);
    EXPECT_EQ(column(w, u"goodno"_s), (QStringList{u"G2"_s, u"G1"_s, u"G1"_s, u"G1"_s}));
    EXPECT_EQ(column(w, u"line_no"_s), (QStringList{u"1"_s, u"7"_s, u"8"_s, u"9"_s}));
    EXPECT_EQ(column(w, u"tradeqty"_s), (QStringList{u"2"_s, u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(column(w, u"saleprice"_s), (QStringList{u"30"_s, u"100"_s, u"100"_s, u"100"_s}));
    EXPECT_EQ(box(w, u"amount"_s)->value(), u"160"_s) << "the totals wait for the end of the reading";
    EXPECT_EQ(w->barcodeBox()->value(), QString());

    // The code before the barcode; of two goods with one barcode the lowest code; an unknown text refused.
    m_ui.reset();
    scan(w, u"4710"_s);
    scan(w, u"880123"_s);
    scan(w, u"NOSUCH"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S無此貨品條碼"_s});
    EXPECT_EQ(column(w, u"goodno"_s).mid(4), (QStringList{u"4710"_s, u"K1"_s}));
    EXPECT_EQ(w->barcodeBox()->value(), QString()) << "the refused text is cleared";
    EXPECT_TRUE(w->readingBarcodes());

    // Enter on the empty box: the subtotal, the tax rule, the button again, the focus to the customer box.
    QTest::keyClick(w->barcodeBox()->text1(), Qt::Key_Return);
    EXPECT_FALSE(w->readingBarcodes());
    EXPECT_FALSE(w->barcodeBox()->isVisible());
    EXPECT_TRUE(button(w, u"Readbarcode"_s)->isEnabled());
    EXPECT_FALSE(w->findChild<QLabel *>(u"barcodepic1"_s)->isVisible());
    EXPECT_EQ(box(w, u"amount"_s)->value(), u"378"_s); // 60 + 300 + 7 + 11
    EXPECT_EQ(box(w, u"tax"_s)->value(), u"19"_s);
    EXPECT_EQ(box(w, u"tamount"_s)->value(), u"397"_s);
    EXPECT_EQ(QApplication::focusWidget(), keyBox(w, "fgetkey2")->text1());

    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(rows(u"OPITEM"_s), 6);
    EXPECT_EQ(goodsQty(u"G1"_s), dec("47"));
}

TEST_F(OutputExtras, ScannedPricesFollowThePriceModeALevelPriceOf0Staying0)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"P1"_s},
                     {u"listprice"_s, num("50")},
                     {u"listprice2"_s, num("0")},
                     {u"listprice3"_s, num("45")},
                     {u"scost"_s, num("20.1234")},
                     {u"cost"_s, num("21")}});
    addCustomer(u"L2"_s, 2);
    addCustomer(u"L3"_s, 3);
    addCustomer(u"L7"_s, 7);
    // The latest sale of P1 to C1 was at 0.
    add(u"OPITEM"_s, {{u"tradeno"_s, u"OLD1"_s},
                      {u"ctmno"_s, u"C1"_s},
                      {u"goodno"_s, u"P1"_s},
                      {u"tradedate"_s, QDate(2025, 1, 1)},
                      {u"saleprice"_s, num("40")}});
    add(u"OPITEM"_s, {{u"tradeno"_s, u"OLD2"_s},
                      {u"ctmno"_s, u"C1"_s},
                      {u"goodno"_s, u"P1"_s},
                      {u"tradedate"_s, QDate(2025, 3, 1)},
                      {u"saleprice"_s, num("0")}});
    mark(u'1', 251, u"4"_s);
    struct Case
    {
        const char *mode, *customer, *price, *costBasis, *cost;
    };
    const Case cases[] = {
        {"0", "C1", "50.0000", "0", "20.1234"}, // the cost as stored, to the field's four decimals
        {"1", "C1", "0.0000", "1", "21.0000"},  // the latest price, 0 included
        {"1", "L2", "50.0000", "0", "20.1234"}, // no earlier sale: the list price
        {"2", "L2", "0.0000", "0", "20.1234"},  // a level price of 0 stays 0
        {"2", "L3", "45.0000", "0", "20.1234"}, {"2", "L7", "0.0000", "0", "20.1234"}, // levels 6 to 9
        {"4", "C1", "0.0000", "0", "20.1234"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.customer);
        mark(u'1', 271, QString::fromLatin1(c.mode));
        mark(u'1', 328, QString::fromLatin1(c.costBasis));
        sales::output *w = openOutput();
        ASSERT_TRUE(w);
        click(w, cmdmenu::New);
        chooseCustomer(w, QString::fromLatin1(c.customer));
        w->startBarcodeReading();
        scan(w, u"P1"_s);
        EXPECT_EQ(column(w, u"saleprice"_s, 4), QStringList{QString::fromLatin1(c.price)});
        EXPECT_EQ(column(w, u"cost"_s, 4), QStringList{QString::fromLatin1(c.cost)});
        closeWindow(w);
    }
}

// A scanner sends a code of 41 bytes whose first 20 are a goods on file: the whole scan reaches the look-up and is
// refused as no barcode on file, never taken as that goods.
TEST_F(OutputExtras, AScanWiderThanACodeIsRefusedAndAddsNoLine)
{
    const QString code = u"G1234567890123456789"_s;
    addGoods(code, "100", "50");
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    testsupport::click(button(w, u"Readbarcode"_s));
    ASSERT_TRUE(testsupport::waitForFocus(u"barcode"_s));
    m_ui.reset();
    testsupport::type(code + code + u"X"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S無此貨品條碼"_s});
    EXPECT_EQ(column(w, u"goodno"_s), QStringList());
    EXPECT_EQ(w->barcodeBox()->value(), QString()) << "the refused scan is cleared";
    EXPECT_TRUE(w->readingBarcodes());

    // The code itself is read.
    testsupport::type(code);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(column(w, u"goodno"_s), QStringList{code});
}

TEST_F(OutputExtras, BarcodeReadingOnlyWhileAddingOrEditing)
{
    sales::output *w = openOutput();
    ASSERT_TRUE(w);
    button(w, u"Readbarcode"_s)->click();
    EXPECT_FALSE(w->readingBarcodes());
    EXPECT_FALSE(w->barcodeBox()->isVisible());
    // Undo ends a reading that is going on.
    click(w, cmdmenu::New);
    w->startBarcodeReading();
    ASSERT_TRUE(w->readingBarcodes());
    click(w, cmdmenu::Undo);
    EXPECT_FALSE(w->readingBarcodes());
    EXPECT_TRUE(button(w, u"Readbarcode"_s)->isEnabled());
}

TEST_F(OutputExtras, TheLabelButtonOnlyWhileBrowsingAndWithTheLabelRight)
{
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    typeLine(w, u"G1"_s, "2");
    m_ui.reset();
    button(w, u"labelbtn"_s)->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S此功能在查詢狀態下才可以使用"_s});
    EXPECT_FALSE(outputtest::classOpen<masters::plabelg2>());
    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument());

    // Login on: the first flag of pad 6, bar 1 decides.
    mark(u'1', 40, u"1"_s);
    for (const QString &right : {u"0111111111"_s, QString()}) { // denied, and a cell the login left unfilled
        runtime::env().setUr(6, 1, right);
        m_ui.reset();
        button(w, u"labelbtn"_s)->click();
        EXPECT_EQ(m_ui.texts(), QStringList{u"S使用權限不足,不可使用此功能"_s}) << right.toStdString();
        EXPECT_FALSE(outputtest::classOpen<masters::plabelg2>());
    }

    runtime::env().setUr(6, 1, u"1000000000"_s);
    QString preset;
    const auto opened = outputtest::whenClassOpen<masters::plabelg2>([&](masters::plabelg2 *l) {
        preset = l->tradeno()->value().trimmed();
        l->release();
    });
    button(w, u"labelbtn"_s)->click();
    EXPECT_TRUE(*opened);
    EXPECT_EQ(preset, u"A00001"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
}

TEST_F(OutputExtras, AdjustOpensTheSalesAdjustmentWindow)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    runtime::env().setProgramFolder(program.path());
    QDir(program.path()).mkpath(u"rpt"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR) + u"/rpt/rpdemo.json"_s,
                            program.filePath(u"rpt/rpoutfmt8.json"_s)));
    mark(u'1', 282, u"2"_s);
    QStringList edited;
    framework::setProgramEditor([&](const QString &path) { edited << QFileInfo(path).fileName(); });

    sales::output *w = openOutput();
    ASSERT_TRUE(w);
    QStringList shown;
    testsupport::whenOpen(u"scr_output"_s, [&](framework::stdforms *f) {
        auto *a = static_cast<documents::AdjustWindow *>(f);
        a->confirmButton()->click(); // the layout of the print settings
        a->items()->button(2)->click();
        a->confirmButton()->click(); // the field captions' program, missing
        shown = m_ui.texts();
        a->closeButton()->click();
    });
    m_ui.reset();
    click(w, cmdmenu::Adjust);
    framework::setProgramEditor({});
    EXPECT_EQ(edited, QStringList{u"rpoutfmt8.json"_s});
    const QString missing = QDir(program.filePath(u"prg"_s)).filePath(u"scr_output.js"_s);
    EXPECT_EQ(shown, QStringList{u"S欄位名稱調整檔("_s + missing + u"),不存在"_s});
    EXPECT_FALSE(QFileInfo::exists(missing)) << "nothing is created";
}

class FixedDate : public framework::CalendarChooser
{
public:
    std::optional<QDate> chooseDate(QWidget *, const QDate &s) override
    {
        start = s;
        ++calls;
        return QDate(2025, 8, 3);
    }
    QDate start;
    int calls = 0;
};

TEST_F(OutputExtras, CalendarAndFocusButtons)
{
    mark(u'2', 121, u"1"_s); // the tax box takes the focus only where the tax may be typed
    FixedDate chooser;
    framework::setCalendarChooser(&chooser);
    sales::output *w = openOutput();
    ASSERT_TRUE(w);
    button(w, u"calendarbtn"_s)->click();
    EXPECT_EQ(chooser.calls, 0) << "only while adding or editing";
    click(w, cmdmenu::New);
    button(w, u"calendarbtn"_s)->click();
    framework::setCalendarChooser(nullptr);
    EXPECT_EQ(chooser.calls, 1);
    EXPECT_EQ(box(w, u"tradedate"_s)->value(), runtime::dtoc(QDate(2025, 8, 3)));
    EXPECT_EQ(w->session()->viewCursor(u"outp_v"_s)->date(u"tradedate"_s), QDate(2025, 8, 3));

    // The focus buttons move the focus in any state.
    click(w, cmdmenu::Undo);
    const QList<QPair<QString, QWidget *>> targets{{u"focusT"_s, keyBox(w, "fgetkey2")->text1()},
                                                   {u"focusV"_s, box(w, u"monthsec"_s)->text1()},
                                                   {u"focusH"_s, box(w, u"tradedate"_s)->text1()},
                                                   {u"focusG"_s, w->lineGrid()->grid1()},
                                                   {u"focusW"_s, box(w, u"tax"_s)->text1()}};
    for (const auto &[name, target] : targets) {
        SCOPED_TRACE(name.toStdString());
        QPushButton *b = button(w, name);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->toolTip().startsWith(u"移至"_s));
        b->click();
        EXPECT_EQ(QApplication::focusWidget(), target);
    }
}

TEST_F(OutputExtras, TheCalendarWindowPicksTheSalesDate)
{
    framework::registerCalendarWindow();
    sales::output *w = openOutput();
    ASSERT_TRUE(w);
    // A calendar opened modally would be released from its own loop, so the wait ran; one opened beside the window
    // would be open when the click returns.
    testsupport::Pending calendar =
        testsupport::whenOpen(u"qvcalendar"_s, [](framework::stdforms *c) { c->release(); });
    button(w, u"calendarbtn"_s)->click();
    EXPECT_FALSE(calendar.ran()) << "browsing: nothing opens";
    EXPECT_EQ(framework::stdforms::openWindow(u"qvcalendar"_s), nullptr) << "browsing: nothing opens";
    calendar.cancel();

    click(w, cmdmenu::New);
    const QDate start = w->session()->viewCursor(u"outp_v"_s)->date(u"tradedate"_s);
    ASSERT_TRUE(start.isValid());
    QString title;
    QSize size;
    QDate shown;
    bool centred = false;
    testsupport::whenOpen(u"qvcalendar"_s, [&](framework::stdforms *c) {
        title = c->windowTitle();
        size = c->size();
        // Centred where the window opens: the MDI area for a window inside it, else the screen over the main
        // window's client area.
        // The platform may place a new window a moment after it shows: its final place is awaited.
        const QWidget *frame = qobject_cast<QMdiSubWindow *>(c->parentWidget()) ? c->parentWidget() : c;
        centred = testsupport::waitFor([frame] {
            const QRect area = framework::stdforms::placementArea(frame);
            return (frame->frameGeometry().center() - area.center()).manhattanLength() <= 12; // within the frame
        });
        auto *sheet = c->findChild<QCalendarWidget *>(u"calendar1"_s);
        ASSERT_TRUE(sheet);
        shown = sheet->selectedDate();
        sheet->setSelectedDate(QDate(2025, 8, 3));
        c->findChild<QPushButton *>(u"okbtn"_s)->click();
    });
    button(w, u"calendarbtn"_s)->click();
    EXPECT_EQ(title, u"萬年曆"_s);
    EXPECT_EQ(size, QSize(300, 192));
    EXPECT_TRUE(centred);
    EXPECT_EQ(shown, start) << "the month of the sale's date";
    EXPECT_EQ(box(w, u"tradedate"_s)->value(), runtime::dtoc(QDate(2025, 8, 3)));
    EXPECT_EQ(w->session()->viewCursor(u"outp_v"_s)->date(u"tradedate"_s), QDate(2025, 8, 3));

    // Quitting the calendar keeps the date.
    testsupport::whenOpen(u"qvcalendar"_s,
                          [](framework::stdforms *c) { c->findChild<QPushButton *>(u"quitbtn"_s)->click(); });
    button(w, u"calendarbtn"_s)->click();
    EXPECT_EQ(box(w, u"tradedate"_s)->value(), runtime::dtoc(QDate(2025, 8, 3)));
}

TEST_F(OutputExtras, BrowseListsEverySaleAndMovesToTheChosenOne)
{
    add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"王業務"_s}});
    for (const QString &no : {u"A00001"_s, u"A00002"_s, u"A00003"_s})
        add(u"OUTP"_s, {{u"tradeno"_s, no}, {u"ctmno"_s, u"C1"_s}, {u"salesno"_s, u"S1"_s}});
    add(u"OPITEM"_s, {{u"tradeno"_s, u"A00002"_s}, {u"line_no"_s, num("1")}, {u"goodno"_s, u"G2"_s}});
    sales::output *w = openOutput();
    ASSERT_TRUE(w);
    QStringList names;
    outputtest::whenClassOpen<documents::docbrowse>([&](documents::docbrowse *b) {
        framework::CursorModel *m = b->showgrid1()->model();
        names << m->text(0, 3) << m->text(0, 14);
        m->setCurrentRow(1);
        b->showgrid1()->choose();
    });
    w->pointer()->click(framework::fpointer::Browse);
    EXPECT_EQ(names, (QStringList{u"客戶C1"_s, u"王業務"_s}));
    EXPECT_EQ(keyBox(w, "fgetkey1")->value().trimmed(), u"A00002"_s);
    EXPECT_EQ(column(w, u"goodno"_s), QStringList{u"G2"_s});
    EXPECT_EQ(w->session()->variable(u"cTradeno"_s).toString(), u"A00002    "_s);

    // Quit: the window stays on its sale.
    outputtest::whenClassOpen<documents::docbrowse>([](documents::docbrowse *b) { b->showgrid1()->quit(); });
    w->pointer()->click(framework::fpointer::Browse);
    EXPECT_EQ(keyBox(w, "fgetkey1")->value().trimmed(), u"A00002"_s);
}

} // namespace
