/*
 * Draws the goods tiles and turns a touch on one into a click on the order. A tile holds no order
 * itself: touch() looks up its parent chain for a tshost, wraps that host in a HostSide for the
 * length of the click, and emits the result. The four GoodsTile classes differ only in the profile
 * they pass, while thobjmp has its own layout and runs the points click. Setting a tile's
 * properties does not redraw it, so Refresh() has to follow a change.
 */
#include "touchkit/retail/goodstiles.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/settings.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/retail/hostside.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit::retail {

namespace {

// The search starts at the widget itself and gives the nearest host, or null for a tile that
// stands on none.
tshost *hostOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *h = qobject_cast<tshost *>(p))
            return h;
    return nullptr;
}

framework::stextbox *showBox(QWidget *tile, const QString &name, QVBoxLayout *column)
{
    framework::stextbox *box = addShowBox(tile, name, column);
    return box;
}

} // namespace

// The profile is kept by reference, so it must outlive the tile. Shape1, Shape2 and Shape3 are not
// put in the column; resizeEvent places them.
GoodsTile::GoodsTile(const Profile &profile, QWidget *parent) : QFrame(parent), m_profile(profile)
{
    setFrameShape(QFrame::NoFrame);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    m_image = new QLabel(this);
    m_image->setObjectName(u"Image1"_s);
    m_image->setScaledContents(true);
    column->addWidget(m_image, 1);
    m_label = new framework::slabel(this);
    m_label->setObjectName(u"Slabel1"_s);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    column->addWidget(m_label, 1);
    m_shape1 = new QFrame(this);
    m_shape1->setObjectName(u"Shape1"_s);
    m_price = showBox(this, u"Stextbox1"_s, column);
    m_price->setText(u"0"_s);
    m_shape2 = new QFrame(this);
    m_shape2->setObjectName(u"Shape2"_s);
    m_name = showBox(this, u"Stextbox2"_s, column);
    m_shape3 = new TouchArea(this);
    m_shape3->setObjectName(u"Shape3"_s);
    m_shape3->raise();
    connect(m_shape3, &QAbstractButton::clicked, this, [this] { touch(); });
    // The goods number is still empty here, so a new tile starts with its contents hidden until
    // its properties are set and Refresh() runs again.
    Refresh();
}

// The shapes are outside the layout and would keep their old geometry without this. The touch area
// covers the whole tile and is raised last, so a touch on the picture, name or price reaches it
// rather than the widget below.
void GoodsTile::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    m_shape3->setGeometry(rect());
    m_shape1->setGeometry(m_price->geometry());
    m_shape2->setGeometry(m_name->geometry());
    m_shape3->raise();
}

void GoodsTile::Refresh()
{
    m_label->setText(pgoodname);
    m_name->setText(pgoodname);
    m_price->setText(priceFigure(pprice));
    // A host's switches replace the tile's own; without a host the tile keeps the values it was
    // given.
    if (tshost *host = hostOf(this)) {
        pshowpic = host->property("pshowpic").toBool();
        pshowpri = host->property("pshowpri").toBool();
    }
    // Derived on each redraw, so a pshowname set from outside does not last. The name box is
    // needed only with pictures, where the large label is hidden.
    pshowname = pshowpic;
    const QString path = ppath.trimmed();
    if (pshowpic) {
        m_label->hide();
        // A missing file leaves the picture area hidden and does not bring the large label back;
        // the name box still names the goods.
        const bool picture = !path.isEmpty() && QFileInfo::exists(path);
        m_image->setVisible(picture);
        m_image->setPixmap(picture ? QPixmap(path) : QPixmap());
    } else {
        m_label->show();
        m_image->hide();
        m_image->setPixmap({});
    }
    m_shape1->setVisible(pshowpri);
    // A zero price hides the figure but not the shape behind it.
    m_price->setVisible(pshowpri && !pprice.isZero());
    m_shape2->setVisible(pshowname);
    m_name->setVisible(pshowname);
    // This has to come last, since it overrides the visibility chosen above when the tile has no
    // goods.
    if (pgoodno.trimmed().isEmpty())
        for (QWidget *w :
             {static_cast<QWidget *>(m_shape1), static_cast<QWidget *>(m_shape2), static_cast<QWidget *>(m_price),
              static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_image), static_cast<QWidget *>(m_label)})
            w->hide();
}

TouchResult GoodsTile::touch()
{
    TouchResult result;
    if (tshost *host = hostOf(this)) {
        HostSide side(*host);
        result = runClick(m_profile, side, pgoodno);
    }
    // Emitted even when no host was found; the result then lists no steps and written is false.
    Q_EMIT touched(result);
    return result;
}

thobj::thobj(QWidget *parent) : GoodsTile(thobjProfile(), parent) {}
thobjs::thobjs(QWidget *parent) : GoodsTile(thobjsProfile(), parent) {}
thobjpr::thobjpr(QWidget *parent) : GoodsTile(thobjprProfile(), parent) {}
thobjp::thobjp(QWidget *parent) : GoodsTile(thobjpProfile(), parent) {}

// Here the touch area is a row of the column, not a cover over the tile, so touches on the name or
// the figures do not start the click. The constructor does not call Refresh(), so the owner must
// do so once the properties are set.
thobjmp::thobjmp(QWidget *parent) : QFrame(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    m_label = new framework::slabel(this);
    m_label->setObjectName(u"Slabel1"_s);
    m_label->setWordWrap(true);
    column->addWidget(m_label, 1);
    m_price = showBox(this, u"Stextbox2"_s, column);
    m_shape1 = new TouchArea(this);
    m_shape1->setObjectName(u"Shape1"_s);
    m_points = showBox(this, u"Stextbox1"_s, column);
    m_points->setText(u"0"_s);
    column->addWidget(m_shape1);
    connect(m_shape1, &QAbstractButton::clicked, this, [this] { touch(); });
}

void thobjmp::Refresh()
{
    m_label->setText(pgoodname);
    const int qd = runtime::quantityDecimals();
    // Zero points or a zero price show as an empty box, not as "0".
    m_points->setText(ppoint.isZero() ? QString() : ppoint.toString(qd).remove(u' '));
    m_price->setText(pprice.isZero() ? QString() : priceFigure(pprice));
    if (pgoodno.trimmed().isEmpty())
        for (QWidget *w : {static_cast<QWidget *>(m_shape1), static_cast<QWidget *>(m_points),
                           static_cast<QWidget *>(m_price), static_cast<QWidget *>(m_label)})
            w->hide();
}

TouchResult thobjmp::touch()
{
    TouchResult result;
    for (QWidget *p = this; p; p = p->parentWidget())
        if (auto *host = qobject_cast<tshost *>(p)) {
            HostSide side(*host);
            result = runPointsClick(side, pgoodno);
            // Stops at the nearest host; going on would run the same touch again on a host further
            // out.
            break;
        }
    Q_EMIT touched(result);
    return result;
}

} // namespace touchkit::retail
