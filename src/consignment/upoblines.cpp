// The counter return window's line grid: goods, quantity and the three prices of each line, the line remark and
// the hidden colour-by-size button.

#include "consignment/upob.h"

#include "consignment/colourbysize.h"
#include "consignment/goodshow.h"
#include "consignment/linedialogs.h"
#include "consignment/upobrules.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/headerboxes.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <QContextMenuEvent>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

namespace {

const QString kLines = kReturnLines.toString();

} // namespace

void upob::buildGrid()
{
    makeLineGrid();
    QList<framework::CursorModel::Column> columns = leadingColumns(u"rem1"_s);
    columns << framework::CursorModel::Column{u"tradeqty"_s, u"數量"_s, true, 90};
    columns << priceColumns();
    columns << framework::CursorModel::Column{u"rem1"_s, u"備註"_s, true, 140};
    m_grid->setColumns(columns);
    m_grid->setPbrowmark(u"10000111101"_s);
    // The quantity mask is a digit wider than the placement's.
    setLineMasks(m_qtyDecimals == 0 ? QString(13, u'9') : runtime::getimk(14, QString::number(m_qtyDecimals)));
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] {
        if (framework::acceptsInput(pcondflag()))
            recomputeTotals();
    });
    for (int c : {ColGroup, ColColor, ColSize})
        m_grid->grid1()->setColumnHidden(c, true);
    // Enter in the remark cell moves to the goods code of the next line (below the last, a new line).
    wireLineGrid();

    // The colour-by-size entry: hidden in this window, as the site's adjustment program may show it.
    m_colourBySize = colourBySizeButton(m_grid, [this] { colourBySize(); });
}

LineTotals upob::shownTotals(engine::ViewCursor &lines)
{
    // While the lines are entered every line counts, a line without goods too, until the save drops it.
    return lineTotals(lines, m_amountDecimals, [](engine::ViewCursor &) { return true; });
}

void upob::colourBySize()
{
    engine::ViewCursor *lines = session()->viewCursor(kLines);
    engine::ViewCursor *header = session()->viewCursor(m_kind.header);
    if (!lines || !header || header->eof() || !framework::acceptsInput(pcondflag()))
        return;
    // A line the matrix appends carries its goods and quantity; its discount is 100 with 3/90 "1", else 0 until
    // the price rule fills it.
    const Decimal discount = Decimal::fromInt(runtime::getNmark(u'3', 90, 1) == u"1"_s ? 100 : 0);
    enterColoursBySize(
        this, *lines, [discount](engine::Cursor &l) { l.setValue(u"discrate"_s, QVariant::fromValue(discount)); },
        [this, lines, header] {
            int n = 0;
            for (bool more = lines->first(); more && !lines->eof(); more = lines->next()) {
                priceLine(*lines, header->text(u"ctmno"_s));
                lines->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
            }
            zeroDiscountsWhole();
        });
    lines->first();
    recomputeTotals();
    m_grid->model()->reload();
}

} // namespace consignment
