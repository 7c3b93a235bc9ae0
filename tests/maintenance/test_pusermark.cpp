#include "maintenancefixture.h"

#include "engine/cursor.h"
#include "framework/inputboxes.h"
#include "framework/programeditor.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "maintenance/core/userprint.h"
#include "maintenance/pusermark.h"
#include "runtime/passwords.h"
#include "runtime/tables.h"
#include "support/whenopen.h"

#include <QContextMenuEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using framework::stdforms;

// GoogleTest finds this function through the namespace of QString, the global one, so it has to
// stay outside the unnamed namespace below. With it a failed comparison shows readable text.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using testsupport::whenOpen;

// Every text of a document's pages, one per line.
QString documentText(const report::Document &doc)
{
    // Texts keep the order of pages and items, so a test can compare positions in the result. Each
    // item gets its own line, so a phrase is found only if the layout puts it into a single item.
    QStringList out;
    for (const report::Page &p : doc.pages)
        for (const report::PageItem &item : p.items)
            if (item.kind == report::PageItem::Text)
                out << item.text;
    return out.join(u'\n');
}

// What the users and rights editor holds when its print button is pressed: its own session with the users
// (USERMARK_V) on the shown user, that user's rights rows (USERITEM_V) and the code in cLogno.
class EditorStandIn : public stdforms
{
public:
    explicit EditorStandIn(QString code) : stdforms(u"usermark"_s), m_code(std::move(code)) {}
    engine::ViewCursor *rights() const { return session()->viewCursor(u"useritem_v"_s); }
    // Passing this as the opener lets the print window work in the editor's session. As the window
    // is modal, the call returns after it has closed, and callers can read the output on the next
    // line.
    void print() { framework::openWindowNamed(u"pusermark"_s, {}, framework::WindowModality::Modal, this); }

protected:
    void load() override
    {
        engine::DataSession *s = usePrivateSession();
        engine::ViewCursor *users = s->useView(u"USERMARK_V"_s, u"usermark_v"_s, engine::Buffering::Row);
        // The print takes the user from the current row of this cursor, so the position set here
        // decides whose data appears.
        EXPECT_TRUE(users && users->locate(u"logno"_s, m_code));
        s->useView(u"USERITEM_V"_s, u"useritem_v"_s, engine::Buffering::Table);
        s->setVariable(u"cLogno"_s, m_code);
    }

private:
    QString m_code;
};

class UserPrintTest : public maintenancetest::MaintenanceTest
{
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        // QFile::copy creates no folders, so rpt must exist before the layout is copied into it.
        // The layout comes from the source tree, so the tests print with the one kept there.
        QDir().mkpath(programPath(u"rpt"_s));
        QDir().mkpath(programPath(u"prg"_s));
        QDir().mkpath(programPath(u"tmp"_s));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR) + u"/rpt/rpumark.json"_s, programPath(u"rpt/rpumark.json"_s)));
        framework::registerReportWindows();
        m_hash = runtime::pwdstore(u"Secret77"_s).value_or(QString());
        // The checks for leaked passwords cut pieces out of this hash. If hashing failed the
        // string would be empty, and an empty piece is contained in every text, so the set-up
        // stops here.
        ASSERT_EQ(m_hash.size(), 96);
        addUser({{u"logno"_s, u"A001"_s},
                 {u"logname"_s, u"王小明"_s},
                 {u"logid"_s, m_hash},
                 {u"deptno"_s, u"業務部"_s},
                 {u"address"_s, u"台北市中山路1號"_s},
                 {u"tel"_s, u"02-2345678"_s},
                 {u"logname2"_s, u"小明二"_s},
                 {u"logname3"_s, u"小明三"_s},
                 {u"logname4"_s, u"小明四"_s},
                 {u"logname5"_s, u"小明五"_s},
                 {u"rem"_s, u"門市主管"_s}});
        // The second user has one rights row. That is enough to show whether rows of another user
        // get into the print.
        addUser({{u"logno"_s, u"B002"_s}, {u"logname"_s, u"李大同"_s}, {u"logid"_s, m_hash}});
        // Stored out of order; one row carries a password an older program left in the rights rows.
        addRight(u"A001"_s, u"15-03"_s, u"系統密碼設定"_s, u"1000000000"_s, u"OldPass9"_s);
        addRight(u"A001"_s, u"01-01"_s, u"客戶資料維護"_s, u"1111111111"_s);
        addRight(u"A001"_s, u"02-04"_s, u"銷貨單輸入"_s, u"1010101010"_s);
        addRight(u"B002"_s, u"01-01"_s, u"他人功能"_s, u"1111111111"_s);
        m_pdf = programPath(u"printed.pdf"_s);
        // The report printer is shared by all tests, so each set-up points it at its own PDF file
        // and nothing reaches a real printer.
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_pdf);
        // Exported files are handed to this function instead of a desktop program. It records the
        // path and reports success, and the tests read the file from there.
        framework::setDesktopOpener([this](const QString &f) {
            m_opened << f;
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds a pointer to the fixture, so it must be gone before the fixture is
        // destroyed.
        framework::setDesktopOpener({});
        framework::setProgramEditor({});
        framework::setProgramEditor({});
        MaintenanceTest::TearDown();
    }
    void addUser(const QVariantMap &values)
    {
        engine::DataSession s(db());
        engine::TableCursor *c = s.useTable(u"USERMARK"_s);
        ASSERT_TRUE(c && c->appendBlank() && c->replace(values));
    }
    // Each of the ten flags is stored twice, as a character of usright and as a logical field. For
    // example 1010101010 sets ok0, ok2, ok4, ok6 and ok8. A shorter string would be read past its
    // end by the loop.
    void addRight(const QString &user, const QString &funno, const QString &name, const QString &flags,
                  const QString &logid = QString())
    {
        engine::DataSession s(db());
        engine::TableCursor *c = s.useTable(u"USERITEM"_s);
        QVariantMap v{{u"logno"_s, user},  {u"funno"_s, funno},   {u"funname"_s, name},
                      {u"logid"_s, logid}, {u"usright"_s, flags}, {u"rem"_s, name + u"說明"_s}};
        for (int i = 0; i < 10; ++i)
            v.insert(u"ok%1"_s.arg(i), flags.at(i) == u'1');
        ASSERT_TRUE(c && c->appendBlank() && c->replace(v));
    }
    // Fails when any form of a password shows in the text: the typed passwords, the stored form, its salt
    // and its digest.
    void expectNoPassword(const QString &text, const char *where)
    {
        // Case is ignored, so a hash printed in capitals is caught too. Sixteen characters of the
        // digest are enough for a match, which also catches a digest that was cut short by a
        // narrow column.
        for (const QString &secret : {u"Secret77"_s, u"OldPass9"_s, m_hash, m_hash.left(32), m_hash.mid(32, 16)})
            EXPECT_FALSE(text.contains(secret, Qt::CaseInsensitive)) << where << ": " << secret.toStdString();
    }
    QString pdfText()
    {
        // The trailing dash sends the text to standard output. If the tool cannot be started or
        // takes longer than 20 seconds the text may be empty or cut short, and the tests' checks
        // for expected words then fail.
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, m_pdf, u"-"_s});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Files of the temporary folder (the print's temporary table leaves none behind).
    QStringList tempFiles() const { return QDir(programPath(u"tmp"_s)).entryList(QDir::Files); }

    QString m_hash, m_pdf;
    QStringList m_opened;
};

} // namespace

TEST_F(UserPrintTest, ThePrintCopiesTheRightsRowsInTheViewsOrderWithoutAnyPassword)
{
    engine::DataSession s(db());
    engine::ViewCursor *users = s.useView(u"USERMARK_V"_s);
    ASSERT_TRUE(users && users->locate(u"logno"_s, u"A001"_s));
    engine::ViewCursor *rights = s.useView(u"USERITEM_V"_s, {}, engine::Buffering::Table);
    ASSERT_NE(rights, nullptr);
    // With three rights rows the last one has position 2, counted from 0. The copy has to read all
    // rows and then put the cursor back there, which is checked after the call.
    rights->last();
    const QVariantMap values = maintenance::userPrintVariables(*users);
    // The whole map is compared, so an additional entry such as the stored password would fail the
    // test just as a wrong value would.
    const QVariantMap expected{{u"cLogno"_s, u"A001"_s},      {u"cLogname"_s, u"王小明"_s},
                               {u"cDeptno"_s, u"業務部"_s},   {u"cAddress"_s, u"台北市中山路1號"_s},
                               {u"cTel"_s, u"02-2345678"_s},  {u"cLogname2"_s, u"小明二"_s},
                               {u"cLogname3"_s, u"小明三"_s}, {u"cLogname4"_s, u"小明四"_s},
                               {u"cLogname5"_s, u"小明五"_s}, {u"cRem"_s, u"門市主管"_s}};
    EXPECT_EQ(values, expected);
    for (const QVariant &v : values)
        expectNoPassword(v.toString(), "values");

    // The path comes first, and the table name is derived from it. The copy is opened under that
    // name, which later also serves to ask whether the table still exists.
    const QString file = runtime::tempfile(u'F');
    const QString name = runtime::tableNameOf(file);
    engine::TableCursor *t = maintenance::copyUserRights(s, rights, file);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->alias().toLower(), name.toLower());
    EXPECT_EQ(rights->position(), 2) << "the editor's grid keeps its row";
    // Exclusive: a second opening is refused while the print holds it.
    EXPECT_EQ(runtime::openonly(s, name, u"again"_s), nullptr);
    // Reading ok2 shows that the logical fields are copied along with the text: 1010101010 has a 1
    // at index 2 and gives V, 1000000000 has a 0 and gives a dash. The row 15-03 was stored with a
    // password, yet logid must be empty in the copy.
    QStringList rows;
    for (bool ok = t->first(); ok; ok = t->next()) {
        rows << t->text(u"funno"_s) + u'|' + t->text(u"funname"_s) + u'|' + t->text(u"usright"_s) + u'|' +
                    (t->value(u"ok2"_s).toBool() ? u"V"_s : u"-"_s) + u'|' + t->text(u"rem"_s);
        EXPECT_TRUE(t->text(u"logid"_s).isEmpty()) << t->text(u"funno"_s).toStdString();
    }
    EXPECT_EQ(rows, (QStringList{u"01-01|客戶資料維護|1111111111|V|客戶資料維護說明"_s,
                                 u"02-04|銷貨單輸入|1010101010|V|銷貨單輸入說明"_s,
                                 u"15-03|系統密碼設定|1000000000|-|系統密碼設定說明"_s}));
    // Erasing drops the table behind t, so the cursor must not be used after this line.
    runtime::erasetemp(s, file);
    EXPECT_FALSE(db().isTempTable(name));

    // No rights cursor, or a user without rows: an empty list.
    engine::TableCursor *none = maintenance::copyUserRights(s, nullptr, runtime::tempfile(u'F'));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->rowCount(), 0);
    // No current user: every value empty.
    users->last();
    // Moving on from the last row leaves the cursor past the end, where no row supplies values.
    users->next();
    for (const QVariant &v : maintenance::userPrintVariables(*users))
        EXPECT_TRUE(v.toString().isEmpty());
}

TEST_F(UserPrintTest, TheEditorsPrintButtonPrintsTheUserAndRightsAndNoPassword)
{
    auto *editor = new EditorStandIn(u"A001"_s);
    ASSERT_TRUE(editor->open());
    // Both lists are taken after the editor has opened its own cursors. Finding them unchanged at
    // the end shows that the print closed and removed all it added.
    const QStringList aliasesBefore = editor->session()->aliases();
    const QStringList filesBefore = tempFiles();

    // Printer (PDF), then the preview of the same print, then leave.
    QString preview, printedAlias;
    // This function runs while print() is still waiting. It has to leave the window by its exit
    // button, or print() would never return.
    whenOpen(u"pusermark"_s, [&](stdforms *w) {
        auto *p = static_cast<maintenance::pusermark *>(w);
        EXPECT_EQ(w->caption(), u"使用者密碼列印視窗"_s);
        EXPECT_FALSE(p->codeBox()->isEnabled());
        EXPECT_EQ(p->codeBox()->value().trimmed(), u"A001"_s);
        EXPECT_EQ(w->session(), editor->session()) << "works on the editor's cursors";
        for (const char16_t *b : {u"prtbtn", u"prvbtn", u"trsbtn", u"prtsetbtn", u"exportbtn", u"prgsetbtn"})
            EXPECT_TRUE(p->printBar()->button(QString::fromUtf16(b))->isVisible())
                << QString::fromUtf16(b).toStdString();
        QTest::mouseClick(p->printBar()->button(u"prtbtn"_s), Qt::LeftButton);
        // The preview blocks in the same way, so its steps are registered before the click that
        // opens it. The printer button above needs none, as it prints without asking.
        whenOpen(u"rptview"_s, [&](stdforms *v) {
            auto *view = v->findChild<framework::PageView *>(u"pageview"_s);
            preview = documentText(view->document());
            // The print's table exists only while the print is at work, so its alias is looked up
            // from inside the preview: it is the one the editor did not have before.
            for (const QString &a : w->session()->aliases())
                if (!aliasesBefore.contains(a))
                    printedAlias = a;
            v->findChild<QPushButton *>(u"exitbtn"_s)->click();
        });
        QTest::mouseClick(p->printBar()->button(u"prvbtn"_s), Qt::LeftButton);
        QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
    });
    editor->print();

    const QString printed = pdfText();
    // Paper and preview must show the same content, so both texts go through one set of checks.
    for (const QString &out : {printed, preview}) {
        for (const QString &shown :
             {u"使用者權限資料表"_s, u"A001"_s, u"王小明"_s, u"業務部"_s, u"台北市中山路1號"_s, u"02-2345678"_s,
              u"小明二、小明三、小明四、小明五"_s, u"門市主管"_s, u"共 3 項功能"_s})
            EXPECT_TRUE(out.contains(shown)) << shown.toStdString() << "\n" << out.toStdString();
        expectNoPassword(out, "output");
        EXPECT_FALSE(out.contains(u"他人功能"_s)) << "another user's rights";
        // The rights rows in the order of the editor's list.
        const qsizetype a = out.indexOf(u"客戶資料維護"_s), b = out.indexOf(u"銷貨單輸入"_s),
                        c = out.indexOf(u"系統密碼設定"_s);
        EXPECT_TRUE(a >= 0 && a < b && b < c) << out.toStdString();
    }
    // The alias must have been caught in the preview, otherwise the next check would not be asking
    // about the print's table.
    EXPECT_FALSE(printedAlias.isEmpty());
    EXPECT_FALSE(db().isTempTable(printedAlias)) << "the print's table is dropped";
    EXPECT_EQ(editor->session()->aliases(), aliasesBefore);
    EXPECT_EQ(tempFiles(), filesBefore);
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    editor->release();
}

TEST_F(UserPrintTest, ExportAndFileOutputSeeNoPasswordAndLeaveNoTable)
{
    auto *editor = new EditorStandIn(u"A001"_s);
    ASSERT_TRUE(editor->open());
    const QStringList aliasesBefore = editor->session()->aliases();
    const QStringList filesBefore = tempFiles();
    // The export program gets the rights rows as its work cursor and writes them out raw.
    QFile prg(programPath(u"prg/ex_pusermark.js"_s));
    ASSERT_TRUE(prg.open(QIODevice::WriteOnly));
    prg.write("stdrptexport();\n");
    // The file object lives until the end of the test, so it is closed here to get the program
    // onto the disk before the export button runs it.
    prg.close();
    QString qvText;
    whenOpen(u"pusermark"_s, [&](stdforms *w) {
        auto *p = static_cast<maintenance::pusermark *>(w);
        // The export opens no window. Its file is written and handed to the opener during this
        // click, before the steps for the next window are registered.
        QTest::mouseClick(p->printBar()->button(u"exportbtn"_s), Qt::LeftButton);
        whenOpen(u"qvpreview"_s, [&](stdforms *q) {
            qvText = documentText(static_cast<framework::qvpreview *>(q)->view()->document());
            q->findChild<QPushButton *>(u"quitbtn"_s)->click();
        });
        QTest::mouseClick(p->printBar()->button(u"trsbtn"_s), Qt::LeftButton);
        QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
    });
    editor->print();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    // The count is asserted because the path is taken from the list right after it. It also shows
    // that the transfer button did not hand over a file of its own.
    ASSERT_EQ(m_opened.size(), 1);
    QFile csv(m_opened.at(0));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(exported.contains(u"系統密碼設定"_s)) << exported.toStdString();
    EXPECT_EQ(exported.count(u'\n'), 4) << exported.toStdString(); // the header and three rows
    expectNoPassword(exported, "export");
    EXPECT_TRUE(qvText.contains(u"王小明"_s)) << qvText.toStdString();
    expectNoPassword(qvText, "preview and export window");
    EXPECT_EQ(editor->session()->aliases(), aliasesBefore);
    QStringList left = tempFiles();
    left.removeAll(QFileInfo(m_opened.at(0)).fileName()); // the export's own file, handed to the spreadsheet
    EXPECT_EQ(left, filesBefore);
    editor->release();
}

TEST_F(UserPrintTest, OpenedByNameForAUserItReadsThatUserOrNobody)
{
    struct Case
    {
        QString code;
        QStringList shown, absent;
    };
    // C003 has neither a user record nor rights. The print must still come out, with 0 functions,
    // and must not fall back on another user's data.
    const Case cases[] = {
        {u"B002"_s, {u"李大同"_s, u"他人功能"_s, u"共 1 項功能"_s}, {u"王小明"_s, u"客戶資料維護"_s}},
        {u"C003"_s, {u"共 0 項功能"_s}, {u"王小明"_s, u"李大同"_s, u"他人功能"_s}},
    };
    for (const Case &c : cases) {
        QString preview;
        whenOpen(u"pusermark"_s, [&](stdforms *w) {
            auto *p = static_cast<maintenance::pusermark *>(w);
            EXPECT_EQ(p->codeBox()->value(), c.code);
            whenOpen(u"rptview"_s, [&](stdforms *v) {
                preview = documentText(v->findChild<framework::PageView *>(u"pageview"_s)->document());
                v->findChild<QPushButton *>(u"exitbtn"_s)->click();
            });
            QTest::mouseClick(p->printBar()->button(u"prvbtn"_s), Qt::LeftButton);
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        // No editor stands behind the window here, so the code is passed as an argument. The call
        // returns after the window has closed, and the preview text is complete by then.
        EXPECT_EQ(framework::openWindowNamed(u"pusermark"_s, {c.code}), framework::WindowOpening::Opened);
        for (const QString &s : c.shown)
            EXPECT_TRUE(preview.contains(s)) << c.code.toStdString() << ": " << s.toStdString();
        for (const QString &s : c.absent)
            EXPECT_FALSE(preview.contains(s)) << c.code.toStdString() << ": " << s.toStdString();
        expectNoPassword(preview, "by name");
        // Closed windows that wait for a deferred delete are destroyed here, so the next case does
        // not meet one of the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(UserPrintTest, TheAdjustmentWindowEditsTheLayoutAndThePrograms)
{
    QStringList edited;
    framework::setProgramEditor([&](const QString &file) {
        edited << QFileInfo(file).fileName();
        return true;
    });
    framework::setProgramEditor([&](const QString &file) { edited << QFileInfo(file).fileName(); });
    const QString prg = programPath(u"prg"_s);
    struct Case
    {
        int option;
        QByteArray exportProgram; // written to prg/ex_pusermark.js when not empty
        QStringList edited, texts;
    };
    // Option 1 opens the layout. Options 2 and 3 look for a script, and a missing one gives a
    // message and no editor. An existing export program is edited and then compiled: the line "var
    // a = ;" is a syntax error, so that case ends with one more message.
    const Case cases[] = {
        {1, {}, {u"rpumark.json"_s}, {}},
        {2, {}, {}, {u"S欄位名稱調整檔("_s + QDir(prg).filePath(u"scr_pusermark.js"_s) + u"),不存在"_s}},
        {3, {}, {}, {u"S匯出檔("_s + QDir(prg).filePath(u"ex_pusermark.js"_s) + u"),不存在"_s}},
        {3, "stdrptexport();\n", {u"ex_pusermark.js"_s}, {u"S請按確定鈕開始編譯程式!"_s}},
        {3,
         "var a = ;\n",
         {u"ex_pusermark.js"_s},
         {u"S請按確定鈕開始編譯程式!"_s, u"W匯出程式prg/ex_pusermark.js有誤"_s}},
    };
    for (const Case &c : cases) {
        edited.clear();
        m_ui.reset();
        // The program of the previous case must go first, because the case without one expects the
        // message that the file does not exist.
        QFile::remove(programPath(u"prg/ex_pusermark.js"_s));
        if (!c.exportProgram.isEmpty()) {
            // The file object ends with this block, so the program is written out before the
            // window opens.
            QFile f(programPath(u"prg/ex_pusermark.js"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.exportProgram);
        }
        whenOpen(u"pusermark"_s, [&](stdforms *w) {
            auto *p = static_cast<maintenance::pusermark *>(w);
            // The adjustment window opens from a button inside the print window, so its steps are
            // registered within those of the print window. OK leaves it open, and the quit button
            // is what lets the click below return.
            whenOpen(u"scr_pusermark"_s, [&](stdforms *a) {
                auto *adj = static_cast<maintenance::scr_pusermark *>(a);
                EXPECT_EQ(a->caption(), u"調整處理視窗"_s);
                adj->option(c.option)->click();
                adj->okButton()->click();
                EXPECT_FALSE(a->isReleased()) << "stays open after an action";
                adj->quitButton()->click();
            });
            QTest::mouseClick(p->printBar()->button(u"prgsetbtn"_s), Qt::LeftButton);
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        framework::openWindowNamed(u"pusermark"_s, {u"A001"_s});
        EXPECT_EQ(edited, c.edited) << c.option;
        const QStringList texts = m_ui.texts();
        // The sizes must agree before the loop uses the same index in both lists. The texts are
        // compared by their beginning, so a message may go on with details, such as those of a
        // syntax error.
        ASSERT_EQ(texts.size(), c.texts.size()) << c.option << texts.join(u'|').toStdString();
        for (int i = 0; i < texts.size(); ++i)
            EXPECT_TRUE(texts.at(i).startsWith(c.texts.at(i))) << texts.at(i).toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The function numbers run from 20-01 for i = 1 to 28-00 for i = 80. They all sort after 01-01, so
// 功能001 lands on the first page, and the user has 80 + 1 = 81 rows in all.
TEST_F(UserPrintTest, APageRangeChosenOnThePrintButtonPrintsThosePagesOfTheCountedTotal)
{
    // Enough functions for three pages of the layout, after the user's own row "01-01".
    for (int i = 1; i <= 80; ++i)
        addRight(u"B002"_s, QString::number(20 + i / 10) + u'-' + QString::number(i % 10).rightJustified(2, u'0'),
                 u"功能"_s + QString::number(i).rightJustified(3, u'0'), u"1111111111"_s);
    auto *editor = new EditorStandIn(u"B002"_s);
    ASSERT_TRUE(editor->open());
    whenOpen(u"pusermark"_s, [&](stdforms *w) {
        auto *p = static_cast<maintenance::pusermark *>(w);
        // The range window belongs to the context menu of the print button, whereas a left click
        // prints at once. The old range is cleared first, since the typed keys would otherwise be
        // added to it. First and last page are both 2.
        whenOpen(u"getppage"_s, [](stdforms *g) {
            g->findChild<QRadioButton *>(u"Option2"_s)->click();
            auto *range = g->findChild<QLineEdit *>(u"Text1"_s);
            range->clear();
            QTest::keyClicks(range, u"00002-00002"_s);
            g->findChild<QPushButton *>(u"Command1"_s)->click();
        });
        // The context menu event is sent directly to the button, and its steps have to be
        // registered before that.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(p->printBar()->button(u"prtbtn"_s), &menu);
        QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
    });
    editor->print();
    const QString printed = pdfText();
    // The text tool ends each page with a form feed, so one form feed means one page.
    EXPECT_EQ(printed.count(u'\f'), 1) << "one page";
    // The total stays 3 although one page is printed, so the pages are counted over the whole
    // document and not over the chosen range.
    EXPECT_TRUE(printed.contains(u"頁次:2 / 3"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"李大同"_s)) << "the user on every page";
    EXPECT_FALSE(printed.contains(u"功能001"_s)) << "page 1 is not printed";
    EXPECT_FALSE(printed.contains(u"共 81 項功能"_s)) << "the summary is on the last page";
    expectNoPassword(printed, "page 2");
    editor->release();
}
