#include "framework/framestyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>

namespace framework {

namespace {

// The cache's name of a box frame: everything the base style draws it from (its size, state, direction, line widths,
// the device's pixel ratio and the colours of the palette's current group), never where it stands. The colours, not
// the palette's identity: each window's boxes hold palettes of their own with the same colours.
QString frameKey(const QStyleOptionFrame &frame, qreal ratio)
{
    QString key = QStringLiteral("veziz-frame-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                      .arg(frame.rect.width())
                      .arg(frame.rect.height())
                      .arg(uint(frame.state))
                      .arg(int(frame.direction))
                      .arg(int(frame.palette.currentColorGroup()))
                      .arg(frame.lineWidth)
                      .arg(frame.midLineWidth)
                      .arg(uint(frame.features))
                      .arg(ratio);
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        key += u'-';
        key += QString::number(frame.palette.color(QPalette::ColorRole(role)).rgba(), 16);
    }
    return key;
}

} // namespace

void FrameCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    // A painter that scales, rotates or composes otherwise (a print of the window) gets the frame drawn as ever.
    if (element != PE_FrameLineEdit || !frame || !painter || !painter->device() || frame->rect.isEmpty() ||
        painter->transform().type() > QTransform::TxTranslate ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    const QString key = frameKey(*frame, ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(frame->rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionFrame at = *frame;
        at.rect = QRect(QPoint(0, 0), frame->rect.size());
        QPainter p(&picture);
        QProxyStyle::drawPrimitive(element, &at, &p, widget);
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(frame->rect.topLeft(), picture);
}

void useFrameCacheStyle()
{
    if (qobject_cast<FrameCacheStyle *>(QApplication::style()))
        return;
    // The proxy takes the current style over; the application owns the proxy.
    QApplication::setStyle(new FrameCacheStyle(QApplication::style()->name()));
}

} // namespace framework
