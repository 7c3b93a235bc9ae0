// The views of the consignment database CS as the windows and pickers use them: built in a data folder and opened
// through the engine's data sessions (start keys from pkeyvalue, line views following their header's row).
#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "support/datafolder.h"
#include "viewfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Buffering;
using engine::Decimal;

namespace {

QVariant dec(int units, int scale)
{
    return QVariant::fromValue(Decimal(units, scale));
}

using viewtest::viewColumn;

class CsViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString err;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &err)) << qPrintable(err);
    }
    engine::Database &db() { return m_folder.db(); }

    void store(const QString &table, const std::vector<QVariantMap> &rows) { viewtest::storeRows(db(), table, rows); }

    testsupport::TempDataFolder m_folder;
};

// The search views list from the window's start key on in byte order (a greater-or-equal test, not a prefix
// match), read in pages by key, and never write to their tables.
TEST_F(CsViews, SearchViewsListFromTheStartKeyPageByKeyAndWriteNothing)
{
    struct Case
    {
        const char *view;
        const char *table;
        const char *key;
    };
    const Case cases[] = {{"CABINET_SV", "CABINET", "cabino"}, {"UPOB_SV", "UPOB", "upno"},
                          {"UPOI_SV", "UPOI", "upno"},         {"CTMGCHK_SV", "CTMGCHK", "ctmgkno"},
                          {"UPOITEM_SV", "UPOITEM", "upno"},   {"UPOITEM_SV2", "UPOITEM", "upno"}};
    // Thirty numbers stored out of order, B00 … B29, and one of a later letter.
    QStringList numbers;
    for (int i = 29; i >= 0; --i)
        numbers << u"B%1"_s.arg(i, 2, 10, QChar(u'0'));
    numbers << u"C01"_s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        const QString key = QString::fromLatin1(c.key);
        const bool saleLines = QString::fromLatin1(c.table) == u"UPOITEM"_s;
        std::vector<QVariantMap> rows;
        for (const QString &n : numbers) {
            rows.push_back({{key, n}});
            if (saleLines)
                rows.back()[u"tradeqty"_s] = dec(1, 0); // open: sold 1, none put back yet
        }
        store(QString::fromLatin1(c.table), rows);

        engine::DataSession session(db());
        session.setVariable(u"pkeyvalue"_s, QString());
        engine::ViewCursor *v = session.useView(QString::fromLatin1(c.view), {}, Buffering::Row, true);
        ASSERT_NE(v, nullptr);
        v->setFetchSize(7);
        struct Start
        {
            QString pkeyvalue;
            int first; // index into the sorted numbers; 31 when none
        };
        QStringList sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        for (const Start &start : {Start{QString(), 0}, Start{u"B"_s, 0}, Start{u"B05"_s, 5}, Start{u"B055"_s, 6},
                                   Start{u"B29       "_s, 29}, Start{u"C"_s, 30}, Start{u"D"_s, 31}}) {
            SCOPED_TRACE(start.pkeyvalue.toStdString());
            session.setVariable(u"pkeyvalue"_s, start.pkeyvalue);
            QString err;
            ASSERT_TRUE(v->requery(&err)) << qPrintable(err);
            EXPECT_TRUE(v->pagedByKey());
            EXPECT_EQ(viewColumn(v, key), sorted.mid(start.first));
        }
        session.setVariable(u"pkeyvalue"_s, QString());
        ASSERT_TRUE(v->requery());
        ASSERT_TRUE(v->first());
        v->setValue(key, u"CHANGED"_s);
        EXPECT_FALSE(v->tableUpdate(true, true)) << "a search view sends no updates";
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM %1 WHERE %2 = 'CHANGED'"_s.arg(QString::fromLatin1(c.table), key))
                      .toInt(),
                  0);
        ASSERT_TRUE(db().exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(c.table))));
    }
}

// The open-line views list the sale lines still not put back in full: strictly sold more than replenished.
TEST_F(CsViews, OpenSaleLinesAreThoseSoldMoreThanReplenished)
{
    struct Line
    {
        const char *upno;
        int pkno;
        int tradeqty;
        int shipqty;
        bool open;
    };
    const Line lines[] = {
        {"S1", 1, 5, 3, true},  // open
        {"S1", 2, 5, 5, false}, // replenished in full
        {"S2", 1, 0, 0, false}, // nothing sold
        {"S2", 2, 2, 3, false}, // over-replenished
        {"S3", 1, 4, 0, true},
    };
    std::vector<QVariantMap> rows;
    for (const Line &l : lines)
        rows.push_back({{u"upno"_s, QString::fromLatin1(l.upno)},
                        {u"pkno"_s, l.pkno},
                        {u"tradeqty"_s, dec(l.tradeqty, 0)},
                        {u"shipqty"_s, dec(l.shipqty, 0)},
                        {u"goodno"_s, u"G%1"_s.arg(l.pkno)}});
    store(u"UPOITEM"_s, rows);
    engine::DataSession session(db());
    for (const char *view : {"UPOITEM_SV", "UPOITEM_SV2"}) {
        SCOPED_TRACE(view);
        session.setVariable(u"pkeyvalue"_s, QString());
        engine::ViewCursor *v = session.useView(QString::fromLatin1(view));
        ASSERT_NE(v, nullptr);
        QStringList listed;
        for (bool ok = v->first(); ok; ok = v->next())
            listed << v->text(u"upno"_s) + u"/"_s + v->text(u"pkno"_s) + u" "_s + v->text(u"goodno"_s);
        EXPECT_EQ(listed, (QStringList{u"S1/1 G1"_s, u"S3/1 G1"_s}));
        session.setVariable(u"pkeyvalue"_s, u"S2"_s);
        ASSERT_TRUE(v->requery());
        EXPECT_EQ(viewColumn(v, u"upno"_s), QStringList{u"S3"_s});
    }
    // A placement putting back the last 2 of S1/1 closes it.
    ASSERT_TRUE(db().exec(u"UPDATE UPOITEM SET shipqty = 5000 WHERE upno = 'S1' AND pkno = 1"_s));
    session.setVariable(u"pkeyvalue"_s, QString());
    engine::ViewCursor *v = session.useView(u"UPOITEM_SV"_s, u"again"_s);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(viewColumn(v, u"upno"_s), QStringList{u"S3"_s});
}

// Line views follow the number of their header view's current row; the placement's main lines come back as
// stored, the other line views by their order field.
TEST_F(CsViews, LineViewsFollowTheirHeaderInTheirOwnOrder)
{
    struct Case
    {
        const char *header;
        const char *items;
        const char *headerTable;
        const char *itemTable;
        const char *link;
        const char *order; // field the lines are stored out of order in
        QStringList expected;
    };
    // Lines of H1 stored with order values 2, 1, 3 (goods G2, G1, G3).
    const Case cases[] = {
        {"CABINET_V", "CABITEM_V", "CABINET", "CABITEM", "cabino", "line_no", {u"G2"_s, u"G1"_s, u"G3"_s}},
        {"CABINET_V", "CABITEMBL_V", "CABINET", "CABITEMBL", "cabino", "line_no", {u"G1"_s, u"G2"_s, u"G3"_s}},
        {"UPOB_V", "UPITEM_V", "UPOB", "UPITEM", "upno", "line_no", {u"G1"_s, u"G2"_s, u"G3"_s}},
        {"UPOI_V", "UPOITEM_V", "UPOI", "UPOITEM", "upno", "line_no", {u"G1"_s, u"G2"_s, u"G3"_s}},
        {"CTMGCHK_V", "CGKITEM_V", "CTMGCHK", "CGKITEM", "ctmgkno", "goodno", {u"G1"_s, u"G2"_s, u"G3"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.items);
        const QString link = QString::fromLatin1(c.link);
        const QString order = QString::fromLatin1(c.order);
        ASSERT_TRUE(db().exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(c.headerTable))));
        store(QString::fromLatin1(c.headerTable), {{{link, u"H2"_s}}, {{link, u"H1"_s}}});
        std::vector<QVariantMap> lines;
        for (int n : {2, 1, 3}) {
            QVariantMap line{{link, u"H1"_s}, {u"goodno"_s, u"G%1"_s.arg(n)}};
            if (order == u"line_no"_s)
                line[order] = dec(n * 10, 1);
            lines.push_back(line);
        }
        lines.push_back({{link, u"H2"_s}, {u"goodno"_s, u"X"_s}});
        store(QString::fromLatin1(c.itemTable), lines);

        engine::DataSession session(db());
        engine::ViewCursor *header = session.useView(QString::fromLatin1(c.header), {}, Buffering::Row);
        engine::ViewCursor *items = session.useView(QString::fromLatin1(c.items), {}, Buffering::Table);
        ASSERT_TRUE(header && items);
        ASSERT_EQ(header->text(link), u"H1"_s) << "headers by number";
        EXPECT_EQ(viewColumn(items, u"goodno"_s), c.expected);
        ASSERT_TRUE(header->next());
        ASSERT_TRUE(items->requery());
        EXPECT_EQ(viewColumn(items, u"goodno"_s), QStringList{u"X"_s});
        // A new header's blank number has no lines.
        header->appendRow();
        ASSERT_TRUE(items->requery());
        EXPECT_EQ(items->rowCount(), 0);
        header->tableRevert(false);
    }
}

} // namespace
