// The counter windows' line cells refused when their value would leave a figure wider than its field: the totals
// the lines give the header, or the warehouse and counter stock a line's quantity moves. Told at the cell, as the
// sales and purchase windows tell it, not by a save that fails.

#include "consignment/counterwindow.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/xbrowse.h"

using namespace Qt::StringLiterals;

namespace consignment {

std::vector<documents::HeaderFigure> CounterWindow::lineFigures(engine::ViewCursor &, engine::ViewCursor &lines)
{
    const LineTotals t = shownTotals(lines);
    auto caption = [this](const QString &field) {
        for (const FigureBox &f : std::as_const(m_figures))
            if (f.field == field)
                return f.box->caption();
        return field;
    };
    return {{u"tamount"_s, caption(u"tamount"_s), t.tamount}, {u"totqty"_s, caption(u"totqty"_s), t.totqty}};
}

QString CounterWindow::lineRefusal(int column)
{
    const QList<framework::CursorModel::Column> &columns = m_grid->model()->columns();
    const QString field = column >= 0 && column < columns.size() ? columns.at(column).field : QString();
    if (field != u"tradeqty"_s && field != u"saleprice2"_s && field != u"saleprice"_s && field != u"discrate"_s)
        return QString();
    engine::ViewCursor *h = session()->viewCursor(m_kind.header);
    engine::ViewCursor *d = session()->viewCursor(m_kind.lines);
    if (!h || h->eof() || !d)
        return QString();
    const int keep = d->position();
    const QString totals = documents::headerFigureRefusal(*h, lineFigures(*h, *d));
    if (keep >= 0)
        d->goPosition(keep);
    if (!totals.isEmpty() || field != u"tradeqty"_s)
        return totals;
    // The kind's own steps: the viewed version stamps the header's warehouse and customer into the lines, so a
    // line not yet saved moves where the save will move it.
    const framework::DocumentViews views = m_toolbar->views();
    return documents::stockMoveRefusal(views, kindRules(views));
}

} // namespace consignment
