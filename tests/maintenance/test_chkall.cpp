#include "maintenancefixture.h"

#include "engine/decimal.h"
#include "framework/keyboxes.h"
#include "maintenance/chkall.h"
#include "support/toolbox.h"

#include "framework/mainframe.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionTitleBar>
#include <QTimer>

using namespace maintenancetest;
using maintenance::chkall;
using maintenance::chkcash;

namespace {

QVariant amount(const char *text)
{
    return QVariant::fromValue(engine::Decimal::fromString(QString::fromLatin1(text)));
}

class ChkallTest : public MaintenanceTest
{
protected:
    void add(const QString &table, const QVariantMap &values) { testsupport::addRecord(db(), table, values); }
    // Sales (purchases) A001 … A003 with stale totals, returns R001 … R003, and the lines that settle them.
    void fill(bool receivables)
    {
        const QString header = receivables ? u"OUTP"_s : u"INP"_s;
        const QString lines = receivables ? u"CASHTRA"_s : u"CASHOTRA"_s;
        const QString returns = receivables ? u"OUTBACK"_s : u"INPBACK"_s;
        const QString offsets = receivables ? u"CASHTRB"_s : u"CASHOTRB"_s;
        for (const char *no : {"A001", "A002", "A003"})
            add(header,
                {{u"tradeno"_s, QString::fromLatin1(no)}, {u"moneypay"_s, amount("99")}, {u"discount"_s, amount("9")}});
        add(lines,
            {{u"cashino"_s, u"P1"_s}, {u"tradeno"_s, u"A001"_s}, {u"tpay"_s, amount("100")}, {u"tdis"_s, amount("5")}});
        add(lines,
            {{u"cashino"_s, u"P2"_s}, {u"tradeno"_s, u"A001"_s}, {u"tpay"_s, amount("50")}, {u"tdis"_s, amount("0")}});
        add(lines, {{u"cashino"_s, u"P2"_s}, {u"tradeno"_s, u"A000"_s}, {u"tpay"_s, amount("7")}}); // no header
        for (const char *no : {"R001", "R002", "R003"})
            add(returns, {{u"tradeno"_s, QString::fromLatin1(no)}, {u"paymark"_s, amount("2")}});
        add(offsets, {{u"cashino"_s, u"P1"_s}, {u"tradeno"_s, u"R001"_s}, {u"cashmark"_s, true}});
        add(offsets, {{u"cashino"_s, u"P1"_s}, {u"tradeno"_s, u"R002"_s}, {u"cashmark"_s, false}});
    }
    QStringList figures(const QString &table)
    {
        return column(u"SELECT tradeno || '=' || moneypay || '/' || discount FROM %1 ORDER BY tradeno"_s.arg(table));
    }
    QStringList marks(const QString &table)
    {
        return column(u"SELECT tradeno || '=' || paymark FROM %1 ORDER BY tradeno"_s.arg(table));
    }
    // Opens the check from the menu window as the user does, types the bounds and presses OK, then quit.
    void runFromMenu(bool receivables, const QStringList &bounds, QStringList *opened = nullptr)
    {
        chkall *menu = openWindow<chkall>(u"chkall"_s, {15, 13});
        ASSERT_TRUE(menu);
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<chkcash *>(
                framework::stdforms::openWindow(receivables ? u"chkcashin"_s : u"chkcashout"_s));
            if (!w)
                return;
            if (opened)
                for (int i = 0; i < 4; ++i)
                    *opened << w->bound(i)->text();
            for (int i = 0; i < 4; ++i)
                if (!bounds.value(i).isNull())
                    retype(w->bound(i), bounds.value(i), Reach::Focus);
            w->okButton()->click();
            w->quitButton()->click();
        });
        (receivables ? menu->receivablesButton() : menu->payablesButton())->click();
        menu->closeButton()->click();
    }
};

// In the main window the menu window's title bar shows its caption whole, however narrow its buttons are.
TEST_F(ChkallTest, TheTitleBarShowsTheWholeCaption)
{
    framework::MainFrame frame;
    frame.setGeometry(frame.screen()->availableGeometry());
    frame.show();
    ASSERT_TRUE(testsupport::activate(&frame));
    chkall *menu = openWindow<chkall>(u"chkall"_s, {15, 13});
    ASSERT_TRUE(menu);
    auto *sub = qobject_cast<QMdiSubWindow *>(menu->parentWidget());
    ASSERT_TRUE(sub);
    ASSERT_TRUE(testsupport::waitFor([sub] { return sub->isVisible(); }));
    // The label of the title bar as the sub-window lays it out.
    QStyleOptionTitleBar title;
    title.initFrom(sub);
    title.subControls = QStyle::SC_All;
    title.titleBarFlags = sub->windowFlags();
    title.titleBarState = sub->windowState();
    title.text = sub->windowTitle();
    title.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, sub));
    const int room = sub->style()->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarLabel, sub).width();
    EXPECT_EQ(sub->windowTitle(), u"資料檢核處理"_s);
    EXPECT_GE(room, QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(sub->windowTitle()));
    menu->closeButton()->click();
}

// Two receipt lines (100, 5) and (50, 0) on one sale: paid 145, discount 5. A sale in range without lines ends at
// 0; one outside keeps its figures; a return offset by a chosen line is marked 2, one whose line was not chosen
// goes back to 1, one outside the range keeps its mark.
TEST_F(ChkallTest, TotalsAndMarksAreRebuiltFromTheSettlementLines)
{
    for (bool receivables : {true, false}) {
        fill(receivables);
        m_ui.reset();
        QStringList opened;
        runFromMenu(receivables, {QString(), u"A002"_s, QString(), u"R002"_s}, &opened);
        EXPECT_EQ(opened, (QStringList{u"A001"_s, u"A003"_s, u"R001"_s, u"R003"_s}));
        EXPECT_EQ(m_ui.texts(), QStringList{u"S存檔完畢!"_s}) << receivables;
        const QString four = receivables ? QString() : u"0"_s;
        EXPECT_EQ(figures(receivables ? u"OUTP"_s : u"INP"_s),
                  (QStringList{u"A001=145000"_s + four + u"/5000"_s + four, u"A002=0/0"_s,
                               u"A003=99000"_s + four + u"/9000"_s + four}))
            << receivables;
        EXPECT_EQ(marks(receivables ? u"OUTBACK"_s : u"INPBACK"_s),
                  (QStringList{u"R001=2"_s, u"R002=1"_s, u"R003=2"_s}));
        QStringList notices;
        for (const auto &n : m_ui.notices())
            notices << n.text;
        if (receivables)
            EXPECT_EQ(notices, (QStringList{u"檢核 銷貨單號A001"_s, u"銷貨單檢核完畢"_s, u"銷退單號R001"_s,
                                            u"銷退單檢核完畢"_s}));
        else
            EXPECT_EQ(notices, (QStringList{u"檢核 進貨單號A001"_s, u"進貨單檢核完畢"_s, u"進退單號R001"_s}));
    }
}

TEST_F(ChkallTest, AnEmptyRangeChangesNothingAndAFailedWriteRollsBothBack)
{
    fill(true);
    const QStringList before = figures(u"OUTP"_s);
    runFromMenu(true, {u"A003"_s, u"A001"_s, u"R003"_s, u"R001"_s});
    EXPECT_EQ(m_ui.texts(), QStringList{u"S存檔完畢!"_s});
    EXPECT_EQ(figures(u"OUTP"_s), before);
    // A return that cannot be written: the sales pass is undone too.
    ASSERT_TRUE(
        db().exec(u"CREATE TEMP TRIGGER refuse BEFORE UPDATE ON main.OUTBACK BEGIN SELECT RAISE(ABORT, 'x'); END"_s));
    m_ui.reset();
    runFromMenu(true, {});
    EXPECT_EQ(m_ui.texts(), QStringList{u"S存檔不成功!請重存!(10)"_s});
    EXPECT_EQ(figures(u"OUTP"_s), before);
    EXPECT_EQ(marks(u"OUTBACK"_s), (QStringList{u"R001=2"_s, u"R002=2"_s, u"R003=2"_s}));
    db().exec(u"DROP TRIGGER temp.refuse"_s);
}

} // namespace
