// The stock count's finding windows: the number search `seekchkst`, the query `chkstsfmt` and the browse list
// `lookchsbrs`, each with what it hands back.

#include "masters/searchfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "inventory/inventorywindows.h"
#include "masters/browsegrids.h"
#include "support/whenopen.h"

using namespace Qt::StringLiterals;

namespace {

class CountFindTest : public searchtest::SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        inventory::registerWindows();
        add(u"STOCK"_s, {{u"stno"_s, u"A"_s}, {u"stname"_s, u"總倉"_s}});
        add(u"STOCK"_s, {{u"stno"_s, u"B"_s}, {u"stname"_s, u"分倉"_s}});
        const struct
        {
            const char16_t *no, *stno;
        } counts[] = {{u"C00003", u"A"}, {u"C00001", u"B"}, {u"C00002-LONGNO", u""}, {u"C00004", u"X"}};
        for (const auto &c : counts)
            add(u"SGOODS"_s, {{u"tradeno"_s, QString::fromUtf16(c.no)},
                              {u"stno"_s, QString::fromUtf16(c.stno)},
                              {u"datadate"_s, QDate(2026, 3, 14)}});
    }
    static QStringList column(framework::showgrid *list, int c)
    {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->text(r, c);
        return out;
    }
};

TEST_F(CountFindTest, TheNumberSearchListsFromTheStartValueAndHandsBackTheWholeNumber)
{
    QStringList shown;
    const std::optional<QString> picked = call(u"seekchkst"_s, {u"C00002"_s, 3, 5}, [&](framework::stdforms *w) {
        EXPECT_EQ(w->caption(), u"貨品盤點查詢視窗"_s);
        shown = shownCodes(listOf(w));
        doubleClick(listOf(w), 1, 2); // the warehouse column takes the row too
    });
    EXPECT_EQ(shown, (QStringList{u"C00002-LONGNO"_s, u"C00003"_s, u"C00004"_s}));
    EXPECT_EQ(picked.value_or(QString()).trimmed(), u"C00003"_s);
    EXPECT_EQ(call(u"seekchkst"_s, {QString(), 3, 5}, [](framework::stdforms *w) { listOf(w)->command2()->click(); })
                  .value_or(QString()),
              u"NOSHOW"_s);
}

// The query hands back the number typed, whole, in cTradeno; quit "NOSHOW".
TEST_F(CountFindTest, TheQueryHandsBackTheTypedNumberOrNoshow)
{
    call(u"chkstsfmt"_s, {}, [](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        q->numberBox()->setValue(u"C00002-LONGNO"_s);
        q->ok();
    });
    EXPECT_EQ(session().variable(u"cTradeno"_s).toString(), u"C00002-LONGNO  "_s);
    call(u"chkstsfmt"_s, {}, [](framework::stdforms *w) { static_cast<documents::docquery *>(w)->cancel(); });
    EXPECT_EQ(session().variable(u"cTradeno"_s).toString(), u"NOSHOW"_s);
}

// The browse: every count with its warehouse's name (blank for a code not on file and for no warehouse), by number
// or by warehouse, the quick seek landing on the next higher number; a pick puts the number into cTradeno.
TEST_F(CountFindTest, TheBrowseShowsTheWarehouseNamesAndSortsByNumberOrWarehouse)
{
    const QString table = documents::makeDocumentBrowseCursor(session(), documents::DocKind::StockCount);
    ASSERT_FALSE(table.isEmpty());
    session().setVariable(u"cTradeno"_s, QString(15, u' '));
    call(u"lookchsbrs"_s, {table}, [&](framework::stdforms *w) {
        auto *b = static_cast<documents::docbrowse *>(w);
        EXPECT_EQ(b->caption(), u"盤點資料瀏覽"_s);
        EXPECT_EQ(column(b->showgrid1(), 0), (QStringList{u"C00001"_s, u"C00002-LONGNO"_s, u"C00003"_s, u"C00004"_s}));
        EXPECT_EQ(column(b->showgrid1(), 3), (QStringList{u"分倉"_s, QString(), u"總倉"_s, QString()}));
        b->sortBy(1);
        EXPECT_EQ(column(b->showgrid1(), 2), (QStringList{QString(), u"A"_s, u"B"_s, u"X"_s}));
        b->sortBy(0);
        enter(b->findBox()->text1(), u"C000025"_s);
        Q_EMIT b->findBox()->text1()->editingFinished();
        EXPECT_EQ(b->showgrid1()->model()->text(b->showgrid1()->grid1()->activeRow(), 0), u"C00003"_s);
        b->showgrid1()->command1()->click();
    });
    masters::closeBrowseCursor(session(), table);
    EXPECT_EQ(session().variable(u"cTradeno"_s).toString(), u"C00003         "_s);
}

} // namespace
