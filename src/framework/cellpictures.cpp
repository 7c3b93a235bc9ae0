#include "framework/cellpictures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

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
    // The picture's name: everything the style draws the row's panel and the cell from, never where the cell stands.
    QByteArray key("veziz-cell-");
    key.reserve(160 + item.text.size() * qsizetype(sizeof(QChar)));
    appendToName(key, item.rect.size());
    appendToName(key, ratio);
    appendToName(key, uint(item.state));
    appendToName(key, uint(row.features));
    appendToName(key, uint(item.features));
    appendToName(key, uint(item.displayAlignment));
    appendToName(key, int(item.textElideMode));
    appendToName(key, int(item.direction));
    appendToName(key, int(item.viewItemPosition));
    appendToName(key, int(item.checkState));
    appendToName(key, item.showDecorationSelected);
    appendToName(key, int(row.palette.currentColorGroup()));
    appendToName(key, int(item.palette.currentColorGroup()));
    appendToName(key, uint(painter->renderHints()));
    appendToName(key, int(painter->layoutDirection()));
    appendToName(key, view->isEnabled());
    appendToName(key, quintptr(style));
    appendToName(key, base.color().rgba64());
    appendToName(key, int(item.backgroundBrush.style()));
    appendToName(key, item.backgroundBrush.color().rgba64());
    appendToName(key, m_numbers.of(row.palette));
    appendToName(key, m_numbers.of(item.palette));
    appendToName(key, m_numbers.of(item.font));
    appendToName(key, item.text.size());
    key.append(reinterpret_cast<const char *>(item.text.constData()), item.text.size() * qsizetype(sizeof(QChar)));
    paintPicture(painter, QString::fromLatin1(key), item.rect, base.color(), [&](QPainter &p) {
        style->drawPrimitive(QStyle::PE_PanelItemViewRow, &row, &p, view);
        style->drawControl(QStyle::CE_ItemViewItem, &item, &p, view);
    });
}

} // namespace framework
