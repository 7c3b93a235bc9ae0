#include "touchkit/menubook/dishorder.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "touchkit/display/secondscreen.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/promotions/promotionpass.h"
#include "touchkit/tables/touchdata.h"
#include "touchkit/totals/ordertotals.h"

#include <QAbstractButton>

#include <map>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

engine::Decimal decimalOf(const QVariant &v)
{
    return engine::toDecimal(v).value_or(engine::Decimal());
}

int decimals(const QString &digit)
{
    return qBound(0, digit.trimmed().toInt(), 9);
}

// The lines of the host's order, read by field name on the line the pointer stands on.
struct Lines
{
    engine::ViewCursor *view;
    QVariant current(const char *field) const { return view->value(view->fieldIndex(QString::fromLatin1(field))); }
    qint64 whole(const char *field) const { return decimalOf(current(field)).unitsAt(0); }
    // Puts the pointer on the first line of that key or group (by field); false when none has it.
    bool seek(const char *field, qint64 value) const
    {
        int found = -1;
        forEachRow(*view, [&](int position) {
            if (found < 0 && whole(field) == value)
                found = position;
        });
        return found >= 0 && view->goPosition(found);
    }
};

void showText(tshost &host, const char *box, const QString &text)
{
    if (auto *b = host.findChild<framework::stextbox *>(QString::fromLatin1(box)))
        b->setText(text);
}

// The host's grid of the lines brought up to date, the focus in its column (1-based) on the line the view stands on
// (the grid remembers that cell, so taking the focus does not move the view elsewhere).
void focusGrid(tshost &host, int column)
{
    auto *browse = host.findChild<framework::xbrowse *>(u"xbrowse1"_s);
    engine::ViewCursor *view = host.session()->viewCursor(u"opitem_v"_s);
    if (!browse || !view)
        return;
    const int row = view->position();
    browse->pactiverow = row + 1;
    browse->pactivecol = column;
    framework::sgrid *grid = browse->grid1();
    grid->reloadRows();
    grid->setFocus();
    if (row >= 0)
        grid->activateCell(row, column - 1);
}

// The size-and-seasoning screen's and the combo screen's names on this station.
QString screenName(bool mobile, int n)
{
    return (mobile ? u"mtsbomadd%1"_s : u"tsbomadd%1"_s).arg(n);
}

} // namespace

DishTouch DishTouch::of(const gmenubtn &tile)
{
    return {tile.pgoodno, tile.pgoodname, tile.ptsmenuno, tile.pprice, tile.ptskno, tile.ptsgno};
}

engine::Decimal shownQuantity(tshost &host)
{
    engine::ViewCursor *view = host.session()->viewCursor(u"opitem_v"_s);
    if (!view)
        return {};
    const Lines lines{view};
    engine::Decimal sum;
    forEachRow(*view, [&](int) {
        const QString kind = lines.current("okind").toString().trimmed();
        const QString name = lines.current("goodname2").toString().trimmed();
        if (kind != u"折"_s && kind != u"刪"_s && name != u"服務費"_s && !name.startsWith(u'-'))
            sum += decimalOf(lines.current("tradeqty")).round(0);
    });
    return sum.round(0);
}

DishOrder::DishOrder(tshost &host, DishScreens &screens, promotions::PromotionPickers &pickers)
    : m_host(host), m_screens(screens), m_pickers(pickers)
{
}

bool DishOrder::end(DishOutcome outcome, bool result)
{
    m_outcome = outcome;
    return result;
}

bool DishOrder::touch(const DishTouch &tile)
{
    const QString name = tile.pgoodname.trimmed();
    if (name.isEmpty())
        return end(DishOutcome::Nothing, false);
    engine::ViewCursor *header = m_host.session()->viewCursor(u"outp_v"_s);
    engine::ViewCursor *view = m_host.session()->viewCursor(u"opitem_v"_s);
    if (!header || !view || header->eof()) {
        runtime::msgbox(u"W尚未開立點菜單,請先按新增"_s);
        return end(DishOutcome::Failed, false);
    }
    const Lines lines{view};
    const QString goodno = engine::big5::rtrim(tile.pgoodno.trimmed());
    const QString book = TouchData::padBook(tile.ptsmenuno);
    const int kind = tile.ptskno, dish = tile.ptsgno;
    QString customer;
    if (auto *box = m_host.findChild<framework::fgetkey *>(u"fgetkey2"_s))
        customer = box->value().trimmed();
    const bool mobile = m_host.property("_xMobilemark").toInt() == 1;
    const runtime::PublicDecimals &decs = runtime::publicDecimals();
    const int priceDecimals = decimals(decs.cPridec);
    TouchData &data = m_host.data();
    QString error;
    const auto failed = [&] {
        runtime::msgbox(u"W"_s + error);
        return end(DishOutcome::Failed, false);
    };

    // The dish's flags; a stopped dish writes nothing.
    const std::optional<DishFlags> flags = data.dishFlags(book, kind, dish, &error);
    if (!flags)
        return failed();
    if (flags->stopmark == 1) {
        runtime::msgbox(u"S 此商品已停售"_s);
        return end(DishOutcome::Stopped, false);
    }
    // A dish without seasoning sets of its own takes its kind's, when the book has the kind.
    int seasonings = flags->tstqty;
    QString source = u"0"_s;
    if (seasonings == 0) {
        const std::optional<int> kindSets = data.kindSeasoningCount(book, kind, &error);
        if (!kindSets)
            return failed();
        if (*kindSets >= 0) {
            seasonings = *kindSets;
            source = u"1"_s;
        }
    }
    // The goods' list price and cost (the standard cost when 1/328 is "0"); a missing goods gives 0 and 0.
    engine::Decimal price, cost;
    const std::optional<TouchGoods> goods = data.goods(goodno, &error);
    if (!goods && !error.isEmpty())
        return failed();
    if (goods && engine::big5::rtrim(goods->goodno) == goodno) {
        price = goods->listprice;
        cost = runtime::getmark(328, 1) == u"0"_s ? goods->scost : goods->cost;
    }
    if (tile.pprice > engine::Decimal())
        price = tile.pprice;

    ChoiceScreenCall call;
    if (mobile)
        call.top = call.left = 0;
    call.dish = {book, kind, dish, source};
    ChoiceState state;
    bool confirmed = false;
    if ((flags->sizeqty > 0 || seasonings > 0) && flags->pakmark == 0) {
        if (std::optional<ChoiceState> chosen = m_screens.choose(screenName(mobile, 1), call)) {
            confirmed = true;
            state.lcSmemo = chosen->lcSmemo;
            state.lcSmemon = chosen->lcSmemon;
            state.lnSizeprice = chosen->lnSizeprice;
            state.lcOmemo = chosen->lcOmemo;
            state.lcOmemon = chosen->lcOmemon;
            state.lnOaddprice = chosen->lnOaddprice;
            if (!state.lnSizeprice.isZero())
                price = state.lnSizeprice;
        }
    }
    // The combo's items, one detail line each, in the groups' order and each group's line order.
    std::vector<OrderLine> details;
    if (flags->pakmark == 1 && flags->pakqty > 0) {
        call.dish.source = u"0"_s;
        if (std::optional<ChoiceState> chosen = m_screens.choose(screenName(mobile, 2), call)) {
            state.lcPmemo = chosen->lcPmemo;
            state.lcPmemon = chosen->lcPmemon;
            state.lnPaddprice = chosen->lnPaddprice;
        }
        if (!state.lcPmemo.isEmpty()) {
            const auto items = data.dishChoiceItems(ChoiceKind::Combo, call.dish, &error);
            if (!items)
                return failed();
            for (const ChoiceItemRow &item : *items) {
                const QString key = choiceKey(item.gtstno, item.pkno);
                if (!ComboMemo::holds(state.lcPmemo, key))
                    continue;
                const int quantity = ComboMemo::quantity(state.lcPmemo, key);
                OrderLine d;
                d.goodno = engine::big5::rtrim(item.goodno);
                d.goodname2 = u"-"_s + item.caption.trimmed();
                d.okind = u"附"_s;
                d.pmemo = key;
                d.tradeqty = d.tradeqty2 = engine::Decimal::fromInt(quantity == 0 ? 1 : quantity);
                details.push_back(std::move(d));
            }
        }
    }
    // Nothing chosen on a dish that asks for choices and no screen confirmed: the order is given up.
    const bool asksChoices = flags->sizeqty > 0 || seasonings > 0 || flags->pakmark == 1;
    if (state.lcSmemo.isEmpty() && state.lcOmemo.isEmpty() && state.lcPmemo.isEmpty() && asksChoices && !confirmed) {
        focusGrid(m_host, 1);
        return end(DishOutcome::NotConfirmed, false);
    }
    if (flags->found)
        cost = flags->cost;
    const int notdis = runtime::getNmark(u'3', 381, 1) == u"1"_s ? flags->notdis : 0;

    OrderLine line;
    line.goodno = goodno;
    line.goodname2 = name;
    line.cost = cost;
    line.saleprice2 = price;
    line.smemo = state.lcSmemo;
    line.sizerem = state.lcSmemon;
    line.omemo = state.lcOmemo;
    line.orem = state.lcOmemon;
    line.oaddpri = state.lnOaddprice;
    line.pmemo = state.lcPmemo;
    line.pgrem = state.lcPmemon;
    line.paddpri = state.lnPaddprice;
    line.saleprice = price + state.lnOaddprice + state.lnPaddprice;
    line.rem = state.lcSmemon.trimmed();
    if (!state.lcOmemon.trimmed().isEmpty())
        line.rem += u"/"_s + state.lcOmemon.trimmed();
    line.tsmno = book;
    line.tskno = kind;
    line.tsgno = dish;
    line.notdis = notdis;
    line.nosmark = flags->nosmark;
    // The customer's discount; a promotion later prices from the base price and drops it.
    if (runtime::getNmark(u'8', 317, 1) == u"1"_s && notdis == 0) {
        const std::optional<engine::Decimal> rate = data.customerDiscount(customer, &error);
        if (!rate)
            return failed();
        if (!rate->isZero())
            line.saleprice = line.saleprice.multiplied(*rate * engine::Decimal(1, 2), priceDecimals);
    }

    // The header's counters as they stood: the lines of this touch are the ones of greater keys.
    const auto counter = [&](const char *field) {
        return decimalOf(header->value(header->fieldIndex(QString::fromLatin1(field)))).unitsAt(0);
    };
    const qint64 firstKey = counter("imaxno") + 1;
    std::vector<std::pair<qint64, QString>> marks;
    forEachRow(*view, [&](int) { marks.emplace_back(lines.whole("pkno"), lines.current("gnote15").toString()); });
    if (!m_host.appendLine(line))
        return end(DishOutcome::Refused, false);
    const qint64 dishKey = firstKey;
    const qint64 group = counter("bmaxno");

    SecondScreen screen = SecondScreen::forDishOrder(m_host.session()->database().dataFolder());
    if (screen.listsLines() && lines.seek("pkno", dishKey))
        screen.addLine(screenLineOf(*view));
    promotions::PromotionPass pass(m_host, m_pickers, screen);
    const promotions::PassResult passed =
        pass.run({dishKey, book, kind, dish, state.lcSmemon, state.lnOaddprice, state.lnPaddprice, group});

    // Takes back every line this touch wrote and the marks the pass gave the dish's lines; the keys stay used.
    const auto takeBack = [&] {
        std::vector<int> written;
        const std::map<qint64, QString> marked(marks.begin(), marks.end());
        forEachRow(*view, [&](int position) {
            const qint64 key = lines.whole("pkno");
            if (key >= firstKey)
                written.push_back(position);
            else if (const auto it = marked.find(key);
                     it != marked.end() && lines.current("gnote15").toString() != it->second)
                view->setValue(view->fieldIndex(u"gnote15"_s), it->second);
        });
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            view->goPosition(*it);
            screen.removeLine(lines.whole("pkno"));
            view->deleteRow();
        }
        view->last();
    };

    // An add-on line the order had no room for: the dish goes whole, as when a combo line does not fit.
    const auto refusedWhole = [&] {
        takeBack();
        totals::refreshTotals(m_host);
        focusGrid(m_host, 1);
        return end(DishOutcome::Refused, false);
    };
    DishOutcome outcome = DishOutcome::Ordered;
    if (passed.lineRefused)
        return refusedWhole();
    if (passed.refused()) {
        runtime::msgbox(passed.saleRefused ? u"S 此商品為限時銷售"_s : u"S 此商品為限時促銷"_s);
        takeBack();
        outcome = DishOutcome::PromotionRefused;
    } else {
        std::vector<ScreenLine> shownDetails;
        for (OrderLine &d : details) {
            d.bpkno = int(group);
            d.tsmno = book;
            d.tskno = kind;
            d.tsgno = dish;
            if (!m_host.appendLine(d))
                return refusedWhole();
            shownDetails.push_back(screenLineOf(*view));
        }
        if (screen.listsLines() && !shownDetails.empty())
            screen.addLines(shownDetails);
        showText(m_host, "stextbox1", name);
        showText(m_host, "stextbox10", u"1"_s);
        showText(m_host, "stextbox8", QString::number(view->rowCount()));
        showText(m_host, "stextbox5", shownQuantity(m_host).toString(0));
    }
    totals::refreshTotals(m_host);

    // A dish that asks for its quantity stands on its first line and opens the host's keypad (not on a mobile
    // station); otherwise, and when the dish went, the last line.
    if (flags->kbmark == 1 && lines.seek("bpkno", group)) {
        if (!mobile)
            if (auto *keypad = m_host.findChild<QAbstractButton *>(u"shape7"_s))
                keypad->click();
    } else {
        view->last();
    }
    showOrder(m_host);
    // The grid refreshed once, the focus in the second column of the line the order stands on.
    focusGrid(m_host, 2);
    return end(outcome, true);
}

} // namespace touchkit
