#include "sales/salebarcode.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "runtime/settings.h"
#include "sales/salelines.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace sales {

std::optional<QString> scannedGoods(engine::Database &db, const QString &scanned)
{
    const QString text = scanned.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    auto first = [&db, &text](const QString &where, int width) -> std::optional<QString> {
        // A text wider than the field is no code or barcode on file, never the one its first bytes name.
        const std::optional<QString> key = engine::big5::fittedKey(text, width);
        if (!key)
            return std::nullopt;
        const auto rows = detail::selectRows(db, u"GOODS"_s, {u"goodno"_s}, where, {*key}, nullptr);
        if (!rows || rows->empty())
            return std::nullopt;
        return detail::trimmed(rows->front().at(0));
    };
    if (std::optional<QString> byCode = first(u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, 20))
        return byCode;
    return first(u"WHERE gbarcode = ? ORDER BY goodno, recno LIMIT 1"_s, 25);
}

std::optional<ScannedLine> scannedLine(engine::Database &db, const QString &mode, const QString &goodno,
                                       const QString &ctmno)
{
    const std::optional<GoodsFacts> goods = goodsFacts(db, goodno);
    if (!goods)
        return std::nullopt;
    ScannedLine line;
    line.goodno = goods->goodno;
    const QString m = mode.left(1);
    if (m == u"0"_s) {
        line.saleprice = goods->listprice;
    } else if (m == u"1"_s) {
        line.saleprice = latestSalePrice(db, goodno, ctmno).value_or(goods->listprice);
    } else if (m == u"2"_s) {
        const int level = dealerLevel(db, ctmno);
        line.saleprice = level >= 0 && level <= 5 ? goods->levelPrice[level] : Decimal();
    }
    line.cost = runtime::getmark(328, 1) == u"0"_s ? goods->scost : goods->cost;
    return line;
}

} // namespace sales
