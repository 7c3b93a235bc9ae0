// The ledger's voucher numbers: every format under era and calendar years, the numbers already used in ACC passed
// over at a take, the head letter kept out of the counter, the period's capacity, the stock-count counter sharing
// the register, and several programs taking at once.

#include "runtimecore.h"

#include "engine/cursor.h"
#include "runtime/numbering.h"
#include "runtime/tables.h"
#include "support/childprocess.h"
#include "support/toolbox.h"

using namespace Qt::StringLiterals;
using rtcore::RuntimeCore;
using runtime::NumberMode;

namespace {

const QDate kJan5{2024, 1, 5};

void ledgerSettings(const QString &format, const QString &dateFormat, const QString &headSwitch = u" "_s,
                    const QString &head = u" "_s)
{
    runtime::Settings &s = runtime::Settings::instance();
    s.setMark(u'3', 243, 1, format);
    s.setMark(u'1', 31, 1, dateFormat);
    s.setMark(u'4', 31, 1, headSwitch);
    s.setMark(u'4', 32, 1, head);
}

// Another program taking voucher numbers: args data folder, temporary folder, count. Prints "N <number>" per take
// and "DONE".
TESTSUPPORT_CHILD(voucherNumberTaker)
{
    auto db = rtcore::openDataFolder(args.value(0), args.value(1));
    if (!db)
        return 2;
    ledgerSettings(u"0"_s, u"0"_s);
    runtime::setLockMessageInterval(1000000);
    engine::DataSession session(*db, u"child"_s);
    testsupport::childSendLine(u"READY"_s);
    if (testsupport::childReadLine() != u"GO"_s)
        return 3;
    for (int i = 0; i < args.value(2).toInt(); ++i) {
        const runtime::NumberResult r = runtime::ledgerVoucherNumber(session, NumberMode::Take, kJan5);
        testsupport::childSendLine(u"N "_s + (r.ok() ? r.number : u"ERROR "_s + r.message));
    }
    testsupport::childSendLine(u"DONE"_s);
    return 0;
}

} // namespace

class LedgerNumbering : public RuntimeCore
{
protected:
    runtime::NumberResult number(NumberMode mode, const QDate &date = kJan5)
    {
        return runtime::ledgerVoucherNumber(session(), mode, date);
    }
    void append(const QString &table, const QVariantMap &row) { testsupport::addRecord(db(), table, row); }
    void voucher(const QString &accno) { append(u"ACC"_s, {{u"accno"_s, accno}}); }
    void counter(const QString &seqno) { append(u"SEQNO"_s, {{u"seqno"_s, seqno}}); }
    // "seqno/chkstockno" of every SEQNO row in file order.
    QStringList register_()
    {
        QStringList out;
        engine::DataSession s(db(), u"peek"_s);
        s.useTable(u"SEQNO"_s)->scan([&](const engine::TableCursor &r) {
            out << r.text(u"seqno"_s) + u'/' + r.text(u"chkstockno"_s);
            return true;
        });
        return out;
    }
};

struct FormatCase
{
    const char16_t *format, *dateFormat, *headSwitch, *head;
    const char16_t *first;  // "" when typed by hand
    const char16_t *stored; // the counter after the first take
    const char16_t *second;
};

class LedgerFormats : public LedgerNumbering, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(LedgerFormats, PreviewWritesNothingTakeStoresWithoutTheHeadLetterAndMovesOn)
{
    const FormatCase &c = GetParam();
    ledgerSettings(QString::fromUtf16(c.format), QString::fromUtf16(c.dateFormat), QString::fromUtf16(c.headSwitch),
                   QString::fromUtf16(c.head));
    const QString first = QString::fromUtf16(c.first);
    const runtime::NumberResult preview = number(NumberMode::Preview);
    ASSERT_TRUE(preview.ok()) << preview.message.toStdString();
    EXPECT_EQ(preview.number, first);
    EXPECT_EQ(preview.typed, first.isEmpty());
    EXPECT_TRUE(register_().isEmpty()) << "a preview wrote the register";
    if (first.isEmpty()) {
        EXPECT_TRUE(number(NumberMode::Take).typed);
        EXPECT_TRUE(register_().isEmpty());
        return;
    }
    EXPECT_EQ(number(NumberMode::Take).number, first);
    EXPECT_EQ(register_(), QStringList{QString::fromUtf16(c.stored) + u'/'});
    EXPECT_EQ(number(NumberMode::Take).number, QString::fromUtf16(c.second));
    EXPECT_EQ(register_().size(), 1) << "the period's row is overwritten, not added";
    EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(FormatsAndYears, LedgerFormats,
                         ::testing::Values(
                             // year and month, head letter A or the settings' letter
                             FormatCase{u"0", u"0", u" ", u" ", u"A13010001", u"13010001", u"A13010002"},
                             FormatCase{u"0", u"1", u" ", u" ", u"A24010001", u"24010001", u"A24010002"},
                             FormatCase{u"0", u"2", u"!", u"B", u"B24010001", u"24010001", u"B24010002"},
                             FormatCase{u"0", u"0", u"x", u"B", u"A13010001", u"13010001", u"A13010002"},
                             // four-digit year with month and day, two digits; never a letter
                             FormatCase{u"2", u"0", u" ", u" ", u"0113010501", u"0113010501", u"0113010502"},
                             FormatCase{u"2", u"3", u" ", u" ", u"2024010501", u"2024010501", u"2024010502"},
                             FormatCase{u"2", u"0", u"!", u"B", u"0113010501", u"0113010501", u"0113010502"},
                             // two-digit year with month and day, four digits; never a letter
                             FormatCase{u"3", u"0", u" ", u" ", u"1301050001", u"1301050001", u"1301050002"},
                             FormatCase{u"3", u"1", u"!", u"B", u"2401050001", u"2401050001", u"2401050002"},
                             // typed by hand
                             FormatCase{u"1", u"0", u" ", u" ", u"", u"", u""},
                             FormatCase{u"x", u"0", u" ", u" ", u"", u"", u""}));

TEST_F(LedgerNumbering, ATakePassesOverNumbersTheVouchersCarryUnderItsHeadLetter)
{
    ledgerSettings(u"0"_s, u"0"_s);
    counter(u"13010001"_s);
    voucher(u"A13010002"_s); // a posted voucher
    voucher(u"B13010003"_s); // another head letter does not count for A
    EXPECT_EQ(number(NumberMode::Preview).number, u"A13010002"_s) << "the preview does not look at ACC";
    EXPECT_EQ(number(NumberMode::Take).number, u"A13010003"_s);
    EXPECT_EQ(register_(), QStringList{u"13010003/"_s});

    // The head letter changed to B: the month's serial goes on, and B's own used number is passed over.
    ledgerSettings(u"0"_s, u"0"_s, u"!"_s, u"B"_s);
    voucher(u"B13010004"_s);
    EXPECT_EQ(number(NumberMode::Take).number, u"B13010005"_s);
    EXPECT_EQ(register_(), QStringList{u"13010005/"_s});
    // A new month starts at 1 in a row of its own.
    EXPECT_EQ(number(NumberMode::Take, QDate(2024, 2, 1)).number, u"B13020001"_s);
    EXPECT_EQ(register_(), (QStringList{u"13010005/"_s, u"13020001/"_s}));

    // Formats 2 and 3 pass over the numbers without a letter.
    ledgerSettings(u"3"_s, u"0"_s, u"!"_s, u"B"_s);
    voucher(u"1301050001"_s);
    EXPECT_EQ(number(NumberMode::Take).number, u"1301050002"_s);
}

// A block take gives the numbers that as many single takes would (passing over used numbers by growing steps),
// writes the counter once, and past the period's capacity is refused whole.
TEST_F(LedgerNumbering, ABlockTakeGivesWhatSingleTakesWouldWithOneWriteOfTheCounter)
{
    ledgerSettings(u"0"_s, u"0"_s);
    const runtime::VoucherNumberOptions growing{.growingSteps = true};
    const auto used = [&] {
        db().zap(u"SEQNO"_s);
        db().zap(u"ACC"_s);
        for (const QString &accno : {u"A13010002"_s, u"A13010003"_s, u"A13010006"_s})
            voucher(accno);
    };
    used();
    QStringList singles;
    for (int i = 0; i < 4; ++i)
        singles << runtime::ledgerVoucherNumber(session(), NumberMode::Take, kJan5, growing).number;
    EXPECT_EQ(singles, (QStringList{u"A13010001"_s, u"A13010005"_s, u"A13010007"_s, u"A13010008"_s}));

    used();
    const QString schema = engine::Database::schemaFor(db().databaseOf(u"SEQNO"_s));
    ASSERT_TRUE(db().exec(u"CREATE TEMP TABLE seqno_writes(n)"_s));
    for (const char *event : {"INSERT", "UPDATE"})
        ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER seqno_%1 AFTER %1 ON %2.SEQNO BEGIN INSERT INTO seqno_writes "
                              u"VALUES (1); END"_s.arg(QLatin1StringView(event), schema)));
    runtime::VoucherNumberOptions block = growing;
    block.count = 4;
    const runtime::NumberResult r = runtime::ledgerVoucherNumber(session(), NumberMode::Take, kJan5, block);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.block, singles);
    EXPECT_EQ(r.number, singles.front());
    EXPECT_EQ(register_(), QStringList{u"13010008/"_s});
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM seqno_writes"_s).toInt(), 1);

    // Three more would run past 9999: none is given and the counter stays.
    db().zap(u"SEQNO"_s);
    counter(u"13019998"_s);
    block.count = 3;
    const runtime::NumberResult past = runtime::ledgerVoucherNumber(session(), NumberMode::Take, kJan5, block);
    EXPECT_FALSE(past.ok());
    EXPECT_TRUE(past.block.isEmpty());
    EXPECT_EQ(register_(), QStringList{u"13019998/"_s});

    // The period a block is drawn for.
    EXPECT_EQ(runtime::ledgerVoucherPeriod(kJan5), u"1301"_s);
    ledgerSettings(u"3"_s, u"1"_s);
    EXPECT_EQ(runtime::ledgerVoucherPeriod(kJan5), u"240105"_s);
    ledgerSettings(u"1"_s, u"1"_s);
    EXPECT_EQ(runtime::ledgerVoucherPeriod(kJan5), QString());
}

// A period whose serials are used up is refused with the runtime's message, also when the numbers passed over
// reach the end, and never gives a number of another period.
TEST_F(LedgerNumbering, APeriodWhoseSerialsAreUsedUpIsRefused)
{
    struct Case
    {
        const char16_t *format, *row, *used;
    } const cases[] = {
        {u"0", u"13019999", u""},   {u"0", u"13019998", u"A13019999"},
        {u"2", u"0113010599", u""}, {u"2", u"0113010598", u"0113010599"},
        {u"3", u"1301059999", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.row).toStdString());
        m_ui.reset();
        db().zap(u"SEQNO"_s);
        db().zap(u"ACC"_s);
        ledgerSettings(QString::fromUtf16(c.format), u"0"_s);
        counter(QString::fromUtf16(c.row));
        if (*c.used)
            voucher(QString::fromUtf16(c.used));
        const runtime::NumberResult r = number(NumberMode::Take);
        EXPECT_FALSE(r.ok()) << "gave " << r.number.toStdString();
        EXPECT_TRUE(r.number.isEmpty());
        ASSERT_EQ(m_ui.messages().size(), 1);
        EXPECT_EQ(m_ui.messages()[0].kind, u'W');
        EXPECT_TRUE(m_ui.messages()[0].text.contains(u"已用完"_s)) << m_ui.messages()[0].text.toStdString();
        EXPECT_EQ(register_(), QStringList{QString::fromUtf16(c.row) + u'/'});
    }
}

// The stock-count counter lives in the register's first row and goes its own way beside the voucher rows.
TEST_F(LedgerNumbering, TheStockCountNumberWorksBesideTheVoucherRows)
{
    ledgerSettings(u"0"_s, u"0"_s);
    runtime::Settings::instance().setMark(u'5', 152, 1, u"0"_s);
    runtime::Settings::instance().setMark(u'5', 153, 1, u"K"_s);
    auto stockCount = [&] {
        return runtime::documentNumber(session(), runtime::DocumentKind::StockCount, NumberMode::Take, kJan5);
    };
    EXPECT_EQ(number(NumberMode::Take).number, u"A13010001"_s);
    EXPECT_EQ(stockCount().number, u"K00001"_s);
    EXPECT_EQ(number(NumberMode::Take, QDate(2024, 2, 9)).number, u"A13020001"_s);
    EXPECT_EQ(stockCount().number, u"K00002"_s);
    EXPECT_EQ(number(NumberMode::Take).number, u"A13010002"_s);
    EXPECT_EQ(register_(), (QStringList{u"13010002/K00002"_s, u"13020001/"_s}));

    // On an empty register the stock count's row comes first, and the vouchers add theirs.
    db().zap(u"SEQNO"_s);
    EXPECT_EQ(stockCount().number, u"K00001"_s);
    EXPECT_EQ(number(NumberMode::Take).number, u"A13010001"_s);
    EXPECT_EQ(register_(), (QStringList{u"/K00001"_s, u"13010001/"_s}));
}

TEST_F(LedgerNumbering, BadInputGetsAMessageAndChangesNothing)
{
    ledgerSettings(u"0"_s, u"0"_s);
    EXPECT_FALSE(number(NumberMode::Take, QDate()).ok()) << "a blank voucher date";
    {
        engine::Transaction t(db(), {u"GA"_s});
        EXPECT_FALSE(number(NumberMode::Take).ok()) << "a take inside the save transaction";
    }
    counter(u"1301X001"_s);
    EXPECT_FALSE(number(NumberMode::Take).ok()) << "a counter that is not a number";
    EXPECT_EQ(m_ui.messages().size(), 3) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(register_(), QStringList{u"1301X001/"_s});
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ACC"_s).toInt(), 0);
}

TEST_F(LedgerNumbering, ThreeProgramsTakingAtOnceGetDistinctNumbers)
{
    ledgerSettings(u"0"_s, u"0"_s);
    constexpr int perProgram = 15;
    const QStringList all = takeTogether(u"voucherNumberTaker"_s, {QString::number(perProgram)}, 2, perProgram, [&] {
        const runtime::NumberResult r = number(NumberMode::Take);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.number;
    });
    QStringList expected;
    for (int i = 1; i <= 3 * perProgram; ++i)
        expected << u"A1301%1"_s.arg(i, 4, 10, QChar(u'0'));
    EXPECT_EQ(all, expected);
    EXPECT_EQ(register_(), QStringList{u"1301%1/"_s.arg(3 * perProgram, 4, 10, QChar(u'0'))});
}
