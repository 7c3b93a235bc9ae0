/*
 * Works out what a goods line costs from plain values, with no state kept between calls. Settings
 * are read in SplitPositions::fromSettings and date texts come from the runtime; the rest depends
 * on its arguments alone. A barcode is split first, its price can then feed priceByMode, and the
 * preset mark that priceByMode returns is what applyPromotion needs to choose between the
 * promotion and the price already on the line.
 */
#include "touchkit/retail/pricing.h"

#include "runtime/dates.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit::retail {

bool stopsSale(const EndSaleRow &row, const QDate &today)
{
    if (row.gmark != 0 || !row.eesdate.isValid())
        return false;
    return (!row.besdate.isValid() || row.besdate <= today) && today <= row.eesdate;
}

QString stopSaleText(const EndSaleRow &row)
{
    return u"S 此商品目前於"_s + runtime::dtoc(row.besdate) + u"~"_s + runtime::dtoc(row.eesdate) +
           u"停賣狀態,請選擇其它商品"_s;
}

SplitPositions SplitPositions::fromSettings()
{
    // Blank or non-numeric settings become 0, which part() answers with an empty text. The six
    // values fill SplitPositions by position, so they must follow its field order.
    const auto two = [](int pos) { return runtime::getNmark(u'5', pos, 2).trimmed().toInt(); };
    return {two(207), two(209), two(211), two(213), two(215), two(217)};
}

namespace {

QString part(const QString &code, int from, int length)
{
    if (from < 1 || length < 1 || from > code.size())
        return {};
    // Positions count from 1: from 3 with length 4 takes "1234" out of "21123456". A part running
    // past the end is cut short, not refused.
    return code.mid(from - 1, length);
}

} // namespace

BarcodeParts splitBarcode(const QString &code, const SplitPositions &at)
{
    BarcodeParts out;
    out.goods = part(code, at.goodsFrom, at.goodsLength);
    out.remark = part(code, at.remarkFrom, at.remarkLength);
    const QString digits = part(code, at.priceFrom, at.priceLength).trimmed();
    bool whole = !digits.isEmpty();
    for (QChar c : digits)
        whole = whole && c.isDigit();
    // One character that is no digit leaves the price at 0, so "1.5" gives 0 and not 1.5.
    if (whole)
        out.price = Decimal::parse(digits).value_or(Decimal());
    return out;
}

Decimal levelPrice(const PriceInput &in)
{
    if (in.level == 0)
        return in.listprice;
    // Both limits matter: with levels 5, level 6 gives 0 even when levelPrices holds nine entries,
    // and a short vector is never read past its end.
    if (in.level < 1 || in.level > in.levels || in.level > int(in.levelPrices.size()))
        return {};
    return in.levelPrices[size_t(in.level - 1)];
}

PriceResult priceByMode(const PriceInput &in)
{
    PriceResult out;
    const Decimal one = Decimal::fromInt(1);
    // A price from the barcode comes before the discount rule and the price mode, and leaves the
    // preset mark off.
    if (in.barcodePrice) {
        out.price = *in.barcodePrice;
    } else if (in.discountItems && in.listprice.isNegative() && in.kindno.startsWith(u"折扣"_s)) {
        out.price = in.listprice;
    } else {
        const int mode = in.mode.size() == 1 && in.mode[0].isDigit() ? in.mode.toInt() : -1;
        const Decimal level = levelPrice(in);
        // A mode that is not a single digit, or lies above lastMode, takes the default branch:
        // mode "4" with lastMode 3 gives the list price.
        switch (mode > in.lastMode ? -1 : mode) {
        case 1:
            out.price = level;
            out.preset = in.level != 0 && !level.isZero();
            break;
        case 2:
            out.price = level.multiplied(in.goodsRate, in.priceDecimals);
            // The mark follows the rate, not the resulting price, so it stays set when the zero
            // check below puts the list price in.
            out.preset = in.goodsRate != one;
            break;
        case 3:
            out.price = level.multiplied(in.customerRate, in.priceDecimals);
            out.preset = in.customerRate != one;
            break;
        case 4:
            // A row without an end date does not expire, and edate itself still counts. An expired
            // or absent row leaves the price at 0 for the list price to replace.
            if (in.priceList && (!in.priceList->edate.isValid() || in.priceList->edate >= in.today)) {
                out.price = in.priceList->saleprice;
                out.preset = true;
            }
            break;
        default:
            out.price = in.listprice;
            break;
        }
    }
    if (out.price.isZero())
        out.price = in.listprice;
    return out;
}

Decimal breakPrice(const std::vector<Decimal> &maxqty, const std::vector<Decimal> &mprice, const Decimal &q,
                   const Decimal &listprice)
{
    const size_t n = std::min(maxqty.size(), mprice.size());
    // With maxqty 10 and 50 and prices 9 and 8, q 10 gives 9, q 11 gives 8, and q 60 finds nothing
    // here and gets 8 from the backward loop. Breaks are taken in the order given, not sorted.
    for (size_t i = 0; i < n; ++i)
        if (!maxqty[i].isZero() && maxqty[i] >= q)
            return mprice[i];
    for (size_t i = n; i-- > 0;)
        if (!maxqty[i].isZero() && maxqty[i] < q)
            return mprice[i];
    return listprice;
}

void holdLowestPrice(PromotedLine &line, const Decimal &limitprice)
{
    // Only saleprice2 is tested; when it is high enough, saleprice keeps its own value even if the
    // two differ.
    if (line.saleprice2 < limitprice) {
        line.saleprice2 = limitprice;
        line.saleprice = limitprice;
    }
}

std::optional<Decimal> promotionPrice(const Decimal &promprice, const Decimal &promdis, const Decimal &saleprice2,
                                      int priceDecimals)
{
    if (!promprice.isZero())
        return promprice;
    // promdis is the percentage still paid: 80 on a saleprice2 of 250 gives 200.
    if (!promdis.isZero())
        return (saleprice2 * promdis).divided(Decimal::fromInt(100), priceDecimals);
    return std::nullopt;
}

void applyPromotion(PromotedLine &line, const Decimal &price, bool preset, const Decimal &limitprice)
{
    if (!preset) {
        line.saleprice2 = price;
        line.saleprice = price;
        line.okind = u"促"_s;
        return;
    }
    Decimal result = line.saleprice2;
    // From a preset 100, a promotion of 80 gives 80 with the mark when limitprice is 70, but 85
    // without it when limitprice is 85. A promotion of 120 leaves 100, raised only if limitprice
    // is higher.
    if (line.saleprice2 > price) {
        if (price < limitprice) {
            result = limitprice;
        } else {
            result = price;
            line.okind = u"促"_s;
        }
    } else if (result < limitprice) {
        result = limitprice;
    }
    line.saleprice2 = result;
    line.saleprice = result;
}

} // namespace touchkit::retail
