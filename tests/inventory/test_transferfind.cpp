// The transfer's finding windows, the document kit's designs under the transfer's names: the number search
// `seektran`, the query `transfmt` with its list `looktran`, and the browse grid `looktranbrs`, each with what it
// hands back.

#include "masters/searchfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "inventory/inventorywindows.h"
#include "runtime/dates.h"
#include "runtime/tables.h"
#include "support/whenopen.h"

using namespace Qt::StringLiterals;

namespace {

using documents::DocKind;

const QDate kToday(2026, 3, 14);

class TransferFindTest : public searchtest::SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        inventory::registerWindows();
        runtime::env()._xtoday = kToday;
        add(u"STOCK"_s, {{u"stno"_s, u"A"_s}, {u"stname"_s, u"總倉"_s}});
        add(u"STOCK"_s, {{u"stno"_s, u"A1"_s}, {u"stname"_s, u"分倉"_s}});
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *stno, *rem, *remark;
        } docs[] = {{u"T0003", kToday, u"A1", u"", u"舊備註"},
                    {u"T0001", kToday, u"A", u"第一行\n第二行", u"不顯示"},
                    {u"T0002", QDate(2026, 3, 10), u"A", u"", u""},
                    {u"T0004", kToday.addDays(-1), u"A", u"", u""}};
        for (const auto &d : docs)
            add(u"TRAN"_s, {{u"tradeno"_s, QString::fromUtf16(d.no)},
                            {u"tradedate"_s, d.date},
                            {u"stno"_s, QString::fromUtf16(d.stno)},
                            {u"rem"_s, QString::fromUtf16(d.rem)},
                            {u"remark"_s, QString::fromUtf16(d.remark)}});
    }

    // The query's reply after `user` filled its boxes and pressed OK; the list that opens records its rows into
    // `listed` and is answered by `list` (quit when empty).
    std::optional<QString> query(const std::function<void(documents::docquery *)> &user, QStringList *listed,
                                 const std::function<void(framework::showgrid *)> &list = {})
    {
        return call(u"transfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
            auto *q = static_cast<documents::docquery *>(w);
            user(q);
            if (q->isReleased())
                return;
            QPointer<documents::docquery> keep = q;
            testsupport::whenShown(
                [keep]() -> QWidget * {
                    const QList<framework::stdforms *> open = framework::stdforms::openWindows();
                    return keep && !open.isEmpty() && open.last() != keep.data() ? open.last() : nullptr;
                },
                [&](QWidget *shown) {
                    auto *l = static_cast<framework::stdforms *>(shown);
                    EXPECT_EQ(l->caption(), u"貨品調撥單瀏覽"_s);
                    *listed = shownCodes(listOf(l));
                    if (list)
                        list(listOf(l));
                    else
                        listOf(l)->command2()->click();
                },
                u"looktran"_s);
            q->okButton()->click();
        });
    }
};

TEST_F(TransferFindTest, TheNumberSearchListsFromTheStartValueAndHandsBackTheNumber)
{
    QStringList shown, captions;
    const std::optional<QString> picked = call(u"seektran"_s, {u"T0002"_s, 3, 5}, [&](framework::stdforms *w) {
        EXPECT_EQ(w->caption(), u" 貨品調撥單瀏覽      "_s);
        framework::showgrid *list = listOf(w);
        shown = shownCodes(list);
        for (int c = 0; c < list->model()->columnCount(); ++c)
            captions << list->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        doubleClick(list, 1, 1);
    });
    EXPECT_EQ(shown, (QStringList{u"T0002"_s, u"T0003"_s, u"T0004"_s}));
    EXPECT_EQ(captions, (QStringList{u"調撥單號 "_s, u"調撥日期"_s, u"調出庫別"_s}));
    EXPECT_EQ(picked.value_or(QString()).trimmed(), u"T0003"_s);
    EXPECT_EQ(call(u"seektran"_s, {QString(), 3, 5}, [](framework::stdforms *w) { listOf(w)->command2()->click(); })
                  .value_or(QString()),
              u"NOSHOW"_s);
}

// Without a number: the transfers dated in the period (both days included) from the warehouse given, compared
// whole (A does not list A1's), by date; the list's pick is handed back, its quit ten blanks; cancel "NOSHOW" and
// four blanks.
TEST_F(TransferFindTest, TheQueryListsThePeriodOfOneWarehouseByDate)
{
    QStringList listed;
    const std::optional<QString> today = query(
        [](documents::docquery *q) {
            EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(kToday));
            EXPECT_EQ(q->toBox()->text(), runtime::dtoc(kToday));
            EXPECT_FALSE(q->customerQueryButton()->isVisibleTo(q));
        },
        &listed, [](framework::showgrid *l) { l->command1()->click(); });
    EXPECT_EQ(listed, (QStringList{u"T0001"_s, u"T0003"_s}));
    EXPECT_EQ(today.value_or(QString()), u"T0001     "_s);

    QString name;
    const std::optional<QString> quit = query(
        [&](documents::docquery *q) {
            enter(q->fromBox(), runtime::dtoc(QDate(2026, 3, 10)));
            enter(q->customerBox()->text1(), u"A"_s);
            name = q->customerName()->text();
        },
        &listed);
    EXPECT_EQ(name, u"總倉"_s);
    EXPECT_EQ(listed, (QStringList{u"T0002"_s, u"T0004"_s, u"T0001"_s}));
    EXPECT_EQ(quit.value_or(u"?"_s), QString(10, u' '));

    // A period without transfers opens an empty list.
    query([](documents::docquery *q) { enter(q->fromBox(), runtime::dtoc(kToday.addDays(1))); }, &listed);
    EXPECT_TRUE(listed.isEmpty());

    EXPECT_EQ(call(u"transfmt"_s, {QString(10, u' ')},
                   [](framework::stdforms *w) { static_cast<documents::docquery *>(w)->cancelButton()->click(); })
                  .value_or(QString()),
              u"NOSHOW    "_s);
}

// A number not stored is refused until it is corrected; a stored one fills the warehouse, its name and both dates
// from the transfer and is the only condition.
TEST_F(TransferFindTest, TheQueryNumberMustBeStoredAndFillsTheOtherBoxes)
{
    bool stayed = false;
    QString warehouse, name, from, to;
    bool enabled = true;
    const std::optional<QString> got = call(u"transfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        enter(q->numberBox()->text1(), u"T9"_s);
        q->okButton()->click();
        stayed = !q->isReleased();
        enter(q->numberBox()->text1(), u"T0002"_s);
        q->fromBox()->setFocus();
        warehouse = q->customerBox()->value().trimmed();
        name = q->customerName()->text();
        from = q->fromBox()->text();
        to = q->toBox()->text();
        enabled = q->customerBox()->isEnabled() || q->fromBox()->isEnabled();
        q->okButton()->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ui.texts().value(0), u"S此編號不存在檔內"_s);
    EXPECT_EQ(warehouse, u"A"_s);
    EXPECT_EQ(name, u"總倉"_s);
    EXPECT_EQ(from, runtime::dtoc(QDate(2026, 3, 10)));
    EXPECT_EQ(to, from);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(got.value_or(QString()), u"T0002     "_s);
}

// The browse grid: number, from-warehouse, date and the remark typed (the older remark field only when nothing
// was typed), sorted by number or warehouse, with its quick find.
TEST_F(TransferFindTest, TheBrowseShowsTheTypedRemarkAndSortsByNumberOrWarehouse)
{
    const QString table = documents::makeDocumentBrowseCursor(session(), DocKind::Transfer);
    ASSERT_FALSE(table.isEmpty());
    auto columnOf = [](documents::docbrowse *b, int c) {
        QStringList out;
        for (int r = 0; r < b->showgrid1()->model()->rowCount(); ++r)
            out << b->showgrid1()->model()->text(r, c);
        return out;
    };
    const std::optional<QString> got = call(u"looktranbrs"_s, {table, QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *b = static_cast<documents::docbrowse *>(w);
        EXPECT_EQ(b->caption(), u"貨品調撥資料瀏覽"_s);
        EXPECT_EQ(b->sortBox()->currentText(), u"調撥單號"_s);
        EXPECT_EQ(b->sortColumn(), 0);
        EXPECT_EQ(columnOf(b, 0), (QStringList{u"T0001"_s, u"T0002"_s, u"T0003"_s, u"T0004"_s}));
        EXPECT_EQ(columnOf(b, 3), (QStringList{u"第一行\n第二行"_s, QString(), u"舊備註"_s, QString()}));
        b->sortBy(1);
        EXPECT_EQ(b->sortColumn(), 1);
        EXPECT_EQ(columnOf(b, 1), (QStringList{u"A"_s, u"A"_s, u"A"_s, u"A1"_s}));
        enter(b->findBox()->text1(), u"A1"_s);
        Q_EMIT b->findBox()->text1()->editingFinished();
        EXPECT_EQ(b->showgrid1()->model()->text(b->showgrid1()->grid1()->activeRow(), 0), u"T0003"_s);
        b->showgrid1()->command1()->click();
    });
    runtime::erasetemp(session(), table);
    EXPECT_EQ(got.value_or(QString()), u"T0003     "_s);
}

} // namespace
