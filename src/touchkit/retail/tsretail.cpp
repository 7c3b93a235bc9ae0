/*
 * Builds and runs a touch sales screen: a touched kind button fills the goods tiles, and the
 * order's lines, totals and edit boxes stand beside them. The constructor lays out the widgets,
 * load opens the order views, and Init fills the tiles and shows the latest order. The order lines
 * live in the opitem_v cursor, which the grid, the edit boxes and the line count share. After a
 * new, saved, undone or edited order, the grid model is therefore reloaded first and showState
 * then brings the totals and buttons into line.
 */
#include "touchkit/retail/tsretail.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/xbrowse.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"
#include "touchkit/retail/goodstiles.h"
#include "touchkit/tables/touchdata.h"
#include "touchkit/totals/ordertotals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit::retail {

tsretail::tsretail(QWidget *parent, int kindTiles, int goodsTiles, const QString &tile) : tshost(u"tsretail"_s, parent)
{
    setCaption(u"觸控零售"_s);
    setPtablename(u"outp_v"_s);
    setPitemtable(1, u"opitem_v"_s);
    setPotom(true);
    setPviewdbf(true);
    setPgetkey(u"form1.fgetkey2.text1"_s);

    auto *page = new QHBoxLayout(this);
    auto *shelf = new QVBoxLayout;
    TileContainer *kinds = addContainer(
        u"kindctn"_s, u"kbtn"_s, kindTiles, [](QWidget *p) { return new framework::scmdbtn(QString(), p); }, {}, 6);
    // The kind is read from the button's property at the time of the click, so the buttons can be
    // connected here, before Init has given them their kinds.
    for (int i = 1; i <= kinds->tileCount(); ++i)
        if (auto *b = kinds->tileAs<framework::scmdbtn>(i))
            connect(b, &QPushButton::clicked, this, [this, b] { showKind(b->property("kindno").toString()); });
    shelf->addWidget(kinds);
    // An unknown tile name and a points profile both fall back to the thobj profile, so the tiles
    // are built with a valid profile in either case.
    const Profile *profile = profileOf(tile);
    if (!profile || profile->points)
        profile = &thobjProfile();
    shelf->addWidget(
        addContainer(
            u"goodctn"_s, u"gbtn"_s, goodsTiles, [profile](QWidget *p) { return new GoodsTile(*profile, p); }, {}, 4),
        1);
    auto *gphoto = new QFrame(this);
    gphoto->setObjectName(u"gphoto"_s);
    m_image3 = new QLabel(gphoto);
    m_image3->setObjectName(u"image3"_s);
    m_image3->setFixedSize(120, 90);
    m_image3->setScaledContents(true);
    shelf->addWidget(gphoto);
    page->addLayout(shelf, 3);

    auto *order = new QVBoxLayout;
    m_customer = addCustomerBox(order);
    m_lines = addOrderGrid(order);
    auto *boxes = new QGridLayout;
    addOrderBox(boxes, u"getkey6"_s, u"金額"_s, 0, 0);
    addOrderBox(boxes, u"getkey7"_s, u"稅額"_s, 0, 1);
    addOrderBox(boxes, u"getkey11"_s, u"稅別"_s, 1, 0, true);
    m_openPrice = addOrderBox(boxes, u"shape48"_s, u"開價"_s, 1, 1, true);
    addOrderTexts(
        boxes, {{1, u"品名"}, {2, u"序"}, {3, u"總計"}, {4, u"折讓"}, {8, u"筆數"}, {9, u"總數量"}, {10, u"數量"}}, 2);
    order->addLayout(boxes);
    auto *shape9 = new QFrame(this);
    shape9->setObjectName(u"shape9"_s);
    auto *edit = new QHBoxLayout(shape9);
    m_qty = new framework::getkey(u"數量"_s, shape9);
    m_qty->setObjectName(u"qtybox"_s);
    m_price = new framework::getkey(u"單價"_s, shape9);
    m_price->setObjectName(u"pricebox"_s);
    edit->addWidget(m_qty);
    edit->addWidget(m_price);
    // Enter on the quantity only moves on to the price; nothing is written until Enter on the
    // price, so both values go in together.
    connect(m_qty->text1(), &QLineEdit::returnPressed, this, [this] { m_price->text1()->setFocus(); });
    connect(m_price->text1(), &QLineEdit::returnPressed, this, [this] { applyEdit(); });
    order->addWidget(shape9);
    auto *buttons = new QHBoxLayout;
    m_new = addOrderButton(buttons, u"newbtn"_s, u"新增(&A)"_s, [this] { newOrder(); });
    m_save = addOrderButton(buttons, u"savebtn"_s, u"存檔(&S)"_s, [this] { saveOrder(); });
    m_undo = addOrderButton(buttons, u"undobtn"_s, u"放棄(&U)"_s, [this] { undoOrder(); });
    order->addLayout(buttons);
    page->addLayout(order, 2);
}

void tsretail::load()
{
    useOrderViews();
}

bool tsretail::Init(const QVariantList &args)
{
    // Init stops at the first step that fails: the base class, the query for the kinds or the
    // latest order. The grid is bound to opitem_v only after all three.
    if (!tshost::Init(args))
        return false;
    QString error;
    const std::optional<QStringList> kinds = data().goodsKinds(&error);
    if (!kinds) {
        queryFailed(error);
        return false;
    }
    TileContainer *shelf = container(u"kindctn"_s);
    // Tiles count from 1 and the list from 0, so button 1 takes kinds->at(0). With 4 kinds and 6
    // buttons the last two are hidden; kinds beyond the last button are not shown.
    for (int i = 1; i <= shelf->tileCount(); ++i) {
        auto *b = shelf->tileAs<framework::scmdbtn>(i);
        const bool used = i <= kinds->size();
        b->setProperty("kindno", used ? kinds->at(i - 1) : QString());
        b->setText(used ? kinds->at(i - 1).trimmed() : QString());
        b->setVisible(used);
    }
    showKind(kinds->isEmpty() ? QString() : kinds->front());
    if (!showLatestOrder())
        return false;
    m_lines->setPbrowselect(u"opitem_v"_s);
    showState();
    return true;
}

void tsretail::showKind(const QString &kindno)
{
    TileContainer *shelf = container(u"goodctn"_s);
    QString error;
    // An empty kind skips the query and gives an empty list, which blanks the tiles. A failed
    // query returns before the loop, so the tiles keep the goods they showed.
    const auto goods = kindno.isEmpty() ? std::optional<std::vector<TouchGoods>>(std::vector<TouchGoods>{})
                                        : data().goodsOfKind(kindno, shelf->tileCount(), &error);
    if (!goods) {
        queryFailed(error);
        return;
    }
    for (int i = 1; i <= shelf->tileCount(); ++i) {
        auto *tile = shelf->tileAs<GoodsTile>(i);
        // Tiles past the end of the list get empty texts and a zero price, so no goods of the kind
        // shown before stays touchable. The pointer is good only while `goods` lives.
        const TouchGoods *g = i <= int(goods->size()) ? &(*goods)[size_t(i - 1)] : nullptr;
        tile->pgoodno = g ? g->goodno : QString();
        tile->pgoodname = g ? g->goodname.trimmed() : QString();
        tile->pprice = g ? g->listprice : Decimal();
        tile->ppath = g ? g->photopath : QString();
        tile->Refresh();
    }
}

bool tsretail::newOrder()
{
    // When orderNew refuses, the grid and buttons stay as they were, since nothing is reloaded.
    if (!orderNew(m_customer->value()))
        return false;
    m_lines->model()->reload();
    showState();
    return true;
}

bool tsretail::saveOrder()
{
    if (!orderSave(m_customer->value()))
        return false;
    m_lines->model()->reload();
    showState();
    return true;
}

void tsretail::undoOrder()
{
    orderUndo();
    m_lines->model()->reload();
    showState();
}

void tsretail::showState()
{
    // New is closed while an order is being added or edited, and Save and Undo are open only then,
    // so a started order must be saved or undone first.
    const bool editing = pcondflag() == framework::CondAdding || pcondflag() == framework::CondEditing;
    m_new->setEnabled(!editing);
    m_save->setEnabled(editing);
    m_undo->setEnabled(editing);
    totals::refreshTotals(*this);
    engine::ViewCursor *lines = session() ? session()->viewCursor(u"opitem_v"_s) : nullptr;
    if (auto *count = findChild<framework::stextbox *>(u"stextbox8"_s))
        count->setText(lines ? QString::number(lines->rowCount()) : QString());
}

void tsretail::openPrice(SaleLine &line)
{
    // The blank test keeps an empty box from counting as a price, while a typed 0 is accepted.
    // Without a usable price the line keeps its own and the box is left alone.
    const auto price = Decimal::parse(m_openPrice->value());
    if (!price || m_openPrice->value().trimmed().isEmpty())
        return;
    line.saleprice = *price;
    line.saleprice2 = *price;
    // Emptying the box makes the typed price serve one touch only; otherwise the next open-price
    // goods would take it too.
    m_openPrice->setValue({});
}

void tsretail::editLine()
{
    engine::ViewCursor *lines = session()->viewCursor(u"opitem_v"_s);
    if (!lines || lines->eof())
        return;
    // Both boxes are filled at the decimals of the settings, and a value that is no number shows
    // as zero.
    m_qty->setValue(engine::toDecimal(lines->value(lines->fieldIndex(u"tradeqty"_s)))
                        .value_or(Decimal())
                        .toString(runtime::quantityDecimals()));
    m_price->setValue(engine::toDecimal(lines->value(lines->fieldIndex(u"saleprice"_s)))
                          .value_or(Decimal())
                          .toString(runtime::priceDecimals()));
    m_qty->text1()->setFocus();
    m_qty->text1()->selectAll();
}

void tsretail::applyEdit()
{
    engine::ViewCursor *lines = session()->viewCursor(u"opitem_v"_s);
    // Both texts are parsed before anything is written, so an unreadable price cannot leave a new
    // quantity on the line.
    const auto qty = Decimal::parse(m_qty->value()), price = Decimal::parse(m_price->value());
    if (!lines || lines->eof() || !qty || !price) {
        runtime::msgbox(u"S數量或單價不合"_s);
        return;
    }
    QString error;
    if (!lines->setValue(lines->fieldIndex(u"tradeqty"_s), QVariant::fromValue(*qty), &error) ||
        !lines->setValue(lines->fieldIndex(u"saleprice"_s), QVariant::fromValue(*price), &error)) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    m_lines->model()->reload();
    showState();
}

} // namespace touchkit::retail
