// The batch print's print table, written from the lines' stored form, against the one the sales window's own print
// makes for the same document: every field of every row, the page fill's rows, under the plain formats' page sizes,
// with and without 不印單價, over lines with trailing blanks, empty fields, decimals and dates; and a run's lines,
// whatever the run's size, those of its documents' numbers only.

#include "printfixture.h"

#include "engine/database.h"
#include "sales/batchreads.h"
#include "sales/poutput.h"

namespace {

using namespace Qt::StringLiterals;
using sales::PrintKind;

class BatchPrintTableTest : public printtest::PrintTest
{
protected:
    // Every row of the print table `alias` as the layouts read it: the values of `fields`, by name.
    static std::vector<QVariantList> rowsOf(engine::DataSession &s, const QString &alias, const QStringList &fields)
    {
        std::vector<QVariantList> out;
        engine::Cursor *c = s.cursor(alias);
        EXPECT_TRUE(c) << alias.toStdString();
        if (!c)
            return out;
        for (bool more = c->first(); more && !c->eof(); more = c->next()) {
            QVariantList row;
            for (const QString &f : fields)
                row << c->value(f);
            out.push_back(std::move(row));
        }
        return out;
    }
};

TEST_F(BatchPrintTableTest, TheBatchsPrintTableIsTheOneTheDocumentsOwnPrintMakes)
{
    // Line numbers out of the stored order, quantities and prices with decimals, a zero line.
    addSale(u"A001"_s, u"C001"_s, QDate(2026, 3, 1), u"W1"_s,
            {{u"G1"_s, u"1.5"_s, u"12.3456"_s, 2}, {u"AB01S"_s, u"2.125"_s, u"30"_s, 1}, {u"G2"_s, u"0"_s, u"0"_s, 3}},
            {{u"taxmark"_s, 2}});
    std::vector<Line> many;
    for (int i = 0; i < 12; ++i)
        many.push_back({i % 3 ? u"G2"_s : u"AB01M"_s, QString::number(i + 1), u"0.5"_s});
    addSale(u"A002"_s, u"C002"_s, QDate(2026, 3, 2), u"W2"_s, many, {{u"taxmark"_s, 3}});
    addSale(u"A003"_s, u"C001"_s, QDate(2026, 3, 3), u"W1"_s, {});
    // Fields another program stored with trailing blanks, an empty remark and unit, a ship date on one line.
    const QString lines = engine::Database::schemaFor(db().databaseOf(u"OPITEM"_s)) + u".\"OPITEM\""_s;
    QString error;
    for (const QString &sql :
         {u"UPDATE %1 SET goodno = 'G1   ', unit = 'PCS ' WHERE tradeno = 'A001' AND goodno = 'G1'"_s,
          u"UPDATE %1 SET rem = '', unit = '' WHERE tradeno = 'A001' AND goodno = 'G2'"_s,
          // The fourth line (its number stored in tenths).
          u"UPDATE %1 SET shipdate = '2026-03-05', inote1 = '說明 ' WHERE tradeno = 'A002' AND line_no = 40"_s}) {
        ASSERT_TRUE(db().exec(sql.arg(lines), {}, &error)) << error.toStdString();
        EXPECT_EQ(db().changes(), 1) << sql.toStdString();
    }

    auto *host = openHost(u"A001"_s);
    engine::DataSession &s = *host->session();
    const auto headers = sales::selectBatchHeaders(db(), {});
    ASSERT_TRUE(headers);
    QStringList fields;
    for (const engine::FieldDef &f : db().table(u"OPITEM"_s)->fields)
        fields << f.name;
    size_t filled = 0;
    for (const QChar format : {u'0', u'2'}) {
        for (const bool noPrices : {false, true}) {
            sales::PrintSettings st = sales::PrintSettings::fromSettings();
            st.format = format;
            const int page = sales::pageSize(PrintKind::Batch, st);
            ASSERT_EQ(page, sales::pageSize(PrintKind::Single, st));
            sales::BatchReads reads(db(), headers, st, noPrices);
            sales::BatchPrintTable table(s);
            engine::Cursor *h = headersByNumber(s);
            int documents = 0;
            for (bool more = h->first(); more && !h->eof(); more = h->next(), ++documents) {
                const QString no = h->text(u"tradeno"_s).trimmed();
                const std::string what =
                    no.toStdString() + " format " + char(format.unicode()) + (noPrices ? " no prices" : "");
                // The batch's own walk, in step with the cursor over the stored headers.
                ASSERT_TRUE(documents == 0 ? reads.first() : reads.next()) << what;
                ASSERT_EQ(reads.recno(), documents + 1) << what;
                ASSERT_EQ(reads.tradeno(), h->value(u"tradeno"_s).toString()) << what;
                const QString alias = table.fill(reads.stored(), &error);
                ASSERT_FALSE(alias.isEmpty()) << error.toStdString();
                const std::vector<QVariantList> batch = rowsOf(s, alias, fields + QStringList{u"taxmark"_s});
                const QStringList batchStored = storedOf(alias, fields);

                host->show(no);
                const documents::PrintRows own = sales::documentPrintRows(
                    db(), *s.cursor(u"outp_v"_s), *s.cursor(u"opitem_v"_s), PrintKind::Single, st, noPrices);
                const QString ownAlias = documents::makePrintTable(s, own, &error);
                ASSERT_FALSE(ownAlias.isEmpty()) << error.toStdString();
                const std::vector<QVariantList> want = rowsOf(s, ownAlias, fields);
                EXPECT_EQ(batchStored, storedOf(ownAlias, fields)) << what;
                documents::dropPrintTable(s, ownAlias);

                ASSERT_EQ(batch.size(), want.size()) << what;
                const size_t lineCount =
                    size_t(db().scalar(u"SELECT count(*) FROM %1 WHERE tradeno = ?"_s.arg(lines), {no}).toLongLong());
                EXPECT_EQ(batch.size() % size_t(page), 0u) << what;
                filled += batch.size() - lineCount;
                for (size_t r = 0; r < want.size(); ++r) {
                    for (qsizetype c = 0; c < fields.size(); ++c)
                        EXPECT_EQ(batch[r][c], want[r][c]) << what << " row " << r << " " << fields[c].toStdString()
                                                           << ": " << batch[r][c].toString().toStdString()
                                                           << " against " << want[r][c].toString().toStdString();
                    // The tax kind: the header's on every line, empty on the fill's rows.
                    EXPECT_EQ(batch[r].back().value<engine::Decimal>(),
                              r < lineCount ? engine::toDecimal(h->value(u"taxmark"_s)).value() : engine::Decimal())
                        << what << " row " << r;
                }
                if (lineCount > 0 && lineCount < batch.size()) {
                    EXPECT_EQ(batch[lineCount].at(fields.indexOf(u"goodno"_s)).toString().trimmed(),
                              documents::blankMarker())
                        << what;
                }
            }
            EXPECT_EQ(documents, 3);
        }
    }
    EXPECT_GT(filled, 0u);
    // What the stored forms hold, through the batch's table: trailing blanks dropped and the field padded, the
    // price's decimals kept (or 0 under 不印單價), the line's date.
    sales::PrintSettings st = sales::PrintSettings::fromSettings();
    sales::BatchReads reads(db(), headers, st, false);
    sales::BatchPrintTable table(s);
    ASSERT_TRUE(reads.first());
    const std::vector<QVariantList> a001 =
        rowsOf(s, table.fill(reads.stored()), {u"goodno"_s, u"unit"_s, u"saleprice"_s, u"tradedate"_s, u"rem"_s});
    ASSERT_GE(a001.size(), 3u);
    EXPECT_EQ(a001[0][0].toString(), u"AB01S"_s.leftJustified(20));
    EXPECT_EQ(a001[1][0].toString(), u"G1"_s.leftJustified(20));
    EXPECT_EQ(a001[1][1].toString(), u"PCS "_s);
    EXPECT_EQ(a001[1][2].value<engine::Decimal>().toString(4), u"12.3456"_s);
    EXPECT_EQ(a001[1][3].toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(a001[2][4].toString().trimmed(), QString());
}

// A run's lines are read as the range of numbers from its first to its last where the headers stored in that range
// are few more than the run's, by a seek on each number otherwise; either way a document gets the lines a run of one
// document (a seek on its number) gives it, and those of no other: not those of a sale the bounds leave out that
// lies between two chosen ones, nor lines whose number no header holds, nor lines stored with the number in small
// letters (a line stored with blanks after the number is the document's, as a seek on the number finds it).
TEST_F(BatchPrintTableTest, ARunsLinesAreThoseEachDocumentsNumberGivesWhateverTheRunsSize)
{
    for (int i = 1; i <= 9; ++i)
        addSale(u"A%1"_s.arg(i, 3, 10, QChar(u'0')), i % 3 == 2 ? u"C002"_s : u"C001"_s, QDate(2026, 3, i), u"W1"_s,
                lines(i % 4 + 1));
    const QString lineTable = engine::Database::schemaFor(db().databaseOf(u"OPITEM"_s)) + u".\"OPITEM\""_s;
    QString error;
    for (const QString &sql :
         {// Lines of no header between two numbers, after the last and before the first.
          u"INSERT INTO %1 (tradeno, line_no, goodno, rem) VALUES ('A0045', 1, 'G1', '孤行1')"_s.arg(lineTable),
          u"INSERT INTO %1 (tradeno, line_no, goodno, rem) VALUES ('A0095', 1, 'G2', '孤行2')"_s.arg(lineTable),
          u"INSERT INTO %1 (tradeno, line_no, goodno, rem) VALUES ('A000', 1, 'G2', '孤行3')"_s.arg(lineTable),
          // The number with a trailing blank and in small letters.
          u"INSERT INTO %1 (tradeno, line_no, goodno, rem) VALUES ('A005 ', 9, 'G1', '空白')"_s.arg(lineTable),
          u"INSERT INTO %1 (tradeno, line_no, goodno, rem) VALUES ('a007', 9, 'G1', '小寫')"_s.arg(lineTable)}) {
        ASSERT_TRUE(db().exec(sql, {}, &error)) << error.toStdString();
    }
    const sales::PrintSettings st = sales::PrintSettings::fromSettings();
    const QStringList rem{u"line_no"_s, u"goodno"_s, u"rem"_s};
    // Every document's number and its lines' fields, walked with runs of `run` documents.
    const auto walk = [&](const std::shared_ptr<const sales::BatchHeaders> &headers, qint64 run) {
        std::vector<std::pair<QString, std::vector<QVariantList>>> out;
        sales::BatchReads reads(db(), headers, st, false, run);
        for (bool more = reads.first(); more; more = reads.next()) {
            const documents::StoredPrintRows stored = reads.stored();
            std::vector<QVariantList> rows;
            for (size_t r = 0; r < stored.lines.size(); ++r) {
                QVariantList row;
                for (const QString &f : rem)
                    row << stored.at(r, f);
                rows.push_back(std::move(row));
            }
            out.emplace_back(reads.tradeno().trimmed(), std::move(rows));
        }
        EXPECT_TRUE(reads.error().isEmpty()) << reads.error().toStdString();
        return out;
    };
    struct Case
    {
        const char *what;
        sales::BatchBounds bounds;
        size_t documents;
    };
    const Case cases[] = {
        {"every sale", {}, 9},
        // Two of every three sales, the others' lines between them.
        {"customer C001", {{}, {}, {}, {}, u"C001"_s, u"C001"_s, {}}, 6},
        // One of every three: the range would read more than twice the run's documents.
        {"customer C002", {{}, {}, {}, {}, u"C002"_s, u"C002"_s, {}}, 3},
        {"numbers A003 to A007", {{}, {}, u"A003"_s, u"A007"_s, {}, {}, {}}, 5},
    };
    for (const Case &c : cases) {
        const auto headers = sales::selectBatchHeaders(db(), c.bounds, &error);
        ASSERT_TRUE(headers) << error.toStdString();
        const auto one = walk(headers, 1);
        ASSERT_EQ(one.size(), c.documents) << c.what;
        for (const auto &[no, rows] : one) {
            // The lines stored with the document's number, also with blanks after it, not in small letters.
            const qint64 count =
                db().scalar(u"SELECT count(*) FROM %1 WHERE rtrim(tradeno) = ? COLLATE BINARY"_s.arg(lineTable), {no})
                    .toLongLong();
            EXPECT_EQ(qint64(rows.size()), count) << c.what << " " << no.toStdString();
            for (const QVariantList &row : rows)
                EXPECT_FALSE(row.at(2).toString().startsWith(u"孤行"_s)) << c.what << " " << no.toStdString();
        }
        for (const qint64 run : {2, 3, 4, 256})
            EXPECT_EQ(walk(headers, run), one) << c.what << ", runs of " << run;
    }
}

} // namespace

// A header another program stored with its number or its customer's code as a blob: the batch finds by them what the
// stored bytes find, as a read of the lines of the header's number does (a blob is equal to no text), whatever the
// run's size; the customer's code, which no other header holds, finds no customer, whose codes are texts.
TEST_F(BatchPrintTableTest, AHeadersNumberOrCodeStoredAsABlobFindsWhatItsStoredFormFinds)
{
    for (int i = 1; i <= 4; ++i)
        addSale(u"A%1"_s.arg(i, 3, 10, QChar(u'0')), i == 2 ? u"C002"_s : u"C001"_s, QDate(2026, 3, i), u"W1"_s,
                lines(i + 1));
    const auto table = [this](const QString &name) {
        return engine::Database::schemaFor(db().databaseOf(name)) + u".\""_s + name + u'"';
    };
    QString error;
    for (const QString &sql :
         {u"UPDATE %1 SET tradeno = CAST('A002' AS BLOB), ctmno = CAST('C002' AS BLOB) WHERE tradeno = 'A002'"_s.arg(
              table(u"OUTP"_s)),
          // Two of A002's three lines with the blob, one left a text; one of A003's with A002's blob.
          u"UPDATE %1 SET tradeno = CAST('A002' AS BLOB) WHERE tradeno = 'A002' AND goodno = 'G1'"_s.arg(
              table(u"OPITEM"_s)),
          u"UPDATE %1 SET tradeno = CAST('A002' AS BLOB) WHERE tradeno = 'A003' AND line_no = 20"_s.arg(
              table(u"OPITEM"_s))})
        ASSERT_TRUE(db().exec(sql, {}, &error)) << error.toStdString();
    const auto headers = sales::selectBatchHeaders(db(), {}, &error);
    ASSERT_TRUE(headers) << error.toStdString();
    // Each stored header's lines as one statement matches its stored number, in number order (the blob after the
    // texts).
    QStringList numbers;
    std::vector<qint64> counts;
    engine::Statement st = db().prepare(
        u"SELECT rtrim(CAST(h.tradeno AS TEXT)), (SELECT count(*) FROM %1 l WHERE l.tradeno = h.tradeno) FROM %2 h "
        u"ORDER BY h.tradeno, h.recno"_s.arg(table(u"OPITEM"_s), table(u"OUTP"_s)));
    ASSERT_TRUE(st);
    while (st.step()) {
        numbers << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
        counts.push_back(sqlite3_column_int64(st.get(), 1));
    }
    ASSERT_EQ(numbers, (QStringList{u"A001"_s, u"A003"_s, u"A004"_s, u"A002"_s}));
    ASSERT_EQ(counts, (std::vector<qint64>{2, 3, 5, 3}));
    const sales::PrintSettings st1 = sales::PrintSettings::fromSettings();
    for (const qint64 run : {1, 2, 256}) {
        sales::BatchReads reads(db(), headers, st1, false, run);
        QStringList walked;
        std::vector<qint64> got;
        for (bool more = reads.first(); more; more = reads.next()) {
            walked << reads.tradeno().trimmed();
            got.push_back(qint64(reads.stored().lines.size()));
            const QString customer = reads.variables().value(u"cCtmname"_s).toString().trimmed();
            EXPECT_EQ(customer, walked.back() == u"A002"_s ? QString() : u"甲商行"_s)
                << walked.back().toStdString() << ", runs of " << run;
        }
        EXPECT_TRUE(reads.error().isEmpty()) << reads.error().toStdString();
        EXPECT_EQ(walked, numbers) << "runs of " << run;
        EXPECT_EQ(got, counts) << "runs of " << run;
    }
}
