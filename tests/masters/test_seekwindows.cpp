#include "searchfixture.h"

#include "framework/keyboxes.h"
#include "masters/seekwindows.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

using searchtest::SearchTest;

class SeekWindowsTest : public SearchTest
{
};

struct Member
{
    const char *name;
    const char16_t *table, *key;
    int width;
    const char16_t *caption;
};

const Member kMembers[] = {
    {"seekctm", u"CTM", u"ctmno", 10, u"客戶查詢視窗"},
    {"seekgood", u"GOODS", u"goodno", 20, u"貨品查詢視窗"},
    {"seeksup", u"SUP", u"supno", 10, u"廠商選擇視窗"},
    {"seeksales", u"SALES", u"salesno", 10, u"業務選擇視窗"},
    {"seekstock", u"STOCK", u"stno", 10, u"庫別選擇視窗"},
    {"seeksig", u"SIG", u"signo", 2, u"單尾選擇視窗"},
    {"seekgunit", u"GUNIT", u"unit", 4, u"單位基本資料查詢視窗"},
};

// Every member lists from its start value in Big5 byte order and hands back a code at full width, "NOSHOW"
// on quit and a blank code of that width when OK is pressed on an empty list.
TEST_F(SeekWindowsTest, StartValuesTimesPickQuitAndOkForEveryMember)
{
    // Stored in an order of their own; listed A10 A2 C0 C1 c0 (byte order, capitals first).
    const QStringList stored{u"C1"_s, u"c0"_s, u"A2"_s, u"C0"_s, u"A10"_s};
    const QStringList listed{u"A10"_s, u"A2"_s, u"C0"_s, u"C1"_s, u"c0"_s};
    struct Start
    {
        const char *name;
        QString value;
        int first; // index into `listed` of the first row; -1: empty list
    };
    enum Action { Pick, Quit, Ok };
    for (const Member &m : kMembers) {
        const QString member = QString::fromLatin1(m.name);
        SCOPED_TRACE(m.name);
        const QString table = QString::fromUtf16(m.table), key = QString::fromUtf16(m.key);
        db().exec(u"DELETE FROM %1"_s.arg(table));
        for (const QString &code : stored)
            add(table, {{key, code.left(m.width)}});
        QStringList codes = listed;
        if (m.width == 2) // the footer code: A1 is the first two characters of A10
            codes[0] = u"A1"_s;
        const Start starts[] = {
            {"blank", QString(m.width, u' '), 0},
            {"prefix", u"C"_s.leftJustified(m.width), 2},
            {"between", m.width == 2 ? u"B"_s : u"A3"_s, 2},
            {"past the last", u"d"_s, -1},
        };
        for (const Start &s : starts)
            for (Action a : {Pick, Quit, Ok}) {
                SCOPED_TRACE(s.name);
                SCOPED_TRACE(a);
                QStringList shown;
                QString caption;
                const std::optional<QString> got = call(member, {s.value, 5, 20}, [&](framework::stdforms *w) {
                    caption = w->caption();
                    framework::showgrid *list = listOf(w);
                    shown = shownCodes(list);
                    if (a == Pick) {
                        pressEnter(list);
                        if (!w->isReleased()) { // an empty list: Enter picks nothing, the window stays
                            EXPECT_LT(s.first, 0);
                            list->command1()->click();
                        }
                    } else if (a == Quit)
                        list->command2()->click();
                    else
                        list->command1()->click();
                });
                ASSERT_TRUE(got.has_value());
                EXPECT_EQ(caption, QString::fromUtf16(m.caption));
                EXPECT_EQ(shown, s.first < 0 ? QStringList() : codes.mid(s.first));
                const QString firstCode = s.first < 0 ? QString() : codes[s.first];
                if (a == Quit)
                    EXPECT_EQ(*got, u"NOSHOW"_s);
                else
                    EXPECT_EQ(*got, firstCode.leftJustified(m.width)) << got->toStdString();
                // The search view goes with the window.
                EXPECT_TRUE(session().aliases().isEmpty()) << session().aliases().join(u',').toStdString();
            }
    }
}

TEST_F(SeekWindowsTest, TheNameColumnPicksTheCodeAndEnterElsewhereMovesOn)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"大同公司"_s}});
    add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"小林商行"_s}});
    const std::optional<QString> byName =
        call(u"seekctm"_s, {QString(), 5, 20}, [&](framework::stdforms *w) { doubleClick(listOf(w), 1, 1); });
    EXPECT_EQ(byName.value_or(QString()), u"C002      "_s);
    // A double click in the third column does nothing; Enter there moves to the next cell, OK then picks.
    int columnAfterEnter = -1;
    const std::optional<QString> third = call(u"seekctm"_s, {QString(), 5, 20}, [&](framework::stdforms *w) {
        framework::showgrid *list = listOf(w);
        list->grid1()->activateCell(1, 2);
        doubleClick(list, 1, 2);
        EXPECT_FALSE(w->isReleased());
        pressEnter(list);
        columnAfterEnter = list->grid1()->activeColumn();
        list->command1()->click();
    });
    EXPECT_EQ(columnAfterEnter, 3);
    EXPECT_EQ(third.value_or(QString()), u"C002      "_s);
}

TEST_F(SeekWindowsTest, TheGoodsListJoinsNameAndSpecAndShowsTheQuantityInTheSettingsDecimals)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s},
                     {u"goodname"_s, u" 螺絲 "_s},
                     {u"spec"_s, u"M3"_s},
                     {u"quantity"_s, QVariant::fromValue(engine::Decimal::fromString(u"12.5"_s))}});
    runtime::Settings::instance().setMark(u'1', 250, 1, u"1"_s);
    QString name, qty;
    call(u"seekgood"_s, {QString(), 5, 20}, [&](framework::stdforms *w) {
        name = listOf(w)->model()->text(0, 1);
        qty = listOf(w)->model()->text(0, 3);
        listOf(w)->command2()->click();
    });
    EXPECT_EQ(name, u"螺絲 M3"_s);
    EXPECT_EQ(qty, u"12.5"_s.rightJustified(13));
}

// A code box opens its search window with its text and takes the code handed back; quit leaves it alone.
TEST_F(SeekWindowsTest, ACodeBoxTakesThePickedCodeAndKeepsItsTextOnQuit)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"G100"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G200"_s}});
    auto *box = new framework::fgetkey(opener);
    framework::KeyBoxSettings k;
    k.pshowform = u"seekgood"_s;
    k.pshowselect = u"goods"_s;
    k.pshoworder = u"goodn"_s;
    k.pshowkey = u"goodno"_s;
    box->setSettings(k);
    opener->setPcondflag(framework::CondEditing);
    for (const auto &[quit, expected] : {std::pair{false, u"G200                "_s}, std::pair{true, u"G15"_s}}) {
        box->setValue(u"G15"_s);
        QTimer::singleShot(0, [quit = quit] {
            framework::stdforms *w = framework::stdforms::openWindows().last();
            framework::showgrid *list = w->findChild<framework::showgrid *>();
            (quit ? list->command2() : list->command1())->click();
        });
        box->openSearch();
        EXPECT_EQ(box->value(), expected);
    }
}

// A master far larger than the three pages a list holds opens at once, and the grid shows the right rows
// after End, Page Up and Home, however the list's window of rows moves.
TEST_F(SeekWindowsTest, ALargeMasterPagesAndTheGridShowsTheRightRowsAfterEndAndPageUp)
{
    {
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"GOODS"_s);
        engine::Transaction tx(db(), {u"ST"_s});
        for (int i = 0; i < 1000; ++i)
            ASSERT_TRUE(t->append({u"G%1"_s.arg(i, 4, 10, QChar(u'0'))}));
        ASSERT_TRUE(tx.commit());
    }
    auto code = [](int i) { return u"G%1"_s.arg(i, 4, 10, QChar(u'0')); };
    QString picked;
    const std::optional<QString> got = call(u"seekgood"_s, {u"G0100"_s, 5, 20}, [&](framework::stdforms *w) {
        auto *seek = static_cast<masters::seekmaster *>(w);
        engine::ViewCursor *v = seek->session()->viewCursor(seek->viewAlias());
        ASSERT_TRUE(v);
        EXPECT_LE(v->rowsFetched(), engine::ViewCursor::kDefaultFetchSize);
        framework::showgrid *list = listOf(w);
        framework::sgrid *g = list->grid1();
        EXPECT_EQ(list->model()->rowCount(), 900);
        // Ctrl+End: the last row, shown with the rows above it.
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(g->activeRow(), 899);
        EXPECT_EQ(v->text(u"goodno"_s), code(999));
        for (int r = 850; r < 900; ++r)
            EXPECT_EQ(list->model()->text(r, 0), code(r + 100)) << r;
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(g, Qt::Key_PageUp);
        const int row = g->activeRow();
        EXPECT_LT(row, 899);
        EXPECT_EQ(v->text(u"goodno"_s), code(row + 100));
        for (int r = qMax(0, row - 30); r < qMin(900, row + 30); ++r)
            EXPECT_EQ(list->model()->text(r, 0), code(r + 100)) << r;
        EXPECT_LE(v->rowsFetched(), 3 * engine::ViewCursor::kDefaultFetchSize);
        // Home goes to the code column of the row; Enter picks it.
        QTest::keyClick(g, Qt::Key_Home);
        EXPECT_EQ(g->activeColumn(), 0);
        pressEnter(list);
        picked = code(row + 100);
    });
    EXPECT_FALSE(picked.isEmpty());
    EXPECT_EQ(got.value_or(QString()), picked.leftJustified(20));
}

} // namespace

namespace {

// The quick customer window as the list's add button meets it: hands back a code it was "given".
class NewCustomerStandIn : public framework::stdforms
{
public:
    NewCustomerStandIn() : stdforms(u"newctm"_s) {}
    static inline QVariantList args;

protected:
    bool Init(const QVariantList &a) override
    {
        args = a;
        setPkeyvalue(u"C0099     "_s);
        release();
        return true;
    }
};

TEST_F(SeekWindowsTest, TheOpenersSessionKeepsItsValuesAndTheHiddenAddButtonHandsBackTheNewCode)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}});
    session().setVariable(u"pkeyvalue"_s, u"OUTP0001"_s);
    call(u"seekctm"_s, {u"C"_s, 5, 20}, [](framework::stdforms *w) { listOf(w)->command2()->click(); });
    EXPECT_EQ(session().variable(u"pkeyvalue"_s).toString(), u"OUTP0001"_s);

    framework::registerWindow(u"newctm"_s, [] { return new NewCustomerStandIn; });
    engine::ViewDef all;
    all.sql = u"SELECT * FROM CTM ORDER BY ctmno"_s;
    session().useQuery(all, u"found"_s);
    bool hidden = false;
    const std::optional<QString> got = call(u"lookctm"_s, {u"found"_s}, [&](framework::stdforms *w) {
        auto *list = static_cast<masters::looklist *>(w);
        hidden = list->addButton()->isHidden();
        EXPECT_EQ(w->pcondflag(), framework::CondAdding);
        list->add();
    });
    framework::unregisterWindow(u"newctm"_s);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(got.value_or(QString()), u"C0099     "_s);
    EXPECT_EQ(NewCustomerStandIn::args, QVariantList{QString(10, u' ')});
}

} // namespace
