/*
 * Prices and costs one scanned goods code from the stored goods and customer records, returning
 * nothing when the goods are not found.
 */
#include "sales/salebarcode.h"

#include "database/rules/tablerows.h"
#include "runtime/settings.h"
#include "sales/salelines.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace sales {

std::optional<ScannedLine> scannedLine(engine::Database &db, const QString &mode, const QString &goodno,
                                       const QString &ctmno)
{
    const std::optional<GoodsFacts> goods = goodsFacts(db, goodno);
    if (!goods)
        return std::nullopt;
    ScannedLine line;
    line.goodno = goods->goodno;
    // Only the first character of the mode decides; an empty mode matches no branch and leaves the
    // price as constructed.
    const QString m = mode.left(1);
    if (m == u"0"_s) {
        line.saleprice = goods->listprice;
    } else if (m == u"1"_s) {
        line.saleprice = latestSalePrice(db, goodno, ctmno).value_or(goods->listprice);
    } else if (m == u"2"_s) {
        const int level = dealerLevel(db, ctmno);
        // The range test runs first, so levelPrice is never indexed outside 0 to 5.
        line.saleprice = level >= 0 && level <= 5 ? goods->levelPrice[level] : Decimal();
    }
    line.cost = runtime::getmark(328, 1) == u"0"_s ? goods->scost : goods->cost;
    return line;
}

} // namespace sales
