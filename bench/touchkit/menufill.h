#pragma once

// The touch benchmarks' menu: one book "A" (中餐) with kind 1, whose dishes 1 … n stand in line order, dish i + 1
// on the goods bench::goodsCode(i) at its own list price 50; the goods' other fields as the caller fills them.

#include "benchcommon.h"

#include "engine/session.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

namespace bench {

inline void fillMenuBook(const char *who, engine::DataSession &s, int dishes,
                         const std::function<void(QVariantList &goods, int i)> &goods)
{
    using namespace Qt::StringLiterals;
    const int goodno = fieldAt(who, s, u"GOODS"_s, u"goodno"_s);
    fillTable(who, s, u"GOODS"_s, dishes, [&](QVariantList &row, int i) {
        row[goodno] = goodsCode(i);
        goods(row, i);
    });
    fillTable(who, s, u"TSMENU"_s, 1, [&](QVariantList &row, int) {
        row[0] = u"A"_s;
        row[1] = u"中餐"_s;
    });
    const int kpkno = fieldAt(who, s, u"TSMMK"_s, u"pkno"_s);
    const int kline = fieldAt(who, s, u"TSMMK"_s, u"line_no"_s);
    fillTable(who, s, u"TSMMK"_s, 1, [&](QVariantList &row, int) {
        row[0] = u"A"_s;
        row[kpkno] = num(1);
        row[kline] = num(1);
    });
    const QStringList fields{u"kpkno"_s, u"pkno"_s, u"line_no"_s, u"goodno"_s, u"goodname2"_s, u"listprice"_s};
    std::vector<int> at;
    for (const QString &name : fields)
        at.push_back(fieldAt(who, s, u"TSMMG"_s, name));
    fillTable(who, s, u"TSMMG"_s, dishes, [&](QVariantList &row, int i) {
        row[0] = u"A"_s;
        row[at[0]] = num(1);
        row[at[1]] = num(i + 1);
        row[at[2]] = num(i + 1);
        row[at[3]] = goodsCode(i);
        row[at[4]] = u"菜%1"_s.arg(i + 1);
        row[at[5]] = num(50);
    });
}

} // namespace bench
