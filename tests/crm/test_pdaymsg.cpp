// The period message list `pdaymsg` as the clerk runs it from its menu bar, by keys: the period both ends included,
// the name trimmed and equal (not its first part, not the customer code), a supplier's name, the forwarded-to
// salesperson, "結案" by default and the other two options; nothing selected shows "S此期間內沒有資料" and leaves no
// work table.

#include "masters/windowfixture.h"

#include "crm/crmwindows.h"
#include "crm/pdaymsg.h"
#include "engine/decimal.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "masters/searchwindows.h"
#include "runtime/dates.h"
#include "support/keyboard.h"
#include "support/printfolders.h"
#include "support/printrows.h"
#include "support/whenopen.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using namespace Qt::StringLiterals;
using testsupport::retype;

class MessageList : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        crm::registerWindows();
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"rpt", "tmp", "prg"}));
        testsupport::usePrintFolders(m_program, {u"rpdaymsg"_s});
        mark(u'5', 1, u"1"_s); // caller ID on: the menu's bar is open
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"大華商行"_s}});
        add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"業務一"_s}});
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *name, *ctmno, *supno, *sales;
            int closed;
        } rows[] = {
            {u"M3", QDate(2027, 1, 1), u"大華商行", u"C001", u"", u"S1", 1},
            {u"M1", QDate(2026, 12, 1), u"大華商行", u"C001", u"", u"S1", 1},
            {u"M4", QDate(2026, 12, 10), u"大華商行二店", u"C001", u"", u"S2", 1},
            {u"M5", QDate(2026, 12, 15), u"甲乙公司", u"", u"V001", u"S2", 1},
            {u"M6", QDate(2026, 12, 20), u"大華商行", u"C001", u"", u"S1", 0},
            {u"M7", QDate(2026, 12, 25), u" 大華商行", u"C002", u"", u"S2", 1},
            {u"M8", QDate(2026, 12, 28), u"別名", u"C001", u"", u"S1", 1},
            {u"M2", QDate(2026, 12, 31), u"大華商行", u"C001", u"", u"S2", 1},
        };
        for (const auto &r : rows)
            add(u"SVEVENT"_s, {{u"tradeno"_s, QString::fromUtf16(r.no)},
                               {u"tradedate"_s, r.date},
                               {u"ctmname"_s, QString::fromUtf16(r.name)},
                               {u"ctmno"_s, QString::fromUtf16(r.ctmno)},
                               {u"supno"_s, QString::fromUtf16(r.supno)},
                               {u"salesno"_s, QString::fromUtf16(r.sales)},
                               {u"clsmark"_s, QVariant::fromValue(engine::Decimal::fromInt(r.closed))}});
    }
    int workTables()
    {
        return cell(u"SELECT count(*) FROM temp.sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> "
                    u"'sqlite_'"_s)
            .toInt();
    }
    // Alt+V: the numbers of the messages the preview printed, or the message shown instead.
    QString run(crm::pdaymsg *w)
    {
        const int before = boxes.count();
        testsupport::Pending view = testsupport::whenOpen(
            u"rptview"_s, [](framework::stdforms *v) { v->findChild<QPushButton *>(u"exitbtn"_s)->click(); });
        testsupport::alt('V');
        EXPECT_TRUE(testsupport::waitFor([&] { return view.ran() || boxes.count() > before; }));
        EXPECT_TRUE(testsupport::activate(w));
        if (!view.ran()) {
            view.cancel();
            return boxes.texts().value(before).trimmed();
        }
        return testsupport::printRows(w->lastTable(), {u"tradeno"_s}).join(u' ');
    }
    testsupport::RealMessageBoxes boxes;
    QTemporaryDir m_program;
};

TEST_F(MessageList, FromItsMenuByKeys)
{
    auto *w = testsupport::openFromMenu<crm::pdaymsg>(u"mmenu"_s, u"期間留言記錄明細"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"期間留言明細表"_s);
    auto *dates = static_cast<framework::pchoice_x *>(w->range(0));
    // The earliest and the latest message date; "結案" chosen.
    EXPECT_EQ(dates->xbeginno()->text(), runtime::dtoc(QDate(2026, 12, 1)));
    EXPECT_EQ(dates->xendno()->text(), runtime::dtoc(QDate(2027, 1, 1)));
    ASSERT_TRUE(w->options());
    EXPECT_EQ(w->options()->value(), 1);
    retype(dates->xendno(), runtime::dtoc(QDate(2026, 12, 31)));
    testsupport::key(Qt::Key_Tab);

    auto option = [&](int n) {
        testsupport::click(w->options()->findChild<QRadioButton *>(u"Option%1"_s.arg(n)));
        EXPECT_EQ(w->options()->value(), n);
    };
    auto leave = [](QWidget *box, const QString &text) {
        retype(box, text);
        testsupport::key(Qt::Key_Tab);
    };
    const struct
    {
        const char *what;
        std::function<void()> set;
        const char16_t *expected;
    } cases[] = {
        // The last date in, the day after out; open messages left out by default.
        {"the period, closed ones", [] {}, u"M1 M4 M5 M7 M8 M2"},
        // The code fills the name; the messages of that name whatever code they carry, not the code's other names.
        {"a customer's code fills the name",
         [&] {
             leave(w->customerBox()->text1(), u"C001"_s);
             EXPECT_EQ(w->nameBox()->text(), u"大華商行"_s);
         },
         u"M1 M7 M2"},
        {"all of that name", [&] { option(3); }, u"M1 M6 M7 M2"},
        {"the open ones of that name", [&] { option(2); }, u"M6"},
        // Only the first part of a name selects nothing.
        {"the first part of a name",
         [&] {
             option(1);
             leave(w->nameBox(), u"大華"_s);
         },
         u"此期間內沒有資料"},
        {"a supplier's name", [&] { leave(w->nameBox(), u"甲乙公司"_s); }, u"M5"},
        // Leaving the code box empty blanks the name: every name again.
        {"the code box left empty",
         [&] {
             leave(w->customerBox()->text1(), QString());
             EXPECT_EQ(w->nameBox()->text(), QString());
         },
         u"M1 M4 M5 M7 M8 M2"},
        {"the forwarded-to salesperson",
         [&] {
             leave(w->salesBox()->text1(), u"S1"_s);
             EXPECT_EQ(w->salesNameBox()->text(), u"業務一"_s);
         },
         u"M1 M8"},
        {"an empty period",
         [&] {
             leave(w->salesBox()->text1(), QString());
             leave(dates->xbeginno(), runtime::dtoc(QDate(2027, 2, 1)));
             leave(dates->xendno(), runtime::dtoc(QDate(2027, 2, 28)));
         },
         u"此期間內沒有資料"},
    };
    const int tables = workTables();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        EXPECT_EQ(run(w), QString::fromUtf16(c.expected));
        EXPECT_EQ(workTables(), tables) << "the work table is erased";
    }
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
}

} // namespace
