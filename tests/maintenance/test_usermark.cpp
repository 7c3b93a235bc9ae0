// The users and rights editor driven as a user does: adding a user from the function template, the stored
// password, editing against a changed template, the "可用" rule, the salesperson written with the save,
// codes the login could not tell apart, and deleting.

#include "userfixture.h"

#include "framework/reportwindows.h"
#include "maintenance/pusermark.h"
#include "runtime/env.h"
#include "runtime/login.h"
#include "runtime/passwords.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using testsupport::whenOpen;

namespace usertest {
namespace {

TEST_F(UserEditorTest, AddEditAndDeleteAUserWithTheRightsOfTheTemplate)
{
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"系統權限設定"_s);

    // --- New: the template's functions, every flag ticked; untick one right and save ----------------------
    press(w->toolbar(), cmdmenu::New);
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_TRUE(ui.notices().size() >= 1 && ui.notices().first().text.contains(u"功能表整理中,請稍待!"_s));
    EXPECT_EQ(gridRows(w), (QStringList{u"01-01 客戶資料管理 1111111111"_s, u"01-02 廠商資料管理 1111111111"_s,
                                        u"02-01 銷貨資料管理 1111111111"_s}));
    retype(w->codeBox()->text1(), u"U01"_s, Reach::Focus);
    retype(w->nameBox()->text1(), u"王小明"_s, Reach::Focus);
    retype(w->passwordBox(), u"secret1"_s, Reach::Focus);
    clickFlag(w, 1, 4); // no deleting of suppliers
    press(w->toolbar(), cmdmenu::Save);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(storedRights(u"U01"_s),
              (QStringList{u"01-01 1111111111"_s, u"01-02 1111011111"_s, u"02-01 1111111111"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM USERITEM WHERE logid <> ''"_s), 0);
    const QString first = storedPassword(u"U01"_s);
    EXPECT_TRUE(runtime::isStoredForm(first));
    EXPECT_TRUE(runtime::pwdcheck(u"secret1"_s, first));
    EXPECT_TRUE(w->passwordBox()->text().isEmpty());
    QStringList notices;
    for (const auto &n : ui.notices())
        notices << n.text;
    EXPECT_TRUE(notices.contains(u"密碼設定檢核中,請稍待!"_s) && notices.contains(u"檢核完成,存檔中!"_s));
    // The login lets the user in with the password and loads the rights the grid showed.
    EXPECT_EQ(runtime::Login(db()).enter(u"U01"_s, u"secret1"_s).outcome, runtime::LoginAttempt::Outcome::Entered);
    EXPECT_EQ(runtime::env().ur(1, 2), u"1111011111"_s);
    EXPECT_EQ(runtime::env().ur(2, 1), u"1111111111"_s);

    // --- while adding, an existing code is refused by the code box ------------------------------------------
    ui.reset();
    press(w->toolbar(), cmdmenu::New);
    retype(w->codeBox()->text1(), u"U01"_s, Reach::Focus);
    w->nameBox()->text1()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.texts().value(0).mid(1), u"此編號已存在檔內"_s);
    press(w->toolbar(), cmdmenu::Undo);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM USERMARK"_s), 1);

    // --- Edit with the password box empty: the password stays; the template matches, nothing rebuilt --------
    ui.reset();
    press(w->toolbar(), cmdmenu::Edit);
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(ui.notices().last().text, u"檢核項目完成"_s);
    retype(w->nameBox()->text1(), u"王大明"_s, Reach::Focus);
    press(w->toolbar(), cmdmenu::Save);
    EXPECT_EQ(storedPassword(u"U01"_s), first);
    EXPECT_EQ(db().scalar(u"SELECT logname FROM USERMARK WHERE logno = 'U01'"_s).toString(), u"王大明"_s);

    // --- Edit with a new password: it replaces the old one -------------------------------------------------
    press(w->toolbar(), cmdmenu::Edit);
    retype(w->passwordBox(), u"other2"_s, Reach::Focus);
    press(w->toolbar(), cmdmenu::Save);
    const QString second = storedPassword(u"U01"_s);
    EXPECT_NE(second, first);
    EXPECT_TRUE(runtime::pwdcheck(u"other2"_s, second));
    EXPECT_FALSE(runtime::pwdcheck(u"secret1"_s, second));
    // No password was ever shown in a box or a notice.
    for (const auto &n : ui.notices())
        EXPECT_FALSE(n.text.contains(u"other2"_s) || n.text.contains(u"secret1"_s));

    // --- Delete: asked first; the user and every rights row go -------------------------------------------
    ui.reset();
    ui.answer({runtime::AnswerYes});
    press(w->toolbar(), cmdmenu::Delete);
    EXPECT_EQ(ui.messages().value(0).text, u"是否確定刪除?"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM USERMARK"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM USERITEM"_s), 0);
}

TEST_F(UserEditorTest, EditRebuildsTheListWhenTheTemplateNamesAFunctionTheListLacksOrNamesDifferently)
{
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    addUser(w, u"U01"_s, u"Amy"_s, u"pw"_s);
    press(w->toolbar(), cmdmenu::Edit);
    clickFlag(w, 0, 3); // 01-01: no editing
    clickFlag(w, 2, 5); // 02-01: no printing
    press(w->toolbar(), cmdmenu::Save);
    ASSERT_EQ(storedRights(u"U01"_s),
              (QStringList{u"01-01 1110111111"_s, u"01-02 1111111111"_s, u"02-01 1111101111"_s}));

    struct Case
    {
        const char *what;
        QList<TemplateRow> templ;
        bool rebuilt;
        QStringList rows; // the list after Edit
    };
    const QList<Case> cases{
        {"a function only removed from the template starts no rebuild",
         {templ.at(0), templ.at(2)},
         false,
         {u"01-01 客戶資料管理 1110111111"_s, u"01-02 廠商資料管理 1111111111"_s, u"02-01 銷貨資料管理 1111101111"_s}},
        {"an added function rebuilds: kept names keep their flags, the new one is all ticked",
         {templ.at(0), templ.at(1), {u"01-03"_s, u"商品資料管理"_s, 1, 3, QString()}, templ.at(2)},
         true,
         {u"01-01 客戶資料管理 1110111111"_s, u"01-02 廠商資料管理 1111111111"_s, u"01-03 商品資料管理 1111111111"_s,
          u"02-01 銷貨資料管理 1111101111"_s}},
        {"a renamed function under the same code is all ticked; a removed one leaves at the rebuild",
         {templ.at(0), {u"02-01"_s, u"銷貨單據管理"_s, 2, 1, QString()}},
         true,
         {u"01-01 客戶資料管理 1110111111"_s, u"02-01 銷貨單據管理 1111111111"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        templ = c.templ;
        ui.reset();
        press(w->toolbar(), cmdmenu::Edit);
        ASSERT_EQ(w->pcondflag(), framework::CondEditing);
        if (c.rebuilt)
            EXPECT_EQ(ui.texts(), QStringList{u"S檢核項目有更新,請再定義權限"_s});
        else
            EXPECT_EQ(ui.notices().last().text, u"檢核項目完成"_s);
        EXPECT_EQ(gridRows(w), c.rows);
        // Undo leaves the stored rights as they were.
        press(w->toolbar(), cmdmenu::Undo);
        EXPECT_EQ(storedRights(u"U01"_s).size(), 3);
    }

    // Saved after a rebuild, the stored rows follow the list.
    press(w->toolbar(), cmdmenu::Edit);
    press(w->toolbar(), cmdmenu::Save);
    EXPECT_EQ(storedRights(u"U01"_s), (QStringList{u"01-01 1110111111"_s, u"02-01 1111111111"_s}));
}

TEST_F(UserEditorTest, ClearingUsableClearsTheRowAndTickingItAgainTicksAllOnlyWhenAllWereClear)
{
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    press(w->toolbar(), cmdmenu::New);
    struct Step
    {
        int flag;          // the flag clicked
        const char *after; // the row's flags afterwards
    };
    const QList<Step> steps{
        {0, "0000000000"},                    // "可用" cleared: the other nine go
        {0, "1111111111"},                    // ticked with all nine clear: all nine come
        {2, "1101111111"},                    // another flag alone
        {0, "0000000000"}, {3, "0001000000"}, // a flag ticked while "可用" is clear
        {0, "1001000000"},                    // "可用" ticked with one of nine set: the others stay
    };
    for (const Step &s : steps) {
        clickFlag(w, 0, s.flag);
        EXPECT_EQ(gridRows(w).value(0), u"01-01 客戶資料管理 "_s + QString::fromLatin1(s.after)) << s.flag;
    }
    // Outside adding and editing the flags take no clicks.
    press(w->toolbar(), cmdmenu::Undo);
    framework::CursorModel *m = w->rightsGrid()->model();
    EXPECT_FALSE(m->setData(m->index(0, maintenance::usermark::ColFirstFlag), Qt::Unchecked, Qt::CheckStateRole));
}

// The flags tick as the user ticks them: a click on the cell, Space on the active cell, the "可用" rule alike.
TEST_F(UserEditorTest, AFlagCellTicksByAClickAndBySpace)
{
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    ASSERT_TRUE(testsupport::activate(w));
    press(w->toolbar(), cmdmenu::New);
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    retype(w->codeBox()->text1(), u"U01"_s, Reach::Focus);
    QAbstractItemView *grid = w->rightsGrid()->grid1();
    const int first = maintenance::usermark::ColFirstFlag;
    testsupport::clickCell(grid, 1, first + 4);
    EXPECT_EQ(gridRows(w).value(1), u"01-02 廠商資料管理 1111011111"_s);
    testsupport::key(Qt::Key_Space);
    EXPECT_EQ(gridRows(w).value(1), u"01-02 廠商資料管理 1111111111"_s);
    testsupport::key(Qt::Key_Space);
    EXPECT_EQ(gridRows(w).value(1), u"01-02 廠商資料管理 1111011111"_s);
    // "可用" by a click clears the row, by Space ticks it whole again.
    testsupport::clickCell(grid, 0, first);
    EXPECT_EQ(gridRows(w).value(0), u"01-01 客戶資料管理 0000000000"_s);
    testsupport::key(Qt::Key_Space);
    EXPECT_EQ(gridRows(w).value(0), u"01-01 客戶資料管理 1111111111"_s);
    // Enter walks to the next flag, which Space ticks off.
    testsupport::key(Qt::Key_Return);
    testsupport::key(Qt::Key_Space);
    EXPECT_EQ(gridRows(w).value(0), u"01-01 客戶資料管理 1011111111"_s);
    press(w->toolbar(), cmdmenu::Save);
    EXPECT_EQ(storedRights(u"U01"_s),
              (QStringList{u"01-01 1011111111"_s, u"01-02 1111011111"_s, u"02-01 1111111111"_s}));
}

TEST_F(UserEditorTest, UpdateSalespersonMakesOrRenamesTheSalespersonInTheSave)
{
    add(u"SALES"_s, {{u"salesno"_s, u"S 02"_s}, {u"salesname"_s, u"舊名"_s}});
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    struct Case
    {
        QString code;
        QString name;
        QString expect; // the salespersons afterwards, "no:name" by number
    };
    const QList<Case> cases{
        {u"S01"_s, u"新業務"_s, u"S 02:舊名 S01:新業務"_s},
        {u"S02"_s, u"改名"_s, u"S 02:改名 S01:新業務"_s}, // blanks do not count in the comparison
    };
    for (const Case &c : cases) {
        press(w->toolbar(), cmdmenu::New);
        EXPECT_FALSE(w->salesBox()->isChecked());
        retype(w->codeBox()->text1(), c.code, Reach::Focus);
        retype(w->nameBox()->text1(), c.name, Reach::Focus);
        w->salesBox()->setChecked(true);
        press(w->toolbar(), cmdmenu::Save);
        QStringList sales;
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"SALES"_s);
        t->scan([&](const engine::TableCursor &r) {
            sales << r.text(u"salesno"_s) + u':' + r.text(u"salesname"_s);
            return true;
        });
        sales.sort();
        EXPECT_EQ(sales.join(u' '), c.expect);
    }
    // Without the tick no salesperson is written; a new user without a password gets the stored form of the
    // empty password.
    press(w->toolbar(), cmdmenu::New);
    retype(w->codeBox()->text1(), u"S03"_s, Reach::Focus);
    press(w->toolbar(), cmdmenu::Save);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SALES"_s), 2);
    EXPECT_TRUE(runtime::isStoredForm(storedPassword(u"S03"_s)));
    EXPECT_TRUE(runtime::pwdcheck(QString(), storedPassword(u"S03"_s)));
}

TEST_F(UserEditorTest, ASaveThatFailsWritingTheRightsLeavesNoUserAndNoSalesperson)
{
    // The database refuses a rights row (as a failing constraint or a full disk would).
    ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER refuse_rights BEFORE INSERT ON USERITEM WHEN NEW.funno = '02-01' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    press(w->toolbar(), cmdmenu::New);
    retype(w->codeBox()->text1(), u"S01"_s, Reach::Focus);
    retype(w->nameBox()->text1(), u"新業務"_s, Reach::Focus);
    retype(w->passwordBox(), u"pw9"_s, Reach::Focus);
    w->salesBox()->setChecked(true);
    press(w->toolbar(), cmdmenu::Save);
    EXPECT_EQ(ui.texts().value(0).left(10), u"S存檔不成功!請檢查"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SALES"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM USERMARK"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM USERITEM"_s), 0);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    // Once the database takes the rows again, the same entries save, salesperson included.
    ASSERT_TRUE(db().exec(u"DROP TRIGGER refuse_rights"_s));
    press(w->toolbar(), cmdmenu::Save);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SALES WHERE salesno = 'S01'"_s), 1);
    EXPECT_EQ(storedRights(u"S01"_s).size(), 3);
    // The password typed before the failed save is the one stored.
    EXPECT_TRUE(runtime::pwdcheck(u"pw9"_s, storedPassword(u"S01"_s)));
}

TEST_F(UserEditorTest, TheWindowShowsTheBoxesTheSettingsAskForAndPrintsByTheCode)
{
    struct Case
    {
        QString callerId; // getNmark('5', 1, 1)
        bool extension;
    };
    for (const Case &c : {Case{u"0"_s, false}, Case{u"1"_s, true}}) {
        runtime::Settings::instance().setMark(u'5', 1, 1, c.callerId);
        maintenance::usermark *w = openEditor();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->extensionBox()->isVisible(), c.extension);
        EXPECT_FALSE(w->toolbar()->button(cmdmenu::Search)->isVisible());
        EXPECT_FALSE(w->toolbar()->button(cmdmenu::Adjust)->isVisible());
        EXPECT_FALSE(w->rightsGrid()->scmdbtn1()->isVisible());
        EXPECT_EQ(w->passwordBox()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(w->passwordBox()->maxLength(), 15);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    addUser(w, u"U01"_s, u"Amy"_s, u"pw"_s);
    ui.reset();
    // The user print is a window of its own, opened on the user shown.
    maintenance::registerUserPrintWindows();
    QString printedCode;
    whenOpen(u"pusermark"_s, [&](framework::stdforms *p) {
        printedCode = static_cast<maintenance::pusermark *>(p)->codeBox()->value().trimmed();
        static_cast<maintenance::pusermark *>(p)->printBar()->button(u"exitbtn"_s)->click();
    });
    press(w->toolbar(), cmdmenu::Print);
    for (const QString &n : {u"pusermark"_s, u"scr_pusermark"_s})
        framework::unregisterWindow(n);
    EXPECT_EQ(w->session()->variable(u"cLogno"_s).toString(), u"U01"_s);
    EXPECT_EQ(printedCode, u"U01"_s);
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
}

TEST_F(UserEditorTest, ACodeTheLoginCannotTellFromAnotherIsRefusedAndLeavesNoSalesperson)
{
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    addUser(w, u"ABCDEFGHIJ01"_s, u"First"_s, u"pw"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM USERMARK"_s), 1);

    struct Case
    {
        QString code;
        bool refused;
    };
    const QList<Case> cases{{u"ABCDEFGHIJ02"_s, true}, {u"ABCDEFGHIJ"_s, true}, {u"ABCDEFGHIK"_s, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        ui.reset();
        press(w->toolbar(), cmdmenu::New);
        retype(w->codeBox()->text1(), c.code, Reach::Focus);
        retype(w->nameBox()->text1(), u"Second"_s, Reach::Focus);
        w->salesBox()->setChecked(true);
        press(w->toolbar(), cmdmenu::Save);
        const bool stored = count(u"SELECT COUNT(*) FROM USERMARK WHERE logno = ?"_s, {c.code}) == 1;
        EXPECT_EQ(stored, !c.refused);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM SALES WHERE salesno = ?"_s, {c.code.left(10)}), c.refused ? 0 : 1);
        if (c.refused) {
            EXPECT_EQ(
                ui.texts(),
                QStringList{u"W使用識別碼的前10個字與使用者「ABCDEFGHIJ01」相同,登入時無法分辨,請修改使用識別碼!"_s});
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM USERITEM WHERE logno = ?"_s, {c.code}), 0);
            // The window stays adding with the entries, so the user corrects the code.
            EXPECT_EQ(w->pcondflag(), framework::CondAdding);
            press(w->toolbar(), cmdmenu::Undo);
        }
    }
}

} // namespace
} // namespace usertest
