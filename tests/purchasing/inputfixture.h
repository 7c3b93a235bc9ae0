#pragma once

// Fixture of the purchase window's tests: the purchasing windows' data; the purchase window opened from the main
// menu, a purchase begun and its lines typed by keys.

#include "purchasingwindowfixture.h"

#include "purchasing/input.h"

namespace inputtest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using purchasing::input;
using purchasingwindow::shown;
namespace detail = database::rules::detail;

using testsupport::enter;
using testsupport::plainNumber;

class InputTest : public purchasingwindow::PurchasingWindowTest
{
protected:
    input *openInput() { return openWindow<input>(u"進貨資料管理系統"_s); }
    // A new purchase of supplier S1 into `stno` begun by keys: New, Enter from the date to the supplier, the
    // warehouse.
    void beginPurchase(input *w, const QString &stno)
    {
        testsupport::alt('A');
        ASSERT_EQ(w->pcondflag(), framework::CondAdding);
        ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
        ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        enter(u"S1"_s);
        ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
        enter(stno);
    }
    // Types a line's goods code, quantity and price (none when empty) into row `row`; a row below the last is
    // reached as the clerk does, by Enter in the last line's total.
    static void typeLine(input *w, int row, const QString &goods, const QString &qty, const QString &price)
    {
        framework::sgrid *grid = w->lineGrid()->grid1();
        const int rows = w->lineGrid()->model()->rowCount();
        if (row > 0 && row >= rows) {
            testsupport::clickCell(grid, rows - 1, input::ColTotal);
            testsupport::key(Qt::Key_Return);
            ASSERT_EQ(w->lineGrid()->model()->rowCount(), rows + 1);
            ASSERT_EQ(grid->currentIndex().column(), int(input::ColGoodno));
        } else {
            testsupport::clickCell(grid, row, input::ColGoodno);
        }
        enter(goods);
        testsupport::clickCell(grid, row, input::ColQty);
        enter(qty);
        if (!price.isEmpty()) {
            testsupport::clickCell(grid, row, input::ColPrice);
            enter(price);
        }
    }
};

} // namespace inputtest
