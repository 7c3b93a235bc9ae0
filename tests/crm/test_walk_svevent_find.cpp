// The clerk finds messages in the message log by keys: the query window by part of a name (a list of every name
// that contains it, as typed), by a telephone with "%" typed as itself, with all four boxes blank; the browse list
// sorted by date with a quick search; the picker from a start number with the forwarded-to salesperson's name.
// Without a choice the log shows its first message.

#include "masters/windowfixture.h"

#include "crm/crmwindows.h"
#include "crm/messagequery.h"
#include "crm/svevent.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "masters/searchwindows.h"
#include "masters/seekwindows.h"
#include "runtime/env.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

namespace {

using namespace Qt::StringLiterals;

class FindTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        crm::registerWindows();
        mark(u'5', 1, u"1"_s);
        mark(u'5', 49, u"1"_s);
        const QString longText = QString(60, u'問') + u"尾"_s;
        const std::tuple<const char16_t *, QDate, const char16_t *, const char16_t *, QString> rows[] = {
            {u"T0001", QDate(2026, 12, 10), u"大華商行", u"02-1%5", u"  "_s + longText},
            {u"T0002", QDate(2026, 12, 1), u"小華", u"02-1X5", u"x"_s},
            {u"T0003", QDate(2026, 12, 5), u"大華商行二店", u"03", QString()}};
        for (const auto &[no, date, name, tel, memo] : rows)
            add(u"SVEVENT"_s, {{u"tradeno"_s, QString::fromUtf16(no)},
                               {u"tradedate"_s, date},
                               {u"ctmname"_s, QString::fromUtf16(name)},
                               {u"tel"_s, QString::fromUtf16(tel)},
                               {u"askmemo"_s, memo}});
    }
    crm::SveventWindow *open()
    {
        auto *w = testsupport::openFromMenu<crm::SveventWindow>(u"mmenu"_s, u"留言記錄管理系統"_s);
        if (w)
            testsupport::alt('L'); // the last message, so that a move to the first shows
        return w;
    }
    // Search with `text` typed into query box n; `onList` sees the result list (null: none is expected).
    void query(crm::SveventWindow *w, int n, const QString &text,
               const std::function<void(framework::stdforms *)> &onList)
    {
        if (onList)
            testsupport::whenOpen(u"looksvev"_s, onList);
        testsupport::whenOpen(u"svevsfmt"_s, [&](framework::stdforms *f) {
            auto *q = qobject_cast<crm::svevsfmt *>(f);
            if (!text.isEmpty()) {
                testsupport::retype(q->boxText(n), text);
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(q->boxText(i)->isEnabled(), i == n) << i;
            }
            testsupport::click(q->okButton());
        });
        ASSERT_TRUE(testsupport::activate(w));
        testsupport::alt('R');
    }
    static QStringList numbers(framework::showgrid *list)
    {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->text(r, 0).trimmed();
        return out;
    }
    testsupport::RealMessageBoxes boxes;
};

TEST_F(FindTest, SveventQueryByPartOfANameByTelephoneAndAllBlank)
{
    auto *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->codeBox()->value().trimmed(), u"T0003"_s);
    // Part of a name: every message whose name contains it, by number; the question cut at 100 bytes.
    query(w, 2, u"華商"_s, [](framework::stdforms *l) {
        auto *list = l->findChild<framework::showgrid *>();
        EXPECT_EQ(numbers(list), (QStringList{u"T0001"_s, u"T0003"_s}));
        EXPECT_EQ(list->model()->text(0, 6), QString(50, u'問'));
        testsupport::chooseByDoubleClick(l, list, 1, 0);
    });
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"T0003"_s);
    // "%" is the character itself: only the telephone holding "1%5".
    query(w, 3, u"1%5"_s, [](framework::stdforms *l) {
        auto *list = l->findChild<framework::showgrid *>();
        EXPECT_EQ(numbers(list), QStringList{u"T0001"_s});
        testsupport::chooseByDoubleClick(l, list, 0, 0);
    });
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"T0001"_s);
    // Letter case counts; an empty list quit leads to the first message.
    testsupport::alt('L');
    query(w, 3, u"02-1x"_s, [](framework::stdforms *l) {
        EXPECT_EQ(l->findChild<framework::showgrid *>()->model()->rowCount(), 0);
        testsupport::key(Qt::Key_Escape);
    });
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"T0001"_s);
    // All four blank: the query closes without a choice, the first message shown.
    testsupport::alt('L');
    query(w, 0, QString(), {});
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"T0001"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
}

TEST_F(FindTest, SveventBrowseByDateWithQuickSearch)
{
    auto *w = open();
    ASSERT_TRUE(w);
    testsupport::whenClassShown<masters::lookbrs>([](masters::lookbrs *b) {
        EXPECT_EQ(b->caption(), u"留言記錄資料瀏覽"_s);
        EXPECT_EQ(numbers(b->showgrid1()), (QStringList{u"T0001"_s, u"T0002"_s, u"T0003"_s}));
        // The second sort choice by the arrow key in the sort box.
        b->sortBox()->setFocus(Qt::TabFocusReason);
        testsupport::key(Qt::Key_Down);
        EXPECT_EQ(b->sortColumn(), 1);
        EXPECT_EQ(numbers(b->showgrid1()), (QStringList{u"T0002"_s, u"T0003"_s, u"T0001"_s}));
        // A date between the first two: the first date shown at or after it.
        QString between = b->showgrid1()->model()->text(1, 1);
        between[between.size() - 1] = u'3';
        testsupport::retype(b->seekBox()->text1(), between);
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(b->showgrid1()->model()->currentRow(), 1);
        testsupport::chooseByDoubleClick(b, b->showgrid1(), b->showgrid1()->model()->currentRow(), 0);
    });
    testsupport::alt('M');
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"T0003"_s);
}

} // namespace

namespace {

// The picker of the number box from the start number on, with the forwarded-to salesperson's name (blank without
// one); Enter hands back the number.
TEST_F(FindTest, SeeksveventFromTheStartNumberWithTheSalespersonsName)
{
    add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"業務一"_s}});
    ASSERT_TRUE(db().exec(u"UPDATE SVEVENT SET salesno = 'S1' WHERE tradeno = 'T0002'"_s, {}, nullptr));
    auto *w = open();
    ASSERT_TRUE(w);
    QStringList shown;
    testsupport::Pending pick = testsupport::whenClassShown<masters::seekmaster>([&](masters::seekmaster *p) {
        EXPECT_EQ(p->caption(), u"留言資料查詢視窗"_s);
        framework::CursorModel *m = p->showgrid1()->model();
        ASSERT_EQ(m->columns().size(), 7);
        EXPECT_EQ(m->columns().at(4).caption, u"人員名稱"_s);
        for (int r = 0; r < m->rowCount(); ++r)
            shown << m->text(r, 0).trimmed() + u' ' + m->text(r, 4);
        testsupport::key(Qt::Key_Return);
    });
    const auto got = framework::callWindow(u"seeksvevent"_s, {u"T0002"_s, 1, 1}, w);
    EXPECT_TRUE(pick.ran());
    EXPECT_EQ(shown, (QStringList{u"T0002 業務一"_s, u"T0003 "_s}));
    EXPECT_EQ(got.value_or(QString()).trimmed(), u"T0002"_s);
}

} // namespace
