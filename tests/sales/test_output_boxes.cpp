// The sales header as a clerk keys it in, from the menu: an impossible date is refused in every date format and
// never stored, the boxes take only what their fields hold, and Enter goes from box to box.

#include "outputfixture.h"

#include "support/keyboard.h"

using namespace Qt::StringLiterals;

namespace {

class OutputBoxes : public outputtest::OutputTest
{
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        addGoods(u"G1"_s, "100", "10");
        addStock(u"W1"_s, u"G1"_s, "10");
        addCustomer(u"C1"_s);
    }
    // The sales window from its menu bar, a new sale begun with Alt+A.
    sales::output *newSaleFromMenu()
    {
        auto *w = testsupport::openFromMenu<sales::output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
        if (!w)
            return nullptr;
        testsupport::alt('A');
        EXPECT_TRUE(testsupport::waitFor([w] { return w->pcondflag() == framework::CondAdding; }));
        return w;
    }
    static QLineEdit *box(sales::output *w, const char *name)
    {
        if (auto *k = w->findChild<framework::fgetkey *>(QString::fromLatin1(name)))
            return k->text1();
        return w->findChild<framework::getkey *>(QString::fromLatin1(name))->text1();
    }
};

TEST_F(OutputBoxes, AnImpossibleDateIsRefusedWithTheFocusKeptAndNeverStored)
{
    struct Case
    {
        const char *format;
        const char16_t *bad;
        const char16_t *good;
        QDate stored;
    };
    const Case cases[] = {
        {"0", u"114.02.30", u"114.02.28", QDate(2025, 2, 28)},
        {"0", u"2025-02-30", u"0114.02.28", QDate(2025, 2, 28)}, // the Western year is no era year
        {"0", u"0114.13.01", u"0114.12.01", QDate(2025, 12, 1)},
        {"1", u"02/30/2025", u"02/28/2025", QDate(2025, 2, 28)},
        {"2", u"2025/02/30", u"2025/02/28", QDate(2025, 2, 28)},
        {"3", u"30/02/2025", u"28/02/2025", QDate(2025, 2, 28)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + QString::fromUtf16(c.bad).toStdString());
        mark(u'1', 31, QString::fromLatin1(c.format));
        testsupport::RealMessageBoxes boxes;
        boxes.answer({{Qt::Key_Return}, {Qt::Key_Return}, {Qt::Key_Escape}}); // two refusals, then no next sale
        sales::output *w = newSaleFromMenu();
        ASSERT_TRUE(w);
        w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
        typeLine(w, u"G1"_s, "1");
        QLineEdit *date = box(w, "tradedate");
        testsupport::retype(date, QString::fromUtf16(c.bad));
        testsupport::key(Qt::Key_Return);
        ASSERT_TRUE(boxes.waitForBoxes(1));
        EXPECT_EQ(boxes.texts().at(0).trimmed(), u"日期有誤,請檢查!"_s);
        EXPECT_TRUE(testsupport::waitForFocus(u"tradedate"_s)) << "the focus stays in the date box";

        // Saving with the date still wrong: refused by the same check, nothing stored.
        testsupport::alt('S');
        ASSERT_TRUE(boxes.waitForBoxes(2));
        EXPECT_EQ(boxes.texts().at(1).trimmed(), u"日期有誤,請檢查!"_s);
        EXPECT_EQ(rows(u"OUTP"_s), 0);
        EXPECT_EQ(w->pcondflag(), framework::CondAdding);

        // Mended, the date goes on to the next box and is the sale's date.
        ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
        testsupport::retype(date, QString::fromUtf16(c.good));
        testsupport::key(Qt::Key_Return);
        EXPECT_TRUE(testsupport::waitFor([date] { return !date->hasFocus() && testsupport::focused(); }));
        testsupport::retype(box(w, "fgetkey2"), u"C1"_s);
        testsupport::key(Qt::Key_Return);
        EXPECT_TRUE(testsupport::waitFor([w] { return !box(w, "fgetkey2")->hasFocus(); }));
        testsupport::alt('S');
        ASSERT_TRUE(testsupport::waitFor([w] { return w->pcondflag() == framework::CondBrowsing; }));
        EXPECT_EQ(cell(u"SELECT tradedate FROM OUTP"_s), c.stored.toString(Qt::ISODate));
        EXPECT_EQ(cell(u"SELECT ctmno FROM OUTP"_s), u"C1"_s);
        EXPECT_EQ(boxes.count(), 3) << boxes.texts().join(u'|').toStdString();
        w->release();
        testsupport::settle();
        db().exec(u"DELETE FROM OUTP"_s);
        db().exec(u"DELETE FROM OPITEM"_s);
    }
}

TEST_F(OutputBoxes, UndoIsNeverHeldBackByAWrongDate)
{
    testsupport::RealMessageBoxes boxes;
    sales::output *w = newSaleFromMenu();
    ASSERT_TRUE(w);
    testsupport::retype(box(w, "tradedate"), u"0114.02.30"_s);
    testsupport::alt('U');
    EXPECT_TRUE(testsupport::waitFor([w] { return w->pcondflag() == framework::CondBrowsing; }));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(rows(u"OUTP"_s), 0);
}

TEST_F(OutputBoxes, HeaderBoxesTakeWhatTheirFieldsHoldAndEnterMovesOn)
{
    testsupport::RealMessageBoxes boxes;
    sales::output *w = newSaleFromMenu();
    ASSERT_TRUE(w);
    struct Case
    {
        const char *box;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {"recpno", u"AB12345678901"_s, u"AB12345678"_s},                      // C(10)
        {"remark", u"備註"_s.repeated(30), u"備註"_s.repeated(12) + u"備"_s}, // C(50): 25 Chinese characters
        {"exrate", u"3x2.1abc5"_s, u"32.15"_s},                               // N(10,4): no letters
        {"exrate", u"123456.78901"_s, u"12345.7890"_s},                       // five whole places, four decimals
        {"fgetkey2", u"客戶代號客戶"_s, u"客戶代號客"_s},                     // C(10) in Big5 bytes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
        QLineEdit *b = box(w, c.box);
        testsupport::retype(b, c.typed);
        EXPECT_EQ(b->text(), c.kept);
    }
    // The customer box is left blank again, which it lets through.
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    testsupport::key(Qt::Key_Delete);
    // Enter from the invoice number goes to the next box of the header, as Tab does.
    testsupport::retype(box(w, "recpno"), u"INV1"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_TRUE(testsupport::waitFor([w] { return testsupport::focused() && !box(w, "recpno")->hasFocus(); }));
    QWidget *afterEnter = testsupport::focused();
    testsupport::click(box(w, "recpno"));
    ASSERT_TRUE(testsupport::waitForFocus(u"recpno"_s));
    testsupport::key(Qt::Key_Tab);
    EXPECT_TRUE(testsupport::waitFor([&] { return testsupport::focused() == afterEnter; })) << "Enter and Tab agree";
    EXPECT_EQ(boxes.count(), 0);
    testsupport::alt('U');
}

} // namespace
