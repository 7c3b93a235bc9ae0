// The clerk's walk through the message log, by keys, from the menu: New with a continuous number previewed, the
// caller's details from a customer (written again over a typed name when the code is left again) and from a supplier,
// the closing tick, Save and "Y存檔完畢!是否繼續" Yes with a fresh preview; a typed number another workstation stored
// meanwhile refused at Save with the entries kept; Print to a preview of the stored message; Edit keeps the number.

#include "masters/windowfixture.h"

#include "crm/crmwindows.h"
#include "crm/psvevent.h"
#include "crm/svevent.h"
#include "framework/basiccontrols.h"
#include "framework/calendar.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/reportwindows.h"
#include "masters/searchwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "support/keyboard.h"
#include "support/previewtexts.h"
#include "support/printfolders.h"
#include "support/printrows.h"
#include "support/storedrows.h"
#include "support/whenopen.h"

#include <QTemporaryDir>

namespace {

using namespace Qt::StringLiterals;
using testsupport::enter;

class WalkTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        framework::registerCalendarWindow();
        crm::registerWindows();
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"rpt", "tmp", "prg"}));
        testsupport::usePrintFolders(m_program, {u"rpsvevent"_s});
        // Caller ID on: the menu's bar is open.
        mark(u'5', 1, u"1"_s);
        runtime::env().setClock([] { return QDateTime(QDate(2026, 12, 21), QTime(10, 15, 30)); });
        runtime::env()._xtoday = QDate(2026, 12, 21);
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s},
                       {u"ctmname"_s, u"大華商行"_s},
                       {u"tel1"_s, u"02-1234"_s},
                       {u"addressc"_s, u"台北市"_s},
                       {u"attention"_s, u"王先生"_s},
                       {u"fax1"_s, u"02-9"_s},
                       {u"email"_s, u"a@b.tw"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"V001"_s}, {u"supname"_s, u"甲乙公司"_s}, {u"tel1"_s, u"03-55"_s}});
    }
    std::string messages()
    {
        return testsupport::storedRows(
            db(), u"SVEVENT"_s,
            {u"tradeno"_s, u"tradetime"_s, u"ctmno"_s, u"supno"_s, u"ctmname"_s, u"tel"_s, u"clsmark"_s, u"clsdate"_s});
    }
    static QLineEdit *box(crm::SveventWindow *w, const QString &field)
    {
        return w->findChild<framework::getkey *>(u"get"_s + field)->text1();
    }
    testsupport::RealMessageBoxes boxes;
    QTemporaryDir m_program;
};

TEST_F(WalkTest, SveventNewFilledClosedSavedAndNextPreviewed)
{
    mark(u'5', 49, u"0"_s);
    mark(u'5', 50, u"M"_s);
    auto *w = testsupport::openFromMenu<crm::SveventWindow>(u"mmenu"_s, u"留言記錄管理系統"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"留言記錄管理系統"_s);
    EXPECT_FALSE(w->customerQueryButton()->isEnabled());

    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"M00001"_s);
    EXPECT_TRUE(w->codeBox()->text1()->isReadOnly() || !w->codeBox()->text1()->isEnabled());
    EXPECT_EQ(box(w, u"tradetime"_s)->text(), u"10:15:30"_s);
    EXPECT_TRUE(w->customerQueryButton()->isEnabled());

    // The customer's details; a name typed over them is written over again when the code is left again.
    testsupport::click(w->customerBox()->text1());
    enter(u"C001"_s);
    EXPECT_EQ(box(w, u"ctmname"_s)->text(), u"大華商行"_s);
    EXPECT_EQ(box(w, u"tel"_s)->text(), u"02-1234"_s);
    EXPECT_EQ(box(w, u"attention"_s)->text(), u"王先生"_s);
    testsupport::retype(box(w, u"ctmname"_s), u"別的名字"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::click(w->customerBox()->text1());
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(box(w, u"ctmname"_s)->text(), u"大華商行"_s);
    // A supplier's details.
    testsupport::click(w->supplierBox()->text1());
    enter(u"V001"_s);
    EXPECT_EQ(box(w, u"ctmname"_s)->text(), u"甲乙公司"_s);
    EXPECT_EQ(box(w, u"tel"_s)->text(), u"03-55"_s);
    EXPECT_EQ(box(w, u"address"_s)->text(), QString());
    // The closing tick fills the empty closing date.
    testsupport::click(w->closedBox(), QPoint(6, w->closedBox()->height() / 2));
    EXPECT_TRUE(w->closedBox()->isChecked());

    // Save; Yes to go on starts the next message with a fresh preview.
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"存檔完畢!是否繼續"_s);
    EXPECT_EQ(messages(), "M00001:10:15:30:C001:V001:甲乙公司:03-55:1:2026-12-21");
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"M00002"_s);

    // Print: the message shown, as stored (another workstation renamed it meanwhile), with the log's rights.
    testsupport::alt('U');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);
    ASSERT_EQ(w->codeBox()->value().trimmed(), u"M00001"_s);
    auto other = m_folder.openAnother();
    ASSERT_TRUE(other->exec(u"UPDATE SVEVENT SET ctmname = '改名商號' WHERE tradeno = 'M00001'"_s, {}, nullptr));
    QString number, rights;
    bool numberOpen = true;
    QStringList preview;
    documents::PrintRows rows;
    testsupport::Pending print = testsupport::whenClassShown<crm::psvevent>([&](crm::psvevent *p) {
        EXPECT_EQ(p->caption(), u"留言記錄列印"_s);
        number = p->numberBox()->value().trimmed();
        numberOpen = p->numberBox()->isEnabled();
        rights = p->puserright();
        preview = testsupport::previewTexts(p);
        rows = p->lastTable();
        testsupport::click(p->printBar()->button(u"exitbtn"_s));
    });
    testsupport::alt('P');
    ASSERT_TRUE(testsupport::waitFor([&] { return print.ran(); }));
    EXPECT_EQ(number, u"M00001"_s);
    EXPECT_FALSE(numberOpen);
    EXPECT_EQ(rights, w->puserright());
    EXPECT_EQ(testsupport::printRows(rows, {u"tradeno"_s, u"ctmname"_s, u"supno"_s}),
              QStringList{u"M00001 改名商號 V001"_s});
    EXPECT_EQ(rows.def.fields.size(), db().table(u"SVEVENT"_s)->fields.size()) << "every field of the message";
    for (const QString &text : {u"M00001"_s, u"改名商號"_s, u"03-55"_s})
        EXPECT_TRUE(preview.contains(text)) << text.toStdString() << "\n" << preview.join(u'|').toStdString();
}

TEST_F(WalkTest, SveventATypedNumberStoredMeanwhileIsRefusedAtSave)
{
    mark(u'5', 49, u"1"_s);
    auto *w = testsupport::openFromMenu<crm::SveventWindow>(u"mmenu"_s, u"留言記錄管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    enter(u"T1"_s);
    testsupport::retype(box(w, u"ctmname"_s), u"來電者"_s);
    testsupport::key(Qt::Key_Return);
    auto other = m_folder.openAnother();
    QString err;
    ASSERT_TRUE(other->exec(u"INSERT INTO SVEVENT (tradeno, ctmname) VALUES ('T1', '先存者')"_s, {}, &err))
        << err.toStdString();
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"此編號已存在檔內"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(box(w, u"ctmname"_s)->text(), u"來電者"_s);
    EXPECT_EQ(testsupport::storedRows(db(), u"SVEVENT"_s, {u"tradeno"_s, u"ctmname"_s}), "T1:先存者");
}

// Edit in the date style: a new date and a new name are saved, the number stays and no number is drawn.
TEST_F(WalkTest, SveventEditKeepsTheNumber)
{
    mark(u'5', 49, u"2"_s);
    mark(u'1', 31, u"0"_s);
    add(u"SVEVENT"_s,
        {{u"tradeno"_s, u"0115122101"_s}, {u"tradedate"_s, QDate(2026, 12, 21)}, {u"ctmname"_s, u"舊名"_s}});
    auto *w = testsupport::openFromMenu<crm::SveventWindow>(u"mmenu"_s, u"留言記錄管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::retype(box(w, u"tradedate"_s), runtime::dtoc(QDate(2026, 12, 22)));
    testsupport::key(Qt::Key_Tab);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"0115122101"_s) << "leaving the date while editing draws nothing";
    testsupport::retype(box(w, u"ctmname"_s), u"新名"_s);
    testsupport::key(Qt::Key_Tab);
    boxes.answer({{Qt::Key_N}});
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"存檔完畢!是否繼續"_s);
    EXPECT_EQ(testsupport::storedRows(db(), u"SVEVENT"_s, {u"tradeno"_s, u"tradedate"_s, u"ctmname"_s}),
              "0115122101:2026-12-22:新名");
    EXPECT_EQ(rows(u"SVESEQNO"_s), 0) << "no number taken";
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"0115122101"_s);
}

} // namespace
