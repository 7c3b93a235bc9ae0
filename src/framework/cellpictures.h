#pragma once

#include "framework/framestyle.h"

class QPainter;
class QStyleOptionViewItem;
class QWidget;

namespace framework {

// The cells of a grid drawn once for each text, size, state, font and set of colours and copied from then on. A
// document window's grids repaint every cell in sight after each press of its toolbar (their rows are reloaded), and
// the style lays each cell's text out twice to draw it (once to place it, once to elide it): that was the largest
// part of a window's paint. The cell is drawn into its picture over what lies under it in the grid (the viewport's
// base colour and the row's panel), so the copy is the same picture. A cell with an icon, over a base or background
// that is not one plain colour, or painted through a painter that scales (a print), is drawn as ever.
class CellPictures
{
public:
    // Paints a cell: `row` is the option the view passed to its delegate (the view drew the row's panel from it),
    // `item` the same filled in by the delegate from the model (text, font, colours).
    void paint(QPainter *painter, const QStyleOptionViewItem &row, const QStyleOptionViewItem &item,
               const QWidget *view) const;

private:
    mutable PictureNumbers m_numbers;
};

} // namespace framework
