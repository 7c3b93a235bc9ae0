// The editor's two small windows: the user search from a start key and the browse that sorts, seeks and
// hands back a code the editor then shows.

#include "userfixture.h"

#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "maintenance/lookusermarkbrs.h"
#include "maintenance/seekuser.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace usertest {
namespace {

class UserWindowsTest : public UserEditorTest
{
protected:
    void addUsers()
    {
        const QList<QStringList> users{
            {u"U01"_s, u"Carol"_s, u"D1"_s}, {u"U02"_s, u"Alice"_s, u"D2"_s}, {u"U03"_s, u"Bob"_s, u"D3"_s}};
        for (const QStringList &u : users) {
            add(u"USERMARK"_s, {{u"logno"_s, u.at(0)}, {u"logname"_s, u.at(1)}, {u"deptno"_s, u.at(2)}});
            add(u"USERITEM"_s, {{u"logno"_s, u.at(0)}, {u"funno"_s, u"01-01"_s}, {u"funname"_s, u"客戶資料管理"_s}});
        }
    }
    static QStringList column(framework::showgrid *list, int c)
    {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->text(r, c);
        return out;
    }
};

TEST_F(UserWindowsTest, TheUserSearchListsFromTheStartKeyAndHandsBackTheChosenCode)
{
    addUsers();
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    struct Case
    {
        QString start;
        QStringList listed;
        bool choose;
        QString answer;
    };
    const QList<Case> cases{{u"U02"_s, {u"U02"_s, u"U03"_s}, true, u"U03"_s},
                            {QString(), {u"U01"_s, u"U02"_s, u"U03"_s}, false, u"NOSHOW"_s}};
    for (const Case &c : cases) {
        QStringList listed;
        QString caption;
        QTimer::singleShot(0, [&] {
            auto *s = qobject_cast<maintenance::seekuser *>(framework::stdforms::openWindow(u"seekuser"_s));
            if (!s)
                return;
            caption = s->caption();
            listed = column(s->showgrid1(), 0);
            if (c.choose) {
                s->showgrid1()->grid1()->activateCell(int(listed.size()) - 1, 0);
                s->showgrid1()->choose();
            } else {
                s->showgrid1()->quit();
            }
        });
        const std::optional<QString> got = framework::callWindow(u"seekuser"_s, {c.start, 5, 20}, w);
        EXPECT_EQ(caption, u"業務選擇視窗"_s);
        EXPECT_EQ(listed, c.listed);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->trimmed(), c.answer);
    }
}

TEST_F(UserWindowsTest, TheBrowseSortsSeeksAndTheEditorShowsTheChosenUser)
{
    addUsers();
    maintenance::usermark *w = openEditor();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->codeBox()->value(), u"U01"_s);
    QStringList byCode, byName, names;
    QString caption;
    int seekRow = -1, missRow = -1;
    QTimer::singleShot(0, [&] {
        auto *b = qobject_cast<maintenance::lookusermarkbrs *>(framework::stdforms::openWindow(u"lookusermarkbrs"_s));
        if (!b)
            return;
        caption = b->caption();
        byCode = column(b->showgrid1(), 0);
        b->sortBy(2);
        byName = column(b->showgrid1(), 0);
        names = column(b->showgrid1(), 1);
        // The speed search: the equal name, else the nearest one after the text.
        b->quickBox()->setValue(u"Bz"_s);
        b->quickSearch();
        missRow = b->showgrid1()->grid1()->activeRow();
        b->quickBox()->setValue(u"Bob"_s);
        b->quickSearch();
        seekRow = b->showgrid1()->grid1()->activeRow();
        b->showgrid1()->choose();
    });
    QTest::mouseClick(w->pointer()->button(framework::fpointer::Browse), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(caption, u"系統權限資料瀏覽"_s);
    EXPECT_EQ(byCode, (QStringList{u"U01"_s, u"U02"_s, u"U03"_s}));
    EXPECT_EQ(byName, (QStringList{u"U02"_s, u"U03"_s, u"U01"_s}));
    EXPECT_EQ(names, (QStringList{u"Alice"_s, u"Bob"_s, u"Carol"_s}));
    EXPECT_EQ(missRow, 2);
    EXPECT_EQ(seekRow, 1);
    // The editor shows the user chosen, with that user's rights.
    EXPECT_EQ(w->codeBox()->value(), u"U03"_s);
    EXPECT_EQ(w->nameBox()->value(), u"Bob"_s);
    EXPECT_EQ(w->rightsGrid()->model()->rowCount(), 1);
    // The browse cursor is gone with the browse.
    EXPECT_FALSE(w->session()->cursor(maintenance::userBrowseAlias()));
}

} // namespace
} // namespace usertest
