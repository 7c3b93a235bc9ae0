#include "database/rules/consignmentprice.h"

#include "database/rules/rounding.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

const Decimal kHundred = Decimal::fromInt(100);

// The first row of the key in file order, as a seek finds it; empty when there is none.
std::optional<QVariantList> firstRow(engine::Database &db, const QString &table, const QStringList &fields,
                                     const QString &where, const QVariantList &keys, QString *error)
{
    const auto rows =
        detail::selectRows(db, table, fields, u"WHERE %1 ORDER BY recno LIMIT 1"_s.arg(where), keys, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QVariantList() : rows->front();
}

// percent / 100 at six decimals, rounded: a percent of at most four decimals is its units moved two places (the
// quotient Decimal::divided gives, made without the wide division); nullopt's 0 where it does not fit.
Decimal hundredth(const Decimal &percent)
{
    static constexpr int64_t kPlaces[] = {10'000, 1'000, 100, 10, 1};
    int64_t units = 0;
    if (percent.scale() <= 4 && !__builtin_mul_overflow(percent.units(), kPlaces[percent.scale()], &units))
        return Decimal(units, 6);
    return percent.divided(kHundred, 6).value_or(Decimal());
}

Decimal at(const QVariantList &row, int i)
{
    return i < row.size() ? detail::number(row.at(i)) : Decimal();
}

} // namespace

ConsignmentPriceRule ConsignmentPriceRule::fromSettings(int position)
{
    ConsignmentPriceRule r;
    const QString option = runtime::getNmark(u'8', position, 1);
    r.option = option.isEmpty() ? QChar() : option.at(0);
    r.priceDecimals = decimalsFromSettings().price;
    r.dealerPrices = runtime::getmark(274, 1) != u"0"_s;
    r.zeroDiscountWhole = runtime::getNmark(u'3', 90, 1) == u"0"_s;
    return r;
}

Decimal dealerPrice(bool dealerPrices, int level, const Decimal &listprice, const Decimal (&levelPrices)[5])
{
    if (!dealerPrices || level == 0)
        return listprice;
    return level >= 1 && level <= 5 ? levelPrices[level - 1] : Decimal();
}

namespace {

int dealerLevelOf(const QVariantList &customer)
{
    return int(at(customer, 0).unitsAt(0));
}

// Whether a customer of dealer level `level` pays a dealer price of the goods' own: goods carrying dealer prices and a
// level 1 … 5 (listprice1 … listprice5).
bool paysLevelPrice(const ConsignmentPriceRule &rule, int level)
{
    return rule.dealerPrices && level >= 1 && level <= 5;
}

// The goods fields the facts take: the list price, the goods' discount and the level's own price where the customer
// pays one, the one dealer price read.
QStringList goodsFactFields(const ConsignmentPriceRule &rule, int level)
{
    QStringList fields{u"listprice"_s, u"discrate"_s};
    if (paysLevelPrice(rule, level))
        fields << u"listprice%1"_s.arg(level);
    return fields;
}

QString latestTable(const ConsignmentPriceRule &rule)
{
    return rule.latestFromSales ? u"UPOITEM"_s : u"CABITEM"_s;
}

// Only option "2" takes the latest price; its look-up (the latest line of a customer and goods, which no index of the
// line tables leads with) is left out for the others.
bool readsLatest(const ConsignmentPriceRule &rule)
{
    return rule.option == u'2';
}

// Only option "8" takes the counter's discount.
bool readsCounter(const ConsignmentPriceRule &rule)
{
    return rule.option == u'8';
}

// The latest line of the pair by date, then the one stored last.
QString latestOrder(const ConsignmentPriceRule &rule)
{
    return u"%1 DESC, recno DESC"_s.arg(rule.latestFromSales ? u"tradedate"_s : u"datadate"_s);
}

// The customer's facts from its row (outside, discrate; empty when missing), the others 0.
ConsignmentPriceFacts customerFacts(const QVariantList &customer)
{
    ConsignmentPriceFacts f;
    f.dealerLevel = dealerLevelOf(customer);
    f.customerDiscount = at(customer, 1);
    return f;
}

// The facts from the customer's (customerFacts) and the rows read: the goods' (goodsFactFields), the counter's
// (discrate) and the latest line's (saleprice2), each empty when missing.
ConsignmentPriceFacts factsOf(const ConsignmentPriceRule &rule, const ConsignmentPriceFacts &customer,
                              const QVariantList &goods, const QVariantList &counter, const QVariantList &latest)
{
    ConsignmentPriceFacts f = customer;
    f.listPrice = at(goods, 0);
    f.goodsDiscount = at(goods, 1);
    // The level's own price is the third field read, where one is read.
    Decimal levels[5];
    if (paysLevelPrice(rule, f.dealerLevel))
        levels[f.dealerLevel - 1] = at(goods, 2);
    f.dealerPrice = dealerPrice(rule.dealerPrices, f.dealerLevel, f.listPrice, levels);
    f.counterDiscount = at(counter, 0);
    f.latestPrice = at(latest, 0);
    return f;
}

} // namespace

std::optional<ConsignmentPriceFacts> consignmentPriceFacts(engine::Database &db, const ConsignmentPriceRule &rule,
                                                           const QString &ctmnoText, const QString &goodnoText,
                                                           QString *error)
{
    // The codes bound whole (trailing blanks aside), never cut: a code wider than its field equals no stored code, so
    // its facts are 0, never those of the code its first bytes name.
    const QString ctmno = engine::big5::rtrim(ctmnoText);
    const QString goodno = engine::big5::rtrim(goodnoText);
    const auto customer = firstRow(db, u"CTM"_s, {u"outside"_s, u"discrate"_s}, u"ctmno = ?"_s, {ctmno}, error);
    const auto goods = customer ? firstRow(db, u"GOODS"_s, goodsFactFields(rule, dealerLevelOf(*customer)),
                                           u"goodno = ?"_s, {goodno}, error)
                                : std::nullopt;
    const auto counter =
        goods ? firstRow(db, u"CGOODS"_s, {u"discrate"_s}, u"ctmno = ? AND goodno = ?"_s, {ctmno, goodno}, error)
              : std::nullopt;
    if (!counter)
        return std::nullopt;
    if (!readsLatest(rule))
        return factsOf(rule, customerFacts(*customer), *goods, *counter, {});
    const auto latest = detail::selectRows(
        db, latestTable(rule), {u"saleprice2"_s},
        u"WHERE ctmno = ? AND goodno = ? ORDER BY %1 LIMIT 1"_s.arg(latestOrder(rule)), {ctmno, goodno}, error);
    if (!latest)
        return std::nullopt;
    return factsOf(rule, customerFacts(*customer), *goods, *counter,
                   latest->empty() ? QVariantList() : latest->front());
}

std::optional<std::vector<ConsignmentPriceFacts>>
consignmentPriceFactsOfEach(engine::Database &db, const ConsignmentPriceRule &rule, const QString &ctmnoText,
                            const QStringList &goodnos, QString *error, const ConsignmentRowFields &alsoRead,
                            ConsignmentRowValues *alsoValues)
{
    const QString ctmno = engine::big5::rtrim(engine::big5::cut(ctmnoText, 10));
    const bool counterRead = readsCounter(rule) || !alsoRead.counter.isEmpty();
    const size_t n = size_t(goodnos.size());
    std::vector<QStringList> pairKeys;
    if (counterRead || readsLatest(rule)) {
        pairKeys.reserve(size_t(goodnos.size()));
        for (const QString &g : goodnos)
            pairKeys.push_back({ctmno, g});
    }
    const auto customer = firstRow(db, u"CTM"_s, {u"outside"_s, u"discrate"_s}, u"ctmno = ?"_s, {ctmno}, error);
    // The caller's fields after the facts' own, in the same statement.
    const QStringList goodsOwn = customer ? goodsFactFields(rule, dealerLevelOf(*customer)) : QStringList();
    const qsizetype counterOwn = 1;
    auto goods = customer
                     ? detail::firstRowsOfKeys(db, u"GOODS"_s, u"goodno"_s, goodnos, goodsOwn + alsoRead.goods, error)
                     : std::nullopt;
    // The counter's rows only where something is taken from them: its discount (option "8") or the caller's fields.
    std::optional<std::vector<QVariantList>> counter;
    if (goods && counterRead)
        counter = detail::firstRowsOfKeys(db, u"CGOODS"_s, {u"ctmno"_s, u"goodno"_s}, pairKeys,
                                          QStringList{u"discrate"_s} + alsoRead.counter, error);
    else if (goods)
        counter.emplace(n);
    if (!counter)
        return std::nullopt;
    std::optional<std::vector<QVariantList>> latest;
    if (readsLatest(rule))
        latest = detail::firstRowsOfKeys(db, latestTable(rule), {u"ctmno"_s, u"goodno"_s}, pairKeys, {u"saleprice2"_s},
                                         error, detail::KeyMatch::All, latestOrder(rule));
    else
        latest.emplace(n);
    if (!latest)
        return std::nullopt;
    // The customer's facts made once, for every goods.
    const ConsignmentPriceFacts ofCustomer = customerFacts(*customer);
    std::vector<ConsignmentPriceFacts> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.push_back(factsOf(rule, ofCustomer, goods->at(i), counter->at(i), latest->at(i)));
    if (alsoValues) {
        // The rows read, the facts' own fields taken off the front (in place: no copy of each row).
        const auto tail = [](std::vector<QVariantList> &rows, qsizetype own) {
            for (QVariantList &row : rows)
                if (!row.isEmpty())
                    row.remove(0, own);
            return std::move(rows);
        };
        alsoValues->goods = tail(*goods, goodsOwn.size());
        alsoValues->counter = tail(*counter, counterOwn);
    }
    return out;
}

ConsignmentLinePrices consignmentPrices(const ConsignmentPriceRule &rule, const ConsignmentPriceFacts &facts,
                                        ConsignmentLinePrices line)
{
    const int d = rule.priceDecimals;
    if (line.saleprice.isZero())
        line.saleprice = facts.listPrice;
    // The list price taken at a percentage, to the price decimals (percent / 100 is exact at six decimals, so the
    // product is rounded once).
    auto ofList = [&](const Decimal &percent) { return line.saleprice.multiplied(hundredth(percent), d); };
    // The unit price as a percentage of the list price: the ratio rounded to the price decimals, then × 100.
    auto ratio = [&](const Decimal &price) {
        return line.saleprice.isZero() ? Decimal() : price.divided(line.saleprice, d).value_or(Decimal()) * kHundred;
    };
    auto byPercent = [&](const Decimal &percent, const Decimal &priceAt) {
        if (line.discrate.isZero())
            line.discrate = percent;
        if (line.saleprice2.isZero())
            line.saleprice2 = ofList(priceAt);
    };
    auto byPrice = [&](const Decimal &price) {
        if (!line.saleprice2.isZero())
            return;
        line.saleprice2 = price;
        line.discrate = ratio(price);
    };
    auto orWhole = [](const Decimal &percent) { return percent.isZero() ? kHundred : percent; };

    switch (rule.option.unicode()) {
    case u'0':
        byPercent(rule.wholeMissingDiscount ? orWhole(facts.customerDiscount) : facts.customerDiscount,
                  orWhole(facts.customerDiscount));
        break;
    case u'1':
        byPercent(kHundred, kHundred);
        break;
    case u'2':
        byPrice(facts.latestPrice);
        break;
    case u'3':
        byPrice(facts.dealerPrice);
        break;
    case u'4':
        if (facts.customerDiscount.isZero())
            byPrice(facts.dealerPrice);
        else
            byPercent(facts.customerDiscount, facts.customerDiscount);
        break;
    case u'5': {
        // The dealer price read as a percentage; level 0 pays the whole list price.
        const Decimal percent = facts.dealerLevel == 0 ? kHundred : facts.dealerPrice;
        byPercent(percent, orWhole(percent));
        break;
    }
    case u'6':
        byPercent(rule.wholeMissingDiscount ? orWhole(facts.goodsDiscount) : facts.goodsDiscount,
                  orWhole(facts.goodsDiscount));
        break;
    case u'7':
        if (facts.goodsDiscount.isZero())
            byPrice(facts.dealerPrice);
        else
            byPercent(facts.goodsDiscount, facts.goodsDiscount);
        break;
    case u'8':
        byPercent(facts.counterDiscount, facts.counterDiscount);
        break;
    default:
        break;
    }
    if (rule.zeroDiscountWhole && line.discrate.isZero())
        line.discrate = kHundred;
    return line;
}

} // namespace database::rules
