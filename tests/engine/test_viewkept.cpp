// The requery after a whole save keeps the rows the save stored (the view's query gives only their order) when nothing
// but the save changed them, and reads them again otherwise: either way the view holds what a view opened anew reads.

#include "enginefixture.h"
#include "support/viewrows.h"

using namespace Qt::StringLiterals;
using engine::Buffering;
using engine::Decimal;

namespace {

using viewrows::heldTexts;
using viewrows::keptFrom;
using viewrows::Rows;
using viewrows::rowsOf;

class ViewKeptTest : public EngineTest
{
protected:
    Rows asOpenedAnew(const QString &view)
    {
        engine::DataSession fresh(db());
        return rowsOf(fresh.useView(view, {}, Buffering::Table));
    }

    // The whole save of the view's rows in one unit; `inside` runs after the rows are written, before the commit.
    void save(engine::ViewCursor *v, const std::function<void()> &inside = {}, bool commit = true)
    {
        QString err;
        engine::Transaction t(db());
        ASSERT_TRUE(v->prepareWholeSave(&err)) << s(err);
        ASSERT_TRUE(v->tableUpdate(true, true, &err)) << s(err);
        if (inside)
            inside();
        if (commit) {
            ASSERT_TRUE(t.commit()) << s(t.error());
        }
    }

    // Sets the fields of the current row in their order: goodno, goodname, price, qty, indate, active, memo, cnt
    // (`keep` leaves a field as it is; a null QVariant sets it as a NULL would be set).
    static void set(engine::ViewCursor *v, const QVariantList &values)
    {
        static const char *names[] = {"goodno", "goodname", "price", "qty", "indate", "active", "memo", "cnt"};
        for (qsizetype i = 0; i < values.size(); ++i)
            if (values[i].metaType() != keep.metaType()) {
                ASSERT_TRUE(v->setValue(QString::fromLatin1(names[i]), values[i])) << names[i];
            }
    }
    static inline const QVariant keep = QVariant(QByteArray("keep"));

    void createViews()
    {
        const struct
        {
            const char *name, *sql;
        } views[] = {
            {"GOODS_N", "SELECT GOODS.* FROM GOODS ORDER BY goodname"},
            {"GOODS_QN", "SELECT GOODS.* FROM GOODS ORDER BY qty DESC, goodname"},
            {"GOODS_C", "SELECT GOODS.* FROM GOODS WHERE cnt >= -100 ORDER BY goodno"},
            {"GOODS_U", "SELECT GOODS.* FROM GOODS"},
            {"GOODS_QA", "SELECT GOODS.* FROM GOODS ORDER BY qty, goodname"},
            // Orders ending with the row's number, as the document kinds' line views do: each row has a place of its
            // own, which the engine can tell from the values a new set of rows was stored with.
            {"GOODS_NR", "SELECT GOODS.* FROM GOODS ORDER BY goodname, GOODS.recno"},
            {"GOODS_QNR", "SELECT GOODS.* FROM GOODS ORDER BY qty DESC, \"goodname\", recno DESC"},
            {"GOODS_AR",
             "SELECT GOODS.* FROM GOODS WHERE active = 1 OR active = 0 ORDER BY active DESC, price, goodno, "
             "recno"},
            {"GOODS_CR", "SELECT GOODS.* FROM GOODS WHERE cnt >= -100 ORDER BY goodno, recno"},
        };
        for (const auto &def : views) {
            engine::ViewDef v = *db().view(u"GOODS_V"_s);
            v.name = QString::fromLatin1(def.name);
            v.sql = QString::fromLatin1(def.sql);
            QString err;
            ASSERT_TRUE(db().createView(u"ST"_s, v, &err)) << s(err);
        }
        // An index that holds the rows' numbers with GOODS_QA's order but not first: SQLite may read the numbers alone
        // through it and sort them, its equal keys then in the index's order rather than the table's.
        ASSERT_TRUE(db().exec(u"CREATE INDEX goods_aqn ON GOODS (active, qty, goodname)"_s));
    }
};

} // namespace

// A new set of rows and then an edit (rows changed, added and deleted, while another workstation changed a held row and
// added one before the unit), with values of every field type at their edges (a name of the full width, a shorter one,
// Chinese, blank, none; figures zero, negative and at the field's width; a date, none; flags; memos of two lines and
// empty; counts at the integer's edge) and equal names and codes on several rows for the ties of each order (the BIG5
// collation, a figure descending then a name, the codes' index, none, an order another index holds behind a first
// field): after each save the view holds the rows it held, each as a view opened anew reads it, in the same order.
TEST_F(ViewKeptTest, ARequeryAfterAWholeSaveKeepsTheRowsAsAViewOpenedAnewReadsThem)
{
    createViews();
    const QVariant null;
    const QVariant empty = QVariant(QMetaType::fromType<QString>());
    for (const QString &view : {u"GOODS_N"_s, u"GOODS_QN"_s, u"GOODS_C"_s, u"GOODS_U"_s, u"GOODS_V"_s, u"GOODS_QA"_s,
                                u"GOODS_NR"_s, u"GOODS_QNR"_s, u"GOODS_AR"_s, u"GOODS_CR"_s}) {
        SCOPED_TRACE(s(view));
        ASSERT_TRUE(db().exec(u"DELETE FROM GOODS"_s));
        engine::DataSession session(db());
        engine::ViewCursor *v = session.useView(view, {}, Buffering::Table);
        ASSERT_TRUE(v);
        const QVariantList lines[] = {
            {u"A"_s, QString(20, u'名'), dec("999999999.9999"), dec("-0.001"), QDate(2026, 12, 30), true,
             u"備忘\n第二行"_s, INT32_MAX},
            {u"A"_s, u"短"_s, dec("0"), dec("1"), QDate(), true, QString(), INT32_MIN},
            {u"貨號一"_s, u"短"_s, dec("-1.2345"), dec("1"), QDate(1, 1, 1), false, u"x"_s, 0},
            {QString(), QString(), dec("12.5"), dec("0"), null, null, null, null},
            {u"B"_s, u"名A 名"_s, empty, empty, QVariant(QMetaType::fromType<QDate>()), false, empty, -7},
            {u"A"_s, u"名A 名"_s, dec("1"), dec("-99999999.999"), QDate(1911, 1, 1), true, u"長"_s.repeated(300), 1},
            // BIG5 puts 貨 (B366) before 短 (B575), Unicode after it.
            {u"C"_s, u"貨"_s, dec("3"), dec("2"), QDate(2000, 2, 29), false, u"貨"_s, 9},
        };
        for (const QVariantList &line : lines) {
            v->appendRow();
            set(v, line);
        }
        std::vector<QString> held = heldTexts(v, u"goodname"_s);
        save(v);
        ASSERT_TRUE(v->requery());
        EXPECT_EQ(viewrows::difference(rowsOf(v), asOpenedAnew(view), v->fields()), "");
        EXPECT_TRUE(keptFrom(v, u"goodname"_s, held)) << "the rows the save stored are those held";
        EXPECT_FALSE(v->isModified());

        // The edit: the first row changed, the second deleted, the third changed, the last deleted, two added.
        const qint64 untouched = rowsOf(v).at(3).first;
        ASSERT_TRUE(v->first());
        set(v, {u"C"_s, u"改"_s, dec("-0.0001"), keep, QDate(2027, 1, 1), false, u"改過"_s, 5});
        ASSERT_TRUE(v->next());
        ASSERT_TRUE(v->deleteRow());
        ASSERT_TRUE(v->next());
        set(v, {keep, u"短"_s, keep, dec("3")});
        ASSERT_TRUE(v->last());
        ASSERT_TRUE(v->deleteRow());
        for (const QVariantList &line : {QVariantList{u"A"_s, u"短"_s, dec("2")}, QVariantList{u"Z"_s, u"名A 名"_s}}) {
            v->appendRow();
            set(v, line);
        }
        auto other = folder.openAnother();
        ASSERT_TRUE(other->exec(u"UPDATE GOODS SET goodname = '別人', qty = 77000 WHERE recno = ?"_s, {untouched}));
        ASSERT_TRUE(other->exec(u"INSERT INTO GOODS (goodno, goodname, cnt) VALUES ('A', '短', 3)"_s));
        held = heldTexts(v, u"goodname"_s);
        save(v);
        ASSERT_TRUE(v->requery());
        EXPECT_EQ(viewrows::difference(rowsOf(v), asOpenedAnew(view), v->fields()), "");
        EXPECT_TRUE(keptFrom(v, u"goodname"_s, held));
    }
}

// Where the stored rows may not be the held ones, or a value would not read back as held, the requery reads the rows
// again: another workstation's commit between the unit and the read-back, a write of this connection to the table
// inside the unit after the rows', a figure other documents move changed meanwhile, a memo with a trailing blank, a
// lone surrogate, a date beyond the year 9999, a save rolled back, a change after the commit.
TEST_F(ViewKeptTest, ARequeryReadsTheRowsAgainWhereTheSaveDoesNotShowThem)
{
    createViews();
    engine::ViewDef moved = *db().view(u"GOODS_N"_s);
    moved.name = u"GOODS_M"_s;
    moved.movedElsewhere = {u"qty"_s};
    QString err;
    ASSERT_TRUE(db().createView(u"ST"_s, moved, &err)) << s(err);
    std::unique_ptr<engine::Database> other;
    const struct Case
    {
        const char *name;
        const char *view;
        std::function<void(engine::ViewCursor *)> before; // after the rows are read, before the unit
        std::function<void()> inside;                     // inside the unit, after the rows are written
        bool commit;
        std::function<void(engine::ViewCursor *)> after; // after the commit, before the requery
    } cases[] = {
        {"another workstation's commit after the unit",
         "GOODS_N",
         {},
         {},
         true,
         [&](engine::ViewCursor *) {
             ASSERT_TRUE(other->exec(u"UPDATE GOODS SET goodname = '別人' WHERE goodno = 'B'"_s));
         }},
        {"a write of this connection inside the unit",
         "GOODS_N",
         {},
         [&] { ASSERT_TRUE(db().exec(u"UPDATE GOODS SET cnt = cnt + 1 WHERE goodno = 'A'"_s)); },
         true,
         {}},
        {"a moved figure changed meanwhile",
         "GOODS_M",
         [&](engine::ViewCursor *) { ASSERT_TRUE(other->exec(u"UPDATE GOODS SET qty = qty + 5000"_s)); },
         {},
         true,
         {}},
        {"a memo with a trailing blank",
         "GOODS_N",
         [&](engine::ViewCursor *v) { ASSERT_TRUE(v->setValue(u"memo"_s, u"尾 "_s)); },
         {},
         true,
         {}},
        {"a lone surrogate",
         "GOODS_N",
         [&](engine::ViewCursor *v) { ASSERT_TRUE(v->setValue(u"goodname"_s, QString(QChar(0xD800)))); },
         {},
         true,
         {}},
        {"a date beyond the year 9999",
         "GOODS_N",
         [&](engine::ViewCursor *v) { ASSERT_TRUE(v->setValue(u"indate"_s, QDate(10000, 1, 1))); },
         {},
         true,
         {}},
        {"a save rolled back", "GOODS_N", {}, {}, false, {}},
        {"a change after the commit",
         "GOODS_N",
         {},
         {},
         true,
         [&](engine::ViewCursor *v) {
             ASSERT_TRUE(v->first());
             ASSERT_TRUE(v->setValue(u"goodname"_s, u"未存"_s));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString view = QString::fromLatin1(c.view);
        ASSERT_TRUE(db().exec(u"DELETE FROM GOODS"_s));
        other = folder.openAnother();
        engine::DataSession session(db());
        engine::ViewCursor *v = session.useView(view, {}, Buffering::Table);
        for (const char *code : {"B", "A", "A"}) {
            v->appendRow();
            set(v, {QString::fromLatin1(code), u"名"_s, dec("1"), dec("2")});
        }
        save(v);
        ASSERT_TRUE(v->requery());
        ASSERT_TRUE(v->first());
        ASSERT_TRUE(v->setValue(u"price"_s, dec("3")));
        if (c.before)
            c.before(v);
        const std::vector<QString> held = heldTexts(v, u"goodname"_s);
        save(v, c.inside, c.commit);
        if (c.after)
            c.after(v);
        ASSERT_TRUE(v->requery());
        EXPECT_EQ(viewrows::difference(rowsOf(v), asOpenedAnew(view), v->fields()), "");
        EXPECT_FALSE(keptFrom(v, u"goodname"_s, held)) << "read again";
        EXPECT_FALSE(v->isModified());
    }
}

// The plans of the view's query and of its numbers alone are compared once for the connection: a window opened again
// over the same view, after an index that SQLite may read the numbers alone through (then their ties in the index's
// order, not the table's), compares them again and holds its rows in the view's order.
TEST_F(ViewKeptTest, AWindowOpenedAgainAfterASchemaChangeHoldsItsRowsInTheViewsOrder)
{
    createViews();
    ASSERT_TRUE(db().exec(u"DROP INDEX goods_aqn"_s));
    const QString view = u"GOODS_QA"_s;
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "with the index" : "without the index");
        if (indexed) {
            ASSERT_TRUE(db().exec(u"CREATE INDEX goods_aqn ON GOODS (active, qty, goodname)"_s));
        }
        ASSERT_TRUE(db().exec(u"DELETE FROM GOODS"_s));
        engine::DataSession session(db());
        engine::ViewCursor *v = session.useView(view, {}, Buffering::Table);
        ASSERT_TRUE(v);
        // Equal in the view's order; the index holds the inactive ones first.
        for (const auto &[code, active] : {std::pair{"A", true}, {"B", false}, {"C", true}, {"D", false}}) {
            v->appendRow();
            set(v, {QString::fromLatin1(code), u"名"_s, dec("1"), dec("2"), keep, active});
        }
        save(v);
        ASSERT_TRUE(v->requery());
        EXPECT_EQ(viewrows::difference(rowsOf(v), asOpenedAnew(view), v->fields()), "");
    }
}
