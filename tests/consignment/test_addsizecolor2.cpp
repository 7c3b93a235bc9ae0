// The colour-by-size entry driven as the clerk drives it, from the counter return window's button: the matrix
// `addsizecolor2` with its group, size group, colour picker `coloradd`, quantities and price typed; the goods it
// makes, the return's lines and the stored return; a goods write that fails making none of the items.

#include "colourentryfixture.h"

#include "masters/seekwindows.h"

namespace colourtest {
namespace {

using cabinettest::enter;

class ColourEntry : public ColourEntryTest
{
protected:
    // The return window's lines with goods as "goods:quantity:list price:discount:unit price".
    static QStringList lines(upob *w)
    {
        framework::CursorModel *m = w->lineGrid()->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList f{m->value(r, u"goodno"_s).toString().trimmed()};
            if (f.front().isEmpty())
                continue;
            for (const char16_t *field : {u"tradeqty", u"saleprice", u"discrate", u"saleprice2"})
                f << testsupport::plainNumber(
                    database::rules::detail::number(m->value(r, QString::fromUtf16(field))).toString());
            out << f.join(u':');
        }
        return out;
    }
    std::string goods() { return stored(u"GOODS"_s, {u"goodno"_s, u"goodname"_s, u"listprice"_s}); }
    bool noWorkTables() { return QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty(); }
};

// The clerk's walk: the group brings its colour and its sizes, the picker adds a colour (chosen twice, one row),
// quantities and a price are typed, OK makes the missing goods and the lines; the matrix opens again and is
// cancelled; the return saved holds the lines.
TEST_F(ColourEntry, TheMatrixFromTheCounterReturnWindowCreatesGoodsAndLines)
{
    const std::string before = goods();
    upob *w = startColourReturn();
    ASSERT_TRUE(w);
    QStringList atOpening, afterGroup, afterPicker;
    QString sizeGroup, picked;
    pressColourButton([&](addsizecolor2 *m) {
        EXPECT_EQ(m->caption(), u"尺寸色盤選擇視窗"_s);
        atOpening = shownSizes(m);
        typeCode(m->groupBox(), u"A01"_s);
        sizeGroup = m->sizeGroupBox()->value().trimmed();
        afterGroup = shownSizes(m) + matrixRows(m);
        testsupport::Pending picker = testsupport::whenClassShown<coloradd>([&](coloradd *p) {
            pickColour(p, 0, 0); // BLU
            pickColour(p, 0, 1); // RED, already a row
            pickColour(p, 0, 0); // BLU again
            picked = p->codesBox()->value();
            testsupport::click(p->okButton());
        });
        testsupport::click(m->coloursButton());
        EXPECT_TRUE(picker.ran());
        afterPicker = matrixRows(m);
        // The matrix is the active window again once the picker is gone, as the desktop makes it.
        ASSERT_TRUE(testsupport::activate(m));
        typeQuantity(m, 0, 1, u"-1"_s); // RED S, on file: a line, never goods
        typeQuantity(m, 0, 2, u"2"_s);  // RED M
        typeQuantity(m, 1, 3, u"3"_s);  // BLU L
        testsupport::retype(m->priceBox()->text1(), u"150"_s);
        testsupport::click(m->okButton());
    });
    EXPECT_EQ(atOpening, (QStringList{u"尺寸1"_s, u"尺寸2"_s, u"尺寸3"_s})) << "8/115 shows three sizes";
    EXPECT_EQ(sizeGroup, u"SG1"_s);
    EXPECT_EQ(afterGroup, (QStringList{u"S"_s, u"M"_s, u"L"_s, u"RED:0,0,0"_s})) << "the colour of A01's goods";
    EXPECT_EQ(picked, u"BLU,RED,BLU,"_s);
    EXPECT_EQ(afterPicker, (QStringList{u"RED:0,0,0"_s, u"BLU:0,0,0"_s})) << "each colour once";

    EXPECT_EQ(goods(), before + " A01-RED-M:上衣-RED-M:150 A01-BLU-L:上衣-BLU-L:150")
        << "only the cells above 0 whose goods are missing make goods";
    // Priced by the return's rule (the list price), then every unit price the one typed.
    EXPECT_EQ(lines(w),
              (QStringList{u"A01-RED-S:-1:90:100:150"_s, u"A01-RED-M:2:150:100:150"_s, u"A01-BLU-L:3:150:100:150"_s}));
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"600"_s);
    EXPECT_TRUE(noWorkTables());

    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPITEM"_s, {u"upno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice2"_s}),
              "R00001:1:A01-RED-S:-1:150 R00001:2:A01-RED-M:2:150 R00001:3:A01-BLU-L:3:150");
}

// The matrix's own rules, by keys: OK refuses a blank group and a group not on file is refused; a group picked in
// its search window brings its colours and size group at once; a size group typed heads the columns; leaving the
// group box again starts the rows over; the picker's cancel changes nothing; cancel writes nothing back.
TEST_F(ColourEntry, TheGroupTheSizeGroupThePickerAndCancelByKeys)
{
    masters::registerSearchWindows();
    const std::string before = goods();
    upob *w = startColourReturn();
    ASSERT_TRUE(w);
    const int seen = boxes.count();
    QStringList afterPick, afterSizeGroup, typed, startedOver, afterPickerCancel;
    pressColourButton([&](addsizecolor2 *m) {
        testsupport::click(m->okButton());
        EXPECT_FALSE(m->isReleased()) << "OK without a group keeps the window";
        typeCode(m->groupBox(), u"A09"_s);
        // The group picked in seekgitem, from the text typed.
        testsupport::Pending search = testsupport::whenClassShown<masters::seekmaster>([](masters::seekmaster *s) {
            EXPECT_EQ(s->caption(), u"貨組選擇視窗"_s);
            testsupport::key(Qt::Key_Return);
        });
        testsupport::retype(m->groupBox()->text1(), u"A0"_s);
        QTest::mouseDClick(m->groupBox()->text1(), Qt::LeftButton);
        EXPECT_TRUE(search.ran());
        ASSERT_TRUE(testsupport::activate(m));
        afterPick = QStringList{m->groupBox()->value().trimmed(), m->sizeGroupBox()->value().trimmed()} + matrixRows(m);
        typeCode(m->sizeGroupBox(), u"SG2"_s);
        afterSizeGroup = shownSizes(m);
        typeQuantity(m, 0, 1, u"5"_s);
        typed = matrixRows(m);
        typeCode(m->groupBox(), u"A01"_s);
        startedOver = matrixRows(m) + shownSizes(m);
        testsupport::Pending picker = testsupport::whenClassShown<coloradd>([&](coloradd *p) {
            pickColour(p, 0, 2); // WHT
            pickColour(p, 0, 5); // an empty slot
            testsupport::click(p->quitButton());
        });
        testsupport::click(m->coloursButton());
        EXPECT_TRUE(picker.ran());
        ASSERT_TRUE(testsupport::activate(m));
        afterPickerCancel = matrixRows(m);
        typeQuantity(m, 0, 2, u"4"_s);
        testsupport::click(m->quitButton());
    });
    ASSERT_TRUE(boxes.waitForBoxes(seen + 2));
    EXPECT_EQ(boxes.texts().mid(seen, 2), (QStringList{u"請輸入貨組代號"_s, u"此資料不在檔內"_s}));
    EXPECT_EQ(afterPick, (QStringList{u"A01"_s, u"SG1"_s, u"RED:0,0,0"_s}));
    EXPECT_EQ(afterSizeGroup, (QStringList{u"F"_s})) << "the size group typed heads the columns";
    EXPECT_EQ(typed, (QStringList{u"RED:5,0,0"_s, u":0,0,0"_s})) << "Enter past the one size opens a row below";
    EXPECT_EQ(startedOver, (QStringList{u"RED:0,0,0"_s, u"S"_s, u"M"_s, u"L"_s}))
        << "leaving the group again drops the quantities typed";
    EXPECT_EQ(afterPickerCancel, (QStringList{u"RED:0,0,0"_s}));
    EXPECT_EQ(goods(), before);
    EXPECT_TRUE(lines(w).isEmpty()) << "cancel makes no line";
    EXPECT_TRUE(noWorkTables());
}

// Without a size group the sizes are "尺寸1" …: the goods made and the lines carry those names; no price typed
// leaves the list price 0 and the return's own prices.
TEST_F(ColourEntry, WithoutASizeGroupTheSizesAreNamedByNumber)
{
    upob *w = startColourReturn();
    ASSERT_TRUE(w);
    pressColourButton([&](addsizecolor2 *m) {
        typeCode(m->groupBox(), u"A02"_s);
        EXPECT_TRUE(m->sizeGroupBox()->value().trimmed().isEmpty());
        EXPECT_TRUE(matrixRows(m).isEmpty()) << "A02 has no goods yet";
        testsupport::clickCell(m->matrix()->grid1(), 0, 0);
        enter(u"WHT"_s);
        EXPECT_EQ(m->matrix()->model()->text(0, 1), u"白"_s);
        typeQuantity(m, 0, 2, u"4"_s);
        testsupport::click(m->okButton());
    });
    EXPECT_NE(stored(u"GOODS"_s, {u"goodno"_s, u"goodname"_s, u"listprice"_s}).find("A02-WHT-尺寸2:褲子-WHT-尺寸2:0"),
              std::string::npos);
    EXPECT_EQ(lines(w), (QStringList{u"A02-WHT-尺寸2:4:0:100:0"_s}));
}

// A goods write that fails part-way: "新增失敗", none of the items stored, the window closes as after OK and the
// return still gets its lines. The colours come from the caller's default list (8/158 "1").
TEST_F(ColourEntry, AFailedGoodsWriteStoresNoneOfTheItems)
{
    mark(u'8', 158, u"1"_s);
    mark(u'8', 117, u"RED,BLU"_s.leftJustified(40));
    ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER refuse_blu BEFORE INSERT ON GOODS WHEN NEW.goodno = 'A01-BLU-M' "
                          u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    const std::string before = goods();
    upob *w = startColourReturn();
    ASSERT_TRUE(w);
    const int seen = boxes.count();
    pressColourButton([&](addsizecolor2 *m) {
        EXPECT_EQ(matrixRows(m), (QStringList{u"RED:0,0,0"_s, u"BLU:0,0,0"_s})) << "the default colours";
        typeCode(m->groupBox(), u"A01"_s);
        EXPECT_EQ(matrixRows(m), (QStringList{u"RED:0,0,0"_s, u"BLU:0,0,0"_s})) << "8/158 is not \"2\"";
        typeQuantity(m, 0, 2, u"1"_s); // RED M, made first
        typeQuantity(m, 1, 2, u"2"_s); // BLU M, refused
        testsupport::click(m->okButton());
    });
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last(), u"新增失敗"_s);
    EXPECT_EQ(goods(), before) << "the item made before the failure is rolled back";
    EXPECT_EQ(lines(w), (QStringList{u"A01-RED-M:1:0:100:0"_s, u"A01-BLU-M:2:0:100:0"_s}));
    ASSERT_TRUE(db().exec(u"DROP TRIGGER refuse_blu"_s));
}

} // namespace
} // namespace colourtest
