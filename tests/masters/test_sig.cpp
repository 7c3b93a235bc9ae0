// The document footer window driven through its toolbar: add, a repeated and a blank code refused, edit,
// undo, delete, and the navigation bar at the ends.

#include "engine/cursor.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/sig.h"
#include "runtime/msgbox.h"
#include "windowfixture.h"

#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;
using framework::cmdmenu;

class SigTest : public masterstest::WindowTest
{
protected:
    QString footer(const QString &code)
    {
        return cell(u"SELECT line_1 || '/' || line_8 FROM sig WHERE signo = ?"_s, {code});
    }
};

TEST_F(SigTest, AddEditUndoAndDeleteFooters)
{
    auto *w = open<masters::sig>(u"sig"_s, {14, 69});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"單尾說明建立系統"_s);
    for (auto b : {cmdmenu::Search, cmdmenu::Print, cmdmenu::Adjust})
        EXPECT_FALSE(w->toolbar()->button(b)->isVisibleTo(w));
    const auto add = [&](const QString &code, const QString &line1, const QString &line8) {
        m_ui.answer({runtime::AnswerNo});
        w->toolbar()->click(cmdmenu::New);
        EXPECT_EQ(w->pcondflag(), framework::CondAdding);
        testsupport::retype(w->codeBox()->text1(), code, testsupport::Reach::Focus);
        testsupport::retype(w->lineBox(1)->text1(), line1, testsupport::Reach::Focus);
        testsupport::retype(w->lineBox(8)->text1(), line8, testsupport::Reach::Focus);
        w->toolbar()->click(cmdmenu::Save);
        EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    };

    // A line of 101 characters is stored whole.
    const QString longLine = QString(101, u'x');
    add(u"01"_s, longLine, u"謝謝惠顧"_s);
    EXPECT_EQ(footer(u"01"_s), longLine + u"/謝謝惠顧"_s);

    // A blank code is refused at save and nothing is stored; undo takes the blank footer away.
    w->toolbar()->click(cmdmenu::New);
    testsupport::retype(w->lineBox(2)->text1(), u"無代號"_s, testsupport::Reach::Focus);
    w->toolbar()->click(cmdmenu::Save);
    EXPECT_EQ(m_ui.texts().last(), u"S單尾編號無法為空白,故不可存檔"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    w->toolbar()->click(cmdmenu::Undo);
    EXPECT_EQ(rows(u"sig"_s), 1);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"01"_s);

    // Edit keeps the code and changes the lines.
    m_ui.answer({runtime::AnswerNo});
    w->toolbar()->click(cmdmenu::Edit);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::retype(w->lineBox(1)->text1(), u"改過"_s, testsupport::Reach::Focus);
    w->toolbar()->click(cmdmenu::Save);
    EXPECT_EQ(footer(u"01"_s), u"改過/謝謝惠顧"_s);

    // No to the question deletes nothing; Yes deletes the footer shown.
    add(u"02"_s, u"第二"_s, u"尾"_s);
    EXPECT_EQ(rows(u"sig"_s), 2);
    m_ui.answer({runtime::AnswerNo});
    w->toolbar()->click(cmdmenu::Delete);
    EXPECT_EQ(rows(u"sig"_s), 2);
    m_ui.answer({runtime::AnswerYes});
    w->toolbar()->click(cmdmenu::Delete);
    EXPECT_EQ(rows(u"sig"_s), 1);
    EXPECT_EQ(footer(u"02"_s), QString());

    // A code already on file is refused when the code box is left.
    w->toolbar()->click(cmdmenu::New);
    testsupport::retype(w->codeBox()->text1(), u"01"_s, testsupport::Reach::Focus);
    testsupport::retype(w->lineBox(1)->text1(), u"重複"_s, testsupport::Reach::Focus);
    EXPECT_TRUE(m_ui.texts().last().endsWith(u"此編號已存在檔內"_s)) << m_ui.texts().join(u'|').toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(w->codeBox()->text1()->hasFocus());
    w->toolbar()->click(cmdmenu::Undo);
    EXPECT_EQ(rows(u"sig"_s), 1);
    EXPECT_EQ(footer(u"01"_s), u"改過/謝謝惠顧"_s);
}

} // namespace
