// The consignment goods movement report's data: the movements of a period with the quantity brought forward, the
// line listing's order and dropped zero rows, the column listing's rows and running balance.

#include "database/rulesfixture.h"

#include "consignment/goodsmovement.h"
#include "database/rules/tablerows.h"
#include "support/toolbox.h"

#include <QRegularExpression>

namespace {

using namespace Qt::StringLiterals;
using consignment::MovementBounds;
using rulestest::dec;
namespace detail = database::rules::detail;

class GoodsMovement : public rulestest::RulesDb
{
protected:
    void placement(const char *no, int day, const char *qty, const char *goods = "G1", const char *ctm = "C1")
    {
        add(u"CABITEM"_s, {{u"cabino"_s, QString::fromLatin1(no)},
                           {u"datadate"_s, QDate(2026, 4, day)},
                           {u"goodno"_s, QString::fromLatin1(goods)},
                           {u"ctmno"_s, QString::fromLatin1(ctm)},
                           {u"tradeqty"_s, num(qty)}});
    }
    void line(const QString &table, const char *no, int day, const char *qty)
    {
        add(table, {{u"upno"_s, QString::fromLatin1(no)},
                    {u"tradedate"_s, QDate(2026, 4, day)},
                    {u"goodno"_s, u"G1"_s},
                    {u"ctmno"_s, u"C1"_s},
                    {u"tradeqty"_s, num(qty)}});
    }
    // An accessory line: "+" goes back off the counter, "-" onto it.
    void accessory(int day, const char *type, const char *qty)
    {
        add(u"CABITEMBL"_s, {{u"cabino"_s, u"B9"_s},
                             {u"datadate"_s, QDate(2026, 4, day)},
                             {u"goodno"_s, u"G1"_s},
                             {u"ctmno"_s, u"C1"_s},
                             {u"ttype"_s, QString::fromLatin1(type)},
                             {u"tradeqty"_s, num(qty)}});
    }
    // A count line: the book quantity and the counted one.
    void count(const char *no, int day, const char *book, const char *counted)
    {
        add(u"CGKITEM"_s, {{u"ctmgkno"_s, QString::fromLatin1(no)},
                           {u"datadate"_s, QDate(2026, 4, day)},
                           {u"goodno"_s, u"G1"_s},
                           {u"ctmno"_s, u"C1"_s},
                           {u"qtya"_s, num(book)},
                           {u"qtyb"_s, num(counted)}});
    }
    static MovementBounds bounds(int fromDay)
    {
        MovementBounds b;
        if (fromDay > 0)
            b.dateFrom = QDate(2026, 4, fromDay);
        b.dateTo = QDate(2026, 4, 30);
        b.goodsTo = u"ZZ"_s;
        b.ctmTo = u"ZZ"_s;
        return b;
    }
    static QString cell(const documents::PrintRows &t, size_t r, const QString &f)
    {
        const QVariant v = t.at(r, f);
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().isValid() ? QString::number(v.toDate().day()) : QString();
        QString s = v.userType() == qMetaTypeId<engine::Decimal>() ? v.value<engine::Decimal>().toString()
                                                                   : v.toString().trimmed();
        if (s.contains(u'.'))
            s.remove(QRegularExpression(u"\\.?0+$"_s));
        return s;
    }
    static QStringList rows(const documents::PrintRows &t, const QStringList &fields)
    {
        QStringList out;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            QStringList parts;
            for (const QString &f : fields)
                parts << cell(t, r, f);
            out << parts.join(u' ');
        }
        return out;
    }
};

TEST_F(GoodsMovement, TheColumnListingPacksTheMovementsInKindOrderWithTheBalance)
{
    placement("B0", 1, "10"); // before the period: brought forward 10 when it starts on day 2
    placement("B1", 2, "5");
    line(u"UPOITEM"_s, "S1", 4, "2");
    line(u"UPITEM"_s, "R1", 4, "1");
    placement("B2", 6, "4");
    const auto moves = consignment::gatherMovements(db(), bounds(2), true);
    const documents::PrintRows t = consignment::movementColumns(moves);
    EXPECT_EQ(rows(t, {u"qty5"_s, u"tdate1"_s, u"qty1"_s, u"tdate2"_s, u"qty2"_s, u"tdate3"_s, u"qty3"_s, u"qty7"_s}),
              (QStringList{u"10  0  0  0 10"_s, u"0 2 5 4 -1 4 -2 12"_s, u"0 6 4  0  0 16"_s}));
    EXPECT_EQ(t.def.fields.size(), 19u);
}

TEST_F(GoodsMovement, TheLineListingOrdersByNumberAndDropsZeroRows)
{
    placement("B9", 3, "5");
    line(u"UPOITEM"_s, "A1", 3, "2"); // same day: by number, before the placement
    line(u"UPITEM"_s, "R1", 5, "0");  // a zero movement is not listed
    // An accessory line with "+" goes back to the warehouse, lowering the counter; "-" raises it.
    accessory(7, "+", "1");
    accessory(8, "-", "3");
    // Counts only with the counts module on.
    count("K1", 9, "6", "4");
    const QStringList fields{u"tradedate"_s, u"tradeno"_s, u"gmark2"_s, u"tradeqty"_s};
    // An empty from-date: every movement up to the to-date, nothing brought forward.
    EXPECT_EQ(
        rows(consignment::movementLines(db(), consignment::gatherMovements(db(), bounds(0), false)), fields),
        (QStringList{u"3 A1 寄售銷貨 -2"_s, u"3 B9 寄售上櫃 5"_s, u"7  寄售上櫃配件 -1"_s, u"8  寄售上櫃配件 3"_s}));
    rulestest::setMark(u'5', 151, "1");
    const documents::PrintRows t =
        consignment::movementLines(db(), consignment::gatherMovements(db(), bounds(4), false));
    EXPECT_EQ(rows(t, fields),
              (QStringList{u"  上期庫存 3"_s, u"7  寄售上櫃配件 -1"_s, u"8  寄售上櫃配件 3"_s, u"9 K1 寄售盤點 -2"_s}));
}

TEST_F(GoodsMovement, TheListingsNameEachCodeByItsFirstRowAndSumWhatCameBeforeOverEveryKind)
{
    // A code stored twice is named by its first row.
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"goodname"_s, u"甲貨"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"goodname"_s, u"乙貨"_s}});
    add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"客一"_s}});
    add(u"CTM"_s, {{u"ctmno"_s, u"C2"_s}, {u"ctmname"_s, u"客二"_s}});
    add(u"CTM"_s, {{u"ctmno"_s, u"C2"_s}, {u"ctmname"_s, u"後來的"_s}});
    rulestest::setMark(u'5', 151, "1");
    // Before the period: 1.5 placed, 0.25 more by an accessory line of four decimals, 0.5 back, a count one short.
    placement("B0", 1, "1.5");
    accessory(1, "-", "0.25");
    line(u"UPITEM"_s, "R0", 1, "0.5");
    count("K0", 1, "3", "2");
    // In the period: a placement with its remark and price, a dispatch returned in full to the second customer.
    add(u"CABITEM"_s, {{u"cabino"_s, u"B1"_s},
                       {u"datadate"_s, QDate(2026, 4, 5)},
                       {u"goodno"_s, u"G1"_s},
                       {u"ctmno"_s, u"C1"_s},
                       {u"tradeqty"_s, num("2")},
                       {u"saleprice2"_s, num("3.5")},
                       {u"rem"_s, u"櫃上備註"_s}});
    add(u"CS_DSITEM"_s, {{u"tradeno"_s, u"D1"_s},
                         {u"datadate"_s, QDate(2026, 4, 6)},
                         {u"goodno"_s, u"G1"_s},
                         {u"octmno"_s, u"C1"_s},
                         {u"ictmno"_s, u"C2"_s},
                         {u"dtqty"_s, num("2")},
                         {u"upbqty"_s, num("2")},
                         {u"rem"_s, u"配貨"_s}});

    const documents::PrintRows lines =
        consignment::movementLines(db(), consignment::gatherMovements(db(), bounds(2), false));
    EXPECT_EQ(
        rows(lines, {u"tradeno"_s, u"gmark2"_s, u"tradeqty"_s, u"goodname"_s, u"ctmname"_s, u"rem"_s, u"saleprice2"_s}),
        (QStringList{u" 上期庫存 0.25 甲貨 客一  0"_s, u"B1 寄售上櫃 2 甲貨 客一 櫃上備註 3.5"_s}));

    const documents::PrintRows columns =
        consignment::movementColumns(consignment::gatherMovements(db(), bounds(2), true));
    EXPECT_EQ(rows(columns, {u"ctmname"_s, u"qty5"_s, u"qty1"_s, u"tdate6"_s, u"qty6"_s, u"ctmno2"_s, u"ctmname2"_s,
                             u"gmark"_s, u"rem"_s, u"qty7"_s}),
              (QStringList{u"客一 0.25 0  0     0.25"_s, u"客一 0 2 6 2 C2 客二 V 配貨 2.25"_s}));
}

} // namespace
