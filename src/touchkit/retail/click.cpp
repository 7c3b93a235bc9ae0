/*
 * Works out what one touch on a goods tile does to the sale: it looks the goods up, prices it,
 * adds or raises a line and appends its parts. A Touch object carries everything from step to
 * step, such as the working copy of the sale, the goods, the price and the index of the touched
 * line. runClick() calls the steps in a fixed order, since later ones read what earlier ones left
 * there. The profile turns steps on or off. A step that returns false ends the touch, except that
 * goods not found still go on to the finish.
 */
#include "touchkit/retail/click.h"

#include "engine/big5.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"
#include "touchkit/retail/pricing.h"
#include "touchkit/retail/touchstate.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit::retail {

// Removed lines stay in the list but do not count, so the number of a removed last line can be
// given again. An empty sale gives 0.
Decimal Sale::largestLineNo() const
{
    Decimal out;
    for (const SaleLine &l : lines)
        if (!l.removed && l.lineNo > out)
            out = l.lineNo;
    return out;
}

int Sale::indexOfKey(qint64 pkno) const
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].removed && lines[i].pkno == pkno)
            return int(i);
    return -1;
}

int Sale::lastIndex() const
{
    for (size_t i = lines.size(); i-- > 0;)
        if (!lines[i].removed)
            return int(i);
    return -1;
}

namespace detail {

// The word follows the profile's language and doubles as the stored mark of part lines, so
// comparisons have to use this method and not a fixed text.
QString Touch::attachedWord() const
{
    return text(u"附"_s, u"Attach"_s);
}

QString Touch::text(const QString &chinese, const QString &english) const
{
    return profile.english ? runtime::libraryText(chinese, english) : chinese;
}

int appendLine(Touch &t, SaleLine line)
{
    line.row = -1;
    // The counter rises before use, so each append takes a fresh key. Below, a line that already
    // has a bpkno stays in that group, and one with noGroup uses up no group number.
    line.pkno = ++t.sale.imaxno;
    if (!line.noGroup && line.bpkno == 0)
        line.bpkno = ++t.sale.bmaxno;
    t.sale.lines.push_back(std::move(line));
    return int(t.sale.lines.size()) - 1;
}

void rescaleParts(Touch &t, const QString &goodno, const Decimal &quantity)
{
    const QString word = t.attachedWord();
    const QString code = engine::big5::rtrim(goodno);
    for (SaleLine &l : t.sale.lines) {
        if (l.removed || engine::big5::rtrim(l.prodno) != code || l.okind.trimmed() != word)
            continue;
        // gnote15 holds the part's quantity for one unit as text, written by parts(). Working from
        // it and not from the current tradeqty keeps repeated touches exact: 2 per unit and 3
        // units give 6, however often this runs.
        l.tradeqty = (Decimal::fromString(l.gnote15.trimmed()) * quantity).round(runtime::quantityDecimals());
        l.changed = true;
    }
}

} // namespace detail

namespace {

using detail::Touch;

const Decimal kHundred = Decimal::fromInt(100);

Decimal rateOf(const Decimal &discrate)
{
    // A rate of 0 means no discount, not free goods; 85 becomes 0.85.
    return discrate.isZero() ? Decimal::fromInt(1) : discrate.divided(kHundred, 6).value_or(Decimal::fromInt(1));
}

// A failed look-up: shown, and the touch ends with nothing written.
bool failed(const QString &error)
{
    return queryFailed(error);
}

bool tileCode(Touch &t, const QString &pgoodno)
{
    t.tileCode = pgoodno.trimmed();
    if (t.tileCode.isEmpty())
        return false;
    t.ran(Step::TileCode);
    t.boxes = t.side.boxes();
    const QString code = t.boxes.customer.trimmed();
    t.customer = t.profile.padCustomer ? engine::big5::pad(engine::big5::cut(code, 10), 10) : code;
    return true;
}

bool stopSale(Touch &t)
{
    if (!t.profile.has(Step::StopSale))
        return true;
    t.ran(Step::StopSale);
    QString error;
    const QString key = engine::big5::pad(engine::big5::cut(t.tileCode, 20), 20);
    if (t.profile.has(Step::OpenPrice)) {
        const auto mark = t.data().pgmark(key, &error);
        if (!mark)
            return failed(error);
        t.pgmark = *mark;
    }
    // There are two levels of optional: an empty outer one is a failed look-up and ends the touch,
    // an empty inner one means there is no row for this goods and the sale goes on.
    const auto row = t.data().endSale(key, &error);
    if (!row)
        return failed(error);
    if (*row && stopsSale(**row, runtime::env()._xtoday)) {
        runtime::msgbox(stopSaleText(**row));
        return false;
    }
    return true;
}

bool customerLevel(Touch &t)
{
    t.ran(Step::Customer);
    QString error;
    const auto row = t.data().retailCustomer(t.customer, &error);
    if (!row)
        return failed(error);
    if (*row) {
        t.level = (*row)->outside;
        t.customerRate = rateOf((*row)->discrate);
    }
    // Overrides the level just read, so it has to come after the row; the customer's rate stays in
    // force.
    if (t.profile.levelOff.on())
        t.level = 0;
    return true;
}

bool barcodeSplit(Touch &t)
{
    if (!t.profile.has(Step::BarcodeSplit) || runtime::getNmark(u'5', 206, 1) != u"1"_s)
        return true;
    t.ran(Step::BarcodeSplit);
    const BarcodeParts parts = splitBarcode(t.tileCode, SplitPositions::fromSettings());
    t.remark = parts.remark;
    if (parts.goods.trimmed().isEmpty())
        return true;
    QString error;
    auto goods = t.data().goods(parts.goods, &error);
    if (!goods && !error.isEmpty())
        return failed(error);
    // Only goods actually found switch the touch to the split code. Otherwise goodsLookup() tries
    // the whole tile code, though the remark is kept.
    if (goods) {
        t.goods = std::move(goods);
        t.goodsCode = t.goods->goodno;
        t.split = true;
        t.barcodePrice = parts.price;
    }
    return true;
}

bool goodsLookup(Touch &t)
{
    t.ran(Step::GoodsLookup);
    if (t.split)
        return true;
    QString error;
    t.goods = t.data().goods(t.tileCode, &error);
    // An empty result without an error text means not found, which goodsRecord() reports; with a
    // text the look-up itself failed.
    if (!t.goods && !error.isEmpty())
        return failed(error);
    t.goodsCode = t.goods ? t.goods->goodno : t.tileCode;
    return true;
}

// False when the goods is not found: the click goes on at step 18.
bool goodsRecord(Touch &t)
{
    t.ran(Step::GoodsRecord);
    if (!t.goods) {
        runtime::msgbox(t.text(u"S 無此貨品,請重新輸入"_s, u"S The absence of such goods, please re-enter"_s));
        return false;
    }
    t.cost = t.profile.standardCost.on() ? t.goods->scost : t.goods->cost;
    return true;
}

bool priceByMode(Touch &t)
{
    t.ran(Step::Price);
    const TouchGoods &g = *t.goods;
    PriceInput in;
    in.mode = runtime::getNmark(t.profile.priceKey, t.profile.pricePos, 1);
    in.lastMode = t.profile.lastMode;
    in.level = t.level;
    in.levels = t.profile.levels;
    in.listprice = g.listprice;
    QString error;
    // GOODS holds listprice1 … 5, TSGOODS 6 … 9.
    const auto fromGoods = t.data().levelPrices(g.goodno, &error);
    if (!fromGoods)
        return failed(error);
    in.levelPrices = *fromGoods;
    in.levelPrices.insert(in.levelPrices.end(), g.listprices6to9.begin(), g.listprices6to9.end());
    in.kindno = g.kindno;
    in.goodsRate = rateOf(g.discrate);
    in.customerRate = t.customerRate;
    in.discountItems = t.profile.discountItems;
    if (t.split)
        in.barcodePrice = t.barcodePrice;
    in.today = runtime::env().now().date();
    in.priceDecimals = runtime::priceDecimals();
    if (in.mode == u"4"_s && t.profile.lastMode >= 4) {
        const auto row = t.data().priceListRow(t.goodsCode, t.customer, &error);
        if (!row)
            return failed(error);
        in.priceList = *row;
    }
    const PriceResult r = retail::priceByMode(in);
    t.price = r.price;
    t.preset = t.profile.presetMark && r.preset;
    return true;
}

void photo(Touch &t)
{
    if (!t.profile.has(Step::Photo))
        return;
    t.ran(Step::Photo);
    if (t.side.showsPhoto())
        t.side.showPhoto(t.goods->photopath.trimmed());
}

void safetyStock(Touch &t, const Decimal &lineQty)
{
    if (!t.profile.safetyStock || runtime::getNmark(u'9', 397, 1) != u"1"_s)
        return;
    const Decimal left = t.goods->quantity - lineQty;
    if (left < t.goods->safeqty)
        runtime::msgbox(u"S注意!銷售後庫存量:"_s + u" "_s + left.toString(runtime::quantityDecimals()) + u" "_s +
                        u"將小於安全庫存"_s);
}

SaleLine goodsLine(Touch &t)
{
    SaleLine l;
    l.lineNo = t.largestLine + Decimal::fromInt(1);
    l.goodno = t.goodsCode;
    l.goodname2 = t.goods->goodname;
    l.saleprice = t.price;
    l.saleprice2 = t.price;
    l.rem = t.remark;
    l.cost = t.cost;
    l.stax = t.goods->stax;
    l.noGroup = !t.profile.groups;
    if (t.profile.gamount)
        l.gamount = t.price.round(runtime::amountDecimals());
    return l;
}

void newLine(Touch &t)
{
    t.ran(Step::NewLine);
    if (t.profile.accumulate.on()) {
        const QString word = t.attachedWord();
        const QString code = engine::big5::rtrim(t.goodsCode);
        for (size_t i = 0; i < t.sale.lines.size(); ++i) {
            SaleLine &l = t.sale.lines[i];
            // Part lines are passed over, so goods that so far stand in the sale only as a part
            // get a line of their own.
            if (l.removed || engine::big5::rtrim(l.goodno) != code || l.okind.trimmed() == word)
                continue;
            l.tradeqty += Decimal::fromInt(1);
            l.changed = true;
            t.line = int(i);
            // Tells parts() not to append the parts a second time; those already there are
            // rescaled below instead.
            t.raised = true;
            safetyStock(t, l.tradeqty);
            rescaleParts(t, t.goodsCode, l.tradeqty);
            return;
        }
    }
    t.line = detail::appendLine(t, goodsLine(t));
    safetyStock(t, Decimal::fromInt(1));
}

void quantityBreak(Touch &t)
{
    if (!t.profile.has(Step::QuantityBreak) || runtime::getNmark(u'9', 392, 1) != u"1"_s)
        return;
    t.ran(Step::QuantityBreak);
    SaleLine &l = *t.touchLine();
    // Needs the quantity newLine() has just set or raised, and replaces the price found by
    // priceByMode(). A discount already on the line goes back to 100 with it.
    const Decimal p = breakPrice(t.goods->maxqty, t.goods->mprice, l.tradeqty, t.goods->listprice);
    l.saleprice = p;
    l.saleprice2 = p;
    l.discrate = kHundred;
    l.changed = true;
}

void openPrice(Touch &t)
{
    if (!t.profile.has(Step::OpenPrice))
        return;
    t.ran(Step::OpenPrice);
    // Comes after quantityBreak(), which would otherwise overwrite a price set on the line here.
    if (t.pgmark == 1)
        t.side.openPrice(*t.touchLine());
}

bool parts(Touch &t)
{
    if (!t.profile.has(Step::Parts))
        return true;
    t.ran(Step::Parts);
    const bool on = t.profile.partsAlways || t.profile.partsSwitch.on();
    if (!on || t.goods->cobmk != 1 || t.raised)
        return true;
    QString error;
    const auto bom = t.data().bomParts(t.goodsCode, &error);
    if (!bom)
        return failed(error);
    if (!*bom || (*bom)->empty())
        return true;
    // Costs and names are fetched for the codes in this order and read back by index below, so the
    // three lists must stay parallel.
    QStringList codes;
    for (const BomPart &p : **bom)
        codes << p.goodno;
    const auto costs = t.data().goodsCosts(codes, &error);
    const auto names = t.data().goodsNames(codes, &error);
    if (!costs || !names)
        return failed(error);
    const bool standard = t.profile.standardCost.on();
    const int qd = runtime::quantityDecimals();
    // All look-ups are done by now, so a failed one leaves no half-appended set of parts.
    for (size_t i = 0; i < (*bom)->size(); ++i) {
        const BomPart &p = (**bom)[i];
        SaleLine l;
        l.lineNo = Decimal::fromInt(t.sale.imaxno + 1);
        l.goodno = p.goodno;
        l.goodname2 = (*names)[qsizetype(i)];
        l.tradeqty = p.bomqty;
        l.saleprice = Decimal();
        l.cost = standard ? (*costs)[i].second : (*costs)[i].first;
        l.okind = t.attachedWord();
        l.noGroup = !t.profile.groups;
        if (t.profile.partsCarryGoods) {
            // rescaleParts() finds a part by prodno and scales it by gnote15. Without them the
            // part keeps its quantity when the goods line is raised later.
            l.prodno = t.goodsCode;
            l.gnote15 = p.bomqty.toString(qd).rightJustified(13, u' ');
        }
        detail::appendLine(t, std::move(l));
    }
    return true;
}

// The people count of a goods marked for it (peoplemk 1), into the line of the touch. The mark is read on the
// server road only: on the local tables it counts as 0 and no count is asked.
void peopleCount(Touch &t)
{
    if (!t.profile.people.on() || !t.data().serverRoad() || !t.goods || t.goods->peoplemk != 1)
        return;
    const int count = t.side.peopleCount();
    if (SaleLine *line = t.touchLine()) {
        line->peopleqty = count;
        line->changed = true;
    }
}

} // namespace

TouchResult runClick(const Profile &profile, TouchSide &side, const QString &pgoodno)
{
    Touch t(profile, side);
    if (!tileCode(t, pgoodno))
        return t.result;
    std::optional<Sale> sale = side.readSale();
    if (!sale)
        return t.result;
    // From here the touch works on its own copy of the sale, so an early return before a write
    // simply drops the changes.
    t.sale = std::move(*sale);
    if (!stopSale(t))
        return t.result;
    t.ran(Step::NextLine);
    // Taken before a line is added, because goodsLine() numbers the new line one above it.
    t.largestLine = t.sale.largestLineNo();
    if (!customerLevel(t) || !barcodeSplit(t) || !goodsLookup(t))
        return t.result;
    if (goodsRecord(t)) {
        if (!priceByMode(t))
            return t.result;
        photo(t);
        // Goods with a process mark take this road instead of the steps below and finish with
        // true, so newLine(), parts() and the promotion steps are not run for them here.
        if (profile.processes && t.goods->prmark != 0) {
            t.processGoods = true;
            t.ran(Step::NewLine);
            if (!detail::processRoad(t))
                return t.result;
            detail::finish(t, true);
            return t.result;
        }
        newLine(t);
        peopleCount(t);
        quantityBreak(t);
        openPrice(t);
        if (!parts(t)) {
            // The line of the touch stays with its raised key; the totals and the host's boxes are not refreshed.
            t.result.written = t.side.writeSale(t.sale, t.line);
            return t.result;
        }
        // The single profile entry LowestPrice opens all four steps. They come after parts(), so
        // the part lines are already in the sale when they run.
        if (profile.has(Step::LowestPrice)) {
            detail::lowestPrice(t);
            detail::timedPromotion(t);
            detail::quantityPromotion(t);
            detail::timedStop(t);
        }
    }
    detail::finish(t, false);
    return t.result;
}

} // namespace touchkit::retail
