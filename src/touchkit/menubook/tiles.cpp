/*
 * Builds the menu, kind and dish tiles and the page-turn control, and switches tiles between
 * hidden and filled. The base tile holds the caption and a touch area whose click it passes on as
 * touched; the derived tiles hold the keys that the receiver of that signal reads. reset hides a
 * tile and clears its keys, fill sets them and shows it, and both go through applyLook, which also
 * raises the frame again. A dish tile's fill only stores the price, so refresh must follow before
 * its text is right.
 */
#include "touchkit/menubook/tiles.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/stdforms.h"
#include "runtime/masks.h"
#include "runtime/settings.h"
#include "touchkit/menubook/fills.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

TouchArea::TouchArea(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void TouchArea::paintEvent(QPaintEvent *)
{
    // Borderless and see-through: the tile shows beneath it.
}

void TouchArea::keyPressEvent(QKeyEvent *event)
{
    // The base class already clicks on Space; Return and Enter are added here and do not reach it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

MenuBookTile::MenuBookTile(const QString &touchName, QWidget *parent)
    : QFrame(parent), m_gname(new framework::slabel(this)), m_touch(new TouchArea(this))
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(3);
    // Without this the background colour that applyLook puts into the palette would not be
    // painted.
    setAutoFillBackground(true);
    setMinimumSize(96, 64);
    m_gname->setObjectName(u"gname"_s);
    m_gname->setWordWrap(true);
    m_gname->setAlignment(Qt::AlignCenter);
    m_gname->setText(QString());
    // The touch area starts below the caption, so presses on the caption reach the tile only
    // through this filter.
    m_gname->installEventFilter(this);
    m_touch->setObjectName(touchName);
    connect(m_touch, &QAbstractButton::clicked, this, &MenuBookTile::touched);
}

bool MenuBookTile::eventFilter(QObject *watched, QEvent *event)
{
    // A touch on the caption only shows the tile pressed; nothing raises it again but the next fill.
    if (watched == m_gname && event->type() == QEvent::MouseButtonPress) {
        setFrameShadow(QFrame::Sunken);
        update();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void MenuBookTile::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The touch area lies over the tile below its caption.
    const int top = m_gname->geometry().bottom() + 1;
    // A caption ending at pixel 59 in a tile 100 high puts the area at 60 with a height of 40. The
    // qMax keeps it at least 1 high when the caption reaches the bottom.
    m_touch->setGeometry(0, top, width(), qMax(1, height() - top));
    // Children created later stack higher, so without this a dish tile's note and price boxes
    // would lie over the area and take its presses.
    m_touch->raise();
}

void MenuBookTile::applyLook(const TileLook &look)
{
    m_look = look;
    QPalette label = m_gname->palette();
    label.setColor(QPalette::WindowText, framework::stdforms::colorFromRgb(look.foreColour));
    m_gname->setPalette(label);
    // Starts from the label's present font, so an empty name or a size of 0 or less keeps what the
    // last look left there, not a fixed default.
    QFont f = m_gname->font();
    if (!look.fontName.isEmpty())
        f.setFamily(look.fontName);
    if (look.fontSize > 0)
        f.setPointSizeF(look.fontSize);
    m_gname->setFont(f);
    QPalette back = palette();
    back.setColor(QPalette::Window, framework::stdforms::colorFromRgb(look.backColour));
    setPalette(back);
    // Virtual, and not called from the base constructor, so a dish tile already has its boxes when
    // its override runs.
    applyForeColour(look.foreColour);
    // Undoes the sunken frame left by a touch on the caption.
    setFrameShadow(QFrame::Raised);
}

namespace {

QVBoxLayout *columnOf(QWidget *tile, QWidget *caption)
{
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    // The stretch of 1 gives the caption the spare height; boxes added later have none and keep
    // their own height.
    column->addWidget(caption, 1);
    return column;
}

} // namespace

mmenubtn::mmenubtn(QWidget *parent) : MenuBookTile(u"Shape1"_s, parent)
{
    columnOf(this, gname());
}

void mmenubtn::reset(const TileLook &look)
{
    hide();
    gname()->setText(QString());
    ptsmenuno.clear();
    applyLook(look);
}

void mmenubtn::fill(const TileFill &fill)
{
    gname()->setText(fill.caption.trimmed());
    ptsmenuno = fill.tsmno;
    applyLook(fill.look);
    show();
}

kmenubtn::kmenubtn(QWidget *parent) : MenuBookTile(u"Shape1"_s, parent)
{
    columnOf(this, gname());
}

void kmenubtn::reset(const TileLook &look)
{
    hide();
    gname()->setText(QString());
    ptsmenuno.clear();
    ptskno = 0;
    applyLook(look);
}

void kmenubtn::fill(const TileFill &fill)
{
    gname()->setText(fill.caption.trimmed());
    ptsmenuno = fill.tsmno;
    ptskno = fill.kind;
    applyLook(fill.look);
    show();
}

framework::stextbox *addShowBox(QWidget *tile, const QString &name, QBoxLayout *column)
{
    auto *box = new framework::stextbox(tile);
    box->setObjectName(name);
    box->setEnabled(false);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    column->addWidget(box);
    return box;
}

void colourShowBoxes(std::initializer_list<framework::stextbox *> boxes, qint64 colour)
{
    for (framework::stextbox *box : boxes) {
        QPalette p = box->palette();
        // The boxes are disabled, so their text is drawn from the Disabled colour group. Setting
        // the active colour would change nothing visible.
        p.setColor(QPalette::Disabled, QPalette::Text, framework::stdforms::colorFromRgb(colour));
        box->setPalette(p);
    }
}

gmenubtn::gmenubtn(QWidget *parent) : MenuBookTile(u"Shape3"_s, parent)
{
    QVBoxLayout *column = columnOf(this, gname());
    m_gnote = addShowBox(this, u"gnote"_s, column);
    m_gprice = addShowBox(this, u"gprice"_s, column);
    // Stays in the box until the first refresh replaces it.
    m_gprice->setText(u"NT$10000"_s);
}

void gmenubtn::applyForeColour(qint64 colour)
{
    colourShowBoxes({m_gnote, m_gprice}, colour);
}

void gmenubtn::reset(const TileLook &look)
{
    hide();
    gname()->setText(QString());
    ptsmenuno.clear();
    ptskno = 0;
    ptsgno = 0;
    pgoodno.clear();
    pgoodname.clear();
    // A price of 0 makes the next refresh empty the price text, so a reset tile keeps no old
    // price.
    pprice = engine::Decimal();
    applyLook(look);
}

void gmenubtn::fill(const TileFill &fill)
{
    gname()->setText(fill.caption.trimmed());
    pgoodname = fill.goodname;
    pgoodno = fill.goodno;
    ptsmenuno = fill.tsmno;
    ptskno = fill.kind;
    ptsgno = fill.dish;
    // The price box still shows its earlier text after this; only refresh writes the new one.
    pprice = fill.price;
    applyLook(fill.look);
    show();
}

void gmenubtn::refresh()
{
    m_gprice->setText(dishPriceText(pprice));
}

QString dishPriceText(const engine::Decimal &price)
{
    if (price.isZero())
        return QString();
    const QString currency =
        runtime::getNmark(u'0', 95, 1) == u"!"_s ? runtime::getNmark(u'0', 92, 3).trimmed() : u"NT"_s;
    return currency + u"$"_s + priceFigure(price);
}

QString priceFigure(const engine::Decimal &price)
{
    // toInt gives 0 for blank or non-numeric text, and the bound below keeps the result within 0
    // to 9, so 12 becomes 9 and -1 becomes 0.
    const int decimals = runtime::publicDecimals().cPridec.trimmed().toInt();
    return price.toString(qBound(0, decimals, 9)).trimmed();
}

pointbtn::pointbtn(QWidget *parent)
    : QFrame(parent), m_back(new framework::scmdbtn(u"上頁"_s, this)), m_next(new framework::scmdbtn(u"下頁"_s, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_back->setObjectName(u"backbtn"_s);
    m_next->setObjectName(u"nextbtn"_s);
    row->addWidget(m_back);
    row->addWidget(m_next);
    // Both buttons share one signal that carries only the direction. The receiver reads the level
    // from the control's ppmode.
    connect(m_back, &QPushButton::clicked, this, [this] { Q_EMIT turned(false); });
    connect(m_next, &QPushButton::clicked, this, [this] { Q_EMIT turned(true); });
}

} // namespace touchkit
