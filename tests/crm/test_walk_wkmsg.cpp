// The clerk's walk through the to-do window from the menu (14, 19), by keys: each numbering style over New, the entry
// date left empty and Save, a second blank typed number refused, "ADD"; the query's one box at a time with the
// clerk's wildcards; the browse list sorted with a quick search; deleting the only item, answering each question.

#include "masters/windowfixture.h"

#include "crm/crmwindows.h"
#include "crm/messagequery.h"
#include "crm/todoboxes.h"
#include "crm/wkmsg.h"
#include "crm/wkmsgquery.h"
#include "framework/basiccontrols.h"
#include "framework/calendar.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "masters/searchwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "support/keyboard.h"
#include "support/storedrows.h"
#include "support/whenopen.h"

#include <QSpinBox>

namespace {

using namespace Qt::StringLiterals;
using testsupport::enter;

class ToDoWalkTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        framework::registerCalendarWindow();
        crm::registerWindows();
        runtime::env().setClock([] { return QDateTime(QDate(2026, 12, 21), QTime(10, 15, 30)); });
        runtime::env()._xtoday = QDate(2026, 12, 21);
        add(u"SALES"_s, {{u"salesno"_s, u"S01"_s}, {u"salesname"_s, u"林業務"_s}});
    }
    crm::wkmsg *open() { return testsupport::openFromMenu<crm::wkmsg>(u"mmenu"_s, u"待辦事項建立系統"_s); }
    // New, a subject typed, Save answered No: the number stored.
    QString addItem(crm::wkmsg *w, const QString &subject)
    {
        testsupport::alt('A');
        EXPECT_EQ(w->pcondflag(), framework::CondAdding);
        testsupport::retype(w->findChild<framework::getkey *>(u"getwksub"_s)->text1(), subject);
        boxes.answer({{Qt::Key_N}});
        const int before = boxes.count();
        testsupport::alt('S');
        EXPECT_TRUE(boxes.waitForBoxes(before + 1))
            << boxes.texts().join(u'|').toStdString() << " state " << w->pcondflag() << " rows " << rows(u"WKMSG"_s);
        return w->codeBox()->value().trimmed();
    }
    testsupport::RealMessageBoxes boxes;
};

TEST_F(ToDoWalkTest, WkmsgNumberingStylesOverNew)
{
    mark(u'5', 97, u"0"_s);
    mark(u'5', 98, u"W"_s);
    auto *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"待辦事項建立系統"_s);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    const QString preview = w->codeBox()->value().trimmed();
    EXPECT_TRUE(preview.startsWith(u'W')) << preview.toStdString();
    EXPECT_EQ(w->field(u"tradedate"_s).toDate(), QDate(2026, 12, 21));
    EXPECT_TRUE(testsupport::waitFor([w] { return w->boxes()->entryDate()->text1()->hasFocus(); }));
    // The entry time fills itself on focus; the urgency stays within 0–9.
    testsupport::click(w->boxes()->entryTime()->text1());
    EXPECT_EQ(w->boxes()->entryTime()->value(), u"10:15:30"_s);
    testsupport::click(w->boxes()->urgency());
    testsupport::keys({Qt::Key_Up, Qt::Key_Up});
    testsupport::key(Qt::Key_PageUp);
    EXPECT_LE(w->boxes()->urgency()->value(), 9);
    testsupport::retype(w->boxes()->hours(), u"1234567"_s);
    boxes.answer({{Qt::Key_N}});
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"存檔完畢!是否繼續"_s);
    EXPECT_EQ(cell(u"SELECT tradeno FROM WKMSG"_s), preview);
    EXPECT_EQ(cell(u"SELECT tradetime FROM WKMSG"_s), u"10:15:30"_s);
    EXPECT_LE(cell(u"SELECT impmark FROM WKMSG"_s).toInt(), 9);
    EXPECT_LE(cell(u"SELECT wkhour FROM WKMSG"_s).toLongLong(), 99999900); // six digits at most (stored × 100)
    w->release();

    // Date style: the number from the entry date when it is left; an empty one asks and keeps the focus.
    mark(u'5', 97, u"2"_s);
    w = open();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    EXPECT_TRUE(w->codeBox()->value().trimmed().isEmpty());
    testsupport::retype(w->boxes()->entryDate()->text1(), QString());
    boxes.answer({{Qt::Key_Return}});
    testsupport::key(Qt::Key_Tab);
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_EQ(boxes.texts().last(), u"　建檔日期未輸入"_s);
    EXPECT_TRUE(testsupport::waitFor([w] { return w->boxes()->entryDate()->text1()->hasFocus(); }));
    // Back in the box, the empty date takes the working date again.
    EXPECT_EQ(w->field(u"tradedate"_s).toDate(), QDate(2026, 12, 21));
    // Emptied and Save: Cancel on the question lets the focus leave, and the save is refused before a number is
    // drawn.
    testsupport::retype(w->boxes()->entryDate()->text1(), QString());
    boxes.answer({{Qt::Key_Escape}, {Qt::Key_Return}});
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(4));
    EXPECT_EQ(boxes.texts().last(), u"　建檔日期未輸入"_s);
    EXPECT_EQ(rows(u"CRWKSEQNO"_s), 0);
    // Undone and started again: leaving the entry date previews its number.
    testsupport::alt('U');
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitFor([w] { return w->boxes()->entryDate()->text1()->hasFocus(); }));
    testsupport::key(Qt::Key_Tab);
    const QString dated = w->codeBox()->value().trimmed();
    EXPECT_EQ(dated.size(), 10);
    EXPECT_TRUE(dated.endsWith(u"122101"_s)) << dated.toStdString();
    boxes.answer({{Qt::Key_N}});
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(5));
    EXPECT_EQ(rows(u"WKMSG"_s), 2);
    w->release();

    // Month style with a head letter.
    mark(u'5', 97, u"3"_s);
    mark(u'5', 98, u"T"_s);
    w = open();
    ASSERT_TRUE(w);
    const QString monthly = addItem(w, u"月"_s);
    EXPECT_TRUE(monthly.startsWith(u'T') && monthly.endsWith(u"120001"_s)) << monthly.toStdString();
    w->release();

    // Typed: a blank number is stored once; a second blank one is refused, the entries kept.
    mark(u'5', 97, u"1"_s);
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(addItem(w, u"第一"_s), QString());
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    testsupport::retype(w->findChild<framework::getkey *>(u"getwksub"_s)->text1(), u"第二"_s);
    const int before = boxes.count();
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(before + 1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"此編號已存在檔內"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->findChild<framework::getkey *>(u"getwksub"_s)->value(), u"第二"_s);
    EXPECT_EQ(rows(u"WKMSG"_s), 4);
    testsupport::alt('U');
    w->release();

    // "ADD": modal, a new item at once.
    bool added = false;
    testsupport::whenOpen(u"wkmsg"_s, [&](framework::stdforms *f) {
        added = f->pcondflag() == framework::CondAdding && f->isModalWindow();
        testsupport::alt('U');
        f->release();
    });
    framework::openWindowNamed(u"wkmsg"_s, {14, 19, u"ADD"_s}, framework::WindowModality::Modal);
    EXPECT_TRUE(added);
}

TEST_F(ToDoWalkTest, WkmsgQueryOneBoxWithWildcardsAndTheBrowseList)
{
    const std::tuple<const char16_t *, QDate, const char16_t *, const char16_t *, const char16_t *> stored[] = {
        {u"A1", QDate(2026, 12, 10), u"回電 100%", u"S01", u"客戶要報價"},
        {u"A2", QDate(2026, 12, 1), u"送樣品", u"", u"abc_x"},
        {u"A3", QDate(2026, 12, 5), u"回覆", u"S01", u"ABC"},
    };
    for (const auto &[no, date, subject, sales, memo] : stored)
        add(u"WKMSG"_s, {{u"tradeno"_s, QString::fromUtf16(no)},
                         {u"tradedate"_s, date},
                         {u"wksub"_s, QString::fromUtf16(subject)},
                         {u"tsalesno"_s, QString::fromUtf16(sales)},
                         {u"salesno"_s, QString::fromUtf16(sales)},
                         {u"wkmemo"_s, QString::fromUtf16(memo)}});
    auto *w = open();
    ASSERT_TRUE(w);
    const auto query = [&](int n, const QString &text, const std::function<void(framework::stdforms *)> &onList) {
        if (onList)
            testsupport::whenClassShown<crm::QueryList>([onList](crm::QueryList *l) { onList(l); });
        testsupport::whenClassShown<crm::wkmsgsfmt>([&](crm::wkmsgsfmt *q) {
            testsupport::retype(q->boxText(n), text);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(q->boxText(i)->isEnabled(), i == n || text.isEmpty()) << i;
            testsupport::click(q->okButton());
        });
        ASSERT_TRUE(testsupport::activate(w));
        testsupport::alt('R');
    };
    const auto numbers = [](framework::showgrid *list) {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->text(r, 0).trimmed();
        return out;
    };
    // "_" one character, "%" any run, letter case counting.
    query(3, u"abc_"_s, [&](framework::stdforms *l) {
        auto *list = l->findChild<framework::showgrid *>();
        EXPECT_EQ(numbers(list), QStringList{u"A2"_s});
        testsupport::chooseByDoubleClick(l, list, 0, 0);
    });
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"A2"_s);
    query(2, u"回%"_s, [&](framework::stdforms *l) {
        auto *list = l->findChild<framework::showgrid *>();
        EXPECT_EQ(numbers(list), (QStringList{u"A1"_s, u"A3"_s}));
        EXPECT_EQ(list->model()->text(0, 4), u"林業務"_s);
        testsupport::chooseByDoubleClick(l, list, 1, 0);
    });
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"A3"_s);
    query(1, u"S01"_s, [&](framework::stdforms *l) {
        EXPECT_EQ(numbers(l->findChild<framework::showgrid *>()), (QStringList{u"A1"_s, u"A3"_s}));
        testsupport::key(Qt::Key_Escape);
    });
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"A1"_s); // quit: the first item

    // The browse list by entry date, a quick search between two dates.
    testsupport::whenClassShown<masters::lookbrs>([&](masters::lookbrs *b) {
        EXPECT_EQ(b->caption(), u"待辦事項記錄資料瀏覽"_s);
        EXPECT_EQ(numbers(b->showgrid1()), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s}));
        EXPECT_EQ(b->showgrid1()->model()->text(0, 3), u"林業務"_s);
        b->sortBox()->setFocus(Qt::TabFocusReason);
        testsupport::key(Qt::Key_Down);
        EXPECT_EQ(numbers(b->showgrid1()), (QStringList{u"A2"_s, u"A3"_s, u"A1"_s}));
        QString between = b->showgrid1()->model()->text(1, 1);
        between[between.size() - 1] = u'3';
        testsupport::retype(b->seekBox()->text1(), between);
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(b->showgrid1()->model()->currentRow(), 1);
        testsupport::chooseByDoubleClick(b, b->showgrid1(), 1, 0);
    });
    ASSERT_TRUE(testsupport::activate(w));
    testsupport::alt('M');
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"A3"_s);
}

// Each Delete asks its own question: Enter takes the default No and keeps the item, Y deletes it; a Delete on the
// window left empty asks nothing and says the file is empty.
TEST_F(ToDoWalkTest, WkmsgDeletingTheOnlyItemLeavesAnEmptyWindow)
{
    add(u"WKMSG"_s, {{u"tradeno"_s, u"A1"_s}, {u"wksub"_s, u"回電"_s}});
    auto *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"A1"_s);
    boxes.answer({{Qt::Key_Return}, {Qt::Key_Y}});
    testsupport::alt('D');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"是否確定刪除?"_s);
    EXPECT_EQ(rows(u"WKMSG"_s), 1);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"A1"_s);
    ASSERT_TRUE(testsupport::activate(w));
    testsupport::alt('D');
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"是否確定刪除?"_s);
    EXPECT_EQ(rows(u"WKMSG"_s), 0);
    EXPECT_EQ(w->codeBox()->value().trimmed(), QString());
    EXPECT_NE(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(testsupport::activate(w));
    testsupport::alt('D');
    ASSERT_TRUE(boxes.waitForBoxes(3));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"檔內無任何資料"_s);
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(rows(u"WKMSG"_s), 0);
}

} // namespace
