/*
 * Runs report::SheetWriter over small cursors and reads the finished workbook back out of its zip,
 * so the checks see the stored cells and not the writer's own state. A variable map carries the
 * settings both ways: each test fills it before eprint, and the writer leaves nRow, nCounter and a
 * cleared cEndprg in it. Tests that need rows of their own pass a hook, which calls listdata on
 * the same writer while eprint is still running. As headings shift the rows, such tests count back
 * from nRow to find what the hook wrote.
 */
#include "reportfixture.h"

#include "report/sheetwriter.h"
#include "runtime/dates.h"
#include "runtime/settings.h"
#include "support/fakemessageui.h"

#include <QRegularExpression>

using namespace rpttest;

namespace {

// The values of the cells of a sheet row, by cell reference ("C5" → "2"); shared strings resolved.
QMap<QString, QString> cells(const QString &sheet, const QString &strings)
{
    // Position in this list is the index that cells refer to, so the items must be collected in
    // file order.
    QStringList shared;
    static const QRegularExpression si(u"<si><t[^>]*>([^<]*)</t></si>"_s);
    for (auto it = si.globalMatch(strings); it.hasNext();)
        shared << it.next().captured(1);
    QMap<QString, QString> out;
    // Accepts a self-closed cell, an open and closed cell without a value, and one with a value.
    // The first two go into the map with an empty string, so contains() tells a formatted empty
    // cell from an absent one, which value() cannot.
    static const QRegularExpression c(u"<c r=\"([A-Z]+[0-9]+)\"([^>/]*)(?:/>|>(?:<v>([^<]*)</v>)?</c>)"_s);
    for (auto it = c.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        const QString v = m.captured(3);
        // A cell of type "s" stores an index into the shared strings, while other cells store
        // their value directly.
        out.insert(m.captured(1), m.captured(2).contains(u"t=\"s\""_s) ? shared.value(v.toInt()) : v);
    }
    return out;
}

} // namespace

class SheetWriterTest : public ReportFixture
{
protected:
    // Settings common to the tests: one head line, one content line, and the descriptors numbered
    // from 1, so two descriptors become cFldtype1 and cFldtype2 with nFieldn 2. Tests override
    // single entries afterwards, before eprint reads the map.
    QVariantMap vars(const QStringList &descriptors)
    {
        QVariantMap v{{u"nFieldn"_s, int(descriptors.size())},
                      {u"cFunction"_s, u"銷貨統計表"_s},
                      {u"nMidcol"_s, 2},
                      {u"nHeadline"_s, 1},
                      {u"cHead1"_s, u"!期間:三月"_s},
                      {u"nContentline"_s, 1},
                      {u"nLinetype"_s, 3}};
        for (int i = 0; i < descriptors.size(); ++i)
            v.insert(u"cFldtype%1"_s.arg(i + 1), descriptors.at(i));
        return v;
    }
    testsupport::ScopedMessageUi ui;
};

TEST_F(SheetWriterTest, SumsAreRoundedPerRowBeforeTheyAreAdded)
{
    // Adding the raw amounts gives 2.008, which rounds to 2.01; rounding each to two decimals
    // first gives 1.00 + 1.00 = 2.00. The data cell C6 still keeps the unrounded 1.004.
    engine::TableCursor *c =
        lines({{u"C001"_s, u"甲"_s, u"a"_s, u"1.004"_s}, {u"C001"_s, u"甲"_s, u"b"_s, u"1.004"_s}});
    QVariantMap v = vars(
        {u"C,0,0010,11,11,00,客戶,ctmno"_s, u"C,0,0020,21,11,00,品名,goodname"_s, u"S,2,0012,11,11,00,金額,amount"_s});
    // A star asks for the writer's own totals row, where a name such as "end" in a later test is
    // handed to the hook.
    v.insert(u"cEndprg"_s, u"*"_s);
    report::SheetWriter w(c, &v);
    const QString file = dir() + u"/s.xlsx"_s;
    QString error;
    ASSERT_TRUE(w.eprint(file, &error)) << error.toStdString();
    // Rows: company title, date line (no address), title line, the head line, captions (5), two data rows, the
    // total (8).
    const auto sheet = cells(sheetXml(file), sharedStrings(file));
    EXPECT_EQ(sheet.value(u"A2"_s), u"列印日期:0114.03.07/頁次:1"_s);
    EXPECT_EQ(sheet.value(u"B3"_s), u"銷貨統計表"_s);
    EXPECT_EQ(sheet.value(u"A4"_s), u"期間:三月"_s);
    EXPECT_EQ(sheet.value(u"C5"_s), u"金額"_s);
    EXPECT_EQ(sheet.value(u"C6"_s), u"1.004"_s);
    EXPECT_EQ(sheet.value(u"A8"_s), u"總計:共   2 筆"_s);
    EXPECT_EQ(sheet.value(u"C8"_s), u"2"_s); // 1.00 + 1.00, not 2.01
    EXPECT_EQ(w.columns().at(2).totsum.toString(2), u"2.00"_s);
    EXPECT_EQ(v.value(u"nCounter"_s).toInt(), 2);
    EXPECT_EQ(v.value(u"cEndprg"_s).toString(), QString()); // hook names are cleared at the end
}

TEST_F(SheetWriterTest, GroupsBlankTheirColumnAndEndWithSubtotals)
{
    engine::TableCursor *c = lines({{u"C001"_s, u"甲"_s, u"a"_s, u"1"_s},
                                    {u"C001"_s, u"甲"_s, u"b"_s, u"2"_s},
                                    {u"C002"_s, u"乙"_s, u"c"_s, u"4"_s},
                                    {u"C003"_s, u"丙"_s, u"d"_s, u"8"_s}});
    QVariantMap v = vars(
        {u"C,0,0010,11,11,00,客戶,ctmno"_s, u"C,0,0020,21,11,00,品名,goodname"_s, u"S,0,0012,11,11,00,金額,amount"_s});
    v.insert(u"cSubmark"_s, u"1"_s);
    v.insert(u"cSubtotprg"_s, u"*"_s);
    v.insert(u"cEndprg"_s, u"*"_s);
    // The row that meets this condition ends the run before it is written or counted. The total is
    // therefore 1 + 2 + 4 = 7 over 3 rows, and the open group C002 still gets its subtotal first.
    v.insert(u"cEndstatus"_s, u"ctmno == 'C003'"_s);
    report::SheetWriter w(c, &v);
    const QString file = dir() + u"/g.xlsx"_s;
    ASSERT_TRUE(w.eprint(file));
    const auto sheet = cells(sheetXml(file), sharedStrings(file));
    // 6 C001 a 1 | 7 (blank) b 2 | 8 subtotal 3 | 9 C002 c 4 | 10 subtotal 4 | 11 total 7 (C003 stopped).
    EXPECT_EQ(sheet.value(u"A6"_s), u"C001"_s);
    EXPECT_EQ(sheet.value(u"A7"_s), QString());
    EXPECT_EQ(sheet.value(u"B7"_s), u"b"_s);
    EXPECT_EQ(sheet.value(u"B8"_s), u"小計:共   2 筆"_s);
    EXPECT_EQ(sheet.value(u"C8"_s), u"3"_s);
    EXPECT_EQ(sheet.value(u"A9"_s), u"C002"_s);
    EXPECT_EQ(sheet.value(u"C10"_s), u"4"_s);
    EXPECT_EQ(sheet.value(u"A11"_s), u"總計:共   3 筆"_s);
    EXPECT_EQ(sheet.value(u"C11"_s), u"7"_s);
    EXPECT_FALSE(sheet.contains(u"A12"_s));
}

TEST_F(SheetWriterTest, AMalformedDescriptorShowsItAndWritesNothing)
{
    engine::TableCursor *c = lines({{u"C001"_s, u"甲"_s, u"a"_s, u"1"_s}});
    // The second descriptor has six parts where a good one has eight. The first is well formed, so
    // the message must quote the second.
    QVariantMap v = vars({u"C,0,0010,11,11,00,客戶,ctmno"_s, u"S,2,0012,11,11,金額"_s});
    report::SheetWriter w(c, &v);
    const QString file = dir() + u"/bad.xlsx"_s;
    EXPECT_FALSE(w.eprint(file));
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.texts().at(0), u"W欄位設定格式錯誤!S,2,0012,11,11,金額"_s);
}

TEST_F(SheetWriterTest, RowTextCellsFollowTheirGrammar)
{
    engine::TableCursor *c = lines({{u"C001"_s, u"甲"_s, u"a"_s, u"5"_s}});
    QVariantMap v = vars({u"C,0,0010,11,11,00,A,ctmno"_s});
    v.insert(u"nContentline"_s, 0);
    v.insert(u"nHeadline"_s, -1);
    const QString file = dir() + u"/cells.xlsx"_s;
    // Hooks build their own rows: one row of every cell kind, then a row ended by an empty cell.
    v.insert(u"cEndprg"_s, u"end"_s);
    // The lambda refers to the writer being constructed here, so it must not be called before the
    // constructor has finished; eprint calls it later.
    report::SheetWriter hooked(c, &v, [&](const QString &program) {
        EXPECT_EQ(program, u"end"_s);
        // Cells stand between # signs. "$12.50" becomes the number 12.5, "@0012" stays text and
        // keeps its zeros, and "amount * 2" is evaluated as an expression, giving 0 and not 10
        // because the data rows are already used up.
        hooked.listdata(5, u"#11,10,$12.50#11,10,@0012#@#11,10,NULL#11,10,amount * 2#"_s, 3);
        // The empty cell between the two # signs ends the row, so 丙 never reaches column C.
        hooked.listdata(3, u"#11,10,@甲##11,10,@丙#"_s, 1);
        return true;
    });
    ASSERT_TRUE(hooked.eprint(file));
    const auto sheet = cells(sheetXml(file), sharedStrings(file));
    const int r = v.value(u"nRow"_s).toInt() - 2; // the hook's first row
    EXPECT_EQ(sheet.value(u"A%1"_s.arg(r)), u"12.5"_s);
    EXPECT_EQ(sheet.value(u"B%1"_s.arg(r)), u"0012"_s);
    EXPECT_TRUE(sheet.contains(u"C%1"_s.arg(r)));    // "@": bordered, empty
    EXPECT_EQ(sheet.value(u"E%1"_s.arg(r)), u"0"_s); // the cursor is at its end: the empty amount
    EXPECT_EQ(sheet.value(u"F%1"_s.arg(r)), u" "_s); // the blank right of the last column
    EXPECT_EQ(sheet.value(u"A%1"_s.arg(r + 1)), u"甲"_s);
    EXPECT_FALSE(sheet.contains(u"C%1"_s.arg(r + 1)));
}

// A date cell ("!" and the date) is read in the date format of the settings: 7 March 2025 is the sheet's day 45723.
TEST_F(SheetWriterTest, DateCellsAreReadInEachDateFormat)
{
    for (const QString &format : {u"0"_s, u"1"_s, u"2"_s, u"3"_s}) {
        SCOPED_TRACE(format.toStdString());
        // The format must be set before dtoc makes the text, so that the writer reads the date by
        // the same setting that produced it.
        runtime::Settings::instance().setMark(u'1', 31, 1, format);
        engine::TableCursor *c = lines({{u"C001"_s, u"甲"_s, u"a"_s, u"5"_s}}, u"rows"_s + format);
        QVariantMap v = vars({u"C,0,0010,11,11,00,A,ctmno"_s});
        v.insert(u"nContentline"_s, 0);
        v.insert(u"nHeadline"_s, -1);
        v.insert(u"cEndprg"_s, u"end"_s);
        const QString date = runtime::dtoc(QDate(2025, 3, 7));
        report::SheetWriter hooked(c, &v, [&](const QString &) {
            hooked.listdata(1, u"#11,10,!"_s + date + u"#"_s, 1);
            return true;
        });
        const QString file = dir() + u"/date"_s + format + u".xlsx"_s;
        ASSERT_TRUE(hooked.eprint(file));
        const auto sheet = cells(sheetXml(file), sharedStrings(file));
        // The hook writes one row and nRow is left one past it. As a check on the number, 1
        // January 2025 is day 45658, and 7 March is 65 days later.
        EXPECT_EQ(sheet.value(u"A%1"_s.arg(v.value(u"nRow"_s).toInt() - 1)), u"45723"_s) << date.toStdString();
    }
}

// The totals row an export names as its end-of-data program, in whatever case: with five columns five text cells,
// "合計：" and the export's prepared totals trimmed (the first element not read), under the notice, boxed on all
// four sides; no program file is looked for.
TEST_F(SheetWriterTest, TheTotalsRowProgramWritesBoxedTextCells)
{
    engine::TableCursor *c = lines({{u"C001"_s, u"甲"_s, u"a"_s, u"1"_s}, {u"C002"_s, u"乙"_s, u"b"_s, u"2"_s}});
    QVariantMap v = vars({u"C,0,0010,11,11,00,客戶,ctmno"_s, u"C,0,0020,21,11,00,品名,goodname"_s,
                          u"S,2,0012,11,11,00,金額,amount"_s, u"S,0,0012,11,11,00,數量,amount"_s,
                          u"C,0,0012,11,11,00,備註,goodname"_s});
    v.insert(u"cEndprg"_s, u"PCTMTOTT_E"_s);
    // Column A takes the caption in place of the first element. "3.00" has to come back with its
    // zeros, which shows that it was stored as text and not as a number.
    v.insert(u"nFuntot"_s, QVariantList{u"不讀"_s, u" 12 "_s, u"3.00"_s, u"  7"_s, u"共 2 筆 "_s});
    bool hooked = false;
    // The assignment also supplies the return value, so the hook would report success if called;
    // the flag staying false shows that the writer handled this name itself.
    report::SheetWriter w(c, &v, [&](const QString &) { return hooked = true; });
    const QString file = dir() + u"/totals.xlsx"_s;
    ASSERT_TRUE(w.eprint(file));
    EXPECT_FALSE(hooked);
    QStringList notices;
    for (const auto &n : ui.notices())
        notices << n.text;
    EXPECT_TRUE(notices.contains(u"試算表資料轉檔中,處理 [ 合計 ] 請稍待..........."_s))
        << notices.join(u'|').toStdString();
    const QString xml = sheetXml(file);
    const auto sheet = cells(xml, sharedStrings(file));
    const int r = v.value(u"nRow"_s).toInt() - 1; // the last row written
    QStringList row;
    for (const char *column : {"A", "B", "C", "D", "E"})
        row << sheet.value(QString::fromLatin1(column) + QString::number(r));
    EXPECT_EQ(row, (QStringList{u"合計："_s, u"12"_s, u"3.00"_s, u"7"_s, u"共 2 筆"_s}));
    // Text cells, each of a format whose border boxes the cell.
    static const QRegularExpression cellOf(u"<c r=\"[A-E]%1\" s=\"([0-9]+)\" t=\"s\""_s.arg(r));
    QStringList styles;
    for (auto it = cellOf.globalMatch(xml); it.hasNext();)
        styles << it.next().captured(1);
    // The pattern requires the shared string type, so a count of five also proves that no cell was
    // written as a number.
    ASSERT_EQ(styles.size(), 5) << xml.toStdString();
    const QString stylesXml = QString::fromUtf8(zipMember(file, u"xl/styles.xml"_s));
    static const QRegularExpression xf(u"<xf [^>]*borderId=\"([0-9]+)\""_s);
    QStringList borderIds;
    // A cell's s attribute counts the formats within cellXfs only. Searching from there skips the
    // xf entries of cellStyleXfs, which come earlier and would shift the index.
    const qsizetype cellXfs = stylesXml.indexOf(u"<cellXfs"_s);
    for (auto it = xf.globalMatch(stylesXml, cellXfs); it.hasNext();)
        borderIds << it.next().captured(1);
    // An empty border element matches too and adds an empty string, which keeps the list position
    // equal to the borderId.
    static const QRegularExpression borderOf(u"<border>(.*?)</border>|<border/>"_s);
    QStringList borders;
    for (auto it = borderOf.globalMatch(stylesXml); it.hasNext();)
        borders << it.next().captured(1);
    for (const QString &style : std::as_const(styles)) {
        // Two lookups lead from cell to border: the style number picks a borderId, and that picks
        // the border's XML. A missing entry gives an empty string, which fails the four side
        // checks.
        const QString boxed = borders.value(borderIds.value(style.toInt()).toInt());
        for (const char *side : {"<left style", "<right style", "<top style", "<bottom style"})
            EXPECT_TRUE(boxed.contains(QString::fromLatin1(side))) << side << " in " << boxed.toStdString();
    }
}
