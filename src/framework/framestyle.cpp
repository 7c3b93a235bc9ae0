#include "framework/framestyle.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyleOption>
#include <QWidget>

namespace framework {

namespace {

// The cache's name of a box frame: everything the base style draws it from (its size, state, direction, line widths,
// the device's pixel ratio and the colours of the palette's current group), never where it stands. The colours, not
// the palette's identity: each window's boxes hold palettes of their own with the same colours.
// Its bytes, not a text of numbers: a window repaints dozens of boxes after each press, and the text's formatting of
// thirty numbers cost more than the frame's copy.
QString frameKey(const QStyleOptionFrame &frame, qreal ratio)
{
    QByteArray key = "veziz-frame-";
    appendToName(key, frame.rect.size());
    appendToName(key, uint(frame.state));
    appendToName(key, int(frame.direction));
    appendToName(key, int(frame.palette.currentColorGroup()));
    appendToName(key, frame.lineWidth);
    appendToName(key, frame.midLineWidth);
    appendToName(key, uint(frame.features));
    appendToName(key, ratio);
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        appendToName(key, frame.palette.color(QPalette::ColorRole(role)).rgba());
    return QString::fromLatin1(key);
}

// What a copied control is drawn from beyond its own parts: its size, state, direction and colours, the painter's font
// (a caption is drawn in it), hints and direction, the kind of widget and whether it is enabled. False: not copied (a
// brush of a pattern or picture falls by where the painter's origin lies: such a palette is drawn in place).
bool appendLook(QByteArray &name, const QStyleOption &option, const QPainter &painter, const QWidget *widget,
                PictureNumbers &numbers)
{
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window, QPalette::Base})
        if (const Qt::BrushStyle style = option.palette.brush(role).style();
            style != Qt::SolidPattern && style != Qt::NoBrush)
            return false;
    appendToName(name, option.rect.size());
    appendToName(name, uint(option.state));
    appendToName(name, int(option.direction));
    appendToName(name, int(option.palette.currentColorGroup()));
    appendToName(name, numbers.of(option.palette));
    appendToName(name, numbers.of(painter.font()));
    appendToName(name, uint(painter.renderHints()));
    appendToName(name, int(painter.layoutDirection()));
    appendToName(name, quintptr(widget ? widget->metaObject() : nullptr));
    appendToName(name, widget && widget->isEnabled());
    appendToName(name, painter.device()->devicePixelRatio());
    return true;
}

// The cache's name of a push button or a header section: what the base style draws it from beyond its size, state and
// colours (its text, icon and parts). Empty: not copied (an icon or brush the name cannot hold).
QByteArray controlName(QStyle::ControlElement element, const QStyleOption &option, const QPainter &painter,
                       const QWidget *widget, PictureNumbers &numbers)
{
    QByteArray name;
    if (element == QStyle::CE_PushButton) {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(&option);
        if (!button)
            return {};
        name = "veziz-button-";
        appendToName(name, uint(button->features));
        appendToName(name, button->icon.isNull() ? qint64(0) : button->icon.cacheKey());
        appendToName(name, button->iconSize);
        appendToName(name, button->text.size());
        name.append(reinterpret_cast<const char *>(button->text.constData()), button->text.size() * 2);
    } else if (element == QStyle::CE_Header) {
        const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(&option);
        if (!header || !header->icon.isNull())
            return {};
        name = "veziz-header-";
        appendToName(name, header->section);
        appendToName(name, uint(header->textAlignment));
        appendToName(name, uint(header->iconAlignment));
        appendToName(name, int(header->position));
        appendToName(name, int(header->selectedPosition));
        appendToName(name, int(header->sortIndicator));
        appendToName(name, int(header->orientation));
        if (const auto *v2 = qstyleoption_cast<const QStyleOptionHeaderV2 *>(&option)) {
            appendToName(name, int(v2->textElideMode));
            appendToName(name, bool(v2->isSectionDragTarget));
        }
        appendToName(name, header->fontMetrics.height());
        appendToName(name, header->fontMetrics.averageCharWidth());
        appendToName(name, header->text.size());
        name.append(reinterpret_cast<const char *>(header->text.constData()), header->text.size() * 2);
    } else {
        return {};
    }
    return appendLook(name, option, painter, widget, numbers) ? name : QByteArray();
}

// The cache's name of a scroll bar: its range, steps and place of the slider, which parts it shows and which is under
// the mouse or pressed, with its size, state and colours.
QByteArray scrollBarName(const QStyleOptionComplex &option, const QPainter &painter, const QWidget *widget,
                         PictureNumbers &numbers)
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(&option);
    if (!bar)
        return {};
    QByteArray name = "veziz-scrollbar-";
    appendToName(name, int(bar->orientation));
    appendToName(name, bar->minimum);
    appendToName(name, bar->maximum);
    appendToName(name, bar->sliderPosition);
    appendToName(name, bar->sliderValue);
    appendToName(name, bar->singleStep);
    appendToName(name, bar->pageStep);
    appendToName(name, bar->upsideDown);
    appendToName(name, uint(bar->subControls));
    appendToName(name, uint(bar->activeSubControls));
    return appendLook(name, option, painter, widget, numbers) ? name : QByteArray();
}

} // namespace

bool copiesPaint(const QPainter *painter)
{
    return painter && painter->device() && painter->transform().type() <= QTransform::TxTranslate &&
           painter->opacity() >= 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

void paintPicture(QPainter *painter, const QString &name, const QRect &rect, const QColor &fill,
                  const std::function<void(QPainter &)> &draw)
{
    QPixmap picture;
    if (!QPixmapCache::find(name, &picture)) {
        const qreal ratio = painter->device()->devicePixelRatio();
        picture = QPixmap(rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(fill);
        QPainter p(&picture);
        p.setRenderHints(painter->renderHints());
        p.setLayoutDirection(painter->layoutDirection());
        p.setFont(painter->font());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        // At its own place, so that brush origins and the style's rounding fall as in the window.
        p.translate(-rect.topLeft());
        draw(p);
        p.end();
        QPixmapCache::insert(name, picture);
    }
    painter->drawPixmap(rect.topLeft(), picture);
}

int PictureNumbers::of(const QPalette &palette)
{
    if (m_paletteNumber >= 0 && palette.isCopyOf(m_palette))
        return m_paletteNumber;
    m_palette = palette;
    static QHash<QByteArray, int> numbers;
    QByteArray colours;
    for (int group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush &brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            appendToName(colours, int(brush.style()));
            appendToName(colours, brush.color().rgba64());
        }
    auto it = numbers.constFind(colours);
    if (it == numbers.cend())
        it = numbers.insert(colours, int(numbers.size()));
    m_paletteNumber = *it;
    return m_paletteNumber;
}

// A font by its key: family, size, weight, style and the rest of what it was asked for.
int PictureNumbers::of(const QFont &font)
{
    if (m_fontNumber >= 0 && font == m_font)
        return m_fontNumber;
    m_font = font;
    static QHash<QString, int> numbers;
    const QString key = font.key();
    auto it = numbers.constFind(key);
    if (it == numbers.cend())
        it = numbers.insert(key, int(numbers.size()));
    m_fontNumber = *it;
    return m_fontNumber;
}

void FrameCacheStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    QByteArray name;
    if (option && !option->rect.isEmpty() && copiesPaint(painter))
        name = controlName(element, *option, *painter, widget, m_numbers);
    if (name.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    paintPicture(painter, QString::fromLatin1(name), option->rect, Qt::transparent,
                 [&](QPainter &p) { QProxyStyle::drawControl(element, option, &p, widget); });
}

void FrameCacheStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                         const QWidget *widget) const
{
    QByteArray name;
    // A scroll bar filling its own widget, which clips what the base style draws past the bar's rectangle; one that
    // fades in and out (a transient one) is drawn by its animation's state: drawn in place.
    if (control == CC_ScrollBar && option && !option->rect.isEmpty() && copiesPaint(painter) &&
        qobject_cast<const QScrollBar *>(widget) && option->rect == widget->rect() &&
        !proxy()->styleHint(SH_ScrollBar_Transient, option, widget))
        name = scrollBarName(*option, *painter, widget, m_numbers);
    if (name.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    paintPicture(painter, QString::fromLatin1(name), option->rect, Qt::transparent,
                 [&](QPainter &p) { QProxyStyle::drawComplexControl(control, option, &p, widget); });
}

void FrameCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    // A painter that scales, rotates or composes otherwise (a print of the window) gets the frame drawn as ever.
    if (element != PE_FrameLineEdit || !frame || frame->rect.isEmpty() || !copiesPaint(painter)) {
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
