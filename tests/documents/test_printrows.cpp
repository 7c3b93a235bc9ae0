// The print rows' own order without a window: the listed fields in turn, a code by its stored bytes, a date in
// calendar order with the empty date first.

#include "documents/printtable.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

using namespace Qt::StringLiterals;

TEST(PrintRows, SortsByCodeAndDateWithTheEmptyDateFirst)
{
    documents::PrintRows t;
    t.def.fields = {{u"goodno"_s, engine::FieldType::Char, 6, 0}, {u"tradedate"_s, engine::FieldType::Date, 0, 0}};
    const struct
    {
        QString goodno;
        QDate date;
    } rows[] = {{u"B"_s, QDate(2025, 12, 31)}, {u"B"_s, QDate(2026, 3, 1)},   {u"A"_s, QDate()},
                {u"A"_s, QDate(2025, 12, 31)}, {u"AB"_s, QDate(2026, 1, 15)}, {u"A"_s, QDate(2026, 1, 2)}};
    auto order = [&](const QStringList &fields) {
        t.rows.clear();
        for (const auto &r : rows)
            t.rows.push_back({r.goodno, r.date});
        documents::sortRowsByFields(t, fields);
        QStringList out;
        for (const QVariantList &r : t.rows)
            out << r.at(0).toString() + u' ' + r.at(1).toDate().toString(u"yyyyMMdd"_s);
        return out;
    };
    // Equal keys keep their order.
    EXPECT_EQ(order({u"tradedate"_s}), (QStringList{u"A "_s, u"B 20251231"_s, u"A 20251231"_s, u"A 20260102"_s,
                                                    u"AB 20260115"_s, u"B 20260301"_s}));
    EXPECT_EQ(order({u"tradedate"_s, u"goodno"_s}), (QStringList{u"A "_s, u"A 20251231"_s, u"B 20251231"_s,
                                                                 u"A 20260102"_s, u"AB 20260115"_s, u"B 20260301"_s}));
    // "A" sorts as its padded form, before "AB"; within one code by date.
    EXPECT_EQ(order({u"goodno"_s, u"tradedate"_s}), (QStringList{u"A "_s, u"A 20251231"_s, u"A 20260102"_s,
                                                                 u"AB 20260115"_s, u"B 20251231"_s, u"B 20260301"_s}));
}

} // namespace
