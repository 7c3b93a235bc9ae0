#pragma once

// The goods of the retail benchmarks: `goods` GOODS rows (codes bench::goodsCode(i), names 商品i, a hundred kinds
// K00 … K99, list prices 100 … 149) and a TSGOODS row for every fifth, every tenth tax-free and every tenth from the
// fifth zero-rated.

#include "benchcommon.h"

#include "engine/session.h"

namespace bench {

inline void fillRetailGoods(const char *who, engine::DataSession &s, int goods)
{
    using namespace Qt::StringLiterals;
    const int goodno = fieldAt(who, s, u"GOODS"_s, u"goodno"_s);
    const int goodname = fieldAt(who, s, u"GOODS"_s, u"goodname"_s);
    const int kindno = fieldAt(who, s, u"GOODS"_s, u"kindno"_s);
    const int listprice = fieldAt(who, s, u"GOODS"_s, u"listprice"_s);
    fillTable(who, s, u"GOODS"_s, goods, [&](QVariantList &row, int i) {
        row[goodno] = goodsCode(i);
        row[goodname] = u"商品%1"_s.arg(i);
        row[kindno] = u"K%1"_s.arg(i % 100, 2, 10, QChar(u'0'));
        row[listprice] = num(100 + i % 50);
    });
    const int tgoodno = fieldAt(who, s, u"TSGOODS"_s, u"goodno"_s);
    const int notaxmk = fieldAt(who, s, u"TSGOODS"_s, u"notaxmk"_s);
    const int zmark = fieldAt(who, s, u"TSGOODS"_s, u"zmark"_s);
    fillTable(who, s, u"TSGOODS"_s, goods / 5, [&](QVariantList &row, int i) {
        row[tgoodno] = goodsCode(i * 5);
        row[notaxmk] = num(i % 2 == 0 ? 1 : 0);
        row[zmark] = num(i % 2 == 1 ? 1 : 0);
    });
}

} // namespace bench
