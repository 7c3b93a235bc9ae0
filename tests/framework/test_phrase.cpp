// The phrase book: the maintenance window on the list toolbar and the browse grid, and the picker on the
// picker panel, driven as a user does.

#include "gridfixture.h"

#include "framework/cmdmenu2.h"
#include "framework/fhelp.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "framework/phrase.h"
#include "framework/showgrid.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QTimer>

using namespace Qt::StringLiterals;
using framework::cmdmenu2;

namespace {

using gridtest::typeCell;

class PhraseTest : public doctest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        framework::registerFrameworkWindows();
    }
    void TearDown() override
    {
        DocumentTest::TearDown();
        framework::unregisterWindow(u"phrase"_s);
        framework::unregisterWindow(u"seekphra"_s);
    }

    void addPhrase(const QString &code, const QString &text)
    {
        add(u"PHRASE"_s, {{u"phraseno"_s, code}, {u"phrasename"_s, text}});
    }
    // Every stored phrase as "code:text", in the order of the table.
    std::string stored()
    {
        QStringList out;
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"PHRASE"_s);
        for (bool more = t->first(); more; more = t->next())
            out << t->text(u"phraseno"_s) + u":"_s + t->text(u"phrasename"_s);
        return out.join(u' ').toStdString();
    }

    framework::phrase *openMaintenance(const QVariantList &args = {})
    {
        auto *w = qobject_cast<framework::phrase *>(framework::createWindow(u"phrase"_s));
        EXPECT_TRUE(w);
        m_windows.push_back(w);
        EXPECT_TRUE(w->open(args));
        gridtest::activate(w);
        return w;
    }
    framework::seekphra *openPicker(framework::stdforms *opener)
    {
        auto *w = qobject_cast<framework::seekphra *>(framework::createWindow(u"seekphra"_s));
        EXPECT_TRUE(w);
        m_windows.push_back(w);
        w->setOpener(opener);
        EXPECT_TRUE(w->open({QString(), 5, 20}));
        return w;
    }
    // The opener of the pickers: a document window with its own session.
    doctest::DocWindow *opener() { return openWindow(); }
};

TEST_F(PhraseTest, MaintenanceTypesCodesSavesAndDropsBlankTexts)
{
    runtime::Settings::instance().setMark(u'1', 104, 1, u"1"_s);
    ASSERT_TRUE(runtime::Crtqvlog());
    framework::phrase *w = openMaintenance();
    cmdmenu2 *bar = w->cmdmenu1();
    EXPECT_EQ(w->caption(), u"片語資料建立"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_FALSE(bar->button(cmdmenu2::Save)->isEnabled());
    for (cmdmenu2::Button b : {cmdmenu2::Print, cmdmenu2::Search, cmdmenu2::Adjust})
        EXPECT_FALSE(bar->button(b)->isVisibleTo(w));
    EXPECT_FALSE(bar->button(cmdmenu2::Search)->isEnabled());
    EXPECT_TRUE(w->findChild<framework::fhelp *>(u"fhelp1"_s));

    bar->button(cmdmenu2::Edit)->click();
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_TRUE(w->pupdmode());
    EXPECT_FALSE(bar->button(cmdmenu2::Edit)->isEnabled());
    EXPECT_FALSE(bar->button(cmdmenu2::Close)->isEnabled());
    framework::sgrid *g = w->xbrowse1()->grid1();
    ASSERT_TRUE(g->hasFocus());
    engine::ViewCursor *v = w->session()->viewCursor(u"phrase_v"_s);
    ASSERT_EQ(v->rowCount(), 1);                   // the empty list's first row
    EXPECT_EQ(v->text(u"phraseno"_s), u"00001"_s); // coded as the cursor entered its code column

    typeCell(g, 0, 1, u"貨到付款"_s);
    EXPECT_EQ(v->rowCount(), 2); // Enter on the last column went down into a new row
    EXPECT_EQ(v->text(u"phraseno"_s), u"00002"_s);
    typeCell(g, 1, 1, u"月結三十天"_s);
    EXPECT_EQ(v->rowCount(), 3); // a third row, left without text

    bar->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔完畢!"_s}); // no question: the blank row was never stored
    EXPECT_EQ(stored(), "00001:貨到付款 00002:月結三十天");
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_FALSE(w->pupdmode());
    EXPECT_TRUE(bar->button(cmdmenu2::Edit)->isEnabled());
    EXPECT_EQ(g->model()->rowCount(), 2);

    // A row that has a code keeps it after re-sorting; a new row takes its row number.
    ui.reset();
    bar->button(cmdmenu2::Edit)->click();
    g->activateCell(1, 1);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(v->text(u"phraseno"_s), QString());
    g->activateCell(2, 0);
    EXPECT_EQ(v->text(u"phraseno"_s), u"00003"_s);
    typeCell(g, 2, 1, u"一律現金"_s);
    bar->button(cmdmenu2::Save)->click();
    EXPECT_EQ(stored(), "00001:貨到付款 00002:月結三十天 00003:一律現金");

    bar->button(cmdmenu2::Close)->click();
    EXPECT_FALSE(w->isOpen());
    EXPECT_EQ(runtime::activityLogRows().value_or(-1), 2); // opening and leaving
}

TEST_F(PhraseTest, EmptyingAStoredRowAsksOnceAndNoKeepsEverything)
{
    addPhrase(u"00001"_s, u"貨到付款"_s);
    addPhrase(u"00002"_s, u"月結三十天"_s);
    addPhrase(u"00003"_s, u"一律現金"_s);
    framework::phrase *w = openMaintenance();
    cmdmenu2 *bar = w->cmdmenu1();
    framework::sgrid *g = w->xbrowse1()->grid1();
    bar->button(cmdmenu2::Edit)->click();
    typeCell(g, 0, 1, QString());
    typeCell(g, 2, 1, QString());
    ui.answer({runtime::AnswerNo});
    bar->button(cmdmenu2::Save)->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().kind, u'Y');
    EXPECT_EQ(ui.messages().first().text, u"有2筆資料的代號已清除,存檔時將刪除這些資料,是否繼續?"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing); // nothing removed, still editing
    // The three rows and the one Enter added after the last.
    EXPECT_EQ(w->session()->viewCursor(u"phrase_v"_s)->rowCount(), 4);
    EXPECT_EQ(stored(), "00001:貨到付款 00002:月結三十天 00003:一律現金");

    ui.reset();
    ui.answer({runtime::AnswerYes, runtime::AnswerOk});
    bar->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts().value(1), u"S存檔完畢!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PHRASE"_s), 1);
    EXPECT_EQ(w->session()->viewCursor(u"phrase_v"_s)->rowCount(), 1);
}

TEST_F(PhraseTest, UndoThrowsEveryChangeAwayAndReadsTheListAgain)
{
    addPhrase(u"00001"_s, u"貨到付款"_s);
    framework::phrase *w = openMaintenance();
    cmdmenu2 *bar = w->cmdmenu1();
    framework::sgrid *g = w->xbrowse1()->grid1();
    bar->button(cmdmenu2::Edit)->click();
    typeCell(g, 0, 1, u"改過"_s);
    QTest::keyClick(g, Qt::Key_Down);
    w->xbrowse1()->copyRow();
    // Meanwhile another workstation adds a phrase.
    std::unique_ptr<engine::Database> other = m_folder.openAnother();
    add(*other, u"PHRASE"_s, {{u"phraseno"_s, u"00009"_s}, {u"phrasename"_s, u"別台新增"_s}});
    bar->button(cmdmenu2::Undo)->click();
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(stored(), "00001:貨到付款 00009:別台新增");
    EXPECT_FALSE(w->session()->viewCursor(u"phrase_v"_s)->isModified());
}

TEST_F(PhraseTest, TheLaterOfTwoWorkstationsWinsWithoutAConflict)
{
    addPhrase(u"00001"_s, u"貨到付款"_s);
    framework::phrase *w = openMaintenance();
    w->cmdmenu1()->button(cmdmenu2::Edit)->click();
    typeCell(w->xbrowse1()->grid1(), 0, 1, u"本台"_s);
    std::unique_ptr<engine::Database> other = m_folder.openAnother();
    ASSERT_TRUE(other->exec(u"UPDATE PHRASE SET phrasename = ?"_s, {u"別台"_s}));
    w->cmdmenu1()->button(cmdmenu2::Save)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔完畢!"_s});
    EXPECT_EQ(stored(), "00001:本台");
}

TEST_F(PhraseTest, EditHiddenByTheRightsLeavesTheListReadOnly)
{
    runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s);
    runtime::env().setUr(6, 12, u"1110111111"_s);
    framework::phrase *w = openMaintenance({6, 12});
    EXPECT_FALSE(w->cmdmenu1()->button(cmdmenu2::Edit)->isVisibleTo(w));
    EXPECT_FALSE(w->cmdmenu1()->button(cmdmenu2::Edit)->isEnabled());
    EXPECT_TRUE(w->cmdmenu1()->button(cmdmenu2::Close)->isVisibleTo(w));
}

TEST_F(PhraseTest, TheListToolbarsCaptionsInBothWordings)
{
    const QString chinese[] = {u"存檔&S"_s, u"還原&U"_s, u"列印&P"_s, u"離開&C"_s,
                               u"修改&E"_s, u"查詢&R"_s, u"調整&O"_s};
    const QString english[] = {u"&Save"_s, u"&Undo"_s, u"&Print"_s, u"Quit&C"_s, u"&Edit"_s, u"&Read"_s, u"M&odi"_s};
    {
        cmdmenu2 bar;
        for (int i = 0; i < cmdmenu2::kButtons; ++i)
            EXPECT_EQ(bar.button(cmdmenu2::Button(i))->text(), chinese[i]);
    }
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    runtime::Settings::instance().setMark(u'1', 111, 1, u"1"_s);
    cmdmenu2 bar;
    for (int i = 0; i < cmdmenu2::kButtons; ++i)
        EXPECT_EQ(bar.button(cmdmenu2::Button(i))->text(), english[i]);
    EXPECT_FALSE(bar.button(cmdmenu2::Adjust)->isEnabled());
    framework::stdforms::setButtonVisible(bar.button(cmdmenu2::Adjust), true);
    EXPECT_FALSE(bar.button(cmdmenu2::Adjust)->isVisibleTo(&bar));
}

// --- the picker ---------------------------------------------------------------------------------------------

TEST_F(PhraseTest, ThePickerHandsBackTheChosenPhraseOrNoshow)
{
    addPhrase(u"00001"_s, u"貨到付款"_s);
    addPhrase(u"00002"_s, u"月結三十天"_s);
    addPhrase(u"00003"_s, u"abc"_s);
    doctest::DocWindow *from = opener();
    // The list order is the text order of the view.
    QStringList order;
    {
        engine::DataSession s(db());
        engine::ViewCursor *sv = s.useView(u"PHRASE_SV"_s);
        for (bool more = sv->first(); more; more = sv->next())
            order << sv->value(u"phrasename"_s).toString();
    }
    ASSERT_EQ(order.size(), 3);
    EXPECT_EQ(order.at(0), u"abc"_s + QString(37, u' ')); // with its trailing blanks

    struct Case
    {
        const char *name;
        int row;
        std::function<void(framework::showgrid *, int row)> act;
        int expectRow; // -1: NOSHOW
    };
    // A double click as the mouse makes it: the first click, then the second.
    auto doubleClick = [](framework::sgrid *g, int row, int column) {
        const QPoint at = g->visualRect(g->model()->index(row, column)).center();
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    };
    const Case cases[] = {
        {"OK", 1, [](framework::showgrid *p, int) { p->command1()->click(); }, 1},
        {"Enter on column 1", 2, [](framework::showgrid *p, int) { QTest::keyClick(p->grid1(), Qt::Key_Return); }, 2},
        {"Enter on column 2 chooses nothing", 0,
         [](framework::showgrid *p, int row) {
             p->grid1()->activateCell(row, 1);
             QTest::keyClick(p->grid1(), Qt::Key_Return);
             EXPECT_TRUE(p->isVisible());
             p->command2()->click();
         },
         -1},
        {"double-click on column 2", 2,
         [doubleClick](framework::showgrid *p, int row) { doubleClick(p->grid1(), row, 1); }, 2},
        {"double-click on column 1", 0,
         [doubleClick](framework::showgrid *p, int row) { doubleClick(p->grid1(), row, 0); }, 0},
        {"quit", 1, [](framework::showgrid *p, int) { p->command2()->click(); }, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *w = qobject_cast<framework::seekphra *>(framework::createWindow(u"seekphra"_s));
        ASSERT_TRUE(w);
        QPointer<framework::seekphra> alive(w);
        w->setOpener(from);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            if (QApplication::activeModalWidget() != w) {
                ADD_FAILURE() << "the picker is not the modal window";
                w->release();
                return;
            }
            framework::showgrid *panel = w->showgrid1();
            panel->grid1()->setFocus();
            panel->grid1()->activateCell(c.row, 0);
            // The active row is drawn on its own colour.
            auto *m = panel->grid1()->model();
            EXPECT_EQ(m->data(m->index(c.row, 1), Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 255));
            EXPECT_EQ(m->data(m->index((c.row + 1) % 3, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
            c.act(panel, c.row);
            if (!w->isReleased()) {
                ADD_FAILURE() << "the picker stayed open";
                w->release();
            }
        });
        const QString result = w->exec({QString(), 5, 20});
        EXPECT_TRUE(ran);
        EXPECT_EQ(result, c.expectRow < 0 ? u"NOSHOW"_s : order.at(c.expectRow));
        ASSERT_TRUE(alive);
        EXPECT_EQ(w->pshowmark(), c.expectRow >= 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PhraseTest, APhraseBoxAppendsWhatThePickerHandsBack)
{
    addPhrase(u"00001"_s, u"貨到付款"_s);
    doctest::DocWindow *from = opener();
    auto *box = new framework::stextbox(from);
    box->penablephrase = true;
    box->setText(u"備註:"_s);
    from->setPcondflag(framework::CondEditing);
    QTimer::singleShot(0, [] {
        auto *w = qobject_cast<framework::seekphra *>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        w->showgrid1()->command1()->click();
    });
    box->dblClick();
    EXPECT_EQ(box->text(), u"備註:貨到付款"_s);
}

TEST_F(PhraseTest, PickerSearchByCodeOrByText)
{
    runtime::Settings::instance().setMark(u'8', 42, 1, u"!"_s);
    addPhrase(u"00001"_s, u"貨到付款"_s);
    addPhrase(u"00002"_s, u"月結三十天"_s);
    addPhrase(u"00003"_s, u"Cash only"_s);
    addPhrase(u"00002"_s, u"訂金三成"_s); // a code given twice
    framework::seekphra *w = openPicker(opener());
    ASSERT_TRUE(w->searchPanelShown());
    EXPECT_TRUE(w->codeBox()->isVisibleTo(w));
    engine::ViewCursor *v = w->session()->viewCursor(u"phrase_sv"_s);
    framework::CursorModel *m = w->showgrid1()->model();
    auto rowOf = [v](const QString &text) {
        for (bool more = v->first(); more; more = v->next())
            if (v->text(u"phrasename"_s) == text)
                return v->position();
        return -1;
    };
    const int firstWithCode2 = qMin(rowOf(u"月結三十天"_s), rowOf(u"訂金三成"_s));
    const int firstWithThree = firstWithCode2; // both texts hold "三": the first in the list is taken
    const int cash = rowOf(u"Cash only"_s);

    // The boxes take input in the picker's state; while one holds text the other is off.
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_TRUE(w->codeBox()->text1()->gate()->accepts());
    struct Case
    {
        const char *name;
        QString code, text;
        int expectedRow; // -1: no current row
        QStringList messages;
    };
    const Case cases[] = {
        {"code", u"00002"_s, {}, firstWithCode2, {}},
        {"code not there", u"99999"_s, {}, -1, {}},
        {"text", {}, u"三"_s, firstWithThree, {}},
        {"text, second code wins the first row of it", {}, u"成"_s, firstWithCode2, {}},
        {"text in another letter case", {}, u"CASH"_s, cash, {u"S查無此筆片語資料"_s}},
        {"both empty: only a refresh", {}, {}, cash, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui.reset();
        w->codeBox()->setValue(QString());
        w->textBox()->setValue(QString());
        v->goPosition(cash);
        w->codeBox()->setValue(c.code);
        w->textBox()->setValue(c.text);
        if (!c.code.isEmpty()) {
            EXPECT_FALSE(w->textBox()->isEnabled());
        }
        if (!c.text.isEmpty()) {
            EXPECT_FALSE(w->codeBox()->isEnabled());
        }
        w->searchButton()->click();
        EXPECT_EQ(m->currentRow(), c.expectedRow);
        EXPECT_EQ(ui.texts(), c.messages);
        if (c.expectedRow >= 0) {
            EXPECT_EQ(w->showgrid1()->grid1()->activeRow(), c.expectedRow);
        }
    }
}

TEST_F(PhraseTest, WithoutTheSettingThePickerHasNoSearchPanel)
{
    framework::seekphra *w = openPicker(opener());
    EXPECT_FALSE(w->searchPanelShown());
    EXPECT_FALSE(w->codeBox()->isVisibleTo(w));
    EXPECT_EQ(w->caption(), u"片語選擇視窗"_s);
}

} // namespace
