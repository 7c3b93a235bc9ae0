/*
 * Builds the tiles of the choice rows and turns their properties into what is seen. A reset hides
 * and clears a tile for reuse. A set tile comes back through fill, while an item tile has its
 * public members written from outside and shows them at the next refresh.
 */
#include "touchkit/choices/choicetiles.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/stdforms.h"
#include "runtime/masks.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

ChoiceSetTile::ChoiceSetTile(QWidget *parent) : MenuBookTile(u"Shape1"_s, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(gname(), 1);
}

void ChoiceSetTile::reset(const TileLook *look)
{
    hide();
    gname()->setText(QString());
    ptsmenuno.clear();
    ptskno = 0;
    pprice = engine::Decimal();
    if (look)
        applyLook(*look);
}

void ChoiceSetTile::fill(const ChoiceSetRow &set)
{
    gname()->setText(set.caption.trimmed());
    ptsgsno = set.gtstno;
    pprice = engine::Decimal();
    // Undoes the sunken frame of an earlier touch, so a refilled tile does not look pressed.
    setFrameShadow(QFrame::Raised);
    show();
}

gmenubtns::gmenubtns(QWidget *parent) : MenuBookTile(u"Shape3"_s, parent), m_check(new framework::chkbox(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    auto *top = new QHBoxLayout;
    m_check->setObjectName(u"Chkbox1"_s);
    m_check->setText(QString());
    // It shows the choice; only the touch area changes it.
    m_check->setFocusPolicy(Qt::NoFocus);
    // Clicks pass through the box, and without focus the space bar cannot toggle it, so the mark
    // follows pselect alone.
    m_check->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(m_check);
    top->addWidget(gname(), 1);
    column->addLayout(top, 1);
    m_gnote = addShowBox(this, u"gnote"_s, column);
    m_gprice = addShowBox(this, u"gprice"_s, column);
}

void gmenubtns::applyForeColour(qint64 colour)
{
    colourShowBoxes({m_gnote, m_gprice}, colour);
}

// pmode is kept, and the note, price and check mark still hold their old contents until refresh
// runs.
void gmenubtns::reset(const TileLook &look)
{
    hide();
    gname()->setText(QString());
    ppkno = 0;
    pprice = engine::Decimal();
    pselect = false;
    pqty = 0;
    applyLook(look);
}

// Needed after any change of price, quantity or choice, because plain members notify nobody. A
// pmode outside 0 to 2 leaves the price text as it was.
void gmenubtns::refresh()
{
    if (pmode >= 0 && pmode <= 2)
        m_gprice->setText(choicePriceText(pmode, pprice));
    m_gnote->setText(quantityNote(pqty));
    m_check->setChecked(pselect);
}

QString choicePriceText(int pmode, const engine::Decimal &price)
{
    if (price.isZero())
        return QString();
    return pmode == 0 ? dishPriceText(price) : u"+"_s + priceFigure(price);
}

QString quantityNote(int quantity)
{
    if (quantity == 0)
        return QString();
    // The setting is text: blanks are trimmed, something that is no number counts as 0, and the
    // result is held to 0 to 9, so "12" gives 9.
    const int decimals = qBound(0, runtime::publicDecimals().cQtydec.trimmed().toInt(), 9);
    return u"X"_s + engine::Decimal::fromInt(quantity).toString(decimals);
}

pointbtns::pointbtns(QWidget *parent) : pointbtn(parent)
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
}

pointbtnp::pointbtnp(QWidget *parent) : pointbtn(parent)
{
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
}

} // namespace touchkit
