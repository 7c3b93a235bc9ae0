#include "labelfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/programeditor.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/xbrowse.h"
#include "masters/penvelop.h"
#include "masters/plabelc.h"

#include "runtime/dates.h"
#include <QFileInfo>

#include <QPushButton>

using namespace Qt::StringLiterals;
using masters::penvelop;
using masters::penvelopc;

namespace {

class PenvelopTest : public labeltest::LabelTest
{
protected:
    void SetUp() override
    {
        LabelTest::SetUp();
        for (const auto &[no, name] :
             {std::pair{u"C01"_s, u"甲公司"_s}, std::pair{u"C02"_s, u"乙公司"_s}, std::pair{u"C03"_s, u"丙公司"_s}})
            add(u"CTM"_s, {{u"ctmno"_s, no},
                           {u"ctmname"_s, name},
                           {u"attention"_s, u"王大明"_s},
                           {u"addressc"_s, u"台北市"_s + name},
                           {u"areano"_s, u"100"_s}});
        sale(u"S1"_s, u"C02"_s, u"1403"_s);
        sale(u"S2"_s, u"C02"_s, u"1403"_s);
        sale(u"S3"_s, u"C01"_s, u"1403"_s);
        sale(u"S4"_s, u"C03"_s, u"1402"_s);
        sale(u"S5"_s, u"C09"_s, u"1403"_s); // a code not on file
    }
    void sale(const QString &no, const QString &ctm, const QString &month)
    {
        add(u"OUTP"_s, {{u"tradeno"_s, no}, {u"ctmno"_s, ctm}, {u"monthsec"_s, month}});
    }
    penvelop *open()
    {
        auto *w = qobject_cast<penvelop *>(framework::createWindow(u"penvelop"_s));
        EXPECT_TRUE(w && w->open({14, 79}));
        return w;
    }
};

TEST_F(PenvelopTest, OneEnvelopePerBilledCustomerToTheAccountsDepartment)
{
    penvelop *w = open();
    EXPECT_EQ(w->month()->text(), runtime::getdebtm(31, runtime::env()._xtoday));
    w->month()->setText(u"1403"_s);
    w->range()->xendno()->setText(u"C09"_s);
    QStringList listed;
    inModal<penvelopc>([&listed](penvelopc *list) {
        engine::Cursor *v = list->browse()->model()->cursor();
        for (bool ok = v->first(); ok && !v->eof(); ok = v->next())
            listed << v->text(u"ctmno"_s) + u' ' + v->text(u"attention"_s);
        list->browse()->scmdbtn1()->click(); // a blank row at the end, dropped before printing
        list->okButton()->click();
    });
    w->bar()->button(u"prvbtn"_s)->click();
    EXPECT_EQ(listed, (QStringList{u"C01 會計部"_s, u"C02 會計部"_s, u"C09 會計部"_s}));
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].layout, u"rpenvelop"_s);
    EXPECT_EQ(outputs[0].mode, 2);
    EXPECT_EQ(outputs[0].values.value(u"nTotpage"_s).toInt(), -1);
    EXPECT_EQ(outputs[0].column(u"ctmno"_s), (QStringList{u"C01"_s, u"C02"_s, u"C09"_s}));
    EXPECT_EQ(outputs[0].column(u"ctmname"_s), (QStringList{u"甲公司"_s, u"乙公司"_s, QString()}));
}

// A blank month, a month nobody was billed in (a deleted sale does not count), a quit list: nothing.
TEST_F(PenvelopTest, NothingToPrint)
{
    db().exec(u"DELETE FROM OUTP WHERE tradeno = 'S4'"_s);
    penvelop *w = open();
    for (const QString &month : {QString(), u"1402"_s, u"1312"_s}) {
        w->month()->setText(month);
        w->bar()->button(u"prtbtn"_s)->click();
    }
    w->month()->setText(u"1403"_s);
    inModal<penvelopc>([](penvelopc *list) { list->quitButton()->click(); });
    w->bar()->button(u"prtbtn"_s)->click();
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_EQ(m_ui.texts(), QStringList());
}

} // namespace

namespace {

// The adjustment windows open from the print bar's adjust button with the print window's name: the layout
// of the chosen paper format, the opening program (named when missing) and the export program.
TEST_F(PenvelopTest, AdjustmentWindowsEditLayoutsAndPrograms)
{
    QStringList edited;
    framework::setProgramEditor([&edited](const QString &file) {
        edited << QFileInfo(file).fileName();
        return true;
    });
    auto *w = qobject_cast<masters::plabelc *>(framework::createWindow(u"plabelc"_s));
    ASSERT_TRUE(w && w->open({6, 2}));
    QString name;
    inModal<framework::stdforms>([&name](framework::stdforms *adj) {
        name = adj->pfuture2();
        auto *items = adj->findChild<framework::opkey *>(u"opkey1"_s);
        auto *formats = adj->findChild<framework::opkey *>(u"opkey2"_s);
        QPushButton *ok = nullptr;
        for (QPushButton *b : adj->findChildren<QPushButton *>())
            if (b->text() == u"確定"_s)
                ok = b;
        ASSERT_TRUE(items && formats && ok);
        formats->setValue(5);
        ok->click();
        formats->setValue(4);
        ok->click();
        items->setValue(2);
        ok->click();
        adj->release();
    });
    w->bar()->button(u"prgsetbtn"_s)->click();
    framework::setProgramEditor({});
    EXPECT_EQ(name, u"plabelc"_s);
    EXPECT_EQ(edited, (QStringList{u"rppost.json"_s, u"lplabelm1.json"_s}));
    EXPECT_EQ(m_ui.texts().value(0),
              u"S欄位名稱調整檔("_s + QDir::toNativeSeparators(path(u"prg/scr_plabelc.js"_s)) + u"),不存在"_s);
}

} // namespace
