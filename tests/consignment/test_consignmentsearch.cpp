// The finding windows of placements, counter returns, consignment sales and counter counts: the pickers
// seekcabinet, seekupob, seekupoi and seekctmgchk, the search conditions cabsfmt, upobsfmt, upoisfmt and ctmgsfmt
// with their lists lookcab, lookupob, lookupoi and lookctmg, the browse grids lookcabbrs, lookupobbrs,
// lookupoibrs and lookctmgckbrs, and the pickers of open consignment-sale lines seekupoi2 and seekupoi3, opened by
// name from a document window's session and driven by keys.
#include "consignmentwindowfixture.h"

#include "consignment/seekupoi2.h"
#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "engine/decimal.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/browsegrids.h"
#include "runtime/dates.h"
#include "support/browsecopy.h"
#include "support/keyboard.h"

#include <QDateTime>
#include <QLineEdit>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2026, 3, 14);

QVariant dec(const char *text)
{
    return QVariant::fromValue(engine::Decimal::fromString(QString::fromLatin1(text)));
}

class ConsignmentSearch : public consignmenttest::ConsignmentWindowTest
{
protected:
    void SetUp() override
    {
        ConsignmentWindowTest::SetUp();
        runtime::env().setClock([] { return QDateTime(kToday, QTime(9, 30)); });
        runtime::env()._xtoday = kToday;
        for (const auto &[code, name] : {std::pair{u"C01"_s, u"大同公司"_s}, std::pair{u"C011"_s, u"大同分店"_s},
                                         std::pair{u"C02"_s, u"小林商行"_s}})
            add(u"CTM"_s, {{u"ctmno"_s, code}, {u"ctmname"_s, name}, {u"idno"_s, u"1234"_s + code}});
        add(u"STOCK"_s, {{u"stno"_s, u"W1"_s}, {u"stname"_s, u"總倉"_s}});
        add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"王小明"_s}});
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *ctm;
            int addmark;
        } docs[] = {
            {u"A003", QDate(2025, 12, 31), u"C02", 0}, {u"A001", kToday, u"C01", 1}, {u"A002", kToday, u"C011", 0},
            {u"A004", QDate(2026, 1, 5), u"C99", 0},   {u"A005", kToday, u"C99", 0},
        };
        for (const auto &d : docs) {
            const QString no = QString::fromUtf16(d.no), ctm = QString::fromUtf16(d.ctm);
            add(u"CABINET"_s, {{u"cabino"_s, no},
                               {u"datadate"_s, d.date},
                               {u"ctmno"_s, ctm},
                               {u"stno"_s, u"W1"_s},
                               {u"salesno"_s, u"S1"_s},
                               {u"addmark"_s, d.addmark},
                               {u"tamount"_s, dec("1200")},
                               {u"totqty"_s, dec("10")}});
            QString r = no;
            r[0] = u'R';
            add(u"UPOB"_s, {{u"upno"_s, r},
                            {u"tradedate"_s, d.date},
                            {u"ctmno"_s, ctm},
                            {u"stno"_s, u"W1"_s},
                            {u"cabino"_s, no},
                            {u"rem"_s, u"退回"_s}});
            r[0] = u'U';
            add(u"UPOI"_s, {{u"upno"_s, r},
                            {u"tradedate"_s, d.date},
                            {u"ctmno"_s, ctm},
                            {u"stno"_s, u"W1"_s},
                            {u"salesno"_s, u"S1"_s},
                            {u"tradeno"_s, u"S"_s + no},
                            {u"taxmark"_s, dec(d.addmark ? "2" : "1")},
                            {u"cabino"_s, no}});
        }
    }
    void TearDown() override
    {
        ConsignmentWindowTest::TearDown();
        runtime::env().setClock({});
    }

    // Opens a window as a document window's button does (framework::callDialog); `user` acts on it.
    std::optional<QString> open(const QString &name, const QVariantList &args,
                                const std::function<void(framework::stdforms *)> &user)
    {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            framework::stdforms *w = framework::stdforms::openWindows().last();
            acted = true;
            QPointer<framework::stdforms> keep = w;
            ASSERT_TRUE(testsupport::activate(w));
            user(w);
            if (keep && !keep->isReleased()) {
                ADD_FAILURE() << "the window is still open after the user's steps";
                keep->release();
            }
        });
        const std::optional<QString> out = framework::callDialog(name, args, opener);
        EXPECT_TRUE(acted);
        return out;
    }
    static framework::stdforms *above(framework::stdforms *w)
    {
        const QList<framework::stdforms *> all = framework::stdforms::openWindows();
        return all.isEmpty() || all.last() == w ? nullptr : all.last();
    }
    // The search conditions: `fill` types into the boxes, then Enter (OK); the list that opens records its rows
    // and caption and is answered by `answer` (Escape-free: its quit button or a pick by keys).
    std::optional<QString> query(const QString &window, const std::function<void(documents::docquery *)> &fill,
                                 QStringList *listed, const std::function<void(framework::showgrid *)> &answer)
    {
        return open(window, {QString(10, u' ')}, [&](framework::stdforms *w) {
            auto *q = static_cast<documents::docquery *>(w);
            fill(q);
            if (q->isReleased())
                return;
            QPointer<documents::docquery> keep = q;
            QTimer::singleShot(0, q, [=] {
                framework::stdforms *l = keep ? above(keep) : nullptr;
                if (!l)
                    return;
                framework::showgrid *list = listOf(l);
                if (listed)
                    *listed = shownCodes(list);
                answer(list);
            });
            testsupport::click(q->okButton());
        });
    }
    static void quit(framework::showgrid *list) { testsupport::click(list->command2()); }
    static void pick(framework::showgrid *list) { testsupport::click(list->command1()); }
    static void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus(Qt::OtherFocusReason);
        testsupport::retype(box, text);
    }
};

// The pickers list from the start value on in number order, with the customer's name from CTM (blank for a
// customer not on file); a start past the last number lists nothing, where OK hands back blanks; quit "NOSHOW".
TEST_F(ConsignmentSearch, ThePickersListFromTheStartValueOn)
{
    struct Case
    {
        const char16_t *window, *start;
        QStringList shown;
        bool quit;
        const char16_t *got;
    };
    const Case cases[] = {
        {u"seekcabinet", u"", {u"A001"_s, u"A002"_s, u"A003"_s, u"A004"_s, u"A005"_s}, false, u"A001      "},
        {u"seekcabinet", u"A00", {u"A001"_s, u"A002"_s, u"A003"_s, u"A004"_s, u"A005"_s}, true, u"NOSHOW"},
        {u"seekcabinet", u"A004", {u"A004"_s, u"A005"_s}, false, u"A004      "},
        {u"seekcabinet", u"B", {}, false, u"          "},
        {u"seekupob", u"R003", {u"R003"_s, u"R004"_s, u"R005"_s}, false, u"R003      "},
        {u"seekupob", u"Z", {}, true, u"NOSHOW"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.window).toStdString() + " from " + QString::fromUtf16(c.start).toStdString());
        QStringList shown, names;
        QString caption;
        const std::optional<QString> got =
            open(QString::fromUtf16(c.window), {QString::fromUtf16(c.start), 3, 5}, [&](framework::stdforms *w) {
                framework::showgrid *list = listOf(w);
                caption = w->caption();
                shown = shownCodes(list);
                for (int r = 0; r < list->model()->rowCount(); ++r)
                    names << list->model()->text(r, 3);
                if (c.quit)
                    quit(list);
                else if (shown.isEmpty())
                    pick(list);
                else
                    testsupport::key(Qt::Key_Return); // Enter on the number cell
            });
        EXPECT_EQ(caption, QString::fromUtf16(c.window) == u"seekcabinet" ? u"寄櫃瀏覽視窗"_s : u"上櫃退貨查詢"_s);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(got.value_or(u"?"_s), QString::fromUtf16(c.got));
        if (c.shown.size() == 2) {
            EXPECT_EQ(names, (QStringList{QString(), QString()})) << "C99 is not on file";
        } else if (c.shown.size() == 5) {
            EXPECT_EQ(names.mid(0, 3), (QStringList{u"大同公司"_s, u"大同分店"_s, u"小林商行"_s}));
        }
    }
}

// The search conditions: a placement's short customer code takes every customer beginning with it, a return's
// only that customer; the dates default to today; an empty list picked hands back blanks; the lists' quit
// leaves blanks for placements and nothing for returns; the query's quit "NOSHOW" and four blanks for placements,
// nothing for returns.
TEST_F(ConsignmentSearch, TheSearchConditionsAndTheirLists)
{
    struct Case
    {
        const char *name;
        const char16_t *window;
        std::function<void(documents::docquery *)> fill;
        QStringList listed;
        bool pickFirst;
        const char16_t *got;
    };
    auto customer = [](const QString &code) {
        return [code](documents::docquery *q) { typeInto(q->customerBox()->text1(), code); };
    };
    auto fromDate = [](const QDate &d) {
        return [d](documents::docquery *q) { typeInto(q->fromBox(), runtime::dtoc(d)); };
    };
    const Case cases[] = {
        {"today's placements, a missing customer's with a blank code",
         u"cabsfmt",
         [](documents::docquery *) {},
         {u"A001"_s, u"A002"_s, u"A005"_s},
         false,
         u"          "},
        {"a placement's short code is a prefix",
         u"cabsfmt",
         customer(u"C01"_s),
         {u"A001"_s, u"A002"_s},
         true,
         u"A001      "},
        {"a return's code is exact", u"upobsfmt", customer(u"C01"_s), {u"R001"_s}, true, u"R001      "},
        {"returns of missing customers are never listed, in date order",
         u"upobsfmt",
         fromDate(QDate(2025, 12, 1)),
         {u"R003"_s, u"R001"_s, u"R002"_s},
         false,
         u""},
        {"an empty list picked", u"upobsfmt", fromDate(QDate(2026, 3, 20)), {}, true, u"          "},
        {"an empty placement list picked", u"cabsfmt", fromDate(QDate(2026, 3, 20)), {}, true, u"          "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed{u"(no list)"_s};
        const std::optional<QString> got =
            query(QString::fromUtf16(c.window), c.fill, &listed, [&](framework::showgrid *list) {
                // "形態" of a return shows the stored number, 0 for every return saved by the return window.
                if (QString::fromUtf16(c.window) == u"upobsfmt" && list->model()->rowCount() > 0) {
                    EXPECT_EQ(list->model()->text(0, 2).trimmed(), u"0"_s);
                }
                if (c.pickFirst)
                    pick(list);
                else
                    quit(list);
            });
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(got.value_or(u"?"_s), QString::fromUtf16(c.got));
    }
    EXPECT_EQ(documents::readQueryReply(u"NOSHOW    "_s).kind, documents::QueryReply::Cancelled);
}

// A typed number disables the customer and the dates and is handed back as typed, also when it is not on file
// (after "此資料不在檔內"); the query's quit hands back "NOSHOW" and four blanks, or nothing for returns.
TEST_F(ConsignmentSearch, ATypedNumberAndTheQueryQuit)
{
    bool disabled = false;
    QString name, date;
    const std::optional<QString> typed = open(u"cabsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        EXPECT_EQ(q->caption(), u"客戶上櫃查詢處理"_s);
        EXPECT_FALSE(q->customerQueryButton()->isVisibleTo(q));
        EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(kToday));
        typeInto(q->numberBox()->text1(), u"A003"_s);
        testsupport::key(Qt::Key_Tab);
        disabled = !q->customerBox()->isEnabled() && !q->fromBox()->isEnabled() && !q->toBox()->isEnabled();
        name = q->customerName()->text();
        date = q->fromBox()->text();
        testsupport::click(q->okButton());
    });
    EXPECT_TRUE(disabled);
    EXPECT_EQ(name, u"小林商行"_s);
    EXPECT_EQ(date, runtime::dtoc(QDate(2025, 12, 31)));
    EXPECT_EQ(typed.value_or(u"?"_s), u"A003      "_s);

    for (const auto &[window, quitValue] :
         {std::pair{u"cabsfmt"_s, u"NOSHOW    "_s}, std::pair{u"upobsfmt"_s, QString()}}) {
        SCOPED_TRACE(window.toStdString());
        const std::optional<QString> quitted = open(window, {QString(10, u' ')}, [&](framework::stdforms *w) {
            auto *q = static_cast<documents::docquery *>(w);
            typeInto(q->numberBox()->text1(), u"A001"_s);
            testsupport::click(q->cancelButton());
        });
        EXPECT_EQ(quitted.value_or(u"?"_s), quitValue);
    }
}

// The browse grids: twelve columns, seven sorts, the number order first; dates by their shown text (month-first
// out of time order); "速查" to the first key at or after the text, past the end leaving no row, where OK
// hands back blanks; "追加" as 是/否.
TEST_F(ConsignmentSearch, TheBrowseGrids)
{
    runtime::Settings::instance().setMark(u'1', 31, 1, u"1"_s); // month/day/year
    auto browse = [&](documents::DocKind kind, const std::function<void(documents::docbrowse *)> &user) {
        const QString table = documents::makeDocumentBrowseCursor(session(), kind);
        EXPECT_FALSE(table.isEmpty());
        const std::optional<QString> got =
            open(documents::docSpec(kind).browseWindow, {table, QString(10, u' ')},
                 [&](framework::stdforms *w) { user(static_cast<documents::docbrowse *>(w)); });
        masters::closeBrowseCursor(session(), table);
        return got.value_or(u"?"_s);
    };
    auto column = [](documents::docbrowse *b, int c) {
        QStringList out;
        for (int r = 0; r < b->showgrid1()->model()->rowCount(); ++r)
            out << b->showgrid1()->model()->text(r, c);
        return out;
    };
    auto find = [](documents::docbrowse *b, const QString &text) {
        typeInto(b->findBox()->text1(), text);
        testsupport::key(Qt::Key_Tab);
    };
    auto current = [](documents::docbrowse *b) {
        const int row = b->showgrid1()->grid1()->activeRow();
        return row < 0 ? u"(past the last)"_s : b->showgrid1()->model()->text(row, 0);
    };
    QStringList header, sorts;
    const QString pastTheEnd = browse(documents::DocKind::Placement, [&](documents::docbrowse *b) {
        framework::CursorModel *m = b->showgrid1()->model();
        EXPECT_EQ(b->caption(), u"上櫃資料瀏覽"_s);
        for (int c = 0; c < m->columnCount(); ++c)
            header << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        for (int i = 0; i < b->sortBox()->count(); ++i)
            sorts << b->sortBox()->itemText(i);
        EXPECT_EQ(column(b, 0), (QStringList{u"A001"_s, u"A002"_s, u"A003"_s, u"A004"_s, u"A005"_s}));
        EXPECT_EQ(column(b, 11), (QStringList{u"是"_s, u"否"_s, u"否"_s, u"否"_s, u"否"_s}));
        EXPECT_EQ(column(b, 5).first(), u"總倉"_s);
        EXPECT_EQ(column(b, 10).first(), u"王小明"_s);
        EXPECT_EQ(column(b, 4).first(), u"1234C01"_s);
        EXPECT_EQ(column(b, 3).at(3), QString()) << "C99 is not on file";
        b->sortBy(1); // 上櫃日期 as shown: 01/05/2026, 03/14/2026 …, 12/31/2025
        EXPECT_EQ(column(b, 0), (QStringList{u"A004"_s, u"A001"_s, u"A002"_s, u"A005"_s, u"A003"_s}));
        EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(236, 236, 255));
        find(b, u"03/"_s);
        EXPECT_EQ(current(b), u"A001"_s);
        b->sortBy(3); // 客戶名稱
        find(b, u"小"_s);
        EXPECT_EQ(current(b), u"A003"_s);
        find(b, u"龘"_s);
        EXPECT_EQ(current(b), u"(past the last)"_s);
        pick(b->showgrid1());
    });
    EXPECT_EQ(pastTheEnd, QString(10, u' '));
    EXPECT_EQ(header,
              (QStringList{u"寄櫃單號"_s, u"上櫃日期"_s, u"客戶代號"_s, u"客戶名稱"_s, u"統一編號"_s, u"庫別名稱"_s,
                           u"業務員"_s, u"總金額"_s, u"總數量"_s, u"庫別"_s, u"業務姓名"_s, u"追加"_s}));
    EXPECT_EQ(sorts, (QStringList{u"寄櫃單號"_s, u"上櫃日期"_s, u"客戶代號"_s, u"客戶名稱"_s, u"統一編號"_s,
                                  u"庫別名稱"_s, u"業務姓名"_s}));

    header.clear();
    const QString chosen = browse(documents::DocKind::CounterReturn, [&](documents::docbrowse *b) {
        framework::CursorModel *m = b->showgrid1()->model();
        EXPECT_EQ(b->caption(), u"貨品退回資料瀏覽"_s);
        for (int c = 0; c < m->columnCount(); ++c)
            header << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(column(b, 11).first(), u"退回"_s);
        b->sortBy(4); // 寄櫃單號
        find(b, u"A0025"_s);
        EXPECT_EQ(current(b), u"R003"_s);
        pick(b->showgrid1()); // the focus stands in the sort column, where Enter does not choose
    });
    EXPECT_EQ(chosen, u"R003      "_s);
    EXPECT_EQ(header,
              (QStringList{u"退回單號"_s, u"退貨日期"_s, u"客戶代號"_s, u"客戶名稱"_s, u"寄櫃單號"_s, u"庫　　別"_s,
                           u"庫別名稱"_s, u"總金額"_s, u"總數量"_s, u"業務姓名"_s, u"業務人員"_s, u"備註"_s}));
}

// The consignment sales' finding windows: the picker from the start value with the sales number; the search
// conditions with the customer exact, the list's quit handing back nothing and the query's "NOSHOW" and four
// blanks; the browse grid's 22 columns, its ten sorts and the tax kind in words.
TEST_F(ConsignmentSearch, TheConsignmentSaleFindingWindows)
{
    QStringList shown, numbers;
    const std::optional<QString> picked = open(u"seekupoi"_s, {u"U003"_s, 3, 5}, [&](framework::stdforms *w) {
        EXPECT_EQ(w->caption(), u"寄售銷貨資料查詢"_s);
        framework::showgrid *list = listOf(w);
        shown = shownCodes(list);
        for (int r = 0; r < list->model()->rowCount(); ++r)
            numbers << list->model()->text(r, 4).trimmed();
        testsupport::key(Qt::Key_Return);
    });
    EXPECT_EQ(shown, (QStringList{u"U003"_s, u"U004"_s, u"U005"_s}));
    EXPECT_EQ(numbers, (QStringList{u"SA003"_s, u"SA004"_s, u"SA005"_s}));
    EXPECT_EQ(picked.value_or(u"?"_s), u"U003      "_s);

    QStringList listed;
    const std::optional<QString> exact = query(
        u"upoisfmt"_s, [](documents::docquery *q) { typeInto(q->customerBox()->text1(), u"C01"_s); }, &listed,
        [](framework::showgrid *list) { pick(list); });
    EXPECT_EQ(listed, QStringList{u"U001"_s}) << "the customer is compared whole";
    EXPECT_EQ(exact.value_or(u"?"_s), u"U001      "_s);
    const std::optional<QString> listQuit = query(
        u"upoisfmt"_s, [](documents::docquery *) {}, &listed, [](framework::showgrid *list) { quit(list); });
    EXPECT_EQ(listed, (QStringList{u"U001"_s, u"U002"_s, u"U005"_s})) << "today's, a missing customer's too";
    EXPECT_EQ(listQuit.value_or(u"?"_s), QString());
    const std::optional<QString> queryQuit = open(u"upoisfmt"_s, {QString(10, u' ')}, [](framework::stdforms *w) {
        EXPECT_EQ(w->caption(), u"寄售銷貨查詢處理"_s);
        testsupport::click(static_cast<documents::docquery *>(w)->cancelButton());
    });
    EXPECT_EQ(queryQuit.value_or(u"?"_s), u"NOSHOW    "_s);

    const QString table = documents::makeDocumentBrowseCursor(session(), documents::DocKind::ConsignmentSale);
    QStringList header, sorts, kinds;
    const std::optional<QString> browsed =
        open(u"lookupoibrs"_s, {table, QString(10, u' ')}, [&](framework::stdforms *w) {
            auto *b = static_cast<documents::docbrowse *>(w);
            EXPECT_EQ(b->caption(), u"寄售銷貨資料瀏覽"_s);
            framework::CursorModel *m = b->showgrid1()->model();
            for (int c = 0; c < m->columnCount(); ++c)
                header << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            for (int i = 0; i < b->sortBox()->count(); ++i)
                sorts << b->sortBox()->itemText(i);
            for (int r = 0; r < m->rowCount(); ++r)
                kinds << m->text(r, 21);
            b->sortBy(7); // 銷貨單號
            EXPECT_EQ(m->text(0, 15).trimmed(), u"SA001"_s);
            quit(b->showgrid1());
        });
    masters::closeBrowseCursor(session(), table);
    EXPECT_EQ(browsed.value_or(u"?"_s), QString(10, u' ')) << "quit leaves what the caller put there";
    EXPECT_EQ(header, (QStringList{u"寄售銷貨單號"_s, u"建檔日期"_s, u"客戶代號"_s, u"客戶名稱"_s,   u"寄售單號"_s,
                                   u"單據類別"_s,     u"出貨庫別"_s, u"庫別名稱"_s, u"幣別"_s,       u"匯率"_s,
                                   u"業務人員"_s,     u"業務姓名"_s, u"金額小計"_s, u"營業稅"_s,     u"銷貨總計"_s,
                                   u"銷貨單號"_s,     u"發票號碼"_s, u"帳款月份"_s, u"預收兌現日"_s, u"應收帳款日"_s,
                                   u"送貨地址"_s,     u"加值稅"_s}));
    EXPECT_EQ(sorts, (QStringList{u"寄售銷貨單號"_s, u"建檔日期"_s, u"客戶代號"_s, u"客戶名稱"_s, u"寄售單號"_s,
                                  u"庫別名稱"_s, u"業務姓名"_s, u"銷貨單號"_s, u"發票號碼"_s, u"送貨地址"_s}));
    EXPECT_EQ(kinds, (QStringList{u"內含"_s, u"外加"_s, u"外加"_s, u"外加"_s, u"外加"_s}));
}

// The pickers of open sale lines hand back the sale number padded to 10 and the line key right-aligned in 10;
// a line put back in full is not offered; quit "NOSHOW"; an empty list a blank number with key 0.
TEST_F(ConsignmentSearch, TheOpenSaleLinePickersHandBackTheLineKey)
{
    EXPECT_EQ(consignment::saleLineKey(u"ABCDEFGHIJ"_s, 7), u"ABCDEFGHIJ         7"_s);
    EXPECT_EQ(consignment::saleLineKey(u" U0000001 "_s, 12), u"U0000001          12"_s);
    for (const auto &[pkno, sold, back] : {std::tuple{7, "5", "3"}, std::tuple{8, "5", "5"}})
        add(u"UPOITEM"_s, {{u"upno"_s, u"ABCDEFGHIJ"_s},
                           {u"tradedate"_s, kToday},
                           {u"ctmno"_s, u"C01"_s},
                           {u"goodno"_s, u"G1"_s},
                           {u"pkno"_s, pkno},
                           {u"tradeqty"_s, dec(sold)},
                           {u"shipqty"_s, dec(back)}});
    struct Case
    {
        const char16_t *window, *start;
        int action; // 0 Enter on the first row, 1 quit, 2 OK
        QStringList shown;
        const char16_t *got;
    };
    const Case cases[] = {
        {u"seekupoi2", u"", 0, {u"ABCDEFGHIJ"_s}, u"ABCDEFGHIJ         7"},
        {u"seekupoi3", u"A", 1, {u"ABCDEFGHIJ"_s}, u"NOSHOW"},
        {u"seekupoi2", u"B", 2, {}, u"                   0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.window).toStdString());
        QStringList shown, quantities;
        const std::optional<QString> got =
            open(QString::fromUtf16(c.window), {QString::fromUtf16(c.start), 3, 5}, [&](framework::stdforms *w) {
                framework::showgrid *list = listOf(w);
                shown = shownCodes(list);
                if (!shown.isEmpty())
                    quantities << list->model()->text(0, 2).trimmed() << list->model()->text(0, 3).trimmed()
                               << list->model()->text(0, 5).trimmed() << list->model()->text(0, 6).trimmed();
                if (c.action == 0)
                    testsupport::key(Qt::Key_Return);
                else if (c.action == 1)
                    quit(list);
                else
                    pick(list);
            });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(got.value_or(u"?"_s), QString::fromUtf16(c.got));
        if (!shown.isEmpty()) {
            EXPECT_EQ(quantities.mid(2), (QStringList{u"5"_s, u"3"_s}));
            EXPECT_EQ(quantities.first(), QString::fromUtf16(c.window) == u"seekupoi3" ? u"G1"_s : u"C01"_s);
        }
    }
}

// Each counter document's browse sorted by the customer's name seeks from the customers' side (the documents'
// partner index): the whole list after each find and the row found are those of the copy the browse used to show,
// over more than a page of documents whose customers share names, are missing, blank or have a second row of their
// code.
TEST_F(ConsignmentSearch, TheCustomerNameOrderIsTheOneTheCopyGave)
{
    using documents::DocKind;
    add(u"CTM"_s, {{u"ctmno"_s, u"C03"_s}, {u"ctmname"_s, u"大同公司"_s}});
    add(u"CTM"_s, {{u"ctmno"_s, u"C04"_s}});
    add(u"CTM"_s, {{u"ctmno"_s, u"C02"_s}, {u"ctmname"_s, u"乙記"_s}});
    const QStringList codes = {u"C01"_s, u"C02"_s, u"C03"_s, u"C04"_s, u"C99"_s, QString(), u"C011"_s};
    const QStringList finds = {u"大"_s, u"小林"_s, u"z"_s, u"大同公司"_s, u"乙"_s};
    for (const DocKind kind :
         {DocKind::Placement, DocKind::CounterReturn, DocKind::ConsignmentSale, DocKind::CounterCount}) {
        const documents::DocSpec &spec = documents::docSpec(kind);
        SCOPED_TRACE(spec.table.toStdString());
        for (int i = 0; i < 160; ++i)
            add(spec.table, {{spec.key, u"B%1"_s.arg(i * 53 % 160, 3, 10, QChar(u'0'))},
                             {spec.dateField, QDate(2026, 1, 1).addDays(i % 23)},
                             {u"ctmno"_s, codes[i % codes.size()]}});
        const std::optional<masters::BrowseList> list = documents::documentBrowseList(db(), kind);
        ASSERT_TRUE(list);
        testsupport::OldBrowseCopy copy(session(), *list, u"OLDCOPY"_s);
        ASSERT_TRUE(copy.ok()) << copy.error().toStdString();
        const QString table = documents::makeDocumentBrowseCursor(session(), kind);
        ASSERT_FALSE(table.isEmpty());
        open(spec.browseWindow, {table, QString(10, u' ')}, [&](framework::stdforms *w) {
            auto *b = static_cast<documents::docbrowse *>(w);
            const auto listed = [b] {
                QStringList out;
                for (int r = 0; r < b->showgrid1()->model()->rowCount(); ++r)
                    out << b->showgrid1()->model()->text(r, 0);
                return out;
            };
            const QList<documents::BrowseSort> sorts = documents::browseSorts(kind);
            for (int choice = 0; choice < sorts.size(); ++choice) {
                if (sorts[choice].key != u"ctmname"_s)
                    continue;
                b->sortBy(choice);
                EXPECT_EQ(listed(), copy.order(u"ctmname"_s, spec.key));
                for (const QString &text : finds) {
                    typeInto(b->findBox()->text1(), text);
                    testsupport::key(Qt::Key_Tab);
                    const int row = b->showgrid1()->grid1()->activeRow();
                    EXPECT_EQ(row < 0 ? u"(past the last)"_s : b->showgrid1()->model()->text(row, 0),
                              copy.seek(u"ctmname"_s, text, spec.key))
                        << text.toStdString();
                    EXPECT_EQ(listed(), copy.order(u"ctmname"_s, spec.key)) << text.toStdString();
                }
            }
            b->showgrid1()->command2()->click();
        });
        masters::closeBrowseCursor(session(), table);
    }
}

// The document window's side: the browse and search buttons of a placement or return window, typed.
TEST_F(ConsignmentSearch, TheDocumentWindowsBrowseAndSearchButtons)
{
    QTimer::singleShot(0, [] {
        auto *b = qobject_cast<documents::docbrowse *>(framework::stdforms::openWindows().last());
        ASSERT_TRUE(b && testsupport::activate(b));
        testsupport::keys({Qt::Key_Down, Qt::Key_Return});
    });
    EXPECT_EQ(documents::browseDocuments(documents::DocKind::Placement, opener).value_or(QString()), u"A002      "_s);
    QTimer::singleShot(0, [] {
        auto *q = qobject_cast<documents::docquery *>(framework::stdforms::openWindows().last());
        ASSERT_TRUE(q);
        testsupport::click(q->cancelButton());
    });
    EXPECT_FALSE(documents::queryDocument(documents::DocKind::CounterReturn, opener).has_value());
    EXPECT_EQ(session().aliases(), QStringList{}) << "nothing left open";
}

// Counts of three customers on file and one (C99) that is not, written straight into CTMGCHK.
class CounterCountSearch : public ConsignmentSearch
{
protected:
    void SetUp() override
    {
        ConsignmentSearch::SetUp();
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *ctm, *remark;
        } counts[] = {
            {u"K001", kToday, u"C01", u"月結"},         {u"K002", QDate(2025, 12, 31), u"C011", u""},
            {u"K003", QDate(2026, 1, 5), u"C99", u""},  {u"K004", kToday, u"C011", u""},
            {u"K005", QDate(2025, 1, 20), u"C02", u""},
        };
        for (const auto &c : counts)
            add(u"CTMGCHK"_s, {{u"ctmgkno"_s, QString::fromUtf16(c.no)},
                               {u"datadate"_s, c.date},
                               {u"ctmno"_s, QString::fromUtf16(c.ctm)},
                               {u"tradeno"_s, u"S"_s + QString::fromUtf16(c.no)},
                               {u"stno"_s, u"W1"_s},
                               {u"salesno"_s, u"S1"_s},
                               {u"tamount"_s, dec("1050")},
                               {u"totqty"_s, dec("2")},
                               {u"remark"_s, QString::fromUtf16(c.remark)}});
    }
    static QStringList column(framework::showgrid *list, int c)
    {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->text(r, c).trimmed();
        return out;
    }
    // OK as the user clicks it; a list that opens instead of the number being handed back is noted and quit.
    static bool okOpensAList(documents::docquery *q)
    {
        auto listed = std::make_shared<bool>(false);
        QTimer::singleShot(0, [listed] {
            if (auto *l = qobject_cast<documents::doclist *>(framework::stdforms::openWindows().last())) {
                *listed = true;
                quit(listOf(l));
            }
        });
        testsupport::click(q->okButton());
        return *listed;
    }
    static QStringList headers(framework::showgrid *list)
    {
        QStringList out;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            out << list->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
};

// The count's search window lists from the start value on with each customer's name (blank for one not on file)
// and leaves no cursor behind; the query window's number box opens it by F2 and takes the pick.
TEST_F(CounterCountSearch, TheSearchWindowListsFromTheStartValue)
{
    QStringList shown, names, header;
    const std::optional<QString> picked = open(u"seekctmgchk"_s, {u"K002"_s, 3, 5}, [&](framework::stdforms *w) {
        EXPECT_EQ(w->caption(), u"客戶盤點查詢視窗"_s);
        framework::showgrid *list = listOf(w);
        shown = shownCodes(list);
        names = column(list, 2);
        header = headers(list);
        testsupport::keys({Qt::Key_Down, Qt::Key_Return}); // Enter on the number of the second row
    });
    EXPECT_EQ(shown, (QStringList{u"K002"_s, u"K003"_s, u"K004"_s, u"K005"_s}));
    EXPECT_EQ(names, (QStringList{u"大同分店"_s, QString(), u"大同分店"_s, u"小林商行"_s}));
    EXPECT_EQ(header, (QStringList{u"盤點單號"_s, u"盤點日期"_s, u"客戶名稱"_s}));
    EXPECT_EQ(picked.value_or(u"?"_s), u"K003      "_s);
    const std::optional<QString> quitted =
        open(u"seekctmgchk"_s, {QString(), 3, 5}, [&](framework::stdforms *w) { quit(listOf(w)); });
    EXPECT_EQ(quitted.value_or(u"?"_s), u"NOSHOW"_s);
    EXPECT_EQ(session().aliases(), QStringList{}) << "the search window closes its own cursors";

    QString customer;
    const std::optional<QString> fromBox = open(u"ctmgsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        typeInto(q->numberBox()->text1(), u"K004"_s);
        testsupport::whenModalShows([](QWidget *) { testsupport::key(Qt::Key_Return); });
        testsupport::key(Qt::Key_F2);
        testsupport::key(Qt::Key_Tab);
        customer = q->customerBox()->value().trimmed();
        testsupport::click(q->okButton());
    });
    EXPECT_EQ(customer, u"C011"_s);
    EXPECT_EQ(fromBox.value_or(u"?"_s), u"K004      "_s);
}

// A typed count number fills the customer, its name and both dates from the count and disables them; cleared and
// left, they are enabled again; OK hands the number back without a list, also one not on file (pointed out, its
// customer and dates emptied); quit hands back "NOSHOW" and four blanks.
TEST_F(CounterCountSearch, TheQueryWindowHandsBackATypedNumber)
{
    bool disabled = false, enabledAgain = false, buttonShown = true, listed = true;
    QString filled, today;
    const std::optional<QString> typed = open(u"ctmgsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        EXPECT_EQ(q->caption(), u"上櫃盤點單號查詢"_s);
        buttonShown = q->customerQueryButton()->isVisibleTo(q);
        today = q->fromBox()->text() + u'|' + q->toBox()->text();
        typeInto(q->numberBox()->text1(), u"K002"_s);
        testsupport::key(Qt::Key_Tab);
        disabled = !q->customerBox()->isEnabled() && !q->fromBox()->isEnabled() && !q->toBox()->isEnabled();
        filled = QStringList{q->customerBox()->value().trimmed(), q->customerName()->text().trimmed(),
                             q->fromBox()->text(), q->toBox()->text()}
                     .join(u'|');
        typeInto(q->numberBox()->text1(), QString());
        testsupport::key(Qt::Key_Tab);
        enabledAgain = q->customerBox()->isEnabled() && q->fromBox()->isEnabled() && q->toBox()->isEnabled();
        typeInto(q->numberBox()->text1(), u"K002"_s);
        listed = okOpensAList(q);
    });
    EXPECT_FALSE(listed) << "a typed number is handed back without the list";
    EXPECT_FALSE(buttonShown);
    EXPECT_EQ(today, runtime::dtoc(kToday) + u'|' + runtime::dtoc(kToday));
    EXPECT_TRUE(disabled);
    const QString countDate = runtime::dtoc(QDate(2025, 12, 31));
    EXPECT_EQ(filled, QStringList({u"C011"_s, u"大同分店"_s, countDate, countDate}).join(u'|'));
    EXPECT_TRUE(enabledAgain);
    EXPECT_EQ(typed.value_or(u"?"_s), u"K002      "_s);

    ui.reset();
    QString emptied;
    const std::optional<QString> missing = open(u"ctmgsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        typeInto(q->customerBox()->text1(), u"C01"_s);
        typeInto(q->numberBox()->text1(), u"K999"_s);
        testsupport::key(Qt::Key_Tab);
        emptied = QStringList{q->customerBox()->value().trimmed(), q->customerName()->text().trimmed(),
                              q->fromBox()->displayText(), q->toBox()->displayText()}
                      .join(u'|');
        listed = okOpensAList(q);
    });
    EXPECT_FALSE(listed);
    EXPECT_EQ(ui.texts().join(u'|').mid(1), u"此資料不在檔內"_s);
    EXPECT_EQ(emptied, u"||"_s + runtime::dtoc(QDate()) + u'|' + runtime::dtoc(QDate()));
    EXPECT_EQ(missing.value_or(u"?"_s), u"K999      "_s);

    const std::optional<QString> quitted = open(u"ctmgsfmt"_s, {QString(10, u' ')}, [](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        typeInto(q->numberBox()->text1(), u"K001"_s);
        testsupport::click(q->cancelButton());
    });
    EXPECT_EQ(quitted.value_or(u"?"_s), u"NOSHOW    "_s);
    EXPECT_EQ(documents::readQueryReply(*quitted).kind, documents::QueryReply::Cancelled);
}

// Without a number, the counts dated in the range (an empty from-date: from the earliest; an empty to-date:
// none) of the customer exactly, in date order, listed in lookctmg with the customer's name; the list's pick
// hands back its number, its quit ten blanks. The customer's name follows each keystroke that names a customer.
TEST_F(CounterCountSearch, TheQueryListsTheMatchingCounts)
{
    struct Case
    {
        const char *name;
        std::function<void(documents::docquery *)> fill;
        QStringList listed;
        bool pickFirst;
        const char16_t *got;
    };
    auto dates = [](const QString &from, const QString &to) {
        return [=](documents::docquery *q) {
            typeInto(q->fromBox(), from);
            typeInto(q->toBox(), to);
        };
    };
    const Case cases[] = {
        {"today's counts", [](documents::docquery *) {}, {u"K001"_s, u"K004"_s}, true, u"K001      "},
        {"the customer compared whole",
         [](documents::docquery *q) { typeInto(q->customerBox()->text1(), u"C01"_s); },
         {u"K001"_s},
         true,
         u"K001      "},
        {"a range, a missing customer's count too",
         dates(runtime::dtoc(QDate(2025, 12, 1)), runtime::dtoc(kToday)),
         {u"K002"_s, u"K003"_s, u"K001"_s, u"K004"_s},
         false,
         u"          "},
        {"an empty from-date lists from the earliest",
         dates(QString(), runtime::dtoc(kToday)),
         {u"K005"_s, u"K002"_s, u"K003"_s, u"K001"_s, u"K004"_s},
         false,
         u"          "},
        {"an empty to-date lists nothing", dates(runtime::dtoc(QDate(2025, 1, 1)), QString()), {}, true, u"          "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed{u"(no list)"_s}, names, header;
        QString caption;
        const std::optional<QString> got = query(u"ctmgsfmt"_s, c.fill, &listed, [&](framework::showgrid *list) {
            if (auto *w = qobject_cast<framework::stdforms *>(list->window()))
                caption = w->caption();
            names = column(list, 2);
            header = headers(list);
            if (c.pickFirst)
                pick(list);
            else
                quit(list);
        });
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(caption, u"上櫃盤點查詢視窗"_s);
        EXPECT_EQ(header, (QStringList{u"盤點單號"_s, u"盤點日期"_s, u"客戶名稱"_s}));
        if (c.listed.size() == 4) {
            EXPECT_EQ(names, (QStringList{u"大同分店"_s, QString(), u"大同公司"_s, u"大同分店"_s}));
        }
        EXPECT_EQ(got.value_or(u"?"_s), QString::fromUtf16(c.got));
    }

    QStringList shownNames;
    open(u"ctmgsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        typeInto(q->customerBox()->text1(), u"C0"_s);
        shownNames << q->customerName()->text().trimmed();
        testsupport::type(u"1"_s);
        shownNames << q->customerName()->text().trimmed();
        testsupport::type(u"1"_s);
        shownNames << q->customerName()->text().trimmed();
        testsupport::type(u"9"_s); // C0119 is nobody's: the name stays
        shownNames << q->customerName()->text().trimmed();
        testsupport::click(q->cancelButton());
    });
    EXPECT_EQ(shownNames, (QStringList{QString(), u"大同公司"_s, u"大同分店"_s, u"大同分店"_s}));
}

// The browse grid: twelve columns, seven sorts starting at the number; "盤點日期" orders by the date as shown
// (month first: every January before March, whatever the year) and marks that column alone; "速查" seeks that
// text, past the last key leaving no row current, where OK hands back blanks; a pick hands back the number.
TEST_F(CounterCountSearch, TheBrowseGridSortsByTheShownDate)
{
    runtime::Settings::instance().setMark(u'1', 31, 1, u"1"_s); // month/day/year
    auto browse = [&](const std::function<void(documents::docbrowse *)> &user) {
        const QString table = documents::makeDocumentBrowseCursor(session(), documents::DocKind::CounterCount);
        EXPECT_FALSE(table.isEmpty());
        const std::optional<QString> got =
            open(u"lookctmgckbrs"_s, {table, QString(10, u' ')},
                 [&](framework::stdforms *w) { user(static_cast<documents::docbrowse *>(w)); });
        masters::closeBrowseCursor(session(), table);
        return got.value_or(u"?"_s);
    };
    auto find = [](documents::docbrowse *b, const QString &text) {
        typeInto(b->findBox()->text1(), text);
        testsupport::key(Qt::Key_Tab);
    };
    auto current = [](documents::docbrowse *b) {
        const int row = b->showgrid1()->grid1()->activeRow();
        return row < 0 ? u"(past the last)"_s : b->showgrid1()->model()->text(row, 0).trimmed();
    };
    QStringList header, sorts, first, byDate, row;
    QString caption, findCaption;
    int marked = -2;
    QColor numberHeader;
    const QString pastTheEnd = browse([&](documents::docbrowse *b) {
        caption = b->caption();
        header = headers(b->showgrid1());
        for (int i = 0; i < b->sortBox()->count(); ++i)
            sorts << b->sortBox()->itemText(i);
        first = column(b->showgrid1(), 0);
        for (int c : {1, 3, 5, 6, 9, 10, 11})
            row << b->showgrid1()->model()->text(0, c).trimmed();
        typeInto(b->sortBox()->lineEdit(), u"盤點日期"_s);
        testsupport::key(Qt::Key_Tab);
        byDate = column(b->showgrid1(), 0);
        marked = b->sortColumn();
        numberHeader = b->showgrid1()->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>();
        find(b, u"01/2"_s);
        EXPECT_EQ(current(b), u"K005"_s);
        find(b, u"12/31/2026"_s);
        EXPECT_EQ(current(b), u"(past the last)"_s);
        pick(b->showgrid1());
    });
    EXPECT_EQ(caption, u"客戶盤點資料瀏覽"_s);
    EXPECT_EQ(header,
              (QStringList{u"盤點單號"_s, u"盤點日期"_s, u"客戶代號"_s, u"客戶名稱"_s, u"銷貨單號"_s, u"庫　　別"_s,
                           u"庫別名稱"_s, u"應收金額"_s, u"計算數量"_s, u"業務姓名"_s, u"業務人員"_s, u"付款明細"_s}));
    EXPECT_EQ(sorts, (QStringList{u"盤點單號"_s, u"盤點日期"_s, u"客戶代號"_s, u"客戶名稱"_s, u"銷貨單號"_s,
                                  u"庫別名稱"_s, u"業務姓名"_s}));
    EXPECT_EQ(first, (QStringList{u"K001"_s, u"K002"_s, u"K003"_s, u"K004"_s, u"K005"_s}));
    EXPECT_EQ(row, (QStringList{u"03/14/2026"_s, u"大同公司"_s, u"W1"_s, u"總倉"_s, u"王小明"_s, u"S1"_s, u"月結"_s}));
    EXPECT_EQ(byDate, (QStringList{u"K003"_s, u"K005"_s, u"K001"_s, u"K004"_s, u"K002"_s}));
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(numberHeader, QColor(236, 233, 216)) << "only the sorted column is marked";
    EXPECT_EQ(pastTheEnd, QString(10, u' '));

    const QString chosen = browse([&](documents::docbrowse *b) {
        findCaption = b->findBox()->caption();
        typeInto(b->sortBox()->lineEdit(), u"客戶名稱"_s);
        testsupport::key(Qt::Key_Tab);
        find(b, u"小"_s);
        EXPECT_EQ(b->sortColumn(), 3);
        EXPECT_EQ(current(b), u"K005"_s);
        pick(b->showgrid1());
    });
    EXPECT_EQ(findCaption, u"速查"_s);
    EXPECT_EQ(chosen, u"K005      "_s);
}

} // namespace
