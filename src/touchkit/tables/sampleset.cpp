/*
 * Fills an empty touch menu with a small set of sample rows in one transaction. The loader first
 * asks TouchData whether the menu holds rows, then opens the transaction and writes through the
 * table cursors of a data session of its own. A failed write clears a flag that turns the later
 * writes into no-ops. The session is closed before the outcome is tested and the transaction
 * committed.
 */
#include "touchkit/tables/sampleset.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "touchkit/tables/touchdata.h"

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

QVariant money(int whole)
{
    return QVariant::fromValue(engine::Decimal::fromInt(whole));
}

// The lower-case table name is the cursor's alias, so a table's first row opens it and later rows
// reuse that cursor. replace fills the row appendBlank has just added, and the chain stops at the
// first step that fails.
bool add(engine::DataSession &session, const QString &table, const QVariantMap &values, QString *error)
{
    engine::TableCursor *c = session.tableCursor(table.toLower());
    if (!c)
        c = session.useTable(table, table.toLower(), error);
    return c && c->appendBlank(error) && c->replace(values, error);
}

} // namespace

bool loadSampleSet(engine::Database &db, QString *error)
{
    TouchData data(db);
    const std::optional<bool> empty = data.menuIsEmpty(error);
    // No value means the count itself failed, which is not the same as a menu with rows; error
    // then comes from the count.
    if (!empty)
        return false;
    if (!*empty) {
        if (error)
            *error = u"觸控菜單已有資料,範例資料不載入"_s;
        return false;
    }
    engine::Transaction t(db, {u"ST"_s, u"TS"_s});
    if (!t.ok()) {
        if (error)
            *error = t.error();
        return false;
    }
    engine::DataSession session(db, u"touchsample"_s);
    bool ok = true;
    const auto row = [&](const QString &table, const QVariantMap &values) {
        ok = ok && add(session, table, values, error);
    };
    // The goods of the dishes, where the firm has no goods of the code.
    for (int i = 0; i <= 20; ++i) {
        // The number is padded to three digits: 7 gives TSG007 and 20 gives TSG020, the codes the
        // dishes below refer to.
        const QString code = u"TSG%1"_s.arg(i, 3, 10, QChar(u'0'));
        if (data.goods(code, error))
            continue;
        // TSG000 gets the list price 0 that the first dish of kind 2 needs; the others get 100 +
        // 10 * i, so TSG003 costs 130.
        row(u"GOODS"_s, {{u"goodno"_s, code},
                         {u"goodname"_s, u"範例菜%1"_s.arg(i)},
                         {u"listprice"_s, money(i == 0 ? 0 : 100 + 10 * i)}});
    }
    const std::tuple<const char *, const char16_t *, int> books[] = {
        {"A", u"中餐", 0xFF0000}, {"B", u"西餐", 0}, {"C", u"飲料", 0}};
    for (const auto &[no, name, colour] : books)
        row(u"TSMENU"_s, {{u"tsmno"_s, QString::fromLatin1(no)},
                          {u"tsmname"_s, QString::fromUtf16(name)},
                          {u"tsmcolor"_s, colour},
                          {u"showmk"_s, 1}});
    for (int k = 1; k <= 9; ++k)
        row(u"TSMMK"_s, {{u"tsmno"_s, u"A"_s},
                         {u"pkno"_s, k},
                         {u"line_no"_s, k},
                         {u"mkdname"_s, u"類別%1"_s.arg(k)},
                         {u"tskcolor"_s, k == 1 ? 255 : 0},
                         {u"tskfont"_s, k == 1 ? u"AR PL UKai TW,16,"_s : QString()}});
    row(u"TSMMK"_s, {{u"tsmno"_s, u"B"_s}, {u"pkno"_s, 1}, {u"line_no"_s, 1}, {u"mkdname"_s, u"主餐"_s}});
    // Kind 1 of book A: seventeen dishes, each on a goods of its own.
    for (int d = 1; d <= 17; ++d)
        row(u"TSMMG"_s, {{u"tsmno"_s, u"A"_s},
                         {u"kpkno"_s, 1},
                         {u"pkno"_s, d},
                         {u"line_no"_s, d},
                         {u"goodno"_s, u"TSG%1"_s.arg(d, 3, 10, QChar(u'0'))},
                         {u"goodname2"_s, u"菜%1"_s.arg(d)},
                         {u"listprice"_s, money(50 + d)}});
    // Kind 2: a dish on a goods whose list price is 0 and one whose goods is missing, both at their own price.
    row(u"TSMMG"_s, {{u"tsmno"_s, u"A"_s},
                     {u"kpkno"_s, 2},
                     {u"pkno"_s, 18},
                     {u"line_no"_s, 1},
                     {u"goodno"_s, u"TSG000"_s},
                     {u"goodname2"_s, u"時價魚"_s},
                     {u"listprice"_s, money(380)},
                     {u"tsgfont"_s, u"AR PL UMing TW,14,"_s}});
    // The keys run on from kind 1's seventeen dishes to 18 and 19, because dishByKey finds a dish
    // by book and pkno without its kind. Numbers starting again in each kind would make that
    // lookup ambiguous.
    row(u"TSMMG"_s, {{u"tsmno"_s, u"A"_s},
                     {u"kpkno"_s, 2},
                     {u"pkno"_s, 19},
                     {u"line_no"_s, 2},
                     {u"goodno"_s, u"TSGNONE"_s},
                     {u"goodname2"_s, u"自製甜點"_s},
                     {u"listprice"_s, money(60)}});
    // Book B's dish 1: the key of book A's dish 1, another dish.
    row(u"TSMMG"_s, {{u"tsmno"_s, u"B"_s},
                     {u"kpkno"_s, 1},
                     {u"pkno"_s, 1},
                     {u"line_no"_s, 1},
                     {u"goodno"_s, u"TSG020"_s},
                     {u"goodname2"_s, u"牛排"_s},
                     {u"listprice"_s, money(450)}});
    // Closed on both outcomes, so no cursor of this session is still open when the transaction
    // ends.
    session.closeAll();
    if (!ok)
        return false;
    if (!t.commit()) {
        if (error)
            *error = t.error();
        return false;
    }
    return true;
}

} // namespace touchkit
