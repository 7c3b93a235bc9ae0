// The placement window's header and line rules as the clerk meets them: the price rule on goods entry, the
// whole discount of 3/90, the safety-stock warning while adding only, the barcode panel's refusals, the sale link,
// the customer search outside entry, the address shortcut, and the refusals of a blank number and an empty date
// that draw no number.

#include "cabinetfixture.h"

#include "framework/inputboxes.h"

#include <QLabel>
#include <QPushButton>

namespace cabinettest {
namespace {

QString shown(const QVariant &v)
{
    return plainNumber(detail::number(v).toString());
}

class CabinetRules : public CabinetTest
{
protected:
    // New, the customer and the warehouse typed, Enter from box to box.
    cabinet *startPlacement(const QString &customer = u"C001"_s)
    {
        cabinet *w = openCabinet();
        if (!w)
            return nullptr;
        testsupport::alt('A');
        EXPECT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        enter(customer);
        EXPECT_TRUE(testsupport::enterTo(u"stno"_s));
        enter(u"W2"_s);
        return w;
    }
    static void typeGoods(cabinet *w, int row, const QString &code)
    {
        testsupport::clickCell(w->lineGrid()->grid1(), row, cabinet::ColGoodno);
        enter(code);
    }
    static QString prices(cabinet *w, int row)
    {
        framework::CursorModel *m = w->lineGrid()->model();
        return shown(m->value(row, u"saleprice"_s)) + u'/' + shown(m->value(row, u"discrate"_s)) + u'/' +
               shown(m->value(row, u"saleprice2"_s));
    }
};

// The goods code left: the list price, then the option's discount and unit price (only zeros filled); with 3/90
// "0" a discount left at 0 becomes 100.
TEST_F(CabinetRules, TheGoodsCodeFillsThePricesByThePlacementsOption)
{
    struct Case
    {
        const char *option, *customerDiscount, *wholeDiscount, *expected;
    };
    const Case cases[] = {
        {"1", "0", "1", "120/100/120"}, // list price
        {"0", "85", "1", "120/85/102"}, // the customer's discount
        {"2", "0", "1", "120/0/0"},     // no earlier placement: nothing to take
        {"2", "0", "0", "120/100/0"},   // … and the zero discount made whole
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option + std::string(" ") + c.customerDiscount + " " + c.wholeDiscount);
        mark(u'8', 370, QString::fromLatin1(c.option));
        mark(u'3', 90, QString::fromLatin1(c.wholeDiscount));
        QString err;
        ASSERT_TRUE(db().exec(u"UPDATE CTM SET discrate = ? WHERE ctmno = 'C001'"_s,
                              {qlonglong(Decimal::fromString(QString::fromLatin1(c.customerDiscount)).unitsAt(4))},
                              &err))
            << err.toStdString();
        cabinet *w = startPlacement();
        ASSERT_TRUE(w);
        typeGoods(w, 0, u"G1"_s);
        EXPECT_EQ(prices(w, 0), QString::fromLatin1(c.expected));
        testsupport::alt('U');
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A code not on file is refused and blanked; typing a discount gives the unit price; a typed unit price gives
// the discount only where it was 0.
TEST_F(CabinetRules, TypedPricesFollowEachOther)
{
    cabinet *w = startPlacement();
    ASSERT_TRUE(w);
    typeGoods(w, 0, u"NOPE"_s);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"此資料不在檔內"_s);
    framework::CursorModel *m = w->lineGrid()->model();
    EXPECT_TRUE(m->value(0, u"goodno"_s).toString().trimmed().isEmpty());

    typeGoods(w, 0, u"G1"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, cabinet::ColDiscount);
    enter(u"50"_s);
    EXPECT_EQ(prices(w, 0), u"120/50/60"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, cabinet::ColPrice);
    enter(u"90"_s);
    EXPECT_EQ(prices(w, 0), u"120/50/90"_s) << "a discount already there stays";
}

// A copied line keeps everything of its source but its key: copied twice, three lines of keys 1, 2, 3 numbered
// 1, 2, 3, the header's counter at 3; the save keeps them.
TEST_F(CabinetRules, ACopiedLineGetsAKeyOfItsOwn)
{
    cabinet *w = startPlacement();
    ASSERT_TRUE(w);
    typeGoods(w, 0, u"G1"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, cabinet::ColQty);
    enter(u"2"_s);
    for (int i = 0; i < 2; ++i) {
        testsupport::clickCell(w->lineGrid()->grid1(), 0, cabinet::ColQty);
        testsupport::click(w->lineGrid()->scmdbtn3());
    }
    framework::CursorModel *m = w->lineGrid()->model();
    ASSERT_EQ(m->rowCount(), 3);
    QStringList keys;
    for (int r = 0; r < 3; ++r)
        keys << m->value(r, u"pkno"_s).toString() + u'/' + shown(m->value(r, u"line_no"_s)) + u'/' +
                    m->value(r, u"goodno"_s).toString().trimmed();
    EXPECT_EQ(keys.join(u' '), u"1/1/G1 2/2/G1 3/3/G1"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CABITEM"_s, {u"pkno"_s, u"line_no"_s, u"tradeqty"_s}), "1:1:2 2:2:2 3:3:2");
    EXPECT_EQ(stored(u"CABINET"_s, {u"imaxno"_s, u"totqty"_s}), "3:6");
}

// Entering the unit column warns when the stock after the line falls below the safety stock, while adding only.
TEST_F(CabinetRules, TheSafetyStockWarningComesWhileAddingOnly)
{
    QString err;
    ASSERT_TRUE(db().exec(u"UPDATE GOODS SET safeqty = ? WHERE goodno = 'G1'"_s, {qlonglong(48000)}, &err));
    cabinet *w = startPlacement();
    ASSERT_TRUE(w);
    typeGoods(w, 0, u"G1"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, cabinet::ColQty);
    enter(u"3"_s); // the quantity taken: 50 − 3 is below 48
    ASSERT_TRUE(boxes.waitForBoxes(1));
    testsupport::settle();
    EXPECT_EQ(boxes.texts(), QStringList{u"注意!銷貨後,庫存量將小於安全庫存"_s})
        << "once: the focus coming back from the box is no new entry";
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();

    const int before = boxes.count();
    testsupport::alt('E');
    testsupport::clickCell(w->lineGrid()->grid1(), 0, cabinet::ColQty);
    enter(u"4"_s);
    testsupport::settle();
    EXPECT_EQ(boxes.count(), before) << boxes.texts().join(u'|').toStdString();
}

// The barcode panel needs a customer; a barcode no goods carries is refused, the box emptied, no line added; the
// sale link needs a goods; the customer search works only while entering.
TEST_F(CabinetRules, TheLineAidsRefuseWhatTheyCannotDo)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"G9"_s}, {u"gbarcode"_s, u"4710000000000000000000009"_s}});
    cabinet *w = openCabinet();
    ASSERT_TRUE(w);
    testsupport::click(w->findChild<QPushButton *>(u"ctmquery"_s));
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"此功能需於增修模式下方能執行!"_s);

    testsupport::alt('A');
    testsupport::click(w->findChild<QPushButton *>(u"barcodebtn"_s));
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_EQ(boxes.texts().last(), u"請先輸入客戶代號"_s);
    EXPECT_FALSE(w->barcodePanelOpen());

    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
    enter(u"C001"_s);
    testsupport::click(w->findChild<QPushButton *>(u"barcodebtn"_s));
    ASSERT_TRUE(testsupport::waitForFocus(u"barcode"_s));
    enter(u"999"_s);
    ASSERT_TRUE(boxes.waitForBoxes(3));
    EXPECT_EQ(boxes.texts().last(), u"無此貨品條碼"_s);
    EXPECT_TRUE(w->barcodeBox()->value().isEmpty());
    // A scan one byte wider than a barcode, whose first 25 bytes are G9's barcode, is no barcode on file.
    ASSERT_TRUE(testsupport::waitForFocus(u"barcode"_s));
    enter(u"47100000000000000000000091"_s);
    ASSERT_TRUE(boxes.waitForBoxes(4));
    EXPECT_EQ(boxes.texts().last(), u"無此貨品條碼"_s);
    EXPECT_TRUE(w->barcodeBox()->value().isEmpty());
    EXPECT_EQ(stored(u"CABITEM"_s, {u"goodno"_s}), "");
    framework::CursorModel *m = w->lineGrid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        EXPECT_TRUE(m->value(r, u"goodno"_s).toString().trimmed().isEmpty());
    testsupport::click(w->findChild<QPushButton *>(u"barcodecancel"_s));
    EXPECT_FALSE(w->barcodePanelOpen());

    w->lineGrid()->when();
    EXPECT_FALSE(w->linkSale(0));
    ASSERT_TRUE(boxes.waitForBoxes(5));
    EXPECT_EQ(boxes.texts().last(), u"請輸入貨品代號"_s);
}

// "#2" in the delivery address becomes the customer's second address.
TEST_F(CabinetRules, TheAddressShortcutTakesTheCustomersAddress)
{
    QString err;
    ASSERT_TRUE(db().exec(u"UPDATE CTM SET addresss2 = '高雄市二路' WHERE ctmno = 'C001'"_s, {}, &err));
    cabinet *w = startPlacement();
    ASSERT_TRUE(w);
    auto *address = w->findChild<framework::getkey *>(u"addresss"_s);
    testsupport::retype(address->text1(), u"#2"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(address->value(), u"高雄市二路"_s);
    EXPECT_TRUE(address->toolTip().startsWith(u"#1台北市一路#2高雄市二路#3"_s)) << address->toolTip().toStdString();
}

// The detailed remark's window as the test answers it: the text it was told, handed back at once.
class RemarkWindow : public framework::stdforms
{
public:
    static inline QVariantList asked;
    RemarkWindow() : stdforms(u"editrem"_s) {}

protected:
    bool Init(const QVariantList &args) override
    {
        asked = args;
        setPkeyvalue(u"第二行備註"_s);
        return false; // answered at once, never shown
    }
};

// The detailed remark is opened with the state, the stored text and the number, and kept only while entering.
TEST_F(CabinetRules, TheDetailedRemarkIsKeptWhileEnteringOnly)
{
    framework::registerWindow(u"editrem"_s, [] { return new RemarkWindow; });
    cabinet *w = startPlacement();
    ASSERT_TRUE(w);
    typeGoods(w, 0, u"G1"_s);
    testsupport::click(w->findChild<QPushButton *>(u"rem2btn"_s));
    ASSERT_TRUE(testsupport::waitFor([] { return !RemarkWindow::asked.isEmpty(); }));
    EXPECT_EQ(RemarkWindow::asked, (QVariantList{int(framework::CondAdding), QString(), u"A00001"_s}));
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CABINET"_s, {u"rem2"_s}), "第二行備註");

    // Browsing: shown, not written.
    RemarkWindow::asked.clear();
    QString err;
    ASSERT_TRUE(db().exec(u"UPDATE CABINET SET rem2 = '原文'"_s, {}, &err));
    testsupport::click(w->findChild<QPushButton *>(u"rem2btn"_s));
    ASSERT_TRUE(testsupport::waitFor([] { return !RemarkWindow::asked.isEmpty(); }));
    EXPECT_EQ(RemarkWindow::asked.value(0).toInt(), int(framework::CondBrowsing));
    EXPECT_EQ(stored(u"CABINET"_s, {u"rem2"_s}), "原文");
    framework::unregisterWindow(u"editrem"_s);
}

// A blank typed number and an empty date under date numbering refuse the save before a number is drawn.
TEST_F(CabinetRules, ABlankNumberOrAnEmptyDateRefusesTheSaveAndDrawsNoNumber)
{
    mark(u'8', 364, u"1"_s); // typed numbers
    cabinet *w = startPlacement();
    ASSERT_TRUE(w);
    typeGoods(w, 0, u"G1"_s);
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"寄櫃單號無法為空白,故不可存檔"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stored(u"CABINET"_s, {u"cabino"_s}), "");
    testsupport::alt('U');
    w->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    mark(u'8', 364, u"2"_s); // numbered by date, in the era
    mark(u'1', 31, u"0"_s);
    w = openCabinet();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitForFocus(u"datadate"_s));
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(numberBox(w), u"0115122101"_s) << "the date's number is previewed as the date is left";
    // Back to the date, emptied: Cancel in the date's question goes on; the save refuses the empty date.
    testsupport::key(Qt::Key_F7);
    ASSERT_TRUE(testsupport::waitForFocus(u"datadate"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    testsupport::key(Qt::Key_Delete);
    boxes.answer({{Qt::Key_Escape}, {Qt::Key_Return}});
    const int before = boxes.count();
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(before + 1));
    testsupport::settle();
    EXPECT_EQ(boxes.texts().last(), u"寄櫃日期未輸入"_s) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stored(u"CABINET"_s, {u"cabino"_s}), "");
    EXPECT_EQ(stored(u"CBSEQNO"_s, {u"seqno"_s}), "") << "no number was taken";
}

// The function-key hints beside the controls the keys move to: shown in the size of 1/117 (6 for 0), hidden when
// 1/116 is "1".
TEST_F(CabinetRules, TheFunctionKeyHintsFollowTheSettings)
{
    struct Case
    {
        const char *hidden, *size;
        bool shown;
        int points;
    };
    for (const Case &c : {Case{"0", "00", true, 6}, Case{"0", "09", true, 9}, Case{"1", "12", false, 12}}) {
        mark(u'1', 116, QString::fromLatin1(c.hidden));
        mark(u'1', 117, QString::fromLatin1(c.size));
        cabinet *w = openCabinet();
        ASSERT_TRUE(w);
        for (const char16_t *key : {u"hintf5", u"hintf6", u"hintf7", u"hintf8"}) {
            auto *hint = w->findChild<QLabel *>(QString::fromUtf16(key));
            ASSERT_TRUE(hint) << QString::fromUtf16(key).toStdString();
            EXPECT_EQ(hint->isVisibleTo(w), c.shown);
            EXPECT_EQ(hint->font().pointSize(), c.points);
        }
        w->release();
    }
}

} // namespace
} // namespace cabinettest
