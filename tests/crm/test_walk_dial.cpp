// The clerk's walk through the dial windows by clicks and keys, every dial landing in the telephone host's two
// tables the test lays out: the dial window's keypad ("*" and "#" appended as digits are), its partner search
// putting the mobile number into "撥出號碼" and the phone group into the list, "清除", a number typed into the
// list it grows for it, and "離開" erasing its work table; the customer window's dial-group window over its dial
// table, a row chosen and dialled.

#include "callfixture.h"

#include "crm/dialwindows.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/partner.h"
#include "masters/seekwindows.h"
#include "platform/dbf.h"
#include "support/whenopen.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using namespace Qt::StringLiterals;
using testsupport::click;
using testsupport::clickCell;

class DialWalkTest : public calltest::CallTest
{
protected:
    void SetUp() override
    {
        CallTest::SetUp();
        ASSERT_TRUE(m_host.isValid());
        // The host's tables as a host lays them out, more fields than a dial request writes.
        for (const QString &name : {u"fstatus.dbf"_s, u"tfstatus.dbf"_s})
            ASSERT_TRUE(platform::DbfFile::create(QDir(m_host.path()).filePath(name), {{u"datem"_s, u'C', 14, 0},
                                                                                       {u"telidno"_s, u'C', 5, 0},
                                                                                       {u"wstatus"_s, u'C', 1, 0},
                                                                                       {u"callid"_s, u'C', 20, 0},
                                                                                       {u"datadate"_s, u'D', 0, 0},
                                                                                       {u"ttime"_s, u'C', 5, 0}}));
        mark(u'5', 1, u"3"_s);
        mark(u'5', 2, m_host.path(), 40);
        runtime::env()._xtelidno = u"101"_s;
    }
    // The numbers dialled, as both host tables hold them (callid:telidno:wstatus:datadate:ttime); a difference
    // between the two tables fails.
    QStringList dialled() const
    {
        QStringList tables[2];
        for (int i = 0; i < 2; ++i) {
            auto t = platform::DbfFile::open(QDir(m_host.path()).filePath(i ? u"tfstatus.dbf"_s : u"fstatus.dbf"_s));
            for (qint64 r = 1; t && r <= t->recordCount(); ++r) {
                const QVariantMap m = t->record(r);
                tables[i] << QStringList{m.value(u"callid"_s).toString(), m.value(u"telidno"_s).toString(),
                                         m.value(u"wstatus"_s).toString(),
                                         m.value(u"datadate"_s).toDate().toString(Qt::ISODate),
                                         m.value(u"ttime"_s).toString()}
                                 .join(u':');
            }
        }
        EXPECT_EQ(tables[0], tables[1]);
        return tables[0];
    }
    static QString request(const QString &callid) { return callid + u":101:2:2026-12-21:10:15"_s; }
    static QStringList listed(framework::sgrid *list)
    {
        QStringList out;
        for (int r = 0; r < list->cursorModel()->rowCount(); ++r)
            out << list->cursorModel()->text(r, 0);
        return out;
    }
    int workTables()
    {
        return cell(u"SELECT count(*) FROM xtemp.sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> "
                    u"'sqlite_'"_s)
            .toInt();
    }
    static void press(QWidget *w, const char16_t *name)
    {
        click(w->findChild<QPushButton *>(QString::fromUtf16(name)));
    }

    testsupport::RealMessageBoxes boxes;
    QTemporaryDir m_host;
};

TEST_F(DialWalkTest, TheDialWindowsKeypadSearchListAndLeave)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C010"_s},
                   {u"ctmname"_s, u"東興行"_s},
                   {u"tel1"_s, u"04-1"_s},
                   {u"mobtel"_s, u"0912-345"_s},
                   {u"tellist"_s, u"05-6,05-7,"_s}});
    runtime::env()._xtelstatus = u"1"_s;
    const int tablesBefore = workTables();
    auto *w = qobject_cast<crm::phonecall *>(framework::createWindow(u"phonecall"_s));
    ASSERT_TRUE(w && w->open({}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    EXPECT_EQ(workTables(), tablesBefore + 1);
    ASSERT_TRUE(testsupport::waitForFocus(u"getnumber"_s));

    // The keypad appends to what is typed, "*" and "#" as the digits, and gives the box back the cursor at its end.
    testsupport::type(u"02"_s);
    for (const char16_t *key : {u"keystar", u"keyhash", u"key1"})
        press(w, key);
    EXPECT_EQ(w->numberBox()->text(), u"02*#1"_s);
    EXPECT_EQ(testsupport::focused(), w->numberBox());
    EXPECT_EQ(w->numberBox()->cursorPosition(), 5);
    testsupport::type(u"9"_s);
    press(w, u"dialbtn");
    EXPECT_EQ(dialled(), QStringList({request(u"02*#19"_s)}));

    // A customer found by a number of its phone group, as typed with its dash: its mobile number to dial, its
    // numbers in the list.
    click(w->conditionBox(2));
    testsupport::type(u"05-7"_s);
    QString shown;
    auto look = testsupport::whenOpen(u"lookctm"_s, [&](framework::stdforms *l) {
        auto *list = static_cast<masters::looklist *>(l)->showgrid1();
        engine::Cursor *c = l->session()->cursor(list->recordSource());
        for (bool more = c && c->first(); more; more = c->next())
            shown += c->value(u"ctmno"_s).toString().trimmed() + u' ';
        c->first();
        testsupport::chooseByDoubleClick(l, list, 0, 0);
    });
    press(w, u"ctmbtn");
    EXPECT_TRUE(look.ran());
    ASSERT_TRUE(testsupport::activate(w));
    EXPECT_EQ(shown, u"C010 "_s);
    EXPECT_EQ(w->numberBox()->text(), u"0912-345"_s);
    const QStringList group{u"04-1"_s, u"0912-345"_s, u"05-6"_s, u"05-7"_s};
    EXPECT_EQ(listed(w->list()), group);
    EXPECT_EQ(w->conditionBox(2)->text(), u"05-7"_s);

    // The supplier list quit: nothing changes.
    click(w->conditionBox(1));
    testsupport::type(u"甲乙"_s);
    testsupport::retype(w->conditionBox(2), QString());
    auto quit = testsupport::whenOpen(u"looksup"_s, [](framework::stdforms *l) {
        click(static_cast<masters::looklist *>(l)->showgrid1()->command2());
    });
    press(w, u"supbtn");
    EXPECT_TRUE(quit.ran());
    ASSERT_TRUE(testsupport::activate(w));
    EXPECT_EQ(w->numberBox()->text(), u"0912-345"_s);
    EXPECT_EQ(listed(w->list()), group);

    // A row's dial button, by the mouse.
    clickCell(w->list(), 2, 1);
    EXPECT_EQ(dialled(), QStringList({request(u"02*#19"_s), request(u"056"_s)}));

    // No partner with the code: the message, the list kept.
    testsupport::retype(w->conditionBox(1), QString());
    testsupport::retype(w->conditionBox(0), u"ZZ"_s);
    press(w, u"ctmbtn");
    EXPECT_EQ(boxes.texts(), QStringList({u"查無資料"_s}));
    ASSERT_TRUE(testsupport::activate(w));
    EXPECT_EQ(listed(w->list()), group);

    // "清除" empties every box and the list.
    press(w, u"clearbtn");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->conditionBox(i)->text(), QString()) << i;
    EXPECT_EQ(w->numberBox()->text(), QString());
    EXPECT_EQ(w->list()->cursorModel()->rowCount(), 0);

    // The empty list entered gets one row for a number typed into it, which its own button dials.
    clickCell(w->list(), 0, 0);
    ASSERT_EQ(w->list()->cursorModel()->rowCount(), 1);
    testsupport::type(u"0800-12"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(listed(w->list()), QStringList({u"0800-12"_s}));
    clickCell(w->list(), 0, 1);
    EXPECT_EQ(dialled().value(2), request(u"080012"_s));
    testsupport::key(Qt::Key_Down);
    EXPECT_EQ(listed(w->list()), QStringList({u"0800-12"_s, QString()}));
    // "撥號" with an empty number box does nothing.
    press(w, u"dialbtn");
    EXPECT_EQ(dialled().size(), 3);

    // "離開": the window closed, its work table erased, the telephone status free.
    press(w, u"exitbtn");
    ASSERT_TRUE(testsupport::waitFor([] { return !testsupport::shownWindow<crm::phonecall>(); }));
    EXPECT_EQ(workTables(), tablesBefore);
    EXPECT_EQ(runtime::env()._xtelstatus, u"0"_s);
}

TEST_F(DialWalkTest, TheCustomerWindowsDialGroupDialsTheChosenRow)
{
    auto *ctm = open<masters::PartnerWindow>(u"ctm"_s, {3, 1, u"C001"_s, u"M9"_s});
    ASSERT_TRUE(ctm);
    const int tablesBefore = workTables();
    QStringList rows;
    bool readOnly = false;
    auto group = testsupport::whenClassShown<crm::callout>([&](crm::callout *c) {
        rows = listed(c->list());
        readOnly = !(c->list()->cursorModel()->flags(c->list()->cursorModel()->index(0, 0)) & Qt::ItemIsEditable);
        // The group's number by the mouse, then the main number by Enter on its dial button.
        clickCell(c->list(), 1, 1);
        c->list()->activateCell(0, 1);
        testsupport::key(Qt::Key_Return);
        press(c, u"closebtn");
    });
    press(ctm, u"dialbtn");
    EXPECT_TRUE(group.ran());
    EXPECT_EQ(rows, QStringList({u"02-1111"_s, u"02-2345-6789"_s}));
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(dialled(), QStringList({request(u"0223456789"_s), request(u"021111"_s)}));
    // The dial table was the customer window's: erased once the group closed.
    EXPECT_EQ(workTables(), tablesBefore);
    EXPECT_FALSE(testsupport::shownWindow<crm::callout>());
}

} // namespace
