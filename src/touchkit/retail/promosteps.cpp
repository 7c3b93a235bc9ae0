/*
 * Adjusts the price of the goods line that the current touch added or raised: holds a preset price
 * at its lowest, applies a timed promotion, offers add-on goods once enough units are sold, and
 * takes the touch back when the timed promotion bars the sale today. The steps pass their findings
 * on through Touch, so their order matters: lowestPrice may clear `preset`, which both promotions
 * read, and timedPromotion may set `stopMark`, which quantityPromotion and timedStop read. Prices
 * leave the SaleLine as a PromotedLine, pass through the pricing rules and come back with the line
 * marked as changed.
 */
#include "engine/big5.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "touchkit/promotions/promotionrules.h"
#include "touchkit/retail/pricing.h"
#include "touchkit/retail/touchstate.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

// Steps 14 … 17: the lowest price and the promotions, on the goods line of the touch (a raised line too, from its
// present saleprice2).
namespace touchkit::retail::detail {

namespace {

bool off(QChar key, int pos)
{
    // Only the text "0" counts as off. The promotions test for "1", so with any other value
    // neither the promotion nor lowestPrice's hold runs.
    return runtime::getNmark(key, pos, 1) == u"0"_s;
}

PromotedLine pricesOf(const SaleLine &l)
{
    return {l.saleprice2, l.saleprice, l.okind};
}

void take(SaleLine &l, const PromotedLine &p)
{
    l.saleprice2 = p.saleprice2;
    l.saleprice = p.saleprice;
    l.okind = p.okind;
    l.changed = true;
}

void holdLowest(Touch &t)
{
    SaleLine &l = *t.touchLine();
    PromotedLine p = pricesOf(l);
    holdLowestPrice(p, t.goods->limitprice);
    take(l, p);
}

// The first row of the goods inside its window now; nullopt inside for none.
std::optional<std::optional<GoodsPromotion>> currentRow(Touch &t, promotions::Kind kind)
{
    // The outer optional is empty only when the query failed, which is reported here; an empty
    // inner one means that no row is in force.
    QString error;
    const auto rows = t.data().goodsPromotionRows(kind, t.goodsCode, &error);
    if (!rows) {
        queryFailed(error);
        return std::nullopt;
    }
    const QDateTime now = runtime::env().now();
    for (const GoodsPromotion &p : *rows)
        if (promotions::insideWindow(p.row, now))
            return std::optional<GoodsPromotion>{p};
    return std::optional<GoodsPromotion>{};
}

bool todaysFlag(const promotions::PromotionRow &row)
{
    // Qt counts Monday as 1 and Sunday as 7 while the flags start at 0: on a Wednesday day[2] is
    // read.
    return row.day[size_t(runtime::env().now().date().dayOfWeek() - 1)] == 1;
}

} // namespace

void lowestPrice(Touch &t)
{
    t.ran(Step::LowestPrice);
    if (runtime::getNmark(u'a', 241, 1) == u"0"_s)
        t.preset = false;
    // The hold runs here only while both promotion switches are off; with position 299 at "1",
    // timedPromotion applies the limit itself.
    if (off(u'9', 299) && off(u'9', 300) && t.preset)
        holdLowest(t);
}

void timedPromotion(Touch &t)
{
    if (runtime::getNmark(u'9', 299, 1) != u"1"_s)
        return;
    t.ran(Step::TimedPromotion);
    const auto row = currentRow(t, promotions::Kind::TimeLimitedPromotion);
    if (!row || !*row) {
        if (row && t.preset)
            holdLowest(t);
        return;
    }
    const promotions::PromotionRow &r = (*row)->row;
    bool applies = true;
    // A row without day flags applies on each day of its window. Otherwise today's flag decides,
    // and with day[9] at 1 an unflagged day also bars the sale, which timedStop carries out.
    if (!promotions::dayFlagsAllZero(r, promotions::Kind::TimeLimitedPromotion)) {
        applies = todaysFlag(r);
        if (!applies && r.day[9] == 1)
            t.stopMark = true;
    }
    if (!applies)
        return;
    SaleLine &l = *t.touchLine();
    const auto price = promotionPrice(r.promprice, r.promdis, l.saleprice2, runtime::priceDecimals());
    if (!price)
        return;
    PromotedLine p = pricesOf(l);
    applyPromotion(p, *price, t.preset, t.goods->limitprice);
    take(l, p);
}

void quantityPromotion(Touch &t)
{
    if (runtime::getNmark(u'9', 300, 1) != u"1"_s || t.stopMark || t.preset)
        return;
    t.ran(Step::QuantityPromotion);
    const auto row = currentRow(t, promotions::Kind::Quantity);
    if (!row || !*row)
        return;
    const promotions::PromotionRow &r = (*row)->row;
    const QString goodno2 = (*row)->goodno2;
    if (!promotions::dayFlagsAllZero(r, promotions::Kind::Quantity) && !todaysFlag(r))
        return;
    QString error;
    const auto addOn = t.data().goods(goodno2, &error);
    // No goods and no error means that the add-on code was not found; the offer then goes on with
    // an empty name and zero prices.
    if (!addOn && !error.isEmpty()) {
        queryFailed(error);
        return;
    }
    const int qd = runtime::quantityDecimals();
    const QString code = engine::big5::rtrim(t.goodsCode);
    Decimal counted;
    for (const SaleLine &l : t.sale.lines) {
        const QString kind = l.okind.trimmed();
        if (l.removed || engine::big5::rtrim(l.goodno) != code || kind == u"附"_s || kind == u"折"_s ||
            kind == u"促"_s || l.gnote15.trimmed() == u"Y"_s)
            continue;
        counted += l.tradeqty.round(qd);
    }
    promotions::AddOnOffer offer;
    offer.lcMgoodname2 = t.goods->goodname;
    offer.lcRet_goodno = goodno2;
    offer.lcRet_goodname = addOn ? addOn->goodname : QString();
    offer.lnRet_gcost = addOn ? addOn->cost : Decimal();
    offer.lnRet_listprice = addOn ? addOn->listprice : Decimal();
    offer.lnPromprice = r.promprice;
    offer.lnPromdis = r.promdis;
    offer.lnSelqty = r.tradeqty;
    offer.lnSelqty2 = r.tradeqty2;
    offer.lnTot_tsqty = counted;
    offer.lnMaxqty = promotions::addOnMost(counted, r.tradeqty, r.tradeqty2);
    // With a threshold of 3 and 2 units counted, the step ends here without asking; a threshold of
    // zero makes no offer.
    if (!(r.tradeqty > Decimal() && r.tradeqty <= counted))
        return;
    const promotions::AddOnAnswer answer = t.side.pickAddOn(t.goods->goodname, offer);
    if (!(answer.lnRet_gqty > Decimal()) || answer.lnRet_ok != 1)
        return;
    // Lines marked here drop out of later counts, so the same units cannot earn a second offer.
    for (SaleLine &l : t.sale.lines)
        if (!l.removed && engine::big5::rtrim(l.goodno) == code) {
            l.gnote15 = u"Y"_s;
            l.changed = true;
        }
    const int last = t.sale.lastIndex();
    SaleLine a;
    a.lineNo = (last >= 0 ? t.sale.lines[size_t(last)].lineNo : Decimal()) + Decimal::fromInt(1);
    a.goodno = goodno2;
    a.goodname2 = offer.lcRet_goodname;
    a.tradeqty = answer.lnRet_gqty;
    // A fixed promotion price wins. Without one, promdis is a percentage of the list price: 80 on
    // a list price of 50 gives 40.
    a.saleprice = r.promprice > Decimal() ? r.promprice
                                          : (r.promdis * offer.lnRet_listprice)
                                                .divided(Decimal::fromInt(100), runtime::priceDecimals())
                                                .value_or(Decimal());
    a.saleprice2 = a.saleprice;
    a.cost = offer.lnRet_gcost;
    a.okind = u"促"_s;
    a.gnote15 = u"Y"_s;
    a.noGroup = !t.profile.groups;
    if (t.profile.gamount)
        a.gamount = a.tradeqty.multiplied(a.saleprice, runtime::amountDecimals());
    appendLine(t, std::move(a));
}

void timedStop(Touch &t)
{
    t.ran(Step::TimedStop);
    if (!t.stopMark)
        return;
    runtime::msgbox(u"S 此商品為限時促銷"_s);
    SaleLine &l = *t.touchLine();
    if (t.raised) {
        // A raised line gives back this touch's unit only, its parts with it.
        l.tradeqty -= Decimal::fromInt(1);
        l.changed = true;
        rescaleParts(t, l.goodno, l.tradeqty);
        return;
    }
    // The new goods line goes with the part lines this touch added under it, and gives their keys back.
    for (size_t i = size_t(t.line); i < t.sale.lines.size(); ++i)
        if (t.sale.lines[i].isNew())
            t.sale.lines[i].removed = true;
    // Stepping back to just before the goods line frees the keys of its parts too: with the goods
    // at key 8 and parts at 9 and 10, imaxno returns to 7. `l` is still valid, as removal only
    // sets a flag.
    t.sale.imaxno = l.pkno - 1;
    if (!l.noGroup && l.bpkno > 0)
        t.sale.bmaxno = l.bpkno - 1;
    t.line = -1;
}

} // namespace touchkit::retail::detail
