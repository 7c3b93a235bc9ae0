// The range panels of the report windows, on a report-like window over the goods and sales tables.

#include "documentfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "runtime/dates.h"

#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

// A report window with a period panel over the sales dates and a code panel over the goods codes; the goods
// table is open in the window's session in the order `order` ("" recno order).
class RangeWindow : public framework::stdforms
{
public:
    RangeWindow(engine::Database &db, QString order) : stdforms(u"testrange"_s), m_db(db), m_order(std::move(order))
    {
        setCaption(u"測試報表"_s);
        setPcondflag(framework::CondEditing);
        auto *layout = new QVBoxLayout(this);
        period = new framework::pchoice_x(this);
        period->xbeginno()->pdispvalue = 1;
        period->xendno()->pdispvalue = 2;
        period->xbeginno()->pdispselect = period->xendno()->pdispselect = u"OUTP"_s;
        period->xbeginno()->pdispkey = period->xendno()->pdispkey = u"tradedate"_s;
        codes = new framework::pchoice_w(this);
        codes->slabel1()->setText(u"貨品代號 從"_s);
        for (framework::bgetkey *b : {codes->xbeginno(), codes->xendno()}) {
            b->setPshowselect(u"goods"_s);
            b->setPshowkey(u"goodno"_s);
            b->setPshoworder(u"goodn"_s);
        }
        codes->xbeginno()->setPdispvalue(1);
        codes->xendno()->setPdispvalue(2);
        layout->addWidget(period);
        layout->addWidget(codes);
    }
    framework::pchoice_x *period;
    framework::pchoice_w *codes;

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        if (m_order != u"-"_s)
            session()->useTable(u"GOODS"_s, u"goods"_s)->setOrder(m_order);
    }

private:
    engine::Database &m_db;
    QString m_order;
};

class RangePanelTest : public doctest::DocumentTest
{
protected:
    RangeWindow *openRange(const QString &order = u"goodn"_s)
    {
        auto *w = new RangeWindow(db(), order);
        m_windows.push_back(w);
        EXPECT_TRUE(w->open());
        QCoreApplication::processEvents();
        return w;
    }
    void addGoods(const QStringList &codes)
    {
        for (const QString &c : codes)
            add(u"GOODS"_s, {{u"goodno"_s, c}});
    }
};

TEST_F(RangePanelTest, PrefillByTheOrderedTableAndTheExactQuery)
{
    addGoods({u"M500"_s, u"Z999"_s, u"A001"_s, u"C300"_s}); // stored out of order
    add(u"OUTP"_s, {{u"tradeno"_s, u"S1"_s}, {u"tradedate"_s, QDate(2025, 3, 7)}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"S2"_s}, {u"tradedate"_s, QDate(2024, 12, 31)}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"S3"_s}, {u"tradedate"_s, QDate(2025, 1, 15)}});
    struct Case
    {
        const char *name;
        const char16_t *mark61;
        QString order;
        QString begin, end;
    };
    const Case cases[] = {
        {"quick, ordered by the key", u"0", u"goodn"_s, u"A001"_s, u"Z999"_s},
        {"quick, in file order: the first and last rows", u"0", QString(), u"M500"_s, u"C300"_s},
        {"exact, whatever the order", u"1", QString(), u"A001"_s, u"Z999"_s},
        {"quick, alias not open: exact", u"0", u"-"_s, u"A001"_s, u"Z999"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runtime::Settings::instance().setMark(u'1', 61, 1, QString::fromUtf16(c.mark61));
        RangeWindow *w = openRange(c.order);
        EXPECT_EQ(w->codes->xbeginno()->text(), c.begin);
        EXPECT_EQ(w->codes->xendno()->text(), c.end);
        EXPECT_EQ(w->period->xbeginno()->text(), runtime::dtoc(QDate(2024, 12, 31)));
        EXPECT_EQ(w->period->xendno()->text(), runtime::dtoc(QDate(2025, 3, 7)));
        w->release();
    }
}

TEST_F(RangePanelTest, ARightClickCopiesTheLowerBoundIntoTheUpper)
{
    addGoods({u"A001"_s, u"Z999"_s});
    RangeWindow *w = openRange();
    QTest::mouseClick(w->codes->slabel2(), Qt::RightButton);
    EXPECT_EQ(w->codes->xendno()->text(), u"A001"_s);
    w->codes->xbeginno()->setText(u"B100"_s);
    QTest::mouseClick(w->codes->xendno(), Qt::RightButton);
    EXPECT_EQ(w->codes->xendno()->text(), u"B100"_s);
    w->codes->xbeginno()->setText(u"C200"_s);
    QTest::mouseClick(w->codes->slabel1(), Qt::RightButton);
    EXPECT_EQ(w->codes->xendno()->text(), u"C200"_s);

    w->period->xbeginno()->setText(u"2025/01/01"_s);
    w->period->xendno()->setText(u"2025/12/31"_s);
    QTest::mouseClick(w->period->xbeginno(), Qt::RightButton); // the lower box keeps its own right click
    EXPECT_EQ(w->period->xendno()->text(), u"2025/12/31"_s);
    QTest::mouseClick(w->period->slabel1(), Qt::RightButton);
    EXPECT_EQ(w->period->xendno()->text(), u"2025/01/01"_s);
}

TEST_F(RangePanelTest, EmptyTablesAndNoPrefill)
{
    for (const char16_t *mark : {u"0", u"1"}) {
        runtime::Settings::instance().setMark(u'1', 61, 1, QString::fromUtf16(mark));
        RangeWindow *w = openRange();
        EXPECT_EQ(w->codes->xbeginno()->text(), u" "_s);
        EXPECT_EQ(w->codes->xendno()->text(), u" "_s);
        EXPECT_EQ(w->period->xbeginno()->text(), runtime::dtoc(QDate()));
        EXPECT_EQ(w->period->xendno()->text(), runtime::dtoc(QDate()));
        w->release();
    }
    // pdispvalue 0: what the window set stays.
    addGoods({u"A001"_s});
    auto *w = new RangeWindow(db(), u"goodn"_s);
    m_windows.push_back(w);
    w->codes->xbeginno()->setPdispvalue(0);
    w->codes->xendno()->setPdispvalue(0);
    w->period->xbeginno()->pdispvalue = 0;
    w->period->xendno()->pdispvalue = 0;
    w->period->xbeginno()->setText(u"今天"_s);
    w->codes->xendno()->setText(u"ZZZ"_s);
    ASSERT_TRUE(w->open());
    EXPECT_EQ(w->period->xbeginno()->text(), u"今天"_s);
    EXPECT_EQ(w->codes->xendno()->text(), u"ZZZ"_s);
    EXPECT_EQ(w->codes->xbeginno()->text(), QString());
}

TEST_F(RangePanelTest, AnUnknownTableOrFieldIsNotQueried)
{
    EXPECT_FALSE(framework::fieldExtreme(u"GOODS; DROP TABLE GOODS"_s, u"goodno"_s, 1).isValid());
    EXPECT_FALSE(framework::fieldExtreme(u"GOODS"_s, u"goodno) FROM CTM --"_s, 2).isValid());
    EXPECT_TRUE(db().table(u"GOODS"_s));
}

TEST_F(RangePanelTest, TheOutputChoicePanel)
{
    auto *w = new framework::stdforms(u"testoutput"_s);
    m_windows.push_back(w);
    auto *p = new framework::pchoice_p(w);
    EXPECT_EQ(p->devset()->value(), 2);
    EXPECT_EQ(p->devset()->button(1)->text(), u"印表機"_s);
    EXPECT_EQ(p->devset()->button(3)->text(), u"檔  案"_s);
    EXPECT_EQ(p->goprnbtn()->text(), u"確 定"_s);
    int setups = 0;
    framework::pchoice_p::setPageSetup([&setups](QWidget *) { ++setups; });
    p->prnsetbtn()->click();
    framework::pchoice_p::setPageSetup({});
    EXPECT_EQ(setups, 1);
    ASSERT_TRUE(w->open());
    p->exitbtn()->click();
    EXPECT_TRUE(w->isReleased());
}

} // namespace
