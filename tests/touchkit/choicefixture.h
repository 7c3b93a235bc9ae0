#pragma once

// The choices of two dishes of the sample menu's book A, kind 1, added for the choice screens' tests:
// - dish 1 (菜1): sizes 大 85 and 小 0; its own seasoning sets S1 辣度 (items 辣1 … 辣9 in line order, 辣1 at an extra
//   12.3, every item at most 2 of the set) and S2 … S6 (one item each, 加蛋 at 5 in S2), captions in TSTST;
// - dish 2 (菜2): combo groups G1 主餐 (addmark 1; 雞腿 extra 10 asking a quantity, 排骨 extra 0) and G2 飲料
//   (taddpri 50; 紅茶 extra 5, 咖啡 extra 15).
// Stored numbers are scaled as the engine keeps N(w,d): × 10^d.
#include "touchfixture.h"

namespace touchtest {

inline qint64 scaled(double value, int decimals)
{
    double f = value;
    for (int i = 0; i < decimals; ++i)
        f *= 10;
    return qRound64(f);
}

class ChoiceTest : public TouchTest
{
protected:
    void SetUp() override
    {
        TouchTest::SetUp();
        exec(u"INSERT INTO TSMMGS (tsmno, kpkno, gpkno, pkno, sizename, listprice, line_no) VALUES "
             "('A', 1, 1, 1, '大', ?, 10), ('A', 1, 1, 2, '小', 0, 20)"_s,
             {scaled(85, 4)});
        for (int s = 1; s <= 6; ++s) {
            exec(u"INSERT INTO TSMMGT (tsmno, kpkno, gpkno, gtstno, line_no) VALUES ('A', 1, 1, ?, ?)"_s,
                 {u"S%1"_s.arg(s), s * 10});
            exec(u"INSERT INTO TSTST (gtstno, gtstname) VALUES (?, ?)"_s,
                 {u"S%1"_s.arg(s), s == 1 ? u"辣度"_s : u"配料%1"_s.arg(s)});
        }
        for (int i = 1; i <= 9; ++i)
            seasoning(u"S1"_s, i, u"辣%1"_s.arg(i), i == 1 ? 12.3 : 0, 0, 2);
        seasoning(u"S2"_s, 1, u"加蛋"_s, 5, 0, 0);
        for (int s = 3; s <= 6; ++s)
            seasoning(u"S%1"_s.arg(s), 1, u"料%1"_s.arg(s), 0, 0, 0);

        exec(u"INSERT INTO TSMMGP (tsmno, kpkno, gpkno, gtstno, pkname, line_no) VALUES "
             "('A', 1, 2, 'G1', '主餐', 10), ('A', 1, 2, 'G2', '飲料', 20)"_s);
        exec(u"INSERT INTO TSTSTG (gtstno, addmark, taddpri) VALUES ('G1', 1, 0), ('G2', 0, ?)"_s, {scaled(50, 4)});
        combo(u"G1"_s, 1, u"雞腿"_s, 10, 1);
        combo(u"G1"_s, 2, u"排骨"_s, 0, 0);
        combo(u"G2"_s, 1, u"紅茶"_s, 5, 0);
        combo(u"G2"_s, 2, u"咖啡"_s, 15, 0);
    }
    void seasoning(const QString &set, int pkno, const QString &name, double price, int oneflag, int maxflag)
    {
        exec(u"INSERT INTO TSTSTM (gtstno, pkno, line_no, tstname, addprice, oneflag, maxflag) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
             {set, pkno, pkno * 10, name, scaled(price, 4), oneflag, maxflag});
    }
    void combo(const QString &group, int pkno, const QString &name, double price, int qtyflag)
    {
        exec(u"INSERT INTO TSTSTGI (gtstno, pkno, line_no, pkgoodname, addprice, qtyflag) VALUES (?, ?, ?, ?, ?, ?)"_s,
             {group, pkno, pkno * 10, name, scaled(price, 4), qtyflag});
    }
};

} // namespace touchtest
