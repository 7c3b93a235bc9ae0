// The search windows, query windows and look-up lists of requisitions, purchases and purchase returns, driven
// from an opener as the document windows open them: what each lists, in which order, and what it hands back.

#include "purchasefindfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/sfmt.h"
#include "runtime/dates.h"

using namespace Qt::StringLiterals;

namespace {

using documents::DocKind;
using purchasetest::dec;
using purchasetest::PurchaseTest;

const QDate kToday(2026, 3, 14);

QString tableOf(DocKind kind)
{
    return kind == DocKind::Requisition ? u"PREPO"_s : kind == DocKind::Purchase ? u"INP"_s : u"INPBACK"_s;
}

class FindWindowsTest : public PurchaseTest
{
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        supplier(u"S01"_s, u"大同五金"_s);
        supplier(u"S011"_s, u"大同分店"_s);
        supplier(u"S02"_s, u"小林商行"_s);
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *sup;
        } docs[] = {
            {u"P0003", kToday, u"S02"},  {u"P0001", kToday, u"S01"},
            {u"P0002", kToday, u"S011"}, {u"P0005", QDate(2026, 3, 10), u"S01"},
            {u"P0007", kToday, u"S99"}, // supplier not on file (deleted)
        };
        for (const DocKind kind : {DocKind::Requisition, DocKind::Purchase, DocKind::PurchaseReturn})
            for (const auto &d : docs) {
                QVariantMap more{{u"tamount"_s, dec("1050")}, {u"salesno"_s, u"E1"_s}};
                if (kind != DocKind::Requisition)
                    more.insert(u"recpno"_s, u"AB123"_s);
                document(tableOf(kind), QString::fromUtf16(d.no), d.date, QString::fromUtf16(d.sup), more);
            }
    }

    // A query window of `kind` filled by `user`, OK pressed (see FindTest::query).
    std::optional<QString> query(DocKind kind, const std::function<void(documents::docquery *)> &user,
                                 QStringList *listed = nullptr)
    {
        return FindTest::query(documents::docSpec(kind).queryWindow, user, listed);
    }
};

// Each search window from its start value on, in number order, the supplier's name blank for a supplier not on
// file; a pick hands back the stored ten characters, quit "NOSHOW", OK on an empty list a blank number.
TEST_F(FindWindowsTest, SearchWindowsListFromTheStartValue)
{
    const struct
    {
        DocKind kind;
        const char16_t *caption;
        QStringList headers;
    } kinds[] = {
        {DocKind::Requisition,
         u"廠商請購單瀏覽",
         {u"請購單號"_s, u"下單日期"_s, u"廠商代號"_s, u"廠商名稱"_s, u"採購金額"_s}},
        {DocKind::Purchase,
         u"廠商進貨單查詢視窗",
         {u"進貨單號"_s, u"進貨日期"_s, u"廠商代號"_s, u"廠商名稱"_s, u"進貨金額"_s, u"發票號碼"_s}},
        {DocKind::PurchaseReturn,
         u"廠商退貨單查詢視窗",
         {u"退貨單號"_s, u"退貨日期"_s, u"廠商代號"_s, u"廠商名稱"_s, u"退貨金額"_s, u"發票號碼"_s}},
    };
    const struct
    {
        const char *name;
        QString start;
        QStringList listed;
        QString picked; // OK on the first row
    } starts[] = {
        {"empty: every document",
         QString(),
         {u"P0001"_s, u"P0002"_s, u"P0003"_s, u"P0005"_s, u"P0007"_s},
         u"P0001     "_s},
        {"between two numbers", u"P0004"_s, {u"P0005"_s, u"P0007"_s}, u"P0005     "_s},
        {"past the last", u"Q"_s, {}, QString(10, u' ')},
    };
    for (const auto &k : kinds) {
        const QString window = documents::docSpec(k.kind).seekWindow;
        SCOPED_TRACE(window.toStdString());
        for (const auto &s : starts) {
            SCOPED_TRACE(s.name);
            QStringList listed, headers, names;
            QString caption;
            const std::optional<QString> got = call(window, {s.start, 3, 5}, [&](framework::stdforms *w) {
                caption = w->caption();
                framework::showgrid *list = listOf(w);
                listed = shownCodes(list);
                for (int c = 0; c < list->model()->columnCount(); ++c)
                    headers << list->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                for (int r = 0; r < list->model()->rowCount(); ++r)
                    names << list->model()->text(r, 3);
                list->command1()->click();
            });
            EXPECT_EQ(caption, QString::fromUtf16(k.caption));
            EXPECT_EQ(headers, k.headers);
            EXPECT_EQ(listed, s.listed);
            EXPECT_EQ(got.value_or(u"<none>"_s), s.picked);
            if (!names.isEmpty()) {
                EXPECT_EQ(names.last(), QString()) << "the supplier not on file";
            }
        }
        EXPECT_EQ(call(window, {u"P0002"_s, 3, 5}, [](framework::stdforms *w) { listOf(w)->command2()->click(); })
                      .value_or(QString()),
                  u"NOSHOW"_s);
    }
}

// A number given is handed back whether it exists or not ("此資料不在檔內" only warns); a known one fills the
// supplier, its name and its date and disables them; erased, they take input again and keep what was filled.
TEST_F(FindWindowsTest, QueryByNumber)
{
    bool disabled = false, enabledAgain = false;
    QString supplier, name, from;
    const std::optional<QString> known = query(DocKind::Purchase, [&](documents::docquery *q) {
        enter(q->numberBox()->text1(), u"P0005"_s);
        q->okButton()->setFocus(); // leaving the number box
        disabled = !q->customerBox()->isEnabled() && !q->fromBox()->isEnabled() && !q->toBox()->isEnabled();
        supplier = q->customerBox()->value();
        name = q->customerName()->text();
        from = q->fromBox()->text();
    });
    EXPECT_EQ(known.value_or(QString()), u"P0005     "_s) << "handed back at once, no list";
    EXPECT_TRUE(disabled);
    EXPECT_EQ(supplier, u"S01       "_s);
    EXPECT_EQ(name, u"大同五金"_s);
    EXPECT_EQ(from, runtime::dtoc(QDate(2026, 3, 10)));

    for (const DocKind kind : {DocKind::Requisition, DocKind::Purchase, DocKind::PurchaseReturn}) {
        SCOPED_TRACE(documents::docSpec(kind).queryWindow.toStdString());
        ui.reset();
        QString emptied;
        const std::optional<QString> unknown = query(kind, [&](documents::docquery *q) {
            enter(q->numberBox()->text1(), u"Z9"_s);
            q->okButton()->setFocus();
            emptied = q->customerBox()->value() + u'|' + q->customerName()->text();
        });
        EXPECT_EQ(ui.texts().join(u'|').mid(1), u"此資料不在檔內"_s);
        EXPECT_EQ(emptied, u"|"_s);
        EXPECT_EQ(unknown.value_or(QString()), u"Z9        "_s);
    }

    // Erased: the supplier and the date the number filled in now count; a requisition's supplier in full.
    QStringList listed;
    const std::optional<QString> erased = query(
        DocKind::Requisition,
        [&](documents::docquery *q) {
            enter(q->numberBox()->text1(), u"P0005"_s);
            q->okButton()->setFocus();
            enter(q->numberBox()->text1(), QString());
            q->okButton()->setFocus();
            enabledAgain = q->customerBox()->isEnabled() && q->fromBox()->isEnabled() && q->toBox()->isEnabled();
        },
        &listed);
    EXPECT_TRUE(enabledAgain);
    EXPECT_EQ(listed, QStringList{u"P0005"_s});
    EXPECT_EQ(erased.value_or(QString()), QString(10, u' ')) << "the list was quit";

    // A number not on file empties both dates; erased, the empty dates find only the undated purchases.
    document(u"INP"_s, u"P0009"_s, QDate(), u"S02"_s);
    query(
        DocKind::Purchase,
        [&](documents::docquery *q) {
            enter(q->numberBox()->text1(), u"Z9"_s);
            q->okButton()->setFocus();
            enter(q->numberBox()->text1(), QString());
            q->okButton()->setFocus();
        },
        &listed);
    EXPECT_EQ(listed, QStringList{u"P0009"_s});
}

// Ranges by date, the supplier compared in full for requisitions (whose supplier must be on file) and over the
// typed length for purchases and returns (whose deleted suppliers are listed with a blank name).
TEST_F(FindWindowsTest, QueryByRangeAndSupplier)
{
    const struct
    {
        const char *name;
        DocKind kind;
        std::function<void(documents::docquery *)> fill;
        QStringList listed;
    } cases[] = {
        {"today's requisitions of suppliers on file",
         DocKind::Requisition,
         [](documents::docquery *) {},
         {u"P0001"_s, u"P0002"_s, u"P0003"_s}},
        {"today's purchases, the deleted supplier too",
         DocKind::Purchase,
         [](documents::docquery *) {},
         {u"P0001"_s, u"P0002"_s, u"P0003"_s, u"P0007"_s}},
        {"a requisition's supplier in full",
         DocKind::Requisition,
         [](documents::docquery *q) { enter(q->customerBox()->text1(), u"S01"_s); },
         {u"P0001"_s}},
        {"a purchase's supplier as a prefix",
         DocKind::Purchase,
         [](documents::docquery *q) { enter(q->customerBox()->text1(), u"S01"_s); },
         {u"P0001"_s, u"P0002"_s}},
        {"a return's supplier as a prefix over a range",
         DocKind::PurchaseReturn,
         [](documents::docquery *q) {
             enter(q->fromBox(), runtime::dtoc(QDate(2026, 3, 1)));
             enter(q->customerBox()->text1(), u"S01"_s);
         },
         {u"P0005"_s, u"P0001"_s, u"P0002"_s}},
        {"a whole ten-character code finds only that supplier",
         DocKind::Purchase,
         [](documents::docquery *q) { q->customerBox()->setValue(u"S01       "_s); },
         {u"P0001"_s}},
        {"from after to",
         DocKind::Purchase,
         [](documents::docquery *q) { enter(q->fromBox(), runtime::dtoc(QDate(2026, 3, 15))); },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.reset();
        QStringList listed{u"(no list)"_s};
        QString caption;
        const std::optional<QString> got =
            call(documents::docSpec(c.kind).queryWindow, {}, [&](framework::stdforms *w) {
                auto *q = static_cast<documents::docquery *>(w);
                c.fill(q);
                answerNext(q, &listed, {}, &caption);
                q->okButton()->click();
            });
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(caption, documents::docSpec(c.kind).listCaption);
        EXPECT_EQ(got.value_or(QString()), QString(10, u' '));
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
        EXPECT_FALSE(session().aliases().join(u',').contains(u"_x"_s)) << "the result goes with the list";
    }
}

// Quit: ten blanks from the requisition query, "NOSHOW" and four blanks from the others. A supplier not on file
// holds the focus; the supplier box keeps the letters' case as typed.
TEST_F(FindWindowsTest, QuitValuesAndTheSupplierBox)
{
    runtime::Settings::instance().setMark(u'1', 80, 1, u"1"_s); // typed letters into capitals
    const QString blanks(10, u' ');
    for (const auto &[kind, quit] :
         {std::pair{DocKind::Requisition, blanks}, std::pair{DocKind::Purchase, u"NOSHOW    "_s},
          std::pair{DocKind::PurchaseReturn, u"NOSHOW    "_s}}) {
        SCOPED_TRACE(documents::docSpec(kind).queryWindow.toStdString());
        ui.reset();
        bool held = false, buttonShown = false;
        QString typed, caption;
        const std::optional<QString> got = call(documents::docSpec(kind).queryWindow, {}, [&](framework::stdforms *w) {
            auto *q = static_cast<documents::docquery *>(w);
            caption = q->customerBox()->caption();
            buttonShown = q->customerQueryButton()->isVisibleTo(q);
            enter(q->customerBox()->text1(), u"s77"_s);
            typed = q->customerBox()->value();
            q->fromBox()->setFocus(); // leaving the supplier box
            QApplication::processEvents();
            held = QApplication::focusWidget() == q->customerBox()->text1();
            q->customerBox()->text1()->clear();
            q->cancelButton()->click();
        });
        EXPECT_EQ(got.value_or(QString()), quit);
        EXPECT_EQ(caption, u"廠商代號"_s);
        EXPECT_EQ(typed, u"s77"_s);
        EXPECT_TRUE(held);
        EXPECT_TRUE(ui.texts().join(u'|').contains(u"此資料不在檔內"_s));
        EXPECT_EQ(buttonShown, kind == DocKind::Purchase);
    }
}

// The supplier query "....." of the purchase query: its own quit clears the supplier box, a quit of the supplier
// list it opened keeps the box, a supplier chosen there fills it.
TEST_F(FindWindowsTest, TheSupplierQueryButton)
{
    const struct
    {
        const char *name;
        bool list;       // search by name and answer the list
        bool pickInList; // pick its first row, else quit it
        QString becomes;
    } cases[] = {
        {"the query quit", false, false, QString()},
        {"the list quit", true, false, u"S02"_s},
        {"a pick in the list", true, true, u"S01       "_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString box;
        call(u"inpsfmt"_s, {}, [&](framework::stdforms *w) {
            auto *q = static_cast<documents::docquery *>(w);
            enter(q->customerBox()->text1(), u"S02"_s);
            QTimer::singleShot(0, q, [&] {
                framework::stdforms *sf = framework::stdforms::openWindows().last();
                ASSERT_EQ(sf->formSetName(), u"supssfmt"_s);
                auto *query = static_cast<masters::sfmtwindow *>(sf);
                if (!c.list) {
                    query->quitButton()->click();
                    return;
                }
                enter(query->boxText(3), u"五金"_s);
                answerNext(query, nullptr, [&](framework::stdforms *l) {
                    (c.pickInList ? listOf(l)->command1() : listOf(l)->command2())->click();
                });
                query->okButton()->click();
            });
            q->customerQueryButton()->click();
            box = q->customerBox()->value();
            q->cancelButton()->click();
        });
        EXPECT_EQ(box, c.becomes);
    }
}

// The look-up lists of a copy source hand back the pick, or empty text on quit; only the number and date columns
// pick.
TEST_F(FindWindowsTest, CopySourceListsAndTheirPickingColumns)
{
    documents::DocumentQuery q;
    q.from = kToday;
    q.to = kToday;
    q.customer = u"S01"_s;
    for (const QString &window : {u"lookprepo1"_s, u"lookinp1"_s}) {
        SCOPED_TRACE(window.toStdString());
        const DocKind kind = window == u"lookinp1"_s ? DocKind::Purchase : DocKind::Requisition;
        const QString alias = u"copysource"_s;
        ASSERT_TRUE(documents::openPurchaseQuery(session(), kind, q, alias));
        const std::optional<QString> quit =
            call(window, {alias}, [](framework::stdforms *w) { listOf(w)->command2()->click(); });
        EXPECT_EQ(quit.value_or(u"<none>"_s), QString());
        QString caption;
        bool stayed = false;
        const std::optional<QString> picked = call(window, {alias}, [&](framework::stdforms *w) {
            caption = w->caption();
            doubleClick(listOf(w), 0, 3); // the supplier's name picks nothing
            stayed = !w->isReleased();
            doubleClick(listOf(w), 0, 1);
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(caption, kind == DocKind::Purchase ? u"進貨單據瀏覽"_s : u"廠商請購單瀏覽"_s);
        EXPECT_EQ(picked.value_or(QString()), u"P0001     "_s);
        session().close(alias);
    }
}

} // namespace
