/*
 * Builds the two choice screens and carries them from opening to reply. The constructor lays out
 * rows, text boxes and buttons. Init reads the positional arguments, then fills the rows from the
 * top down and opens the first set. The row calls and this class share the public properties and
 * `state`, which showState copies into the text boxes. Confirm and cancel differ in the reply they
 * leave, and callChoiceScreen turns that reply back into a state or nullopt.
 */
#include "touchkit/choices/choicescreen.h"

#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "touchkit/choices/choicerows.h"
#include "touchkit/choices/choicetiles.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/tiles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

template <typename Tile> TileContainer::TileFactory tileOf()
{
    return [](QWidget *parent) { return new Tile(parent); };
}

template <typename Point> TileContainer::TileFactory pointOf()
{
    return [](QWidget *parent) { return new Point(parent); };
}

} // namespace

ChoiceScreen::ChoiceScreen(const QString &formSetName, ChoiceKind kind, const ChoiceRows &rows, bool mobile,
                           QWidget *parent)
    : stdforms(formSetName, parent), m_kind(kind), m_mobile(mobile)
{
    setWindowModality(Qt::ApplicationModal);
    const int across = mobile ? 3 : 5;
    auto *page = new QVBoxLayout(this);
    const auto row = [&](const QString &name, const QString &prefix, int tiles, const TileContainer::TileFactory &tile,
                         const TileContainer::TileFactory &point) {
        auto *c = new TileContainer(name, prefix, tiles, tile, point, across, this);
        page->addWidget(c);
        return c;
    };
    auto *boxes = new QGridLayout;
    // `n` becomes the object name that textBox looks up, while `at` is the grid line. The two
    // differ on the seasoning screen, where the boxes run 1, 3, 2, 4 so that each price stands
    // under its text.
    const auto box = [&](int n, const QString &caption, int at) {
        auto *label = new QLabel(caption, this);
        auto *text = new framework::stextbox(this);
        text->setObjectName(u"stextbox%1"_s.arg(n));
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::NoFocus);
        boxes->addWidget(label, at, 0);
        boxes->addWidget(text, at, 1);
    };
    // Only the counts of the screen's own rows are set; those of the other kind stay 0. Init finds
    // the set row again by the container name given here, so both places must change together.
    if (kind == ChoiceKind::Seasoning) {
        pmtotbtns = rows.sizes;
        pmtotbtno = rows.sets;
        pmtotbtnoi = rows.items;
        setCaption(u"份量及調味"_s);
        row(u"menuctn"_s, u"gbtns"_s, rows.sizes, tileOf<gmenubtns>(), pointOf<pointbtns>())->point1()->hide();
        row(u"menuctno"_s, u"gbtno"_s, rows.sets, tileOf<gmenubtno>(), pointOf<pointbtns>());
        row(u"menuctnoi"_s, u"gbtnoi"_s, rows.items, tileOf<gmenubtns>(), pointOf<pointbtns>());
        box(1, u"份量"_s, 0);
        box(3, u"份量價格"_s, 1);
        box(2, u"調味"_s, 2);
        box(4, u"調味加價"_s, 3);
    } else {
        pmtotbtnp = rows.sets;
        pmtotbtnpi = rows.items;
        setCaption(u"套餐選擇"_s);
        row(u"menuctnp"_s, u"gbtnp"_s, rows.sets, tileOf<gmenubtnp>(), pointOf<pointbtnp>());
        row(u"menuctnpi"_s, u"gbtnpi"_s, rows.items, tileOf<gmenubtns>(), pointOf<pointbtnp>());
        box(1, u"套餐內容"_s, 0);
        box(3, u"套餐加價"_s, 1);
    }
    page->addLayout(boxes);
    auto *buttons = new QHBoxLayout;
    m_ok = new framework::scmdbtn(u"確定(&O)"_s, this);
    m_ok->setObjectName(u"okbtn"_s);
    // The close box presses it.
    m_cancel = new framework::scmdbtn(u"取消(&C)"_s, this);
    m_cancel->setObjectName(u"exitbtn"_s);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    page->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &ChoiceScreen::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &ChoiceScreen::cancel);
    // Comes last because the tiles and page-turn controls have to exist before they can be
    // connected.
    connectChoiceRows(*this);
}

// The table access is created on first use and then kept for the screen's life. The road is set
// again on every call, so a later change of psqlquery counts from the next call on.
TouchData &ChoiceScreen::data()
{
    if (!m_data)
        m_data = std::make_unique<TouchData>(session()->database());
    m_data->setServerRoad(psqlquery);
    return *m_data;
}

TileContainer *ChoiceScreen::container(const QString &name) const
{
    return findContainer(*this, name);
}

// Null for a number this kind of screen did not build, such as 2 or 4 on the combo screen.
framework::stextbox *ChoiceScreen::textBox(int n) const
{
    return findChild<framework::stextbox *>(u"stextbox%1"_s.arg(n));
}

bool ChoiceScreen::Init(const QVariantList &args)
{
    if (!containersCanPage(*this))
        return false;
    // A missing argument reads as an invalid QVariant, which becomes 0 or an empty string below.
    const auto arg = [&](int i) { return i < args.size() ? args.at(i) : QVariant(); };
    const int top = arg(0).toInt(), left = arg(1).toInt();
    ptskno = arg(2).toInt();
    ptsgno = arg(3).toInt();
    ptsmenuno = TouchData::padBook(arg(4).toString());
    // The seasoning source is optional. With seven arguments the seventh may be the state instead,
    // so its type is checked first; podatatype then keeps its "0".
    if (m_kind == ChoiceKind::Seasoning && args.size() > 6 && args.at(6).typeId() != qMetaTypeId<ChoiceState>())
        podatatype = args.at(6).toString();
    // The state is recognised by its type in the last place, which is index 6 without a source and
    // 7 with one.
    if (!args.isEmpty() && args.constLast().typeId() == qMetaTypeId<ChoiceState>())
        state = args.constLast().value<ChoiceState>();
    // Read before the rows are filled, since data() passes it on to the table access.
    psqlquery = serverRoadSetting();
    if (!stdforms::Init({}))
        return false;
    move(m_mobile ? QPoint(0, 0) : QPoint(left, top));
    if (m_kind == ChoiceKind::Seasoning && !fillSizeRow(*this))
        return false;
    if (!fillSetRow(*this))
        return false;
    // The first set or group opens with the screen.
    const QString setRow = m_kind == ChoiceKind::Seasoning ? u"menuctno"_s : u"menuctnp"_s;
    // isHidden asks for the tile's own flag. isVisible would also be false for a filled tile as
    // long as the screen itself is not shown.
    if (TileContainer *sets = container(setRow))
        if (auto *first = sets->tileAs<ChoiceSetTile>(1); first && !first->isHidden())
            openSet(*this, *first);
    showState();
    return true;
}

void ChoiceScreen::showState()
{
    const auto put = [this](int n, const QString &text) {
        if (framework::stextbox *b = textBox(n))
            b->setText(text);
    };
    if (m_kind == ChoiceKind::Seasoning) {
        put(1, state.lcSmemon);
        put(3, priceFigure(state.lnSizeprice));
        put(2, state.lcOmemon);
        put(4, priceFigure(state.lnOaddprice));
    } else {
        put(1, state.lcPmemon);
        put(3, priceFigure(state.lnPaddprice));
    }
}

// An empty reply means cancelled to callChoiceScreen, so the text of a state must not be empty
// even when nothing is chosen.
void ChoiceScreen::confirm()
{
    setPkeyvalue(state.toReply());
    release();
}

void ChoiceScreen::cancel()
{
    setPkeyvalue(QString());
    release();
}

tsbomadd1::tsbomadd1(bool mobile, const ChoiceRows &rows, QWidget *parent)
    : ChoiceScreen(mobile ? u"mtsbomadd1"_s : u"tsbomadd1"_s, ChoiceKind::Seasoning, rows, mobile, parent)
{
}

tsbomadd2::tsbomadd2(bool mobile, const ChoiceRows &rows, QWidget *parent)
    : ChoiceScreen(mobile ? u"mtsbomadd2"_s : u"tsbomadd2"_s, ChoiceKind::Combo, rows, mobile, parent)
{
}

std::optional<ChoiceState> callChoiceScreen(const QString &name, const ChoiceScreenCall &call, const ChoiceState &start,
                                            framework::stdforms *opener)
{
    // The order is the one Init reads by index; the mode fills index 5, which Init does not use.
    QVariantList args{call.top, call.left, call.dish.kind, call.dish.dish, TouchData::padBook(call.dish.book),
                      call.mode};
    // The mobile name "mtsbomadd1" ends the same way, so one test covers both forms.
    if (name.endsWith(u"tsbomadd1"_s, Qt::CaseInsensitive))
        args << call.dish.source;
    args << QVariant::fromValue(start);
    const std::optional<QString> reply = framework::callDialog(name, args, opener);
    // No reply and an empty reply both end as nullopt, so the opener cannot tell a failed opening
    // from a cancel.
    if (!reply || reply->isEmpty())
        return std::nullopt;
    return ChoiceState::fromReply(*reply);
}

} // namespace touchkit
