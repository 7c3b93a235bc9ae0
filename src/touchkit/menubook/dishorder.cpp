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

// The lines of the host's order, read by field name.
struct Lines
{
    engine::ViewCursor *view;
    QVariant at(qint64 row, const char *field) const
    {
        return view->valueAt(int(row), view->fieldIndex(QString::fromLatin1(field)));
    }
    QVariant current(const char *field) const { return view->value(view->fieldIndex(QString::fromLatin1(field))); }
    qint64 key(qint64 row) const { return decimalOf(at(row, "pkno")).unitsAt(0); }
    // Puts the pointer on the first line of that key or group (by field); false when none has it.
    bool seek(const char *field, qint64 value) const
    {
        const qint64 n = view->rowCount();
        for (qint64 i = 0; i < n; ++i)
            if (decimalOf(at(i, field)).unitsAt(0) == value)
                return view->goPosition(int(i));
        return false;
    }
};

ScreenLine screenLineOf(const Lines &lines)
{
    ScreenLine s;
    s.goodname2 = lines.current("goodname2").toString();
    s.okind = lines.current("okind").toString();
    s.gnote2 = lines.current("gnote2").toString();
    s.rem = lines.current("rem").toString();
    s.prtmark = lines.current("prtmark").toInt();
    s.tradeqty = decimalOf(lines.current("tradeqty"));
    s.saleprice = decimalOf(lines.current("saleprice"));
    s.pkno = decimalOf(lines.current("pkno")).unitsAt(0);
    s.bpkno = decimalOf(lines.current("bpkno")).unitsAt(0);
    return s;
}

void showText(tshost &host, const char *box, const QString &text)
{
    if (auto *b = host.findChild<framework::stextbox *>(QString::fromLatin1(box)))
        b->setText(text);
}

// The host's grid of the lines brought up to date, the focus in its column (1-based) on the current line.
void focusGrid(tshost &host, int column)
{
    auto *browse = host.findChild<framework::xbrowse *>(u"xbrowse1"_s);
    if (!browse)
        return;
    framework::sgrid *grid = browse->grid1();
    grid->reloadRows();
    grid->setFocus();
    if (grid->activeRow() >= 0)
        grid->activateCell(grid->activeRow(), column - 1);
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
    for (qint64 i = 0, n = view->rowCount(); i < n; ++i) {
        const QString kind = lines.at(i, "okind").toString().trimmed();
        const QString name = lines.at(i, "goodname2").toString().trimmed();
        if (kind == u"折"_s || kind == u"刪"_s || name == u"服務費"_s || name.startsWith(u'-'))
            continue;
        sum += decimalOf(lines.at(i, "tradeqty")).round(0);
    }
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
    for (qint64 i = 0, n = view->rowCount(); i < n; ++i)
        marks.emplace_back(lines.key(i), lines.at(i, "gnote15").toString());
    if (!m_host.appendLine(line))
        return end(DishOutcome::Refused, false);
    const qint64 dishKey = firstKey;
    const qint64 group = counter("bmaxno");

    SecondScreen screen = SecondScreen::forDishOrder(m_host.session()->database().dataFolder());
    if (screen.listsLines() && lines.seek("pkno", dishKey))
        screen.addLine(screenLineOf(lines));
    promotions::PromotionPass pass(m_host, m_pickers, screen);
    const promotions::PassResult passed =
        pass.run({dishKey, book, kind, dish, state.lcSmemon, state.lnOaddprice, state.lnPaddprice, group});

    // Takes back every line this touch wrote and the marks the pass gave the dish's lines; the keys stay used.
    const auto takeBack = [&] {
        for (qint64 i = view->rowCount() - 1; i >= 0; --i) {
            const qint64 key = lines.key(i);
            if (key < firstKey)
                continue;
            view->goPosition(int(i));
            view->deleteRow();
            screen.removeLine(key);
        }
        for (const auto &[key, mark] : marks)
            if (lines.seek("pkno", key) && lines.current("gnote15").toString() != mark)
                view->setValue(view->fieldIndex(u"gnote15"_s), mark);
        view->last();
    };

    DishOutcome outcome = DishOutcome::Ordered;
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
            if (!m_host.appendLine(d)) {
                takeBack();
                totals::refreshTotals(m_host);
                focusGrid(m_host, 1);
                return end(DishOutcome::Refused, false);
            }
            shownDetails.push_back(screenLineOf(lines));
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
        focusGrid(m_host, 1);
    }
    showOrder(m_host);
    focusGrid(m_host, 2);
    return end(outcome, true);
}

} // namespace touchkit
