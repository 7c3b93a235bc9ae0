// The utility panels: help (calculator, help topic, perpetual calendar), the picture path box, the mail panel
// and the database maintenance panel.

#include "documentfixture.h"

#include "framework/basiccontrols.h"
#include "framework/calendar.h"
#include "framework/fhelp.h"
#include "framework/filechooser.h"
#include "framework/gendbc.h"
#include "framework/getimage.h"
#include "framework/inputboxes.h"
#include "framework/msmail.h"
#include "framework/showgrid.h"
#include "platform/dbf.h"
#include "runtime/activitylog.h"
#include "runtime/mail.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "support/keyboard.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QStandardPaths>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A window holding one panel, in a private session of the test's database.
class PanelWindow : public framework::stdforms
{
public:
    explicit PanelWindow(engine::Database &db) : stdforms(u"testpanel"_s), m_db(db)
    {
        setCaption(u"測試面板"_s);
        new QVBoxLayout(this);
    }
    template <typename P> P *place()
    {
        auto *p = new P(this);
        layout()->addWidget(p);
        return p;
    }

protected:
    void load() override { usePrivateSession(&m_db); }

private:
    engine::Database &m_db;
};

class FakeChooser : public framework::FileChooser
{
public:
    QString answer;
    QStringList asked; // caption|filter
    QString openFileName(QWidget *, const QString &caption, const QString &, const QString &filter) override
    {
        asked << caption + u"|"_s + filter;
        return answer;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

class UtilityPanelTest : public doctest::DocumentTest
{
protected:
    void TearDown() override
    {
        framework::setFileChooser(nullptr);
        framework::fhelp::setProgramStarter({});
        framework::fhelp::setHelpViewer({});
        framework::fhelp::setCalculatorProgram(QString());
        runtime::setMailLauncher(nullptr);
        DocumentTest::TearDown();
    }
    PanelWindow *openPanelWindow(int condflag = framework::CondEditing)
    {
        auto *w = new PanelWindow(db());
        m_windows.push_back(w);
        w->setPcondflag(condflag);
        return w;
    }
};

TEST_F(UtilityPanelTest, HelpPanelCalculatorTopicAndCalendar)
{
    PanelWindow *w = openPanelWindow();
    auto *help = w->place<framework::fhelp>();
    ASSERT_TRUE(w->open());
    EXPECT_EQ(help->cacul()->toolTip(), u"計算機"_s);
    EXPECT_EQ(help->cale()->toolTip(), u"萬年曆"_s);
    EXPECT_EQ(help->qvhelp()->text(), u"說明&Z"_s);

    QStringList started;
    framework::fhelp::setProgramStarter([&started](const QString &program, const QStringList &args) {
        started << program + u" "_s + args.join(u' ');
        return true;
    });
    framework::fhelp::setCalculatorProgram(u"/opt/calc/bin/calc"_s, {u"--small"_s});
    help->cacul()->click();
    // The picture beside the button does the same.
    qobject_cast<QAbstractButton *>(w->findChild<QWidget *>(u"Image1"_s))->click();
    EXPECT_EQ(started, (QStringList{u"/opt/calc/bin/calc --small"_s, u"/opt/calc/bin/calc --small"_s}));
    EXPECT_TRUE(ui.texts().isEmpty());
    framework::fhelp::setProgramStarter([](const QString &, const QStringList &) { return false; });
    help->cacul()->click();
    EXPECT_EQ(ui.texts(), QStringList{u"W找不到計算機程式,請洽系統管理員"_s});

    QStringList topics;
    framework::fhelp::setHelpViewer([&topics](QWidget *, const QString &topic) { topics << topic; });
    help->qvhelp()->click(); // no topic: nothing
    help->ptopic = u" CH03 "_s;
    help->qvhelp()->click();
    EXPECT_EQ(topics, QStringList{u"CH03"_s});

    runtime::Settings::instance().setMark(u'1', 31, 1, u"0"_s);
    runtime::env()._xtoday = QDate(2026, 12, 27);
    QString seen;
    QTimer::singleShot(0, [&seen] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no calendar";
            return;
        }
        auto *sheet = dialog->findChild<framework::EraCalendar *>();
        seen = dialog->windowTitle() + u" "_s + (sheet ? sheet->heading() : QString());
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_GE(dialog->width(), 300);
        // The weekday headers of a Taiwanese calendar, Sunday first, and no week-number column.
        auto *calendar = dialog->findChild<QCalendarWidget *>(u"calendar1"_s);
        auto *view = calendar ? calendar->findChild<QTableView *>() : nullptr;
        if (view) {
            QStringList headers;
            for (int c = 0; c < view->model()->columnCount(); ++c)
                headers << view->model()->index(0, c).data().toString();
            EXPECT_EQ(headers, (QStringList{u"日"_s, u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s}));
        } else {
            ADD_FAILURE() << "no calendar sheet";
        }
        dialog->reject();
    });
    help->cale()->click();
    EXPECT_EQ(seen, u"萬年曆 民國115年12月"_s);
}

// Every sign on a small button is one the desktop's Chinese font has, so none shows as an empty box.
TEST_F(UtilityPanelTest, ButtonSignsAreInTheDesktopsChineseFont)
{
    const QRawFont font = QRawFont::fromFont(QFont(u"AR PL UMing TW"_s));
    ASSERT_TRUE(font.isValid());
    ASSERT_TRUE(font.familyName().contains(u"UMing"_s)) << font.familyName().toStdString();
    framework::fhelp help;
    framework::showgrid list;
    for (QWidget *panel : std::initializer_list<QWidget *>{&help, &list})
        for (QAbstractButton *b : panel->findChildren<QAbstractButton *>()) {
            const QString text = QString(b->text()).remove(u'&');
            for (const uint c : text.toUcs4())
                EXPECT_TRUE(font.supportsCharacter(c))
                    << b->objectName().toStdString() << " U+" << QString::number(c, 16).toStdString();
        }
}

TEST_F(UtilityPanelTest, TheCalendarSeamAnswersTheDateBoxes)
{
    struct FakeCalendar : framework::CalendarChooser
    {
        QList<QDate> starts;
        std::optional<QDate> answer;
        std::optional<QDate> chooseDate(QWidget *, const QDate &start) override
        {
            starts << start;
            return answer;
        }
    } fake;
    framework::setCalendarChooser(&fake);
    runtime::Settings::instance().setMark(u'1', 31, 1, u"2"_s);
    PanelWindow *w = openPanelWindow();
    auto *box = w->place<framework::stextbox>();
    box->penablecalendar = true;
    ASSERT_TRUE(w->open());
    box->setText(u"2025/03/07"_s);
    fake.answer = QDate(2025, 4, 1);
    box->dblClick();
    EXPECT_EQ(box->text(), u"2025/04/01"_s);
    fake.answer.reset(); // quit: the box keeps its date
    box->dblClick();
    EXPECT_EQ(box->text(), u"2025/04/01"_s);
    EXPECT_EQ(fake.starts, (QList<QDate>{QDate(2025, 3, 7), QDate(2025, 4, 1)}));
    framework::setCalendarChooser(nullptr);
}

TEST_F(UtilityPanelTest, ThePicturePathBoxPicksAJpgOnlyWhileEditing)
{
    const QString picture = m_program.filePath(u"a.jpg"_s);
    QImage(8, 6, QImage::Format_RGB32).save(picture, "JPG");
    FakeChooser chooser;
    chooser.answer = picture;
    framework::setFileChooser(&chooser);
    PanelWindow *w = openPanelWindow(framework::CondBrowsing);
    auto *panel = w->place<framework::getimage>();
    ASSERT_TRUE(w->open());
    EXPECT_EQ(panel->getkey1()->caption(), u"照片檔名"_s);
    panel->scmdbtn1()->click();
    EXPECT_TRUE(chooser.asked.isEmpty());
    w->setPcondflag(framework::CondEditing);
    panel->scmdbtn1()->click();
    EXPECT_EQ(chooser.asked, QStringList{u"請選一張圖形檔:|JPG (*.jpg *.jpeg)"_s});
    EXPECT_EQ(panel->getkey1()->value(), picture);
    EXPECT_FALSE(panel->image1()->pixmap().isNull());
    // A refresh shows what the box names now.
    panel->getkey1()->setValue(u"/no/such.jpg"_s);
    framework::refreshForm(w);
    EXPECT_TRUE(panel->image1()->pixmap().isNull());
    chooser.answer.clear(); // cancelled: the box keeps its path
    panel->scmdbtn1()->click();
    EXPECT_EQ(panel->getkey1()->value(), u"/no/such.jpg"_s);
}

class RecordingLauncher : public runtime::MailLauncher
{
public:
    RecordingLauncher(QStringList *args, runtime::LaunchOutcome::Status status) : m_args(args), m_status(status) {}
    runtime::LaunchOutcome launch(const QString &, const QStringList &arguments) override
    {
        *m_args = arguments;
        return {m_status, {}};
    }

private:
    QStringList *m_args;
    runtime::LaunchOutcome::Status m_status;
};

TEST_F(UtilityPanelTest, TheMailPanelSaysTheMailWasHandedOverNotSent)
{
    QStringList args;
    runtime::setMailLauncher(std::make_unique<RecordingLauncher>(&args, runtime::LaunchOutcome::Status::Done));
    PanelWindow *w = openPanelWindow();
    auto *mail = w->place<framework::msmail>();
    ASSERT_TRUE(w->open());
    EXPECT_EQ(mail->scmdbtn1()->text(), u"傳郵件"_s);
    mail->pmailaddr = u" a@b.tw "_s;
    mail->pmaisub = u" 報價 "_s;
    mail->pmailtext = u"內容"_s;
    mail->scmdbtn1()->click();
    EXPECT_EQ(args, (QStringList{u"--utf8"_s, u"--subject"_s, u"報價"_s, u"--body"_s, u"內容"_s, u"mailto:a@b.tw"_s}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, u"郵件已交給郵件程式,請在郵件程式的視窗中確認傳送!"_s);
    EXPECT_EQ(ui.messages().first().title, u"訊息視窗"_s);
    EXPECT_FALSE(ui.messages().first().text.contains(u"傳送完成"_s));
    EXPECT_EQ(w->pkeyvalue(), u"true"_s);

    ui.reset();
    runtime::setMailLauncher(std::make_unique<RecordingLauncher>(&args, runtime::LaunchOutcome::Status::NotFound));
    EXPECT_FALSE(mail->send());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().icon, runtime::MessageIcon::Exclamation);
    EXPECT_EQ(ui.messages().first().text, u"電子郵件服務程式未安裝完整,請洽硬體資訊人員"_s);
    EXPECT_EQ(w->pkeyvalue(), u"false"_s);
}

class MaintenanceTest : public UtilityPanelTest
{
protected:
    framework::gendbc *openMaintenance(const QStringList &tables, PanelWindow **window = nullptr)
    {
        PanelWindow *w = openPanelWindow();
        auto *panel = w->place<framework::gendbc>();
        panel->ptablecount = int(tables.size());
        panel->pTablelist = [tables](framework::gendbc &p) {
            p.cDbcname = u"st"_s;
            p.cTables = tables;
        };
        EXPECT_TRUE(w->open());
        if (window)
            *window = w;
        return panel;
    }
    void addRows()
    {
        add(u"GOODS"_s, {{u"goodno"_s, u"A001"_s}});
        add(u"GOODS"_s, {{u"goodno"_s, u"A002"_s}});
        add(u"STOCK"_s, {{u"stno"_s, u"W1"_s}});
    }
};

TEST_F(MaintenanceTest, CaptionsInBothWordings)
{
    {
        framework::gendbc panel;
        EXPECT_EQ(panel.scmdbtn1()->text(), u"執行維護"_s);
        EXPECT_EQ(panel.scmdbtn3()->text(), u"結構更新"_s);
        EXPECT_EQ(panel.scmdbtn4()->text(), u"離     開"_s);
        EXPECT_EQ(panel.getkey1()->caption(), u"暫存目錄"_s);
        EXPECT_EQ(panel.getkey1()->value(), u"BAK\\"_s + QString(60, u' '));
        EXPECT_FALSE(panel.stextbox1()->isEnabled());
        QStringList labels;
        for (auto *l : panel.findChildren<framework::slabel *>())
            labels << l->text();
        EXPECT_TRUE(labels.contains(u"執行本功能,系統必需於專用狀況下,"_s));
    }
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    framework::gendbc panel;
    EXPECT_EQ(panel.scmdbtn1()->text(), u"Maintain"_s);
    EXPECT_EQ(panel.scmdbtn3()->text(), u"Data update"_s);
    EXPECT_EQ(panel.scmdbtn4()->text(), u"Quit"_s);
    EXPECT_EQ(panel.getkey1()->caption(), u"Temp path"_s);
    QStringList labels;
    for (auto *l : panel.findChildren<framework::slabel *>())
        labels << l->text();
    EXPECT_EQ(labels.mid(0, 4),
              (QStringList{u"NOTE"_s, u"run the function,need for Exclusive"_s,
                           u"please check no user enter the system"_s, u"Cause loss of data,result system errors"_s}));
}

TEST_F(MaintenanceTest, ZapEmptiesEveryListedTableAndReindexes)
{
    addRows();
    PanelWindow *w = nullptr;
    framework::gendbc *panel = openMaintenance({u"GOODS"_s, u"STOCK"_s}, &w);
    panel->getkey1()->setValue(u"ZAP"_s);
    panel->scmdbtn1()->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GOODS"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM STOCK"_s), 0);
    EXPECT_EQ(ui.texts(), QStringList{u"S資料索引完成"_s});
    EXPECT_EQ(panel->stextbox1()->text(), u" 100%"_s);
    EXPECT_TRUE(w->isReleased());
}

TEST_F(MaintenanceTest, StatementsRunInTheSiteProgramHostAndAreLogged)
{
    runtime::Settings::instance().setMark(u'1', 104, 1, u"1"_s);
    ASSERT_TRUE(runtime::Crtqvlog());
    addRows();
    PanelWindow *w = nullptr;
    framework::gendbc *panel = openMaintenance({u"GOODS"_s, u"STOCK"_s}, &w);
    // A console statement: run once, then the console goes on.
    panel->getkey1()->setValue(u"@msgbox('S主控台')"_s);
    panel->scmdbtn1()->click();
    EXPECT_EQ(ui.texts(), (QStringList{u"S主控台"_s, u"S完成msgbox('S主控台')指令,請繼續<@QUIT結束>"_s}));
    EXPECT_FALSE(w->isReleased());
    EXPECT_EQ(runtime::activityLogRows().value_or(-1), 2); // the opening and the statement

    // What a shell would run is no statement of the host: it fails, and touches nothing.
    ui.reset();
    const QString marker = m_program.filePath(u"made_by_shell"_s);
    panel->getkey1()->setValue(u"@touch "_s + marker);
    panel->scmdbtn1()->click();
    EXPECT_FALSE(QFile::exists(marker));
    ASSERT_GE(ui.texts().size(), 2);
    EXPECT_TRUE(ui.texts().first().startsWith(u'W')) << ui.texts().first().toStdString(); // the program's error
    EXPECT_EQ(runtime::activityLogRows().value_or(-1), 3);

    ui.reset();
    panel->getkey1()->setValue(u"@quit"_s);
    panel->scmdbtn1()->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S結束資料維護"_s});

    // A statement for one table runs once, while the pass stands on that table.
    ui.reset();
    panel->getkey1()->setValue(u"#STOCK@msgbox('S在' + 'STOCK')"_s);
    panel->scmdbtn1()->click();
    EXPECT_EQ(ui.texts(), (QStringList{u"S在STOCK"_s, u"S資料索引完成"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GOODS"_s), 2);
    EXPECT_EQ(runtime::activityLogRows().value_or(-1), 4);
}

TEST_F(MaintenanceTest, ARunRefusesWhileATableIsOpenInTheWindow)
{
    addRows();
    PanelWindow *w = nullptr;
    framework::gendbc *panel = openMaintenance({u"GOODS"_s, u"STOCK"_s}, &w);
    w->session()->useTable(u"STOCK"_s);
    panel->getkey1()->setValue(u"ZAP"_s);
    EXPECT_EQ(panel->pcheckdbf(), u"0"_s); // before the list is filled
    panel->scmdbtn1()->click();
    EXPECT_EQ(panel->pcheckdbf(), u"1"_s);
    panel->scmdbtn3()->click();
    EXPECT_EQ(ui.texts(), (QStringList{u"W本系統目前有使用使用中,請使用者離線後,再執行"_s,
                                       u"W本系統目前有使用使用中,請使用者離線後,再執行"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GOODS"_s), 2);
    EXPECT_FALSE(w->isReleased());
}

TEST_F(MaintenanceTest, StructureUpdateTakesTheRowsFromTheSampleFolder)
{
    // The sample folder holds a main database with three goods.
    add(u"GOODS"_s, {{u"goodno"_s, u"S001"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"S002"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"S003"_s}});
    QDir(m_program.path()).mkpath(u"SMP"_s);
    ASSERT_TRUE(QFile::copy(m_folder.path() + u"/data/st.db"_s, m_program.filePath(u"SMP/st.db"_s)));
    ASSERT_TRUE(db().exec(u"DELETE FROM GOODS"_s));
    add(u"GOODS"_s, {{u"goodno"_s, u"LIVE"_s}});
    add(u"STOCK"_s, {{u"stno"_s, u"W1"_s}});

    PanelWindow *w = nullptr;
    framework::gendbc *panel = openMaintenance({u"GOODS"_s}, &w);
    panel->getkey1()->setValue(u"SMP\\"_s);
    panel->scmdbtn3()->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GOODS"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM STOCK"_s), 0);           // rebuilt empty, not listed
    EXPECT_TRUE(QFile::exists(m_program.filePath(u"bak/st.db"_s))); // the data folder copied first
    EXPECT_EQ(ui.texts().last(), u"S資料結構更新完成"_s);
    EXPECT_TRUE(w->isReleased());
}

} // namespace

namespace {

TEST_F(UtilityPanelTest, EveryWindowRefreshesThePublicDecimalsWhenItLoads)
{
    struct Case
    {
        const char16_t *q, *p, *a;
        const char16_t *qpic, *ppic, *apic;
    };
    const Case cases[] = {
        {u"2", u"4", u"0", u"9999999999.99", u"999999999.9999", u"99999999999999"},
        {u"0", u" ", u"1", u"9999999999999", u"99999999999999", u"999999999999.9"},
    };
    for (const Case &c : cases) {
        runtime::Settings::instance().setMark(u'1', 250, 1, QString::fromUtf16(c.q));
        runtime::Settings::instance().setMark(u'1', 251, 1, QString::fromUtf16(c.p));
        runtime::Settings::instance().setMark(u'1', 252, 1, QString::fromUtf16(c.a));
        PanelWindow *w = openPanelWindow();
        ASSERT_TRUE(w->open());
        const runtime::PublicDecimals &d = runtime::publicDecimals();
        EXPECT_EQ(d.cQtydec + d.cPridec + d.cAmodec,
                  QString::fromUtf16(c.q) + QString::fromUtf16(c.p) + QString::fromUtf16(c.a));
        EXPECT_EQ(d.cQtypic, QString::fromUtf16(c.qpic));
        EXPECT_EQ(d.cPripic, QString::fromUtf16(c.ppic));
        EXPECT_EQ(d.cAmopic, QString::fromUtf16(c.apic));
        // Site programs read them as values.
        ui.reset();
        EXPECT_TRUE(w->runCommand(u"msgbox('S' + cQtydec + cPridec + cAmodec + '|' + cQtypic)"_s));
        EXPECT_EQ(ui.texts(), QStringList{u"S"_s + d.cQtydec + d.cPridec + d.cAmodec + u"|"_s + d.cQtypic});
        w->release();
    }
}

} // namespace

namespace {

TEST_F(UtilityPanelTest, ThePhotoBoxKeepsAPictureInAFieldOfTheCurrentRow)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"A001"_s}});
    const QString bmp = m_program.filePath(u"p.bmp"_s);
    QImage(4, 3, QImage::Format_RGB32).save(bmp, "BMP");
    FakeChooser chooser;
    chooser.answer = bmp;
    framework::setFileChooser(&chooser);
    PanelWindow *w = openPanelWindow(framework::CondBrowsing);
    auto *photo = w->place<framework::getphoto>();
    photo->pphofield = u"desc1"_s;
    w->setPtablename(u"goods"_s);
    ASSERT_TRUE(w->open());
    engine::TableCursor *goods = w->session()->useTable(u"GOODS"_s, u"goods"_s);
    goods->first();
    EXPECT_FALSE(photo->add()); // browsing: nothing
    EXPECT_TRUE(chooser.asked.isEmpty());
    w->setPcondflag(framework::CondEditing);
    EXPECT_TRUE(photo->add());
    EXPECT_EQ(chooser.asked, QStringList{u"請選一張圖形檔:|BMP (*.bmp)"_s});
    EXPECT_FALSE(goods->value(u"desc1"_s).toString().isEmpty());
    EXPECT_FALSE(photo->photokey()->pixmap().isNull()); // shown at the refresh
}

} // namespace

namespace {

// The help panel's window: the topic's text from the help table, else the program folder's page.
TEST_F(UtilityPanelTest, TheHelpButtonShowsTheTopicOfTheHelpTableElseTheHelpPage)
{
    ASSERT_TRUE(QDir(m_program.path()).mkpath(u"help"_s));
    for (const auto &[topic, text] :
         {std::pair{u"CH05"_s, u"<p>每週備份一次</p>"_s}, {u"CH03"_s, u"<p>舊的說明頁</p>"_s}}) {
        QFile page(m_program.filePath(u"help/"_s + topic + u".html"_s));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(text.toUtf8());
    }
    PanelWindow *w = openPanelWindow();
    auto *help = w->place<framework::fhelp>();
    ASSERT_TRUE(w->open());
    const auto shown = [w]() -> QString {
        auto *window = w->findChild<QDialog *>(u"helpwindow"_s);
        if (!window || !window->isVisible())
            return {};
        return window->windowTitle() + u"|"_s + window->findChild<QTextBrowser *>()->toPlainText().trimmed();
    };
    const auto ask = [&](const QString &topic, QWidget *button) {
        help->ptopic = topic;
        testsupport::click(button);
    };

    // No help table yet: the program folder's page.
    ask(u"CH03"_s, help->qvhelp());
    EXPECT_TRUE(testsupport::waitFor([&] { return shown() == u"操作說明 CH03|舊的說明頁"_s; }))
        << shown().toStdString();

    const QString table = m_program.filePath(u"HelpQV.dbf"_s);
    ASSERT_TRUE(platform::DbfFile::create(table, {{u"topic"_s, u'C', 40, 0}, {u"details"_s, u'C', 200, 0}}));
    auto t = platform::DbfFile::open(table, true);
    ASSERT_TRUE(t->append({{u"topic"_s, u"CH03 銷貨單輸入"_s}, {u"details"_s, u"按新增鍵開始輸入銷貨單"_s}}));
    ASSERT_TRUE(t->append({{u"topic"_s, u"ch04"_s}, {u"details"_s, u"進貨單說明"_s}}));
    ASSERT_TRUE(t->append({{u"topic"_s, u"CH04 另一列"_s}, {u"details"_s, u"不會顯示"_s}}));
    t.reset();
    struct Case
    {
        QString topic;
        QString shown; // title | text
    };
    const Case cases[] = {
        {u"CH03"_s, u"操作說明 CH03|按新增鍵開始輸入銷貨單"_s}, // the row whose title begins with the code
        {u" CH04 "_s, u"操作說明 CH04|進貨單說明"_s},           // the row that is the code comes first
        {u"CH05"_s, u"操作說明 CH05|每週備份一次"_s},           // not in the table: the page
        {u"CH09"_s, u"操作說明 CH05|每週備份一次"_s},           // in neither: the window stays as it was
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.topic.toStdString());
        ask(c.topic, help->qvhelp());
        EXPECT_TRUE(testsupport::waitFor([&] { return shown() == c.shown; })) << shown().toStdString();
    }
    // The picture beside the button does the same, in the same window.
    ask(u"ch03"_s, w->findChild<QWidget *>(u"Image3"_s));
    EXPECT_TRUE(testsupport::waitFor([&] { return shown() == u"操作說明 ch03|按新增鍵開始輸入銷貨單"_s; }))
        << shown().toStdString();
    EXPECT_EQ(w->findChildren<QDialog *>(u"helpwindow"_s).size(), 1);
    EXPECT_TRUE(ui.texts().isEmpty());
}

// Stands in for the desktop's image editor: "opens" the file and saves an edited picture into it a moment later,
// in place or as a new file put over the old one.
class StandInEditor : public framework::PictureEditor
{
public:
    enum class Save { InPlace, Replace, Never };
    Save save = Save::InPlace;
    QImage edited;
    QStringList opened;
    QByteArray handed; // the file's bytes when it was opened
    bool edit(const QString &file, QString *) override
    {
        opened << file;
        QFile in(file);
        handed = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        QTimer::singleShot(0, [this, file] { write(file); });
        return true;
    }
    QByteArray editedBytes() const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        edited.save(&buffer, "BMP");
        return bytes;
    }

private:
    void write(const QString &file)
    {
        if (save == Save::Never)
            return;
        const QString target = save == Save::InPlace ? file : file + u".new"_s;
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(editedBytes());
        out.close();
        if (save == Save::Replace) {
            // The old file goes first, and the box hears of it before the new one takes its name.
            ASSERT_TRUE(QFile::remove(file));
            QCoreApplication::processEvents();
            ASSERT_TRUE(QFile::rename(target, file));
        }
    }
};

class PhotoBoxTest : public UtilityPanelTest
{
protected:
    void SetUp() override
    {
        UtilityPanelTest::SetUp();
        add(u"GOODS"_s, {{u"goodno"_s, u"A001"_s}});
        add(u"GOODS"_s, {{u"goodno"_s, u"A002"_s}});
        QImage original(4, 3, QImage::Format_RGB32);
        original.fill(Qt::blue);
        QBuffer buffer(&m_original);
        buffer.open(QIODevice::WriteOnly);
        original.save(&buffer, "BMP");
        editor.edited = QImage(7, 5, QImage::Format_RGB32);
        editor.edited.fill(Qt::red);
        framework::setPictureEditor(&editor);
    }
    void TearDown() override
    {
        framework::setPictureEditor(nullptr);
        UtilityPanelTest::TearDown();
    }
    // A window over GOODS whose first row holds the original photo in desc1, editing.
    void openWindow()
    {
        w = openPanelWindow(framework::CondEditing);
        photo = w->place<framework::getphoto>();
        photo->pphofield = u"desc1"_s;
        w->setPtablename(u"goods"_s);
        ASSERT_TRUE(w->open());
        goods = w->session()->useTable(u"GOODS"_s, u"goods"_s);
        ASSERT_TRUE(goods->first());
        ASSERT_TRUE(goods->setValue(u"desc1"_s, QString::fromLatin1(m_original.toBase64())));
        framework::refreshForm(w);
    }
    QByteArray stored(qint64 recno) const
    {
        engine::DataSession s(const_cast<PhotoBoxTest *>(this)->db());
        engine::TableCursor *t = s.useTable(u"GOODS"_s);
        return t->go(recno) ? QByteArray::fromBase64(t->value(u"desc1"_s).toString().toLatin1()) : QByteArray();
    }

    StandInEditor editor;
    QByteArray m_original;
    PanelWindow *w = nullptr;
    framework::getphoto *photo = nullptr;
    engine::TableCursor *goods = nullptr;
};

TEST_F(PhotoBoxTest, EditHandsThePhotoToTheEditorAndStoresBackWhatItSaves)
{
    for (const StandInEditor::Save save : {StandInEditor::Save::InPlace, StandInEditor::Save::Replace}) {
        SCOPED_TRACE(save == StandInEditor::Save::InPlace ? "saved in place" : "saved as a new file");
        editor.save = save;
        editor.opened.clear();
        editor.edited.fill(Qt::red);
        openWindow();
        const qint64 recno = goods->recno();
        testsupport::click(photo->scmdbtn2());
        ASSERT_EQ(editor.opened.size(), 1);
        const QString file = editor.opened.first();
        EXPECT_EQ(editor.handed, m_original);
        EXPECT_TRUE(file.endsWith(u"/photo.bmp"_s)) << file.toStdString();
        // A file of this user only, under the user's runtime folder.
        EXPECT_TRUE(file.startsWith(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u"/"_s));
        struct stat st = {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(file).path()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u);

        ASSERT_TRUE(testsupport::waitFor([&] { return stored(recno) == editor.editedBytes(); }));
        EXPECT_EQ(photo->photokey()->pixmap().size(), QSize(7, 5)); // shown at once
        // Saved again in the editor: stored again.
        editor.edited.fill(Qt::green);
        editor.edit(file, nullptr);
        EXPECT_TRUE(testsupport::waitFor([&] { return stored(recno) == editor.editedBytes(); }));
        EXPECT_TRUE(stored(recno + 1).isEmpty()); // the other row keeps no photo
        w->release();
        testsupport::settle();
        EXPECT_FALSE(QFile::exists(file)); // the box's folder goes with it
    }
}

TEST_F(PhotoBoxTest, NothingIsHandedOverOrStoredOutsideTheEditOfItsRow)
{
    testsupport::RealMessageBoxes boxes;
    editor.save = StandInEditor::Save::Never;
    openWindow();
    // Browsing: the buttons do nothing.
    w->setPcondflag(framework::CondBrowsing);
    framework::refreshForm(w);
    testsupport::click(photo->scmdbtn2());
    EXPECT_TRUE(editor.opened.isEmpty());
    // Enlarging does nothing in any state.
    w->setPcondflag(framework::CondEditing);
    framework::refreshForm(w);
    testsupport::click(photo->scmdbtn3());
    EXPECT_TRUE(editor.opened.isEmpty());
    EXPECT_EQ(boxes.count(), 0);

    struct Case
    {
        const char *name;
        std::function<void()> leave; // what the window does before the editor saves
    };
    const Case cases[] = {
        {"the window stopped editing", [this] { w->setPcondflag(framework::CondBrowsing); }},
        {"the window moved to another row", [this] { goods->next(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        goods->first();
        w->setPcondflag(framework::CondEditing);
        framework::refreshForm(w);
        editor.opened.clear();
        testsupport::click(photo->scmdbtn2());
        ASSERT_EQ(editor.opened.size(), 1);
        c.leave();
        const int before = boxes.count();
        QFile out(editor.opened.first());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(editor.editedBytes());
        out.close();
        ASSERT_TRUE(boxes.waitForBoxes(before + 1));
        EXPECT_EQ(boxes.texts().last(), u"照片所屬的資料已不在編修中,修改的照片未存回"_s);
        EXPECT_EQ(stored(1), m_original);
        EXPECT_TRUE(stored(2).isEmpty());
    }
}

TEST_F(PhotoBoxTest, AMissingFileOpenerIsSaid)
{
    testsupport::RealMessageBoxes boxes;
    framework::DesktopPictureEditor missing(u"veziz-no-such-opener"_s);
    framework::setPictureEditor(&missing);
    openWindow();
    testsupport::click(photo->scmdbtn2());
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts(), QStringList{u"無法開啟圖形編輯程式(xdg-open),請洽系統管理員"_s});
    EXPECT_TRUE(photo->editedFile().isEmpty());
    EXPECT_EQ(stored(1), m_original);
}

} // namespace
