#pragma once

#include "engine/decimal.h"
#include "touchkit/tables/touchdata.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// The retail goods click's rules over values, widget-free and without tables: the stop-sale period, the composite
// barcode split, the price by price mode, the quantity-break price, and the lowest price with the time-limited
// promotion's price.
namespace touchkit::retail {

// Whether a stop-sale row stops the sale on `today`: gmark 0 and besdate ≤ today ≤ eesdate, an empty besdate
// earlier than every day, an empty eesdate never stopping.
bool stopsSale(const EndSaleRow &row, const QDate &today);
// "S 此商品目前於" besdate "~" eesdate "停賣狀態,請選擇其它商品", the dates in the system's date format.
QString stopSaleText(const EndSaleRow &row);

// Where a composite barcode holds its parts (each from 1; a start of 0, blank or "00", gives an empty part).
struct SplitPositions
{
    int goodsFrom = 0, goodsLength = 0, priceFrom = 0, priceLength = 0, remarkFrom = 0, remarkLength = 0;
    // 5/207 … 5/217, two characters each.
    static SplitPositions fromSettings();
};
struct BarcodeParts
{
    QString goods, remark;
    engine::Decimal price; // the digits as a whole number, no decimal point implied; 0 for an empty part
};
BarcodeParts splitBarcode(const QString &code, const SplitPositions &at);

// What prices a goods line for a touch.
struct PriceInput
{
    QString mode;     // the price mode's setting ("0" … "4")
    int lastMode = 4; // the highest mode the tile knows
    int level = 0;    // the dealer level
    int levels = 9;   // levels that have a price (1 … levels)
    engine::Decimal listprice;
    std::vector<engine::Decimal> levelPrices; // listprice1 … listprice9
    QString kindno;
    engine::Decimal goodsRate = engine::Decimal::fromInt(1), customerRate = engine::Decimal::fromInt(1);
    bool discountItems = true;                   // a negative "折扣" kind price stands
    std::optional<engine::Decimal> barcodePrice; // the split found the goods
    std::optional<PriceListRow> priceList;       // the customer price list's row (mode 4)
    QDate today;
    int priceDecimals = 0;
};
struct PriceResult
{
    engine::Decimal price;
    bool preset = false; // the preset-price mark
};
// The price of step 8; a price of 0 becomes the list price. A level outside 0 … `levels` has no level price.
PriceResult priceByMode(const PriceInput &in);
// The level price: listprice for 0, listprice1 … for 1 … levels, 0 otherwise.
engine::Decimal levelPrice(const PriceInput &in);

// The quantity-break price for quantity q: the first break (1 … 10) whose maxqty is not 0 and not below q, else the
// first (10 … 1) whose maxqty is not 0 and below q, else the list price.
engine::Decimal breakPrice(const std::vector<engine::Decimal> &maxqty, const std::vector<engine::Decimal> &mprice,
                           const engine::Decimal &q, const engine::Decimal &listprice);

// A goods line's prices as the lowest price and the time-limited promotion leave them.
struct PromotedLine
{
    engine::Decimal saleprice2, saleprice;
    QString okind;
};
// The lowest price: a saleprice2 below limitprice raised to it.
void holdLowestPrice(PromotedLine &line, const engine::Decimal &limitprice);
// The promotion's price from the row (promprice, else saleprice2 × promdis ÷ 100 at the price decimals); nullopt
// when both are 0.
std::optional<engine::Decimal> promotionPrice(const engine::Decimal &promprice, const engine::Decimal &promdis,
                                              const engine::Decimal &saleprice2, int priceDecimals);
// Applies a promotion price: without the preset mark it stands ("促"); with it, it competes with the preset price and
// the lowest price.
void applyPromotion(PromotedLine &line, const engine::Decimal &price, bool preset, const engine::Decimal &limitprice);

} // namespace touchkit::retail
