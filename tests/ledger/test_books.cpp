// The books without their windows: the account book as a table of its edge cases (the open period and the
// history), the export total row, the journal in both modes with the memo filter, the cash book, the memo search
// and the continuous voucher print's range.
#include "booksfixture.h"

using namespace ledgertest;
using ledger::BookQuery;

namespace {

// The columns read back from the account book, in the order they appear between the bars of an
// expected row. The opening row leaves accno, itemno and short empty, and a continuation row
// leaves itemno and short empty.
const QStringList kBookFields{u"accdate"_s, u"accno"_s,  u"itemno"_s, u"memo"_s,
                              u"pricea"_s,  u"priceb"_s, u"presum"_s, u"short"_s};

// Checks the account book, journal, cash book, memo search and voucher range straight against the
// database. SetUp stores a small chart and one set of open-period lines shared by the tests; each
// test adds the headers, history or cash lines it needs, runs a query and compares the rows as
// bar-joined text. Totals, names and other values handed over beside the rows are read afterwards
// through value() or m_values, so they belong to the latest run.
class Books : public BooksTest
{
protected:
    // Runs the base fixture first, because the accounts and lines go into the database it
    // prepares. Changing an amount here shifts the balances expected in several tests, the cash
    // book's opening included.
    void SetUp() override
    {
        BooksTest::SetUp();
        account(u"1101-000"_s, u"現金"_s, "1000");
        account(u"1101-001"_s, u"零用金"_s, "50");
        account(u"1102-000"_s, u"銀行存款"_s, "200");
        // The one credit-nature account: its opening 300 stands on the credit side, and its "-"
        // comes back in the short column of its rows.
        account(u"2101-000"_s, u"應付帳款"_s, "0", "300", QString(), u"-"_s);
        // The last figure is the line's place in its voucher. A0003 has a line without an account
        // between two lines of 1101-000, for the continuation case, and A0006 uses a code the
        // chart lacks. A0001 lies before February, so it reaches the February books through the
        // opening balance alone.
        lines(u"ACITEM"_s, {
                               {"A0001", QDate(2025, 1, 3), "1101-000", "100", "0", "期初前", 1},
                               {"A0002", QDate(2025, 2, 5), "1101-001", "0", "20", "零用", 1},
                               {"A0003", QDate(2025, 2, 7), "1101-000", "30", "0", "收現", 1},
                               {"A0003", QDate(2025, 2, 7), "", "0", "0", "續行說明", 2},
                               {"A0003", QDate(2025, 2, 7), "1101-000", "0", "5", "找零", 3},
                               {"A0004", QDate(2025, 2, 6), "2101-000", "40", "0", "付款", 1},
                               {"A0005", QDate(2025, 2, 8), "2101-000", "0", "70", "進貨", 1},
                               {"A0006", QDate(2025, 2, 9), "1199-001", "9", "0", "不在科目表", 1},
                           });
    }
    QStringList book(const BookQuery &q)
    {
        // The lambda's pointer takes the message of a refused query; run hands that message back
        // as the single row, which is how the history test sees its refusals.
        return run([&](QString *m) { return ledger::accountBook(db(), q, m); }, kBookFields);
    }
};

TEST_F(Books, TheAccountBookAsItsEdgeCasesAsk)
{
    // February is the usual period: the opening row then carries 2025-01-31, the day before the
    // start, and includes the January line of 100.
    const QDate feb1(2025, 2, 1), feb28(2025, 2, 28);
    // Each case sets the account, whether the whole group is meant, the period, and the value of
    // rule 297 to run under. Balances can be traced by hand: for the group 1101 the opening is
    // 1000 + 50 + 100 = 1150, then -20, +30 and -5 give 1130, 1160 and 1155. With the start after
    // the end, 1000 + 100 + 30 - 5 = 1125 is all in the opening.
    const struct
    {
        const char *name;
        BookQuery query;
        const char *rule297;
        QStringList rows;
    } cases[] = {
        {"a period without lines: the opening row alone",
         {u"1101-001"_s, false, QDate(2025, 3, 1), QDate(2025, 3, 31)},
         "0",
         {u"2025-02-28|||上日結餘|0|0|30|"_s}},
        {"credit nature: a credit raises, a debit lowers",
         {u"2101-000"_s, false, feb1, feb28},
         "0",
         {u"2025-01-31|||上日結餘|0|0|300|"_s, u"2025-02-06|A0004|2101-000|付款|40|0|260|-"_s,
          u"2025-02-08|A0005|2101-000|進貨|0|70|330|-"_s}},
        {"general 1101-000: the group's lines and openings",
         {u"1101-000"_s, true, feb1, feb28},
         "0",
         {u"2025-01-31|||上日結餘|0|0|1150|"_s, u"2025-02-05|A0002|1101-001|零用|0|20|1130|"_s,
          u"2025-02-07|A0003|1101-000|收現|30|0|1160|"_s, u"2025-02-07|A0003|1101-000|找零|0|5|1155|"_s}},
        {"start after end: every earlier line in the opening",
         {u"1101-000"_s, false, QDate(2025, 3, 1), feb1},
         "0",
         {u"2025-02-28|||上日結餘|0|0|1125|"_s}},
        {"a continuation row under 3/297 \"1\", after the voucher's lines, at the balance before it",
         {u"1101-000"_s, false, feb1, feb28},
         "1",
         {u"2025-01-31|||上日結餘|0|0|1100|"_s, u"2025-02-07|A0003|1101-000|收現|30|0|1130|"_s,
          u"2025-02-07|A0003|1101-000|找零|0|5|1125|"_s, u"2025-02-07|A0003||續行說明|0|0|1125|"_s}},
        {"a code not in the chart: nothing but the opening row",
         {u"1199-001"_s, false, feb1, feb28},
         "0",
         {u"2025-01-31|||上日結餘|0|0|0|"_s}},
    };
    for (const auto &c : cases) {
        // The rule is set before each query, since a value left by the previous case would add or
        // drop the continuation row.
        mark(297, c.rule297);
        EXPECT_EQ(book(c.query), c.rows) << c.name;
    }
    // Two lines of one voucher for the account both count; the totals cover every row.
    mark(297, "0");
    // The totals cover the period's lines, 30 debit and 5 credit; the opening balance of 1100 is
    // not part of them.
    book({u"1101-000"_s, false, feb1, feb28});
    EXPECT_EQ(value(u"nTotpricea"_s), u"30"_s);
    EXPECT_EQ(value(u"nTotpriceb"_s), u"5"_s);
    EXPECT_EQ(value(u"lcItemname"_s), u"現金"_s);
    EXPECT_EQ(value(u"lnKtype"_s), u"細科目"_s);
    EXPECT_EQ(m_values.value(u"lcItemno"_s).toString(), u"1101-000"_s);
    // Without a code the name is handed over as one blank, not as an empty string, so the raw
    // value is compared here.
    book({QString(), false, feb1, feb28});
    EXPECT_EQ(m_values.value(u"lcItemname"_s).toString(), u" "_s);
}

TEST_F(Books, TheHistoryLedgerStartsFromItsYearsChartAndRefusesWhatItMust)
{
    testsupport::mark(u'1', 31, u"0"_s);
    // Two years of the same account: 500 must be taken for 0114, and 9999 would show up at once if
    // the year were ignored.
    add(u"HITEMS"_s, {{u"itemyear"_s, u"0114"_s}, {u"itemno"_s, u"1101-000"_s}, {u"remaina"_s, dec("500")}});
    add(u"HITEMS"_s, {{u"itemyear"_s, u"0113"_s}, {u"itemno"_s, u"1101-000"_s}, {u"remaina"_s, dec("9999")}});
    // The lines surround the queried period on both sides. H0001 belongs to the previous year and
    // must stay out of the opening, H0002 and H0003 go into it, H0004 is listed, and H0005 falls
    // one day after the end.
    lines(u"HACITEM"_s, {
                            {"H0001", QDate(2024, 12, 30), "1101-000", "7000", "0", "去年"},
                            {"H0002", QDate(2025, 1, 15), "1101-000", "100", "0", "一月"},
                            {"H0003", QDate(2025, 3, 9), "1101-000", "0", "40", "三月九日"},
                            {"H0004", QDate(2025, 3, 10), "1101-000", "10", "0", "三月十日"},
                            {"H0005", QDate(2025, 6, 21), "1101-000", "1", "0", "六月後"},
                        });
    // The year key is the Gregorian year less 1911, padded to four digits: 2025 gives 0114.
    EXPECT_EQ(ledger::historyYear(QDate(2025, 3, 10)), u"0114"_s);
    const QDate from(2025, 3, 10), to(2025, 6, 20);
    // The opening is the year's chart balance plus that year's lines before the start: 500 + 100 -
    // 40 = 560. H0004 then raises it to 570.
    EXPECT_EQ(book({u"1101-000"_s, false, from, to, true, u"0114"_s}),
              (QStringList{u"2025-03-09|||上日結餘|0|0|560|"_s, u"2025-03-10|H0004|1101-000|三月十日|10|0|570|"_s}));
    EXPECT_EQ(m_values.value(u"lcYearno"_s).toString(), u"0114"_s);
    // December 2024 to January 2025 touches two years, so the query is refused although the year
    // given matches its start.
    EXPECT_EQ(book({u"1101-000"_s, false, QDate(2024, 12, 20), QDate(2025, 1, 5), true, u"0113"_s}),
              QStringList{u"S 歷史分類帳不可跨年"_s});
    EXPECT_EQ(book({u"   "_s, false, from, to, true, u"0114"_s}), QStringList{u"S科目代號不可空白,請輸入!!"_s});
    // A year no closing kept: the opening from the year's lines alone.
    EXPECT_EQ(book({u"1101-000"_s, false, from, to, true, u"0120"_s}).value(0), u"2025-03-09|||上日結餘|0|0|60|"_s);
}

TEST_F(Books, TheExportTotalRowCountsInFourPlacesAndPutsTheTotalsInColumnsFourAndFive)
{
    // Six columns, of which the last three are amounts. Only the fourth and fifth receive totals;
    // the sixth is written as NULL like the second and third. The count 12 is padded to four
    // places, and 99.994 is rounded to 99.99.
    const std::vector<ledger::SheetColumn> columns{{u'D', 0, 1, 0, 10}, {u'C', 0, 1, 0, 10}, {u'C', 0, 1, 0, 10},
                                                   {u'S', 2, 1, 1, 10}, {u'S', 2, 1, 1, 10}, {u'S', 2, 1, 1, 10}};
    EXPECT_EQ(
        ledger::pditemEndRow(columns, 12, engine::Decimal::fromString(u"1234.5"_s),
                             engine::Decimal::fromString(u"99.994"_s)),
        u"#10,10,@總計:共  12 筆#10,10,NULL#10,10,NULL#11,10,$       1234.50#11,10,$         99.99#11,10,NULL#"_s);
}

TEST_F(Books, TheJournalListsWholeVouchersOfAMemoInBothModes)
{
    // The first date is the voucher's, the second its entry. B0002 shares B0001's voucher date but
    // was entered a day later, so the two modes have different dates to select by.
    header(u"ACC"_s, "B0001", QDate(2025, 2, 3), QDate(2025, 2, 3));
    header(u"ACC"_s, "B0002", QDate(2025, 2, 3), QDate(2025, 2, 4));
    header(u"ACC"_s, "B0003", QDate(2025, 3, 2), QDate(2025, 2, 10)); // entered in February, dated in March
    header(u"ACC"_s, "B0004", QDate(2025, 2, 1), QDate(2025, 2, 1));
    // B0002 is stored ahead of B0001, so a listing in stored order would fail where equal dates
    // must follow the number.
    lines(u"ACITEM"_s, {
                           {"B0002", QDate(2025, 2, 3), "6101-000", "10", "0", "文具", 1},
                           {"B0001", QDate(2025, 2, 3), "6102-000", "50", "0", "貨款", 1},
                           {"B0001", QDate(2025, 2, 3), "6103-000", "8", "0", "運費", 2},
                           {"B0001", QDate(2025, 2, 3), "1101-000", "0", "58", "付現", 3},
                           {"B0003", QDate(2025, 3, 2), "6103-000", "6", "0", "運費", 1},
                           {"B0004", QDate(2025, 2, 1), "6104-000", "1", "0", "運費%_", 1},
                       });
    // The period defaults to February; the flag chooses entry dates over voucher dates, and an
    // empty memo means no filter.
    const auto journal = [&](bool entry, const char *memo, const QDate &from = QDate(2025, 2, 1),
                             const QDate &to = QDate(2025, 2, 28)) {
        return run(
            [&](QString *m) {
                return ledger::journal(db(), {from, to, entry, QString::fromUtf8(memo)}, m);
            },
            {u"accno"_s, u"memo"_s});
    };
    // Voucher-date mode: every line of a voucher with a line of "運費", the others left out; by date, then number.
    EXPECT_EQ(journal(false, "運費"),
              (QStringList{u"B0004|運費%_"_s, u"B0001|貨款"_s, u"B0001|運費"_s, u"B0001|付現"_s}));
    // The total includes lines that lack the memo but belong to a listed voucher: 1 + 50 + 8 = 59.
    EXPECT_EQ(value(u"nTotpricea"_s), u"59"_s);
    EXPECT_EQ(value(u"cPtype"_s), u"傳票日期"_s);
    // Entry-date mode with the filter: B0003 was entered in the period but has no line in it.
    EXPECT_EQ(journal(true, "運費"),
              (QStringList{u"B0004|運費%_"_s, u"B0001|貨款"_s, u"B0001|運費"_s, u"B0001|付現"_s}));
    // Entry-date mode without it: B0003 is listed at its voucher date's place; equal dates by number.
    EXPECT_EQ(journal(true, ""), (QStringList{u"B0004|運費%_"_s, u"B0001|貨款"_s, u"B0001|運費"_s, u"B0001|付現"_s,
                                              u"B0002|文具"_s, u"B0003|運費"_s}));
    EXPECT_EQ(value(u"cPtype"_s), u"登錄日期"_s);
    // The memo is a plain, case-sensitive text: "%" and "_" are characters, not wildcards.
    EXPECT_EQ(journal(false, "%_"), QStringList{u"B0004|運費%_"_s});
    // As a wildcard, "_" or "%" would match the other memos too and bring in B0001 and B0002.
    EXPECT_EQ(journal(false, "_"), QStringList{u"B0004|運費%_"_s});
    EXPECT_EQ(journal(false, "%"), QStringList{u"B0004|運費%_"_s});
    // In the open period an empty result comes back as a message, whereas the history journal
    // below gives an empty list.
    EXPECT_EQ(journal(false, "沒有"), QStringList{u"S無資料"_s});
}

TEST_F(Books, TheHistoryJournalFollowsTheLinesOwnEntryDatesAndHandsOverAnEmptyJournal)
{
    header(u"HACC"_s, "H0001", QDate(2024, 5, 1), QDate(2024, 5, 2));
    header(u"HACC"_s, "H0002", QDate(2024, 5, 3), QDate(2024, 5, 2));
    // The lines' own entry dates, the last argument, differ from those of their headers and run
    // against the voucher numbers: H0002's line is of 4 May, H0001's of 9 May.
    lines(u"HACITEM"_s, {
                            {"H0001", QDate(2024, 5, 1), "1101-000", "1", "0", "甲", 1, QDate(2024, 5, 9)},
                            {"H0002", QDate(2024, 5, 3), "1101-000", "2", "0", "乙", 1, QDate(2024, 5, 4)},
                        });
    const auto history = [&](bool entry, const QDate &from, const QDate &to) {
        return run(
            [&](QString *m) {
                return ledger::journal(db(), {from, to, entry, QString(), true}, m);
            },
            {u"accno"_s, u"hindate"_s});
    };
    // Both vouchers are selected by their header's entry date, 2 May, which is also the date
    // shown. The order comes from the lines' dates, so H0002 stands first; voucher date or number
    // would put H0001 there.
    EXPECT_EQ(history(true, QDate(2024, 5, 2), QDate(2024, 5, 2)),
              (QStringList{u"H0002|2024-05-02"_s, u"H0001|2024-05-02"_s}));
    // The history journal hands over no debit total, unlike the open one.
    EXPECT_FALSE(m_values.contains(u"nTotpricea"_s));
    EXPECT_EQ(history(false, QDate(2024, 6, 1), QDate(2024, 6, 30)), QStringList{});
}

TEST_F(Books, TheCashBookRunsOnTheCashLinesAndTheMarkedTransferLines)
{
    account(u"4101-000"_s, u"銷貨收入"_s);
    // These lines name the other side of the cash movement, so a credit raises the cash balance
    // and a debit lowers it. 9999-000 is not in the chart, and its row is expected with an empty
    // name.
    lines(u"CACITEM"_s, {
                            {"C0001", QDate(2025, 1, 20), "4101-000", "0", "25"},
                            {"C0002", QDate(2025, 2, 2), "4101-000", "0", "500", "收款"},
                            {"C0003", QDate(2025, 2, 2), "2101-000", "300", "0", "付款"},
                            {"C0004", QDate(2025, 2, 3), "9999-000", "0", "75.5", "不在表"},
                            {"C0005", QDate(2025, 2, 4), "4101-000", "0", "12000000", "大額"},
                        });
    // T0001 has blanks before the mark and must be found; T0002 carries it at the end and must not
    // be. T0003 lies before the period and counts in the opening.
    lines(u"ACITEM"_s, {
                           {"T0001", QDate(2025, 2, 2), "6101-000", "0", "7", "  *轉入"},
                           {"T0002", QDate(2025, 2, 2), "6101-000", "0", "9", "轉入*"},
                           {"T0003", QDate(2025, 1, 2), "6101-000", "0", "3", "*一月"},
                       });
    const auto cash = [&](const QDate &from, const QDate &to) {
        return run(
            [&](QString *m) {
                return ledger::cashBook(db(), {from, to}, m);
            },
            {u"accdate"_s, u"accno"_s, u"itemname"_s, u"memo1"_s, u"pricea"_s, u"priceb"_s, u"presum"_s});
    };
    const QDate feb1(2025, 2, 1), feb28(2025, 2, 28);
    // Mark blank: the cash voucher lines only; the opening of 1101-000 (1,000) and January's 25; a balance of
    // 1,300.50 kept whole as 1,301 while the next row goes on from 1,300.50; an amount past 10,000,000 kept whole.
    for (const char *none : {"", "0"}) {
        // Both an empty value and "0" mean that no mark is set, so the transfer lines stay out of
        // the rows and the opening.
        testsupport::mark(u'2', 127, QString::fromLatin1(none), 1);
        EXPECT_EQ(
            cash(feb1, feb28),
            (QStringList{u"2025-01-31|||上期結餘|0|0|1025"_s, u"2025-02-02|C0002|銷貨收入|收款|0|500|1525"_s,
                         u"2025-02-02|C0003|應付帳款|付款|300|0|1225"_s, u"2025-02-03|C0004||不在表|0|75.5|1301"_s,
                         u"2025-02-04|C0005|銷貨收入|大額|0|12000000|12001301"_s}))
            << none;
    }
    // The mark "*": the lines whose memo begins with it after blanks, after the cash lines of their date.
    testsupport::mark(u'2', 127, u"*"_s, 1);
    // The opening is 1000 + 25 + 3 = 1028, the 3 coming from January's marked line. T0001 adds 7
    // to 1228, giving 1235.
    EXPECT_EQ(cash(feb1, QDate(2025, 2, 2)),
              (QStringList{u"2025-01-31|||上期結餘|0|0|1028"_s, u"2025-02-02|C0002|銷貨收入|收款|0|500|1528"_s,
                           u"2025-02-02|C0003|應付帳款|付款|300|0|1228"_s, u"2025-02-02|T0001||*轉入|0|7|1235"_s}));
    // The opening is handed over in two parts: 28 moved before the period, and 1000 from the
    // chart.
    EXPECT_EQ(value(u"first_amt"_s), u"28"_s);
    EXPECT_EQ(value(u"lnCash"_s), u"1000"_s);
    EXPECT_EQ(m_values.value(u"lcCashname"_s).toString(), u"*"_s);
    // No line in the period: no row at all.
    EXPECT_EQ(cash(QDate(2025, 3, 1), QDate(2025, 3, 31)), QStringList{});
    // The settings' cash account only when 3/300 is "1".
    account(u"1109-000"_s, u"零用現金"_s, "5");
    // The setting holds the four-character code alone; the book answers with 1109-000. It stays in
    // place for both runs below, so rule 300 alone makes the difference.
    testsupport::mark(u'2', 123, u"1109"_s, 4);
    mark(300, "0");
    cash(feb1, feb28);
    EXPECT_EQ(m_values.value(u"lcCashno"_s).toString(), u"1101-000"_s);
    mark(300, "1");
    cash(feb1, feb28);
    EXPECT_EQ(m_values.value(u"lcCashno"_s).toString(), u"1109-000"_s);
    EXPECT_EQ(value(u"lnCash"_s), u"5"_s);
}

TEST_F(Books, TheMemoSearchCoversEveryClosedYearByDateInStoredOrder)
{
    lines(u"HACITEM"_s, {
                            {"H0003", QDate(2023, 7, 1), "1101-000", "1", "0", "支付Abc費"},
                            {"H0001", QDate(2022, 1, 5), "1101-000", "2", "0", "abc"},
                            {"H0009", QDate(2023, 7, 1), "1101-000", "3", "0", "Abc第二筆"},
                            {"H0002", QDate(2021, 3, 3), "1101-000", "4", "0", "其他"},
                        });
    const auto search = [&](const char *text) {
        return run([&](QString *m) { return ledger::memoSearch(db(), QString::fromUtf8(text), m); },
                   {u"accno"_s, u"memo"_s});
    };
    // The search text is trimmed, may stand anywhere in the memo and respects case, so "abc" of
    // 2022 is not found. H0003 and H0009 share a date and keep their stored order.
    EXPECT_EQ(search("  Abc "), (QStringList{u"H0003|支付Abc費"_s, u"H0009|Abc第二筆"_s}));
    // An empty text matches every memo and shows the sorting: 2021, 2022, then the two lines of
    // 2023.
    EXPECT_EQ(search(""), (QStringList{u"H0002|其他"_s, u"H0001|abc"_s, u"H0003|支付Abc費"_s, u"H0009|Abc第二筆"_s}));
    EXPECT_EQ(search("無"), QStringList{});
}

TEST_F(Books, TheVoucherRangeIsATextRangeInStoredOrder)
{
    for (const char *n : {"A11402005", "A11401002", "B11401001", "A11401001", "A113"})
        header(u"ACC"_s, n, QDate(2025, 1, 1), QDate(2025, 1, 1));
    QString error;
    // Turns the record numbers back into voucher numbers, keeping their order. A failed query
    // counts as an empty list, so it fails the comparisons below, which both expect rows.
    const auto numbers = [&](const char *lo, const char *hi) {
        QStringList out;
        for (qint64 recno : ledger::voucherRange(db(), QString::fromLatin1(lo), QString::fromLatin1(hi), &error)
                                .value_or(std::vector<qint64>{}))
            out << db().scalar(u"SELECT accno FROM ACC WHERE recno = ?"_s, {recno}).toString();
        return out;
    };
    // A11402005 was stored first and therefore leads, although it is the highest number in the
    // range.
    EXPECT_EQ(numbers("A11401001", "A11499999"), (QStringList{u"A11402005"_s, u"A11401002"_s, u"A11401001"_s}));
    // An empty lower bound leaves the range open below. Compared as text, the short A113 sorts
    // before A11401001, because "3" comes before "4" in the fourth place.
    EXPECT_EQ(numbers("", "A11401001"), (QStringList{u"A11401001"_s, u"A113"_s}));
}

} // namespace
