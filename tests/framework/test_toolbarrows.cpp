// The toolbar on a row that another workstation changed, and new rows of a table opened directly.

#include "documentfixture.h"

#include "framework/savedelete.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;
using framework::cmdmenu;

namespace {

using doctest::DocumentTest;
using doctest::DocWindow;

// A single-table window over OUTP opened directly (no buffer): the toolbar's New writes the blank row at once.
class TableWindow : public framework::stdforms
{
public:
    explicit TableWindow(engine::Database &db) : stdforms(u"testtable"_s), m_db(db)
    {
        setCaption(u"測試資料"_s);
        auto *layout = new QVBoxLayout(this);
        toolbar = new framework::cmdmenu(this);
        toolbar->setObjectName(u"cmdmenu1"_s);
        layout->addWidget(toolbar);
        setPtablename(u"outp"_s);
        setPpointer(QString());
        setPgetkey(QString());
    }
    engine::TableCursor *table() const { return session()->tableCursor(u"outp"_s); }
    framework::cmdmenu *toolbar;

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useTable(u"OUTP"_s)->setOrder(u"outpn"_s);
    }

private:
    engine::Database &m_db;
};

class ToolbarRowsTest : public DocumentTest
{
protected:
    TableWindow *openTableWindow()
    {
        auto *w = new TableWindow(db());
        m_windows.push_back(w);
        EXPECT_TRUE(w->open());
        return w;
    }
};

TEST_F(ToolbarRowsTest, UndoAfterAConflictShowsTheStoredRowAndTheNextSaveGoesThrough)
{
    addSales(3);
    DocWindow *w = openWindow(false);
    w->header()->goPosition(1);
    w->toolbar->button(cmdmenu::Edit)->click();
    w->header()->setValue(u"remark"_s, u"我的修改"_s);
    std::unique_ptr<engine::Database> other = m_folder.openAnother();
    ASSERT_TRUE(other->exec(u"UPDATE OUTP SET remark = ? WHERE tradeno = ?"_s, {u"別人的"_s, u"A002"_s}));
    w->toolbar->button(cmdmenu::Save)->click();
    ASSERT_EQ(ui.texts().value(0), u"S存檔不成功!請檢查及重新輸入!(01111111111)"_s);

    w->toolbar->button(cmdmenu::Undo)->click();
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(w->currentNumber(), u"A002"_s); // the same row stays current
    EXPECT_EQ(w->header()->text(u"remark"_s), u"別人的"_s);
    EXPECT_EQ(w->remark->text(), u"別人的"_s);
    // Moving away and back shows the stored row, not a stale buffer.
    w->pointer->moveNext();
    w->pointer->movePrevious();
    EXPECT_EQ(w->currentNumber(), u"A002"_s);
    EXPECT_EQ(w->header()->text(u"remark"_s), u"別人的"_s);

    // The row can be saved again.
    ui.reset();
    ui.answer({runtime::AnswerNo});
    w->toolbar->button(cmdmenu::Edit)->click();
    w->header()->setValue(u"remark"_s, u"再改一次"_s);
    w->toolbar->button(cmdmenu::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"Y存檔完畢!是否繼續"_s});
    EXPECT_EQ(db().scalar(u"SELECT remark FROM OUTP WHERE tradeno = 'A002'"_s).toString(), u"再改一次"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
}

TEST_F(ToolbarRowsTest, UndoWithoutAFailedSaveStillPutsTheBufferBack)
{
    addSales(2);
    DocWindow *w = openWindow(false);
    w->header()->first();
    w->toolbar->button(cmdmenu::Edit)->click();
    w->header()->setValue(u"remark"_s, u"未存"_s);
    w->toolbar->button(cmdmenu::Undo)->click();
    EXPECT_EQ(w->header()->text(u"remark"_s), u"單據1"_s);
    EXPECT_EQ(w->currentNumber(), u"A001"_s);
}

TEST_F(ToolbarRowsTest, ANewRowThatCannotBeWrittenLeavesTheWindowBrowsingOnTheRowItShowed)
{
    addSales(2);
    add(u"OUTP"_s, {{u"remark"_s, u"空白單號"_s}}); // a blank number left by an earlier failure
    TableWindow *w = openTableWindow();
    engine::TableCursor *t = w->table();
    t->seek({u"A002"_s});
    w->toolbar->button(cmdmenu::New)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"W無法新增資料,請檢查後再試!"_s});
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_FALSE(w->pnewflag());
    EXPECT_EQ(t->text(u"tradeno"_s), u"A002"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), 3);
    EXPECT_TRUE(w->toolbar->button(cmdmenu::New)->isEnabled());
    EXPECT_FALSE(w->toolbar->button(cmdmenu::Save)->isEnabled());
}

TEST_F(ToolbarRowsTest, AFailedSaveOfANewTableRowRemovesItSoTheNextNewWorks)
{
    addSales(1);
    TableWindow *w = openTableWindow();
    // The window's save adds work of its own that refuses.
    w->toolbar->setClickHandler(cmdmenu::Save, [w] {
        framework::SaveHooks hooks;
        hooks.afterWrites = [](QString *message) {
            *message = u"W庫存不足,不可存檔"_s;
            return false;
        };
        w->toolbar->endSave(framework::saveDocument(w->toolbar->views(), hooks));
    });
    w->toolbar->button(cmdmenu::New)->click();
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), 2);
    ASSERT_TRUE(w->table()->setValue(u"tradeno"_s, u"B001"_s));
    w->toolbar->button(cmdmenu::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"W庫存不足,不可存檔"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), 1);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(w->table()->text(u"tradeno"_s), u"A001"_s);

    ui.reset();
    w->toolbar->button(cmdmenu::New)->click();
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = ''"_s), 1);
    w->toolbar->button(cmdmenu::Undo)->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), 1);
}

} // namespace
