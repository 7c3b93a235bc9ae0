#pragma once

// The goods of the retail benchmarks: `goods` GOODS rows (codes bench::goodsCode(i), names 商品i, a hundred kinds
// K00 … K99, list prices 100 … 149) and a TSGOODS row for every fifth, every tenth tax-free and every tenth from the
// fifth zero-rated.

#include "benchcommon.h"

#include "engine/session.h"

#include <QStringList>

#include <vector>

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

// An open touch sale 0000000001 of `lines` lines in TOPITEM: line i is one of goods `goodsOf(i)` at 100 + i % 50,
// its package number i + 1.
template <class GoodsOf> void fillRetailLines(const char *who, engine::DataSession &s, int lines, GoodsOf goodsOf)
{
    using namespace Qt::StringLiterals;
    const QStringList fields{u"tradeno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s, u"pkno"_s};
    std::vector<int> at;
    for (const QString &name : fields)
        at.push_back(fieldAt(who, s, u"TOPITEM"_s, name));
    fillTable(who, s, u"TOPITEM"_s, lines, [&](QVariantList &row, int i) {
        row[at[0]] = u"0000000001"_s;
        row[at[1]] = num(i + 1);
        row[at[2]] = goodsCode(goodsOf(i));
        row[at[3]] = num(1);
        row[at[4]] = num(100 + i % 50);
        row[at[5]] = num(i + 1);
    });
}

} // namespace bench
