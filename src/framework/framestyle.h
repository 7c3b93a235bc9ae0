#pragma once

#include <QProxyStyle>

namespace framework {

// The program's style: the platform's own, with the frame of every input box drawn once for each size, state and set
// of colours and copied from then on. A document window holds dozens of boxes and repaints them all after each press
// of its toolbar, and the frame's rounded, antialiased outline cost more than the rest of a box's paint together; the
// copy is the same picture.
class FrameCacheStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

// Makes FrameCacheStyle over the application's current style the application's style (once; again changes nothing).
void useFrameCacheStyle();

} // namespace framework
