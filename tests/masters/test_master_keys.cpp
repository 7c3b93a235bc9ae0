// The master windows as the keyboard meets them: opened from a launcher over the main window or as a window of
// their own, they take the keyboard at once; an Alt letter whose button is off types nothing; the goods window's
// stock per warehouse lists its rows in the real list, which Esc leaves.

#include "masterfixture.h"

#include "framework/mainframe.h"
#include "framework/showgrid.h"
#include "masters/goods.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace mastertest {
namespace {

class MasterKeys : public MasterTest
{
protected:
    // A window opened as the launcher's hot spot opens it: from a click on a button that keeps the keyboard.
    framework::stdforms *openFromLauncher(const QString &name, QWidget *launcherParent)
    {
        m_launcher = std::make_unique<QPushButton>(u"廠商資料"_s, launcherParent);
        m_launcher->show();
        EXPECT_TRUE(testsupport::activate(m_launcher.get()));
        QObject::connect(m_launcher.get(), &QPushButton::clicked, [name] { framework::openWindowNamed(name, {3, 3}); });
        testsupport::click(m_launcher.get());
        return testsupport::waitForWindow(name);
    }
    void TearDown() override
    {
        MasterTest::TearDown();
        m_launcher.reset();
    }

    testsupport::RealMessageBoxes boxes;
    std::unique_ptr<QPushButton> m_launcher;
};

// Without a click on its title bar the window is active with the focus inside it, so Alt+A starts a new supplier
// whose code is typed at once; over the main window and as a window of its own.
TEST_F(MasterKeys, AWindowOpenedFromTheLauncherTakesTheKeyboard)
{
    for (const bool inMainWindow : {true, false}) {
        SCOPED_TRACE(inMainWindow ? "in the main window" : "a window of its own");
        std::unique_ptr<framework::MainFrame> frame;
        if (inMainWindow) {
            frame = std::make_unique<framework::MainFrame>();
            frame->setGeometry(frame->screen()->availableGeometry());
            frame->show();
            ASSERT_TRUE(testsupport::activate(frame.get()));
        }
        framework::stdforms *w = openFromLauncher(u"sup"_s, frame ? frame->mdiArea()->viewport() : nullptr);
        ASSERT_TRUE(w);
        EXPECT_TRUE(testsupport::waitFor([w] {
            return w->isActiveWindow() && w->isAncestorOf(testsupport::focused());
        })) << "the focus: "
            << (testsupport::focused() ? testsupport::focused()->objectName().toStdString() : "none");
        testsupport::alt('A');
        EXPECT_EQ(w->pcondflag(), framework::CondAdding);
        ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
        testsupport::type(u"S9"_s);
        EXPECT_EQ(testsupport::boxText(w, u"fgetkey1"_s).trimmed(), u"S9"_s);
        boxes.answer({{Qt::Key_Y}});
        testsupport::alt('U');
        w->release();
        testsupport::settle();
        m_launcher.reset();
    }
}

// The goods window adding: Alt+M and Alt+J, letters of no button that is on, leave the code box as it was.
TEST_F(MasterKeys, AnAltLetterWithoutAButtonTypesNothing)
{
    auto *w = openNamed<masters::GoodsWindow>(u"goods"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    testsupport::alt('M');
    testsupport::alt('J');
    EXPECT_EQ(w->codeBox()->value().trimmed(), QString());
    testsupport::type(u"G9"_s);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"G9"_s);
}

// 分倉庫存: the goods' rows of DGOODS in warehouse order under their column titles; Esc leaves the list.
TEST_F(MasterKeys, TheStockPerWarehouseListsItsRowsAndEscLeavesIt)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"G001"_s}, {u"goodname"_s, u"螺帽"_s}});
    add(u"DGOODS"_s, {{u"stno"_s, u"W2"_s}, {u"goodno"_s, u"G001"_s}, {u"quantity"_s, dec(u"-1"_s)}});
    add(u"DGOODS"_s, {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G001"_s}, {u"quantity"_s, dec(u"5"_s)}});
    auto *w = openNamed<masters::GoodsWindow>(u"goods"_s);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->codeBox()->value().trimmed(), u"G001"_s);
    QStringList rows, titles;
    testsupport::Pending list =
        testsupport::whenClassShown<masters::WarehouseStockList>([&](masters::WarehouseStockList *l) {
            framework::CursorModel *m = l->list()->model();
            for (int c = 0; c < m->columnCount(); ++c)
                titles << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            for (int r = 0; r < m->rowCount(); ++r)
                rows << m->text(r, 0).trimmed() + u'=' + testsupport::plainNumber(m->text(r, 1));
            testsupport::key(Qt::Key_Escape);
        });
    testsupport::click(w->findChild<QPushButton *>(u"stockbtn"_s));
    EXPECT_TRUE(list.ran());
    EXPECT_EQ(titles, (QStringList{u"庫別代號"_s, u"分倉庫存"_s}));
    EXPECT_EQ(rows, (QStringList{u"W1=5"_s, u"W2=-1"_s}));
    EXPECT_TRUE(testsupport::waitFor([] { return !framework::stdforms::openWindow(u"looksqty"_s); }))
        << "Esc closes it";
}

} // namespace
} // namespace mastertest
