#pragma once

#include "engine/database.h"
#include "engine/decimal.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace database::rules {

// The default prices of a new consignment line (a placement, a counter return, an imported consignment-sale
// line): its list price ("標準售價", saleprice), discount in percent of it ("折數%", discrate, 100 = none) and unit
// price ("單價", saleprice2), chosen by one of nine options ("0" 客戶折數, "1" 標準售價, "2" 最近售價(自動算折數),
// "3" 盤商價, "4" 客戶折數+盤商價, "5" 盤商折數, "6" 貨品折數, "7" 貨品折數+盤商價, "8" 客戶庫存檔折數). Only
// prices still 0 are filled, so changing a line's goods keeps prices already there.

// The settings the rule reads once for a window.
struct ConsignmentPriceRule
{
    QChar option;                   // "0" … "8"; any other fills nothing
    int priceDecimals = 0;          // getmark(251,1)
    bool dealerPrices = false;      // goods carry dealer prices listprice1 … listprice5 (getmark(274,1) not "0")
    bool zeroDiscountWhole = false; // a discount left at 0 becomes 100 (the first character of getNmark('3',90,1) "0")
    // Where the latest price of option "2" comes from: the placement lines (CABITEM by datadate), or, for a
    // consignment sale's typed line, the consignment-sale lines (UPOITEM by tradedate).
    bool latestFromSales = false;
    // Options "0" and "6" with no customer or goods discount fill the discount as 100 too, not only the unit
    // price at the whole list price (the counter count's rule).
    bool wholeMissingDiscount = false;

    // The rule of a document kind: the option at `position` of the eighth settings string (370 placements, 371
    // counter returns, 372 consignment sales), the rest from the positions above.
    static ConsignmentPriceRule fromSettings(int position);
};

// What the prices come from, looked up for the header's customer and the line's goods (each 0 when missing).
struct ConsignmentPriceFacts
{
    engine::Decimal customerDiscount; // CTM.discrate
    int dealerLevel = 0;              // CTM.outside
    engine::Decimal listPrice;        // GOODS.listprice
    engine::Decimal goodsDiscount;    // GOODS.discrate
    engine::Decimal dealerPrice;      // dealerPrice() of the goods for the level
    engine::Decimal latestPrice;      // saleprice2 of the latest stored placement (or sale) line of the pair; read
                                      // for option "2" alone, the one option that takes it (0 for the others)
    engine::Decimal counterDiscount;  // CGOODS.discrate of this customer and goods
};

struct ConsignmentLinePrices
{
    engine::Decimal saleprice;
    engine::Decimal discrate;
    engine::Decimal saleprice2;
};

// The price a dealer level pays for a goods: the list price when goods carry no dealer prices or the level is 0,
// listprice1 … listprice5 for levels 1 to 5, 0 for any other level.
engine::Decimal dealerPrice(bool dealerPrices, int level, const engine::Decimal &listprice,
                            const engine::Decimal (&levelPrices)[5]);

// Looks the facts up in CTM, GOODS, CGOODS and CABITEM (the first row of each code in file order; the latest
// placement line by date, then the one stored last); a code wider than its field is not on file, never the code its
// first bytes name. nullopt with `error` when a table cannot be read.
std::optional<ConsignmentPriceFacts> consignmentPriceFacts(engine::Database &db, const ConsignmentPriceRule &rule,
                                                           const QString &ctmno, const QString &goodno,
                                                           QString *error = nullptr);

// Fields read beside the facts from the same first rows of GOODS and CGOODS (a counter count's costs and book
// quantity), so that a caller needing more of those rows reads each table once; `goods` and `counter` of the rows
// read hold, per goods in the order given, the values of those fields, empty when the goods or the pair has no row.
struct ConsignmentRowFields
{
    QStringList goods, counter;
};
struct ConsignmentRowValues
{
    std::vector<QVariantList> goods, counter;
};

// The same for many goods of one customer (an import's), in the order given, all of them read together: each code
// compared whole, so a code wider than the goods code field is on no row and has the customer's facts alone. The
// counter's rows are read for option "8" alone, the one option that takes their discount, or when `alsoRead` names
// fields of them; otherwise every counterDiscount is 0.
std::optional<std::vector<ConsignmentPriceFacts>>
consignmentPriceFactsOfEach(engine::Database &db, const ConsignmentPriceRule &rule, const QString &ctmno,
                            const QStringList &goodnos, QString *error = nullptr,
                            const ConsignmentRowFields &alsoRead = {}, ConsignmentRowValues *alsoValues = nullptr);

// The line's prices once its goods code is entered: a zero list price takes the goods' list price (never the
// dealer price); then the option fills the discount and unit price that are 0 (options "2" and "3", and "4" and
// "7" where they fall back to "3", rewrite the discount whenever they fill the unit price: the unit price over
// the list price, rounded to the price decimals, times 100, or 0 without a list price). A unit price worked out
// from the list price and a percentage is rounded to the price decimals; the latest and the dealer price are
// taken as they are. Last, with zeroDiscountWhole a discount still 0 becomes 100.
ConsignmentLinePrices consignmentPrices(const ConsignmentPriceRule &rule, const ConsignmentPriceFacts &facts,
                                        ConsignmentLinePrices line);

} // namespace database::rules
