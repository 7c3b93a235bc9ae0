// The sales posting run without its window: loading, generating and saving a transfer, and what a save refuses
// before any number is drawn or leaves as it was when a write fails.

#include "postingfixture.h"

#include "database/rules/vouchers.h"
#include "posting/postingrun.h"

namespace postingtest {
namespace {

using engine::Decimal;
using posting::Kind;

// The tax is taken out of a tax-inclusive total in whole units, whatever the decimals, and the
// amount is what remains and keeps the fraction. At 2 decimals 210.50 holds 10.02 of tax, so the
// split is 200.50 and 10; 100 holds 4.76, so 95 and 5.
TEST(PostingRunSplit, TwoPartInvoiceAmountsAddUpToTheTotal)
{
    struct Case
    {
        const char *total;
        int decimals;
        const char *amount, *tax;
    };
    for (const Case &c : {Case{"105", 0, "100", "5"}, Case{"100", 2, "95", "5"}, Case{"100", 0, "95", "5"},
                          Case{"210.50", 2, "200.50", "10"}, Case{"0", 2, "0", "0"}}) {
        const posting::Split s = posting::twoPartSplit(d(c.total), c.decimals);
        EXPECT_EQ(s.amount, d(c.amount)) << c.total << " at " << c.decimals;
        EXPECT_EQ(s.tax, d(c.tax)) << c.total << " at " << c.decimals;
        EXPECT_EQ(s.amount + s.tax, d(c.total));
    }
}

// Width is counted in Big5 bytes, two to a Chinese character. Six characters need 12 bytes and are
// cut to four. A and three characters fill 7; a fourth would end at byte 9, so it is dropped whole
// and one blank fills the eighth.
TEST(PostingRunMemo, NameCutToEightBytesAtACharacterAndPadded)
{
    EXPECT_EQ(posting::memoName(u"ABC"_s), u"ABC     "_s);
    EXPECT_EQ(posting::memoName(u"大同公司股份"_s), u"大同公司"_s);
    EXPECT_EQ(posting::memoName(u"A大同公司"_s), u"A大同公 "_s);
    EXPECT_EQ(engine::big5::width(posting::memoName(u"A大同公司"_s)), 8);
}

// What the refusal cases touch is public: their steps are lambdas taking a PostingRunTest &, and a
// TEST_F body cannot reach protected members through a reference to the base fixture.
class PostingRunTest : public PostingTest
{
public:
    using PostingTest::db;

protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        runSetUp();
        m_settings.format = u"0"_s;
        // The higher number has the earlier date, so date order and number order differ. The list
        // shows B0002 first, while the per-document vouchers are numbered from B0001.
        sale(u"B0002"_s, u"C001"_s, QDate(2025, 3, 10), 105);
        sale(u"B0001"_s, u"C002"_s, QDate(2025, 3, 12), 210);
    }

    void sale(const QString &no, const QString &ctm, const QDate &date, int total)
    {
        // Integer arithmetic splits the total at 5 % tax: 105 * 20 / 21 is 100, which leaves 5.
        // The tax is the difference, so both parts make the total even where the division
        // truncates.
        add(u"OUTP"_s, {{u"tradeno"_s, no},
                        {u"ctmno"_s, ctm},
                        {u"tradedate"_s, date},
                        {u"taxmark"_s, dec(1)},
                        {u"amount"_s, QVariant::fromValue(Decimal::fromInt(total * 20 / 21))},
                        {u"tax"_s, QVariant::fromValue(Decimal::fromInt(total - total * 20 / 21))},
                        {u"tamount"_s, dec(total)}});
    }

public:
    void balancedTemplate()
    {
        templateLine(u"01"_s, 1, u"1143-000"_s, 3, 0, true);
        templateLine(u"01"_s, 2, u"4111-000"_s, 0, 1, false);
        templateLine(u"01"_s, 3, u"2194-000"_s, 0, 2, false);
    }

    // The run is built with the settings as they stand, so a test changes m_settings before
    // calling this. A failed load is reported with EXPECT, because ASSERT cannot be used in a
    // function that returns a value.
    posting::PostingRun loaded()
    {
        posting::PostingRun run(db().defaultSession(), posting::salesMember(), m_settings);
        QString err;
        EXPECT_TRUE(run.load(QDate(2025, 3, 1), QDate(2025, 3, 31), QString(), &err)) << err.toStdString();
        return run;
    }
    void tickAll(posting::PostingRun &run)
    {
        for (int i = 0; i < int(run.documents().size()); ++i)
            run.tick(i, true);
    }
    // Both calls get the same code and kind, since a save refuses when these or the ticks differ
    // from what was generated. generate must succeed here, so a refusal under test comes from
    // save.
    posting::SaveOutcome generateAndSave(posting::PostingRun &run, Kind kind)
    {
        QString err;
        EXPECT_TRUE(run.generate(u"01"_s, kind, kDate, &err)) << err.toStdString();
        return run.save(u"01"_s, kind, kDate, kDate);
    }
    // Everything a save writes apart from the counters.
    QString written()
    {
        // Five tables are compared by row count, the sales by their voucher numbers. group_concat
        // skips NULL, so coalesce keeps an unstamped sale in the list as an empty entry.
        return text(u"SELECT (SELECT count(*) FROM OUTPACC) || '/' || (SELECT count(*) FROM OUTPACC1) || '/' || "
                    u"(SELECT count(*) FROM OUTPACC2) || '/' || (SELECT count(*) FROM ACC) || '/' || "
                    u"(SELECT count(*) FROM ACITEM) || '/' || (SELECT group_concat(coalesce(accno, ''), ',') "
                    u"FROM OUTP)"_s);
    }
    // This counts the counters' rows, not the numbers: a counter keeps its last number in its row.
    // The tests therefore compare the result with zero.
    qint64 numbersDrawn() { return count(u"SELECT count(*) FROM SEQNO"_s) + count(u"SELECT count(*) FROM TSEQNO"_s); }

    const QDate kDate{2025, 3, 15};
    posting::RunSettings m_settings;
};

TEST_F(PostingRunTest, PerDocumentNumbersByDocumentPassingOverUsedNumbersAndStamps)
{
    balancedTemplate();
    add(u"ACC"_s, {{u"accno"_s, u"A14030001"_s}});
    add(u"ACC"_s, {{u"accno"_s, u"A14030002"_s}});
    posting::PostingRun run = loaded();
    ASSERT_EQ(run.documents().size(), 2u);
    EXPECT_EQ(run.documents()[0].number, u"B0002"_s); // by date
    tickAll(run);
    EXPECT_EQ(run.totals().total, Decimal::fromInt(315));

    const posting::SaveOutcome out = generateAndSave(run, Kind::PerDocument);
    ASSERT_TRUE(out.ok) << out.message.toStdString() << out.detail.toStdString();
    EXPECT_EQ(out.transfer, u"A00001"_s);
    // B0001 first: 0001 and 0002 are used, so one further after the first and two after the second.
    EXPECT_EQ(out.vouchers, (QStringList{u"A14030004"_s, u"A14030005"_s}));
    EXPECT_EQ(text(u"SELECT accno FROM OUTP WHERE tradeno = 'B0001'"_s), u"A14030004"_s);
    EXPECT_EQ(text(u"SELECT accno FROM OUTP WHERE tradeno = 'B0002'"_s), u"A14030005"_s);
    EXPECT_EQ(text(u"SELECT acsource FROM ACC WHERE accno = 'A14030005'"_s), u"銷貨轉帳"_s);
    // Amounts are stored in hundredths, so 105 reads back as 10500.
    EXPECT_EQ(count(u"SELECT tpricea FROM ACC WHERE accno = 'A14030005'"_s), 10500);
    // The partner switch: C001's receivable account under the template's heading; C002 has no row.
    EXPECT_EQ(text(u"SELECT itemno FROM ACITEM WHERE accno = 'A14030005' ORDER BY line_no LIMIT 1"_s), u"1143-001"_s);
    EXPECT_EQ(text(u"SELECT itemno FROM ACITEM WHERE accno = 'A14030004' ORDER BY line_no LIMIT 1"_s), u"1143-000"_s);
    EXPECT_EQ(text(u"SELECT memo FROM ACITEM WHERE accno = 'A14030005' ORDER BY line_no LIMIT 1"_s),
              u"大同公司-B0002"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM OUTPACC2 WHERE tranno = 'A00001'"_s), 6);
    EXPECT_EQ(text(u"SELECT seqno FROM SEQNO"_s), u"14030005"_s);
    for (const QString &accno : out.vouchers) {
        QString err;
        EXPECT_TRUE(database::rules::checkStoredTransferVoucher(db(), accno, &err)) << err.toStdString();
    }

    // Posted documents load no more, and typed in they are refused with their voucher.
    posting::PostingRun again = loaded();
    EXPECT_TRUE(again.documents().empty());
    EXPECT_EQ(again.typeDocument(0, u"B0001"_s), u"S此銷貨單已轉過傳票A14030004,請重新輸入"_s);
    EXPECT_EQ(again.typeDocument(0, u"B9999"_s), u"此資料不在檔內"_s);
}

TEST_F(PostingRunTest, KindsFormOneVoucherOrOnePerCustomer)
{
    balancedTemplate();
    {
        posting::PostingRun run = loaded();
        tickAll(run);
        const posting::SaveOutcome out = generateAndSave(run, Kind::PerPartner);
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        EXPECT_EQ(out.vouchers, (QStringList{u"A14030001"_s, u"A14030002"_s})); // C001 before C002
        EXPECT_EQ(text(u"SELECT accno FROM OUTP WHERE tradeno = 'B0002'"_s), u"A14030001"_s);
    }
    // The first two sales are stamped by now, so the second run loads just these two: 105 and 21
    // make the 126 of the single voucher.
    sale(u"B0003"_s, u"C001"_s, QDate(2025, 3, 11), 105);
    sale(u"B0004"_s, u"C002"_s, QDate(2025, 3, 9), 21);
    posting::PostingRun run = loaded();
    tickAll(run);
    const posting::SaveOutcome out = generateAndSave(run, Kind::All);
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    ASSERT_EQ(out.vouchers, QStringList{u"A14030003"_s});
    EXPECT_EQ(count(u"SELECT tpricea FROM ACC WHERE accno = 'A14030003'"_s), 12600);
    // The earliest sale gives the customer and number of every line.
    EXPECT_EQ(count(u"SELECT count(*) FROM ACITEM WHERE accno = 'A14030003' AND tradeno = 'B0004'"_s), 3);
}

TEST_F(PostingRunTest, RefusalsBeforeAnyNumberIsDrawn)
{
    using Step = std::function<void(PostingRunTest &)>;
    struct Case
    {
        const char *what;
        // beforeLoad lays out the template and settings the run starts from; afterLoad changes the
        // database behind a run already loaded and ticked.
        Step beforeLoad, afterLoad;
        QString message;
    };
    const Step nothing = [](PostingRunTest &) {};
    const std::vector<Case> cases{
        {"unbalanced template",
         [](PostingRunTest &t) {
             t.templateLine(u"01"_s, 1, u"1143-000"_s, 3, 0, false);
             t.templateLine(u"01"_s, 2, u"4111-000"_s, 0, 1, false);
         },
         nothing, QString::fromUtf16(database::rules::kVoucherUnbalanced)},
        {"posted by another workstation since the load", [](PostingRunTest &t) { t.balancedTemplate(); },
         [](PostingRunTest &t) { t.db().exec(u"UPDATE OUTP SET accno = 'A14030099' WHERE tradeno = 'B0001'"_s); },
         u"S此銷貨單已轉過傳票A14030099,請重新輸入"_s},
        {"format typed by hand",
         [](PostingRunTest &t) {
             t.balancedTemplate();
             t.m_settings.format = u"1"_s;
         },
         nothing, u"W傳票編號格式(總帳設定)須為 0、2 或 3,自行輸入的編號無法轉帳"_s},
        {"a template of 1,000 lines",
         [](PostingRunTest &t) {
             // Each line debits and credits the total, so the voucher would balance and is refused
             // for its number of lines.
             for (int i = 1; i <= 1000; ++i)
                 t.templateLine(u"01"_s, i, u"1143-000"_s, 3, 3, false);
         },
         nothing, database::rules::lineCountRefusal(1000, false)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database and fixture, so templates, stamps and format are put back
        // first. Template lines left over would join the next case's under the same code 01.
        db().exec(u"DELETE FROM MODELI"_s);
        db().exec(u"UPDATE OUTP SET accno = ''"_s);
        m_settings.format = u"0"_s;
        c.beforeLoad(*this);
        posting::PostingRun run = loaded();
        tickAll(run);
        c.afterLoad(*this);
        // Taken after afterLoad, so the other workstation's stamp belongs to the state that the
        // refused save must leave alone.
        const QString before = written();
        const posting::SaveOutcome out = generateAndSave(run, Kind::PerDocument);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(written(), before);
        EXPECT_EQ(numbersDrawn(), 0);
    }
}

TEST_F(PostingRunTest, SaveAsksToGenerateAgainWhenTicksOrKindChanged)
{
    balancedTemplate();
    posting::PostingRun run = loaded();
    tickAll(run);
    QString err;
    ASSERT_TRUE(run.generate(u"01"_s, Kind::PerDocument, kDate, &err));
    run.tick(1, false);
    EXPECT_EQ(run.save(u"01"_s, Kind::PerDocument, kDate, kDate).message,
              u"W選取、分錄代號或傳票產生方式已變更,請重新產生傳票"_s);
    // With the tick back, the selection matches the generated one again. The next save is refused
    // for its kind alone, and the last one succeeds without a new generate.
    run.tick(1, true);
    EXPECT_FALSE(run.save(u"01"_s, Kind::All, kDate, kDate).ok);
    EXPECT_EQ(numbersDrawn(), 0);
    EXPECT_TRUE(run.save(u"01"_s, Kind::PerDocument, kDate, kDate).ok);
}

TEST_F(PostingRunTest, AFailingWriteLeavesStSgAndGaAsBefore)
{
    balancedTemplate();
    // RAISE(ABORT) undoes the failing statement and leaves the transaction open, so anything the
    // save wrote before it goes away when the save itself rolls back.
    const QString schema = engine::Database::schemaFor(db().databaseOf(u"ACITEM"_s));
    ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER fail_acitem BEFORE INSERT ON %1.ACITEM "
                          u"WHEN NEW.line_no > 20 BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s.arg(schema)));
    posting::PostingRun run = loaded();
    tickAll(run);
    const QString before = written();
    const posting::SaveOutcome out = generateAndSave(run, Kind::PerDocument);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, u"S存檔不成功,請重存!"_s);
    EXPECT_EQ(written(), before);
    EXPECT_EQ(out.transfer, u"A00001"_s); // the numbers drawn stay used
    EXPECT_EQ(text(u"SELECT seqno FROM SEQNO"_s), u"14030002"_s);
}

} // namespace
} // namespace postingtest
