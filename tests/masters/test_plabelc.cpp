#include "labelfixture.h"

#include "engine/big5.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "framework/xbrowse.h"
#include "masters/plabelc.h"
#include "runtime/dates.h"
#include "runtime/settings.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using masters::plabbroc;
using masters::plabelc;

namespace {

class PlabelcTest : public labeltest::LabelTest
{
protected:
    void SetUp() override
    {
        LabelTest::SetUp();
        customer(u"C01"_s, u"甲公司"_s, u"台北市信義路1號"_s, u"100"_s);
        customer(u"C02"_s, u"乙公司"_s, u"台中市中港路2號"_s, u"400"_s);
        customer(u"C03"_s, u"丙公司"_s, u"台北市中山路3號"_s, u"104"_s);
        customer(u"C04"_s, u"丁公司"_s, u"高雄市中正路4號"_s, u"800"_s);
    }
    void customer(const QString &no, const QString &name, const QString &address, const QString &area)
    {
        add(u"CTM"_s, {{u"ctmno"_s, no},
                       {u"ctmname"_s, name},
                       {u"addressc"_s, address},
                       {u"addresss"_s, u"送"_s + no},
                       {u"attention"_s, u"王先生"_s},
                       {u"areano"_s, area},
                       {u"credit"_s, dec(50000, 0)}});
    }
    plabelc *open()
    {
        auto *w = qobject_cast<plabelc *>(framework::createWindow(u"plabelc"_s));
        EXPECT_TRUE(w && w->open({6, 2}));
        return w;
    }
    // Presses print; the list takes `edit` and OK.
    void print(plabelc *w, std::function<void(plabbroc *)> edit = {})
    {
        inModal<plabbroc>([edit](plabbroc *list) {
            if (edit)
                edit(list);
            list->okButton()->click();
        });
        w->bar()->button(u"prtbtn"_s)->click();
    }
};

TEST_F(PlabelcTest, PostalRangeWithAndWithoutAddressText)
{
    const struct
    {
        QString text, from, to;
        QStringList codes;
    } cases[] = {
        {u""_s, u""_s, u""_s, {u"C01"_s, u"C02"_s, u"C03"_s, u"C04"_s}},
        {u""_s, u""_s, u"400"_s, {u"C01"_s, u"C02"_s, u"C03"_s}}, // "至" alone limits from above
        {u""_s, u"104"_s, u""_s, {u"C02"_s, u"C03"_s, u"C04"_s}},
        {u""_s, u"101"_s, u"400"_s, {u"C02"_s, u"C03"_s}},
        {u"台北"_s, u""_s, u""_s, {u"C01"_s, u"C03"_s}},
        {u"台北"_s, u""_s, u"100"_s, {u"C01"_s, u"C03"_s}}, // with a text, "至" alone sets no limit
        {u"台北"_s, u"101"_s, u"200"_s, {u"C03"_s}},
        {u"中"_s, u""_s, u""_s, {u"C02"_s, u"C03"_s, u"C04"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.text + u'|' + c.from + u'|' + c.to).toStdString());
        outputs.clear();
        plabelc *w = open();
        w->addressText()->setText(c.text);
        w->postalFrom()->setText(c.from);
        w->postalTo()->setText(c.to);
        print(w);
        ASSERT_EQ(outputs.size(), 1);
        EXPECT_EQ(outputs[0].column(u"ctmno"_s), c.codes);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Counts in the list: 0 none, 3 three labels; a row left without a code is dropped; the delivery address
// is printed while the text was sought in the company address; formats go to their layouts.
TEST_F(PlabelcTest, CountsAddressKindAndFormats)
{
    plabelc *w = open();
    EXPECT_EQ(w->range()->xbeginno()->text().trimmed(), u"C01"_s);
    EXPECT_EQ(w->range()->xendno()->text().trimmed(), u"C04"_s);
    w->addressKind()->setValue(3);
    w->addressText()->setText(u"台北"_s);
    w->format()->setValue(3);
    print(w, [](plabbroc *list) {
        framework::CursorModel *m = list->browse()->model();
        m->setData(m->index(0, 2), QVariant(u"0"_s), Qt::EditRole);
        m->setData(m->index(1, 2), QVariant(u"3"_s), Qt::EditRole);
        list->browse()->appendRow();
    });
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].layout, u"lplabelm"_s);
    EXPECT_EQ(outputs[0].mode, 1);
    EXPECT_EQ(outputs[0].column(u"ctmno"_s), QStringList(3, u"C03"_s));
    EXPECT_EQ(outputs[0].column(u"addressc"_s), QStringList(3, u"送C03"_s));
    EXPECT_EQ(outputs[0].column(u"attention"_s), QStringList(3, u"王先生"_s));

    const struct
    {
        int format;
        QString layout;
    } formats[] = {{1, u"lplabelt"_s}, {2, u"lplabelc"_s}, {4, u"lplabelm1"_s}, {5, u"rppost"_s}};
    for (const auto &f : formats) {
        outputs.clear();
        w->format()->setValue(f.format);
        w->addressText()->clear();
        print(w);
        ASSERT_EQ(outputs.size(), 1);
        EXPECT_EQ(outputs[0].layout, f.layout);
        EXPECT_EQ(outputs[0].column(u"ctmno"_s).size(), 4);
    }
    EXPECT_EQ(outputs[0].values.value(u"nTotpage"_s).toInt(), 0);
    // Format 6 without its program.
    outputs.clear();
    w->format()->setValue(6);
    print(w);
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_EQ(m_ui.texts().value(0),
              u"W程序檔:"_s + QDir::toNativeSeparators(path(u"prg/plabelcset.js"_s)) + u" 未建立!"_s);
}

// Trading customers: once each from the sales in the period; none without any sale.
TEST_F(PlabelcTest, TradingCustomersOfThePeriod)
{
    plabelc *w = open();
    w->trading()->setChecked(true);
    EXPECT_EQ(m_ui.texts(), QStringList{u"W無銷貨資料,無法選取此功能"_s});
    EXPECT_FALSE(w->trading()->isChecked());
    m_ui.reset();
    for (int i = 1; i <= 5; ++i)
        add(u"OUTP"_s, {{u"tradeno"_s, u"S0%1"_s.arg(i)}, {u"ctmno"_s, u"C02"_s}, {u"tradedate"_s, QDate(2025, 3, i)}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"S10"_s}, {u"ctmno"_s, u"C04"_s}, {u"tradedate"_s, QDate(2025, 5, 1)}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"S11"_s}, {u"ctmno"_s, u"C09"_s}, {u"tradedate"_s, QDate(2025, 3, 9)}});
    w->trading()->setChecked(true);
    EXPECT_TRUE(w->trading()->isChecked());
    EXPECT_TRUE(w->period()->xbeginno()->isEnabled());
    w->range()->xendno()->setText(u"C09"_s);
    w->period()->xbeginno()->setText(runtime::dtoc(QDate(2025, 3, 1)));
    w->period()->xendno()->setText(runtime::dtoc(QDate(2025, 3, 31)));
    print(w);
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].column(u"ctmno"_s), (QStringList{u"C02"_s, u"C09"_s}));
    EXPECT_EQ(outputs[0].column(u"ctmname"_s), (QStringList{u"乙公司"_s, QString()}));
}

// The period is read as its boxes show it, in every date format: March holds C02's sales only.
TEST_F(PlabelcTest, ThePeriodIsReadInEachDateFormat)
{
    add(u"OUTP"_s, {{u"tradeno"_s, u"S01"_s}, {u"ctmno"_s, u"C02"_s}, {u"tradedate"_s, QDate(2025, 3, 5)}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"S02"_s}, {u"ctmno"_s, u"C04"_s}, {u"tradedate"_s, QDate(2025, 5, 1)}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"S03"_s}, {u"ctmno"_s, u"C03"_s}, {u"tradedate"_s, QDate(2025, 2, 28)}});
    for (const QString &format : {u"0"_s, u"1"_s, u"2"_s, u"3"_s}) {
        SCOPED_TRACE(format.toStdString());
        runtime::Settings::instance().setMark(u'1', 31, 1, format);
        outputs.clear();
        plabelc *w = open();
        w->trading()->setChecked(true);
        w->period()->xbeginno()->setText(runtime::dtoc(QDate(2025, 3, 1)));
        w->period()->xendno()->setText(runtime::dtoc(QDate(2025, 3, 31)));
        print(w);
        ASSERT_EQ(outputs.size(), 1);
        EXPECT_EQ(outputs[0].column(u"ctmno"_s), QStringList{u"C02"_s});
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// Format 6: the site program gets the label table as its work cursor, the letterhead and the TSC functions
// on the label port.
TEST_F(PlabelcTest, LabelProgramPrintsTheLabelTable)
{
    runtime::env()._xtitle = u"測試公司"_s;
    auto &s = runtime::Settings::instance();
    s.setMark(u'3', 28, 1, u"6"_s);
    s.setMark(u'3', 40, 50, u"LABEL1"_s.leftJustified(50));
    QFile prg(path(u"prg/plabelcset.js"_s));
    ASSERT_TRUE(prg.open(QIODevice::WriteOnly));
    prg.write("var c = work();\n"
              "openport('LABEL1');\n"
              "for (var ok = c.first(); ok && !c.eof(); ok = c.next()) {\n"
              "  setup('100','38','2','10','0','0','0');\n"
              "  barcode('1','1','39','40','0','0','2','4', c.field('ctmno').trim() + '/' + value('xTitle'));\n"
              "  printlabel('1','1');\n"
              "}\n"
              "closeport();\n");
    prg.close();
    plabelc *w = open();
    w->format()->setValue(6);
    w->range()->xendno()->setText(u"C02"_s);
    print(w);
    EXPECT_EQ(m_ui.texts(), QStringList());
    EXPECT_TRUE(outputs.isEmpty());
    ASSERT_EQ(port.jobs.size(), 2);
    EXPECT_TRUE(port.jobs[0].contains(engine::big5::encode(u"\"C01/測試公司\""_s)));
    EXPECT_TRUE(port.jobs[1].contains("\"C02/"));
}

} // namespace
