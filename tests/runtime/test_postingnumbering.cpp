// The posting database's numbers from its one-row counter TSEQNO: transfer numbers (getbno) and template codes
// (getmno), previewed and taken.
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

// Another workstation taking sales transfer numbers: args data folder, temporary folder, count. Prints "N <number>"
// per take and "DONE".
TESTSUPPORT_CHILD(transferNumberTaker)
{
    // Exit code 2 means the data folder could not be opened, and 3 that the line read after READY
    // was not GO.
    auto db = rtcore::openDataFolder(args.value(0), args.value(1));
    if (!db)
        return 2;
    runtime::setLockMessageInterval(1000000);
    engine::DataSession session(*db, u"child"_s);
    // READY goes out only once the database and session are open, and the child then blocks on the
    // reply. Start-up time therefore does not spread the takes apart, and the programs really
    // contend for the counter.
    testsupport::childSendLine(u"READY"_s);
    if (testsupport::childReadLine() != u"GO"_s)
        return 3;
    for (int i = 0; i < args.value(2).toInt(); ++i) {
        // A refused take still sends its N line, with ERROR and the message in place of the
        // number, so the count of lines stays the same and the cause is visible to the parent.
        const runtime::NumberResult r = runtime::getbno(session, u"tseqno"_s, u"outpseqno"_s, u"A"_s, NumberMode::Take,
                                                        QString(), u"outpacc"_s, u"tranno"_s);
        testsupport::childSendLine(u"N "_s + (r.ok() ? r.number : u"ERROR "_s + r.message));
    }
    testsupport::childSendLine(u"DONE"_s);
    return 0;
}

// Wraps the two numbering calls with their fixed table and field names, and sets up and reads back
// the tables they work on, so that a test states only the counter, the used keys and the mode.
class PostingNumbering : public RuntimeCore
{
protected:
    // The arguments match those of transferNumberTaker apart from the session. They must stay the
    // same, or the workstations would no longer compete for one counter.
    runtime::NumberResult transfer(NumberMode mode)
    {
        return runtime::getbno(session(), u"tseqno"_s, u"outpseqno"_s, u"A"_s, mode, QString(), u"outpacc"_s,
                               u"tranno"_s);
    }
    // No template table is passed here, yet the codes held in MODEL.modelno count as used, which
    // is why the tests fill that table.
    runtime::NumberResult templateCode(NumberMode mode)
    {
        return runtime::getmno(session(), u"tseqno"_s, u"modelno"_s, mode, QString());
    }
    // TSEQNO holding one row with `field` = `value` (no row when `value` is null).
    void setCounter(const QString &field, const QString &value)
    {
        // Emptying the table first keeps it to one row at most. The test below is for null, not
        // empty: QString() leaves no row at all, while u""_s makes a row with a blank counter, and
        // the cases tell these apart.
        db().zap(u"TSEQNO"_s);
        if (!value.isNull())
            testsupport::addRecord(db(), u"TSEQNO"_s, {{field, value}});
    }
    void store(const QString &table, const QString &field, const QStringList &keys)
    {
        // The old keys go first, so an empty list simply clears the table.
        db().zap(table);
        for (const QString &k : keys)
            testsupport::addRecord(db(), table, {{field, k}});
    }
    // Gives one entry for each row, so comparing with a one-element list checks the number of rows
    // as well as the value. It reads through a session of its own and leaves the fixture's session
    // alone.
    QStringList counterRows(const QString &field)
    {
        QStringList out;
        engine::DataSession s(db(), u"peek"_s);
        s.useTable(u"TSEQNO"_s)->scan([&](const engine::TableCursor &c) {
            out << c.text(field);
            return true;
        });
        return out;
    }
};

TEST_F(PostingNumbering, TransferNumbersContinueTheCounterAndStepOverUsedNumbers)
{
    struct Case
    {
        const char *name;
        QString counter; // null: TSEQNO has no row
        QStringList stored;
        QString next;
    };
    // The candidates lie 1, 2, 4 and 7 past the counter, the step growing by one after the second.
    // From 12 they are 13, 14, 16 and 19, so a stored 15 is never tried, and B00016 does not block
    // A00016 because its head letter differs. The digits wrap at 100000: from 99998 come 99999,
    // 00000 and 00002.
    const Case cases[] = {
        {"an empty counter table", QString(), {}, u"A00001"_s},
        {"a blank counter", u""_s, {}, u"A00001"_s},
        {"candidates 13, 14, 16", u"A00012"_s, {u"A00013"_s, u"A00014"_s, u"A00015"_s, u"B00016"_s}, u"A00016"_s},
        {"candidates 13, 14, 16, 19", u"A00012"_s, {u"A00013"_s, u"A00014"_s, u"A00016"_s}, u"A00019"_s},
        {"99999 is followed by 00000", u"A99999"_s, {}, u"A00000"_s},
        {"the steps go on past 99999", u"A99998"_s, {u"A99999"_s, u"A00000"_s}, u"A00002"_s},
        {"another stored head letter", u"Z00041"_s, {}, u"A00042"_s},
        {"a counter of digits only", u"000007"_s, {}, u"A00008"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.reset();
        setCounter(u"outpseqno"_s, c.counter);
        store(u"OUTPACC"_s, u"tranno"_s, c.stored);
        // The preview runs before the take on the same data. Both must give the same number, which
        // they could not if the preview had moved the counter.
        const runtime::NumberResult preview = transfer(NumberMode::Preview);
        EXPECT_EQ(preview.number, c.next) << preview.message.toStdString();
        // The preview made the missing row, blank, and wrote nothing else.
        EXPECT_EQ(counterRows(u"outpseqno"_s), QStringList{c.counter.isNull() ? QString() : c.counter});
        const runtime::NumberResult take = transfer(NumberMode::Take);
        EXPECT_EQ(take.number, c.next) << take.message.toStdString();
        // The take stores the whole number with the requested letter, so a counter of Z00041
        // becomes A00042 and 000007 becomes A00008.
        EXPECT_EQ(counterRows(u"outpseqno"_s), QStringList{c.next});
        EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    }
    // The next take continues after the number taken.
    store(u"OUTPACC"_s, u"tranno"_s, {});
    // This number rests on the last case of the table, which left A00008 in the counter. A case
    // added after it changes the expected value.
    EXPECT_EQ(transfer(NumberMode::Take).number, u"A00009"_s);
}

TEST_F(PostingNumbering, TemplateCodesContinueTheCounterAndPassOverCodesTheTemplatesHold)
{
    struct Case
    {
        const char *name;
        QString counter;
        QStringList templates;
        QString next;
    };
    // Template codes go up by one until a free one is found: from 03, with 04, 05 and 07 held, the
    // answer is 06. Lower free codes are not looked for, so counter 07 gives 08 although 02 is
    // free. A counter of one digit is read as a number and the result is written with two.
    const Case cases[] = {
        {"an empty counter table", QString(), {}, u"01"_s},
        {"template counter 07", u"07"_s, {u"01"_s, u"07"_s}, u"08"_s},
        {"a counter set back", u"03"_s, {u"04"_s, u"05"_s, u"07"_s}, u"06"_s},
        {"a code typed in", u"7"_s, {u"08"_s}, u"09"_s},
        {"the last code", u"98"_s, {}, u"99"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.reset();
        setCounter(u"modelno"_s, c.counter);
        store(u"MODEL"_s, u"modelno"_s, c.templates);
        EXPECT_EQ(templateCode(NumberMode::Preview).number, c.next);
        EXPECT_EQ(counterRows(u"modelno"_s), QStringList{c.counter.isNull() ? QString() : c.counter});
        EXPECT_EQ(templateCode(NumberMode::Take).number, c.next);
        EXPECT_EQ(counterRows(u"modelno"_s), QStringList{c.next});
        EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    }
}

// Refusals come with a message and write nothing: a counter that is not digits, every transfer number of the run
// used, template codes past 99, a take inside an open transaction, a give-back.
TEST_F(PostingNumbering, RefusalsAreShownAndWriteNothing)
{
    struct Case
    {
        const char *name;
        bool templates; // getmno, else getbno
        QString counter;
        std::function<void()> before;
        bool previewRefused;
        QString why;
    };
    const auto none = [] {};
    // The query counts i from 0 to 99999 and keeps the last five characters of '0000' joined with
    // i, so 7 becomes A00007 and 12345 becomes A12345. A failed ASSERT_TRUE leaves only this
    // lambda; the test itself goes on.
    const auto everyNumberUsed = [this] {
        ASSERT_TRUE(db().exec(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                              "INSERT INTO OUTPACC (tranno) SELECT 'A' || substr('0000' || i, -5) FROM n"_s));
    };
    // With the counter at 97 both remaining codes are held. Template codes do not wrap round as
    // transfer numbers do, so the search ends in a refusal.
    const auto codesUpTo99 = [this] { store(u"MODEL"_s, u"modelno"_s, {u"98"_s, u"99"_s}); };
    const Case cases[] = {
        {"a transfer counter of letters", false, u"A0001X"_s, none, true, u"不是數字"_s},
        {"a template counter of letters", true, u"0A"_s, none, true, u"不是數字"_s},
        {"every transfer number used", false, u"A00500"_s, everyNumberUsed, true, u"找不到可用的轉帳單號"_s},
        {"template counter 99", true, u"99"_s, none, true, u"只能編到 99"_s},
        {"the last codes held by templates", true, u"97"_s, codesUpTo99, true, u"只能編到 99"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString field = c.templates ? u"modelno"_s : u"outpseqno"_s;
        setCounter(field, c.counter);
        store(u"OUTPACC"_s, u"tranno"_s, {});
        store(u"MODEL"_s, u"modelno"_s, {});
        // This must follow the two store calls, which would otherwise empty the tables it fills.
        c.before();
        for (NumberMode mode : {NumberMode::Preview, NumberMode::Take}) {
            m_ui.reset();
            const runtime::NumberResult r = c.templates ? templateCode(mode) : transfer(mode);
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.number.isEmpty()) << r.number.toStdString();
            // An ASSERT, since the next lines index the first message. The reset inside the loop
            // makes this one message for each mode.
            ASSERT_EQ(m_ui.messages().size(), 1);
            EXPECT_EQ(m_ui.messages()[0].kind, u'W');
            EXPECT_TRUE(m_ui.messages()[0].text.contains(c.why)) << m_ui.messages()[0].text.toStdString();
        }
        EXPECT_EQ(counterRows(field), QStringList{c.counter});
    }

    // Both counters live in TSEQNO and setCounter empties the whole table, so the second call also
    // removes A00012 and no row is left. The counts of zero below depend on that. MODEL still
    // holds 98 and 99 from the last case, which do not stand in the way of code 01.
    setCounter(u"outpseqno"_s, u"A00012"_s);
    setCounter(u"modelno"_s, QString());
    store(u"OUTPACC"_s, u"tranno"_s, {});
    {
        engine::Transaction t(db());
        m_ui.reset();
        EXPECT_FALSE(transfer(NumberMode::Take).ok());
        EXPECT_FALSE(templateCode(NumberMode::Take).ok());
        EXPECT_EQ(m_ui.messages().size(), 2);
        // A preview in the transaction reads, and makes no row it could not commit at once.
        EXPECT_EQ(templateCode(NumberMode::Preview).number, u"01"_s);
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM TSEQNO"_s).toInt(), 0);
    }
    // The transaction has ended by now, so these two refusals come from the mode itself.
    m_ui.reset();
    EXPECT_FALSE(transfer(NumberMode::GiveBack).ok());
    EXPECT_FALSE(templateCode(NumberMode::GiveBack).ok());
    EXPECT_EQ(m_ui.messages().size(), 2);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM TSEQNO"_s).toInt(), 0);
}

// A number taken is never given back: the save that fails after the take leaves a gap.
TEST_F(PostingNumbering, ATakenNumberIsCommittedAtOnceAndNotGivenBackByAFailedSave)
{
    setCounter(u"outpseqno"_s, u"A00012"_s);
    EXPECT_EQ(transfer(NumberMode::Take).number, u"A00013"_s);
    {
        // Never committed, so its end undoes the OUTPACC row. The counter was written by the take
        // before this transaction began and keeps A00013, though no record bears that number.
        engine::Transaction failedSave(db());
        testsupport::addRecord(db(), u"OUTPACC"_s, {{u"tranno"_s, u"A00013"_s}});
    } // rolled back
    EXPECT_EQ(counterRows(u"outpseqno"_s), QStringList{u"A00013"_s});
    EXPECT_EQ(transfer(NumberMode::Take).number, u"A00014"_s);
}

TEST_F(PostingNumbering, TakesOfSeveralWorkstationsUnderTheFileLockAreDistinct)
{
    // The counter table starts without its row: the first take of whichever workstation makes it.
    setCounter(u"outpseqno"_s, QString());
    // Two child programs and this one each take 15 numbers, 45 in all.
    constexpr int perProgram = 15;
    const QStringList all = takeTogether(u"transferNumberTaker"_s, {QString::number(perProgram)}, 2, perProgram, [&] {
        const runtime::NumberResult r = transfer(NumberMode::Take);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.number;
    });
    QStringList expected;
    for (int i = 1; i <= 3 * perProgram; ++i)
        expected << u"A%1"_s.arg(i, 5, 10, QChar(u'0'));
    // No taken number is stored in OUTPACC here, so each take is simply the counter plus one. The
    // list must run from A00001 to A00045: a lost update would show as a duplicate, a skipped
    // number as a gap.
    EXPECT_EQ(all, expected);
    EXPECT_EQ(counterRows(u"outpseqno"_s), QStringList{expected.last()});
}

} // namespace
