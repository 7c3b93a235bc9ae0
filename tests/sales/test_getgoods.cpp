// The goods query of a document line: item number, barcode, kind and name part in that precedence, whole-width
// matches for the first two, the goods list only for two or more matches of a kind or a name.

#include "goodspicksfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "sales/getgoods.h"

namespace pickstest {
namespace {

class GetGoodsTest : public PicksTest
{
protected:
    void SetUp() override
    {
        PicksTest::SetUp();
        add(u"GKIND"_s, {{u"kindno"_s, u"K1"_s}, {u"line_no"_s, u"01"_s}});
        add(u"GKIND"_s, {{u"kindno"_s, u"K2"_s}, {u"line_no"_s, u"02"_s}});
        add(u"GKIND"_s, {{u"kindno"_s, u"K3"_s}, {u"line_no"_s, u"03"_s}});
        // Stored out of code order, so the stored order, the code order and the name order differ.
        goods(u"G03"_s, u"乙螺絲"_s, "1", "0", "0",
              {{u"kindno"_s, u"K1"_s}, {u"sgoodno"_s, u"SUP-100"_s}, {u"gbarcode"_s, u"4710001"_s}});
        goods(u"G01"_s, u"甲螺絲"_s, "1", "0", "0",
              {{u"kindno"_s, u"K1"_s}, {u"sgoodno"_s, u"SUP-100"_s}, {u"gbarcode"_s, u"4710002"_s}});
        goods(u"G02"_s, u"丙螺帽%"_s, "1", "0", "0",
              {{u"kindno"_s, u"K2"_s}, {u"sgoodno"_s, u"SUP-1"_s}, {u"gbarcode"_s, u"4710001"_s}});
        add(u"OUTP"_s, {{u"tradeno"_s, u"S001"_s}, {u"ctmno"_s, u"C001"_s}});
    }
    // Opens the query from the host as the line grid does, fills the boxes, presses OK and, when the goods
    // list opens, picks `listRow` in it (-1: quits it); returns the chosen code ("" for none) and the list.
    struct Outcome
    {
        QString code;
        QStringList listed; // the goods list's codes, when it opened
    };
    Outcome query(const sales::GoodsQuery &q, int listRow, bool expectList)
    {
        HostWindow *host = m_host ? m_host : (m_host = openHost(false, u"S001"_s));
        Outcome out;
        whenOpen<sales::getgoods>([&, q, listRow](sales::getgoods *d) {
            if (!q.itemNo.isEmpty())
                testsupport::retype(d->itemNoBox(), q.itemNo, testsupport::Reach::Focus);
            if (!q.barcode.isEmpty())
                testsupport::retype(d->barcodeBox(), q.barcode, testsupport::Reach::Focus);
            if (!q.kind.isEmpty())
                d->kindBox()->setCurrentText(q.kind);
            if (!q.name.isEmpty())
                testsupport::retype(d->nameBox(), q.name, testsupport::Reach::Focus);
            if (expectList)
                whenOpen<sales::lookgetg>([&, listRow](sales::lookgetg *list) {
                    framework::CursorModel *m = list->showgrid1()->model();
                    for (int r = 0; r < m->rowCount(); ++r)
                        out.listed << m->index(r, 0).data().toString();
                    if (listRow < 0) {
                        QTest::mouseClick(list->showgrid1()->command2(), Qt::LeftButton);
                        return;
                    }
                    list->showgrid1()->grid1()->activateCell(listRow, 1);
                    QTest::mouseClick(list->showgrid1()->command1(), Qt::LeftButton);
                });
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        out.code = sales::queryGoods(host, u"C001"_s).value_or(QString());
        EXPECT_EQ(host->session()->variable(u"cSelctmno"_s).toString(), u"C001      "_s);
        EXPECT_EQ(host->session()->variable(u"cSelgoodno"_s).toString().size(), 20);
        return out;
    }
    HostWindow *m_host = nullptr;
};

TEST(GoodsCriterion, TheFirstFilledBoxCounts)
{
    struct Case
    {
        sales::GoodsQuery q;
        sales::GoodsCriterion expected;
    } cases[] = {
        {{u"A"_s, u"B"_s, u"K"_s, u"N"_s}, sales::GoodsCriterion::ItemNo},
        {{u"  "_s, u"B"_s, u"K"_s, u"N"_s}, sales::GoodsCriterion::Barcode},
        {{{}, {}, u"K"_s, u"N"_s}, sales::GoodsCriterion::Kind},
        {{{}, {}, u" "_s, u"N"_s}, sales::GoodsCriterion::Name},
        {{u" "_s, u" "_s, u" "_s, u" "_s}, sales::GoodsCriterion::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(int(sales::goodsCriterion(c.q)), int(c.expected));
}

TEST_F(GetGoodsTest, PrecedenceAndMatches)
{
    struct Case
    {
        const char *name;
        sales::GoodsQuery q;
        int listRow;
        const char16_t *code;
        const char16_t *listed;
    } cases[] = {
        // The item number matches its whole width, the first in stored order; a part finds nothing.
        {"item number", {u"SUP-100"_s, {}, {}, {}}, 0, u"G03", u""},
        {"part of an item number", {u"SUP-10"_s, {}, {}, {}}, 0, u"", u""},
        {"item number shorter", {u"SUP-1"_s, {}, {}, {}}, 0, u"G02", u""},
        {"barcode, first stored", {{}, u"4710001"_s, {}, {}}, 0, u"G03", u""},
        {"part of a barcode", {{}, u"471000"_s, {}, {}}, 0, u"", u""},
        // A text wider than its field, whose first bytes are a barcode or kind on file, finds nothing.
        {"barcode wider than its field", {{}, u"4710001"_s.leftJustified(25) + u"9"_s, {}, {}}, 0, u"", u""},
        {"kind wider than its field", {{}, {}, u"K2"_s.leftJustified(10) + u"X"_s, {}}, 0, u"", u""},
        // One kind with one goods fills at once; with two the list in code order.
        {"kind of one", {{}, {}, u"K2"_s, {}}, 0, u"G02", u""},
        {"kind of two", {{}, {}, u"K1"_s, {}}, 1, u"G03", u"G01 G03"},
        {"kind of none", {{}, {}, u"K3"_s, {}}, 0, u"", u""},
        // A name part: the list in name order; one match at once; pattern characters match themselves.
        {"name of two", {{}, {}, {}, u" 螺絲 "_s}, 1, u"G01", u"G03 G01"},
        {"name of one", {{}, {}, {}, u"螺帽"_s}, 0, u"G02", u""},
        {"percent sign", {{}, {}, {}, u"%"_s}, 0, u"G02", u""},
        {"underscore", {{}, {}, {}, u"_"_s}, 0, u"", u""},
        {"name longer than the field", {{}, {}, {}, QString(41, u'螺')}, 0, u"", u""},
        {"quit the list", {{}, {}, {}, u"螺絲"_s}, -1, u"", u"G03 G01"},
        {"nothing typed", {}, 0, u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = query(c.q, c.listRow, *c.listed != u'\0');
        EXPECT_EQ(out.code, QString::fromUtf16(c.code));
        EXPECT_EQ(out.listed.join(u' '), QString::fromUtf16(c.listed));
        // The query dialog does not come back after its list.
        EXPECT_FALSE(openDialog<sales::getgoods>());
    }
}

TEST_F(GetGoodsTest, OneBoxDisablesTheOthersAndQuitChoosesNothing)
{
    HostWindow *host = openHost(false, u"S001"_s);
    whenOpen<sales::getgoods>([](sales::getgoods *d) {
        EXPECT_EQ(d->windowTitle(), u"貨品資料查詢選擇"_s);
        EXPECT_EQ(d->pcondflag(), int(framework::CondEditing));
        EXPECT_EQ(d->kindBox()->count(), 4); // blank, K1, K2, K3
        const QList<QWidget *> boxes{d->itemNoBox(), d->barcodeBox(), d->kindBox(), d->nameBox()};
        auto enabled = [&] {
            QString s;
            for (QWidget *w : boxes)
                s += w->isEnabled() ? u'1' : u'0';
            return s;
        };
        testsupport::retype(d->barcodeBox(), u"47"_s, testsupport::Reach::Focus);
        EXPECT_EQ(enabled(), u"0100"_s);
        testsupport::retype(d->barcodeBox(), u"  "_s, testsupport::Reach::Focus);
        EXPECT_EQ(enabled(), u"1111"_s);
        d->kindBox()->setCurrentText(u"K1"_s);
        EXPECT_EQ(enabled(), u"0010"_s);
        d->kindBox()->setCurrentIndex(0);
        EXPECT_EQ(enabled(), u"1111"_s);
        testsupport::retype(d->nameBox(), u"螺"_s, testsupport::Reach::Focus);
        EXPECT_EQ(enabled(), u"0001"_s);
        QTest::mouseClick(d->quitButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(sales::queryGoods(host, u"C001"_s));
    EXPECT_EQ(host->session()->variable(u"cSelgoodno"_s).toString(), QString(20, u' '));
    // Browsing: the right click does nothing.
    host->setPcondflag(framework::CondBrowsing);
    EXPECT_FALSE(sales::queryGoods(host, u"C001"_s));
    EXPECT_FALSE(openDialog<sales::getgoods>());
}

} // namespace
} // namespace pickstest
