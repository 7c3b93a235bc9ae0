/*
 * Builds small sales data sets in the test database, runs a period list over them and hands back
 * its rows as text for comparison. SetUp fixes the settings, the date and the master rows; a test
 * then adds headers and lines, which are independent inserts tied just by the number, customer and
 * date it passes. The range helpers at the end make the inputs, and run() sends them through
 * table(), which executes the list and reads its work table back.
 */
#pragma once

// The sales side's period lists: the main database with customers, goods and salespeople, sale, quotation,
// return and receipt rows added field by field, and the rows a member's run puts into its work table.

#include "masters/windowfixture.h"

#include "documents/periodlist.h"
#include "engine/session.h"
#include "masters/searchwindows.h"
#include "receivables/receivableswindows.h"
#include "receivables/salesperiodlists.h"
#include "runtime/env.h"
#include "support/printrows.h"

namespace rectest {

using namespace Qt::StringLiterals;
using database::rules::detail::FieldValue;
using testsupport::num;

// Decodes as UTF-8 because the names passed in hold Chinese characters, which a Latin-1 conversion
// would split into single bytes.
inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class SalesListTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        receivables::registerWindows();
        for (int pos : {250, 251, 252})
            mark(u'1', pos, u"0"_s);
        // The clock and the stored current day are set separately, so both must name the same date
        // when one is changed.
        runtime::env().setClock([] { return QDateTime(QDate(2024, 10, 15), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2024, 10, 15);
        for (const char *code : {"C01", "C02"})
            add(u"CTM"_s, {{u"ctmno"_s, u8(code)}, {u"ctmname"_s, u"客戶"_s + u8(code)}});
        // The first entry spells out std::pair so that the element type can be deduced; the bare
        // braces after it take that type.
        for (const auto &[code, name] : {std::pair{"G1", "螺絲"}, {"G2", "螺帽"}, {"G5", "墊片"}})
            add(u"GOODS"_s, {{u"goodno"_s, u8(code)}, {u"goodname"_s, u8(name)}});
        // S1 is a prefix of S10, so a match by prefix instead of by whole code would confuse the
        // two.
        for (const auto &[code, name] : {std::pair{"S1", "甲"}, {"S10", "乙"}})
            add(u"SALES"_s, {{u"salesno"_s, u8(code)}, {u"salesname"_s, u8(name)}});
    }
    // A sale header; further fields as given.
    void sale(const char *no, const char *ctm, QDate date, const char *tax, std::vector<FieldValue> more = {})
    {
        std::vector<FieldValue> h{
            {u"tradeno"_s, u8(no)}, {u"ctmno"_s, u8(ctm)}, {u"tradedate"_s, date}, {u"tax"_s, num(tax)}};
        // Extra fields are appended after the standard ones, not merged with them.
        h.insert(h.end(), more.begin(), more.end());
        add(u"OUTP"_s, h);
    }
    // A line of `table` (OPITEM, OBITEM) of quantity × price; further fields as given.
    void line(const QString &table, const char *no, const char *ctm, QDate date, const char *goods, const char *qty,
              const char *price, std::vector<FieldValue> more = {})
    {
        // The quantity goes into both tradeqty and pqty4, so a qty of "5" stores 5 in each.
        std::vector<FieldValue> l{{u"tradeno"_s, u8(no)},      {u"ctmno"_s, u8(ctm)},     {u"tradedate"_s, date},
                                  {u"goodno"_s, u8(goods)},    {u"tradeqty"_s, num(qty)}, {u"pqty4"_s, num(qty)},
                                  {u"saleprice"_s, num(price)}};
        l.insert(l.end(), more.begin(), more.end());
        add(table, l);
    }
    void saleLine(const char *no, const char *ctm, QDate date, const char *goods, const char *qty, const char *price,
                  std::vector<FieldValue> more = {})
    {
        line(u"OPITEM"_s, no, ctm, date, goods, qty, price, std::move(more));
    }
    // The rows a run of `member` puts into its work table, each as the cells of `fields`.
    std::optional<documents::PrintRows> table(const documents::ListMember &member, const documents::ListInputs &in,
                                              QString *layout = nullptr)
    {
        QString error;
        engine::DataSession &session = db().defaultSession();
        std::unique_ptr<documents::ListTable> t = documents::runList(session, member, in, &error);
        EXPECT_TRUE(t) << error.toStdString();
        if (!t)
            return std::nullopt;
        // Filled in once the run has succeeded, even if reading the rows then fails; after a
        // failed run the caller's string is untouched.
        if (layout)
            *layout = t->layout();
        // The rows are read while t still owns the list table, which is released on return.
        std::optional<documents::PrintRows> rows = documents::listRows(session, member, *t, &error);
        EXPECT_TRUE(rows) << error.toStdString();
        return rows;
    }
    // A failure gives nullopt, which a test can tell apart from a list without rows.
    std::optional<QStringList> run(const documents::ListMember &member, const documents::ListInputs &in,
                                   const QStringList &fields, QString *layout = nullptr)
    {
        const auto rows = table(member, in, layout);
        return rows ? std::optional(testsupport::printRows(*rows, fields)) : std::nullopt;
    }
    // Counts the temporary tables now present, leaving out SQLite's own. The seven-character
    // prefix is compared with substr because an underscore in LIKE would match any character.
    int workTables()
    {
        return db()
            .scalar(
                u"SELECT count(*) FROM temp.sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"_s)
            .toInt();
    }
};

inline QVariantList codes(const char *from, const char *to)
{
    return {u8(from), u8(to)};
}
inline QVariantList days(QDate from, QDate to)
{
    return {from, to};
}
// The span runs past the fixture's current day, 2024-10-15, so rows dated later that year are
// still included.
inline const QDate kFirst(2023, 1, 1), kLast(2024, 12, 31);

// Every range open: all customers, goods, warehouses and dates.
inline QHash<QString, QVariantList> everything()
{
    return {{u"ctm"_s, codes("", "ZZZ")},
            {u"goods"_s, codes("", "ZZZ")},
            {u"stock"_s, codes("", "ZZZ")},
            {u"date"_s, days(kFirst, kLast)}};
}
// Works on its own copy of the ranges. A named input is replaced whole or added if absent: giving
// "goods" to everything() leaves ctm, stock and date open. If a name is repeated, the last one
// wins.
inline QHash<QString, QVariantList> with(QHash<QString, QVariantList> values,
                                         std::initializer_list<std::pair<const char *, QVariantList>> more)
{
    for (const auto &[input, v] : more)
        values[u8(input)] = v;
    return values;
}

} // namespace rectest
