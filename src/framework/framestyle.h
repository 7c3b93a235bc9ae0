#pragma once

#include <QByteArray>
#include <QFont>
#include <QPalette>
#include <QProxyStyle>

#include <functional>

namespace framework {

// The numbers a picture's name holds for a palette's colours and brushes, and for a font: the same colours (the same
// font), the same number, whichever object holds them. Each keeps the number of the palette and of the font it was
// asked last (a grid's cells, a header's sections and a toolbar's buttons come one after another with the same
// ones), since finding a number anew reads some sixty colours or the font's whole description.
class PictureNumbers
{
public:
    int of(const QPalette &palette);
    int of(const QFont &font);

private:
    QPalette m_palette;
    int m_paletteNumber = -1;
    QFont m_font;
    int m_fontNumber = -1;
};

// The program's style: the platform's own, with the frame of every input box drawn once for each size, state and set
// of colours and copied from then on. A document window holds dozens of boxes and repaints them all after each press
// of its toolbar, and the frame's rounded, antialiased outline cost more than the rest of a box's paint together; the
// copy is the same picture. Push buttons and header sections are copied the same way, each for its text, font and
// state: their caption's text laid out anew was most of their paint, and a press repaints the toolbar's buttons whose
// state it changed and the headers of the grids it reloaded. Scroll bars too, for their range and the slider's place:
// a grid reloaded after a press sets its bars again, and the base style's gradients of its bars were a third of the
// press's paint.
class FrameCacheStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

private:
    mutable PictureNumbers m_numbers;
};

// Whether a picture drawn once can stand for what `painter` draws: it neither scales nor rotates, is opaque and
// composes as usual (a print of a window draws everything itself).
bool copiesPaint(const QPainter *painter);
// Draws the picture named `name` at `rect` through `painter`: taken from the application's picture cache, else drawn by
// `draw` into a new one of `rect`'s size (first filled with `fill`, at the device's pixel ratio, through a painter with
// `painter`'s font, pen, brush, hints and direction, moved so that `rect` stands at its own place) and kept.
void paintPicture(QPainter *painter, const QString &name, const QRect &rect, const QColor &fill,
                  const std::function<void(QPainter &)> &draw);
// Appends a value's bytes to a picture's name.
template <typename T> void appendToName(QByteArray &name, const T &value)
{
    name.append(reinterpret_cast<const char *>(&value), qsizetype(sizeof value));
}

// Makes FrameCacheStyle over the application's current style the application's style (once; again changes nothing).
void useFrameCacheStyle();

} // namespace framework
