// The views of the main database ST as the windows use them: built by the builder in a data folder and opened
// through the engine's data sessions (parameters from session variables and header cursors, buffered
// updates written back by recno, unique sale and transfer numbers, checks against other workstations).

#include "database/builders.h"
#include "database/indexst.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "support/datafolder.h"
#include "viewfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Buffering;
using engine::Decimal;

namespace {

std::string s(const QString &q)
{
    return q.toStdString();
}

QVariant dec(int units, int scale)
{
    return QVariant::fromValue(Decimal(units, scale));
}

using viewtest::viewColumn;

class StViewsEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString err;
        ASSERT_TRUE(database::_indexst(db(), {}, &err)) << s(err);
    }
    engine::Database &db() { return folder.db(); }

    std::vector<qint64> store(const QString &table, const std::vector<QVariantMap> &rows)
    {
        return viewtest::storeRows(db(), table, rows);
    }

    // One field of every stored row of a table, in file (recno) order.
    QStringList stored(const QString &table, const QString &field)
    {
        QStringList out;
        engine::DataSession reader(db());
        engine::TableCursor *tc = reader.useTable(table);
        EXPECT_NE(tc, nullptr) << s(table);
        if (tc)
            tc->scan([&](const engine::TableCursor &c) {
                out << c.text(field);
                return true;
            });
        return out;
    }

    testsupport::TempDataFolder folder;
};

TEST_F(StViewsEngine, EveryViewOpensInOneSessionWithAnEmptyStartKey)
{
    const engine::DatabaseDef &st = database::stDatabase();
    ASSERT_EQ(st.views.size(), 53u);
    // One blank row in every table: each view, search, editable, item or master, then lists exactly that row
    // (an item view follows the blank number of its header's row, or the blank number when no header is open).
    for (const engine::TableDef &t : st.tables)
        store(t.name, {QVariantMap()});

    engine::DataSession session(db());
    session.setVariable(u"pkeyvalue"_s, QString());
    for (const engine::ViewDef &v : st.views) {
        SCOPED_TRACE(s(v.name));
        QString err;
        engine::ViewCursor *c = session.useView(v.name, {}, Buffering::Table, false, &err);
        ASSERT_NE(c, nullptr) << s(err);
        EXPECT_EQ(c->rowCount(), 1);
        EXPECT_FALSE(c->fields().empty());
        if (v.sendUpdates) {
            EXPECT_GT(c->recno(), 0) << "every row of an updatable view knows its row in the table";
        }
    }
    EXPECT_EQ(session.aliases().size(), 53);
}

// --- search views --------------------------------------------------------------------------------------------

struct SearchCase
{
    const char *view;
    const char *table;
    const char *key;
};

void PrintTo(const SearchCase &c, std::ostream *os)
{
    *os << c.view;
}

class StSearchViews : public StViewsEngine, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(StSearchViews, ListKeysFromTheStartKeyInBig5ByteOrder)
{
    const SearchCase &c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    std::vector<QVariantMap> rows;
    for (const QString &k : {u"三"_s, u"C2"_s, u"c1"_s, u" B"_s, u"又"_s, u"C10"_s, u"Ｚ"_s})
        rows.push_back({{key, k}});
    store(QString::fromLatin1(c.table), rows);

    // Byte order of the Big5 codes: a leading blank first, "C10" before "C2", capitals before small letters,
    // ASCII before the full-width Ｚ (A2E8), 又 (A453) before 三 (A454); Unicode order would differ on all three.
    const QStringList all{u" B"_s, u"C10"_s, u"C2"_s, u"c1"_s, u"Ｚ"_s, u"又"_s, u"三"_s};
    struct Start
    {
        QString pkeyvalue;
        QStringList expected;
    };
    const std::vector<Start> starts = {
        {QString(), all},
        {u"C2"_s, all.mid(2)},
        {u"C2        "_s, all.mid(2)}, // a start key read from a padded field
        {u"D"_s, all.mid(3)},
        {u"又"_s, all.mid(5)},
        {u"三A"_s, {}}, // after the last key
        {u"龜"_s, {}},
    };
    engine::DataSession session(db());
    engine::ViewCursor *v = session.useView(QString::fromLatin1(c.view), {}, Buffering::Row, true);
    ASSERT_NE(v, nullptr);
    for (const Start &start : starts) {
        SCOPED_TRACE(s(start.pkeyvalue));
        session.setVariable(u"pkeyvalue"_s, start.pkeyvalue);
        QString err;
        ASSERT_TRUE(v->requery(&err)) << s(err);
        EXPECT_EQ(viewColumn(v, key), start.expected);
        EXPECT_EQ(v->eof(), true);
    }
    EXPECT_FALSE(v->tableUpdate(true, false)) << "a search view sends no updates";
}

const SearchCase kSearchCases[] = {
    {"CTM_SV", "CTM", "ctmno"},         {"OUTP_SV", "OUTP", "tradeno"}, {"QUOT_SV", "QUOT", "quotno"},
    {"GOODS_SV", "GOODS", "goodno"},    {"SUP_SV", "SUP", "supno"},     {"TRAN_SV", "TRAN", "tradeno"},
    {"CASHIN_SV", "CASHIN", "cashino"}, {"INP_SV", "INP", "tradeno"},
};

INSTANTIATE_TEST_SUITE_P(St, StSearchViews, ::testing::ValuesIn(kSearchCases),
                         [](const auto &info) { return std::string(info.param.view); });

TEST_F(StViewsEngine, SalesSearchKeepsASaleWithoutItsCustomerAndNeverDoublesOne)
{
    // C1 is stored twice (customer codes are not unique): the first stored row names the sale, once.
    store(u"CTM"_s, {{{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"甲公司"_s}},
                     {{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"乙公司"_s}},
                     {{u"ctmno"_s, u"C2"_s}, {u"ctmname"_s, u"丙商行"_s}}});
    store(u"OUTP"_s, {{{u"tradeno"_s, u"S003"_s}, {u"ctmno"_s, u"C2"_s}},
                      {{u"tradeno"_s, u"S001"_s}, {u"ctmno"_s, u"C1"_s}},
                      {{u"tradeno"_s, u"S002"_s}, {u"ctmno"_s, u"GONE"_s}}});
    engine::DataSession session(db());
    session.setVariable(u"pkeyvalue"_s, QString());
    engine::ViewCursor *v = session.useView(u"OUTP_SV"_s);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(viewColumn(v, u"tradeno"_s), (QStringList{u"S001"_s, u"S002"_s, u"S003"_s}));
    EXPECT_EQ(viewColumn(v, u"ctmname"_s), (QStringList{u"甲公司"_s, QString(), u"丙商行"_s}));
    ASSERT_TRUE(v->goPosition(1));
    EXPECT_EQ(v->value(u"ctmname"_s).toString(), QString(50, u' ')) << "a blank name as wide as the master's";
    EXPECT_EQ(v->text(u"ctmno"_s), u"GONE"_s);

    session.setVariable(u"pkeyvalue"_s, u"S002"_s);
    ASSERT_TRUE(v->requery());
    EXPECT_EQ(viewColumn(v, u"tradeno"_s), (QStringList{u"S002"_s, u"S003"_s}));
}

// --- item views follow their header ------------------------------------------------------------------------

struct ItemCase
{
    const char *header;
    const char *items;
    const char *headerTable;
    const char *itemTable;
    const char *link;
};

TEST_F(StViewsEngine, ItemViewsFollowTheHeaderRowAfterRequeryAndAreEmptyForANewHeader)
{
    const ItemCase cases[] = {
        {"OUTP_V", "OPITEM_V", "OUTP", "OPITEM", "tradeno"},
        {"QUOT_V", "QITEM_V", "QUOT", "QITEM", "quotno"},
    };
    for (const ItemCase &c : cases) {
        SCOPED_TRACE(c.items);
        const QString link = QString::fromLatin1(c.link);
        store(QString::fromLatin1(c.headerTable), {{{link, u"H1"_s}}, {{link, u"H2"_s}}});
        // H1's lines stored out of order; line_no is N(5,1).
        store(QString::fromLatin1(c.itemTable),
              {{{link, u"H1"_s}, {u"line_no"_s, dec(20, 1)}, {u"goodno"_s, u"G2"_s}},
               {{link, u"H2"_s}, {u"line_no"_s, dec(10, 1)}, {u"goodno"_s, u"X"_s}},
               {{link, u"H1"_s}, {u"line_no"_s, dec(10, 1)}, {u"goodno"_s, u"G1"_s}}});

        engine::DataSession session(db());
        engine::ViewCursor *header = session.useView(QString::fromLatin1(c.header), {}, Buffering::Table);
        engine::ViewCursor *items = session.useView(QString::fromLatin1(c.items), {}, Buffering::Table);
        ASSERT_TRUE(header && items);
        ASSERT_EQ(header->text(link), u"H1"_s);
        EXPECT_EQ(viewColumn(items, u"goodno"_s), (QStringList{u"G1"_s, u"G2"_s}));

        ASSERT_TRUE(header->next());
        EXPECT_EQ(items->rowCount(), 2) << "the lines change only at requery";
        ASSERT_TRUE(items->requery());
        EXPECT_EQ(viewColumn(items, u"goodno"_s), QStringList{u"X"_s});

        // A new header has a blank number: no saved line belongs to it.
        header->appendRow();
        ASSERT_TRUE(items->requery());
        EXPECT_EQ(items->rowCount(), 0);
        EXPECT_TRUE(items->eof());

        header->tableRevert(false);
        ASSERT_TRUE(header->first());
        ASSERT_TRUE(items->requery());
        EXPECT_EQ(items->rowCount(), 2);
    }
}

// --- views whose keys do not identify a row ------------------------------------------------------------------

struct SameKeyCase
{
    const char *view;
    const char *table;
    QVariantMap fields;                // the same for both rows: the view's key fields (and the header link)
    const char *marker;                // a field that tells the two rows apart
    const char *header = nullptr;      // the header view of an item view
    const char *headerTable = nullptr; // and its table
    QVariantMap headerRow;
};

void PrintTo(const SameKeyCase &c, std::ostream *os)
{
    *os << c.view;
}

class StSameKeyViews : public StViewsEngine, public ::testing::WithParamInterface<SameKeyCase>
{
protected:
    // Opens the header view (when there is one) and the view, in table buffering.
    engine::ViewCursor *open(engine::DataSession &session)
    {
        const SameKeyCase &c = GetParam();
        if (c.header) {
            store(QString::fromLatin1(c.headerTable), {c.headerRow});
            engine::ViewCursor *h = session.useView(QString::fromLatin1(c.header), {}, Buffering::Table);
            EXPECT_TRUE(h && h->rowCount() == 1);
        }
        QString err;
        engine::ViewCursor *v = session.useView(QString::fromLatin1(c.view), {}, Buffering::Table, false, &err);
        EXPECT_NE(v, nullptr) << s(err);
        return v;
    }
    QVariantMap row(const char *marker) const
    {
        QVariantMap r = GetParam().fields;
        r.insert(QString::fromLatin1(GetParam().marker), QString::fromUtf8(marker));
        return r;
    }
    // With the two rows A and B (in that order) in the view: changes B, then deletes A; each save touches
    // exactly that row.
    void changeSecondThenDeleteFirst(engine::ViewCursor *v)
    {
        const QString marker = QString::fromLatin1(GetParam().marker);
        const QString table = QString::fromLatin1(GetParam().table);
        ASSERT_EQ(viewColumn(v, marker), (QStringList{u"A"_s, u"B"_s}));
        ASSERT_TRUE(v->goPosition(1));
        ASSERT_TRUE(v->setValue(marker, u"改"_s));
        QString err;
        ASSERT_TRUE(v->tableUpdate(false, false, &err)) << s(err);
        EXPECT_EQ(stored(table, marker), (QStringList{u"A"_s, u"改"_s}));

        ASSERT_TRUE(v->goPosition(0));
        ASSERT_TRUE(v->deleteRow(&err)) << s(err);
        ASSERT_TRUE(v->tableUpdate(false, false, &err)) << s(err);
        EXPECT_EQ(stored(table, marker), QStringList{u"改"_s});
        EXPECT_EQ(viewColumn(v, marker), QStringList{u"改"_s});
    }
};

TEST_P(StSameKeyViews, StoredRowsAreUpdatedAndDeletedOneByOne)
{
    const SameKeyCase &c = GetParam();
    store(QString::fromLatin1(c.table), {row("A"), row("B")});
    engine::DataSession session(db());
    engine::ViewCursor *v = open(session);
    ASSERT_NE(v, nullptr);
    changeSecondThenDeleteFirst(v);
}

TEST_P(StSameKeyViews, RowsAppendedThroughTheViewAreUpdatedAndDeletedOneByOne)
{
    engine::DataSession session(db());
    engine::ViewCursor *v = open(session);
    ASSERT_NE(v, nullptr);
    for (const char *m : {"A", "B"}) {
        v->appendRow();
        const QVariantMap r = row(m);
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            ASSERT_TRUE(v->setValue(it.key(), it.value()));
    }
    QString err;
    ASSERT_TRUE(v->tableUpdate(true, false, &err)) << s(err);
    EXPECT_EQ(stored(QString::fromLatin1(GetParam().table), QString::fromLatin1(GetParam().marker)),
              (QStringList{u"A"_s, u"B"_s}));
    // The saved rows now carry their recnos, so the next saves find each of them.
    changeSecondThenDeleteFirst(v);
}

const SameKeyCase kSameKeyCases[] = {
    {"GKIND_V", "GKIND", {{u"line_no"_s, u"1"_s}}, "kindno", nullptr, nullptr, {}},
    {"PHRASE_V", "PHRASE", {{u"phrasename"_s, u"常用片語"_s}}, "phraseno", nullptr, nullptr, {}},
    {"GUNIT_V", "GUNIT", {{u"line_no"_s, dec(10, 1)}}, "unit", nullptr, nullptr, {}},
    {"UNITCHG_V", "UNITCHG", {{u"line_no"_s, dec(10, 1)}, {u"unit"_s, u"個"_s}}, "punit1", nullptr, nullptr, {}},
    {"POITEM_V",
     "POITEM",
     {{u"prepono"_s, u"P1"_s}, {u"goodno"_s, u"G1"_s}, {u"shipdate"_s, QDate(2026, 1, 5)}},
     "rem",
     "PREPO_V",
     "PREPO",
     {{u"prepono"_s, u"P1"_s}}},
    {"USERITEM_V",
     "USERITEM",
     {{u"logno"_s, u"U1"_s}, {u"funno"_s, u"01-02"_s}},
     "funname",
     "USERMARK_V",
     "USERMARK",
     {{u"logno"_s, u"U1"_s}}},
};

INSTANTIATE_TEST_SUITE_P(St, StSameKeyViews, ::testing::ValuesIn(kSameKeyCases),
                         [](const auto &info) { return std::string(info.param.view); });

// --- unique document numbers -----------------------------------------------------------------------------------

TEST_F(StViewsEngine, SaleAndTransferNumbersAreRefusedWhileTheFirstLivesAndAcceptedAfterItsDeletion)
{
    for (const char *name : {"OUTP_V", "TRAN_V"}) {
        SCOPED_TRACE(name);
        const QString table = QString::fromLatin1(name).section(u'_', 0, 0);
        engine::DataSession session(db());
        engine::ViewCursor *v = session.useView(QString::fromLatin1(name), {}, Buffering::Table);
        ASSERT_NE(v, nullptr);
        QString err;
        v->appendRow();
        ASSERT_TRUE(v->setValue(u"tradeno"_s, u"N1"_s));
        ASSERT_TRUE(v->tableUpdate(false, false, &err)) << s(err);
        const qint64 first = v->recno();

        // The same number (trailing blanks do not make it another) is refused; the entry stays for another try.
        v->appendRow();
        ASSERT_TRUE(v->setValue(u"tradeno"_s, u"N1  "_s));
        ASSERT_TRUE(v->setValue(u"remark"_s, u"第二張"_s));
        EXPECT_FALSE(v->tableUpdate(false, false, &err));
        EXPECT_FALSE(err.isEmpty());
        EXPECT_TRUE(v->isRowModified());
        EXPECT_EQ(v->text(u"remark"_s), u"第二張"_s);
        EXPECT_EQ(stored(table, u"tradeno"_s), QStringList{u"N1"_s});

        // Deleted first, the number is free: the kept entry saves.
        ASSERT_TRUE(v->goPosition(0));
        ASSERT_EQ(v->recno(), first);
        ASSERT_TRUE(v->deleteRow());
        ASSERT_TRUE(v->tableUpdate(false, false, &err)) << s(err);
        ASSERT_TRUE(v->locate(u"remark"_s, u"第二張"_s));
        ASSERT_TRUE(v->tableUpdate(false, false, &err)) << s(err);
        EXPECT_EQ(stored(table, u"tradeno"_s), QStringList{u"N1"_s});
        EXPECT_EQ(stored(table, u"remark"_s), QStringList{u"第二張"_s});
        EXPECT_GT(v->recno(), first) << "a deleted row's recno is never given again";

        // Deleting the live one and entering its number again in one save works as well (the delete goes first).
        ASSERT_TRUE(v->deleteRow());
        v->appendRow();
        ASSERT_TRUE(v->setValue(u"tradeno"_s, u"N1"_s));
        ASSERT_TRUE(v->setValue(u"remark"_s, u"第三張"_s));
        ASSERT_TRUE(v->tableUpdate(true, false, &err)) << s(err);
        EXPECT_EQ(stored(table, u"remark"_s), QStringList{u"第三張"_s});
        EXPECT_FALSE(v->isModified());
    }
}

// --- masters saved against other workstations --------------------------------------------------------------

TEST_F(StViewsEngine, UnforcedMasterSaveFailsOnAnotherWorkstationsChangeAndAForcedOneOverwrites)
{
    struct Case
    {
        const char *view;
        const char *table;
        const char *code;
        const char *name;  // the field both workstations change
        const char *other; // a field only the other workstation changes
    };
    const Case cases[] = {
        {"CTM_UV", "CTM", "ctmno", "ctmname", "tel1"},
        {"GOODS_UV", "GOODS", "goodno", "goodname", "spec"},
    };
    std::unique_ptr<engine::Database> other = folder.openAnother();
    ASSERT_TRUE(other);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        const QString view = QString::fromLatin1(c.view), table = QString::fromLatin1(c.table);
        const QString code = QString::fromLatin1(c.code), name = QString::fromLatin1(c.name),
                      otherField = QString::fromLatin1(c.other);
        store(table, {{{code, u"X0"_s}, {name, u"別筆"_s}}, {{code, u"X1"_s}, {name, u"原名"_s}}});

        engine::DataSession mine(db());
        engine::ViewCursor *v = mine.useView(view, {}, Buffering::Table);
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->locate(code, u"X1"_s));
        ASSERT_TRUE(v->setValue(name, u"本機改"_s));

        // Meanwhile the other workstation saves the same master.
        {
            engine::DataSession theirs(*other);
            engine::ViewCursor *o = theirs.useView(view, {}, Buffering::Table);
            ASSERT_NE(o, nullptr);
            ASSERT_TRUE(o->locate(code, u"X1"_s));
            ASSERT_TRUE(o->setValue(name, u"他機改"_s));
            QString err;
            ASSERT_TRUE(o->tableUpdate(true, false, &err)) << s(err);
        }

        QString err;
        EXPECT_FALSE(v->tableUpdate(false, false, &err));
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(stored(table, name), (QStringList{u"別筆"_s, u"他機改"_s}));
        EXPECT_EQ(v->text(name), u"本機改"_s) << "the entry stays for a forced save";

        ASSERT_TRUE(v->tableUpdate(false, true, &err)) << s(err);
        EXPECT_EQ(stored(table, name), (QStringList{u"別筆"_s, u"本機改"_s}));

        // A change of another field by the other workstation does not stop the next unforced save, and
        // survives it: only the changed fields are written.
        {
            engine::DataSession theirs(*other);
            engine::ViewCursor *o = theirs.useView(view, {}, Buffering::Table);
            ASSERT_TRUE(o && o->locate(code, u"X1"_s));
            ASSERT_TRUE(o->setValue(otherField, u"0912"_s));
            ASSERT_TRUE(o->tableUpdate(true, false, &err)) << s(err);
        }
        ASSERT_TRUE(v->setValue(name, u"再改"_s));
        ASSERT_TRUE(v->tableUpdate(false, false, &err)) << s(err);
        EXPECT_EQ(stored(table, name), (QStringList{u"別筆"_s, u"再改"_s}));
        EXPECT_EQ(stored(table, otherField), (QStringList{QString(), u"0912"_s}));
    }
}

// --- values handed out by a table cursor ---------------------------------------------------------------------

TEST_F(StViewsEngine, ValuesReadFromATableCursorStayAsReadWhenItMovesOn)
{
    // A cursor reuses its row's storage from row to row; a value a caller kept must not change with it.
    store(u"CTM"_s,
          {{{u"ctmno"_s, u"A1"_s}, {u"ctmname"_s, u"台北市信義區有限公司"_s}, {u"datadate"_s, QDate(2026, 2, 28)}},
           {{u"ctmno"_s, u"A2"_s}, {u"ctmname"_s, u"ABC"_s}},
           {{u"ctmno"_s, u"A3"_s}, {u"ctmname"_s, u"𠀀字與又"_s}, {u"datadate"_s, QDate(1999, 12, 31)}}});
    engine::DataSession session(db());
    engine::TableCursor *tc = session.useTable(u"CTM"_s);
    ASSERT_NE(tc, nullptr);
    ASSERT_TRUE(tc->setOrder(u"ctmn"_s));

    std::vector<QVariant> names, dates;
    tc->scan([&](const engine::TableCursor &c) {
        names.push_back(c.value(u"ctmname"_s));
        dates.push_back(c.value(u"datadate"_s));
        return true;
    });
    ASSERT_EQ(names.size(), 3u);
    const QStringList expected{u"台北市信義區有限公司"_s, u"ABC"_s, u"𠀀字與又"_s};
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(engine::big5::rtrim(names[i].toString()), expected[int(i)]);
        EXPECT_EQ(engine::big5::width(names[i].toString()), 50) << "read padded to the field's width";
    }
    EXPECT_EQ(dates[0].toDate(), QDate(2026, 2, 28));
    EXPECT_FALSE(dates[1].toDate().isValid());
    EXPECT_EQ(dates[2].toDate(), QDate(1999, 12, 31));

    ASSERT_TRUE(tc->first());
    const QVariant kept = tc->value(u"ctmname"_s);
    ASSERT_TRUE(tc->next());
    EXPECT_EQ(engine::big5::rtrim(kept.toString()), expected[0]);
    EXPECT_EQ(tc->text(u"ctmname"_s), expected[1]);
    ASSERT_TRUE(tc->seek({u"A3"_s}));
    EXPECT_EQ(tc->text(u"ctmname"_s), expected[2]);
    EXPECT_EQ(engine::big5::rtrim(kept.toString()), expected[0]);
}

} // namespace
