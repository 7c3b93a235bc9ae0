#include "framework/cellpictures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace framework {

namespace {

template <typename T> void put(QByteArray &key, const T &value)
{
    key.append(reinterpret_cast<const char *>(&value), qsizetype(sizeof value));
}

bool plain(const QBrush &brush)
{
    return brush.style() == Qt::NoBrush || brush.style() == Qt::SolidPattern;
}

// One number for each set of colours and brushes seen (the same colours, the same number): a picture's name holds the
// number, not the sixty colours.
int paletteNumber(const QPalette &palette)
{
    static QHash<QByteArray, int> numbers;
    QByteArray colours;
    for (int group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush &brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            put(colours, int(brush.style()));
            put(colours, brush.color().rgba64());
        }
    auto it = numbers.constFind(colours);
    if (it == numbers.cend())
        it = numbers.insert(colours, int(numbers.size()));
    return *it;
}

// The same for fonts, by the font's key (family, size, weight, style and the rest of what it was asked for).
int fontNumber(const QFont &font)
{
    static QHash<QString, int> numbers;
    const QString key = font.key();
    auto it = numbers.constFind(key);
    if (it == numbers.cend())
        it = numbers.insert(key, int(numbers.size()));
    return *it;
}

} // namespace

int CellPictures::coloursOf(const QPalette &palette, QPalette &seen, int &number) const
{
    if (number < 0 || !palette.isCopyOf(seen)) {
        seen = palette;
        number = paletteNumber(palette);
    }
    return number;
}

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
        !item.icon.isNull() || !plain(item.backgroundBrush) || !painter->device() || item.rect.isEmpty() ||
        painter->transform().type() > QTransform::TxTranslate || painter->opacity() < 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    if (m_fontNumber < 0 || item.font != m_font) {
        m_font = item.font;
        m_fontNumber = fontNumber(item.font);
    }
    // The picture's name: everything the style draws the row's panel and the cell from, never where the cell stands.
    QByteArray key("veziz-cell-");
    key.reserve(160 + item.text.size() * qsizetype(sizeof(QChar)));
    put(key, item.rect.size());
    put(key, ratio);
    put(key, uint(item.state));
    put(key, uint(row.features));
    put(key, uint(item.features));
    put(key, uint(item.displayAlignment));
    put(key, int(item.textElideMode));
    put(key, int(item.direction));
    put(key, int(item.viewItemPosition));
    put(key, int(item.checkState));
    put(key, item.showDecorationSelected);
    put(key, int(row.palette.currentColorGroup()));
    put(key, int(item.palette.currentColorGroup()));
    put(key, uint(painter->renderHints()));
    put(key, int(painter->layoutDirection()));
    put(key, view->isEnabled());
    put(key, quintptr(style));
    put(key, base.color().rgba64());
    put(key, int(item.backgroundBrush.style()));
    put(key, item.backgroundBrush.color().rgba64());
    put(key, coloursOf(row.palette, m_rowPalette, m_rowColours));
    put(key, coloursOf(item.palette, m_itemPalette, m_itemColours));
    put(key, m_fontNumber);
    put(key, item.text.size());
    key.append(reinterpret_cast<const char *>(item.text.constData()), item.text.size() * qsizetype(sizeof(QChar)));
    const QString name = QString::fromLatin1(key);

    QPixmap picture;
    if (!QPixmapCache::find(name, &picture)) {
        picture = QPixmap(item.rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(base.color());
        QPainter p(&picture);
        p.setRenderHints(painter->renderHints());
        p.setLayoutDirection(painter->layoutDirection());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        p.setFont(painter->font());
        // At the cell's own place, so that brush origins fall as in the grid.
        p.translate(-item.rect.topLeft());
        style->drawPrimitive(QStyle::PE_PanelItemViewRow, &row, &p, view);
        style->drawControl(QStyle::CE_ItemViewItem, &item, &p, view);
        p.end();
        QPixmapCache::insert(name, picture);
    }
    painter->drawPixmap(item.rect.topLeft(), picture);
}

} // namespace framework
