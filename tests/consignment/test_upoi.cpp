// The consignment sale window's lines and tax, by keys: the price rule of a typed goods, a scanned one and the bulk
// fill, each with its own latest price, dealer price and cost; the scanning of one line per scan; the tax refresh
// and the rate dialogs; the copy of a placement.

#include "support/toolbox.h"
#include "upoifixture.h"

#include "consignment/upoiload.h"
#include "consignment/upoirules.h"
#include "documents/docsearchwindows.h"
#include "documents/remark.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "runtime/env.h"
#include "runtime/numbering.h"

#include "support/whenopen.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace upoitest {
namespace {

using cabinettest::enter;

// A stand-in for the bulk goods picker: it ticks 2 of G1 into the work table it is given and never shows.
class PickerStandIn : public framework::stdforms
{
public:
    PickerStandIn() : stdforms(u"ogoodadd"_s) {}

protected:
    bool Init(const QVariantList &args) override
    {
        engine::TableCursor *t = session() ? session()->tableCursor(args.value(1).toString()) : nullptr;
        if (t) {
            for (const char *g : {"G1", "G2"}) {
                t->appendBlank();
                t->setValue(u"goodno"_s, QString::fromLatin1(g));
                t->setValue(u"chktype"_s, QVariant::fromValue(engine::Decimal::fromInt(g[1] == '1' ? 1 : 0)));
                t->setValue(u"tradeqty"_s, QVariant::fromValue(engine::Decimal::fromInt(2)));
                t->setValue(u"saleprice2"_s, QVariant::fromValue(engine::Decimal::fromInt(1)));
            }
        }
        return false;
    }
};

// A stand-in for the colour-by-size matrix: 2 of A01-RED-S and 1 of A01-RED-M typed, OK with the unit price
// `price`; opened again, it is cancelled.
class MatrixStandIn : public framework::stdforms
{
public:
    MatrixStandIn() : stdforms(u"addsizecolor2"_s) {}
    static inline int opened = 0;
    static inline QString price;

protected:
    bool Init(const QVariantList &args) override
    {
        engine::DataSession *s = session();
        engine::TableCursor *work = s ? s->tableCursor(args.value(0).toString()) : nullptr;
        const bool first = ++opened == 1;
        if (work && first) {
            work->appendBlank();
            work->setValue(u"gitemnon"_s, u"A01"_s);
            work->setValue(u"colorno"_s, u"RED"_s);
            work->setValue(u"sizename21"_s, u"S"_s);
            work->setValue(u"sizename22"_s, u"M"_s);
            work->setValue(u"qty1"_s, QVariant::fromValue(engine::Decimal::fromInt(2)));
            work->setValue(u"qty2"_s, QVariant::fromValue(engine::Decimal::fromInt(1)));
        }
        s->setVariable(u"nChkmk"_s, first ? 1 : 0);
        s->setVariable(u"lnColorprice"_s, first ? price : u"0"_s);
        s->setVariable(u"lnCancel"_s, first ? 0 : 1);
        return false;
    }
};

// A stand-in for the goods search window: it hands back G1 and never shows.
class GoodsSearchStandIn : public framework::stdforms
{
public:
    GoodsSearchStandIn() : stdforms(u"seekgood"_s) {}

protected:
    bool Init(const QVariantList &) override
    {
        setPkeyvalue(u"G1"_s);
        return false;
    }
};

class UpoiLines : public UpoiTest
{
protected:
    void SetUp() override
    {
        UpoiTest::SetUp();
        framework::registerWindow(u"ogoodadd"_s, [] { return new PickerStandIn; });
        framework::registerWindow(u"seekgood"_s, [] { return new GoodsSearchStandIn; });
        mark(u'1', 274, u"0"_s); // no dealer prices
        mark(u'1', 328, u"1"_s); // the average cost
        mark(u'3', 90, u"1"_s);  // zero discounts stay
        set(u"CTM"_s, u"ctmno = 'C001'"_s, {{u"outside"_s, num("1")}});
        set(u"GOODS"_s, u"goodno = 'G1'"_s, {{u"cost"_s, num("60")}, {u"listprice1"_s, num("90")}});
        set(u"GOODS"_s, u"goodno = 'G2'"_s, {{u"cost"_s, num("40")}});
        add(u"UPOITEM"_s, {{u"upno"_s, u"U9"_s},
                           {u"ctmno"_s, u"C001"_s},
                           {u"goodno"_s, u"G1"_s},
                           {u"tradedate"_s, QDate(2026, 12, 1)},
                           {u"saleprice2"_s, num("96")}});
        add(u"CABITEM"_s, {{u"cabino"_s, u"A9"_s},
                           {u"ctmno"_s, u"C001"_s},
                           {u"goodno"_s, u"G1"_s},
                           {u"datadate"_s, QDate(2026, 12, 1)},
                           {u"saleprice2"_s, num("108")}});
    }
    static QString prices(upoi *w, int row)
    {
        framework::CursorModel *m = w->lineGrid()->model();
        return shown(m->value(row, u"saleprice"_s)) + u'/' + shown(m->value(row, u"discrate"_s)) + u'/' +
               shown(m->value(row, u"saleprice2"_s)) + u'/' + shown(m->value(row, u"cost"_s));
    }
};

// The warehouse's name shows beside its code in the header, not loose over the number's caption.
TEST_F(UpoiLines, TheWarehouseNameShowsBesideItsCode)
{
    auto *w = openUpoi();
    ASSERT_TRUE(w);
    expectWarehouseNameBesideItsCode(w);
}

// Typed goods, or goods chosen in the search (F2 on the goods cell), take the latest consignment-sale price and the
// cost over the rate; the bulk fill the latest placement price; a scan its dealer price whatever the setting and the
// cost as the goods keep it, one line a scan.
TEST_F(UpoiLines, EachWayOfEntryPricesByItsOwnVariant)
{
    struct Case
    {
        const char *option;
        char how; // 't' typed, 'f' searched by F2, 'b' bulk fill, 's' scanned
        const char16_t *code;
        QStringList expected; // list/discount/unit/cost of each line
    };
    const Case cases[] = {
        {"2", 't', u"G1", {u"120/80/96/30"_s}},
        {"2", 'f', u"", {u"120/80/96/30"_s}},
        {"2", 'b', u"", {u"120/90/108/30"_s}},
        {"2", 's', u"4710002", {u"80/0/0/40"_s}}, // by barcode; never sold to C001
        {"3", 't', u"G1", {u"120/100/120/30"_s}}, // dealer prices off: the list price
        {"3", 's', u"G1", {u"120/75/90/60"_s}},   // by code; the level-1 price
        {"8", 't', u"G1", {u"120/0/0/30"_s}},     // the counter row holds no discount
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.how);
        mark(u'8', 372, QString::fromLatin1(c.option));
        upoi *w = startSale(u"C001"_s);
        ASSERT_TRUE(w);
        engine::ViewCursor *h = w->session()->viewCursor(u"upoi_v"_s);
        h->setValue(u"exrate"_s, num("2")); // as the currency list gives it
        framework::refreshForm(w);
        QCoreApplication::sendPostedEvents(w);
        const QString code = QString::fromUtf16(c.code);
        if (c.how == 't') {
            testsupport::clickCell(w->lineGrid()->grid1(), 0, upoi::ColGoodno);
            enter(code);
        } else if (c.how == 'f') {
            testsupport::clickCell(w->lineGrid()->grid1(), 0, upoi::ColGoodno);
            testsupport::key(Qt::Key_F2);
        } else if (c.how == 'b') {
            testsupport::click(w->findChild<QPushButton *>(u"goodaddbtn"_s));
        } else {
            testsupport::alt('B');
            ASSERT_TRUE(testsupport::waitForFocus(u"barcode"_s));
            enter(code);
            enter(code);
            testsupport::key(Qt::Key_Return); // an empty scan ends scanning
            ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey2"_s));
        }
        QStringList got;
        for (int r = 0; r < w->lineGrid()->model()->rowCount(); ++r)
            got << prices(w, r);
        const QStringList expected = c.how == 's' ? c.expected + c.expected : c.expected;
        EXPECT_EQ(got, expected) << (c.how == 's' ? "a line per scan" : "");
        testsupport::alt('U');
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The colour-by-size button, shown by the site's program: the matrix's cells become lines priced afresh as the
// bulk fill prices them (the latest placement price, the cost over the rate), the empty line dropped, numbered from
// 1; a unit price typed in the matrix goes over every line; the tax follows.
TEST_F(UpoiLines, TheColourFillPricesAsTheBulkFillDoes)
{
    QTemporaryDir program;
    ASSERT_TRUE(testsupport::useProgramFolder(program, {"prg", "tmp"}));
    QFile site(program.filePath(u"prg/Scr_upoi.js"_s));
    ASSERT_TRUE(site.open(QIODevice::WriteOnly));
    site.write("ooKey.sizecolorbtn.visible = true;\n");
    site.close();
    framework::registerWindow(u"addsizecolor2"_s, [] { return new MatrixStandIn; });
    mark(u'8', 372, u"2"_s);
    mark(u'8', 158, u"0"_s);
    mark(u'8', 159, u"1"_s); // the lines stay
    mark(u'8', 160, u"-"_s);
    for (const char16_t *code : {u"A01-RED-S", u"A01-RED-M"}) {
        add(u"GOODS"_s, {{u"goodno"_s, QString::fromUtf16(code)},
                         {u"listprice"_s, num("120")},
                         {u"listprice1"_s, num("90")},
                         {u"cost"_s, num("60")}});
        add(u"CABITEM"_s, {{u"cabino"_s, u"A9"_s},
                           {u"ctmno"_s, u"C001"_s},
                           {u"goodno"_s, QString::fromUtf16(code)},
                           {u"datadate"_s, QDate(2026, 12, 1)},
                           {u"saleprice2"_s, num("108")}});
    }
    struct Case
    {
        const char16_t *price; // typed in the matrix
        QStringList expected;  // list/discount/unit/cost of each line
        const char16_t *total;
    };
    const Case cases[] = {
        {u"0", {u"120/90/108/30"_s, u"120/90/108/30"_s}, u"340"},   // 324 + 16
        {u"150", {u"120/90/150/30"_s, u"120/90/150/30"_s}, u"473"}, // 450 + 23
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.price).toStdString());
        MatrixStandIn::opened = 0;
        MatrixStandIn::price = QString::fromUtf16(c.price);
        upoi *w = startSale(u"C001"_s);
        ASSERT_TRUE(w);
        engine::ViewCursor *h = w->session()->viewCursor(u"upoi_v"_s);
        h->setValue(u"exrate"_s, num("2"));
        framework::refreshForm(w);
        QCoreApplication::sendPostedEvents(w);
        auto *button = w->findChild<QPushButton *>(u"sizecolorbtn"_s);
        ASSERT_TRUE(button && button->isVisibleTo(w)) << "the site's program shows the button";
        testsupport::click(button);
        EXPECT_EQ(MatrixStandIn::opened, 2) << "opened again after OK, until cancelled";
        QStringList got, numbers;
        framework::CursorModel *m = w->lineGrid()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            got << prices(w, r);
            numbers << shown(m->value(r, u"line_no"_s));
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(numbers, (QStringList{u"1"_s, u"2"_s})) << "the empty line dropped";
        EXPECT_EQ(m->value(0, u"goodno"_s).toString().trimmed(), u"A01-RED-S"_s);
        EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), QString::fromUtf16(c.total));
        EXPECT_TRUE(QDir(program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty()) << "the work table erased";
        testsupport::alt('U');
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    framework::unregisterWindow(u"addsizecolor2"_s);
}

// A scanned text found neither as a code nor as a barcode: "S 無此貨品條碼", the box emptied for the next scan. So
// is a scan wider than a code and a barcode whose first 20 bytes are a goods' code.
TEST_F(UpoiLines, AnUnknownScanIsRefusedAndTheBoxKeepsTheFocus)
{
    const QString code = u"G1234567890123456789"_s;
    add(u"GOODS"_s, {{u"goodno"_s, code}, {u"listprice"_s, num("10")}});
    upoi *w = startSale(u"C001"_s);
    ASSERT_TRUE(w);
    testsupport::alt('B');
    for (const QString &scan : {u"NOPE"_s, QString(code + code + u"X"_s)}) {
        SCOPED_TRACE(scan.toStdString());
        ASSERT_TRUE(testsupport::waitForFocus(u"barcode"_s));
        const int before = boxes.count();
        enter(scan);
        ASSERT_TRUE(boxes.waitForBoxes(before + 1));
        EXPECT_EQ(boxes.texts().last(), u"無此貨品條碼"_s);
        ASSERT_TRUE(testsupport::waitForFocus(u"barcode"_s));
        EXPECT_EQ(w->scanBox()->value(), QString());
        EXPECT_EQ(w->lineGrid()->model()->rowCount(), 0);
    }
}

// With the tax typeable: the prices that include the tax turned into prices without it (the tax the difference,
// the kind added); a typed tax stands; the rate asked by the right click gives the tax in whole units.
TEST_F(UpoiLines, TheTaxConvertedTypedAndAskedInWholeUnits)
{
    mark(u'2', 121, u"1"_s);
    mark(u'8', 372, u"0"_s);
    documents::registerPercentDialog(
        {u"getotax"_s, u"getotax"_s, u"請輸入稅率"_s, u"稅率"_s, u"taxrate"_s, engine::Decimal::fromInt(5), QString()});
    upoi *w = startSale(u"C001"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"5"_s);
    auto totals = [w] {
        return testsupport::boxText(w, u"amount"_s) + u'/' + testsupport::boxText(w, u"tax"_s) + u'/' +
               testsupport::boxText(w, u"tamount"_s);
    };
    EXPECT_EQ(totals(), u"510/26/536"_s);

    testsupport::click(w->findChild<QPushButton *>(u"notaxbtn"_s));
    EXPECT_EQ(shown(w->lineGrid()->model()->value(0, u"saleprice2"_s)), u"97.14"_s);
    EXPECT_EQ(totals(), u"486/24/510"_s) << "the total the lines had before";

    w->findChild<framework::getkey *>(u"tax"_s)->text1()->setFocus();
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    testsupport::type(u"30"_s);
    testsupport::key(Qt::Key_Tab);
    EXPECT_EQ(totals(), u"486/30/516"_s);

    const testsupport::Pending asked =
        testsupport::whenClassShown<documents::PercentDialog>([](documents::PercentDialog *p) {
            testsupport::retype(p->rateBox(), u"10"_s, testsupport::Reach::Focus);
            p->buttons().confirm->click();
        });
    QLineEdit *tax = w->findChild<framework::getkey *>(u"tax"_s)->text1();
    QContextMenuEvent e(QContextMenuEvent::Mouse, tax->rect().center(), tax->mapToGlobal(tax->rect().center()));
    QApplication::sendEvent(tax, &e);
    EXPECT_TRUE(asked.ran());
    EXPECT_EQ(totals(), u"486/49/535"_s) << "10 % of 486 is 48.6";

    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPOI"_s, {u"amount"_s, u"tax"_s, u"tamount"_s, u"taxmark"_s}), "486:49:535:1");
    EXPECT_EQ(stored(u"OUTP"_s, {u"amount"_s, u"tax"_s, u"tamount"_s}), "486:49:535");
}

// A placement's lines are copied with their goods' costs read for all of them together: a goods on several lines
// takes the same cost on each, the first row of its code; a goods not on file leaves the line's cost 0.
TEST_F(UpoiTest, APlacementsLinesTakeTheirGoodsCostsReadTogether)
{
    mark(u'1', 328, u"0"_s); // the standard cost
    set(u"GOODS"_s, u"goodno = 'G1'"_s, {{u"scost"_s, num("60")}});
    set(u"GOODS"_s, u"goodno = 'G2'"_s, {{u"scost"_s, num("40")}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"scost"_s, num("99")}}); // a later row of G1: not read
    add(u"CABINET"_s, {{u"cabino"_s, u"A7"_s}, {u"ctmno"_s, u"C001"_s}, {u"stno"_s, u"W2"_s}});
    int line = 0;
    for (const QString &goods : {u"G1"_s, u"NOSUCH"_s, u"G2"_s, u"G1"_s})
        add(u"CABITEM"_s, {{u"cabino"_s, u"A7"_s},
                           {u"ctmno"_s, u"C001"_s},
                           {u"goodno"_s, goods},
                           {u"line_no"_s, QVariant::fromValue(engine::Decimal::fromInt(++line))},
                           {u"tradeqty"_s, num("1")}});
    engine::DataSession s(db());
    const framework::DocumentViews v = consignment::consignmentSaleViews(s);
    v.headerView()->appendRow();
    v.detail(1)->requery();
    QString error;
    ASSERT_EQ(
        consignment::copyPlacementIntoSale(db(), *v.headerView(), *v.detail(1), u"A7"_s, QDate(2026, 12, 1), &error),
        consignment::PlacementCopy::Copied)
        << error.toStdString();
    QStringList costs;
    for (bool more = v.detail(1)->first(); more; more = v.detail(1)->next())
        costs << v.detail(1)->text(u"goodno"_s) + u':' + shown(v.detail(1)->value(u"cost"_s));
    EXPECT_EQ(costs, (QStringList{u"G1:60"_s, u"NOSUCH:0"_s, u"G2:40"_s, u"G1:60"_s}));
}

// "帶寄出單": a customer without placements is told so; the chosen placement's lines come with their own prices and
// without their keys, so the save gives them the sale's; a placement without lines is told so.
TEST_F(UpoiLines, APlacementCopiedKeepsItsPricesAndTakesKeysOfTheSale)
{
    add(u"CABINET"_s,
        {{u"cabino"_s, u"A9"_s}, {u"ctmno"_s, u"C001"_s}, {u"stno"_s, u"W2"_s}, {u"curtype"_s, u"NTD"_s}});
    add(u"CABINET"_s, {{u"cabino"_s, u"B1"_s}, {u"ctmno"_s, u"C001"_s}});
    set(u"CABITEM"_s, u"cabino = 'A9'"_s,
        {{u"tradeqty"_s, num("3")}, {u"saleprice"_s, num("120")}, {u"discrate"_s, num("90")}, {u"pkno"_s, 5}});
    upoi *w = startSale(u"C002"_s);
    ASSERT_TRUE(w);
    auto *copy = w->findChild<QPushButton *>(u"cabinetbtn"_s);
    testsupport::click(copy);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"此客戶無寄售出貨單資料"_s);

    testsupport::key(Qt::Key_F5);
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey2"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"C001"_s);
    for (const auto &[keys, text] : {std::pair{QList<Qt::Key>{Qt::Key_Down, Qt::Key_Return}, u"此寄售出貨單無資料"_s},
                                     std::pair{QList<Qt::Key>{Qt::Key_Return}, QString()}}) {
        const int before = int(boxes.texts().size());
        const testsupport::Pending listed =
            testsupport::whenClassShown<documents::doclist>([keys](documents::doclist *l) {
                auto *list = l->findChild<framework::showgrid *>();
                list->grid1()->setFocus();
                for (Qt::Key k : keys)
                    testsupport::key(k);
            });
        testsupport::click(copy);
        EXPECT_TRUE(listed.ran());
        if (!text.isEmpty()) {
            ASSERT_TRUE(boxes.waitForBoxes(before + 1));
            EXPECT_EQ(boxes.texts().last(), text);
        }
    }
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
    EXPECT_EQ(prices(w, 0), u"120/90/108/60"_s) << "the placement's prices; the goods' cost";
    EXPECT_EQ(testsupport::boxText(w, u"fgetkey3"_s).trimmed(), u"A9"_s);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"324"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPOITEM"_s, {u"upno"_s, u"pkno"_s, u"goodno"_s, u"saleprice2"_s}), "U9:0:G1:96 U00001:1:G1:108");
    EXPECT_EQ(stored(u"UPOI"_s, {u"upno"_s, u"cabino"_s, u"stno"_s}), "U00001:A9:W2");
}

// The note of a line from a right click on its goods name (cut to the field's 100), and the rate dialog over the
// header's rate: 8.5 typed and the quit picture still leave 8.5, and the tax follows at 8.5 %.
TEST_F(UpoiLines, TheLineNoteAndTheDocumentRate)
{
    mark(u'2', 366, u"!"_s);
    mark(u'2', 361, u"  0  "_s);
    mark(u'8', 372, u"1"_s);
    upoi *w = startSale(u"C001"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(shown(w->session()->viewCursor(u"upoi_v"_s)->value(u"taxrate"_s)), u"5"_s) << "a rate of 0 counts as 5";
    typeLine(w, 0, u"G1"_s, u"10"_s);
    QString caption;
    const testsupport::Pending noted =
        testsupport::whenClassShown<documents::LineRemarkDialog>([&](documents::LineRemarkDialog *d) {
            caption = d->caption();
            testsupport::retype(d->remarkBox(), QString(120, u'x'), testsupport::Reach::Focus);
            d->leaveButton()->click();
        });
    rightClick(w->lineGrid()->grid1(), 0, upoi::ColName);
    EXPECT_TRUE(noted.ran());
    EXPECT_EQ(caption, u"備註資料輸入視窗"_s);
    EXPECT_EQ(w->lineGrid()->model()->value(0, u"note"_s).toString().trimmed(), QString(100, u'x'));

    const testsupport::Pending rated =
        testsupport::whenClassShown<documents::PercentDialog>([](documents::PercentDialog *p) {
            testsupport::retype(p->rateBox(), u"8.5"_s, testsupport::Reach::Focus);
            p->buttons().quit->click();
        });
    testsupport::click(w->findChild<QPushButton *>(u"taxratebtn"_s));
    EXPECT_TRUE(rated.ran());
    EXPECT_EQ(shown(w->session()->viewCursor(u"upoi_v"_s)->value(u"taxrate"_s)), u"8.5"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tax"_s), u"102"_s) << "8.5 % of 1,200";
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"1302"_s);
}

// A line copied in the grid of a stored sale is a line of its own: no key and nothing put back against it until
// the save gives it the next key of the sale.
TEST_F(UpoiLines, ACopiedLineGetsAKeyOfItsOwn)
{
    upoi *w = startSale(u"C001"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"2"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    set(u"UPOITEM"_s, u"upno = 'U00001'"_s, {{u"shipqty"_s, num("1")}}); // a placement put one back
    testsupport::alt('E');
    w->session()->viewCursor(u"upoitem_v"_s)->requery();
    w->lineGrid()->model()->reload();
    testsupport::clickCell(w->lineGrid()->grid1(), 0, upoi::ColQty);
    testsupport::click(w->lineGrid()->scmdbtn3());
    framework::CursorModel *m = w->lineGrid()->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->value(1, u"pkno"_s).toInt(), 0);
    EXPECT_EQ(shown(m->value(1, u"shipqty"_s)), u"0"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPOITEM"_s, {u"upno"_s, u"line_no"_s, u"pkno"_s, u"tradeqty"_s, u"shipqty"_s}),
              "U9:0:0:0:0 U00001:1:1:2:1 U00001:2:2:2:0");
    EXPECT_EQ(stored(u"UPOI"_s, {u"imaxno"_s}), "2");
}

// The refusals before anything is taken: typed sales numbers, a blank typed sale number, an empty date under
// continuous numbering; each leaves the sale on screen, stores nothing and draws no number.
TEST_F(UpoiLines, TheRefusalsKeepTheEntriesAndDrawNoNumber)
{
    struct Case
    {
        const char *name;
        const char *saleNumbering, *salesNumbering;
        bool clearDate;
        QString message;
    };
    const Case cases[] = {
        {"sales numbers typed", "0", "1", false, u"銷貨單號請設定為流水號"_s},
        {"a blank typed number", "1", "0", false, u"寄售銷貨單號無法為空白,故不可存檔"_s},
        {"an empty date", "0", "0", true, u"寄櫃日期未輸入"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mark(u'8', 368, QString::fromLatin1(c.saleNumbering));
        mark(u'1', 241, QString::fromLatin1(c.salesNumbering));
        upoi *w = startSale(u"C001"_s);
        ASSERT_TRUE(w);
        typeLine(w, 0, u"G1"_s, u"2"_s);
        if (c.clearDate) { // the date box emptied by keys and left
            testsupport::key(Qt::Key_F7);
            ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
            testsupport::key(Qt::Key_A, Qt::ControlModifier);
            testsupport::key(Qt::Key_Backspace);
            testsupport::key(Qt::Key_Tab);
        }
        const int before = int(boxes.texts().size());
        boxes.answer({{Qt::Key_Return}});
        testsupport::alt('S');
        ASSERT_TRUE(boxes.waitForBoxes(before + 1));
        EXPECT_EQ(boxes.texts().last(), c.message);
        EXPECT_EQ(w->pcondflag(), framework::CondAdding);
        EXPECT_EQ(w->lineGrid()->model()->rowCount(), 1);
        EXPECT_EQ(stored(u"UPOI"_s, {u"upno"_s}) + stored(u"OUTP"_s, {u"tradeno"_s}), "");
        EXPECT_EQ(stored(u"CSSEQNO"_s, {u"upoiseqno"_s}) + stored(u"STSEQNO"_s, {u"outseqno"_s}), "");
        testsupport::alt('U');
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A date-based sales number that an ordinary sale already has: the save fails and moves nothing, that sale stays
// as it was, and the save tried again takes the next number.
TEST_F(UpoiLines, ASalesNumberTakenElsewhereFailsAndTheNextSaveTakesAnother)
{
    mark(u'1', 241, u"2"_s);
    mark(u'8', 372, u"1"_s);
    const QString prefix = runtime::periodPrefix(runtime::NumberStyle::Date, QDate(2026, 12, 21));
    add(u"OUTP"_s, {{u"tradeno"_s, prefix + u"01"_s}, {u"ctmno"_s, u"C002"_s}, {u"amount"_s, num("77")}});
    const std::string before = counter() + " | " + untouched();
    upoi *w = startSale(u"C001"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"2"_s);
    testsupport::alt('S');
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_TRUE(boxes.texts().contains(u"存檔不成功,請重存!"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(counter() + " | " + untouched(), before);
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"upno"_s, u"ctmno"_s, u"amount"_s}),
              (prefix + u"01::C002:77"_s).toStdString());
    EXPECT_EQ(stored(u"UPOI"_s, {u"upno"_s}), "");
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 1) << "the entries stay";

    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPOI"_s, {u"tradeno"_s}), (prefix + u"02"_s).toStdString());
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"upno"_s}),
              (prefix + u"01: "_s + prefix + u"02:U00002"_s).toStdString());
}

} // namespace
} // namespace upoitest
