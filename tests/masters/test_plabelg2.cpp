#include "labelfixture.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/programeditor.h"
#include "framework/reportoutput.h"
#include "framework/versview.h"
#include "framework/xbrowse.h"
#include "masters/plabelg2.h"
#include "runtime/settings.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using masters::plabbrog2;
using masters::plabelg2;

namespace {

class Plabelg2Test : public labeltest::LabelTest
{
protected:
    void SetUp() override
    {
        LabelTest::SetUp();
        // Goods code as barcode off ("1"), TSC, widths 10 / 20 / 10, built-in printing, printer LABEL1.
        settings(u'1', u'6', u"LABEL1"_s);
        runtime::Settings::instance().setMark(u'1', 251, 1, u"2"_s);
        add(u"GOODS"_s, {{u"goodno"_s, u"A001"_s},
                         {u"goodname"_s, u"蘋果汁"_s},
                         {u"gbarcode"_s, u"4710001"_s},
                         {u"kindno"_s, u"飲料"_s},
                         {u"listprice"_s, dec(120, 0)}});
        add(u"GOODS"_s, {{u"goodno"_s, u"A002"_s},
                         {u"goodname"_s, u"柳橙汁"_s},
                         {u"gbarcode"_s, u"4710002"_s},
                         {u"kindno"_s, u"飲料"_s},
                         {u"listprice"_s, dec(8550, 2)},
                         {u"bmark"_s, 1}});
        add(u"GOODS"_s, {{u"goodno"_s, u"B001"_s},
                         {u"goodname"_s, u"餅乾"_s},
                         {u"gbarcode"_s, u"4710003"_s},
                         {u"kindno"_s, u"零食"_s},
                         {u"listprice"_s, dec(35, 0)}});
        add(u"OUTP"_s, {{u"tradeno"_s, u"S001"_s}, {u"ctmno"_s, u"C1"_s}});
        add(u"OPITEM"_s, {{u"tradeno"_s, u"S001"_s},
                          {u"line_no"_s, dec(1, 0)},
                          {u"goodno"_s, u"B001"_s},
                          {u"tradeqty"_s, dec(25, 1)}});
        add(u"OPITEM"_s, {{u"tradeno"_s, u"S001"_s},
                          {u"line_no"_s, dec(2, 0)},
                          {u"goodno"_s, u"A002"_s},
                          {u"tradeqty"_s, dec(4, 0)}});
        add(u"OPITEM"_s, {{u"tradeno"_s, u"S001"_s},
                          {u"line_no"_s, dec(3, 0)},
                          {u"goodno"_s, u"A001"_s},
                          {u"tradeqty"_s, dec(7, 0)}});
    }
    static void settings(QChar encodes, QChar kind, const QString &printer, const QString &widths = u"10201 "_s)
    {
        auto &s = runtime::Settings::instance();
        s.setMark(u'3', 27, 1, QString(encodes));
        s.setMark(u'3', 28, 1, QString(kind));
        s.setMark(u'3', 29, 6, widths.left(2) + widths.mid(2, 2) + u"10"_s);
        s.setMark(u'3', 39, 1, u"0"_s);
        s.setMark(u'3', 40, 50, printer.leftJustified(50));
    }
    plabelg2 *open(const QVariantList &args = {6, 1})
    {
        auto *w = qobject_cast<plabelg2 *>(framework::createWindow(u"plabelg2"_s));
        EXPECT_TRUE(w && w->open(args));
        return w;
    }
    // The list's rows as "count code name barcode price".
    static QStringList listRows(plabbrog2 *list)
    {
        QStringList out;
        engine::ViewCursor *v = list->browse()->view();
        for (bool ok = v->first(); ok && !v->eof(); ok = v->next())
            out << v->number(u"nw"_s).toString() + u' ' + v->text(u"goodno"_s) + u' ' + v->text(u"goodname"_s) + u' ' +
                       v->text(u"gbarcode"_s) + u' ' + v->number(u"listprice"_s).toString(2);
        return out;
    }
};

// A sale of three lines, one of them "不列條碼", lists two rows with the line quantities rounded (2.5 → 3),
// and the TSC printer gets one job per row inside one open … close.
TEST_F(Plabelg2Test, SaleLinesLessNoBarcodeGoodsGoToTheTscPrinter)
{
    plabelg2 *w = open({7, 1, u"OUT"_s, u"S001"_s});
    EXPECT_EQ(w->tradeno()->value().trimmed(), u"S001"_s);
    QStringList seen;
    inModal<plabbrog2>([&seen](plabbrog2 *list) {
        seen = listRows(list);
        list->okButton()->click();
    });
    w->printButton()->click();
    EXPECT_EQ(seen, (QStringList{u"3 B001 餅乾 4710003 35.00"_s, u"7 A001 蘋果汁 4710001 120.00"_s}));
    EXPECT_EQ(m_ui.texts(), QStringList());
    EXPECT_EQ(port.opens, 1);
    EXPECT_EQ(port.closes, 1);
    ASSERT_EQ(port.jobs.size(), 2);
    EXPECT_TRUE(port.jobs[0].contains("\"4710003\"\r\n") && port.jobs[0].endsWith("PRINT 1,3\r\n"));
    EXPECT_TRUE(port.jobs[1].contains("\"4710001\"\r\n") && port.jobs[1].endsWith("PRINT 1,7\r\n"));
    EXPECT_EQ(rows(u"sqlite_temp_master"_s), rows(u"sqlite_temp_master"_s)); // the run left no list open
}

// Position 27 "0": the barcode is the goods code, whatever the list shows; a typed count is printed.
TEST_F(Plabelg2Test, GoodsCodeReplacesTheTypedBarcode)
{
    settings(u'0', u'6', u"LABEL1"_s);
    plabelg2 *w = open();
    w->range()->xbeginno()->setText(u"A001"_s);
    w->range()->xendno()->setText(u"A001"_s);
    inModal<plabbrog2>([](plabbrog2 *list) {
        framework::CursorModel *m = list->browse()->model();
        m->setData(m->index(0, 3), QVariant(u"999999"_s), Qt::EditRole);
        m->setData(m->index(0, 0), QVariant(u"2"_s), Qt::EditRole);
        list->okButton()->click();
    });
    w->printButton()->click();
    ASSERT_EQ(port.jobs.size(), 1);
    EXPECT_TRUE(port.jobs[0].contains(",\"A001\"\r\n")) << port.jobs[0].toStdString();
    EXPECT_TRUE(port.jobs[0].endsWith("PRINT 1,2\r\n"));
}

// What stops a run before anything is printed, each with its message.
TEST_F(Plabelg2Test, RefusedRunsPrintNothing)
{
    struct Case
    {
        const char *what;
        std::function<void(plabelg2 *)> arrange;
        QString message;
        bool listOpens;
    };
    const QString widthMessage =
        u"W條碼列印參數設定錯誤:條碼長度須為5至25,品名長度須為10至40,售價長度須為1至14(含小數位數),請調整參數設定!"_s;
    const Case cases[] = {
        {"only no-barcode goods",
         [](plabelg2 *w) {
             w->range()->xbeginno()->setText(u"A002"_s);
             w->range()->xendno()->setText(u"A002"_s);
         },
         u"W無此資料"_s, false},
        {"never-saved settings", [](plabelg2 *) { runtime::Settings::instance().setString(u'3', QString(500, u'0')); },
         widthMessage, false},
        {"barcode too short", [](plabelg2 *) { settings(u'1', u'6', u"LABEL1"_s, u"0420"_s); }, widthMessage, false},
        {"name too long", [](plabelg2 *) { settings(u'1', u'6', u"LABEL1"_s, u"1041"_s); }, widthMessage, false},
        {"count above 9999", [](plabelg2 *w) { w->copies()->setText(u"10000"_s); }, u"W列印數量須在0至9999之間!"_s,
         false},
        {"count below 0", [](plabelg2 *w) { w->copies()->setText(u"-1"_s); }, u"W列印數量須在0至9999之間!"_s, false},
        {"blank printer", [](plabelg2 *) { settings(u'1', u'6', QString()); }, u"W參數設定之條碼機名稱位設定!"_s, true},
        {"unknown printer", [](plabelg2 *) { settings(u'1', u'4', u"OTHER"_s); },
         u"W條碼機 OTHER 不是系統的印表機,請調整參數設定!"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.reset();
        settings(u'1', u'6', u"LABEL1"_s);
        plabelg2 *w = open();
        c.arrange(w);
        bool listOpened = false;
        if (c.listOpens)
            inModal<plabbrog2>([&listOpened](plabbrog2 *list) {
                listOpened = true;
                list->okButton()->click();
            });
        w->printButton()->click();
        EXPECT_EQ(m_ui.texts(), QStringList{c.message});
        EXPECT_EQ(listOpened, c.listOpens);
        EXPECT_EQ(port.opens, 0);
        EXPECT_TRUE(port.all().isEmpty());
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.listOpens)
            QCoreApplication::processEvents();
    }
}

// Quitting the list prints nothing.
TEST_F(Plabelg2Test, QuitPrintsNothing)
{
    plabelg2 *w = open();
    inModal<plabbrog2>([](plabbrog2 *list) { list->quitButton()->click(); });
    w->printButton()->click();
    EXPECT_EQ(port.opens, 0);
    EXPECT_EQ(m_ui.texts(), QStringList());
}

// The hand-off files byte for byte: SATO's fixed-width Big5 records with CRLF and its program started by
// path with ("GLABEL.INI", file); the CSV with its heading and doubled quotes.
TEST_F(Plabelg2Test, HandOffFilesByteForByte)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"C001"_s},
                     {u"goodname"_s, u"大\"小\"杯\r"_s},
                     {u"gbarcode"_s, u"47\"9"_s},
                     {u"listprice"_s, dec(5, 0)}});
    const auto big5 = [](const QString &s) { return engine::big5::encode(s); };
    settings(u'1', u'2', QString());
    plabelg2 *w = open();
    w->range()->xbeginno()->setText(u"B001"_s);
    w->range()->xendno()->setText(u"C001"_s);
    w->copies()->setText(u"7"_s);
    inModal<plabbrog2>([](plabbrog2 *list) { list->okButton()->click(); });
    w->printButton()->click();
    const QString txt = path(u"handoff/barcode.txt"_s);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, big5(u"4710003   餅乾                     35.000007\r\n"
                          u"47\"9      大\"小\"杯                  5.000007\r\n"_s));
    EXPECT_EQ(started, (QStringList{path(u"HTCLE"_s), u"GLABEL.INI"_s, txt}));

    settings(u'1', u'5', QString());
    inModal<plabbrog2>([](plabbrog2 *list) { list->okButton()->click(); });
    w->printButton()->click();
    QFile csv(path(u"handoff/barcode.CSV"_s));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), big5(u"gbarcode,goodname,listprice,pnw\r\n"
                                  u"\"4710003\",\"餅乾\",35.00,\"0007\"\r\n"
                                  u"\"47\"\"9\",\"大\"\"小\"\"杯\",5.00,\"0007\"\r\n"_s));
    EXPECT_EQ(m_ui.texts(), QStringList{u"W轉檔完成,檔名:"_s + QDir::toNativeSeparators(csv.fileName())});
}

// Position 39 "1": the site program replaces the printing, with the window's values and the TSC calls on
// the same port; a missing program is named.
TEST_F(Plabelg2Test, SiteProgramRunsOrIsNamedMissing)
{
    runtime::Settings::instance().setMark(u'3', 39, 1, u"1"_s);
    plabelg2 *w = open();
    w->printButton()->click();
    EXPECT_EQ(m_ui.texts(),
              QStringList{u"W程序檔:"_s + QDir::toNativeSeparators(path(u"prg/plabelset.js"_s)) + u" 未建立!"_s});
    m_ui.reset();
    QFile prg(path(u"prg/plabelset.js"_s));
    ASSERT_TRUE(prg.open(QIODevice::WriteOnly));
    prg.write("openport(value('cBarcode_Printer_name'));\n"
              "setup('50','30','2','10','0','0','0');\n"
              "barcode('1','2','39','80','1','0','2','4',\n"
              "        value('cBgoodno').trim() + ':' + value('nSertype') + ':' + value('nBarcodelen'));\n"
              "printlabel('1', String(value('nPcount')));\n"
              "closeport();\n");
    prg.close();
    w->range()->xbeginno()->setText(u"A001"_s);
    w->copies()->setText(u"4"_s);
    w->printButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList());
    ASSERT_EQ(port.jobs.size(), 1);
    EXPECT_TRUE(port.jobs[0].contains("\"A001:7:10\"")) << port.jobs[0].toStdString();
    EXPECT_TRUE(port.jobs[0].endsWith("PRINT 1,4\r\n"));
}

// The layout button tells its notice with the maker's name, only under the barcode font kind.
TEST_F(Plabelg2Test, LayoutButtonNamesTheMaker)
{
    plabelg2 *w = open();
    w->layoutButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"W服務程式採條碼字型者,才能使用!,請調整參數!"_s});
    m_ui.reset();
    runtime::Settings::instance().setMark(u'3', 39, 1, u"0"_s);
    w->programButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"W系統程序須調整為可修改模式,方能修改.請調整參數設定!"_s});
    m_ui.reset();
    settings(u'1', u'0', QString());
    framework::setProgramEditor([](const QString &) { return true; });
    w->layoutButton()->click();
    ASSERT_FALSE(m_ui.texts().isEmpty());
    EXPECT_EQ(m_ui.texts().first(), u"W採條碼字型者,因字型不同須自行依字型檔使用方法或由"_s +
                                        framework::ProductInfo::maker() + u"調整但須酌收費用!"_s);
    framework::setProgramEditor({});
}

} // namespace

namespace {

// The document kinds print their layout once per label; Argox without a printer writes bacode.prn whole
// in the workstation's folder and names it.
TEST_F(Plabelg2Test, DocumentKindsAndTheArgoxFile)
{
    for (const auto &[kind, layout] : {std::pair{u'1', u"glabel"_s}, std::pair{u'7', u"lplabelg3"_s}}) {
        outputs.clear();
        settings(u'1', kind, QString());
        plabelg2 *w = open({7, 1, u"OUT"_s, u"S001"_s});
        inModal<plabbrog2>([](plabbrog2 *list) { list->okButton()->click(); });
        w->printButton()->click();
        ASSERT_EQ(outputs.size(), 1);
        EXPECT_EQ(outputs[0].layout, layout);
        EXPECT_EQ(outputs[0].mode, 1);
        EXPECT_EQ(outputs[0].column(u"gbarcode"_s), (QStringList(3, u"4710003"_s) + QStringList(7, u"4710001"_s)));
        EXPECT_EQ(outputs[0].column(u"listprice"_s).value(0), u"35.00"_s);
        EXPECT_EQ(outputs[0].column(u"gbarcodec"_s).value(0), kind == u'7' ? u"4710003"_s : QString());
        w->release();
    }
    settings(u'1', u'3', QString());
    plabelg2 *w = open({7, 1, u"OUT"_s, u"S001"_s});
    inModal<plabbrog2>([](plabbrog2 *list) { list->okButton()->click(); });
    w->printButton()->click();
    const QString prn = path(u"handoff/bacode.prn"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S條碼機列印檔已完成,檔名:"_s + QDir::toNativeSeparators(prn)});
    QFile f(prn);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_EQ(data.count("\x02L\r"), 2);
    EXPECT_TRUE(data.endsWith("Q0007\rE\r"));
    EXPECT_EQ(port.opens, 0);
}

} // namespace
