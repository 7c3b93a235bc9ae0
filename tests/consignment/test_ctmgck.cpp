// The counter count window's lines, by keys: a typed goods filled by the count's price option, "帶入資料" with
// its refusals and its question, the colour-by-size fill, the new-price columns hidden yet filled and saved.

#include "ctmgckfixture.h"

#include "documents/docsearchwindows.h"
#include "framework/inputboxes.h"
#include "framework/showgrid.h"
#include "support/whenopen.h"

#include <QAbstractButton>
#include <QStyledItemDelegate>

#include <memory>

namespace ctmgcktest {
namespace {

// A stand-in for the colour-by-size matrix: 2 of A01/RED/S and 1 of A01/RED/M typed into the colour the window
// put in first, OK with the unit price 90; opened again, it is cancelled.
class MatrixStandIn : public framework::stdforms
{
public:
    MatrixStandIn() : stdforms(u"addsizecolor2"_s) {}
    static inline int opened = 0;
    static inline QString firstColour;

protected:
    bool Init(const QVariantList &args) override
    {
        engine::DataSession *s = session();
        engine::TableCursor *work = s ? s->tableCursor(args.value(0).toString()) : nullptr;
        const bool first = ++opened == 1;
        if (work && first && work->first()) {
            firstColour = work->text(u"colorno"_s).trimmed();
            work->setValue(u"gitemnon"_s, u"A01"_s);
            work->setValue(u"sizename21"_s, u"S"_s);
            work->setValue(u"sizename22"_s, u"M"_s);
            work->setValue(u"qty1"_s, QVariant::fromValue(engine::Decimal::fromInt(2)));
            work->setValue(u"qty2"_s, QVariant::fromValue(engine::Decimal::fromInt(1)));
        }
        s->setVariable(u"nChkmk"_s, first ? 1 : 0);
        s->setVariable(u"lnColorprice"_s, first ? u"90"_s : u"0"_s);
        s->setVariable(u"lnCancel"_s, first ? 0 : 1);
        return false;
    }
};

class CtmgckLines : public CtmgckTest
{
protected:
    // G1 typed into the first line and counted `counted`, then Save (its question answered by Escape): the window
    // browses again.
    void countG1AndSave(ctmgck *w, const QString &counted)
    {
        testsupport::clickCell(w->lineGrid()->grid1(), 0, ctmgck::ColGoodno);
        testsupport::enter(u"G1"_s);
        typeCell(w, 0, ctmgck::ColCounted, counted);
        boxes.answer({{Qt::Key_Escape}});
        testsupport::alt('S');
        ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    }
};

// A stand-in for the windows the count's buttons open: what it was opened with and the session's hand-over
// variables at that moment; it never shows.
class OpenedWindow : public framework::stdforms
{
public:
    explicit OpenedWindow(const QString &name) : stdforms(name) {}
    static inline QStringList opened;

protected:
    bool Init(const QVariantList &args) override
    {
        engine::DataSession *s = session();
        QString seen = formSetName() + u'(' + args.value(0).toString().trimmed() + u')';
        const QStringList handed =
            formSetName() == u"ctmgckin"_s ? QStringList{u"lcCtmno"_s, u"lnExrate"_s} : QStringList{u"cCtmgkno"_s};
        for (const QString &v : handed)
            seen += u' ' + v + u'=' + (s ? s->variable(v).toString().trimmed() : QString());
        opened << seen;
        return false;
    }
};

// The goods name and unit cells of the first line as a paint of the grid draws them ("name/unit").
class PaintedGoods : public QStyledItemDelegate
{
public:
    explicit PaintedGoods(framework::sgrid *grid) : QStyledItemDelegate(grid), m_grid(grid)
    {
        grid->setItemDelegateForColumn(ctmgck::ColName, this);
        grid->setItemDelegateForColumn(ctmgck::ColUnit, this);
    }
    std::string painted()
    {
        m_name.clear();
        m_unit.clear();
        m_grid->grab();
        return (m_name + u'/' + m_unit).toStdString();
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.row() == 0)
            (index.column() == ctmgck::ColName ? m_name : m_unit) = index.data().toString();
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    framework::sgrid *m_grid;
    mutable QString m_name, m_unit;
};

// A line's goods name and unit, looked up once for both cells of a paint, are at every paint those GOODS holds for the
// line's code: typed, changed, renamed by another workstation or by the window's own connection, and after the Save's
// reload.
TEST_F(CtmgckLines, EachPaintShowsTheLinesGoodsNameAndUnitOnFile)
{
    set(u"GOODS"_s, u"goodno = 'G1'"_s, {{u"goodname"_s, u"襯衫"_s}, {u"unit"_s, u"件"_s}});
    set(u"GOODS"_s, u"goodno = 'G2'"_s, {{u"goodname"_s, u"長褲"_s}, {u"unit"_s, u"條"_s}});
    ctmgck *w = startCount(u"C001"_s);
    ASSERT_TRUE(w);
    PaintedGoods goods(w->lineGrid()->grid1());
    std::unique_ptr<engine::Database> other = m_folder.openAnother();
    ASSERT_TRUE(other);
    struct Step
    {
        const char *name;
        std::function<void()> change;
        std::string shown;
    };
    const Step steps[] = {
        {"typed",
         [&] {
             testsupport::clickCell(w->lineGrid()->grid1(), 0, ctmgck::ColGoodno);
             testsupport::enter(u"G1"_s);
         },
         "襯衫/件"},
        {"painted again", [] {}, "襯衫/件"},
        {"the code changed", [&] { typeCell(w, 0, ctmgck::ColGoodno, u"G2"_s); }, "長褲/條"},
        {"renamed by another workstation",
         [&] { ASSERT_TRUE(other->exec(u"UPDATE GOODS SET goodname = '西裝褲', unit = '件' WHERE goodno = 'G2'"_s)); },
         "西裝褲/件"},
        {"renamed on the window's own connection",
         [&] { ASSERT_TRUE(db().exec(u"UPDATE GOODS SET goodname = '短褲', unit = '條' WHERE goodno = 'G2'"_s)); },
         "短褲/條"},
        {"saved and reloaded",
         [&] {
             typeCell(w, 0, ctmgck::ColCounted, u"2"_s);
             boxes.answer({{Qt::Key_Escape}});
             testsupport::alt('S');
             ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
         },
         "短褲/條"},
        {"renamed after the save",
         [&] { ASSERT_TRUE(other->exec(u"UPDATE GOODS SET goodname = '七分褲' WHERE goodno = 'G2'"_s)); }, "七分褲/條"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(goods.painted(), step.shown);
    }
}

// The warehouse's name shows beside its code in the header, not loose over the number's caption.
TEST_F(CtmgckLines, TheWarehouseNameShowsBesideItsCode)
{
    auto *w = openCount();
    ASSERT_TRUE(w);
    expectWarehouseNameBesideItsCode(w);
}

// Leaving the goods column fills the line's zeros: the counter's quantity, the goods' list price as both list
// prices, the cost by the cost setting, both discount and price pairs by the count's option.
TEST_F(CtmgckLines, ATypedGoodsTakesTheDefaultsOfTheCountOption)
{
    struct Case
    {
        const char *option, *costSetting;
        QString line; // book/counted/price/odis/oprice/price1/newdis/newpri/cost
    };
    const Case cases[] = {
        {"0", "0", u"5/0/120/85/102/120/85/102/50"_s},   // the customer's 85
        {"1", "1", u"5/0/120/100/120/120/100/120/60"_s}, // the list price; the average cost
        {"8", "0", u"5/0/120/80/96/120/80/96/50"_s},     // the counter's own 80
    };
    ctmgck *w = openCount();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        mark(u'8', 375, QString::fromLatin1(c.option));
        mark(u'1', 328, QString::fromLatin1(c.costSetting));
        testsupport::alt('A');
        ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        testsupport::enter(u"C001"_s);
        testsupport::clickCell(w->lineGrid()->grid1(), 0, ctmgck::ColGoodno);
        testsupport::enter(u"G1"_s);
        EXPECT_EQ(line(w, 0), c.line);
        // A changed list price gives the unit price afresh; what was filled stays when the goods is left again.
        typeCell(w, 0, ctmgck::ColListPrice, u"200"_s);
        typeCell(w, 0, ctmgck::ColGoodno, u"G1"_s);
        EXPECT_EQ(line(w, 0).section(u'/', 2, 4), u"200/"_s + c.line.section(u'/', 3, 3) + u'/' +
                                                      QString::number(2 * c.line.section(u'/', 3, 3).toInt()));
        testsupport::alt('U');
        ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    }
}

// "帶入資料": refused without a customer; a count with lines asks first (No keeps them); every counter row of the
// customer in goods order, a goods of quantity 0 and one no longer on file too, counted 0, priced by the counter.
TEST_F(CtmgckLines, LoadingTheCounterAsksAndTakesEveryRowInGoodsOrder)
{
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C001"_s},
                      {u"goodno"_s, u"G2"_s},
                      {u"tradeqty"_s, num("0")},
                      {u"price"_s, num("80")},
                      {u"discrate"_s, num("75")}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C001"_s}, {u"goodno"_s, u"A9"_s}, {u"tradeqty"_s, num("2")}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C002"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("7")}});
    ctmgck *w = openCount();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    clickButton(w, u"loadbtn"_s);
    EXPECT_EQ(boxes.texts().value(0), u"請輸入客戶代號"_s);
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 0);

    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
    testsupport::enter(u"C001"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, ctmgck::ColGoodno);
    testsupport::enter(u"G2"_s);
    boxes.answer({{Qt::Key_N}});
    clickButton(w, u"loadbtn"_s);
    EXPECT_EQ(boxes.texts().value(1), u"此盤點單已有資料,是否刪除重新抓入"_s);
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
    EXPECT_EQ(w->lineGrid()->model()->value(0, u"goodno"_s).toString().trimmed(), u"G2"_s);

    boxes.answer({{Qt::Key_Y}});
    clickButton(w, u"loadbtn"_s);
    framework::CursorModel *m = w->lineGrid()->model();
    QStringList got;
    for (int row = 0; row < m->rowCount(); ++row)
        got << m->value(row, u"goodno"_s).toString().trimmed() + u':' + shown(m->value(row, u"line_no"_s)) + u':' +
                   line(w, row);
    EXPECT_EQ(got, (QStringList{u"A9:1:2/0/0/0/0/0/0/0/0"_s, u"G1:2:5/0/120/80/96/0/0/0/50"_s,
                                u"G2:3:0/0/80/75/60/0/0/0/0"_s}));
}

// The colour-by-size button (7/379 "1"): the matrix opened with the default colours of 9/352 (7/376 "1") until it
// is cancelled; a cell's quantity added to the counted quantity of its goods' line or a new line, the codes joined
// by 7/378, the line defaults on every line, the unit price typed as the billed unit price.
TEST_F(CtmgckLines, TheColourBySizeMatrixAddsCountedQuantities)
{
    framework::registerWindow(u"addsizecolor2"_s, [] { return new MatrixStandIn; });
    MatrixStandIn::opened = 0;
    mark(u'7', 379, u"1"_s);
    mark(u'7', 376, u"1"_s);
    mark(u'9', 352, u"RED,"_s + QString(36, u' '));
    mark(u'7', 377, u"1"_s); // the lines stay
    mark(u'7', 378, u"/"_s);
    add(u"GOODS"_s, {{u"goodno"_s, u"A01/RED/S"_s}, {u"listprice"_s, num("200")}, {u"scost"_s, num("70")}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C001"_s},
                      {u"goodno"_s, u"A01/RED/S"_s},
                      {u"tradeqty"_s, num("4")},
                      {u"discrate"_s, num("50")}});
    ctmgck *w = startCount(u"C001"_s);
    ASSERT_TRUE(w);
    auto *button = w->findChild<QPushButton *>(u"sizecolorbtn"_s);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    testsupport::clickCell(w->lineGrid()->grid1(), 0, ctmgck::ColGoodno);
    testsupport::enter(u"A01/RED/S"_s);
    typeCell(w, 0, ctmgck::ColCounted, u"1"_s);
    testsupport::click(button);
    EXPECT_EQ(MatrixStandIn::opened, 2) << "again after OK, until cancelled";
    EXPECT_EQ(MatrixStandIn::firstColour, u"RED"_s);
    framework::CursorModel *m = w->lineGrid()->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->value(1, u"goodno"_s).toString().trimmed(), u"A01/RED/M"_s);
    EXPECT_EQ(line(w, 0), u"4/3/200/50/90/200/50/100/70"_s);
    EXPECT_EQ(line(w, 1), u"0/1/0/0/90/0/0/0/0"_s);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"0"_s) << "a shortfall of 1 and one of −1 at 90";
    framework::unregisterWindow(u"addsizecolor2"_s);
}

// The new figures for the counter are shown only with 8/372 "8"; hidden, they are filled and saved all the same.
TEST_F(CtmgckLines, TheNewPriceColumnsAreHiddenYetFilledAndSaved)
{
    for (const char *setting : {"8", "0"}) {
        SCOPED_TRACE(setting);
        mark(u'8', 372, QString::fromLatin1(setting));
        ctmgck *w = startCount(u"C001"_s);
        ASSERT_TRUE(w);
        for (int c : {ctmgck::ColNewListPrice, ctmgck::ColNewDiscount, ctmgck::ColNewPrice})
            EXPECT_EQ(w->lineGrid()->grid1()->isColumnHidden(c), setting[0] != '8') << c;
        EXPECT_TRUE(w->lineGrid()->grid1()->isColumnHidden(ctmgck::ColSize));
        if (setting[0] == '8') {
            w->release();
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(countG1AndSave(w, u"5"_s));
        EXPECT_EQ(stored(u"CGKITEM"_s, {u"goodno"_s, u"price1"_s, u"newdis"_s, u"newpri"_s}), "G1:120:80:96");
        EXPECT_EQ(counter(), "C001:G1:5:80:120:96");
    }
}

// Leaving the customer box sets the collection date by the customer's terms every time, over one typed by hand,
// and the billing month only while it is blank.
TEST_F(CtmgckLines, TheCustomerSetsTheCollectionDateEveryTime)
{
    set(u"CTM"_s, u"ctmno = 'C001'"_s, {{u"debtday"_s, num("25")}, {u"payday"_s, num("30")}, {u"paytype"_s, num("2")}});
    const QString due = runtime::dtoc(runtime::getprepay(25, QDate(2026, 12, 21), 30, 2));
    ASSERT_FALSE(due.trimmed().isEmpty());
    ctmgck *w = startCount(u"C001"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(testsupport::boxText(w, u"paydate"_s), due);
    const QString month = testsupport::boxText(w, u"monthsec"_s);
    EXPECT_EQ(month, runtime::getdebtm(25, QDate(2026, 12, 21)).trimmed());
    testsupport::retype(w->findChild<framework::getkey *>(u"paydate"_s)->text1(), runtime::dtoc(QDate(2027, 3, 1)));
    testsupport::key(Qt::Key_Return);
    testsupport::retype(w->findChild<framework::getkey *>(u"monthsec"_s)->text1(), u"11601"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::retype(w->findChild<framework::fgetkey *>(u"fgetkey2"_s)->text1(), u"C001"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(testsupport::boxText(w, u"paydate"_s), due);
    EXPECT_EQ(testsupport::boxText(w, u"monthsec"_s), u"11601"_s);
}

// Print opens the print by colour and size only when 8/383 and 7/379 are both "1", each with the count's number; the
// data-collector import only while adding or editing, with the header's customer and exchange rate.
TEST_F(CtmgckLines, PrintAndImportOpenTheirWindows)
{
    const QStringList names{u"pctmgck"_s, u"pctmgckcor"_s, u"ctmgckin"_s};
    for (const QString &name : names)
        framework::registerWindow(name, [name] { return new OpenedWindow(name); });
    OpenedWindow::opened.clear();
    ctmgck *w = startCount(u"C001"_s);
    ASSERT_TRUE(w);
    clickButton(w, u"ctmgckinbtn"_s);
    clickButton(w, u"loadbtn"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    clickButton(w, u"ctmgckinbtn"_s); // browsing: nothing opens
    struct Case
    {
        const char *matrixPrint, *colourButton, *opened;
    };
    for (const Case &c : {Case{"1", "1", "pctmgckcor"}, Case{"1", "0", "pctmgck"}, Case{"0", "1", "pctmgck"}}) {
        mark(u'8', 383, QString::fromLatin1(c.matrixPrint));
        mark(u'7', 379, QString::fromLatin1(c.colourButton));
        testsupport::alt('P');
    }
    EXPECT_EQ(OpenedWindow::opened,
              (QStringList{u"ctmgckin() lcCtmno=C001 lnExrate=1.0000"_s, u"pctmgckcor(K00001) cCtmgkno=K00001"_s,
                           u"pctmgck(K00001) cCtmgkno=K00001"_s, u"pctmgck(K00001) cCtmgkno=K00001"_s}));
    for (const QString &name : names)
        framework::unregisterWindow(name);
}

// The customer's name, contact, fax and telephone beside the customer box are those of the count shown, each its own
// field: after the save of a count, after a move to another customer's count and to one of a customer not on file.
TEST_F(CtmgckLines, TheCustomersDetailsAreThoseOfTheCountShown)
{
    set(u"CTM"_s, u"ctmno = 'C001'"_s,
        {{u"ctmname"_s, u"甲商行"_s},
         {u"attention"_s, u"王先生"_s},
         {u"fax1"_s, u"02-1111"_s},
         {u"tel1"_s, u"02-2222"_s}});
    set(u"CTM"_s, u"ctmno = 'C002'"_s,
        {{u"ctmname"_s, u"乙公司"_s},
         {u"attention"_s, u"李小姐"_s},
         {u"fax1"_s, u"03-3333"_s},
         {u"tel1"_s, u"03-4444"_s}});
    for (const auto &[no, customer] : {std::pair{u"K00008"_s, u"C002"_s}, std::pair{u"K00009"_s, u"C404"_s}})
        add(u"CTMGCHK"_s, {{u"ctmgkno"_s, no}, {u"datadate"_s, QDate::currentDate()}, {u"ctmno"_s, customer}});
    ctmgck *w = startCount(u"C001"_s);
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(countG1AndSave(w, u"5"_s));
    const QString saved = numberBox(w);
    const auto details = [w] {
        QStringList shown;
        for (const QString &box : {u"ctmname"_s, u"attention"_s, u"fax1"_s, u"tel1"_s})
            shown << testsupport::boxText(w, box);
        return shown.join(u'/');
    };
    EXPECT_EQ(details(), u"甲商行/王先生/02-1111/02-2222"_s) << "after the save";
    struct Case
    {
        QString number, shown;
    };
    for (const Case &c : {Case{u"K00008"_s, u"乙公司/李小姐/03-3333/03-4444"_s}, Case{u"K00009"_s, u"///"_s},
                          Case{saved, u"甲商行/王先生/02-1111/02-2222"_s}}) {
        SCOPED_TRACE(c.number.toStdString());
        testsupport::answerSearch(c.number);
        testsupport::alt('R');
        ASSERT_TRUE(testsupport::waitFor([&] { return numberBox(w) == c.number; }));
        EXPECT_EQ(details(), c.shown);
    }
}

// The search: a number typed into the query is the count shown; a query whose list is quit shows the first count
// (the list hands back blanks), a cancelled query leaves the window where it was.
TEST_F(CtmgckLines, TheSearchMovesToTheCountChosenOrToTheFirst)
{
    for (const char16_t *no : {u"K00001", u"K00002"})
        add(u"CTMGCHK"_s,
            {{u"ctmgkno"_s, QString::fromUtf16(no)}, {u"datadate"_s, QDate::currentDate()}, {u"ctmno"_s, u"C001"_s}});
    ctmgck *w = openCount();
    ASSERT_TRUE(w);
    ASSERT_EQ(numberBox(w), u"K00001"_s);
    testsupport::answerSearch(u"K00002"_s);
    testsupport::alt('R');
    ASSERT_TRUE(testsupport::waitFor([&] { return numberBox(w) == u"K00002"_s; }));

    auto search = [&](bool cancel) {
        bool listed = false;
        testsupport::whenModalShows([&](QWidget *query) {
            if (cancel) {
                testsupport::click(query->findChild<QAbstractButton *>(u"command2"_s));
                return;
            }
            testsupport::whenModalShows([&](QWidget *list) {
                listed = true;
                if (auto *grid = list->findChild<framework::showgrid *>())
                    testsupport::click(grid->command2());
            });
            testsupport::click(query->findChild<QAbstractButton *>(u"command1"_s));
        });
        testsupport::alt('R');
        return listed;
    };
    EXPECT_FALSE(search(true));
    EXPECT_EQ(numberBox(w), u"K00002"_s);
    EXPECT_TRUE(search(false));
    EXPECT_TRUE(testsupport::waitFor([&] { return numberBox(w) == u"K00001"_s; }));
}

// The query with its dates emptied by keys: an empty to-date lists nothing, also a count kept without a date; the
// list's quit leaves the window on its first count.
TEST_F(CtmgckLines, TheQueryWithAnEmptyToDateListsNothing)
{
    add(u"CTMGCHK"_s, {{u"ctmgkno"_s, u"K00001"_s}, {u"datadate"_s, QDate::currentDate()}, {u"ctmno"_s, u"C001"_s}});
    add(u"CTMGCHK"_s, {{u"ctmgkno"_s, u"K00002"_s}, {u"ctmno"_s, u"C001"_s}}); // no date
    ctmgck *w = openCount();
    ASSERT_TRUE(w);
    int rows = -1;
    testsupport::whenModalShows([&](QWidget *shown) {
        auto *query = qobject_cast<documents::docquery *>(shown);
        ASSERT_TRUE(query);
        testsupport::retype(query->fromBox(), QString());
        testsupport::retype(query->toBox(), QString());
        testsupport::whenModalShows([&](QWidget *list) {
            auto *grid = list->findChild<framework::showgrid *>();
            ASSERT_TRUE(grid);
            rows = grid->grid1()->model()->rowCount();
            testsupport::click(grid->command2());
        });
        testsupport::click(query->okButton());
    });
    testsupport::alt('R');
    EXPECT_EQ(rows, 0) << "the list of counts";
    EXPECT_EQ(numberBox(w), u"K00001"_s);
}

} // namespace
} // namespace ctmgcktest
