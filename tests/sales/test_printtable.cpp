// The print table of the sales prints without a window: the layout and page size by print format, the page fill,
// the size grouping, the five-line print's remark rows, the layout variables and the batch's choice of documents.

#include "printfixture.h"

#include "engine/database.h"
#include "sales/batchreads.h"

namespace {

using namespace Qt::StringLiterals;
using doctest::dec;
using sales::PrintKind;

class PrintTableTest : public printtest::PrintTest
{
protected:
    // Stores headers as another program may have (past the windows' checks): `change` is "field = … WHERE …".
    void updateHeaders(const QString &change)
    {
        const QString outp = engine::Database::schemaFor(db().databaseOf(u"OUTP"_s)) + u".\"OUTP\""_s;
        QString error;
        ASSERT_TRUE(db().exec(u"UPDATE %1 SET %2"_s.arg(outp, change), {}, &error)) << error.toStdString();
    }
    documents::PrintRows rowsOf(const std::vector<Line> &l)
    {
        documents::PrintRows t;
        t.def = documents::printTableDef(db(), u"OPITEM"_s);
        for (const Line &line : l) {
            t.rows.push_back(t.emptyRow());
            t.set(t.rows.size() - 1, u"goodno"_s, line.goodno);
            t.set(t.rows.size() - 1, u"tradeqty"_s, dec(line.qty));
            t.set(t.rows.size() - 1, u"saleprice"_s, dec(line.price));
        }
        return t;
    }
    QStringList batch(const sales::BatchBounds &b)
    {
        QString error;
        const auto headers = sales::selectBatchHeaders(db(), b, &error);
        EXPECT_TRUE(headers) << error.toStdString();
        QStringList out;
        if (!headers)
            return out;
        sales::BatchReads reads(db(), headers, sales::PrintSettings::fromSettings(), false);
        for (bool more = reads.first(); more; more = reads.next())
            out << reads.tradeno().trimmed();
        return out;
    }
};

TEST_F(PrintTableTest, LayoutAndPageSizeByPrintFormat)
{
    struct Case
    {
        QChar ruling, format;
        int xpage;
        const char *single;
        int singlePage;
        int batchPage;
    } cases[] = {
        {u'0', u'0', 0, "rpoutfmt7", 10, 10},  {u'0', u'1', 0, "rpoutfmt7", 10, 10},
        {u'0', u'2', 0, "rpoutfmt8", 5, 5},    {u'0', u'3', 0, "rpoutfmts300", 10, 10},
        {u'0', u'4', 0, "rpoutfmta5", 0, 5},   {u'0', u'5', 0, "rpoutfmt7w", 10, 10},
        {u'0', u'6', 0, "rpoutfmt7", 10, 10},  {u'0', u'7', 0, "rpoutfmth2", 5, 5},
        {u'0', u'8', 0, "rpoutfmt9", 10, 0},   {u'0', u'9', 0, "rpoutfmta4", 0, 0},
        {u'1', u'9', 0, "rpoutfmta4", 0, 0},   {u'2', u'8', 0, "rpoutfmt7s", 10, 0},
        {u'2', u'0', 0, "rpoutfmt7s", 10, 10}, {u'0', u'0', 8, "rpoutfmt7", 8, 8},
        {u'0', u'6', 8, "rpoutfmt7", 8, 8},    {u'0', u'2', 8, "rpoutfmt8", 5, 5},
        {u'0', u'7', 8, "rpoutfmth2", 5, 5},   {u'0', u'3', 8, "rpoutfmts300", 8, 8},
    };
    for (const Case &c : cases) {
        sales::PrintSettings s;
        s.ruling = c.ruling;
        s.format = c.format;
        s.xpageLine = c.xpage;
        const std::string what = std::string(1, char(c.ruling.unicode())) + "/" + char(c.format.unicode());
        EXPECT_EQ(sales::printLayout(PrintKind::Single, s), QString::fromLatin1(c.single)) << what;
        EXPECT_EQ(sales::printLayout(PrintKind::Batch, s), QString::fromLatin1(c.single)) << what;
        EXPECT_EQ(sales::pageSize(PrintKind::Single, s), c.singlePage) << what;
        EXPECT_EQ(sales::pageSize(PrintKind::Batch, s), c.batchPage) << what;
        // The five-line print ignores the format.
        EXPECT_EQ(sales::printLayout(PrintKind::FiveLine, s), c.ruling == u'2' ? u"rpoutfmt7s"_s : u"rpoutfmt7"_s);
        EXPECT_EQ(sales::pageSize(PrintKind::FiveLine, s), 10) << what;
        EXPECT_EQ(sales::groupsSizes(PrintKind::Single, s), c.format == u'8');
        EXPECT_FALSE(sales::groupsSizes(PrintKind::Batch, s));
    }
    // Every shipped layout loads.
    ASSERT_EQ(sales::salesPrintLayouts().size(), 9);
    for (const QString &name : sales::salesPrintLayouts()) {
        report::LayoutError e;
        EXPECT_TRUE(report::loadLayout(m_program.filePath(u"rpt/"_s + name + u".json"_s), &e))
            << name.toStdString() << " " << e.text().toStdString();
    }
}

TEST_F(PrintTableTest, PageFillRoundsUpToFullPagesWithOneMarkerRow)
{
    struct Case
    {
        int lines, page, rows, marker; // marker: 1-based row of the marker, 0 none
    } cases[] = {{10, 10, 10, 0}, {11, 10, 20, 12}, {1, 5, 5, 2}, {0, 10, 0, 0},
                 {6, 5, 10, 7},   {16, 8, 16, 0},   {3, 0, 3, 0}, {9, 10, 10, 10}};
    for (const Case &c : cases) {
        documents::PrintRows t = rowsOf(lines(c.lines));
        documents::pageFill(t, c.page);
        ASSERT_EQ(int(t.rows.size()), c.rows) << c.lines << "/" << c.page;
        const QStringList goods = column(t, u"goodno"_s);
        EXPECT_EQ(int(goods.indexOf(documents::blankMarker())) + 1, c.marker) << c.lines << "/" << c.page;
        // After the marker every row is empty.
        for (int i = c.marker; c.marker && i < c.rows; ++i) {
            EXPECT_TRUE(goods.at(i).isEmpty());
            EXPECT_EQ(column(t, u"tradeqty"_s).at(i), u"0"_s);
        }
    }
}

TEST_F(PrintTableTest, SizeGroupingListsSizesInGoodsOrderPerGroupAndPrice)
{
    sales::PrintSettings s;
    s.format = u'8';
    s.groupBegin = 1;
    s.groupEnd = 4;
    s.sizeBegin = 5;
    s.sizeEnd = 5;
    s.priceDecimals = 2;
    documents::PrintRows t = rowsOf({{u"AB01S"_s, u"2"_s, u"20"_s},
                                     {u"AB01M"_s, u"3"_s, u"20"_s},
                                     {u"AB01L"_s, u"1"_s, u"20"_s},
                                     {u"AB01M"_s, u"4"_s, u"20"_s},
                                     {u"AB01S"_s, u"5"_s, u"100"_s},
                                     {u"CD02X"_s, u"1"_s, u"7"_s}});
    t.set(0, u"rem"_s, u"第一行"_s);
    const documents::PrintRows g = documents::sizeGroups(t, s);
    // Groups by code and the price as text: "AB01100.00" before "AB0120.00".
    EXPECT_EQ(column(g, u"goodno"_s), (QStringList{u"AB01"_s, u"AB01"_s, u"CD02"_s}));
    EXPECT_EQ(column(g, u"saleprice"_s), (QStringList{u"100"_s, u"20"_s, u"7"_s}));
    EXPECT_EQ(column(g, u"tradeqty"_s), (QStringList{u"5"_s, u"10"_s, u"1"_s}));
    EXPECT_EQ(column(g, u"rem"_s), (QStringList{u"S/5"_s, u"L/1,M/7,S/2"_s, u"X/1"_s}));

    // The Parts' example, and a size list cut to the field.
    s.qtyDecimals = 0;
    EXPECT_EQ(
        column(
            documents::sizeGroups(
                rowsOf({{u"AB01S"_s, u"2"_s, u"5"_s}, {u"AB01M"_s, u"3"_s, u"5"_s}, {u"AB01L"_s, u"1"_s, u"5"_s}}), s),
            u"rem"_s),
        QStringList{u"L/1,M/3,S/2"_s});
    std::vector<Line> many;
    for (int i = 0; i < 26; ++i)
        many.push_back({u"AB01"_s + QChar(u'A' + i), u"1234"_s, u"5"_s});
    const documents::PrintRows cut = documents::sizeGroups(rowsOf(many), s);
    ASSERT_EQ(cut.rows.size(), 1u);
    EXPECT_EQ(column(cut, u"rem"_s).at(0).size(), 60);
    EXPECT_TRUE(column(cut, u"rem"_s).at(0).startsWith(u"A/1234,B/1234,"_s));
    EXPECT_EQ(column(cut, u"tradeqty"_s).at(0), u"32084"_s);
}

TEST_F(PrintTableTest, DocumentTablesOfTheSalesWindowsPrints)
{
    setMark(348, u"01040505"_s, u'2');
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s,
            {{u"AB01S"_s, u"2"_s, u"30"_s},
             {u"AB01M"_s, u"3"_s, u"30"_s},
             {u"AB01L"_s, u"1"_s, u"30"_s},
             {u"G1"_s, u"4"_s, u"12.5"_s}});
    auto *host = openHost(u"A001"_s);
    engine::Cursor &header = *host->session()->cursor(u"outp_v"_s);
    engine::Cursor &lines = *host->session()->cursor(u"opitem_v"_s);
    sales::PrintSettings s = sales::PrintSettings::fromSettings();

    // Format '8': grouped, zero prices under 不印單價, filled to 10 and numbered over every row.
    s.format = u'8';
    documents::PrintRows t = sales::documentPrintRows(db(), header, lines, PrintKind::Single, s, true);
    ASSERT_EQ(t.rows.size(), 10u);
    EXPECT_EQ(column(t, u"goodno"_s).mid(0, 3), (QStringList{u"AB01"_s, u"G1"_s, documents::blankMarker()}));
    EXPECT_EQ(column(t, u"rem"_s).at(0), u"L/1,M/3,S/2"_s);
    EXPECT_EQ(column(t, u"goodname"_s).at(0), u"上衣S"_s);
    EXPECT_EQ(column(t, u"saleprice"_s).mid(0, 2), (QStringList{u"0"_s, u"0"_s}));
    EXPECT_EQ(column(t, u"line_no"_s).join(u','), u"1,2,3,4,5,6,7,8,9,10"_s);

    // Format '0': the window's lines as they are, the marker and empty rows to 10; prices kept.
    s.format = u'0';
    t = sales::documentPrintRows(db(), header, lines, PrintKind::Single, s, false);
    EXPECT_EQ(column(t, u"goodno"_s).mid(0, 5),
              (QStringList{u"AB01S"_s, u"AB01M"_s, u"AB01L"_s, u"G1"_s, documents::blankMarker()}));
    EXPECT_EQ(column(t, u"saleprice"_s).at(3), u"12.5"_s);
    EXPECT_EQ(t.rows.size(), 10u);

    // The five-line print: the remark over rows 3 to 5, bytes 1-20, 21-40 and 41-50.
    host->session()
        ->cursor(u"outp_v"_s)
        ->setValue(u"remark"_s, u"一二三四五六七八九十ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"_s);
    t = sales::documentPrintRows(db(), header, lines, PrintKind::FiveLine, s, false);
    EXPECT_EQ(column(t, u"rem"_s).mid(0, 6), (QStringList{u"備註1"_s, u"備註2"_s, u"一二三四五六七八九十"_s,
                                                          u"ABCDEFGHIJKLMNOPQRST"_s, u"UVWXYZ0123"_s, QString()}));
    EXPECT_EQ(column(t, u"goodno"_s).at(3), u"G1"_s);
    EXPECT_EQ(column(t, u"goodno"_s).at(4), documents::blankMarker());
}

TEST_F(PrintTableTest, AFiveLinePrintWithoutLinesStillCarriesTheRemark)
{
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, {}, {{u"remark"_s, u"只有備註"_s}});
    auto *host = openHost(u"A001"_s);
    const documents::PrintRows t =
        sales::documentPrintRows(db(), *host->session()->cursor(u"outp_v"_s), *host->session()->cursor(u"opitem_v"_s),
                                 PrintKind::FiveLine, sales::PrintSettings::fromSettings(), false);
    ASSERT_EQ(t.rows.size(), 10u);
    EXPECT_EQ(column(t, u"goodno"_s).at(0), documents::blankMarker());
    EXPECT_EQ(column(t, u"rem"_s).mid(0, 4), (QStringList{QString(), QString(), u"只有備註"_s, QString()}));
}

TEST_F(PrintTableTest, LayoutVariablesOfTheHeaderCustomerSalespersonAndFooter)
{
    setMark(41, u"ISO-S-01"_s, u'2');
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(1), {{u"udfkey2"_s, u"自訂二"_s}});
    addSale(u"A002"_s, u"C404"_s, QDate(2026, 3, 2), u"W1"_s, lines(1),
            {{u"salesno"_s, u"S99"_s}, {u"signo"_s, u"99"_s}});
    engine::DataSession session(db());
    engine::TableCursor *outp = session.useTable(u"OUTP"_s);
    outp->setOrder(u"outpn"_s);
    sales::PrintLookups lookups(db());
    sales::PrintSettings s = sales::PrintSettings::fromSettings();
    auto text = [](const QVariantMap &v, const char *name) {
        const QVariant x = v.value(QString::fromLatin1(name));
        if (x.metaType() == QMetaType::fromType<engine::Decimal>())
            return x.value<engine::Decimal>().toString();
        return x.toString();
    };

    ASSERT_TRUE(outp->seek({u"A001"_s}));
    s.format = u'1';
    QVariantMap v = lookups.variables(*outp, PrintKind::Single, s, false);
    EXPECT_EQ(text(v, "cTradeno").trimmed(), u"A001"_s);
    EXPECT_EQ(v.value(u"dTradedate"_s).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(text(v, "cIdno"), u"12345678"_s);
    EXPECT_EQ(text(v, "cCtmname").trimmed(), u"甲商行"_s);
    EXPECT_EQ(text(v, "cAttention").trimmed(), u"王經理"_s);
    EXPECT_EQ(text(v, "cSalesname").trimmed(), u"李業務"_s);
    EXPECT_EQ(text(v, "cLine_1").trimmed(), u"貨物簽收後概不退換"_s);
    EXPECT_EQ(text(v, "cLine_8").trimmed(), u"第八行"_s);
    EXPECT_EQ(text(v, "cCapprice"), u"壹仟參佰陸拾壹圓整"_s);
    EXPECT_EQ(text(v, "nAmount"), u"1296.000"_s);
    EXPECT_EQ(text(v, "cUdfkey2").trimmed(), u"自訂二"_s);
    EXPECT_EQ(text(v, "OIsod"), u"ISO-S-01000000000000"_s);
    EXPECT_EQ(v.value(u"nTotpage"_s).toInt(), -1);

    // 不印單價: amount and tax 0, no amount in words, the cost total kept. Format '0': no footer lines.
    s.format = u'0';
    v = lookups.variables(*outp, PrintKind::Single, s, true);
    EXPECT_EQ(text(v, "nAmount"), u"0"_s);
    EXPECT_EQ(text(v, "nTax"), u"0"_s);
    EXPECT_EQ(text(v, "cCapprice"), QString());
    EXPECT_EQ(text(v, "nTcostamt"), u"800.0000"_s);
    EXPECT_EQ(text(v, "cLine_1"), QString(30, u' '));

    // A customer, salesperson and footer not on file leave their blanks.
    ASSERT_TRUE(outp->seek({u"A002"_s}));
    s.format = u'1';
    v = lookups.variables(*outp, PrintKind::Single, s, false);
    EXPECT_EQ(text(v, "cIdno"), QString(8, u' '));
    EXPECT_EQ(text(v, "cCtmname"), QString());
    EXPECT_EQ(text(v, "cTel"), QString(20, u' '));
    EXPECT_EQ(text(v, "cPlaceno"), QString(10, u' '));
    EXPECT_EQ(text(v, "cSalesname"), QString(10, u' '));
    EXPECT_EQ(text(v, "cLine_3"), QString(30, u' '));

    // The five-line print and the batch leave out what they do not fill.
    v = lookups.variables(*outp, PrintKind::FiveLine, s, true);
    EXPECT_EQ(text(v, "cSalesname"), QString());
    EXPECT_FALSE(v.contains(u"nTaxmark"_s) || v.contains(u"nTcostamt"_s) || v.contains(u"cUdfkey1"_s));
    EXPECT_EQ(text(v, "nAmount"), u"1296.000"_s) << "no 不印單價 in the five-line print";
    v = lookups.variables(*outp, PrintKind::Batch, s, false);
    EXPECT_TRUE(v.contains(u"nTaxmark"_s));
    EXPECT_FALSE(v.contains(u"cUdfkey1"_s) || v.contains(u"cCtmpo"_s));
}

// The variable maps of a run: each the base with its document's values set in turn, whether its names are the ones
// of the document before (put in by their places), other ones (found by name), or one name set twice (the later
// holds); a map handed out earlier stays as it was.
TEST(VariableMaps, EachMapIsTheBaseWithItsDocumentsValuesSetInTurn)
{
    const QVariantMap base{{u"a"_s, 1}, {u"c"_s, 3}, {u"e"_s, 5}, {u"g"_s, 7}};
    const std::vector<sales::VariableValues> documents{
        {{u"b"_s, 20}, {u"e"_s, 50}, {u"a"_s, 10}},
        {{u"b"_s, 21}, {u"e"_s, 51}, {u"a"_s, 11}},
        {{u"b"_s, 22}, {u"e"_s, 52}, {u"a"_s, 12}},
        {{u"z"_s, 1}, {u"b"_s, 23}},
        {{u"b"_s, 24}, {u"e"_s, 53}, {u"a"_s, 13}},
        {{u"b"_s, 25}, {u"e"_s, 54}, {u"a"_s, 14}},
        {{u"b"_s, 29}, {u"c"_s, 30}, {u"a"_s, 15}},
        {{u"g"_s, 70}, {u"b"_s, 26}, {u"g"_s, 71}, {u"a"_s, u"x"_s}},
        {{u"g"_s, 72}, {u"b"_s, 27}, {u"g"_s, 73}, {u"a"_s, u"y"_s}},
        {{u"g"_s, 74}, {u"b"_s, 28}, {u"g"_s, 75}, {u"a"_s, u"z"_s}},
        {},
        {},
    };
    sales::VariableMaps maps(base);
    std::vector<QVariantMap> got, want;
    for (const sales::VariableValues &values : documents) {
        want.push_back(base);
        for (const auto &[name, value] : values)
            want.back()[name] = value;
        got.push_back(maps.of(values));
    }
    for (size_t d = 0; d < documents.size(); ++d)
        EXPECT_EQ(got[d], want[d]) << "document " << d;
}

TEST_F(PrintTableTest, BatchSelectionByBoundsAndWarehouseInNumberOrder)
{
    addSale(u"A003"_s, u"C002"_s, QDate(2026, 3, 3), u"W2"_s, lines(1));
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(1));
    addSale(u"A002"_s, u"C001"_s, QDate(2026, 3, 2), u"W2"_s, lines(1));
    addSale(u"A004"_s, u"C002"_s, QDate(2026, 3, 4), u"W1"_s, lines(1));
    addSale(u"A9%_"_s, u"C002"_s, QDate(2026, 3, 4), u"W%"_s, lines(1));
    const QStringList all{u"A001"_s, u"A002"_s, u"A003"_s, u"A004"_s, u"A9%_"_s};
    struct Case
    {
        sales::BatchBounds bounds;
        QStringList expected;
    } cases[] = {
        {{}, all},
        {{{}, QDate(2026, 3, 4), {}, u"A9%_"_s, {}, u"C002"_s, {}}, all},
        {{QDate(2026, 3, 2), QDate(2026, 3, 3), {}, {}, {}, {}, {}}, {u"A002"_s, u"A003"_s}},
        {{{}, {}, u"A002"_s, u"A003"_s, {}, {}, {}}, {u"A002"_s, u"A003"_s}},
        {{{}, {}, u"A003"_s, u"A002"_s, {}, {}, {}}, {}},
        {{{}, {}, {}, {}, u"C001"_s, u"C001"_s, {}}, {u"A001"_s, u"A002"_s}},
        {{{}, {}, {}, {}, {}, {}, u"W1"_s}, {u"A001"_s, u"A004"_s}},
        {{{}, {}, u"A002"_s, {}, {}, {}, u"W1"_s}, {u"A004"_s}},
        // A typed wildcard matches only itself.
        {{{}, {}, {}, {}, {}, {}, u"W%"_s}, {u"A9%_"_s}},
        {{{}, {}, {}, {}, {}, {}, u"W"_s}, {}},
        {{{}, {}, u"A9%"_s, u"A9%_"_s, {}, {}, {}}, {u"A9%_"_s}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(batch(cases[i].bounds), cases[i].expected) << "case " << i;
}

// The batch's headers hold the fields its print reads of a header: the variables the batch makes of each are those
// its print makes of the stored header, in a format with a footer and one without, with and without 不印單價, every
// field the variables read set to something of its own.
TEST_F(PrintTableTest, BatchHeadersHoldWhatThePrintsReadOfTheStoredHeader)
{
    QVariantMap every{{u"recpno"_s, u"R-01"_s},      {u"addresss"_s, u"台中市"_s},
                      {u"curtype"_s, u"NT"_s},       {u"monthsec"_s, u"2"_s},
                      {u"payment"_s, u"月結"_s},     {u"sender"_s, u"陳"_s},
                      {u"sendtype"_s, u"快遞"_s},    {u"taxmark"_s, 2},
                      {u"costamt"_s, dec(u"12.5"_s)}};
    for (int i = 1; i <= 5; ++i)
        every.insert(u"udfkey%1"_s.arg(i), u"自訂%1"_s.arg(i));
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(1), every);
    addSale(u"A002"_s, u"C404"_s, QDate(2026, 3, 2), u"W2"_s, {}, {{u"salesno"_s, u"S99"_s}, {u"signo"_s, u"99"_s}});
    engine::DataSession session(db());
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    for (const sales::FieldVariable &v : sales::headerVariables(PrintKind::Batch))
        EXPECT_GE(headers->field(v.field), 0) << v.field.toStdString();
    engine::TableCursor *outp = session.useTable(u"OUTP"_s);
    outp->setOrder(u"outpn"_s);
    sales::PrintLookups lookups(db());
    for (const QChar format : {u'0', u'1'})
        for (const bool noPrices : {false, true}) {
            sales::PrintSettings s = sales::PrintSettings::fromSettings();
            s.format = format;
            sales::BatchReads reads(db(), headers, s, noPrices);
            int documents = 0;
            for (bool more = reads.first(); more; more = reads.next(), ++documents) {
                ASSERT_TRUE(outp->seek({reads.tradeno()}));
                const QVariantMap want = lookups.variables(*outp, PrintKind::Batch, s, noPrices);
                EXPECT_EQ(reads.variables(), want) << "document " << documents << " format " << char(format.unicode())
                                                   << (noPrices ? " no prices" : "");
                if (documents == 0) {
                    for (const QString &name : {u"cRecpno"_s, u"cSender"_s, u"cRemark"_s, u"cAddresss"_s, u"cCurtype"_s,
                                                u"cMonthsec"_s, u"cPayment"_s, u"cSendtype"_s})
                        EXPECT_FALSE(want.value(name).toString().trimmed().isEmpty()) << name.toStdString();
                }
            }
            EXPECT_EQ(documents, 2);
        }
}

TEST_F(PrintTableTest, BatchLinesPrintInLineNumberOrderWithTheTaxKind)
{
    // The third line was inserted while editing: stored last, numbered between the others.
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s,
            {{u"G1"_s, u"1"_s, u"10"_s, 1}, {u"G2"_s, u"2"_s, u"20"_s, 3}, {u"AB01S"_s, u"3"_s, u"30"_s, 2}},
            {{u"taxmark"_s, 2}});
    engine::DataSession session(db());
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    sales::PrintSettings s;
    s.format = u'4';
    sales::BatchReads reads(db(), headers, s, true);
    ASSERT_TRUE(reads.first());
    const documents::PrintRows t = reads.rows();
    EXPECT_EQ(column(t, u"goodno"_s), (QStringList{u"G1"_s, u"AB01S"_s, u"G2"_s, documents::blankMarker(), QString()}));
    EXPECT_EQ(column(t, u"taxmark"_s).mid(0, 3), (QStringList{u"2"_s, u"2"_s, u"2"_s}));
    EXPECT_EQ(column(t, u"saleprice"_s).mid(0, 3), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
    // Format '8' in the batch: the lines as they are, no grouping, no fill.
    s.format = u'8';
    sales::BatchReads grouped(db(), headers, s, false);
    ASSERT_TRUE(grouped.first());
    EXPECT_EQ(column(grouped.rows(), u"goodno"_s), (QStringList{u"G1"_s, u"AB01S"_s, u"G2"_s}));
}

// The batch reads its documents' lines and looked-up rows a run at a time; each document gets what its own reads
// give: its stored lines, the first row of its customer's code,
// blanks for a code not on file, and the footer only when the format prints one. Runs of two documents, so the
// batch crosses runs, starts one in the middle and goes back to an earlier one.
TEST_F(PrintTableTest, BatchReadsGiveEveryDocumentWhatItsOwnReadsGive)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"第二筆甲"_s}});
    add(u"SALES"_s, {{u"salesno"_s, u"S02"_s}, {u"salesname"_s, u"張業務"_s}});
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(3));
    addSale(u"A002"_s, u"C404"_s, QDate(2026, 3, 2), u"W1"_s, {}, {{u"salesno"_s, u"S99"_s}, {u"signo"_s, u"99"_s}});
    addSale(u"A003"_s, u"C002"_s, QDate(2026, 3, 3), u"W1"_s, {{u"AB01S"_s, u"2"_s, u"30"_s}},
            {{u"salesno"_s, u"S02"_s}, {u"taxmark"_s, 2}});
    addSale(u"A005"_s, u"C001"_s, QDate(2026, 3, 3), u"W1"_s, lines(2), {{u"taxmark"_s, 3}});
    addSale(u"A004"_s, u""_s, QDate(2026, 3, 4), u"W1"_s, lines(12), {{u"salesno"_s, u""_s}});
    // A customer's code stored with trailing blanks (by another program) is its code all the same.
    const QString outp = engine::Database::schemaFor(db().databaseOf(u"OUTP"_s)) + u".\"OUTP\""_s;
    QString error;
    ASSERT_TRUE(db().exec(u"UPDATE %1 SET ctmno = 'C001   ' WHERE ctmno = 'C001'"_s.arg(outp), {}, &error))
        << error.toStdString();
    engine::DataSession session(db());
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    engine::TableCursor *h = headersByNumber(session);
    sales::PrintLookups lookups(db());
    for (const QChar format : {u'0', u'1'}) {
        for (const bool noPrices : {false, true}) {
            sales::PrintSettings s = sales::PrintSettings::fromSettings();
            s.format = format;
            sales::BatchReads reads(db(), headers, s, noPrices, 2);
            // The documents' places in the batch and their stored headers' rows.
            std::vector<qint64> order, stored;
            for (bool more = h->first(); more && !h->eof(); more = h->next()) {
                order.push_back(qint64(order.size()) + 1);
                stored.push_back(h->recno());
            }
            ASSERT_EQ(order.size(), 5u);
            // The batch's own walk goes through the same rows, across its runs.
            std::vector<qint64> walked;
            for (bool more = reads.first(); more; more = reads.next())
                walked.push_back(reads.recno());
            EXPECT_EQ(walked, order);
            EXPECT_FALSE(reads.next());
            // The middle first, then every document in order, then back to the first.
            order.insert(order.begin(), order[2]);
            order.push_back(order[1]);
            for (const qint64 recno : order) {
                ASSERT_TRUE(h->go(stored[size_t(recno - 1)]));
                ASSERT_TRUE(reads.go(recno));
                const std::string what = h->text(u"tradeno"_s).toStdString() + " recno " + std::to_string(recno) +
                                         " format " + char(format.unicode()) + (noPrices ? " no prices" : "");
                const QString no = h->text(u"tradeno"_s).trimmed();
                const documents::PrintRows rows = reads.rows();
                const QVariantMap values = reads.variables();
                EXPECT_TRUE(reads.error().isEmpty()) << reads.error().toStdString();
                EXPECT_EQ(reads.recno(), recno) << what;
                EXPECT_EQ(reads.tradeno(), h->value(u"tradeno"_s).toString()) << what;
                EXPECT_EQ(values, lookups.variables(*h, PrintKind::Batch, s, noPrices)) << what;
                // The lines as storedLines reads them, with the header's tax kind and the batch's fill.
                documents::PrintRows want = documents::storedLines(db(), u"OPITEM"_s, u"tradeno"_s, no,
                                                                   {{u"taxmark"_s, engine::FieldType::Numeric, 1, 0}},
                                                                   {{u"taxmark"_s, h->value(u"taxmark"_s)}});
                if (noPrices)
                    documents::zeroPrices(want);
                documents::pageFill(want, sales::pageSize(PrintKind::Batch, s));
                EXPECT_EQ(rows.rows, want.rows) << what;
                EXPECT_EQ(rows.def.fields.size(), want.def.fields.size()) << what;
                // Asked again, the document gets the same lines (a run hands each document's lines over once).
                EXPECT_EQ(reads.rows().rows, want.rows) << what << " asked again";
                EXPECT_EQ(reads.variables(), values) << what << " asked again";
            }
        }
    }
    // What the set reads found, in the variables.
    sales::PrintSettings s = sales::PrintSettings::fromSettings();
    s.format = u'1';
    sales::BatchReads reads(db(), headers, s, false);
    ASSERT_TRUE(reads.first());
    EXPECT_EQ(reads.variables().value(u"cCtmname"_s).toString().trimmed(), u"甲商行"_s);
    EXPECT_EQ(reads.variables().value(u"cLine_1"_s).toString().trimmed(), u"貨物簽收後概不退換"_s);
    ASSERT_TRUE(reads.next());
    EXPECT_EQ(reads.variables().value(u"cCtmname"_s).toString(), QString());
    EXPECT_EQ(reads.variables().value(u"cSalesname"_s).toString(), QString(10, u' '));
    EXPECT_EQ(column(reads.rows(), u"goodno"_s), QStringList());
}

// The batch prints the headers as they were when it chose them: a header another workstation edits, deletes or adds
// between the choice and the run prints as chosen, deleted or not at all; the lines are read with each run, as stored
// then.
TEST_F(PrintTableTest, TheBatchPrintsTheHeadersAsTheyWereWhenChosen)
{
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s, lines(2));
    addSale(u"A002"_s, u"C001"_s, QDate(2026, 3, 2), u"W1"_s, lines(1), {{u"remark"_s, u"原備註"_s}});
    addSale(u"A003"_s, u"C002"_s, QDate(2026, 3, 3), u"W1"_s, lines(3));
    addSale(u"A004"_s, u"C002"_s, QDate(2026, 3, 4), u"W1"_s, lines(1));
    sales::PrintSettings s = sales::PrintSettings::fromSettings();
    s.format = u'1';
    // Each stored header's variables, by number, before anything changes.
    engine::DataSession session(db());
    engine::TableCursor *outp = session.useTable(u"OUTP"_s);
    outp->setOrder(u"outpn"_s);
    sales::PrintLookups lookups(db());
    QStringList numbers;
    std::vector<QVariantMap> want;
    for (bool more = outp->first(); more && !outp->eof(); more = outp->next()) {
        numbers << outp->text(u"tradeno"_s).trimmed();
        want.push_back(lookups.variables(*outp, PrintKind::Batch, s, false));
    }
    ASSERT_EQ(numbers.size(), 4);
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    {
        // Another workstation, after the choice: A002 edited, A003 deleted with its lines, A0025 added, a line of A001
        // changed.
        auto other = m_folder.openAnother();
        const auto table = [&](const QString &name) {
            return engine::Database::schemaFor(other->databaseOf(name)) + u".\""_s + name + u'"';
        };
        for (const QString &sql :
             {u"UPDATE %1 SET remark = '改過', amount = 99900, ctmno = 'C002', tradedate = '2026-04-01' "
              u"WHERE tradeno = 'A002'"_s.arg(table(u"OUTP"_s)),
              u"DELETE FROM %1 WHERE tradeno = 'A003'"_s.arg(table(u"OUTP"_s)),
              u"DELETE FROM %1 WHERE tradeno = 'A003'"_s.arg(table(u"OPITEM"_s)),
              u"INSERT INTO %1 (tradeno, ctmno, stno) VALUES ('A0025', 'C001', 'W1')"_s.arg(table(u"OUTP"_s)),
              u"INSERT INTO %1 (tradeno, line_no, goodno) VALUES ('A0025', 1, 'G2')"_s.arg(table(u"OPITEM"_s)),
              u"UPDATE %1 SET goodno = 'AB01M' WHERE tradeno = 'A001' AND goodno = 'G2'"_s.arg(table(u"OPITEM"_s))})
            ASSERT_TRUE(other->exec(sql)) << sql.toStdString();
    }
    for (const qint64 run : {1, 3, 256}) {
        sales::BatchReads reads(db(), headers, s, false, run);
        QStringList walked;
        std::vector<QStringList> goods;
        for (bool more = reads.first(); more; more = reads.next()) {
            const qsizetype at = walked.size();
            walked << reads.tradeno().trimmed();
            ASSERT_LT(at, want.size());
            EXPECT_EQ(reads.variables(), want[size_t(at)]) << walked.back().toStdString() << ", runs of " << run;
            goods.push_back(column(reads.rows(), u"goodno"_s).mid(0, reads.stored().lines.size()));
        }
        EXPECT_TRUE(reads.error().isEmpty()) << reads.error().toStdString();
        EXPECT_EQ(walked, numbers) << "runs of " << run;
        const std::vector<QStringList> lines{{u"G1"_s, u"AB01M"_s}, {u"G1"_s}, {}, {u"G1"_s}}; // as stored at the run
        EXPECT_EQ(goods, lines) << "runs of " << run;
    }
}

// The batch's one map of variables is written in place while nobody holds the document before's, and copied when
// someone does: holding every other document's map, each held map keeps its own document's values, and the
// customers and salespeople that come back (a code in two stored forms among them) give their own fields.
TEST_F(PrintTableTest, BatchVariablesHeldOrLetGoKeepEachDocumentsValues)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"第二筆甲"_s}});
    add(u"SALES"_s, {{u"salesno"_s, u"S02"_s}, {u"salesname"_s, u"張業務"_s}});
    const QString customers[] = {u"C001"_s, u"C002"_s, u"C001"_s, u"C404"_s, u"C002"_s, u"C001"_s, u""_s, u"C002"_s};
    for (int i = 0; i < 8; ++i)
        addSale(u"B%1"_s.arg(i + 1, 3, 10, QChar(u'0')), customers[i], QDate(2026, 4, 1 + i), u"W1"_s, lines(1 + i % 3),
                {{u"salesno"_s, i % 2 ? u"S02"_s : u"S01"_s}, {u"taxmark"_s, 1 + i % 3}});
    ASSERT_NO_FATAL_FAILURE(updateHeaders(u"ctmno = 'C001  ' WHERE tradeno = 'B003'"_s));
    engine::DataSession session(db());
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    sales::PrintLookups lookups(db());
    engine::Cursor *h = headersByNumber(session);
    for (const bool noPrices : {false, true}) {
        sales::PrintSettings s = sales::PrintSettings::fromSettings();
        s.format = u'1';
        sales::BatchReads reads(db(), headers, s, noPrices, 3);
        std::vector<std::pair<QVariantMap, QVariantMap>> held; // got, wanted
        int at = 0;
        bool more = h->first();
        for (bool walking = reads.first(); walking; walking = reads.next(), more = h->next(), ++at) {
            ASSERT_TRUE(more && !h->eof());
            const QVariantMap want = lookups.variables(*h, PrintKind::Batch, s, noPrices);
            if (at % 2 == 0) {
                held.emplace_back(reads.variables(), want);
            } else {
                EXPECT_EQ(reads.variables(), want) << "document " << at << (noPrices ? " no prices" : "");
            }
        }
        EXPECT_EQ(at, 8);
        for (size_t i = 0; i < held.size(); ++i)
            EXPECT_EQ(held[i].first, held[i].second) << "held document " << 2 * i << (noPrices ? " no prices" : "");
    }
}

} // namespace
