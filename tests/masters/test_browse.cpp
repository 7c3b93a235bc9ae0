#include "searchfixture.h"

#include "engine/decimal.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "masters/browsegrids.h"
#include "runtime/masks.h"
#include "runtime/tables.h"
#include "support/browsecopy.h"
#include "support/keyboard.h"

#include <QHeaderView>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

using searchtest::SearchTest;

class BrowseTest : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        const struct
        {
            const char16_t *no, *name;
            int paytype, payday;
        } ctm[] = {{u"C03", u"Beta", 2, 30},
                   {u"C01", u"Delta", 1, 0},
                   {u"C02", u"Alpha", 2, 60},
                   {u"C04", u"alpha", 2, 30},
                   {u"C05", u"Gamma", 2, 30}};
        for (const auto &c : ctm)
            add(u"CTM"_s, {{u"ctmno"_s, QString::fromUtf16(c.no)},
                           {u"ctmname"_s, QString::fromUtf16(c.name)},
                           {u"paytype"_s, c.paytype},
                           {u"payday"_s, c.payday}});
    }

    // The browse of a master as its window's browse button opens it.
    std::optional<QString> browse(const QString &member, const std::function<void(masters::lookbrs *)> &user)
    {
        const QString table = masters::makeBrowseCursor(session(), member);
        EXPECT_FALSE(table.isEmpty());
        const QString blanks(member == u"lookgoodbrs" ? 20 : 10, u' ');
        const std::optional<QString> got =
            call(member, {table, blanks}, [&](framework::stdforms *w) { user(static_cast<masters::lookbrs *>(w)); });
        runtime::erasetemp(session(), table);
        return got;
    }
    static QString current(masters::lookbrs *b)
    {
        const int row = b->showgrid1()->grid1()->activeRow();
        return row < 0 ? u"(past the last)"_s : b->showgrid1()->model()->text(row, 0);
    }
    static void seek(masters::lookbrs *b, const QString &text)
    {
        QLineEdit *box = b->seekBox()->text1();
        box->setFocus();
        box->setText(text);
        Q_EMIT box->editingFinished(); // Tab, Enter or a click elsewhere
    }
};

TEST_F(BrowseTest, SortChoicesHighlightTheirColumnAndQuickSeekMovesBySoftSeek)
{
    const std::optional<QString> got = browse(u"lookctmbrs"_s, [&](masters::lookbrs *b) {
        framework::CursorModel *m = b->showgrid1()->model();
        EXPECT_EQ(b->caption(), u"客戶基本資料瀏覽"_s);
        EXPECT_EQ(shownCodes(b->showgrid1()), (QStringList{u"C01"_s, u"C02"_s, u"C03"_s, u"C04"_s, u"C05"_s}));
        EXPECT_EQ(current(b), u"C01"_s);
        EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 128));
        EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(236, 236, 255));
        EXPECT_EQ(m->text(2, 12), u"月結30期票"_s); // C03
        EXPECT_EQ(m->text(0, 12), u"貨到0期票"_s);

        b->sortBy(1); // 客戶名稱
        EXPECT_EQ(b->sortBox()->currentText(), u"客戶名稱"_s);
        EXPECT_EQ(b->sortColumn(), 1);
        EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(236, 233, 216));
        EXPECT_EQ(m->data(m->index(3, 1), Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 128));
        // Byte order: capitals first.
        EXPECT_EQ(shownCodes(b->showgrid1()), (QStringList{u"C02"_s, u"C03"_s, u"C01"_s, u"C05"_s, u"C04"_s}));
        EXPECT_EQ(current(b), u"C02"_s);

        const struct
        {
            const char *name;
            QString text, expected;
        } seeks[] = {
            {"equal", u"Delta"_s, u"C01"_s},
            {"prefix", u"Ga"_s, u"C05"_s},
            {"next in order", u"Cat"_s, u"C01"_s},
            {"letter case counts", u"al"_s, u"C04"_s},
            {"beyond the last", u"zz"_s, u"(past the last)"_s},
            {"empty box", u"  "_s, u"C02"_s},
        };
        for (const auto &s : seeks) {
            SCOPED_TRACE(s.name);
            seek(b, s.text);
            EXPECT_EQ(current(b), s.expected);
        }
        // By code, a name finds no name: the first code after it.
        b->sortBy(0);
        seek(b, u"Beta"_s);
        EXPECT_EQ(current(b), u"C01"_s);
        seek(b, u"C03"_s);
        EXPECT_EQ(current(b), u"C03"_s);
        pressEnter(b->showgrid1());
    });
    EXPECT_EQ(got.value_or(QString()), u"C03       "_s);
}

TEST_F(BrowseTest, QuitAndAPickPastTheLastRowLeaveTheCodeBlank)
{
    EXPECT_EQ(browse(u"lookctmbrs"_s, [](masters::lookbrs *b) { b->showgrid1()->command2()->click(); }),
              QString(10, u' '));
    EXPECT_EQ(browse(u"lookctmbrs"_s,
                     [](masters::lookbrs *b) {
                         seek(b, u"Z"_s);
                         b->showgrid1()->command1()->click();
                     }),
              QString(10, u' '));
    // The close box quits as the quit button does, whatever row is highlighted.
    EXPECT_EQ(browse(u"lookctmbrs"_s,
                     [](masters::lookbrs *b) {
                         b->showgrid1()->grid1()->setFocus();
                         testsupport::key(Qt::Key_Down);
                         EXPECT_EQ(current(b), u"C01"_s);
                         b->close();
                     }),
              QString(10, u' '));
    // A double click on the name picks the code.
    EXPECT_EQ(browse(u"lookctmbrs"_s, [](masters::lookbrs *b) { doubleClick(b->showgrid1(), 2, 1); }), u"C03       "_s);
    // The copy goes with its opener's browse.
    EXPECT_TRUE(session().aliases().isEmpty());
}

TEST_F(BrowseTest, TheGoodsBrowseShowsTheSupplierNameAndHidesCostsFromUsersWhoMayNotSeeThem)
{
    add(u"SUP"_s, {{u"supno"_s, u"S01"_s}, {u"supname"_s, u"東元"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s},
                     {u"supno"_s, u"S01"_s},
                     {u"cost"_s, QVariant::fromValue(engine::Decimal::fromString(u"12.3456"_s))}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G2"_s}, {u"supno"_s, u"S99"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G3"_s}});
    auto captions = [](masters::lookbrs *b) {
        QStringList out;
        for (const auto &c : b->showgrid1()->model()->columns())
            out << c.caption;
        return out;
    };
    struct Case
    {
        const char *name;
        const char16_t *login, *costmark;
        bool costs;
    };
    const Case cases[] = {{"login off", u"0", u"0", true},
                          {"login on, may see costs", u"1", u"1", true},
                          {"login on, may not", u"1", u"0", false}};
    runtime::Settings::instance().setMark(u'1', 251, 1, u"2"_s);
    runtime::refreshPublicDecimals();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runtime::Settings::instance().setMark(u'1', 40, 1, QString::fromUtf16(c.login));
        runtime::env()._xcostmark = QString::fromUtf16(c.costmark);
        browse(u"lookgoodbrs"_s, [&](masters::lookbrs *b) {
            const QStringList cols = captions(b);
            EXPECT_EQ(cols.contains(u"平均成本"_s), c.costs);
            EXPECT_EQ(cols.contains(u"標準成本"_s), c.costs);
            EXPECT_EQ(cols.size(), c.costs ? 19 : 17);
            framework::CursorModel *m = b->showgrid1()->model();
            const int supname = int(cols.indexOf(u"廠商名稱"_s));
            EXPECT_EQ(m->text(0, supname), u"東元"_s);
            EXPECT_EQ(m->text(1, supname), QString()); // a supplier not on file
            EXPECT_EQ(m->text(2, supname), QString()); // no supplier
            if (c.costs) {
                EXPECT_EQ(m->text(0, int(cols.indexOf(u"平均成本"_s))).trimmed(), u"12.35"_s);
            }
            b->sortBy(3); // 主供應商: the column after the costs, wherever it stands
            EXPECT_EQ(b->sortColumn(), int(cols.indexOf(u"主供應商"_s)));
            EXPECT_EQ(shownCodes(b->showgrid1()), (QStringList{u"G3"_s, u"G1"_s, u"G2"_s}));
            b->showgrid1()->command2()->click();
        });
    }
}

// The rows a grid shows after a quick seek deep in a large copy are the rows of that place in the sort order.
TEST_F(BrowseTest, AQuickSeekDeepInALargeBrowseShowsTheRowsAroundIt)
{
    {
        engine::DataSession s(db());
        engine::TableCursor *t = s.useTable(u"GOODS"_s);
        engine::Transaction tx(db(), {u"ST"_s});
        for (int i = 0; i < 1000; ++i)
            ASSERT_TRUE(t->append({u"G%1"_s.arg(i, 4, 10, QChar(u'0')), u"N%1"_s.arg(999 - i, 4, 10, QChar(u'0'))}));
        ASSERT_TRUE(tx.commit());
    }
    browse(u"lookgoodbrs"_s, [](masters::lookbrs *b) {
        b->sortBy(1); // by name: N0000 is G0999
        seek(b, u"N0700"_s);
        framework::CursorModel *m = b->showgrid1()->model();
        const int row = b->showgrid1()->grid1()->activeRow();
        EXPECT_EQ(row, 700);
        for (int r = 650; r < 750; ++r)
            EXPECT_EQ(m->text(r, 1), u"N%1"_s.arg(r, 4, 10, QChar(u'0'))) << r;
        EXPECT_EQ(m->text(row, 0), u"G0299"_s);
        b->showgrid1()->command2()->click();
    });
}

// Each browse grid shows the rows, in each of its six orders, that the copy it used to show gave, and its quick
// seek lands where the copy's did: over more than a page of rows, with Big5 names, letter case, blanks and ties
// (rows of equal keys keep their file order, also across pages), codes stored out of code order.
TEST_F(BrowseTest, EveryOrderAndQuickSeekIsTheOneTheCopyGave)
{
    const QStringList names = {u"大同公司"_s, u"Alpha"_s, QString(),       u"alpha"_s,
                               u"小林商行"_s, u"大同"_s,  u"ＡＢＣ商行"_s, u"Beta 2"_s};
    const QStringList places = {u"台北市中正路1號"_s, QString(), u"高雄市"_s, u"台北市"_s, u"Taipei"_s};
    {
        engine::DataSession s(db());
        engine::Transaction t(db(), {u"ST"_s});
        for (int i = 0; i < 260; ++i) {
            const int n = i * 97 % 260; // codes out of file order
            const QString name = names[i % names.size()], place = places[i % places.size()];
            const QString phone = i % 9 == 0 ? QString() : u"02-%1"_s.arg(i % 13);
            const QString id = i % 4 == 0 ? QString() : u"%1"_s.arg(i % 11, 8, 10, QChar(u'0'));
            const QVariantMap partner = {
                {u"tel1"_s, phone}, {u"fax1"_s, i % 3 ? phone : QString()}, {u"idno"_s, id}, {u"addressc"_s, place}};
            QVariantMap ctm = partner, sup = partner;
            ctm.insert({{u"ctmno"_s, u"K%1"_s.arg(n, 3, 10, QChar(u'0'))}, {u"ctmname"_s, name}});
            sup.insert({{u"supno"_s,
                         u"S%1"_s.arg(n % 90, 2, 10, QChar(u'0')) + (n < 90 ? QString() : u"x"_s + QString::number(n))},
                        {u"supname"_s, name}});
            for (const auto &[table, values] : {std::pair{u"CTM"_s, ctm}, std::pair{u"SUP"_s, sup}}) {
                engine::TableCursor *c = s.useTable(table);
                ASSERT_TRUE(c->appendBlank() && c->replace(values));
            }
            engine::TableCursor *g = s.useTable(u"GOODS"_s);
            ASSERT_TRUE(g->appendBlank() &&
                        g->replace({{u"goodno"_s, u"G%1"_s.arg(n, 4, 10, QChar(u'0'))},
                                    {u"goodname"_s, name},
                                    {u"spec"_s, place},
                                    {u"supno"_s, i % 5 == 0 ? QString() : u"S%1"_s.arg(i % 7, 2, 10, QChar(u'0'))},
                                    {u"sgoodno"_s, i % 6 == 0 ? QString() : names[(i + 3) % names.size()]},
                                    {u"gbarcode"_s, i % 2 ? QString() : u"471%1"_s.arg(i % 17)}}));
        }
        ASSERT_TRUE(t.commit());
    }
    const QStringList seeks = {u"大"_s,  u"Alpha"_s, u"a"_s,       u"  "_s,  u"zz"_s,
                               u"S03"_s, u"02-1"_s,  u"0000000"_s, u"台北"_s};
    for (const QString &member : masters::lookbrs::members()) {
        SCOPED_TRACE(member.toStdString());
        const std::optional<masters::BrowseList> list = masters::browseList(db(), member);
        ASSERT_TRUE(list);
        testsupport::OldBrowseCopy copy(session(), *list, u"OLDCOPY"_s);
        ASSERT_TRUE(copy.ok()) << copy.error().toStdString();
        const QString code = list->table.fields.front().name;
        browse(member, [&](masters::lookbrs *b) {
            for (int choice = 0; choice < b->sortBox()->count(); ++choice) {
                const QString field = b->sortBox()->itemData(choice).toString();
                SCOPED_TRACE(field.toStdString());
                b->sortBy(choice);
                EXPECT_EQ(shownCodes(b->showgrid1()), copy.order(field, code));
                for (const QString &text : seeks) {
                    seek(b, text);
                    EXPECT_EQ(current(b), copy.seek(field, text, code)) << text.toStdString();
                }
            }
            b->showgrid1()->command2()->click();
        });
    }
}

// The look-up lists show the opener's rows in its order and hand back the code of the chosen row.
TEST_F(BrowseTest, LookUpListsKeepTheOpenersOrderAndQuitByMember)
{
    add(u"SUP"_s, {{u"supno"_s, u"S01"_s}});
    engine::ViewDef byName;
    byName.sql = u"SELECT * FROM CTM ORDER BY ctmname DESC"_s;
    session().useQuery(byName, u"found"_s);
    engine::ViewDef none;
    none.sql = u"SELECT * FROM SUP WHERE supno = 'none' ORDER BY supno"_s;
    session().useQuery(none, u"nosup"_s);
    QStringList shown;
    EXPECT_EQ(call(u"lookctm"_s, {u"found"_s},
                   [&](framework::stdforms *w) {
                       shown = shownCodes(listOf(w));
                       listOf(w)->grid1()->activateCell(4, 0);
                       pressEnter(listOf(w));
                   }),
              u"C02       "_s);
    EXPECT_EQ(shown, (QStringList{u"C04"_s, u"C05"_s, u"C01"_s, u"C03"_s, u"C02"_s}));
    struct Case
    {
        const char *list, *alias;
        QString quit;
        int columns;
    };
    const Case cases[] = {{"lookctm", "found", QString(10, u' '), 13},
                          {"lookcsales", "found", QString(10, u' '), 8},
                          {"looksup", "nosup", u"NOSHOW"_s, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        int columns = 0;
        EXPECT_EQ(call(QString::fromLatin1(c.list), {QString::fromLatin1(c.alias)},
                       [&](framework::stdforms *w) {
                           columns = listOf(w)->model()->columnCount();
                           listOf(w)->command2()->click();
                       }),
                  c.quit);
        EXPECT_EQ(columns, c.columns);
    }
    // OK on an empty list: a blank code of the cursor's width.
    EXPECT_EQ(call(u"looksup"_s, {u"nosup"_s}, [](framework::stdforms *w) { listOf(w)->command1()->click(); }),
              QString(10, u' '));
}

} // namespace
