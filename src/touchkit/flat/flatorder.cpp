/*
 * Works out taste lists, line prices, quantity totals and the lines of a flat dish order on plain
 * structs, without touching a widget or a database. A taste touch goes through withTaste and
 * tasteSum, and applyTastes then spreads the outcome over the order's lines. A dish touch goes
 * through flatDishLines, which settles the price and adds a set meal's components. No state is
 * kept between calls: whatever a rule needs comes in as an argument, and the caller writes the
 * results back.
 */
#include "touchkit/flat/flatorder.h"

#include "engine/big5.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit::flat {

QString tasteCode(const QString &code)
{
    return engine::big5::pad(engine::big5::cut(code, 10), 10);
}

bool hasTaste(const QString &memo, const QString &code)
{
    // The fixed width keeps A1 from matching inside A10: the entry for A1 is a comma, "A1" and
    // eight blanks, which ",A10" followed by blanks doesn't contain.
    return memo.contains(u","_s + tasteCode(code));
}

QString withTaste(const QString &memo, const QString &code, bool selected)
{
    const QString entry = u","_s + tasteCode(code);
    if (selected)
        return memo.contains(entry) ? memo : memo + entry;
    QString out = memo;
    out.remove(entry);
    return out;
}

TasteSum tasteSum(const QString &memo, const std::vector<TasteRow> &tastesByCode)
{
    TasteSum out;
    for (const TasteRow &t : tastesByCode) {
        if (!hasTaste(memo, t.tasteno))
            continue;
        out.names += u","_s + t.taname.trimmed();
        out.sum += t.taprice;
    }
    // Each name was put on with a comma before it, so the first comma goes: ",Hot,Sweet" becomes
    // "Hot,Sweet".
    if (!out.names.isEmpty())
        out.names.remove(0, 1);
    return out;
}

int applyTastes(std::vector<FlatLine> &lines, int current, const QString &memo, const TasteSum &tastes,
                const LineWords &words)
{
    if (current < 0 || current >= int(lines.size()))
        return -1;
    FlatLine &line = lines[size_t(current)];
    line.omemo = memo;
    line.rem = tastes.names;
    line.oaddpri = tastes.sum;
    line.changed = true;
    if (line.okind.trimmed() != words.attach) {
        line.saleprice = line.saleprice2 + line.oaddpri + line.paddpri;
        return current;
    }
    // A component's tastes are charged on its set meal's own line.
    Decimal sum;
    // `line` refers into `lines`, so the sum already holds the extra price just set above.
    // Components with 10 and 5 give 15, and a set meal of 200 without paddpri then costs 215.
    for (const FlatLine &l : lines)
        if (l.okind.trimmed() == words.attach && l.bpkno == line.bpkno)
            sum += l.oaddpri;
    for (size_t i = 0; i < lines.size(); ++i) {
        FlatLine &own = lines[i];
        if (own.bpkno != line.bpkno || own.okind.trimmed() == words.attach)
            continue;
        own.oaddpri = sum;
        own.saleprice = own.saleprice2 + sum + own.paddpri;
        own.changed = true;
        return int(i);
    }
    return -1;
}

Decimal quantityTotal(const std::vector<FlatLine> &lines, const LineWords &words, Components components,
                      int quantityDecimals)
{
    Decimal total;
    for (const FlatLine &l : lines) {
        if (l.okind.trimmed() == words.discount || l.goodname2.trimmed() == words.service)
            continue;
        const bool component =
            components == Components::ByDash ? l.goodname2.startsWith(u'-') : l.okind.trimmed() == words.attach;
        if (component)
            continue;
        // Rounding comes before adding, so two lines of 0.4 count 0 and not 0.8.
        total += l.tradeqty.round(0);
    }
    return total.round(qBound(0, quantityDecimals, 9));
}

bool promotionHolds(const QDate &begin, const QDate &end, const QDate &today)
{
    return begin.isValid() && end.isValid() && today >= begin && today <= end;
}

std::vector<FlatOrderLine> flatDishLines(const FlatDishOrder &order, const LineWords &words)
{
    const QString book = TouchData::padBook(order.book);
    const qint64 group = order.bmaxno + 1;
    std::vector<FlatOrderLine> out;
    FlatOrderLine dish;
    dish.line.goodname2 = order.dishName.trimmed();
    dish.line.tradeqty = order.quantity;
    dish.line.tsmno = book;
    dish.line.tsgno = order.dishKey;
    dish.lineNo = order.greatestLine + Decimal::fromInt(1);
    dish.mkdname = order.bookName;
    if (order.dish) {
        dish.line.saleprice = order.dish->saleprice;
        dish.line.cost = order.dish->cost;
        dish.notdis = order.dish->nodismk;
        if (order.server) {
            dish.line.goodno = order.dish->goodno.trimmed();
            // The rate is a percentage: a price of 120 with rate 90 becomes 120 x 0.90 = 108. A
            // zero rate or zero member price leaves the dish's own price.
            if (order.memberPricing == u"1"_s && !order.customerRate.isZero())
                dish.line.saleprice =
                    dish.line.saleprice.multiplied(order.customerRate * Decimal(1, 2), order.priceDecimals);
            else if (order.memberPricing == u"2"_s && !order.dish->mebprice.isZero())
                dish.line.saleprice = order.dish->mebprice;
        }
        // The promotion price within its days wins over the dish's own price.
        if (promotionHolds(order.dish->probdate, order.dish->proedate, order.today))
            dish.line.saleprice = order.dish->proprice;
    }
    out.push_back(dish);
    if (!order.dish || order.dish->goodtype != 2)
        return out;
    int n = 1;
    for (const SetMealPart &part : order.parts) {
        FlatOrderLine c;
        c.line.goodname2 = u"-"_s + part.goodname.trimmed();
        c.line.okind = words.attach;
        c.line.tradeqty = order.quantity;
        c.line.tsmno = book;
        c.line.tsgno = order.dishKey;
        c.line.bpkno = int(group);
        c.listprice = part.saleprice;
        c.mkdname = order.bookName;
        // The dish took the number after the greatest, so components start one later: with a
        // greatest line of 3 the dish is 4 and its components 5 and 6.
        c.lineNo = order.greatestLine + Decimal::fromInt(1 + n++);
        out.push_back(c);
    }
    return out;
}

} // namespace touchkit::flat
