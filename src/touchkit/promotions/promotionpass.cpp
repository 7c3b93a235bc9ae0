/*
 * Carries a freshly written dish line through five kinds of promotion in a fixed order and reports
 * what was refused. PromotionPass finds the order's cursor and hands it to a Run that lives for
 * one pass; Run reads and writes the order through OrderLines, decides by the functions of
 * promotionrules and puts offers to the guest through the pickers. The steps affect each other
 * through the order itself: a kind mark or gnote15 written by one changes what the next one
 * counts. They also share one row pointer, so the dish line is sought again before it is touched.
 */
#include "touchkit/promotions/promotionpass.h"

#include "database/rules/tax.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "touchkit/display/secondscreen.h"
#include "touchkit/host/tshost.h"
#include "touchkit/tables/touchdata.h"

#include <functional>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit::promotions {

namespace {

bool switchedOn(int position)
{
    return runtime::getNmark(u'8', position, 1) == u"1";
}

Decimal percentOf(const Decimal &value, const Decimal &percent, int decimals)
{
    return (value * percent).multiplied(Decimal(1, 2), decimals);
}

// The order's lines (opitem_v) as the pass reads and changes them: each walk goes once through the lines by the
// pointer (a read by position counts from the first line each time), reading and writing the line it stands on.
class OrderLines
{
public:
    explicit OrderLines(engine::ViewCursor &c) : m_c(c) {}

    QVariant current(const char *field) const { return m_c.value(index(field)); }
    Decimal decimal(const char *field) const { return engine::toDecimal(current(field)).value_or(Decimal()); }
    QString text(const char *field) const { return current(field).toString(); }
    // Every line in turn, the pointer on it (and put back where it stood after).
    void each(const std::function<void()> &visit)
    {
        forEachRow(m_c, [&](int) { visit(); });
    }
    // Puts the pointer on the line of that key; false when the order has none.
    bool seek(qint64 pkno)
    {
        // The walk puts the pointer back when it ends, so the match is only noted here and the
        // move made afterwards. Of two lines with the same key the first is taken.
        int found = -1;
        forEachRow(m_c, [&](int position) {
            if (found < 0 && decimal("pkno").unitsAt(0) == pkno)
                found = position;
        });
        return found >= 0 && m_c.goPosition(found);
    }
    bool set(const char *field, const QVariant &value)
    {
        QString error;
        return m_c.setValue(index(field), value, &error);
    }

    std::vector<CountedLine> counted()
    {
        std::vector<CountedLine> out;
        each([&] {
            out.push_back(
                {text("tsmno"), int(decimal("tsgno").unitsAt(0)), decimal("tradeqty"), text("okind"), text("gnote15")});
        });
        return out;
    }
    ScreenLine screenLine() const { return screenLineOf(m_c); }

private:
    int index(const char *field) const { return m_c.fieldIndex(QString::fromLatin1(field)); }
    engine::ViewCursor &m_c;
};

// One run of the pass: the dish, the clock read once, the order's lines.
class Run
{
public:
    Run(tshost &host, PromotionPickers &pickers, SecondScreen &screen, const PassDish &dish, engine::ViewCursor &lines)
        : m_host(host), m_pickers(pickers), m_screen(screen), m_dish(dish), m_lines(lines), m_now(runtime::env().now()),
          m_pd(runtime::priceDecimals()), m_qd(runtime::quantityDecimals()), m_ad(runtime::amountDecimals())
    {
    }

    // A refused sale skips the time-limited promotion, and either refusal skips the three kinds
    // after them. Once the host refuses an add-on line, m_lineRefused keeps the remaining kinds
    // from starting.
    PassResult go()
    {
        PassResult result;
        if (switchedOn(362))
            result.saleRefused = timeLimitedSale();
        if (!result.saleRefused && switchedOn(363))
            result.promotionRefused = timeLimitedPromotion();
        if (!result.refused()) {
            // The order of the steps decides the counts. A line repriced above carries "促" and no
            // longer counts towards tradeqty here, and lines that earned this add-on have gnote15
            // "Y" and count no more for the companion kind.
            if (switchedOn(364))
                quantityPromotion();
            if (!m_lineRefused && switchedOn(365))
                amountThreshold();
            if (!m_lineRefused && switchedOn(366))
                companionPromotion();
            result.lineRefused = m_lineRefused;
        }
        // The steps can leave the pointer on another line, such as an appended one, so it is put
        // back whether or not something was refused.
        m_lines.seek(m_dish.linePkno);
        return result;
    }

private:
    std::vector<PromotionRow> rowsOf(Kind kind)
    {
        return m_host.data().promotionRows(kind, m_dish.tsmno, m_dish.tsgno).value_or(std::vector<PromotionRow>{});
    }
    std::vector<PromotionRow> openRowsOf(Kind kind) { return insideWindow(rowsOf(kind), m_now); }
    // Looked up at most once in a pass, when the first row's days are tested. A look-up without an
    // answer is kept as no holiday.
    bool holiday()
    {
        if (!m_holiday)
            m_holiday = m_host.data().isHoliday(m_now.date()).value_or(false);
        return *m_holiday;
    }
    bool valid(const PromotionRow &row, Kind kind) { return validToday(row, kind, m_now.date(), holiday()); }

    // The price rule on the dish line.
    void reprice(const PriceAndDiscount &price)
    {
        // Walks and appends may have moved the pointer; without the seek the new price would land
        // on another line.
        if (!m_lines.seek(m_dish.linePkno))
            return;
        LinePrices p{m_lines.decimal("saleprice2"), m_lines.decimal("saleprice"), m_lines.text("okind")};
        // The discount works on the saleprice2 now on the line, so two kinds that both apply build
        // on each other: 100 at 90 gives 90, and a later 80 brings it to 72. Both extras are added
        // after the discount.
        if (!applyPriceRule(p, price, m_dish.oaddprice + m_dish.paddprice, m_pd))
            return;
        m_lines.set("saleprice2", QVariant::fromValue(p.saleprice2));
        m_lines.set("saleprice", QVariant::fromValue(p.saleprice));
        m_lines.set("okind", p.okind);
    }
    void refreshDishRow()
    {
        if (m_lines.seek(m_dish.linePkno))
            m_screen.refreshLine(m_lines.screenLine());
    }
    Decimal countedDish() { return countedQuantity(m_lines.counted(), m_dish.tsmno, m_dish.tsgno, m_qd); }
    // Every line of the dish earned its promotion: it counts no more.
    void markDishLines()
    {
        const QString book = m_dish.tsmno.trimmed();
        m_lines.each([&] {
            if (m_lines.text("tsmno").trimmed() == book && m_lines.decimal("tsgno").unitsAt(0) == m_dish.tsgno)
                m_lines.set("gnote15", u"Y"_s);
        });
    }
    // An add-on line in a group of its own, through the host's one line-append routine, and on the second screen's
    // list with an empty kind mark and note.
    void addOnLine(const PromotionDish &d, const QString &book, int dishKey, const Decimal &quantity,
                   const Decimal &price, bool counted)
    {
        OrderLine line;
        line.goodno = d.goodno;
        line.goodname2 = d.goodname2;
        line.okind = u"促"_s;
        line.tsmno = book;
        line.tskno = d.kpkno;
        line.tsgno = dishKey;
        line.tradeqty = quantity;
        line.saleprice = price;
        const std::optional<TouchGoods> goods = m_host.data().goods(d.goodno);
        line.cost = goods ? goods->cost : Decimal();
        // The append comes first because the writes below go to the line the pointer stands on,
        // and they rely on the host leaving it on the new one. After a refusal nothing more may be
        // written, as it would hit some other line.
        if (!m_host.appendLine(line)) {
            m_lineRefused = true;
            return;
        }
        if (counted)
            m_lines.set("gnote15", u"Y"_s);
        // This is a copy, so clearing its mark and note affects the second screen alone and leaves
        // "促" on the order line.
        ScreenLine shown = m_lines.screenLine();
        shown.okind.clear();
        shown.gnote2.clear();
        m_screen.addLine(shown);
    }
    PromotionDish dishOf(const QString &book, int key)
    {
        return m_host.data().dishByKey(book, key).value_or(PromotionDish{});
    }

    bool timeLimitedSale()
    {
        // Without rows the dish is sold as usual. The first row alone decides on the window, while
        // sizeRule() searches all the rows for the size.
        const std::vector<PromotionRow> rows = rowsOf(Kind::TimeLimitedSale);
        if (rows.empty())
            return false;
        if (!insideWindow(rows.front(), m_now))
            return true;
        reprice(sizeRule(rows, m_dish.sizeName));
        return false;
    }

    bool timeLimitedPromotion()
    {
        // Closed rows are dropped first, so a dish whose rows are all outside their window is
        // neither refused nor repriced, unlike in timeLimitedSale().
        const std::vector<PromotionRow> rows = openRowsOf(Kind::TimeLimitedPromotion);
        bool refused = false;
        if (!rows.empty()) {
            if (valid(rows.front(), Kind::TimeLimitedPromotion))
                reprice(sizeRule(rows, m_dish.sizeName));
            else
                refused = rows.front().day[9] == 1;
        }
        refreshDishRow();
        return refused;
    }

    void quantityPromotion()
    {
        const std::vector<PromotionRow> rows = openRowsOf(Kind::Quantity);
        if (rows.empty() || !valid(rows.front(), Kind::Quantity))
            return;
        const PromotionRow &p = rows.front();
        const PromotionDish addOn = dishOf(p.tsmno2, p.gpkno2);
        // Counted before markDishLines() runs, because once the flags are set the dish's lines
        // would count as 0.
        const Decimal counted = countedDish();
        if (p.tradeqty <= Decimal() || p.tradeqty > counted)
            return;
        AddOnOffer offer;
        offer.lcMgoodname2 = dishOf(m_dish.tsmno, m_dish.tsgno).goodname2;
        offer.lcRet_goodno = addOn.goodno;
        offer.lcRet_goodname = addOn.goodname2;
        offer.lnRet_listprice = addOn.listprice;
        const std::optional<TouchGoods> goods = m_host.data().goods(addOn.goodno);
        offer.lnRet_gcost = goods ? goods->cost : Decimal();
        offer.lnRet_kpkno = addOn.kpkno;
        offer.lnPromprice = p.promprice;
        offer.lnPromdis = p.promdis;
        offer.lnSelqty = p.tradeqty;
        offer.lnSelqty2 = p.tradeqty2;
        offer.lnTot_tsqty = counted;
        // With 5 counted, tradeqty 2 and tradeqty2 1 the most is 2: two full pairs, the fifth dish
        // left over.
        offer.lnMaxqty = addOnMost(counted, p.tradeqty, p.tradeqty2);
        const AddOnAnswer answer = m_pickers.getitemg(offer);
        // The most holds whatever the picker handed back.
        const Decimal quantity = std::min(answer.lnRet_gqty, offer.lnMaxqty);
        // Nothing has been written up to here, so a declined offer leaves the order as it was and
        // its dishes still count for the companion kind.
        if (answer.lnRet_ok != 1 || quantity <= Decimal())
            return;
        markDishLines();
        const Decimal price = p.promprice > Decimal() ? p.promprice : percentOf(addOn.listprice, p.promdis, m_pd);
        addOnLine(addOn, p.tsmno2, p.gpkno2, quantity, price, true);
    }

    void amountThreshold()
    {
        // Rows of another dstype are sifted out before the first one is taken, so one at the front
        // cannot hide a row of dstype 2 behind it.
        std::vector<PromotionRow> rows;
        for (const PromotionRow &r : openRowsOf(Kind::AmountThreshold))
            if (r.dstype == 2)
                rows.push_back(r);
        if (!rows.empty() && valid(rows.front(), Kind::AmountThreshold)) {
            // What the rest of the order comes to: not the void lines, not the dish's own group.
            Decimal spent;
            // Add-ons written by quantityPromotion() count here, as they stand in groups of their
            // own.
            m_lines.each([&] {
                if (m_lines.text("okind").trimmed() != u"刪" && m_lines.decimal("bpkno").unitsAt(0) != m_dish.group)
                    spent +=
                        database::rules::lineAmount(m_lines.decimal("tradeqty"), m_lines.decimal("saleprice"), m_ad);
            });
            const PromotionRow &p = rows.front();
            if (!p.setamo.isZero() && !spent.isZero() && spent >= p.setamo)
                reprice({p.promprice, p.promdis});
        }
        refreshDishRow();
    }

    void companionPromotion()
    {
        const std::vector<PromotionRow> rows = openRowsOf(Kind::Companion);
        if (rows.empty() || !valid(rows.front(), Kind::Companion))
            return;
        const PromotionRow &p = rows.front();
        if (p.tradeqty <= Decimal() || p.tradeqty > countedDish())
            return;
        std::vector<CompanionRow> offered;
        for (const PromotionRow &r : m_host.data().companionRows(p.promno).value_or(std::vector<PromotionRow>{})) {
            const PromotionDish d = dishOf(r.tsmno2, r.gpkno2);
            CompanionRow c{r, d.goodname2, d.mkdname, d.listprice, r.promprice, 0, r.tradeqty2};
            // A row without a price of its own gets one here, for the picker to show and
            // addOnLine() to write later: 60 at 50 becomes 30.
            if (c.promprice.isZero())
                c.promprice = percentOf(c.saleprice, r.promdis, m_pd);
            offered.push_back(std::move(c));
        }
        if (offered.empty())
            return;
        for (const CompanionRow &c : m_pickers.gettsmenui2(offered)) {
            if (c.chkmark != 1)
                continue;
            markDishLines();
            // The dish is read again by its key, since the picker's row has neither the goods code
            // nor the kind key that addOnLine() needs.
            PromotionDish d = dishOf(c.row.tsmno2, c.row.gpkno2);
            d.goodname2 = c.goodname2;
            addOnLine(d, c.row.tsmno2, c.row.gpkno2, c.selqty, c.promprice, false);
            if (m_lineRefused)
                return;
        }
    }

    tshost &m_host;
    PromotionPickers &m_pickers;
    SecondScreen &m_screen;
    const PassDish &m_dish;
    OrderLines m_lines;
    // One reading serves the whole pass: a window that closes while a picker stands open still
    // counts as open for the steps after it.
    const QDateTime m_now;
    const int m_pd, m_qd, m_ad;
    std::optional<bool> m_holiday;
    bool m_lineRefused = false; // the host refused an add-on line (the order was full)
};

} // namespace

PromotionPass::PromotionPass(tshost &host, PromotionPickers &pickers, SecondScreen &screen)
    : m_host(host), m_pickers(pickers), m_screen(screen)
{
}

PassResult PromotionPass::run(const PassDish &dish)
{
    engine::DataSession *session = m_host.session();
    engine::ViewCursor *lines = session ? session->viewCursor(u"opitem_v"_s) : nullptr;
    if (!lines)
        return {};
    return Run(m_host, m_pickers, m_screen, dish, *lines).go();
}

} // namespace touchkit::promotions
