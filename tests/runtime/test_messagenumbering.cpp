// The numbers of messages and to-do items: the four styles on the counters of the customer-relations database, the
// era year, the head letter, a new counter for each day or month, previews that reserve nothing, takes that are never
// given back, and the one routine of the windows that record a message at once.
#include "runtimecore.h"

#include "engine/cursor.h"
#include "runtime/numbering.h"

using namespace Qt::StringLiterals;
using rtcore::RuntimeCore;
using runtime::DocumentKind;
using runtime::NumberMode;

namespace {

const QDate kDec21{2026, 12, 21};

QStringList rowsOf(engine::Database &db, const QString &table, const QString &field)
{
    return db.scalar(u"SELECT group_concat(%1, ',') FROM (SELECT %1 FROM %2 ORDER BY recno)"_s.arg(field, table))
        .toString()
        .split(u',', Qt::SkipEmptyParts);
}

class MessageNumbering : public RuntimeCore
{
protected:
    void style(DocumentKind kind, const QString &type, const QString &head, const QString &dateFormat)
    {
        const runtime::NumberingKind &k = runtime::numberingKind(kind);
        runtime::Settings::instance().setMark(k.typeKey, k.typePos, 1, type);
        runtime::Settings::instance().setMark(k.headKey, k.headPos, 1, head);
        setMark(u'1', 31, dateFormat);
    }
    QString take(const QDate &date, DocumentKind kind = DocumentKind::Message)
    {
        const runtime::NumberResult r = runtime::documentNumber(session(), kind, NumberMode::Take, date);
        return r.ok() ? r.number : u"ERROR "_s + r.message;
    }
    QString preview(const QDate &date, DocumentKind kind = DocumentKind::Message)
    {
        const runtime::NumberResult r = runtime::documentNumber(session(), kind, NumberMode::Preview, date);
        return r.ok() ? r.number : u"ERROR "_s + r.message;
    }
};

// One style: the dates taken in turn and the numbers they give, and what the counter holds afterwards.
struct Case
{
    const char *name;
    DocumentKind kind;
    const char16_t *type, *head, *dateFormat;
    std::vector<QDate> dates;
    QStringList numbers;
    const char16_t *table, *field;
    QStringList stored;
};

TEST_F(MessageNumbering, EachStyleGivesItsNumbersAndKeepsItsCounter)
{
    const Case cases[] = {
        {"date style, era dates",
         DocumentKind::Message,
         u"2",
         u"M",
         u"0",
         {kDec21, kDec21},
         {u"0115122101"_s, u"0115122102"_s},
         u"SVESEQNO",
         u"seqno",
         {u"0115122102"_s}},
        {"date style, Western dates",
         DocumentKind::Message,
         u"2",
         u"M",
         u"1",
         {kDec21},
         {u"2026122101"_s},
         u"SVESEQNO",
         u"seqno",
         {u"2026122101"_s}},
        // The 21st's row does not count for the 22nd, which gets a row of its own.
        {"date style, the next day",
         DocumentKind::Message,
         u"2",
         u"M",
         u"0",
         {kDec21, QDate(2026, 12, 22)},
         {u"0115122101"_s, u"0115122201"_s},
         u"SVESEQNO",
         u"seqno",
         {u"0115122101"_s, u"0115122201"_s}},
        {"month style with its head letter",
         DocumentKind::Message,
         u"3",
         u"M",
         u"0",
         {QDate(2026, 12, 1), kDec21, QDate(2027, 1, 2)},
         {u"M15120001"_s, u"M15120002"_s, u"M16010001"_s},
         u"SVESEQNO",
         u"seqno",
         {u"15120002"_s, u"16010001"_s}},
        // A blank head letter stays a blank in front of the eight digits.
        {"month style, blank head",
         DocumentKind::Message,
         u"3",
         u" ",
         u"0",
         {kDec21},
         {u" 15120001"_s},
         u"SVESEQNO",
         u"seqno",
         {u"15120001"_s}},
        {"above the month style",
         DocumentKind::Message,
         u"7",
         u"M",
         u"0",
         {kDec21},
         {u"M15120001"_s},
         u"SVESEQNO",
         u"seqno",
         {u"15120001"_s}},
        {"continuous",
         DocumentKind::Message,
         u"0",
         u"M",
         u"0",
         {kDec21, kDec21},
         {u"M00001"_s, u"M00002"_s},
         u"CRSEQNO",
         u"sveventno",
         {u"M00002"_s}},
        // To-do items count apart from messages.
        {"to-do items, date style",
         DocumentKind::ToDo,
         u"2",
         u"W",
         u"0",
         {kDec21},
         {u"0115122101"_s},
         u"CRWKSEQNO",
         u"seqno",
         {u"0115122101"_s}},
        {"to-do items, continuous",
         DocumentKind::ToDo,
         u"0",
         u"W",
         u"0",
         {kDec21},
         {u"W00001"_s},
         u"CRSEQNO",
         u"wkmsgno",
         {u"W00001"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"CRSEQNO", "SVESEQNO", "CRWKSEQNO"})
            db().zap(QString::fromLatin1(t));
        style(c.kind, QString::fromUtf16(c.type), QString::fromUtf16(c.head), QString::fromUtf16(c.dateFormat));
        // A preview shows the first number and writes nothing.
        EXPECT_EQ(preview(c.dates.front(), c.kind), c.numbers.front());
        EXPECT_TRUE(rowsOf(db(), QString::fromUtf16(c.table), QString::fromUtf16(c.field)).isEmpty());
        QStringList taken;
        for (const QDate &d : c.dates)
            taken << take(d, c.kind);
        EXPECT_EQ(taken, c.numbers);
        EXPECT_EQ(rowsOf(db(), QString::fromUtf16(c.table), QString::fromUtf16(c.field)), c.stored);
        EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    }
}

// Two workstations preview one number; the one that saves second takes the next, and each has its own.
TEST_F(MessageNumbering, TwoConnectionsPreviewingOneNumberTakeConsecutiveNumbers)
{
    style(DocumentKind::Message, u"2"_s, u"M"_s, u"0"_s);
    std::unique_ptr<engine::Database> other = m_folder.openAnother();
    ASSERT_TRUE(other);
    engine::DataSession otherSession(*other, u"other"_s);
    const auto otherNumber = [&](NumberMode mode) {
        return runtime::documentNumber(otherSession, DocumentKind::Message, mode, kDec21).number;
    };
    EXPECT_EQ(preview(kDec21), u"0115122101"_s);
    EXPECT_EQ(otherNumber(NumberMode::Preview), u"0115122101"_s);
    EXPECT_EQ(take(kDec21), u"0115122101"_s);
    EXPECT_EQ(otherNumber(NumberMode::Take), u"0115122102"_s);
}

// A number taken for a save that then fails is not given back: the next message gets the one after it.
TEST_F(MessageNumbering, ASaveThatFailsLeavesAGap)
{
    style(DocumentKind::Message, u"2"_s, u"M"_s, u"0"_s);
    const QString lost = take(kDec21);
    ASSERT_EQ(lost, u"0115122101"_s);
    {
        engine::Transaction save(db());
        ASSERT_TRUE(save.ok());
        engine::DataSession s(db(), u"save"_s);
        ASSERT_TRUE(s.useTable(u"SVEVENT"_s)->append({lost}));
        // rolled back
    }
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM SVEVENT"_s).toInt(), 0);
    EXPECT_EQ(take(kDec21), u"0115122102"_s);
}

// Bad input: a day whose 99 serials are used, a blank date in a date style, a setting that is not a digit.
TEST_F(MessageNumbering, WhatGetsNoNumber)
{
    style(DocumentKind::Message, u"2"_s, u"M"_s, u"0"_s);
    {
        engine::DataSession s(db(), u"fill"_s);
        ASSERT_TRUE(s.useTable(u"SVESEQNO"_s)->append({u"0115122199"_s}));
    }
    for (NumberMode mode : {NumberMode::Preview, NumberMode::Take}) {
        const runtime::NumberResult r = runtime::documentNumber(session(), DocumentKind::Message, mode, kDec21);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.number.isEmpty());
    }
    EXPECT_EQ(rowsOf(db(), u"SVESEQNO"_s, u"seqno"_s), QStringList{u"0115122199"_s});
    EXPECT_FALSE(runtime::documentNumber(session(), DocumentKind::Message, NumberMode::Preview, QDate()).ok());
    style(DocumentKind::Message, u"A"_s, u"M"_s, u"0"_s);
    const runtime::NumberResult letter =
        runtime::documentNumber(session(), DocumentKind::Message, NumberMode::Preview, kDec21);
    EXPECT_FALSE(letter.ok());
    EXPECT_FALSE(letter.typed);
    ASSERT_FALSE(m_ui.messages().isEmpty());
    EXPECT_TRUE(m_ui.messages().back().text.contains(u"svevent"_s)) << m_ui.messages().back().text.toStdString();
}

// The windows that record a message at once take it with today's date by the workstation's clock; typed by hand they
// get no number (they refuse or record nothing), and a setting that is not a digit gives none either.
TEST_F(MessageNumbering, AMessageRecordedAtOnceTakesTodaysNumberOrNone)
{
    m_now = QDateTime(kDec21, QTime(10, 15));
    style(DocumentKind::Message, u"2"_s, u"M"_s, u"0"_s);
    runtime::NumberResult r = runtime::messageNumberAtOnce(session());
    EXPECT_TRUE(r.ok() && !r.typed);
    EXPECT_EQ(r.number, u"0115122101"_s);
    EXPECT_EQ(rowsOf(db(), u"SVESEQNO"_s, u"seqno"_s), QStringList{u"0115122101"_s});
    style(DocumentKind::Message, u"0"_s, u"M"_s, u"0"_s);
    EXPECT_EQ(runtime::messageNumberAtOnce(session()).number, u"M00001"_s);
    for (const QString &type : {u"1"_s, u" "_s}) {
        style(DocumentKind::Message, type, u"M"_s, u"0"_s);
        r = runtime::messageNumberAtOnce(session());
        EXPECT_TRUE(r.ok() && r.typed && r.number.isEmpty());
    }
    style(DocumentKind::Message, u"X"_s, u"M"_s, u"0"_s);
    r = runtime::messageNumberAtOnce(session());
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.number.isEmpty());
    EXPECT_EQ(rowsOf(db(), u"CRSEQNO"_s, u"sveventno"_s), QStringList{u"M00001"_s});
}

} // namespace
