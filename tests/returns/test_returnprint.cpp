// The sales return print `poutpback` as the return window opens it (offscreen): the line form from the window's
// lines filled to tens, the size form from the saved lines by group and price, 不印單價 in both forms, the layout by
// the print format, the layout variables of a return whose customer or salesperson is gone, nothing of the print
// left in the window's session; each of the four layouts loaded and holding exactly ten rows a page.

#include "framework/documentfixture.h"

#include "documents/printtable.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "returns/poutpback.h"
#include "returns/returnprint.h"
#include "returns/returnswindows.h"
#include "runtime/masks.h"
#include "support/printfolders.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QtTest/QTest>

namespace {

using namespace Qt::StringLiterals;
using doctest::dec;
using framework::stdforms;
using testsupport::whenOpen;

// The return window as its print sees it: `outpback_v` on a chosen return, `obitem_v` on its lines, the number in
// `cTradeno`.
class ReturnHost : public stdforms
{
public:
    explicit ReturnHost(engine::Database &db) : stdforms(u"outpback"_s), m_db(db) {}
    void show(const QString &number)
    {
        engine::ViewCursor *h = session()->viewCursor(u"outpback_v"_s);
        h->requery();
        h->locate(u"tradeno"_s, number);
        session()->viewCursor(u"obitem_v"_s)->requery();
        session()->setVariable(u"cTradeno"_s, h->value(u"tradeno"_s));
    }

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useView(u"OUTPBACK_V"_s, u"outpback_v"_s, engine::Buffering::Row);
        session()->useView(u"OBITEM_V"_s, u"obitem_v"_s, engine::Buffering::Table);
        session()->useTable(u"GOODS"_s);
    }

private:
    engine::Database &m_db;
};

struct Line
{
    const char16_t *goodno;
    const char *qty, *price;
};

class ReturnPrint : public doctest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        testsupport::usePrintFolders(m_program, returns::returnPrintLayouts());
        setMark(u'1', 250, u"0"_s); // quantities whole, prices in two decimals
        setMark(u'1', 251, u"2"_s);
        runtime::refreshPublicDecimals();
        returns::registerWindows();
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_program.filePath(u"out.pdf"_s));
        add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s},
                       {u"ctmname"_s, u"大同公司"_s},
                       {u"idno"_s, u"12345678"_s},
                       {u"tel1"_s, u"02-1234567"_s},
                       {u"fax1"_s, u"02-7654321"_s}});
        add(u"SALES"_s, {{u"salesno"_s, u"E1"_s}, {u"salesname"_s, u"王小明"_s}});
        for (const char16_t *g : {u"AB011S", u"AB012M", u"AB013L", u"CD021S"})
            add(u"GOODS"_s, {{u"goodno"_s, QString::fromUtf16(g)}, {u"goodname"_s, u"上衣"_s}});
        // Goods groups at positions 1-4, sizes at 6.
        runtime::Settings::instance().setMark(u'2', 348, 8, u"01040606"_s);
    }
    static void setMark(QChar key, int pos, const QString &value)
    {
        runtime::Settings::instance().setMark(key, pos, value.size(), value);
    }
    void addReturn(const QString &number, const std::vector<Line> &lines, const QString &ctmno = u"C1"_s,
                   const QString &salesno = u"E1"_s)
    {
        add(u"OUTBACK"_s, {{u"tradeno"_s, number},
                           {u"tradedate"_s, QDate(2026, 3, 1)},
                           {u"ctmno"_s, ctmno},
                           {u"salesno"_s, salesno},
                           {u"amount"_s, dec(u"1200"_s)},
                           {u"tax"_s, dec(u"60"_s)},
                           {u"stno"_s, u"W1"_s}});
        int n = 0;
        for (const Line &l : lines)
            add(u"OBITEM"_s, {{u"tradeno"_s, number},
                              {u"line_no"_s, ++n},
                              {u"goodno"_s, QString::fromUtf16(l.goodno)},
                              {u"tradeqty"_s, dec(QString::fromLatin1(l.qty))},
                              {u"saleprice"_s, dec(QString::fromLatin1(l.price))},
                              {u"rem"_s, u"行%1"_s.arg(n)}});
    }
    void addReturnOf(const QString &number, int lines)
    {
        std::vector<Line> ls(size_t(lines), Line{u"AB011S", "1", "10"});
        addReturn(number, ls);
    }
    ReturnHost *openHost(const QString &number)
    {
        auto *h = new ReturnHost(db());
        m_windows.push_back(h);
        EXPECT_TRUE(h->open());
        h->show(number);
        return h;
    }
    // Prints the host's return through `poutpback` as the return window's print button opens it, with 不印單價 as
    // given; the table and the variables of the output, and the layout.
    struct Printed
    {
        documents::PrintRows rows;
        QVariantMap values;
        QString layout;
    };
    Printed print(ReturnHost *host, bool noPrices = false)
    {
        Printed out;
        testsupport::Pending wait = whenOpen(u"poutpback"_s, [&](stdforms *w) {
            auto *p = static_cast<returns::poutpback *>(w);
            EXPECT_FALSE(p->numberBox()->isEnabled());
            EXPECT_EQ(p->numberBox()->value().trimmed(), host->session()->variable(u"cTradeno"_s).toString().trimmed());
            if (noPrices)
                p->noPriceBox()->click();
            QTest::mouseClick(p->printBar()->button(u"prtbtn"_s), Qt::LeftButton);
            out = {p->lastTable(), p->lastValues(), p->lastLayout()};
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        framework::callWindow(u"poutpback"_s, {}, host);
        EXPECT_TRUE(wait.ran());
        return out;
    }
    static QStringList column(const documents::PrintRows &t, const QString &field)
    {
        QStringList out;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const QVariant v = t.at(i, field);
            out << (v.userType() == qMetaTypeId<engine::Decimal>() ? plain(v.value<engine::Decimal>())
                                                                   : v.toString().trimmed());
        }
        return out;
    }
};

// The line form fills to tens: 3 lines print 10 rows (the lines, the marker, 6 empty), 10 and 20 none added, 11
// twenty, none none; the lines in the window's line order with their own numbers; the size form numbers every row.
TEST_F(ReturnPrint, TheLineFormFillsItsLastPageToTen)
{
    const struct
    {
        int lines;
        size_t rows;
    } cases[] = {{0, 0}, {3, 10}, {10, 10}, {11, 20}, {20, 20}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        const QString number = u"R%1"_s.arg(c.lines);
        addReturnOf(number, c.lines);
        const Printed p = print(openHost(number));
        ASSERT_EQ(p.rows.rows.size(), c.rows);
        EXPECT_EQ(p.layout, u"rpoutbackfmt"_s);
        const QStringList goods = column(p.rows, u"goodno"_s);
        const QStringList numbers = column(p.rows, u"line_no"_s);
        for (int i = 0; i < c.lines; ++i)
            EXPECT_EQ(numbers.at(i), QString::number(i + 1));
        if (c.lines % 10) {
            EXPECT_EQ(goods.at(c.lines), documents::blankMarker());
            EXPECT_EQ(goods.mid(c.lines + 1), QStringList(int(c.rows) - c.lines - 1, QString()));
            EXPECT_EQ(numbers.mid(c.lines), QStringList(int(c.rows) - c.lines, u"0"_s)) << "added rows carry 0";
        }
    }
}

// The layout by get2mark(163,1); a value the settings window does not write prints the standard layout.
TEST_F(ReturnPrint, TheFormatChoosesTheLayout)
{
    addReturnOf(u"R1"_s, 1);
    ReturnHost *host = openHost(u"R1"_s);
    const struct
    {
        const char16_t *mark, *layout;
    } cases[] = {{u"0", u"rpoutbackfmt"},  {u"1", u"rpoutbackfmta5"}, {u"2", u"rpoutbackfmt300"},
                 {u"3", u"rpoutbackfmts"}, {u"4", u"rpoutbackfmt"},   {u"X", u"rpoutbackfmt"},
                 {u" ", u"rpoutbackfmt"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.mark).toStdString());
        runtime::Settings::instance().setMark(u'2', 163, 1, QString::fromUtf16(c.mark));
        EXPECT_EQ(print(host).layout, QString::fromUtf16(c.layout));
    }
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
}

// The size form from the saved lines: one row per group and price, sizes in goods-code order with their summed
// quantities, the group code in goodno and ctmgno, the goods name; filled to ten and numbered over every row.
TEST_F(ReturnPrint, TheSizeFormGroupsTheSavedLinesByGroupAndPrice)
{
    runtime::Settings::instance().setMark(u'2', 163, 1, u"3"_s);
    const struct
    {
        const char *name;
        std::vector<Line> lines;
        QStringList goodno, rem, qty, price;
    } cases[] = {
        {"one group and size at one price summed",
         {{u"AB011S", "2", "100"}, {u"AB011S", "3", "100"}},
         {u"AB01"_s},
         {u"S/5"_s},
         {u"5"_s},
         {u"100"_s}},
        {"two prices, two rows",
         {{u"AB011S", "2", "100"}, {u"AB011S", "3", "90"}},
         {u"AB01"_s, u"AB01"_s},
         {u"S/2"_s, u"S/3"_s},
         {u"2"_s, u"3"_s},
         {u"100"_s, u"90"_s}},
        {"three sizes in goods-code order",
         {{u"AB013L", "3", "50"}, {u"AB011S", "1", "50"}, {u"AB012M", "2", "50"}, {u"CD021S", "4", "50"}},
         {u"AB01"_s, u"CD02"_s},
         {u"S/1,M/2,L/3"_s, u"S/4"_s},
         {u"6"_s, u"4"_s},
         {u"50"_s, u"50"_s}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = u"S%1"_s.arg(++n);
        addReturn(number, c.lines);
        const Printed p = print(openHost(number));
        EXPECT_EQ(p.layout, u"rpoutbackfmts"_s);
        ASSERT_EQ(p.rows.rows.size(), 10u);
        const int groups = int(c.goodno.size());
        EXPECT_EQ(column(p.rows, u"goodno"_s).mid(0, groups + 1), c.goodno + QStringList{documents::blankMarker()});
        EXPECT_EQ(column(p.rows, u"ctmgno"_s).mid(0, groups), c.goodno);
        EXPECT_EQ(column(p.rows, u"rem"_s).mid(0, groups), c.rem);
        EXPECT_EQ(column(p.rows, u"tradeqty"_s).mid(0, groups), c.qty);
        EXPECT_EQ(column(p.rows, u"saleprice"_s).mid(0, groups), c.price);
        EXPECT_EQ(column(p.rows, u"goodname"_s).at(0), u"上衣"_s);
        EXPECT_EQ(column(p.rows, u"line_no"_s).join(u','), u"1,2,3,4,5,6,7,8,9,10"_s);
    }

    // A list of sizes longer than the remark is cut at its 60 characters.
    QStringList codes;
    for (int i = 0; i < 20; ++i)
        codes << u"EF%1X"_s.arg(i, 2, 10, QChar(u'0'));
    for (const QString &code : codes)
        add(u"GOODS"_s, {{u"goodno"_s, code}});
    add(u"OUTBACK"_s, {{u"tradeno"_s, u"S9"_s}, {u"ctmno"_s, u"C1"_s}});
    for (int i = 0; i < codes.size(); ++i)
        add(u"OBITEM"_s, {{u"tradeno"_s, u"S9"_s},
                          {u"line_no"_s, i + 1},
                          {u"goodno"_s, codes.at(i)},
                          {u"tradeqty"_s, dec(u"1234"_s)},
                          {u"saleprice"_s, dec(u"5"_s)}});
    runtime::Settings::instance().setMark(u'2', 348, 8, u"01020304"_s); // group "EF", size the two digits
    const Printed cut = print(openHost(u"S9"_s));
    const QString rem = column(cut.rows, u"rem"_s).at(0);
    EXPECT_EQ(rem.size(), 60);
    EXPECT_TRUE(rem.startsWith(u"00/1234,01/1234,"_s)) << rem.toStdString();
}

// 不印單價: the line form prints every price as 0, the size form keeps its prices; both print the totals as 0 and no
// total in words.
TEST_F(ReturnPrint, NoPricesZeroesPricesOfTheLineFormAndTotalsOfBoth)
{
    addReturn(u"R1"_s, {{u"AB011S", "2", "100"}, {u"AB012M", "1", "40"}});
    ReturnHost *host = openHost(u"R1"_s);
    const Printed priced = print(host);
    EXPECT_EQ(column(priced.rows, u"saleprice"_s).mid(0, 2), (QStringList{u"100"_s, u"40"_s}));
    EXPECT_EQ(plain(priced.values.value(u"nAmount"_s).value<engine::Decimal>()), u"1200"_s);
    EXPECT_EQ(priced.values.value(u"cCapprice"_s).toString(), runtime::capprice(engine::Decimal::fromInt(1260)));
    EXPECT_FALSE(priced.values.value(u"cCapprice"_s).toString().isEmpty());

    for (const char16_t *format : {u"0", u"3"}) {
        SCOPED_TRACE(QString::fromUtf16(format).toStdString());
        runtime::Settings::instance().setMark(u'2', 163, 1, QString::fromUtf16(format));
        const Printed p = print(host, true);
        const QStringList prices = column(p.rows, u"saleprice"_s);
        if (QString::fromUtf16(format) == u"0"_s)
            EXPECT_EQ(prices.mid(0, 2), (QStringList{u"0"_s, u"0"_s}));
        else
            EXPECT_EQ(prices.mid(0, 2), (QStringList{u"100"_s, u"40"_s})) << "by group and price as text";
        EXPECT_TRUE(p.values.value(u"nAmount"_s).value<engine::Decimal>().isZero());
        EXPECT_TRUE(p.values.value(u"nTax"_s).value<engine::Decimal>().isZero());
        EXPECT_EQ(p.values.value(u"cCapprice"_s).toString(), QString());
    }
}

// The variables of the return; a customer or salesperson no longer on file leaves blanks of the stated widths and
// the print goes on; nothing of the print stays in the window's session after each output.
TEST_F(ReturnPrint, TheVariablesAndNothingLeftBehind)
{
    addReturn(u"R1"_s, {{u"AB011S", "1", "10"}});
    addReturn(u"R2"_s, {{u"AB011S", "1", "10"}}, u"C9"_s, u"E9"_s);
    ReturnHost *host = openHost(u"R1"_s);
    const QStringList aliases = host->session()->aliases();
    const Printed known = print(host);
    EXPECT_EQ(known.values.value(u"cCtmname"_s).toString().trimmed(), u"大同公司"_s);
    EXPECT_EQ(known.values.value(u"cIdno"_s).toString().trimmed(), u"12345678"_s);
    EXPECT_EQ(known.values.value(u"cTel"_s).toString().trimmed(), u"02-1234567"_s);
    EXPECT_EQ(known.values.value(u"cFax"_s).toString().trimmed(), u"02-7654321"_s);
    EXPECT_EQ(known.values.value(u"cSalesname"_s).toString().trimmed(), u"王小明"_s);
    EXPECT_EQ(known.values.value(u"cStno"_s).toString().trimmed(), u"W1"_s);
    EXPECT_EQ(known.values.value(u"nTotpage"_s).toInt(), -1);
    EXPECT_EQ(host->session()->aliases(), aliases);

    host->show(u"R2"_s);
    const Printed gone = print(host);
    EXPECT_EQ(gone.values.value(u"cCtmno"_s).toString().trimmed(), u"C9"_s);
    EXPECT_EQ(gone.values.value(u"cCtmname"_s).toString(), QString());
    EXPECT_EQ(gone.values.value(u"cIdno"_s).toString(), QString(8, u' '));
    EXPECT_EQ(gone.values.value(u"cTel"_s).toString(), QString(20, u' '));
    EXPECT_EQ(gone.values.value(u"cFax"_s).toString(), QString(20, u' '));
    EXPECT_EQ(gone.values.value(u"cSalesname"_s).toString(), QString(10, u' '));
    EXPECT_EQ(gone.rows.rows.size(), 10u);
    // The size form's work table goes too.
    runtime::Settings::instance().setMark(u'2', 163, 1, u"3"_s);
    print(host);
    EXPECT_EQ(host->session()->aliases(), aliases);
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
}

// The group and size positions as the settings give them: two digits each, held to the goods code's 1 … 20; an end
// before its start cuts an empty code.
TEST_F(ReturnPrint, TheGroupAndSizePositionsAreHeldToTheGoodsCode)
{
    const struct
    {
        const char16_t *marks;
        int groupBegin, groupEnd, sizeBegin, sizeEnd;
        const char16_t *group; // of the goods code AB011S
    } cases[] = {
        {u"01040606", 1, 4, 6, 6, u"AB01"},
        {u"        ", 1, 1, 1, 1, u"A"},
        {u"00250003", 1, 20, 1, 3, u"AB011S"},
        {u"05030101", 5, 3, 1, 1, u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.marks).toStdString());
        runtime::Settings::instance().setMark(u'2', 348, 8, QString::fromUtf16(c.marks));
        const documents::SizeGrouping g = documents::SizeGrouping::fromSettings();
        EXPECT_EQ(g.groupBegin, c.groupBegin);
        EXPECT_EQ(g.groupEnd, c.groupEnd);
        EXPECT_EQ(g.sizeBegin, c.sizeBegin);
        EXPECT_EQ(g.sizeEnd, c.sizeEnd);
        EXPECT_EQ(g.qtyDecimals, 0);
        EXPECT_EQ(g.priceDecimals, 2);
        documents::PrintRows t;
        t.def = documents::printTableDef(db(), u"OBITEM"_s);
        t.rows.push_back(t.emptyRow());
        t.set(0, u"goodno"_s, u"AB011S"_s);
        EXPECT_EQ(column(documents::sizeGroups(t, g), u"goodno"_s), QStringList{QString::fromUtf16(c.group)});
    }
}

// Each of the four layouts loads and holds exactly ten rows a page: ten rows make one page, eleven two, twenty two.
TEST_F(ReturnPrint, EachLayoutLoadsAndHoldsTenRowsAPage)
{
    addReturnOf(u"R20"_s, 20);
    ReturnHost *host = openHost(u"R20"_s);
    engine::DataSession &s = *host->session();
    engine::Cursor &header = *s.cursor(u"outpback_v"_s);
    for (const QString &name : returns::returnPrintLayouts()) {
        const auto layout = framework::openLayout(name);
        ASSERT_TRUE(layout) << name.toStdString() << ui.texts().join(u' ').toStdString();
        const QChar format = QChar(char16_t(u'0' + returns::returnPrintLayouts().indexOf(name)));
        const documents::PrintRows all = returns::returnPrintRows(db(), header, *s.cursor(u"obitem_v"_s), format,
                                                                  documents::SizeGrouping::fromSettings(), false);
        for (const auto &[rows, pages] : std::vector<std::pair<size_t, size_t>>{{10, 1}, {11, 2}, {20, 2}}) {
            SCOPED_TRACE(name.toStdString() + " " + std::to_string(rows));
            documents::PrintRows t = all;
            t.rows.resize(rows, t.emptyRow());
            framework::ReportCall call;
            call.form = host;
            call.session = &s;
            call.values = returns::returnPrintValues(db(), header, false);
            call.alias = documents::makePrintTable(s, t, nullptr);
            ASSERT_FALSE(call.alias.isEmpty());
            const auto doc = framework::runLayout(call, *layout);
            ASSERT_TRUE(doc) << ui.texts().join(u'|').toStdString();
            EXPECT_EQ(doc->pages.size(), pages);
            documents::dropPrintTable(s, call.alias);
        }
    }
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
}

} // namespace
