#pragma once

// The users and rights editor opened by its registered name on the main database of a temporary data
// folder, with a small function template the tests can change.

#include "framework/documentfixture.h"

#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "maintenance/rightstemplates.h"
#include "maintenance/usermark.h"
#include "maintenance/userwindows.h"
#include "support/keyboard.h"

#include <QTest>

namespace usertest {

using namespace Qt::StringLiterals;
using maintenance::TemplateRow;
// Boxes are retyped with the keys sent to them (Reach::Focus): some are on pages or windows not in front.
using testsupport::Reach;
using testsupport::retype;

class UserEditorTest : public doctest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The full layout; no question after a save.
        runtime::Settings::instance().setMark(u'1', 253, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'1', 262, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'1', 374, 1, u"1"_s);
        runtime::Settings::instance().setMark(u'1', 113, 1, u"1"_s);
        templ = {{u"01-01"_s, u"客戶資料管理"_s, 1, 1, u"基本資料"_s},
                 {u"01-02"_s, u"廠商資料管理"_s, 1, 2, u"基本資料"_s},
                 {u"02-01"_s, u"銷貨資料管理"_s, 2, 1, u"銷售作業"_s}};
        maintenance::setTemplateSource(
            [this](const QString &name) { return name == u"menuitem"_s ? templ : QList<TemplateRow>{}; });
        maintenance::registerUserWindows();
    }
    void TearDown() override
    {
        DocumentTest::TearDown();
        maintenance::setTemplateSource({});
        for (const QString &n : {u"usermark"_s, u"seekuser"_s, u"lookusermarkbrs"_s})
            framework::unregisterWindow(n);
    }

    maintenance::usermark *openEditor()
    {
        EXPECT_EQ(framework::openWindowNamed(u"usermark"_s, {15, 3}), framework::WindowOpening::Opened);
        auto *w = qobject_cast<maintenance::usermark *>(framework::stdforms::openWindow(u"usermark"_s));
        EXPECT_TRUE(w);
        m_windows.push_back(w);
        if (w)
            QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        return w;
    }

    static void press(framework::cmdmenu *bar, framework::cmdmenu::Button b)
    {
        QTest::mouseClick(bar->button(b), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The rights rows of the grid as "funno funname flags", flags "1"/"0" from ok0 on.
    static QStringList gridRows(maintenance::usermark *w)
    {
        QStringList out;
        framework::CursorModel *m = w->rightsGrid()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QString flags;
            for (int c = maintenance::usermark::ColFirstFlag; c <= maintenance::usermark::ColLastFlag; ++c)
                flags += m->data(m->index(r, c), Qt::CheckStateRole).toInt() == Qt::Checked ? u'1' : u'0';
            out << m->text(r, 0) + u' ' + m->text(r, 1) + u' ' + flags;
        }
        return out;
    }
    // The stored rights rows of a user as "funno usright", in function order.
    QStringList storedRights(const QString &code)
    {
        QStringList out;
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"USERITEM"_s);
        t->scan([&](const engine::TableCursor &c) {
            if (c.text(u"logno"_s) == code)
                out << c.text(u"funno"_s) + u' ' + c.text(u"usright"_s);
            return true;
        });
        out.sort();
        return out;
    }
    QString storedPassword(const QString &code)
    {
        return db().scalar(u"SELECT logid FROM USERMARK WHERE logno = ?"_s, {code}).toString();
    }
    // Clicks a flag cell of the rights grid as the user does (the check box toggles).
    static void clickFlag(maintenance::usermark *w, int row, int flag)
    {
        framework::CursorModel *m = w->rightsGrid()->model();
        const QModelIndex i = m->index(row, maintenance::usermark::ColFirstFlag + flag);
        const bool on = m->data(i, Qt::CheckStateRole).toInt() == Qt::Checked;
        ASSERT_TRUE(m->setData(i, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
    }

    // Adds a user through the window: New, code, name, password, Save.
    void addUser(maintenance::usermark *w, const QString &code, const QString &name, const QString &password)
    {
        press(w->toolbar(), framework::cmdmenu::New);
        ASSERT_EQ(w->pcondflag(), framework::CondAdding);
        retype(w->codeBox()->text1(), code, Reach::Focus);
        retype(w->nameBox()->text1(), name, Reach::Focus);
        retype(w->passwordBox(), password, Reach::Focus);
        press(w->toolbar(), framework::cmdmenu::Save);
    }

    QList<TemplateRow> templ;
};

} // namespace usertest
