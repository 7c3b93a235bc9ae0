/*
 * Turns one touch on the points tile into at most one new sale line. The boxes and the sale are
 * read through the TouchSide into a detail::Touch, the goods are looked up and checked, and the
 * line goes through detail::appendLine before detail::finish ends the touch. An empty code, an
 * unreadable sale, a failed query or stopped goods return before finish, while unknown goods show
 * a message and still reach it.
 */
#include "engine/big5.h"
#include "runtime/msgbox.h"
#include "touchkit/retail/touchstate.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit::retail {

TouchResult runPointsClick(TouchSide &side, const QString &pgoodno)
{
    detail::Touch t(thobjmpProfile(), side);
    t.tileCode = pgoodno.trimmed();
    if (t.tileCode.isEmpty())
        return t.result;
    t.ran(Step::TileCode);
    t.boxes = side.boxes();
    std::optional<Sale> sale = side.readSale();
    if (!sale)
        return t.result;
    t.sale = std::move(*sale);
    QString error;
    // By the goods code only: a barcode names no goods here.
    auto goods = t.data().goods(t.tileCode, &error);
    if (!goods && !error.isEmpty()) {
        queryFailed(error);
        return t.result;
    }
    // Goods whose own code differs from the tile's count as not found; trailing blanks on either
    // side make no difference.
    if (goods && engine::big5::rtrim(goods->goodno) != engine::big5::rtrim(t.tileCode))
        goods.reset();
    if (goods && goods->stopmark == Decimal::fromInt(1)) {
        runtime::msgbox(u"S 此品項目前停用狀態,請選擇其它品項"_s);
        return t.result;
    }
    t.ran(Step::NextLine);
    t.largestLine = t.sale.largestLineNo();
    t.ran(Step::GoodsLookup);
    t.ran(Step::GoodsRecord);
    if (!goods) {
        runtime::msgbox(u"S 無此貨品,請重新輸入"_s);
    } else {
        t.ran(Step::Price);
        t.ran(Step::NewLine);
        SaleLine l;
        l.lineNo = t.largestLine + Decimal::fromInt(1);
        l.goodno = goods->goodno;
        l.goodname2 = goods->goodname;
        l.saleprice = goods->listprice;
        l.saleprice2 = goods->listprice;
        l.cost = t.profile.standardCost.on() ? goods->scost : goods->cost;
        // With a pointqty of 50, pointtype 1 gives 0, pointtype 3 gives -50 and other types give
        // 50.
        l.pointqty = goods->pointtype == 1 ? Decimal() : goods->pointtype == 3 ? -goods->pointqty : goods->pointqty;
        t.line = detail::appendLine(t, std::move(l));
    }
    detail::finish(t, false);
    return t.result;
}

} // namespace touchkit::retail
