#include "touchkit/flat/flattiles.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

QLabel *addImage(QWidget *tile, QVBoxLayout *column, const QString &name)
{
    auto *image = new QLabel(tile);
    image->setObjectName(name);
    image->hide();
    column->addWidget(image);
    return image;
}

QVBoxLayout *columnOf(QWidget *tile)
{
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    return column;
}

void englishFont(std::initializer_list<QWidget *> widgets)
{
    if (!runtime::englishCaptions())
        return;
    for (QWidget *w : widgets) {
        QFont f = w->font();
        f.setFamily(u"Arial"_s);
        w->setFont(f);
    }
}

} // namespace

tmenubtn::tmenubtn(QWidget *parent) : MenuBookTile(u"Shape1"_s, parent)
{
    QVBoxLayout *column = columnOf(this);
    m_image = addImage(this, column, u"Image1"_s);
    column->addWidget(gname(), 1);
}

void tmenubtn::refresh()
{
    englishFont({gname()});
    if (pimgmk)
        m_image->show();
}

tamenubtn::tamenubtn(QWidget *parent) : MenuBookTile(u"Shape1"_s, parent)
{
    QVBoxLayout *column = columnOf(this);
    m_image = addImage(this, column, u"Image1"_s);
    m_gprice = addShowBox(this, u"gprice"_s, column);
    column->insertWidget(1, gname(), 1);
    m_selimg = new QLabel(u"✔"_s, this);
    m_selimg->setObjectName(u"selimg"_s);
    m_selimg->hide();
    column->addWidget(m_selimg);
}

bool tamenubtn::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = MenuBookTile::eventFilter(watched, event);
    if (watched == gname() && event->type() == QEvent::MouseButtonPress)
        refresh();
    return handled;
}

void tamenubtn::refresh()
{
    m_gprice->setText(paddprice.isZero() ? QString() : u"+"_s + priceFigure(paddprice));
    gname()->setText(pshowname);
    setFrameShadow(pselect ? QFrame::Sunken : QFrame::Raised);
    englishFont({gname(), m_gprice});
    if (pselmk)
        m_selimg->setVisible(pselect);
    if (pimgmk)
        m_image->show();
    update();
}

tgmenubtn::tgmenubtn(QWidget *parent) : MenuBookTile(u"Shape3"_s, parent)
{
    QVBoxLayout *column = columnOf(this);
    m_image = addImage(this, column, u"Image1"_s);
    column->addWidget(gname(), 1);
    m_gnote = addShowBox(this, u"gnote"_s, column);
    m_gprice = addShowBox(this, u"gprice"_s, column);
}

void tgmenubtn::applyForeColour(qint64 colour)
{
    colourShowBoxes({m_gnote, m_gprice}, colour);
}

void tgmenubtn::refresh()
{
    m_gprice->setText(flatDishPriceText(pprice));
    englishFont({gname(), m_gnote, m_gprice});
    if (pimgmk)
        m_image->show();
}

QString flatDishPriceText(const engine::Decimal &price)
{
    if (price.isZero())
        return QString();
    return (runtime::getNmark(u'0', 95, 1) == u"!"_s ? u"$"_s : u"NT$"_s) + priceFigure(price);
}

pointbtnt::pointbtnt(QWidget *parent) : pointbtn(parent)
{
    refresh();
}

void pointbtnt::refresh()
{
    if (!runtime::englishCaptions())
        return;
    const std::pair<framework::scmdbtn *, const char16_t *> buttons[] = {{backbtn(), u"PgUp"}, {nextbtn(), u"PgDn"}};
    for (const auto &[button, caption] : buttons) {
        button->setText(QString::fromUtf16(caption));
        QFont f = button->font();
        f.setFamily(u"Arial"_s);
        f.setBold(true);
        button->setFont(f);
    }
}

tapointbtn::tapointbtn(QWidget *parent) : pointbtnt(parent) {}

} // namespace touchkit
