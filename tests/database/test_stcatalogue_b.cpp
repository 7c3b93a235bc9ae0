// The purchasing, payment, return, user, unit, master and stock-count parts of the ST catalogue: every view
// compiles against the tables as the builder creates them, returns exactly its fields under the names and
// types of the fields it reads, and declares the updates, keys and parameters its windows rely on; the
// search and item views select and order the rows their windows expect.

#include "database/indexst.h"
#include "stsqlite.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const engine::DatabaseDef &st()
{
    return database::stDatabase();
}

sttest::Connection openSt()
{
    QString error;
    sttest::Connection db = sttest::openCatalogue(st(), &error);
    EXPECT_TRUE(db) << error.toStdString();
    return db;
}

struct ViewCase
{
    const char *view;
    engine::ViewKind kind;
    int fields;         // the view's field count in the build table
    const char *source; // the table every plain column reads
    QStringList keys;   // key fields of an updatable view
    const char *param;  // the item view's header field, "" for other kinds
    QStringList subset; // the columns of a view over part of its table, empty for all fields
    const char *name;   // the master's name added by a document search, "" when none
};

void PrintTo(const ViewCase &c, std::ostream *os)
{
    *os << c.view;
}

using K = engine::ViewKind;

const ViewCase kViews[] = {
    {"OUTPBACK_V", K::Editable, 28, "OUTBACK", {u"tradeno"_s}, "", {}, ""},
    {"OUTPBACK_SV", K::Search, 29, "OUTBACK", {}, "", {}, "ctmname"},
    {"OBITEM_V", K::Editable, 27, "OBITEM", {u"tradeno"_s, u"line_no"_s}, "OUTPBACK_V.tradeno", {}, ""},
    {"SUP_SV", K::Search, 53, "SUP", {}, "", {}, ""},
    {"CASHIN_V", K::Editable, 23, "CASHIN", {u"cashino"_s}, "", {}, ""},
    {"CASHTRA_V", K::Editable, 4, "CASHTRA", {u"cashino"_s, u"tradeno"_s}, "CASHIN_V.cashino", {}, ""},
    {"CASHTRB_V", K::Editable, 3, "CASHTRB", {u"cashino"_s, u"tradeno"_s}, "CASHIN_V.cashino", {}, ""},
    {"CASHIN_SV", K::Search, 24, "CASHIN", {}, "", {}, "ctmname"},
    {"PREPO_V", K::Editable, 40, "PREPO", {u"prepono"_s}, "", {}, ""},
    {"POITEM_V", K::Editable, 29, "POITEM", {u"prepono"_s, u"goodno"_s, u"shipdate"_s}, "PREPO_V.prepono", {}, ""},
    {"PREPO_SV", K::Search, 41, "PREPO", {}, "", {}, "supname"},
    {"INP_V", K::Editable, 39, "INP", {u"tradeno"_s}, "", {}, ""},
    {"IPITEM_V", K::Editable, 27, "IPITEM", {u"tradeno"_s, u"line_no"_s}, "INP_V.tradeno", {}, ""},
    {"INP_SV", K::Search, 40, "INP", {}, "", {}, "supname"},
    {"INPBACK_V", K::Editable, 28, "INPBACK", {u"tradeno"_s}, "", {}, ""},
    {"IBITEM_V", K::Editable, 24, "IBITEM", {u"tradeno"_s, u"line_no"_s}, "INPBACK_V.tradeno", {}, ""},
    {"INPBACK_SV", K::Search, 29, "INPBACK", {}, "", {}, "supname"},
    {"CASHOUT_V", K::Editable, 22, "CASHOUT", {u"cashino"_s}, "", {}, ""},
    {"CASHOTRA_V", K::Editable, 4, "CASHOTRA", {u"cashino"_s, u"tradeno"_s}, "CASHOUT_V.cashino", {}, ""},
    {"CASHOTRB_V", K::Editable, 3, "CASHOTRB", {u"cashino"_s, u"tradeno"_s}, "CASHOUT_V.cashino", {}, ""},
    {"CASHOUT_SV", K::Search, 23, "CASHOUT", {}, "", {}, "supname"},
    {"GOODS_UV", K::Master, 76, "GOODS", {u"goodno"_s}, "", {}, ""},
    {"CTM_UV", K::Master, 95, "CTM", {u"ctmno"_s}, "", {}, ""},
    {"GUNIT_V", K::Editable, 2, "GUNIT", {u"line_no"_s}, "", {}, ""},
    {"UNITCHG_V", K::Editable, 5, "UNITCHG", {u"line_no"_s}, "", {}, ""},
    {"GUNIT_SV", K::Search, 1, "GUNIT", {}, "", {u"unit"_s}, ""},
    {"USERITEM_V", K::Editable, 18, "USERITEM", {u"logno"_s, u"funno"_s}, "USERMARK_V.logno", {}, ""},
    {"USERMARK_SV", K::Search, 2, "USERMARK", {}, "", {u"logno"_s, u"logname"_s}, ""},
    {"USERMARK_V", K::Editable, 17, "USERMARK", {u"logno"_s}, "", {}, ""},
    {"SGOODS_V", K::Editable, 6, "SGOODS", {u"tradeno"_s}, "", {}, ""},
    {"SGOODS_SV", K::Search, 6, "SGOODS", {}, "", {}, ""},
    {"SGITEM_V",
     K::Editable,
     11,
     "SGITEM",
     {u"goodno"_s, u"stno"_s, u"lotno"_s, u"pkno"_s, u"tradeno"_s},
     "SGOODS_V.tradeno",
     {},
     ""},
    {"TRAN_V", K::Editable, 27, "TRAN", {u"tradeno"_s}, "", {}, ""},
    {"TRITEM_V", K::Editable, 26, "TRITEM", {u"tradeno"_s, u"pkno"_s}, "TRAN_V.tradeno", {}, ""},
    {"TRAN_SV", K::Search, 27, "TRAN", {}, "", {}, ""},
};

class StViewContract : public ::testing::TestWithParam<ViewCase>
{
};

// The view compiles, its columns are the fields it should have, each plain column reads the field of the same
// name of its table (so it keeps that field's type and width), and the update rules match its kind.
TEST_P(StViewContract, ColumnsTypesAndUpdates)
{
    const ViewCase &c = GetParam();
    const engine::ViewDef *view = st().view(QString::fromLatin1(c.view));
    ASSERT_NE(view, nullptr);
    const engine::TableDef *source = st().table(QString::fromLatin1(c.source));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(view->kind, c.kind);

    QStringList expected = c.subset;
    if (expected.isEmpty())
        for (const engine::FieldDef &f : source->fields)
            expected << f.name;
    const QString name = QString::fromLatin1(c.name);
    if (!name.isEmpty())
        expected << name;

    sttest::Connection db = openSt();
    ASSERT_TRUE(db);
    sttest::Statement stmt;
    QString error;
    ASSERT_TRUE(sttest::prepareView(db.get(), *view, stmt, &error)) << error.toStdString();
    const QStringList columns = sttest::viewColumns(stmt.stmt);
    EXPECT_EQ(columns.size(), c.fields);
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(sqlite3_bind_parameter_count(stmt.stmt), int(view->parameters.size()));

    for (int i = 0; i < sqlite3_column_count(stmt.stmt); ++i) {
        const QString col = QString::fromUtf8(sqlite3_column_name(stmt.stmt, i));
        if (col == u"__recno"_s)
            continue;
        const char *table = sqlite3_column_table_name(stmt.stmt, i);
        const char *origin = sqlite3_column_origin_name(stmt.stmt, i);
        if (col == name) {
            // The master's name comes through a subquery: typed by the view as the master's field.
            EXPECT_EQ(table, nullptr) << col.toStdString();
            ASSERT_EQ(view->computedFields.size(), 1u);
            EXPECT_EQ(view->computedFields[0].name, name);
            EXPECT_EQ(view->computedFields[0].type, engine::FieldType::Char);
            EXPECT_EQ(view->computedFields[0].width, 50);
            continue;
        }
        ASSERT_NE(table, nullptr) << col.toStdString();
        EXPECT_EQ(QString::fromUtf8(table), source->name) << col.toStdString();
        EXPECT_EQ(QString::fromUtf8(origin), col);
    }

    if (c.kind == K::Search) {
        EXPECT_FALSE(view->sendUpdates);
        EXPECT_EQ(view->parameters, QStringList{u"pkeyvalue"_s});
        return;
    }
    EXPECT_TRUE(view->sendUpdates);
    EXPECT_EQ(view->baseTable, source->name);
    EXPECT_EQ(view->keyFields, c.keys);
    EXPECT_TRUE(view->updatableFields.isEmpty()) << "every field is updatable";
    EXPECT_TRUE(view->computedFields.empty());
    for (const QString &k : c.keys)
        EXPECT_TRUE(columns.contains(k)) << k.toStdString();

    const QString param = QString::fromLatin1(c.param);
    if (param.isEmpty()) {
        EXPECT_TRUE(view->parameters.isEmpty());
        return;
    }
    // An item view follows the current row of its header view, by a field both tables hold.
    EXPECT_EQ(view->parameters, QStringList{param});
    const QString headerName = param.section(u'.', 0, 0);
    const QString headerField = param.section(u'.', 1);
    const engine::ViewDef *header = st().view(headerName);
    ASSERT_NE(header, nullptr) << headerName.toStdString();
    EXPECT_EQ(header->kind, K::Editable);
    const engine::TableDef *headerTable = st().table(header->baseTable);
    ASSERT_NE(headerTable, nullptr);
    const engine::FieldDef *linkOut = headerTable->field(headerField);
    const engine::FieldDef *linkIn = source->field(headerField);
    ASSERT_NE(linkOut, nullptr);
    ASSERT_NE(linkIn, nullptr);
    EXPECT_EQ(linkOut->width, linkIn->width) << "a line's document number is as wide as the header's";
}

INSTANTIATE_TEST_SUITE_P(St, StViewContract, ::testing::ValuesIn(kViews),
                         [](const auto &info) { return std::string(info.param.view); });

// The password's stored form (salt and PBKDF2 digest as hex) needs 96 characters; the rights rows keep the
// old 20-character column, which nothing writes.
TEST(StUserTables, PasswordColumnWidths)
{
    const engine::TableDef *user = st().table(u"USERMARK"_s);
    const engine::TableDef *rights = st().table(u"USERITEM"_s);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(rights, nullptr);
    ASSERT_NE(user->field(u"logid"_s), nullptr);
    ASSERT_NE(rights->field(u"logid"_s), nullptr);
    EXPECT_EQ(user->field(u"logid"_s)->type, engine::FieldType::Char);
    EXPECT_EQ(user->field(u"logid"_s)->width, 96);
    EXPECT_EQ(rights->field(u"logid"_s)->width, 20);
    EXPECT_EQ(user->fields.size(), 17u);
    EXPECT_EQ(rights->fields.size(), 18u);
}

// Rows of test data, written through plain SQL with the stored forms (text right-trimmed, numbers scaled).
class StViewRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db = openSt();
        ASSERT_TRUE(m_db);
    }
    void exec(const QString &sql)
    {
        QString error;
        ASSERT_TRUE(sttest::exec(m_db.get(), sql, &error)) << error.toStdString();
    }
    std::vector<QStringList> run(const char *view, const QString &param)
    {
        const engine::ViewDef *v = st().view(QString::fromLatin1(view));
        EXPECT_NE(v, nullptr) << view;
        if (!v)
            return {};
        QString error;
        auto rows = sttest::runView(m_db.get(), *v, {param}, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return rows;
    }
    // One column of every row, by the view field's name.
    QStringList column(const char *view, const QString &param, const QString &field)
    {
        const engine::ViewDef *v = st().view(QString::fromLatin1(view));
        if (!v)
            return {};
        sttest::Statement stmt;
        QString error;
        if (!sttest::prepareView(m_db.get(), *v, stmt, &error))
            return {};
        const qsizetype idx = sttest::viewColumns(stmt.stmt).indexOf(field);
        EXPECT_GE(idx, 0) << field.toStdString();
        QStringList out;
        for (const QStringList &row : run(view, param))
            out << row.value(idx);
        return out;
    }
    sttest::Connection m_db;
};

struct SearchCase
{
    const char *view;
    const char *table;
    const char *key;
    const char *code;   // document's partner code, "" for master searches
    const char *master; // table holding the partner's name
    const char *masterCode;
    const char *name;
};

const SearchCase kSearches[] = {
    {"OUTPBACK_SV", "OUTBACK", "tradeno", "ctmno", "CTM", "ctmno", "ctmname"},
    {"CASHIN_SV", "CASHIN", "cashino", "ctmno", "CTM", "ctmno", "ctmname"},
    {"PREPO_SV", "PREPO", "prepono", "supno", "SUP", "supno", "supname"},
    {"INP_SV", "INP", "tradeno", "supno", "SUP", "supno", "supname"},
    {"INPBACK_SV", "INPBACK", "tradeno", "supno", "SUP", "supno", "supname"},
    {"CASHOUT_SV", "CASHOUT", "cashino", "supno", "SUP", "supno", "supname"},
    {"SUP_SV", "SUP", "supno", "", "", "", ""},
    {"GUNIT_SV", "GUNIT", "unit", "", "", "", ""},
    {"USERMARK_SV", "USERMARK", "logno", "", "", "", ""},
    {"SGOODS_SV", "SGOODS", "tradeno", "", "", "", ""},
    {"TRAN_SV", "TRAN", "tradeno", "", "", "", ""},
};

// A search lists the rows whose key is at or after the start text, in key order; an empty start lists all and
// a start after the last key none. A document search names its partner: a missing partner leaves the name
// blank and a partner code stored twice neither repeats the document nor hides it.
TEST_F(StViewRows, SearchesStartAtTheKeyWithThePartnersName)
{
    for (const SearchCase &c : kSearches) {
        SCOPED_TRACE(c.view);
        const QString table = QString::fromLatin1(c.table);
        const QString key = QString::fromLatin1(c.key);
        const QString code = QString::fromLatin1(c.code);
        exec(u"DELETE FROM %1"_s.arg(table));
        const bool named = !code.isEmpty();
        if (named) {
            const QString master = QString::fromLatin1(c.master);
            const QString mcode = QString::fromLatin1(c.masterCode);
            const QString mname = QString::fromLatin1(c.name);
            exec(u"DELETE FROM %1"_s.arg(master));
            exec(u"INSERT INTO %1 (%2, %3) VALUES ('P1', '甲公司'), ('P2', '乙公司'), ('P2', '丙公司')"_s.arg(
                master, mcode, mname));
            exec(u"INSERT INTO %1 (%2, %3) VALUES ('C1', 'P1'), ('A1', 'P2'), ('B2', 'PX'), ('B1', 'P2')"_s.arg(
                table, key, code));
        } else {
            exec(u"INSERT INTO %1 (%2) VALUES ('C1'), ('A1'), ('B2'), ('B1')"_s.arg(table, key));
        }

        EXPECT_EQ(column(c.view, u"B"_s, key), (QStringList{u"B1"_s, u"B2"_s, u"C1"_s}));
        EXPECT_EQ(column(c.view, QString(), key), (QStringList{u"A1"_s, u"B1"_s, u"B2"_s, u"C1"_s}));
        EXPECT_TRUE(column(c.view, u"Z"_s, key).isEmpty());
        if (named) {
            EXPECT_EQ(column(c.view, QString(), QString::fromLatin1(c.name)),
                      (QStringList{u"乙公司"_s, u"乙公司"_s, QString(), u"甲公司"_s}));
        }
    }
}

struct ItemCase
{
    const char *view;
    const char *table;
    const char *link;
    const char *order; // the field that orders one document's lines; "" for stored order
    bool numeric;
};

const ItemCase kItems[] = {
    {"OBITEM_V", "OBITEM", "tradeno", "line_no", true},      {"CASHTRA_V", "CASHTRA", "cashino", "tradeno", false},
    {"CASHTRB_V", "CASHTRB", "cashino", "tradeno", false},   {"POITEM_V", "POITEM", "prepono", "", false},
    {"IPITEM_V", "IPITEM", "tradeno", "line_no", true},      {"IBITEM_V", "IBITEM", "tradeno", "line_no", true},
    {"CASHOTRA_V", "CASHOTRA", "cashino", "tradeno", false}, {"CASHOTRB_V", "CASHOTRB", "cashino", "tradeno", false},
    {"USERITEM_V", "USERITEM", "logno", "funno", false},     {"SGITEM_V", "SGITEM", "tradeno", "pkno", true},
    {"TRITEM_V", "TRITEM", "tradeno", "line_no", true},
};

// An item view holds only the lines of its header's current document, in the order its window shows them;
// a new header with a blank number holds no stored lines. Requisition lines have no order of their own and
// come as they were stored.
TEST_F(StViewRows, ItemViewsHoldTheCurrentDocumentsLinesInOrder)
{
    for (const ItemCase &c : kItems) {
        SCOPED_TRACE(c.view);
        const QString table = QString::fromLatin1(c.table);
        const QString link = QString::fromLatin1(c.link);
        QString order = QString::fromLatin1(c.order);
        // Lines of POITEM are told apart by goods here, stored B before A.
        const bool stored = order.isEmpty();
        if (stored)
            order = u"goodno"_s;
        const QStringList values =
            c.numeric ? QStringList{u"3"_s, u"1"_s, u"2"_s} : QStringList{u"'T3'"_s, u"'T1'"_s, u"'T2'"_s};
        for (const QString &v : values)
            exec(u"INSERT INTO %1 (%2, %3) VALUES ('D1', %4)"_s.arg(table, link, order, v));
        exec(u"INSERT INTO %1 (%2, %3) VALUES ('D2', %4)"_s.arg(table, link, order, values[1]));

        const QStringList got = column(c.view, u"D1"_s, order);
        QStringList want;
        for (const QString &v : stored ? values : QStringList{values[1], values[2], values[0]})
            want << QString(v).remove(u'\'');
        if (c.numeric) {
            // Numbers are stored scaled by their decimals; compare the order, not the stored digits.
            ASSERT_EQ(got.size(), 3);
            EXPECT_LT(got[0].toLongLong(), got[1].toLongLong());
            EXPECT_LT(got[1].toLongLong(), got[2].toLongLong());
        } else {
            EXPECT_EQ(got, want);
        }
        EXPECT_EQ(run(c.view, u"D2"_s).size(), 1u);
        EXPECT_TRUE(run(c.view, QString()).empty());
    }
}

// A live transfer's number cannot be given to a second transfer; purchase and return numbers are not unique
// in the tables (only their number boxes refuse a typed duplicate).
TEST_F(StViewRows, OnlyTheTransferNumberIsUnique)
{
    exec(u"INSERT INTO TRAN (tradeno) VALUES ('T00001')"_s);
    QString error;
    EXPECT_FALSE(sttest::exec(m_db.get(), u"INSERT INTO TRAN (tradeno) VALUES ('T00001')"_s, &error));
    for (const char *t : {"INP", "INPBACK", "OUTBACK", "SGOODS", "CASHIN", "CASHOUT"}) {
        const QString table = QString::fromLatin1(t);
        const QString key = table.startsWith(u"CASH"_s) ? u"cashino"_s : u"tradeno"_s;
        exec(u"INSERT INTO %1 (%2) VALUES ('N1'), ('N1')"_s.arg(table, key));
    }
}

} // namespace
