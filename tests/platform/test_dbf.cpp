#include "engine/big5.h"
#include "engine/decimal.h"
#include "engine/value.h"
#include "platform/dbf.h"
#include "support/lockqueue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Decimal;
using platform::DbfField;
using platform::DbfFile;

namespace {

// The status table as the telephone host lays it out, plus an amount and a flag.
QList<DbfField> hostFields()
{
    return {{u"telidno"_s, u'C', 5, 0},  {u"wstatus"_s, u'C', 1, 0}, {u"callid"_s, u'C', 20, 0},
            {u"datadate"_s, u'D', 0, 0}, {u"amount"_s, u'N', 10, 2}, {u"done"_s, u'L', 0, 0}};
}

class DbfTest : public ::testing::Test
{
protected:
    QString path(const QString &name = u"fstatus.dbf"_s) const { return QDir(m_dir.path()).filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(DbfTest, ACreatedTableReportsItsFieldsAndReadsBackWhatWasAppended)
{
    QString error;
    ASSERT_TRUE(DbfFile::create(path(), hostFields(), &error)) << error.toStdString();
    auto t = DbfFile::open(path(), true, &error);
    ASSERT_TRUE(t) << error.toStdString();
    ASSERT_EQ(t->fields().size(), 6);
    const std::tuple<const char16_t *, char16_t, int, int> expected[] = {
        {u"TELIDNO", u'C', 5, 0},  {u"WSTATUS", u'C', 1, 0}, {u"CALLID", u'C', 20, 0},
        {u"DATADATE", u'D', 8, 0}, {u"AMOUNT", u'N', 10, 2}, {u"DONE", u'L', 1, 0}};
    for (int i = 0; i < 6; ++i) {
        const auto &[name, type, width, decimals] = expected[i];
        EXPECT_EQ(t->fields().at(i).name, QString::fromUtf16(name));
        EXPECT_EQ(t->fields().at(i).type, QChar(type));
        EXPECT_EQ(t->fields().at(i).width, width);
        EXPECT_EQ(t->fields().at(i).decimals, decimals);
    }
    EXPECT_EQ(t->recordCount(), 0);
    EXPECT_EQ(t->fieldIndex(u"CallID"_s), 2);

    ASSERT_TRUE(t->append({{u"telidno"_s, u"101"_s},
                           {u"callid"_s, u"王小明"_s},
                           {u"datadate"_s, QDate(2026, 12, 27)},
                           {u"amount"_s, QVariant::fromValue(Decimal(-12345, 2))},
                           {u"done"_s, true}},
                          &error))
        << error.toStdString();
    ASSERT_TRUE(t->append({{u"TELIDNO"_s, u"102"_s}}, &error)) << error.toStdString();
    EXPECT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->lastUpdate(), QDate::currentDate());

    // Another reader sees the records: Big5 text without its padding, the date, the exact amount.
    auto r = DbfFile::open(path());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->recordCount(), 2);
    EXPECT_EQ(r->value(1, u"callid"_s).toString(), u"王小明"_s);
    EXPECT_EQ(r->value(1, u"datadate"_s).toDate(), QDate(2026, 12, 27));
    EXPECT_EQ(r->value(1, u"amount"_s).value<Decimal>(), Decimal(-12345, 2));
    EXPECT_TRUE(r->value(1, u"done"_s).toBool());
    const QVariantMap second = r->record(2);
    EXPECT_EQ(second.value(u"telidno"_s).toString(), u"102"_s);
    EXPECT_TRUE(second.value(u"datadate"_s).toDate().isNull());
    EXPECT_EQ(second.value(u"amount"_s).value<Decimal>(), Decimal());
    EXPECT_FALSE(second.value(u"done"_s).toBool());
    EXPECT_FALSE(r->value(3, 0).isValid());

    // The bytes on disk: Big5 text, right-aligned numbers, the end-of-file mark.
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains(engine::big5::encode(u"王小明"_s)));
    EXPECT_TRUE(bytes.contains("   -123.45T"));
    EXPECT_EQ(bytes.back(), char(0x1a));
}

TEST_F(DbfTest, ValuesThatDoNotFitAreRefusedAndNothingIsWritten)
{
    ASSERT_TRUE(DbfFile::create(path(), hostFields()));
    auto t = DbfFile::open(path(), true);
    ASSERT_TRUE(t);
    struct Case
    {
        const char *why;
        QVariantMap values;
    };
    const Case cases[] = {
        {"three Chinese characters are six Big5 bytes", {{u"telidno"_s, u"分機一"_s}}},
        {"text wider than the field", {{u"callid"_s, QString(21, u'9')}}},
        {"number wider than the field", {{u"amount"_s, QVariant::fromValue(Decimal(123456789, 0))}}},
        {"not a number", {{u"amount"_s, u"abc"_s}}},
        {"not a date", {{u"datadate"_s, u"20261345"_s}}},
        {"a field the table lacks", {{u"nosuch"_s, u"1"_s}}},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(t->append(c.values, &error)) << c.why;
        EXPECT_FALSE(error.isEmpty()) << c.why;
    }
    EXPECT_EQ(t->recordCount(), 0);
    // Two Chinese characters fill a five-byte field with one blank to spare.
    EXPECT_TRUE(t->append({{u"telidno"_s, u"分機"_s}}));
    EXPECT_EQ(t->value(1, 0).toString(), u"分機"_s);
    // A table opened for reading cannot be appended to.
    auto readOnly = DbfFile::open(path());
    QString error;
    EXPECT_FALSE(readOnly->append({}, &error));
}

// N(20,4) and N(20,9) are wider than the engine's numbers: a value written in the field's width whose units at
// its decimals leave the engine's range is refused naming the field (never rounded into the range); the largest
// value the engine holds at 4 decimals and the widest negative one at 9 are written and read back.
TEST_F(DbfTest, ANumberPastTheEnginesRangeIsRefusedBeforeItIsRounded)
{
    ASSERT_TRUE(DbfFile::create(path(), {{u"qty"_s, u'N', 20, 4}, {u"rate"_s, u'N', 20, 9}}));
    auto t = DbfFile::open(path(), true);
    ASSERT_TRUE(t);
    struct Case
    {
        const char *field;
        const char *value;
    };
    const Case refused[] = {
        {"qty", "999999999999999"}, // 20 characters at 4 decimals, 9.99e18 units
        {"qty", "922337203685478"}, // the first whole number past the range at 4 decimals
        {"rate", "9999999999"},     // 20 characters at 9 decimals
        {"rate", "9223372037"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.value);
        const std::optional<Decimal> value = Decimal::parse(QString::fromLatin1(c.value));
        ASSERT_TRUE(value.has_value());
        QString error;
        EXPECT_FALSE(t->append({{QString::fromLatin1(c.field), QVariant::fromValue(*value)}}, &error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.field), Qt::CaseInsensitive)) << error.toStdString();
    }
    EXPECT_EQ(t->recordCount(), 0);
    const Decimal largest = Decimal::fromString(u"922337203685477.5807"_s);
    const Decimal lowest = Decimal::fromString(u"-999999999.999999999"_s);
    QString error;
    ASSERT_TRUE(t->append({{u"qty"_s, QVariant::fromValue(largest)}, {u"rate"_s, QVariant::fromValue(lowest)}}, &error))
        << error.toStdString();
    EXPECT_EQ(t->value(1, u"qty"_s).value<Decimal>(), largest);
    EXPECT_EQ(t->value(1, u"rate"_s).value<Decimal>(), lowest);
}

TEST_F(DbfTest, CreatingRefusesFieldListsThatNoDbaseFileCanHold)
{
    struct Case
    {
        const char *why;
        QList<DbfField> fields;
    };
    const Case cases[] = {
        {"no field", {}},
        {"name longer than ten", {{u"elevenchars"_s, u'C', 5, 0}}},
        {"name not ASCII", {{u"電話"_s, u'C', 5, 0}}},
        {"duplicate name in another case", {{u"tel"_s, u'C', 5, 0}, {u"TEL"_s, u'C', 5, 0}}},
        {"text too wide", {{u"memo"_s, u'C', 255, 0}}},
        {"number with too many decimals", {{u"rate"_s, u'N', 4, 3}}},
        {"memo fields are not written", {{u"notes"_s, u'M', 10, 0}}},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(DbfFile::create(path(u"bad.dbf"_s), c.fields, &error)) << c.why;
        EXPECT_FALSE(error.isEmpty()) << c.why;
    }
    EXPECT_FALSE(QFile::exists(path(u"bad.dbf"_s)));
}

// A file written byte by byte as another program writes it: lower-case names, a float field this layer only
// reads, a deleted record, a Big5 name.
TEST_F(DbfTest, AFileAnotherProgramWroteIsReadFieldByField)
{
    QByteArray header(32, '\0');
    header[0] = 0x03;
    header[1] = char(126);
    header[2] = 12;
    header[3] = 27;
    header[4] = 2; // two records
    const int fields = 3;
    const int headerSize = 32 + 32 * fields + 1;
    const int recordSize = 1 + 6 + 8 + 4;
    header[8] = char(headerSize);
    header[10] = char(recordSize);
    const auto descriptor = [](const char *name, char type, int width) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(name)), name);
        d[11] = type;
        d[16] = char(width);
        return d;
    };
    // A date-time: Julian day 2461402 (2026-12-27) and 09:30:00.
    QByteArray stamp(8, '\0');
    const quint32 day = 2461402, ms = (9 * 3600 + 30 * 60) * 1000;
    for (int i = 0; i < 4; ++i) {
        stamp[i] = char((day >> (8 * i)) & 0xff);
        stamp[4 + i] = char((ms >> (8 * i)) & 0xff);
    }
    QByteArray bytes = header + descriptor("telidno", 'C', 6) + descriptor("datem", 'T', 8) +
                       descriptor("level", 'F', 4) + QByteArray(1, 0x0d);
    bytes += QByteArray("  101  ") + stamp + " 1.5";
    bytes += QByteArray("*") + engine::big5::encode(u"總機"_s) + "  " + QByteArray(8, '\0') + "    ";
    bytes += QByteArray(1, 0x1a);
    QFile f(path(u"OTHER.DBF"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    auto t = DbfFile::open(path(u"OTHER.DBF"_s));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->lastUpdate(), QDate(2026, 12, 27));
    EXPECT_EQ(t->fields().at(2).type, u'F');
    EXPECT_EQ(t->value(1, u"TELIDNO"_s).toString(), u" 101"_s); // leading blanks are the text's own
    EXPECT_EQ(t->value(1, u"level"_s).toString(), u" 1.5"_s);
    EXPECT_EQ(t->value(1, u"datem"_s).toDateTime(), QDateTime(QDate(2026, 12, 27), QTime(9, 30)));
    EXPECT_TRUE(t->value(2, u"datem"_s).toDateTime().isNull());
    EXPECT_FALSE(t->isDeleted(1));
    EXPECT_TRUE(t->isDeleted(2));
    EXPECT_EQ(t->value(2, 0).toString(), u"總機"_s);

    // Not a dBase file at all.
    QFile junk(path(u"junk.dbf"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("hello");
    junk.close();
    QString error;
    EXPECT_FALSE(DbfFile::open(path(u"junk.dbf"_s), false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(DbfFile::open(path(u"missing.dbf"_s), false, &error));
}

TEST_F(DbfTest, AppendingWaitsForAnotherWritersLockAndNeverOverwritesItsRecord)
{
    ASSERT_TRUE(DbfFile::create(path(), hostFields()));
    auto first = DbfFile::open(path(), true);
    auto second = DbfFile::open(path(), true);
    ASSERT_TRUE(first && second);
    // Two writers take turns: each appends after the other's record, not over it.
    ASSERT_TRUE(first->append({{u"telidno"_s, u"1"_s}}));
    ASSERT_TRUE(second->append({{u"telidno"_s, u"2"_s}}));
    ASSERT_TRUE(first->append({{u"telidno"_s, u"3"_s}}));
    EXPECT_EQ(second->recordCount(), 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(second->value(r, 0).toString(), QString::number(r));

    // Another program holds the whole-file lock: the append waits until it lets go.
    const int fd = ::open(QFile::encodeName(path()).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
    std::atomic<bool> appended = false;
    std::thread writer([&] { appended = first->append({{u"telidno"_s, u"4"_s}}); });
    EXPECT_TRUE(testsupport::waitForQueuedLockRequest(path())) << "the append does not wait for the lock";
    EXPECT_FALSE(appended.load());
    fl.l_type = F_UNLCK;
    ::fcntl(fd, F_OFD_SETLK, &fl);
    writer.join();
    ::close(fd);
    EXPECT_TRUE(appended.load());
    EXPECT_EQ(second->recordCount(), 4);
}

} // namespace

namespace {

// Memo text of an old table: the later format (binary block numbers, a memo file with its block size and
// big-endian lengths) and the older one (ten-digit block numbers, 512-byte blocks ending in 0x1A).
TEST_F(DbfTest, MemoFieldsAreReadFromTheMemoFileBesideTheTable)
{
    const auto table = [](int width, const QByteArray &first, const QByteArray &second) {
        const int headerSize = 32 + 32 * 2 + 1;
        const int recordSize = 1 + 4 + width;
        QByteArray b(32, '\0');
        b[0] = 0x30;
        b[4] = 2;
        b[8] = char(headerSize);
        b[10] = char(recordSize);
        QByteArray d1(32, '\0');
        d1.replace(0, 5, "CTMNO");
        d1[11] = 'C';
        d1[16] = 4;
        QByteArray d2(32, '\0');
        d2.replace(0, 7, "TELLIST");
        d2[11] = 'M';
        d2[16] = char(width);
        b += d1 + d2 + QByteArray(1, 0x0d);
        b += " C001" + first + " C002" + second + QByteArray(1, 0x1a);
        return b;
    };
    const auto write = [this](const QString &name, const QByteArray &bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Later format: block size 64, the memo of C001 in block 8.
    const QByteArray text = engine::big5::encode(u"公司 02-2345-6789\r\n家裡 0266665555"_s);
    QByteArray fpt(8 * 64, '\0');
    fpt[6] = 0;
    fpt[7] = 64;
    QByteArray block(8, '\0');
    block[3] = 1; // text
    block[7] = char(text.size());
    fpt += block + text;
    write(u"NEWCTM.DBF"_s, table(4, QByteArray("\x08\x00\x00\x00", 4), QByteArray(4, '\0')));
    write(u"newctm.fpt"_s, fpt);
    auto t = DbfFile::open(path(u"NEWCTM.DBF"_s));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->value(1, u"tellist"_s).toString(), u"公司 02-2345-6789\r\n家裡 0266665555"_s);
    EXPECT_EQ(t->value(2, u"tellist"_s).toString(), QString());

    // Older format: block 1 of 512 bytes.
    QByteArray dbt(512, '\0');
    dbt += engine::big5::encode(u"舊資料備註"_s) + QByteArray(2, 0x1a);
    write(u"OLD.DBF"_s, table(10, "         1", "          "));
    write(u"OLD.DBT"_s, dbt);
    auto old = DbfFile::open(path(u"OLD.DBF"_s));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->value(1, u"tellist"_s).toString(), u"舊資料備註"_s);
    EXPECT_EQ(old->value(2, u"tellist"_s).toString(), QString());
}

} // namespace

namespace {

// A dBase file as another program writes it: one record of the given fields and raw bytes.
QByteArray foreignTable(const QList<std::pair<QByteArray, std::pair<char, int>>> &fields, const QByteArray &record,
                        int decimalsOfLast = 0)
{
    QByteArray header(32, '\0');
    header[0] = 0x03;
    header[4] = 1;
    const int headerSize = 32 + 32 * int(fields.size()) + 1;
    int recordSize = 1;
    for (const auto &f : fields)
        recordSize += f.second.second;
    header[8] = char(headerSize & 0xff);
    header[9] = char(headerSize >> 8);
    header[10] = char(recordSize & 0xff);
    header[11] = char(recordSize >> 8);
    QByteArray out = header;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QByteArray d(32, '\0');
        d.replace(0, fields.at(i).first.size(), fields.at(i).first);
        d[11] = fields.at(i).second.first;
        d[16] = char(fields.at(i).second.second);
        d[17] = char(i == fields.size() - 1 ? decimalsOfLast : 0);
        out += d;
    }
    return out + QByteArray(1, 0x0d) + ' ' + record + QByteArray(1, 0x1a);
}

} // namespace

TEST_F(DbfTest, ForeignBytesNeverReadWiderThanTheFieldNorNumbersAsASilentZero)
{
    // C(1) holding a byte that is no Big5, C(4) with one inside, an N that is no number, and an N(40,17) whose
    // value has more digits than the engine's numbers hold.
    const QByteArray huge = "73667279060992.00000000000000000";
    QFile f(path(u"FOREIGN.DBF"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(foreignTable({{"flag", {'C', 1}}, {"name", {'C', 4}}, {"qty", {'N', 5}}, {"big", {'N', 40}}},
                         QByteArray("\x81") +
                             "A\xff"
                             "BC" +
                             "  abc" + QByteArray(40 - huge.size(), ' ') + huge,
                         17));
    f.close();
    auto t = DbfFile::open(path(u"FOREIGN.DBF"_s), true);
    ASSERT_TRUE(t);
    for (int field = 0; field < 2; ++field)
        EXPECT_LE(engine::big5::width(t->value(1, field).toString()), t->fields().at(field).width) << field;
    EXPECT_EQ(t->value(1, 1).toString(), u"A\uFFFDB"_s);
    EXPECT_TRUE(t->lastReadError().isEmpty());
    EXPECT_FALSE(t->value(1, u"qty"_s).isValid());
    EXPECT_TRUE(t->lastReadError().contains(u"QTY"_s, Qt::CaseInsensitive)) << t->lastReadError().toStdString();
    EXPECT_FALSE(t->value(1, u"big"_s).isValid());
    // Such a value is not written either: it would read back as nothing.
    QString error;
    EXPECT_FALSE(t->append({{u"big"_s, QVariant::fromValue(Decimal::fromInt(73667279060992))}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(t->append({{u"big"_s, QVariant::fromValue(Decimal::fromInt(7))}}, &error)) << error.toStdString();
    EXPECT_EQ(t->value(2, u"big"_s).value<Decimal>(), Decimal::fromInt(7));
}

TEST_F(DbfTest, AScanReadsTheRecordsInOnePassUpToItsLimit)
{
    ASSERT_TRUE(DbfFile::create(path(), hostFields()));
    auto t = DbfFile::open(path(), true);
    ASSERT_TRUE(t);
    for (int i = 1; i <= 1200; ++i) // more than one block of records
        ASSERT_TRUE(t->append({{u"telidno"_s, QString::number(i)}}));
    // Record 2 deleted as another program marks it.
    QFile raw(path());
    ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
    const QByteArray head = raw.read(12);
    const int headerSize = quint8(head[8]) | quint8(head[9]) << 8, recordSize = quint8(head[10]) | quint8(head[11])
                                                                                                       << 8;
    raw.seek(headerSize + recordSize);
    raw.write("*");
    raw.close();
    struct Case
    {
        qint64 limit;
        int stopAt; // 0: never stops
        qint64 read;
        QList<qint64> first;
        qint64 visited;
    };
    const Case cases[] = {
        {5, 0, 5, {1, 3, 4, 5}, 4},
        {100000, 0, 1200, {1, 3, 4}, 1199},
        {100000, 4, 4, {1, 3, 4}, 3},
        {0, 0, 0, {}, 0},
    };
    for (const Case &c : cases) {
        QList<qint64> seen;
        const qint64 read = t->scan(c.limit, [&](qint64 recno, const QByteArray &record) {
            seen << recno;
            EXPECT_EQ(t->fieldValue(record, 0).toString(), QString::number(recno));
            return recno != c.stopAt;
        });
        EXPECT_EQ(read, c.read) << c.limit;
        EXPECT_EQ(seen.mid(0, c.first.size()), c.first) << c.limit;
        EXPECT_EQ(seen.size(), c.visited) << c.limit;
    }
}
