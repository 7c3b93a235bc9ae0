#include "runtimecore.h"

#include "engine/cursor.h"
#include "runtime/numbering.h"
#include "runtime/tables.h"
#include "support/childprocess.h"

#include <QSet>

using namespace Qt::StringLiterals;
using rtcore::RuntimeCore;
using runtime::DocumentKind;
using runtime::NumberMode;

namespace {

const QDate kMarch5{2024, 3, 5};

// The rows of a counter table's field, in file order, without trailing blanks.
QStringList rowsOf(engine::Database &db, const QString &table, const QString &field)
{
    QStringList out;
    engine::DataSession s(db, u"peek"_s);
    engine::TableCursor *c = s.useTable(table);
    if (c)
        c->scan([&](const engine::TableCursor &r) {
            out << r.text(field);
            return true;
        });
    return out;
}

// Another workstation taking numbers: args data folder, temporary folder, settings position 241 (type),
// count. Prints "N <number>" per take and "DONE".
TESTSUPPORT_CHILD(numberTaker)
{
    auto db = rtcore::openDataFolder(args.value(0), args.value(1));
    if (!db)
        return 2;
    runtime::Settings::instance().setMark(u'1', 241, 1, args.value(2));
    runtime::Settings::instance().setMark(u'1', 284, 1, u"A"_s);
    runtime::Settings::instance().setMark(u'1', 31, 1, u"0"_s);
    runtime::setLockMessageInterval(1000000);
    engine::DataSession session(*db, u"child"_s);
    testsupport::childSendLine(u"READY"_s);
    if (testsupport::childReadLine() != u"GO"_s)
        return 3;
    for (int i = 0; i < args.value(3).toInt(); ++i) {
        const runtime::NumberResult r =
            runtime::documentNumber(session, DocumentKind::Sales, NumberMode::Take, kMarch5);
        testsupport::childSendLine(u"N "_s + (r.ok() ? r.number : u"ERROR "_s + r.message));
    }
    testsupport::childSendLine(u"DONE"_s);
    return 0;
}

// Another workstation taking stock-count numbers: args data folder, temporary folder, count. Prints "N <number>"
// per take and "DONE".
TESTSUPPORT_CHILD(countNumberTaker)
{
    auto db = rtcore::openDataFolder(args.value(0), args.value(1));
    if (!db)
        return 2;
    runtime::Settings::instance().setMark(u'5', 152, 1, u"0"_s);
    runtime::Settings::instance().setMark(u'5', 153, 1, u"C"_s);
    runtime::setLockMessageInterval(1000000);
    engine::DataSession session(*db, u"child"_s);
    testsupport::childSendLine(u"READY"_s);
    if (testsupport::childReadLine() != u"GO"_s)
        return 3;
    for (int i = 0; i < args.value(2).toInt(); ++i) {
        const runtime::NumberResult r =
            runtime::documentNumber(session, DocumentKind::StockCount, NumberMode::Take, kMarch5);
        testsupport::childSendLine(u"N "_s + (r.ok() ? r.number : u"ERROR "_s + r.message));
    }
    testsupport::childSendLine(u"DONE"_s);
    return 0;
}

} // namespace

class Numbering : public RuntimeCore
{
protected:
    runtime::NumberResult number(DocumentKind kind, NumberMode mode, const QDate &date = kMarch5)
    {
        return runtime::documentNumber(session(), kind, mode, date);
    }
    void append(const QString &table, const QVariantList &values)
    {
        engine::DataSession s(db(), u"fill"_s);
        engine::TableCursor *c = s.useTable(table);
        ASSERT_TRUE(c);
        QString err;
        ASSERT_TRUE(c->append(values, &err)) << err.toStdString();
    }
    // A sales number of numbering type `type` for `date`, with OSEQNO holding the one row `row`: refused in a
    // preview and in a take with a warning holding `why`, and the row is all the counter holds afterwards.
    void expectSalesPeriodRefused(const char16_t *type, const char16_t *row, int dateFormat, const QDate &date,
                                  const QString &why)
    {
        m_ui.reset();
        db().zap(u"OSEQNO"_s);
        append(u"OSEQNO"_s, {QString::fromUtf16(row)});
        setMark(u'1', 241, QString::fromUtf16(type));
        setMark(u'1', 31, QString::number(dateFormat));
        for (NumberMode mode : {NumberMode::Preview, NumberMode::Take}) {
            const runtime::NumberResult r = number(DocumentKind::Sales, mode, date);
            EXPECT_FALSE(r.ok()) << "gave " << r.number.toStdString();
            EXPECT_TRUE(r.number.isEmpty());
        }
        EXPECT_EQ(m_ui.messages().size(), 2);
        if (!m_ui.messages().isEmpty()) {
            EXPECT_EQ(m_ui.messages()[0].kind, u'W');
            EXPECT_TRUE(m_ui.messages()[0].text.contains(why)) << m_ui.messages()[0].text.toStdString();
        }
        EXPECT_EQ(rowsOf(db(), u"OSEQNO"_s, u"seqno"_s), QStringList{QString::fromUtf16(row)});
    }
};

// One kind, one numbering setting, one date format: preview, take, take again.
struct StyleCase
{
    DocumentKind kind;
    const char16_t *type; // the numbering type position (blank: typed)
    const char16_t *head;
    const char16_t *dateFormat; // getmark(31,1)
    const char16_t *first;      // the first number, "" when typed by hand
    const char16_t *table;      // the counter written
    const char16_t *field;
    const char16_t *stored; // what the take leaves in the counter
    const char16_t *second;
};

class NumberingStyles : public Numbering, public ::testing::WithParamInterface<StyleCase>
{
};

TEST_P(NumberingStyles, PreviewWritesNothingTakeStoresAndTheNextTakeMovesOn)
{
    const StyleCase &c = GetParam();
    const runtime::NumberingKind &k = runtime::numberingKind(c.kind);
    runtime::Settings::instance().setMark(k.typeKey, k.typePos, 1, QString::fromUtf16(c.type));
    runtime::Settings::instance().setMark(k.headKey, k.headPos, 1, QString::fromUtf16(c.head));
    setMark(u'1', 31, QString::fromUtf16(c.dateFormat));
    const QString first = QString::fromUtf16(c.first);

    const runtime::NumberResult p1 = number(c.kind, NumberMode::Preview);
    const runtime::NumberResult p2 = number(c.kind, NumberMode::Preview);
    ASSERT_TRUE(p1.ok()) << p1.message.toStdString();
    EXPECT_EQ(p1.number, first);
    EXPECT_EQ(p2.number, first);
    EXPECT_EQ(p1.typed, first.isEmpty());
    if (first.isEmpty()) {
        EXPECT_TRUE(number(c.kind, NumberMode::Take).typed);
        for (const QString &t : {u"STSEQNO"_s, u"OSEQNO"_s, u"OBSEQNO"_s, u"CHISEQNO"_s, u"ISEQNO"_s, u"IBSEQNO"_s})
            EXPECT_TRUE(rowsOf(db(), t, t == u"STSEQNO"_s ? u"outseqno"_s : u"seqno"_s).isEmpty()) << t.toStdString();
        return;
    }
    const QString table = QString::fromUtf16(c.table), field = QString::fromUtf16(c.field);
    EXPECT_TRUE(rowsOf(db(), table, field).isEmpty()) << "a preview wrote the counter";

    const runtime::NumberResult t1 = number(c.kind, NumberMode::Take);
    ASSERT_TRUE(t1.ok()) << t1.message.toStdString();
    EXPECT_EQ(t1.number, first);
    EXPECT_EQ(rowsOf(db(), table, field), QStringList{QString::fromUtf16(c.stored)});
    const runtime::NumberResult t2 = number(c.kind, NumberMode::Take);
    EXPECT_EQ(t2.number, QString::fromUtf16(c.second));
    EXPECT_EQ(rowsOf(db(), table, field).size(), 1) << "the period's row is overwritten, not added";
    EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    KindsStylesDates, NumberingStyles,
    ::testing::Values(
        // sales: every style; the era year only under date format "0"
        StyleCase{DocumentKind::Sales, u"2", u"S", u"0", u"0113030501", u"OSEQNO", u"seqno", u"0113030501",
                  u"0113030502"},
        StyleCase{DocumentKind::Sales, u"2", u"S", u"1", u"2024030501", u"OSEQNO", u"seqno", u"2024030501",
                  u"2024030502"},
        StyleCase{DocumentKind::Sales, u"2", u"S", u"2", u"2024030501", u"OSEQNO", u"seqno", u"2024030501",
                  u"2024030502"},
        StyleCase{DocumentKind::Sales, u"2", u"S", u" ", u"2024030501", u"OSEQNO", u"seqno", u"2024030501",
                  u"2024030502"},
        StyleCase{DocumentKind::Sales, u"3", u"S", u"0", u"S13030001", u"OSEQNO", u"seqno", u"13030001", u"S13030002"},
        StyleCase{DocumentKind::Sales, u"3", u"S", u"3", u"S24030001", u"OSEQNO", u"seqno", u"24030001", u"S24030002"},
        StyleCase{DocumentKind::Sales, u"4", u"S", u"0", u"1130305001", u"OSEQNO", u"seqno", u"1130305001",
                  u"1130305002"},
        StyleCase{DocumentKind::Sales, u"4", u"S", u"1", u"0240305001", u"OSEQNO", u"seqno", u"0240305001",
                  u"0240305002"},
        StyleCase{DocumentKind::Sales, u"9", u"S", u"0", u"1130305001", u"OSEQNO", u"seqno", u"1130305001",
                  u"1130305002"},
        StyleCase{DocumentKind::Sales, u"0", u"A", u"0", u"A00001", u"STSEQNO", u"outseqno", u"A00001", u"A00002"},
        StyleCase{DocumentKind::Sales, u"0", u" ", u"0", u" 00001", u"STSEQNO", u"outseqno", u" 00001", u" 00002"},
        StyleCase{DocumentKind::Sales, u"1", u"A", u"0", u"", u"", u"", u"", u""},
        StyleCase{DocumentKind::Sales, u" ", u"A", u"0", u"", u"", u"", u"", u""},
        // sales returns: also the three-digit year
        StyleCase{DocumentKind::SalesReturn, u"4", u"R", u"0", u"1130305001", u"OBSEQNO", u"seqno", u"1130305001",
                  u"1130305002"},
        StyleCase{DocumentKind::SalesReturn, u"0", u"R", u"0", u"R00001", u"STSEQNO", u"outbseqno", u"R00001",
                  u"R00002"},
        // receipts: '0' to '3', above '3' behaves as '3'
        StyleCase{DocumentKind::Receipt, u"3", u"C", u"0", u"C13030001", u"CHISEQNO", u"seqno", u"13030001",
                  u"C13030002"},
        StyleCase{DocumentKind::Receipt, u"4", u"C", u"0", u"C13030001", u"CHISEQNO", u"seqno", u"13030001",
                  u"C13030002"},
        StyleCase{DocumentKind::Receipt, u"2", u"C", u"0", u"0113030501", u"CHISEQNO", u"seqno", u"0113030501",
                  u"0113030502"},
        // purchases: the year-month style always begins with "B"
        StyleCase{DocumentKind::Purchase, u"3", u"P", u"0", u"B13030001", u"ISEQNO", u"seqno", u"13030001",
                  u"B13030002"},
        StyleCase{DocumentKind::Purchase, u"4", u"P", u"1", u"B24030001", u"ISEQNO", u"seqno", u"24030001",
                  u"B24030002"},
        StyleCase{DocumentKind::Purchase, u"0", u"P", u"0", u"P00001", u"STSEQNO", u"inpseqno", u"P00001", u"P00002"},
        StyleCase{DocumentKind::Purchase, u"2", u"P", u"0", u"0113030501", u"ISEQNO", u"seqno", u"0113030501",
                  u"0113030502"},
        StyleCase{DocumentKind::PurchaseReturn, u"3", u"K", u"0", u"K13030001", u"IBSEQNO", u"seqno", u"13030001",
                  u"K13030002"},
        // continuous or typed only
        StyleCase{DocumentKind::Quotation, u"0", u"Q", u"0", u"Q00001", u"STSEQNO", u"quoseqno", u"Q00001", u"Q00002"},
        StyleCase{DocumentKind::Quotation, u"2", u"Q", u"0", u"", u"", u"", u"", u""},
        StyleCase{DocumentKind::Requisition, u"0", u"E", u"0", u"E00001", u"STSEQNO", u"ppseqno", u"E00001", u"E00002"},
        StyleCase{DocumentKind::Payment, u"0", u"Y", u"0", u"Y00001", u"STSEQNO", u"icashseqno", u"Y00001", u"Y00002"},
        StyleCase{DocumentKind::Transfer, u"0", u"T", u"0", u"T00001", u"STSEQNO", u"transeqno", u"T00001", u"T00002"},
        StyleCase{DocumentKind::Transfer, u"3", u"T", u"0", u"", u"", u"", u"", u""}));

TEST_F(Numbering, TheGreatestRowOfThePeriodWinsAndIsRewritten)
{
    setMark(u'1', 241, u"2"_s);
    setMark(u'1', 31, u"0"_s);
    append(u"OSEQNO"_s, {u"0113030503"_s});
    append(u"OSEQNO"_s, {u"0113030507"_s});
    append(u"OSEQNO"_s, {u"0113030401"_s}); // another day
    EXPECT_EQ(number(DocumentKind::Sales, NumberMode::Take).number, u"0113030508"_s);
    EXPECT_EQ(rowsOf(db(), u"OSEQNO"_s, u"seqno"_s), (QStringList{u"0113030503"_s, u"0113030508"_s, u"0113030401"_s}));
    // A new day gets a row of its own.
    EXPECT_EQ(number(DocumentKind::Sales, NumberMode::Take, QDate(2024, 3, 6)).number, u"0113030601"_s);
    EXPECT_EQ(rowsOf(db(), u"OSEQNO"_s, u"seqno"_s).size(), 4);

    // A row that holds only the bare prefix (typed so in the counter adjustment) starts the period at 1.
    append(u"ISEQNO"_s, {u"1303"_s});
    setMark(u'1', 242, u"3"_s);
    EXPECT_EQ(number(DocumentKind::Purchase, NumberMode::Take).number, u"B13030001"_s);
    EXPECT_EQ(rowsOf(db(), u"ISEQNO"_s, u"seqno"_s), QStringList{u"13030001"_s});
}

TEST_F(Numbering, APeriodWhoseSerialsAreUsedUpIsRefusedAndNeverRunsIntoTheNextPeriod)
{
    struct Case
    {
        const char16_t *type, *row;
        int dateFormat;
    } const cases[] = {
        {u"2", u"0113030599", 0},
        {u"3", u"13039999", 0},
        {u"4", u"1130305999", 0},
        {u"2", u"2024030599", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.row).toStdString());
        expectSalesPeriodRefused(c.type, c.row, c.dateFormat, kMarch5, u"已用完"_s);
    }

    // The continuous serial ends at 99999.
    m_ui.reset();
    setMark(u'1', 241, u"0"_s);
    setMark(u'1', 284, u"A"_s);
    append(u"STSEQNO"_s, {u"A99999"_s});
    EXPECT_FALSE(number(DocumentKind::Sales, NumberMode::Take).ok());
    EXPECT_EQ(rowsOf(db(), u"STSEQNO"_s, u"outseqno"_s), QStringList{u"A99999"_s});
}

// The prefixes hold four year digits: a date whose year (Western, or era under date format "0") takes five gets
// a message and no number, never the next number of the year that its last four digits spell (12000 after 2000).
TEST_F(Numbering, AYearOfFiveDigitsGetsNoNumberAndNeverContinuesAnotherYear)
{
    struct Case
    {
        const char16_t *type, *row; // the row a take of the year 2000 (era 0089) left
        int dateFormat;
        QDate date;
    } const cases[] = {
        {u"2", u"2000030501", 1, QDate(12000, 3, 5)}, {u"3", u"00030001", 1, QDate(12000, 3, 5)},
        {u"4", u"0000305001", 1, QDate(12000, 3, 5)}, {u"2", u"2000030501", 2, QDate(12000, 3, 5)},
        {u"2", u"0089030501", 0, QDate(12000, 3, 5)}, // era year 10089 would cut to 0089
        {u"2", u"2000030501", 0, QDate(13911, 3, 5)}, // era year 12000
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year()) + " type " + QString::fromUtf16(c.type).toStdString() + " format " +
                     std::to_string(c.dateFormat));
        expectSalesPeriodRefused(c.type, c.row, c.dateFormat, c.date, u"四位數"_s);
    }

    // The last four-digit years still number: Western 9999, era 9999 (Western 11910).
    db().zap(u"OSEQNO"_s);
    setMark(u'1', 241, u"2"_s);
    setMark(u'1', 31, u"1"_s);
    EXPECT_EQ(number(DocumentKind::Sales, NumberMode::Take, QDate(9999, 12, 31)).number, u"9999123101"_s);
    setMark(u'1', 31, u"0"_s);
    EXPECT_EQ(number(DocumentKind::Sales, NumberMode::Take, QDate(11910, 12, 31)).number, u"9999123102"_s);
}

TEST_F(Numbering, ContinuousNumbersPassOverNumbersAlreadyUsed)
{
    setMark(u'1', 241, u"0"_s);
    setMark(u'1', 284, u"A"_s);
    // The counter was set back below numbers in use; it also carries another head letter.
    append(u"STSEQNO"_s, {u"Z00001"_s});
    for (const char16_t *no : {u"A00002", u"A00003", u"A00005"})
        append(u"OUTP"_s, {QString::fromUtf16(no)});
    EXPECT_EQ(number(DocumentKind::Sales, NumberMode::Preview).number, u"A00004"_s);
    EXPECT_EQ(number(DocumentKind::Sales, NumberMode::Take).number, u"A00004"_s);
    EXPECT_EQ(number(DocumentKind::Sales, NumberMode::Take).number, u"A00006"_s);
    EXPECT_EQ(rowsOf(db(), u"STSEQNO"_s, u"outseqno"_s), QStringList{u"A00006"_s});
}

TEST_F(Numbering, BadInputGetsAMessageAndChangesNothing)
{
    setMark(u'1', 31, u"0"_s);
    // A numbering type that is not a digit.
    setMark(u'1', 241, u"x"_s);
    runtime::NumberResult r = number(DocumentKind::Sales, NumberMode::Take);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.typed);
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_TRUE(m_ui.messages()[0].text.contains(u"不是數字"_s));

    // A counter that holds something other than digits (typed in a settings window).
    setMark(u'1', 241, u"0"_s);
    append(u"STSEQNO"_s, {u"A12X45"_s});
    EXPECT_FALSE(number(DocumentKind::Sales, NumberMode::Take).ok());
    EXPECT_EQ(rowsOf(db(), u"STSEQNO"_s, u"outseqno"_s), QStringList{u"A12X45"_s});
    setMark(u'1', 241, u"2"_s);
    append(u"OSEQNO"_s, {u"01130305A1"_s});
    EXPECT_FALSE(number(DocumentKind::Sales, NumberMode::Take).ok());
    EXPECT_EQ(rowsOf(db(), u"OSEQNO"_s, u"seqno"_s), QStringList{u"01130305A1"_s});

    // A blank date for a date style; a date before the era.
    EXPECT_FALSE(number(DocumentKind::Sales, NumberMode::Preview, QDate()).ok());
    EXPECT_FALSE(number(DocumentKind::Sales, NumberMode::Preview, QDate(1911, 12, 31)).ok());

    // The routines' own arguments: a style other than '0'/'1', a prefix that is not digits.
    EXPECT_FALSE(
        runtime::getbotn(session(), u"OSEQNO"_s, u"seqno"_s, {}, NumberMode::Take, {}, u"0113"_s, 2, u'2').ok());
    EXPECT_FALSE(
        runtime::getbotn(session(), u"OSEQNO"_s, u"seqno"_s, {}, NumberMode::Take, {}, u"01x3"_s, 2, u'1').ok());
    EXPECT_EQ(rowsOf(db(), u"OSEQNO"_s, u"seqno"_s), QStringList{u"01130305A1"_s});

    // A kind whose counters live in a database this folder does not hold (its tables gone).
    m_ui.reset();
    QString err;
    ASSERT_TRUE(db().dropDatabaseObjects(u"CR"_s, &err)) << err.toStdString();
    setMark(u'5', 49, u"0"_s);
    EXPECT_FALSE(number(DocumentKind::Message, NumberMode::Take).ok());
    EXPECT_EQ(m_ui.texts(), QStringList{u"W找不到單據資料表 SVEVENT.tradeno"_s});
    EXPECT_TRUE(session().aliases().isEmpty()) << "the counter's cursor stays closed";
}

// Placements draw on the consignment database's counters: continuous numbers from CSSEQNO (whose one row the
// first take adds), both date styles from CBSEQNO; a type from "3" on is the year-month style, below "2" typed.
TEST_F(Numbering, PlacementsTakeTheirNumbersFromTheConsignmentCounters)
{
    const QDate dec21{2026, 12, 21};
    setMark(u'1', 31, u"0"_s);
    setMark(u'8', 365, u"A"_s);
    struct Case
    {
        const char16_t *type;
        QStringList numbers; // two takes
        const char16_t *table;
        const char16_t *field;
        QStringList stored;
    };
    const Case cases[] = {
        {u"0", {u"A00001"_s, u"A00002"_s}, u"CSSEQNO", u"cabseqno", {u"A00002"_s}},
        {u"2", {u"0115122101"_s, u"0115122102"_s}, u"CBSEQNO", u"seqno", {u"0115122102"_s}},
        {u"3", {u"A15120001"_s, u"A15120002"_s}, u"CBSEQNO", u"seqno", {u"0115122102"_s, u"15120002"_s}},
        {u"7", {u"A15120003"_s, u"A15120004"_s}, u"CBSEQNO", u"seqno", {u"0115122102"_s, u"15120004"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.type).toStdString());
        setMark(u'8', 364, QString::fromUtf16(c.type));
        EXPECT_EQ(number(DocumentKind::Placement, NumberMode::Preview, dec21).number, c.numbers.at(0));
        for (const QString &expected : c.numbers)
            EXPECT_EQ(number(DocumentKind::Placement, NumberMode::Take, dec21).number, expected);
        EXPECT_EQ(rowsOf(db(), QString::fromUtf16(c.table), QString::fromUtf16(c.field)), c.stored);
    }
    // A continuous number already stored as a placement is passed over.
    setMark(u'8', 364, u"0"_s);
    append(u"CABINET"_s, {u"A00003"_s});
    EXPECT_EQ(number(DocumentKind::Placement, NumberMode::Take, dec21).number, u"A00004"_s);
    for (const char16_t *typed : {u"1", u" "}) {
        setMark(u'8', 364, QString::fromUtf16(typed));
        EXPECT_TRUE(number(DocumentKind::Placement, NumberMode::Take, dec21).typed);
    }
    EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

// Counter returns: the year-month style with head letter R from UPSEQNO, the year the era's under the era date
// format and the Western year's otherwise.
TEST_F(Numbering, CounterReturnsTakeYearMonthNumbersFromTheirOwnCounter)
{
    const QDate jan{2025, 1, 15};
    setMark(u'8', 366, u"3"_s);
    setMark(u'8', 367, u"R"_s);
    for (const auto &[format, expected] : {std::pair{u"0"_s, u"R14010001"_s}, std::pair{u"2"_s, u"R25010001"_s}}) {
        SCOPED_TRACE(format.toStdString());
        setMark(u'1', 31, format);
        EXPECT_EQ(number(DocumentKind::CounterReturn, NumberMode::Take, jan).number, expected);
    }
    EXPECT_EQ(rowsOf(db(), u"UPSEQNO"_s, u"seqno"_s), (QStringList{u"14010001"_s, u"25010001"_s}));
}

TEST_F(Numbering, ANumberIsTakenBeforeTheSaveAndNotGivenBackWhenTheSaveFails)
{
    setMark(u'1', 241, u"2"_s);
    setMark(u'1', 31, u"0"_s);
    // A take inside the save transaction would be rolled back with it and hand the number out twice.
    {
        engine::Transaction t(db());
        const runtime::NumberResult inside = number(DocumentKind::Sales, NumberMode::Take);
        EXPECT_FALSE(inside.ok());
        EXPECT_TRUE(inside.message.contains(u"交易"_s));
    }
    const runtime::NumberResult taken = number(DocumentKind::Sales, NumberMode::Take);
    ASSERT_EQ(taken.number, u"0113030501"_s);
    {
        engine::Transaction save(db());
        ASSERT_TRUE(save.ok());
        append(u"OUTP"_s, {taken.number});
        // the save fails: rolled back
    }
    EXPECT_EQ(number(DocumentKind::Sales, NumberMode::Take).number, u"0113030502"_s);
}

TEST_F(Numbering, Getseqno)
{
    setMark(u'1', 31, u"0"_s);
    setMark(u'1', 241, u"1"_s);
    runtime::NumberResult r = runtime::getseqno(session(), u"O"_s, kMarch5);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.number.isEmpty());
    setMark(u'1', 241, u"3"_s);
    setMark(u'1', 284, u"S"_s);
    EXPECT_EQ(runtime::getseqno(session(), u"O"_s, kMarch5).number, u"S13030001"_s);
    setMark(u'1', 242, u"0"_s);
    setMark(u'1', 287, u"P"_s);
    EXPECT_EQ(runtime::getseqno(session(), u"I"_s, kMarch5).number, u"P00001"_s);
    EXPECT_EQ(rowsOf(db(), u"STSEQNO"_s, u"inpseqno"_s), QStringList{u"P00001"_s});
    EXPECT_TRUE(m_ui.messages().isEmpty());
    EXPECT_FALSE(runtime::getseqno(session(), u"X"_s, kMarch5).ok());
    EXPECT_EQ(m_ui.messages().size(), 1);
}

TEST_F(Numbering, GiveBackPutsOnlyTheLastTakenNumberBack)
{
    const auto botn = [&](NumberMode mode, const QString &previous = {}) {
        return runtime::getbotn(session(), u"OSEQNO"_s, u"seqno"_s, u"S"_s, mode, previous, u"1303"_s, 4, u'1');
    };
    EXPECT_EQ(botn(NumberMode::Take).number, u"S13030001"_s);
    EXPECT_EQ(botn(NumberMode::Take).number, u"S13030002"_s);
    botn(NumberMode::GiveBack, u"S13030001"_s); // not the last one: nothing changes
    EXPECT_EQ(rowsOf(db(), u"OSEQNO"_s, u"seqno"_s), QStringList{u"13030002"_s});
    botn(NumberMode::GiveBack, u"S13030002"_s);
    EXPECT_EQ(rowsOf(db(), u"OSEQNO"_s, u"seqno"_s), QStringList{u"13030001"_s});
    EXPECT_EQ(botn(NumberMode::Take).number, u"S13030002"_s);
}

TEST_F(Numbering, TakesOfSeveralWorkstationsUnderTheFileLockAreDistinct)
{
    for (const char16_t *type : {u"2", u"0"}) {
        SCOPED_TRACE(QString::fromUtf16(type).toStdString());
        setMark(u'1', 241, QString::fromUtf16(type));
        setMark(u'1', 284, u"A"_s);
        setMark(u'1', 31, u"0"_s);
        constexpr int perProgram = 15;
        const QStringList all =
            takeTogether(u"numberTaker"_s, {QString::fromUtf16(type), QString::number(perProgram)}, 2, perProgram, [&] {
                const runtime::NumberResult r = number(DocumentKind::Sales, NumberMode::Take);
                EXPECT_TRUE(r.ok()) << r.message.toStdString();
                return r.number;
            });
        QStringList expected;
        for (int i = 1; i <= 3 * perProgram; ++i)
            expected << (QString::fromUtf16(type) == u"2"_s ? u"01130305%1"_s.arg(i, 2, 10, QChar(u'0'))
                                                            : u"A%1"_s.arg(i, 5, 10, QChar(u'0')));
        EXPECT_EQ(all, expected);
    }
}

TEST_F(Numbering, AStyleChoiceReadOnceKeepsNumberingAfterTheSettingsChange)
{
    setMark(u'1', 31, u"0"_s);
    runtime::Settings::instance().setMark(u'1', 241, 1, u"0"_s);
    runtime::Settings::instance().setMark(u'1', 284, 1, u"A"_s);
    const runtime::StyleChoice atOpening = runtime::numberStyle(DocumentKind::Sales);
    // the settings change while a window is open: the window keeps the style and head letter it read
    runtime::Settings::instance().setMark(u'1', 241, 1, u"2"_s);
    runtime::Settings::instance().setMark(u'1', 284, 1, u"B"_s);
    const runtime::NumberResult kept =
        runtime::documentNumber(session(), DocumentKind::Sales, atOpening, NumberMode::Take, kMarch5);
    ASSERT_TRUE(kept.ok()) << kept.message.toStdString();
    EXPECT_EQ(kept.number, u"A00001"_s);
    EXPECT_EQ(number(DocumentKind::Sales, NumberMode::Preview).number, u"0113030501"_s);

    runtime::StyleChoice typed;
    typed.style = runtime::NumberStyle::Typed;
    EXPECT_TRUE(runtime::documentNumber(session(), DocumentKind::Sales, typed, NumberMode::Take, kMarch5).typed);
    runtime::StyleChoice bad;
    bad.message = u"not a digit"_s;
    EXPECT_FALSE(runtime::documentNumber(session(), DocumentKind::Sales, bad, NumberMode::Take, kMarch5).ok());
}

// A stock count's number never falls at or below the greatest stored count number of its head letter and five
// digits; the counter follows it. Other stored numbers do not count.
TEST_F(Numbering, StockCountNumbersPassTheGreatestStoredNumberOfTheirForm)
{
    struct Case
    {
        const char16_t *head;
        const char16_t *counter; // SEQNO.chkstockno before
        std::vector<const char16_t *> stored;
        const char16_t *number; // previewed and taken
    } const cases[] = {
        {u"C", u"C00003", {u"C00009", u"C00002"}, u"C00010"},
        {u"C", u"C00012", {u"C00009"}, u"C00013"},                                             // a counter ahead stands
        {u"C", u"C00003", {u"C000090", u"C0009", u"CA0009", u"D00050", u"C0009A"}, u"C00004"}, // not of the form
        {u"C", u"C00003", {u"C00004", u"C00005"}, u"C00006"}, // used numbers passed too
        {u"C", u"", {u"C00001"}, u"C00002"},                  // a blank counter
        {u" ", u"", {u"000050", u" 00001"}, u" 00002"},       // a blank head finds none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.number).toStdString());
        ASSERT_TRUE(db().zap(u"SGOODS"_s));
        ASSERT_TRUE(db().zap(u"SEQNO"_s));
        setMark(u'5', 152, u"0"_s);
        setMark(u'5', 153, QString::fromUtf16(c.head));
        if (*c.counter) {
            engine::DataSession s(db(), u"fill"_s);
            engine::TableCursor *t = s.useTable(u"SEQNO"_s);
            ASSERT_TRUE(t && t->appendBlank() && t->setValue(u"chkstockno"_s, QString::fromUtf16(c.counter)));
        }
        for (const char16_t *no : c.stored)
            append(u"SGOODS"_s, {QString::fromUtf16(no)});
        EXPECT_EQ(number(DocumentKind::StockCount, NumberMode::Preview).number, QString::fromUtf16(c.number));
        EXPECT_EQ(number(DocumentKind::StockCount, NumberMode::Take).number, QString::fromUtf16(c.number));
        EXPECT_EQ(rowsOf(db(), u"SEQNO"_s, u"chkstockno"_s), QStringList{QString::fromUtf16(c.number)});
    }

    // Stored counts that reach the last serial leave no number.
    append(u"SGOODS"_s, {u" 99999"_s});
    setMark(u'5', 153, u"C"_s);
    append(u"SGOODS"_s, {u"C99999"_s});
    m_ui.reset();
    EXPECT_FALSE(number(DocumentKind::StockCount, NumberMode::Take).ok());
    EXPECT_EQ(m_ui.messages().size(), 1);
}

TEST_F(Numbering, StockCountTakesOfSeveralWorkstationsAreDistinct)
{
    setMark(u'5', 152, u"0"_s);
    setMark(u'5', 153, u"C"_s);
    append(u"SGOODS"_s, {u"C00009"_s});
    constexpr int perProgram = 10;
    const QStringList all = takeTogether(u"countNumberTaker"_s, {QString::number(perProgram)}, 2, perProgram, [&] {
        const runtime::NumberResult r = number(DocumentKind::StockCount, NumberMode::Take);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.number;
    });
    QStringList expected;
    for (int i = 10; i < 10 + 3 * perProgram; ++i)
        expected << u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
    EXPECT_EQ(all, expected);
}
