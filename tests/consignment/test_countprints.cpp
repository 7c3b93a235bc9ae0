// The counter count's prints opened as the count window opens them (in its session, with the count number):
// the stored count with its goods, the sheet preset to "實盤表", "S無資料", the shortfall matrix by colour and size
// with its negative cells and more than fourteen sizes, the data export and the opener's rights.

#include "consignmentwindowfixture.h"

#include "consignment/ctmgckrules.h"
#include "consignment/pctmgck.h"
#include "documents/adjustwindows.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "support/printrows.h"
#include "support/toolbox.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace Qt::StringLiterals;
using consignment::pctmgck;
using framework::stdforms;
using testsupport::num;
using testsupport::printRows;
using testsupport::whenOpen;

const QStringList kLayouts{u"rpctmgck"_s, u"rpctmgck2"_s, u"rpctmgckcor"_s};

// The count window as its prints see it: a private session with the count's views open, opened from the menu
// (pad 9, bar 35) so that its rights are the user's rights there.
class CountHost : public stdforms
{
public:
    explicit CountHost(engine::Database &db) : stdforms(u"ctmgck"_s), m_db(db) {}

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        consignment::counterCountViews(*session());
        for (const char16_t *t : {u"CTM", u"GOODS"})
            session()->useTable(QString::fromUtf16(t));
    }

private:
    engine::Database &m_db;
};

class CountPrints : public consignmenttest::ConsignmentWindowTest
{
protected:
    void SetUp() override
    {
        ConsignmentWindowTest::SetUp();
        testsupport::useProgramFolder(m_program, {"tmp", "prg", "rpt"});
        for (const QString &f : kLayouts)
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + f + u".json"_s,
                        m_program.filePath(u"rpt/"_s + f + u".json"_s));
        framework::setDesktopOpener([this](const QString &f) {
            m_opened << f;
            return true;
        });
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s},
                       {u"ctmname"_s, u"甲商行"_s},
                       {u"tel1"_s, u"02-2345678"_s},
                       {u"attention"_s, u"王經理"_s}});
        for (const char *g : {"G1|螺絲|40", "G2|螺帽|7.5"}) {
            const QStringList p = QString::fromUtf8(g).split(u'|');
            add(u"GOODS"_s,
                {{u"goodno"_s, p[0]}, {u"goodname"_s, p[1]}, {u"cost"_s, num(p[2].toLatin1().constData())}});
        }
    }
    void TearDown() override
    {
        framework::setDesktopOpener({});
        closeHost();
        ConsignmentWindowTest::TearDown();
    }

    struct Line
    {
        QString goodno;
        QByteArray qtya, qtyb;
        QByteArray oprice = "85";
        QByteArray cost = "30";
    };
    // A count stored straight into CTMGCHK (without a header when `ctmno` is empty) and CGKITEM, lines in order.
    void addCount(const QString &ctmgkno, const QString &ctmno, const std::vector<Line> &lines)
    {
        if (!ctmno.isEmpty())
            add(u"CTMGCHK"_s, {{u"ctmgkno"_s, ctmgkno},
                               {u"ctmno"_s, ctmno},
                               {u"datadate"_s, QDate(2026, 3, 10)},
                               {u"remark"_s, u"月底盤點"_s}});
        int n = 0;
        for (const Line &l : lines)
            add(u"CGKITEM"_s, {{u"ctmgkno"_s, ctmgkno},
                               {u"ctmno"_s, ctmno},
                               {u"line_no"_s, ++n},
                               {u"goodno"_s, l.goodno},
                               {u"qtya"_s, num(l.qtya.constData())},
                               {u"qtyb"_s, num(l.qtyb.constData())},
                               {u"price"_s, num("100")},
                               {u"oprice"_s, num(l.oprice.constData())},
                               {u"cost"_s, num(l.cost.constData())}});
    }
    // The count window on count `ctmgkno`, opened from the menu.
    CountHost *openHost(const QString &ctmgkno)
    {
        m_host = new CountHost(db());
        EXPECT_TRUE(m_host->open({9, 35}));
        engine::ViewCursor *h = m_host->session()->viewCursor(u"ctmgchk_v"_s);
        h->requery();
        h->locate(u"ctmgkno"_s, ctmgkno);
        m_host->session()->viewCursor(u"cgkitem_v"_s)->requery();
        m_host->session()->setVariable(u"cCtmgkno"_s, ctmgkno);
        return m_host;
    }
    // Opens print `name` with the count number from the count window (opened on that count unless it is open), as
    // its print button does; `user` acts on the print, which is closed after it.
    void print(const QString &name, const QString &ctmgkno, const std::function<void(pctmgck *)> &user)
    {
        CountHost *host = m_host ? m_host.data() : openHost(ctmgkno);
        bool opened = false;
        whenOpen(name, [&](stdforms *f) {
            opened = true;
            auto *p = qobject_cast<pctmgck *>(f);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->session(), host->session());
            user(p);
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        framework::callDialog(name, {ctmgkno}, host);
        EXPECT_TRUE(opened) << name.toStdString();
    }
    // Presses the preview button and closes the preview when it opens; false when none opened.
    bool preview(pctmgck *p)
    {
        bool shown = false;
        testsupport::Pending wait = whenOpen(u"rptview"_s, [&shown](stdforms *v) {
            shown = true;
            v->findChild<QPushButton *>(u"exitbtn"_s)->click();
        });
        QTest::mouseClick(p->printBar()->button(u"prvbtn"_s), Qt::LeftButton);
        if (!shown)
            wait.cancel();
        return shown;
    }
    // Clicks the option's round box, as the user does.
    static void choose(pctmgck *p, int type)
    {
        QRadioButton *b = p->typeChoice()->button(type);
        testsupport::click(b, QPoint(6, b->height() / 2));
        EXPECT_EQ(p->typeChoice()->value(), type);
    }
    static QString value(pctmgck *p, const QString &name)
    {
        const QVariant v = p->lastValues().value(name);
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(u"yyyy-MM-dd");
        if (v.userType() == qMetaTypeId<engine::Decimal>())
            return testsupport::plainNumber(v.value<engine::Decimal>().toString());
        return v.toString().trimmed();
    }
    void closeHost()
    {
        if (m_host)
            m_host->release();
        m_host = nullptr;
    }
    bool workTablesGone() { return QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty(); }

    QPointer<CountHost> m_host;
    QStringList m_opened;
};

// Preset "實盤表": the stored lines in stored order with their goods' names and costs beside their own; a goods
// missing prints with an empty name and cost; "預盤表" takes the other layout; the bar has the count window's rights.
TEST_F(CountPrints, TheCountSheetPrintsTheStoredLinesWithTheirGoods)
{
    runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s); // login on
    runtime::env().setUr(9, 35, u"1111011111"_s);               // no printer set-up in the count window
    addCount(u"K1"_s, u"C001"_s, {{u"G2"_s, "5", "3"}, {u"NOSUCH"_s, "2", "4"}, {u"G1"_s, "1", "1", "90", "35"}});
    addCount(u"K2"_s, u"C001"_s, {{u"G1"_s, "9", "9"}});
    CountHost *host = openHost(u"K1"_s);
    // What the window holds unsaved is not printed.
    host->session()->viewCursor(u"cgkitem_v"_s)->setValue(u"qtyb"_s, num("0"));

    const QStringList fields{u"goodno"_s, u"goodname"_s, u"qtya"_s, u"qtyb"_s, u"oprice"_s, u"cost"_s, u"gcost"_s};
    print(u"pctmgck"_s, u"K1"_s, [&](pctmgck *p) {
        EXPECT_EQ(p->caption(), u"客戶盤點列印"_s);
        EXPECT_EQ(p->numberBox()->value().trimmed(), u"K1"_s);
        EXPECT_FALSE(p->numberBox()->isEnabled());
        EXPECT_EQ(p->typeChoice()->value(), 2);
        EXPECT_TRUE(p->printBar()->button(u"prtsetbtn"_s)->isHidden()) << "the count window's rights";
        EXPECT_FALSE(p->printBar()->button(u"exportbtn"_s)->isHidden());
        ASSERT_TRUE(preview(p)) << ui.texts().join(u'|').toStdString();
        EXPECT_EQ(p->lastLayout(), u"rpctmgck2"_s);
        EXPECT_EQ(printRows(p->lastTable(), fields),
                  (QStringList{u"G2 螺帽 5 3 85 30 7.5"_s, u"NOSUCH  2 4 85 30 0"_s, u"G1 螺絲 1 1 90 35 40"_s}));
        const std::pair<const char *, QString> values[] = {
            {"cCtmgkno", u"K1"_s},        {"ldTradedate", u"2026-03-10"_s},
            {"lcRem", u"月底盤點"_s},     {"lcCtmno", u"C001"_s},
            {"lcCtmname", u"甲商行"_s},   {"lcTel1", u"02-2345678"_s},
            {"lcAttention", u"王經理"_s}, {"cQtydec", u"0"_s}};
        for (const auto &[name, expected] : values)
            EXPECT_EQ(value(p, QString::fromLatin1(name)), expected) << name;
        choose(p, 1);
        ASSERT_TRUE(preview(p));
        EXPECT_EQ(p->lastLayout(), u"rpctmgck"_s);
        EXPECT_EQ(p->lastTable().rows.size(), 3u);
    });
    EXPECT_TRUE(workTablesGone());
}

// Lines whose count header is missing still print, with an empty date, remark and customer; a count without
// lines has no data, except for the shortfall matrix, which prints its layout with no rows.
TEST_F(CountPrints, NoLinesIsNoDataButTheMatrixPrintsEmpty)
{
    addCount(u"K0"_s, u"C001"_s, {});
    addCount(u"K9"_s, QString(), {{u"G1"_s, "4", "1"}});
    const struct
    {
        const char *window, *number;
        int type;
        bool printed;
    } cases[] = {
        {"pctmgck", "K0", 2, false},   {"pctmgck", "K0", 1, false}, {"pctmgckcor", "K0", 2, false},
        {"pctmgckcor", "K0", 1, true}, {"pctmgck", "K9", 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.number + " " + std::to_string(c.type));
        ui.reset();
        print(QString::fromLatin1(c.window), QString::fromLatin1(c.number), [&](pctmgck *p) {
            choose(p, c.type);
            EXPECT_EQ(preview(p), c.printed);
            EXPECT_EQ(ui.texts().contains(u"S無資料"_s), !c.printed) << ui.texts().join(u'|').toStdString();
            if (c.printed && QString::fromLatin1(c.number) == u"K9"_s) {
                EXPECT_EQ(p->lastTable().rows.size(), 1u);
                for (const char *name : {"ldTradedate", "lcRem", "lcCtmno", "lcCtmname"})
                    EXPECT_EQ(value(p, QString::fromLatin1(name)), QString()) << name;
            }
        });
        closeHost();
    }
}

// The matrix: one row per group and colour in key order, a column per shown size in ascending order; each cell the
// shortfall, negative when more was counted than the book held; qtya and qtyb of the row's first line; nTotq1 the
// total shortfall; the group and the key cut to their fields. Separator 7/378.
TEST_F(CountPrints, TheMatrixPrintsTheShortfallBySizeNegativeToo)
{
    runtime::Settings::instance().setMark(u'7', 378, 1, u"/"_s);
    addCount(u"K1"_s, u"C001"_s,
             {{u"A01/RED/S"_s, "5", "3"},
              {u"A01/RED/M"_s, "1", "4"},
              {u"A01/BLU/S"_s, "2", "0"},
              {u"A01/RED/L"_s, "3", "3"},
              {u"ABCDEFGHIJKL/RED/S"_s, "1", "0"}});
    print(u"pctmgckcor"_s, u"K1"_s, [&](pctmgck *p) {
        EXPECT_EQ(p->typeChoice()->value(), 2);
        choose(p, 1);
        ASSERT_TRUE(preview(p)) << ui.texts().join(u'|').toStdString();
        EXPECT_EQ(p->lastLayout(), u"rpctmgckcor"_s);
        EXPECT_EQ(printRows(p->lastTable(),
                            {u"citemno"_s, u"itemno"_s, u"mcolor"_s, u"goodno"_s, u"sizeq1"_s, u"sizeq2"_s, u"sizeq3"_s,
                             u"sizeq4"_s, u"tradeqty"_s, u"saleprice"_s, u"qtya"_s, u"qtyb"_s, u"stno"_s}),
                  (QStringList{u"A01/BLU A01 BLU A01/BLU/S 0 0 2 0 2 0 2 0 "_s,
                               u"A01/RED A01 RED A01/RED/S 0 -3 2 0 -1 0 5 3 "_s,
                               u"ABCDEFGHIJKL/RE ABCDEFGHIJ RED ABCDEFGHIJKL/RED/S 0 0 1 0 1 0 1 0 "_s}));
        EXPECT_EQ(value(p, u"lcSize1"_s), u"L"_s);
        EXPECT_EQ(value(p, u"lcFs3"_s), u"S"_s);
        EXPECT_EQ(value(p, u"lcFs4"_s), QString());
        EXPECT_EQ(value(p, u"nTotq1"_s), u"2"_s);
        EXPECT_EQ(value(p, u"nTotm1"_s), u"0"_s);
        EXPECT_EQ(value(p, u"lcCtmname"_s), u"甲商行"_s);
        choose(p, 2);
        ASSERT_TRUE(preview(p));
        EXPECT_EQ(p->lastLayout(), u"rpctmgck2"_s);
        EXPECT_EQ(p->lastTable().rows.size(), 5u);
    });
    EXPECT_TRUE(workTablesGone());
}

// Sixteen sizes: the first fourteen in ascending order have their columns, the fifteenth and sixteenth add to 14.
TEST_F(CountPrints, TheFifteenthAndLaterSizesAddToTheLastColumn)
{
    std::vector<Line> lines;
    for (int n = 16; n >= 1; --n) // shortfall n in size n
        lines.push_back({u"B7-BK-%1"_s.arg(n, 2, 10, QChar(u'0')), QByteArray::number(n + 1), "1"});
    addCount(u"K1"_s, u"C001"_s, lines);
    print(u"pctmgckcor"_s, u"K1"_s, [&](pctmgck *p) {
        choose(p, 1);
        ASSERT_TRUE(preview(p));
        ASSERT_EQ(p->lastTable().rows.size(), 1u);
        EXPECT_EQ(printRows(p->lastTable(), {u"sizeq1"_s, u"sizeq13"_s, u"sizeq14"_s, u"tradeqty"_s}),
                  QStringList{u"1 13 45 136"_s}); // 14 + 15 + 16
        EXPECT_EQ(value(p, u"lcSize14"_s), u"14"_s);
        EXPECT_EQ(value(p, u"nTotq1"_s), u"136"_s);
    });
}

// The data export hands the same table to the export program named after each print window.
TEST_F(CountPrints, TheDataExportRunsEachPrintsExportProgramOverItsTable)
{
    addCount(u"K1"_s, u"C001"_s, {{u"G1"_s, "5", "3"}, {u"NOSUCH"_s, "1", "1"}});
    for (const char *window : {"pctmgck", "pctmgckcor"}) {
        SCOPED_TRACE(window);
        const QString name = QString::fromLatin1(window);
        QFile prg(m_program.filePath(u"prg/ex_"_s + name + u".js"_s));
        ASSERT_TRUE(prg.open(QIODevice::WriteOnly));
        prg.write("stdrptexport();\n");
        prg.close();
        m_opened.clear();
        print(name, u"K1"_s,
              [&](pctmgck *p) { QTest::mouseClick(p->printBar()->button(u"exportbtn"_s), Qt::LeftButton); });
        ASSERT_EQ(m_opened.size(), 1) << ui.texts().join(u'|').toStdString();
        QFile csv(m_opened.at(0));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QString exported = QString::fromUtf8(csv.readAll());
        for (const QString &text : {u"螺絲"_s, u"NOSUCH"_s, u"gcost"_s})
            EXPECT_TRUE(exported.contains(text)) << text.toStdString() << " in " << exported.toStdString();
        QFile::remove(prg.fileName());
        closeHost();
    }
}

// The print bar's adjust button opens each print's own adjuster, on the print's name.
TEST_F(CountPrints, TheAdjustButtonOpensThePrintsOwnAdjuster)
{
    addCount(u"K1"_s, u"C001"_s, {{u"G1"_s, "5", "3"}});
    for (const char *window : {"pctmgck", "pctmgckcor"}) {
        const QString name = QString::fromLatin1(window);
        print(name, u"K1"_s, [&](pctmgck *p) {
            bool adjusted = false;
            whenOpen(u"scr_"_s + name, [&](stdforms *w) {
                adjusted = true;
                EXPECT_EQ(w->pfuture2(), name);
                auto *a = qobject_cast<documents::AdjustWindow *>(w);
                ASSERT_TRUE(a);
                EXPECT_EQ(a->layouts()->value(), 2);
                a->closeButton()->click();
            });
            QTest::mouseClick(p->printBar()->button(u"prgsetbtn"_s), Qt::LeftButton);
            EXPECT_TRUE(adjusted) << name.toStdString();
        });
        closeHost();
    }
}

} // namespace
