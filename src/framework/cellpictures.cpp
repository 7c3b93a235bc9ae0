#include "framework/cellpictures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <cstring>

namespace framework {

namespace {

bool plain(const QBrush &brush)
{
    return brush.style() == Qt::NoBrush || brush.style() == Qt::SolidPattern;
}

} // namespace

void CellPictures::paint(QPainter *painter, const QStyleOptionViewItem &row, const QStyleOptionViewItem &item,
                         const QWidget *view) const
{
    QStyle *style = view ? view->style() : QApplication::style();
    const auto *items = qobject_cast<const QAbstractItemView *>(view);
    const QWidget *viewport = items ? items->viewport() : nullptr;
    const QBrush base = viewport ? viewport->palette().brush(viewport->backgroundRole()) : QBrush();
    // What the picture is drawn over must be what the grid holds under the cell: the viewport filled with its one
    // opaque colour. Anything else, and a painter that scales or composes otherwise, draws the cell itself.
    if (!viewport || !viewport->autoFillBackground() || base.style() != Qt::SolidPattern || !base.isOpaque() ||
        !item.icon.isNull() || !plain(item.backgroundBrush) || item.rect.isEmpty() || !copiesPaint(painter)) {
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    // The picture's name: everything the style draws the row's panel and the cell from, never where the cell stands;
    // the fixed-size values in one block (a grid repaints every cell in sight after each press), then the text.
    struct Look
    {
        int width, height;
        qreal ratio;
        uint state, rowFeatures, features, alignment;
        int elide, direction, position, check, rowGroup, group;
        uint hints;
        int painterDirection;
        int decorationSelected, enabled;
        quintptr style;
        quint64 base;
        int brushStyle;
        quint64 brushColor;
        int rowPalette, palette, font;
        qsizetype textSize;
    } look;
    std::memset(&look, 0, sizeof look); // the padding too: the name is the block's bytes
    look.width = item.rect.width();
    look.height = item.rect.height();
    look.ratio = ratio;
    look.state = uint(item.state);
    look.rowFeatures = uint(row.features);
    look.features = uint(item.features);
    look.alignment = uint(item.displayAlignment);
    look.elide = int(item.textElideMode);
    look.direction = int(item.direction);
    look.position = int(item.viewItemPosition);
    look.check = int(item.checkState);
    look.rowGroup = int(row.palette.currentColorGroup());
    look.group = int(item.palette.currentColorGroup());
    look.hints = uint(painter->renderHints());
    look.painterDirection = int(painter->layoutDirection());
    look.decorationSelected = item.showDecorationSelected;
    look.enabled = view->isEnabled();
    look.style = quintptr(style);
    look.base = base.color().rgba64();
    look.brushStyle = int(item.backgroundBrush.style());
    look.brushColor = item.backgroundBrush.color().rgba64();
    look.rowPalette = m_numbers.of(row.palette);
    look.palette = m_numbers.of(item.palette);
    look.font = m_numbers.of(item.font);
    look.textSize = item.text.size();
    static constexpr char prefix[] = "veziz-cell-";
    QByteArray key;
    key.reserve(qsizetype(sizeof prefix - 1 + sizeof look) + item.text.size() * qsizetype(sizeof(QChar)));
    key.append(prefix, qsizetype(sizeof prefix - 1));
    key.append(reinterpret_cast<const char *>(&look), qsizetype(sizeof look));
    key.append(reinterpret_cast<const char *>(item.text.constData()), item.text.size() * qsizetype(sizeof(QChar)));
    paintPicture(painter, QString::fromLatin1(key), item.rect, base.color(), [&](QPainter &p) {
        style->drawPrimitive(QStyle::PE_PanelItemViewRow, &row, &p, view);
        style->drawControl(QStyle::CE_ItemViewItem, &item, &p, view);
    });
}

} // namespace framework
