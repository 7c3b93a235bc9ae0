// A print table's rows in their stored form: each field's value as a read of the column gives it, and the print
// table written from the stored forms byte for byte the one its values write, over forms a write keeps and forms
// it does not (trailing blanks, bytes that are not UTF-8, a text too wide, a day that does not exist, a
// figure too wide for its field, text stored as a blob), with a field given on every line and the page fill.

#include "framework/documentfixture.h"

#include "documents/storedrows.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"

#include <sqlite3.h>

namespace {

using namespace Qt::StringLiterals;
using engine::FieldType;

class StoredRowsTest : public doctest::DocumentTest
{
protected:
    const std::vector<engine::FieldDef> m_fields{
        {u"goodno"_s, FieldType::Char, 6, 0},    {u"goodname"_s, FieldType::Char, 10, 0},
        {u"rem"_s, FieldType::Memo, 4, 0},       {u"price"_s, FieldType::Numeric, 8, 2},
        {u"tradedate"_s, FieldType::Date, 8, 0}, {u"flag"_s, FieldType::Logical, 1, 0},
        {u"cnt"_s, FieldType::Integer, 4, 0},    {u"stamp"_s, FieldType::DateTime, 19, 0},
    };

    // The source table holding `rows` (SQL value lists) as they are given.
    QString source(const std::vector<const char *> &rows)
    {
        const engine::TableDef def{db().uniqueTempName(u"_s"_s).toUpper(), m_fields};
        QString error;
        EXPECT_TRUE(db().createCursorTable(def, &error)) << error.toStdString();
        for (const char *r : rows)
            EXPECT_TRUE(db().exec(u"INSERT INTO \"%1\" (goodno, goodname, rem, price, tradedate, flag, cnt, stamp) "
                                  u"VALUES (%2)"_s.arg(def.name, QString::fromUtf8(r)),
                                  {}, &error))
                << error.toStdString() << " " << r;
        return def.name;
    }
    std::shared_ptr<documents::StoredRows> read(const QString &table)
    {
        auto out = std::make_shared<documents::StoredRows>(m_fields);
        engine::Statement st = db().prepare(
            u"SELECT goodno, goodname, rem, price, tradedate, flag, cnt, stamp FROM \"%1\" ORDER BY recno"_s.arg(
                table));
        while (st.step()) {
            out->read(st.get());
            // Each value as a read of its column gives it.
            for (size_t i = 0; i < m_fields.size(); ++i) {
                const QVariant want = engine::readColumn(st.get(), int(i), m_fields[i]);
                const QVariant got = out->value(out->size() - 1, int(i));
                EXPECT_EQ(got.metaType(), want.metaType()) << "row " << out->size() << " field " << i;
                EXPECT_EQ(got, want) << "row " << out->size() << " field " << i;
            }
        }
        EXPECT_TRUE(st.ok()) << st.error().toStdString();
        return out;
    }
    // The document's print table: every stored row, the tax kind given (and the zero price of 不印單價), the fill
    // to `page`.
    documents::StoredPrintRows printRows(std::shared_ptr<const documents::StoredRows> stored, int page, bool noPrices)
    {
        documents::PrintRows empty{{}, {}};
        empty.def.fields = m_fields;
        empty.def.fields.push_back({u"taxmark"_s, FieldType::Numeric, 1, 0});
        documents::StoredPrintRows t;
        t.def = std::make_shared<const engine::TableDef>(empty.def);
        t.stored = stored;
        for (uint32_t r = 0; r < stored->size(); ++r)
            t.lines.push_back(r);
        t.give(u"taxmark"_s, 2);
        if (noPrices)
            t.give(u"price"_s, QVariant::fromValue(engine::Decimal()));
        t.pageFill(page, std::make_shared<const documents::StoredFill>(documents::fillRows(empty), empty.def.fields));
        return t;
    }
    // Every stored form of a table by row: each column's storage class and bytes.
    QStringList stored(const QString &table)
    {
        QStringList cols;
        for (const engine::FieldDef &f : m_fields)
            cols << u"typeof(%1) || ':' || hex(%1)"_s.arg(f.name);
        cols << u"typeof(taxmark) || ':' || hex(taxmark)"_s;
        QStringList out;
        engine::Statement st =
            db().prepare(u"SELECT %1 FROM \"%2\" ORDER BY recno"_s.arg(cols.join(u" || ' ' || "_s), table));
        while (st.step())
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
        return out;
    }
};

TEST_F(StoredRowsTest, ThePrintTableWrittenFromTheStoredFormsIsTheOneItsValuesWrite)
{
    const QString table = source({
        "'A1', '甲商行', '多行\n備註', 1234, '2026-03-01', 1, 7, '2026-03-01 10:11:12'",
        "'A1  ', '名稱   ', 'm ', 0, '', 0, 0, ''",
        "CAST(X'FF41' AS TEXT), CAST(X'E4B8' AS TEXT), CAST(X'FF' AS TEXT), '7', '2026-02-30', 2, 2147483648, 'x'",
        "'ABCDEFGH', '一二三四五六', '', 1.5, '2026/03/01', -1, -3, '2026-03-01'",
        "X'3132', X'E794B2', X'E794B2', 99999, '0999-01-02', 0, 0, '2026-13-01 00:00:00'",
    });
    const std::shared_ptr<documents::StoredRows> lines = read(table);
    ASSERT_EQ(lines->size(), 5u);
    for (const int page : {0, 4, 6}) {
        SCOPED_TRACE(page);
        const documents::StoredPrintRows rows = printRows(lines, page, page == 4);
        EXPECT_EQ(rows.size(), page == 4 ? 8u : page == 6 ? 6u : 5u);
        // As values: the stored lines read, the given fields on every line, the fill's rows after them.
        const documents::PrintRows values = rows.values();
        ASSERT_EQ(values.rows.size(), rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < int(values.def.fields.size()); ++c)
                EXPECT_EQ(rows.at(r, c), values.rows[r][c]) << "row " << r << " field " << c;
        EXPECT_EQ(rows.at(0, u"taxmark"_s), QVariant(2));
        EXPECT_EQ(rows.at(1, u"goodno"_s), QVariant(u"A1    "_s));
        EXPECT_EQ(rows.at(0, u"price"_s).value<engine::Decimal>().units(), page == 4 ? 0 : 1234);
        if (page == 4) {
            EXPECT_EQ(rows.at(5, u"goodno"_s).toString(), documents::blankMarker());
        }

        engine::DataSession session(db());
        QString error;
        const QString byValues = documents::makePrintTable(session, values, &error);
        ASSERT_FALSE(byValues.isEmpty()) << error.toStdString();
        const QString byStored = documents::makePrintTable(session, documents::PrintRows{*rows.def, {}}, &error);
        ASSERT_FALSE(byStored.isEmpty()) << error.toStdString();
        ASSERT_TRUE(documents::appendStoredRows(db(), documents::storedRowsInsert(byStored.toUpper(), rows.def->fields),
                                                rows, &error))
            << error.toStdString();
        const QStringList want = stored(byValues.toUpper());
        EXPECT_EQ(want.size(), qsizetype(rows.size()));
        EXPECT_EQ(stored(byStored.toUpper()), want);
        documents::dropPrintTable(session, byValues);
        documents::dropPrintTable(session, byStored);
    }
}

// A form a write of its value does not keep is not bound as it is; the forms a write keeps are.
TEST_F(StoredRowsTest, OnlyTheFormsAWriteKeepsAreBoundAsTheyAre)
{
    const QString table = source({
        "'A1', '甲商行', '多行', 1234, '2026-03-01', 1, 7, '2026-03-01 10:11:12'",
        "'A1 ', '一二三四五六', CAST(X'FF' AS TEXT), 100000000, '2026-02-30', 2, 2147483648, ''",
    });
    const std::shared_ptr<documents::StoredRows> lines = read(table);
    ASSERT_EQ(lines->size(), 2u);
    engine::Statement st = db().prepare(u"SELECT ?"_s);
    const bool kept[2][8] = {{true, true, true, true, true, true, true, false},
                             {false, false, false, false, false, true, true, false}};
    engine::Statement walk = db().prepare(u"SELECT goodno, goodname, rem, price, tradedate, flag, cnt, stamp FROM "
                                          u"\"%1\" ORDER BY recno"_s.arg(table));
    for (int r = 0; r < 2 && walk.step(); ++r)
        for (int c = 0; c < 8; ++c) {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(walk.get(), c));
            const int n = sqlite3_column_bytes(walk.get(), c);
            const qint64 number = sqlite3_column_int64(walk.get(), c);
            EXPECT_EQ(engine::bindStored(st.get(), 1, p, n, number, m_fields[size_t(c)]), kept[r][c])
                << "row " << r << " field " << c;
        }
}

// A figure too wide for its field is refused with the message the values' write gives, and nothing else is kept.
TEST_F(StoredRowsTest, AFigureTooWideIsRefusedWithTheValuesMessage)
{
    const QString table = source({"'A1', '', '', 100, '', 0, 0, ''", "'A2', '', '', 123456789012, '', 0, 0, ''"});
    const documents::StoredPrintRows rows = printRows(read(table), 0, false);
    engine::DataSession session(db());
    QString byValuesError, byStoredError;
    EXPECT_TRUE(documents::makePrintTable(session, rows.values(), &byValuesError).isEmpty());
    const QString byStored = documents::makePrintTable(session, documents::PrintRows{*rows.def, {}});
    ASSERT_FALSE(byStored.isEmpty());
    EXPECT_FALSE(documents::appendStoredRows(db(), documents::storedRowsInsert(byStored.toUpper(), rows.def->fields),
                                             rows, &byStoredError));
    EXPECT_FALSE(byValuesError.isEmpty());
    EXPECT_EQ(byStoredError, byValuesError);
    documents::dropPrintTable(session, byStored);
}

} // namespace
