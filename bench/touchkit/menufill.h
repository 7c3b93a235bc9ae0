#pragma once

// The touch menu the touch kit's benchmarks drive: book A "中餐" with `kinds` kinds (類別1 …, line order by key) whose
// kind 1 holds `dishes` dishes (菜1 …, line order 1 …, each at 50 on a goods of its own, goodsCode(i) at
// 100 + i % 50), written through `s` inside the caller's transaction of ST and TS.
#include "benchcommon.h"

#include "engine/session.h"

#include <vector>

namespace bench {

inline void fillMenuBook(const char *who, engine::DataSession &s, int kinds, int dishes)
{
    using namespace Qt::StringLiterals;
    const int goodno = fieldAt(who, s, u"GOODS"_s, u"goodno"_s);
    const int listprice = fieldAt(who, s, u"GOODS"_s, u"listprice"_s);
    fillTable(who, s, u"GOODS"_s, dishes, [&](QVariantList &row, int i) {
        row[goodno] = goodsCode(i);
        row[listprice] = num(100 + i % 50);
    });
    fillTable(who, s, u"TSMENU"_s, 1, [&](QVariantList &row, int) {
        row[0] = u"A"_s;
        row[1] = u"中餐"_s;
    });
    const int kpkno = fieldAt(who, s, u"TSMMK"_s, u"pkno"_s);
    const int kline = fieldAt(who, s, u"TSMMK"_s, u"line_no"_s);
    const int kname = fieldAt(who, s, u"TSMMK"_s, u"mkdname"_s);
    fillTable(who, s, u"TSMMK"_s, kinds, [&](QVariantList &row, int i) {
        row[0] = u"A"_s;
        row[kpkno] = num(i + 1);
        row[kline] = num(i + 1);
        row[kname] = u"類別%1"_s.arg(i + 1);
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
