/*
 * Works out amount, tax and cost of a sale or sales return from its line view and writes them into
 * the views for the save. saleFigures only reads: it gathers the lines that count, orders them and
 * passes them to the tax and cost rules. prepareSale first drops the unusable lines, then calls
 * saleFigures and stores its results, so what it writes comes from the same calculation. The two
 * are tied together by index: entry i of the positions and entry i of the tax amounts belong to
 * the same line.
 */
#include "documents/salefigures.h"

#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/cursor.h"
#include "engine/session.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace documents {

SaleFigures saleFigures(engine::ViewCursor &d, const SalePreparation &how)
{
    SaleFigures out;
    // The walk below moves the view's current line, so its position is kept here and restored once
    // the figures are read.
    const int keep = d.position();
    struct Line
    {
        int position;
        Decimal lineNo, tradeqty, saleprice, cost;
    };
    std::vector<Line> lines;
    // The lines' positions counted along the walk and their figures read there: asking the view for a line's
    // position, or going back to it, would count the lines before it.
    bool more = d.first();
    for (int position = more ? d.position() : -1; more; more = d.next(), ++position)
        if (!d.text(u"goodno"_s).trimmed().isEmpty() && !d.number(u"tradeqty"_s).isZero() &&
            !(how.returnLines && d.number(u"line_no"_s).isZero()))
            lines.push_back({position, d.number(u"line_no"_s), d.number(u"tradeqty"_s), d.number(u"saleprice"_s),
                             d.number(u"cost"_s)});
    if (!how.returnLines)
        std::stable_sort(lines.begin(), lines.end(),
                         [](const Line &a, const Line &b) { return Decimal::compare(a.lineNo, b.lineNo) < 0; });
    std::vector<rules::TaxLine> taxLines;
    std::vector<rules::CostLine> costLines;
    // The three lists grow in step, which keeps each result of the tax rule matched to its line's
    // position.
    for (const Line &l : lines) {
        out.positions.push_back(l.position);
        taxLines.push_back({l.tradeqty, l.saleprice});
        costLines.push_back({l.tradeqty, l.saleprice, l.cost});
    }
    // The current line as before: the one kept, else the last of the figures' order.
    if (keep >= 0)
        d.goPosition(keep);
    else if (!lines.empty())
        d.goPosition(lines.back().position);
    rules::TaxInput in;
    in.taxmark = how.taxmark;
    in.rate = how.rate;
    in.amountDecimals = how.amountDecimals;
    in.typedTax = how.typedTax;
    out.tax = rules::computeTax(in, taxLines);
    // Needs the amount computed by the tax rule, so it has to follow computeTax.
    out.cost = rules::costTotals(costLines, out.tax.amount, how.amountDecimals);
    return out;
}

PreparedDocument prepareSale(engine::DataSession &session, const QString &headerAlias, const QString &itemAlias,
                             const SalePreparation &how)
{
    engine::ViewCursor *h = session.viewCursor(headerAlias);
    engine::ViewCursor *d = session.viewCursor(itemAlias);
    if (!h || !d || h->eof())
        return {};
    // Lines without goods or quantity go; the rest keep their place by line number.
    dropLines(*d, [](engine::ViewCursor &l) { return hasNoGoods(l) || l.number(u"tradeqty"_s).isZero(); });
    // Has to come after the drop: positions taken earlier would point at other lines once some are
    // gone.
    const SaleFigures f = saleFigures(*d, how);
    const QVariant date = h->value(u"tradedate"_s);
    const QVariant ctmno = h->value(u"ctmno"_s);
    const QVariant curtype = h->value(u"curtype"_s);
    const QVariant exrate = h->value(u"exrate"_s);
    FieldWrites w;
    int n = 0;
    for (size_t i = 0; i < f.positions.size(); ++i) {
        d->goPosition(f.positions[i]);
        // Numbers follow the order of the figures, not the grid: lines numbered 5, 2, 9 become 2,
        // 1, 3.
        w.set(*d, u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
        w.set(*d, u"tradedate"_s, date);
        w.set(*d, u"ctmno"_s, ctmno);
        w.set(*d, u"curtype"_s, curtype);
        w.set(*d, u"exrate"_s, exrate);
        // A line for which the tax rule returned no entry gets 0.
        w.set(*d, u"taxamt"_s, QVariant::fromValue(i < f.tax.taxamt.size() ? f.tax.taxamt[i] : Decimal()));
        w.set(*d, u"taxrate"_s, QVariant::fromValue(how.rate));
    }
    d->first();
    w.set(*h, u"costamt"_s, QVariant::fromValue(f.cost.totcost));
    w.set(*h, u"amount"_s, QVariant::fromValue(f.tax.amount));
    w.set(*h, u"tax"_s, QVariant::fromValue(f.tax.tax));
    w.set(*h, u"tamount"_s, QVariant::fromValue(f.tax.tamount));
    w.set(*h, u"tax2"_s, QVariant::fromValue(f.tax.tax2));
    // The count goes up for each line walked, even after a field has refused its value, so it
    // alone does not tell that the writes succeeded.
    return {n, w.refused()};
}

} // namespace documents
