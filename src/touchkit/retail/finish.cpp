/*
 * Closes a touch: it totals the sale, works out its tax, writes it back through the touch's
 * TouchSide and only then shows the result on the host, the second screen and the pole display.
 * All of it works on the one Touch, whose sale and boxes feed the totals and whose profile decides
 * which steps run. The order matters: the tax amounts must be in the sale before the write, and
 * the displays must not show a sale the host refused. So a failed read of the tax flags or a
 * refused write ends the touch before anything is displayed.
 */
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "touchkit/display/secondscreen.h"
#include "touchkit/retail/touchstate.h"
#include "touchkit/totals/ordertotals.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

// Steps 18 … 25: the sale written back, its totals and tax, the second screen, the line on the host, the pole
// display and the edit hook.
namespace touchkit::retail::detail {

namespace {

// A mark counts as on only when its one character is exactly "1"; a blank or any other character
// is off.
bool on(QChar key, int pos)
{
    return runtime::getNmark(key, pos, 1) == u"1"_s;
}

// The tax base and the pole display both take a line's amount from here, so they agree on its
// decimals.
Decimal lineAmount(const SaleLine &l)
{
    return database::rules::lineAmount(l.tradeqty, l.saleprice, runtime::amountDecimals());
}

ScreenLine screenLine(const SaleLine &l)
{
    ScreenLine s;
    s.goodname2 = l.goodname2;
    s.okind = l.okind;
    s.gnote2 = l.gnote2;
    s.rem = l.rem;
    s.tradeqty = l.tradeqty;
    s.saleprice = l.saleprice;
    s.prtmark = l.prtmark;
    s.pkno = l.pkno;
    s.bpkno = l.bpkno;
    return s;
}

// The taxable and zero-rated amounts of the sale by its goods' tax flags; nullopt when they cannot be read.
std::optional<std::pair<Decimal, Decimal>> taxBase(Touch &t, const std::vector<const SaleLine *> &lines)
{
    // One code goes in per line, repeats included, because the answer is read by the line's index
    // below; dropping duplicates here would pair lines with the wrong flags.
    QStringList codes;
    for (const SaleLine *l : lines)
        codes << l->goodno;
    QString error;
    const auto flags = t.data().taxFlags(codes, &error);
    if (!flags) {
        // The server-only tile words its channel failure here in full-width marks.
        if (t.profile.serverOnly && error == TouchData::serverFailureMessage())
            runtime::msgbox(u"S 通道無法建立，請重新進入系統。"_s);
        else
            queryFailed(error);
        return std::nullopt;
    }
    const int ad = runtime::amountDecimals();
    Decimal taxable, zero;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TaxFlags &f = (*flags)[i];
        const Decimal amount = lineAmount(*lines[i]);
        // The flags are tested independently, so one line can count in several sums. With quantity
        // 2, price 50 and stax 3, a line with notaxmk 0, staxmk 1 and shmark 0 adds 100 and takes
        // off 6, leaving 94 taxable; with zmark 1 as well, its full 100 also goes into the
        // zero-rated sum.
        if (f.notaxmk == 0)
            taxable += amount;
        if (f.staxmk == 1 && f.shmark == 0)
            taxable -= lines[i]->tradeqty.multiplied(f.stax, ad);
        if (f.zmark == 1)
            zero += amount;
    }
    return std::pair{taxable, zero};
}

// A fixed choice brings its own width, 30 or 20; otherwise width, layout and language come from
// the marks at the profile's positions. With nullopt the caller leaves the pole display alone.
std::optional<pole::Layout> poleLayout(const Profile &p, int *width)
{
    if (p.pole == PoleChoice::Fixed) {
        const bool chinese = p.poleFixed.on();
        *width = chinese ? 30 : 20;
        return chinese ? pole::Layout::C2 : pole::Layout::E1;
    }
    // Blank or non-numeric text converts to 0 and so falls back to 30, as a negative number does.
    const int w = runtime::getNmark(u'6', p.poleWidthPos, 2).trimmed().toInt();
    *width = w > 0 ? w : 30;
    const QString layout = runtime::getNmark(u'6', p.poleLayoutPos, 1);
    const bool chinese = runtime::getNmark(u'6', p.poleLanguagePos, 1) == u"0"_s;
    static const pole::Layout zh[] = {pole::Layout::C1, pole::Layout::C2, pole::Layout::C3};
    static const pole::Layout en[] = {pole::Layout::E1, pole::Layout::E2, pole::Layout::E3};
    // Layout "1" picks the second entry: C2 when the language mark is "0", E2 otherwise. An
    // unknown character gives -1 and no layout.
    const int n = layout == u"0"_s ? 0 : layout == u"1"_s ? 1 : layout == u"2"_s ? 2 : -1;
    if (n < 0)
        return std::nullopt;
    return chinese ? zh[n] : en[n];
}

} // namespace

// Called with afterProcesses set, it does all the same work except the edit hook at the end.
void finish(Touch &t, bool afterProcesses)
{
    const Profile &p = t.profile;
    const int qd = runtime::quantityDecimals(), ad = runtime::amountDecimals();
    std::vector<const SaleLine *> lines;
    for (const SaleLine &l : t.sale.lines)
        if (!l.removed)
            lines.push_back(&l);

    // Step 18: the count and the quantity (or the points); the amount, the "折" sum and the tax below by the kit's
    // one totals routine, over every line whatever tile wrote it.
    t.ran(Step::Totals);
    Shown shown;
    shown.lineCount = int(lines.size());
    const QString word = t.attachedWord();
    totals::TotalsInput in;
    in.taxKind = t.boxes.taxKind;
    in.hostTax = t.boxes.tax;
    in.storedRate = t.sale.taxrate;
    in.amountDecimals = ad;
    for (const SaleLine *l : lines) {
        // A points tile counts points, so 3 units at 20 points show 60. Elsewhere an attached line
        // may be left out of the quantity, but it still goes into the totals input and the line
        // count.
        if (p.points)
            shown.quantity += l->tradeqty.multiplied(l->pointqty, qd);
        else if (!(p.quantitySkipsAttached && l->okind.trimmed() == word))
            shown.quantity += l->tradeqty;
        in.lines.push_back({l->tradeqty, l->saleprice, l->okind});
    }
    shown.quantity = shown.quantity.round(qd);

    // Step 20: the base by the tile's switch (the whole amount without it); step 21: the tax on it.
    const Decimal amount = totals::compute(in).amount;
    // Without the tax base switch the whole amount is taxable and nothing is zero-rated. The first
    // compute serves only to get this amount; the second one runs after the tax base may have been
    // set.
    Decimal taxable = amount, zero;
    if (p.has(Step::TaxBase))
        t.ran(Step::TaxBase);
    if (p.has(Step::TaxBase) && p.taxBase.on()) {
        const auto base = taxBase(t, lines);
        if (!base)
            return;
        std::tie(taxable, zero) = *base;
        // The header keeps both sums while the tax is taken on their difference: 500 taxable with
        // 100 zero-rated gives a base of 400.
        in.taxBase = taxable - zero;
    }
    if (p.has(Step::TaxBase)) {
        t.sale.taxamount = taxable;
        t.sale.taxamount0 = zero;
    }
    t.ran(Step::Tax);
    const totals::Totals sums = totals::compute(in);
    shown.amount = sums.amount;
    shown.discount = sums.discount;
    shown.tax = sums.tax;
    shown.total = sums.total;

    // Kept apart from shown.current: when the touch has no line of its own, the last line becomes
    // current, but touched stays -1 so that no old line is added again to the second screen.
    const int touched = t.touchLine() ? t.line : -1;
    shown.current = touched >= 0 ? touched : t.sale.lastIndex();
    if (!t.side.writeSale(t.sale, shown.current))
        return;
    t.result.written = true;

    // Taken after the write, because writeSale gets the sale by non-const reference and a pointer
    // into its lines might not outlast a change to them.
    const SaleLine *current = shown.current >= 0 ? &t.sale.lines[size_t(shown.current)] : nullptr;
    QString name;
    if (current) {
        QString error;
        const auto names = t.data().goodsNames({current->goodno}, &error);
        // A failed lookup or an empty name falls back to the name held on the line, without a
        // message.
        name = names && !names->isEmpty() && !names->front().isEmpty() ? names->front() : current->goodname2;
    }

    // Step 19 and 22: the second screen.
    const bool screen = on(u'6', 208);
    if (screen && p.has(Step::ListRow)) {
        t.ran(Step::ListRow);
        if (on(u'6', 308) && touched >= 0) {
            SecondScreen s(t.side.secondScreenFile(), true);
            s.addLine(screenLine(t.sale.lines[size_t(touched)]));
        }
    }
    if (screen && p.has(Step::Summary)) {
        t.ran(Step::Summary);
        SecondScreen s(t.side.secondScreenFile(), false);
        ScreenSummary summary;
        if (current) {
            summary = summaryOf({name, {}, current->tradeqty, current->saleprice}, shown.lineCount, shown.amount,
                                shown.tax, qd, runtime::priceDecimals(), ad);
        } else {
            // With no line left there is nothing to describe, so only the count and the total are
            // filled in.
            summary.itemcount = shown.lineCount;
            summary.tamount = shown.total;
        }
        summary.line3.clear();
        s.writeSummary(summary);
    }

    // Step 23.
    t.ran(Step::ShowLine);
    if (current) {
        // Only the host's box gets the shortened name; the summary and the pole values take it
        // whole.
        shown.name = engine::big5::cut(name, 12);
        shown.lineNo = current->lineNo;
        shown.lineQty = current->tradeqty;
    }
    t.side.show(shown);

    // Step 24.
    if (p.poleOn.on()) {
        int width = 30;
        if (const auto layout = poleLayout(p, &width); layout && current) {
            // Recorded only when a layout was found and a line exists, so the list of steps run
            // shows whether the pole display was really called.
            t.ran(Step::Pole);
            pole::Values v;
            v.name = name;
            v.quantity = current->tradeqty;
            v.amount = lineAmount(*current);
            v.total = shown.total;
            v.width = width;
            v.quantityDecimals = qd;
            v.amountDecimals = ad;
            t.side.pole(*layout, v);
        }
    }

    // Step 25.
    if (p.editHook.on() && !afterProcesses) {
        t.ran(Step::EditHook);
        t.side.editLine();
    }
}

} // namespace touchkit::retail::detail
