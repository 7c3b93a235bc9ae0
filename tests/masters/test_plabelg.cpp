#include "labelfixture.h"

#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/plabelg.h"
#include "report/layout.h"

#include "support/keyboard.h"
#include "support/whenopen.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using masters::plabbrog;
using masters::plabelg;

namespace {

class PlabelgTest : public labeltest::LabelTest
{
protected:
    void SetUp() override
    {
        LabelTest::SetUp();
        goods(u"ABCDEFGHIJ01"_s, u"甲"_s, 0);
        goods(u"ABCDEFGHIJ02"_s, u"乙"_s, 1); // 不列條碼 is still offered
        goods(u"ABCDEFGHIJ03"_s, u"丙"_s, 0);
        goods(u"Z9"_s, u"丁"_s, 0);
    }
    void goods(const QString &no, const QString &name, int bmark)
    {
        add(u"GOODS"_s, {{u"goodno"_s, no},
                         {u"goodname"_s, name},
                         {u"nw"_s, dec(1500, 3)},
                         {u"gwunit"_s, u"KG"_s},
                         {u"udcname1"_s, u"產地台灣"_s},
                         {u"kindno"_s, u"A"_s},
                         {u"bmark"_s, bmark}});
    }
    plabelg *open()
    {
        auto *w = qobject_cast<plabelg *>(framework::createWindow(u"plabelg"_s));
        EXPECT_TRUE(w && w->open({6, 3}));
        return w;
    }
};

// Long codes sharing their first ten characters: only the range's; counts 0, 3 and 999; a typed code
// fills its row.
TEST_F(PlabelgTest, RangeCountsAndATypedCode)
{
    plabelg *w = open();
    w->range()->xbeginno()->setText(u"ABCDEFGHIJ02"_s);
    w->range()->xendno()->setText(u"ABCDEFGHIJ03"_s);
    QStringList listed;
    inModal<plabbrog>([&listed](plabbrog *list) {
        framework::CursorModel *m = list->browse()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            listed << m->data(m->index(r, 0), Qt::DisplayRole).toString().trimmed();
        m->setData(m->index(0, 2), QVariant(u"3"_s), Qt::EditRole);
        m->setData(m->index(1, 2), QVariant(u"0"_s), Qt::EditRole);
        list->browse()->when(); // the grid takes the focus
        EXPECT_TRUE(list->browse()->appendRow());
        m->setData(m->index(2, 2), QVariant(u"0"_s), Qt::EditRole);
        m->setData(m->index(2, 0), QVariant(u"Z9"_s), Qt::EditRole);
        EXPECT_TRUE(list->browse()->appendRow());
        m->setData(m->index(3, 0), QVariant(u"NOPE"_s), Qt::EditRole);
        list->okButton()->click();
    });
    w->bar()->button(u"prtbtn"_s)->click();
    EXPECT_EQ(listed, (QStringList{u"ABCDEFGHIJ02"_s, u"ABCDEFGHIJ03"_s}));
    EXPECT_EQ(m_ui.texts(), QStringList{u"W此資料不在檔內"_s});
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].layout, u"lplabelg"_s);
    EXPECT_EQ(outputs[0].column(u"goodno"_s),
              (QStringList{u"ABCDEFGHIJ02"_s, u"ABCDEFGHIJ02"_s, u"ABCDEFGHIJ02"_s, u"Z9"_s}));
    EXPECT_EQ(outputs[0].column(u"goodname"_s).value(3), u"丁"_s);
    EXPECT_EQ(outputs[0].rows.value(3).value(u"nw"_s).value<engine::Decimal>().toString(3), u"1.500"_s);
    EXPECT_EQ(outputs[0].column(u"gwunit"_s).value(3), u"KG"_s);
    EXPECT_EQ(outputs[0].column(u"udcname1"_s).value(3), u"產地台灣"_s);

    outputs.clear();
    w->range()->xbeginno()->setText(u"Z9"_s);
    w->range()->xendno()->setText(u"Z9"_s);
    inModal<plabbrog>([](plabbrog *list) {
        framework::CursorModel *m = list->browse()->model();
        m->setData(m->index(0, 2), QVariant(u"999"_s), Qt::EditRole);
        list->okButton()->click();
    });
    w->bar()->button(u"prvbtn"_s)->click();
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].mode, 2);
    EXPECT_EQ(outputs[0].rows.size(), 999);
}

// The count list shows every column whole: each as wide as its heading and its texts, all of them inside the
// list without scrolling.
TEST_F(PlabelgTest, TheCountListShowsEveryColumnWhole)
{
    goods(u"LONG01"_s, u"特長品名的貨品用來看欄寬是否足夠顯示"_s, 0);
    plabelg *w = open();
    w->range()->xbeginno()->setText(u"ABCDEFGHIJ01"_s);
    w->range()->xendno()->setText(u"Z9"_s);
    testsupport::Pending shown = testsupport::whenClassShown<plabbrog>([](plabbrog *list) {
        framework::sgrid *grid = list->browse()->grid1();
        ASSERT_GT(grid->model()->rowCount(), 3);
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c));
            EXPECT_GE(grid->columnWidth(c), static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(c));
        }
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        testsupport::click(list->quitButton());
    });
    w->bar()->button(u"prtbtn"_s)->click();
    EXPECT_TRUE(shown.ran());
}

// Every layout the label windows name is shipped and loads.
TEST(LabelLayouts, ShippedLayoutsLoad)
{
    for (const QString &name : {u"lplabelt"_s, u"lplabelc"_s, u"lplabelm"_s, u"lplabelm1"_s, u"rppost"_s,
                                u"rpenvelop"_s, u"lplabelg"_s, u"lplabelg2"_s, u"glabel"_s, u"lplabelg3"_s}) {
        report::LayoutError error;
        const auto layout = report::loadLayout(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + name + u".json"_s, &error);
        EXPECT_TRUE(layout) << name.toStdString() << ": " << error.text().toStdString();
    }
}

} // namespace
