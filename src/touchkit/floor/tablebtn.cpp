/*
 * Draws the table tiles and turns touches into one signal. A tile stacks a painted body, caption,
 * display boxes and time bar under a TableSurface, whose click is sent on as touched. place and
 * draw take over a table's identity and geometry, showFace and showBar its changing state. Fill
 * and curve are kept in the tile, so layOut can run again without losing them. A child added by a
 * derived tile needs the surface raised above it again.
 */
#include "touchkit/floor/tablebtn.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

int pixels(const engine::Decimal &d)
{
    return int(d.unitsAt(0));
}

// A box that only displays: it refuses the focus in every window state.
framework::stextbox *displayBox(QWidget *parent, const QString &name, const QString &initial)
{
    auto *box = new framework::stextbox(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    // See-through over the body, set by the palette: a style sheet per box costs every tile dearly.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    box->setPalette(p);
    box->setText(initial);
    return box;
}

QLabel *light(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(12, 12);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->hide();
    return l;
}

} // namespace

// Red sits in the lowest byte: 33023 is 255 + 128 × 256, so red 255, green 128, blue 0. Bits above
// the third byte are dropped.
QColor colourOf(qint64 number)
{
    return QColor(int(number & 0xff), int((number >> 8) & 0xff), int((number >> 16) & 0xff));
}

TableBody::TableBody(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"tableform"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TableBody::setShape(const QColor &fill, int curve)
{
    // layOut sets the shape again each time it runs, so an unchanged one costs no repaint.
    if (fill == m_fill && curve == m_curve)
        return;
    m_fill = fill;
    m_curve = curve;
    update();
}

void TableBody::paintEvent(QPaintEvent *)
{
    // The curvature from 0 (square corners) to 99 (a fully rounded body).
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    // Half the shorter side is the largest radius: a body of 90 by 80 has 40 at curve 99 and about
    // 20 at 50. Values outside 0 to 99 are held to the range.
    const qreal radius = qMin(width(), height()) / 2.0 * qBound(0, m_curve, 99) / 99.0;
    p.drawRoundedRect(rect(), radius, radius);
}

TableSurface::TableSurface(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(u"execbtn"_s);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void TableSurface::setMark(TileMark mark)
{
    m_mark = mark;
    update();
}

void TableSurface::paintEvent(QPaintEvent *)
{
    if (m_mark == TileMark::None)
        return;
    QPainter p(this);
    const int width = m_mark == TileMark::Settings ? 2 : 3;
    const QColor colour = m_mark == TileMark::Settings ? QColor(255, 0, 0)
                          : m_mark == TileMark::Picked ? QColor(0, 0, 255)
                                                       : QColor(0, 255, 0);
    p.setPen(QPen(colour, width));
    // The pen is centred on its line, so the frame moves inward: at width 3 by 1 on the left and
    // top and 2 on the right and bottom, which keeps the border inside the widget.
    p.drawRect(rect().adjusted(width / 2, width / 2, -(width + 1) / 2, -(width + 1) / 2));
}

void TableSurface::keyPressEvent(QKeyEvent *event)
{
    // QAbstractButton clicks on Space by itself but not on Return or Enter, so those are added
    // here; click sends the same clicked signal as a touch.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// Children created later lie higher, so the member order sets the stack: the body lowest, the
// surface on top.
TableTile::TableTile(QWidget *parent)
    : QFrame(parent), m_body(new TableBody(this)), m_name(new framework::slabel(this)),
      m_intime(displayBox(this, u"tbintime"_s, u"NOSHOW"_s)), m_inpno(displayBox(this, u"tbinpno"_s, u"NT$10000"_s)),
      m_nowcond(displayBox(this, u"tbnowcond"_s, u"  "_s)), m_bar(new QFrame(this)), m_exec(new TableSurface(this))
{
    m_name->setObjectName(u"tbname"_s);
    m_name->setWordWrap(true);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bar->setObjectName(u"timebar"_s);
    m_bar->setAutoFillBackground(true);
    QPalette bar = m_bar->palette();
    bar.setColor(QPalette::Window, QColor(0, 128, 0));
    m_bar->setPalette(bar);
    m_bar->setFixedWidth(0);
    connect(m_exec, &QAbstractButton::clicked, this, &TableTile::touched);
    resize(90, 80);
}

void TableTile::setFill(qint64 colour)
{
    m_fill = colour;
    m_body->setShape(colourOf(colour), m_curve);
}

void TableTile::layOut()
{
    const int w = width(), h = height();
    m_body->setGeometry(0, 0, w, h);
    m_exec->setGeometry(0, 0, w, h);
    const int inner = qMax(0, w - 1);
    if (m_compact) {
        m_name->setGeometry(5, 3, inner - 5, 12);
        m_intime->setGeometry(0, 14, inner, 14);
    } else {
        // Four lines of a fifth of the height, at least 12 each: at 80 high a line is 16, with the
        // name at 2, the time at 18, people at 35, the state at 51 and the bar below at 75.
        const int line = qMax(12, h / 5);
        m_name->setGeometry(0, 2, inner, line);
        m_intime->setGeometry(0, m_name->y() + line, inner, line);
        m_inpno->setGeometry(0, m_name->y() + line + 1 + line, inner, line);
        m_nowcond->setGeometry(0, m_inpno->y() + line, inner, line);
    }
    m_bar->setGeometry(0, h - 5, m_bar->width(), 4);
    m_exec->raise();
    setFill(m_fill);
}

void TableTile::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void TableTile::setCaptionFont(const QString &tbfont)
{
    // No comma: the font stays; a name sets the name, a size the size.
    const FontText font = parseFontText(tbfont);
    if (!font.any)
        return;
    QFont f = m_name->font();
    if (!font.name.isEmpty())
        f.setFamily(font.name);
    if (font.size)
        f.setPointSize(*font.size);
    m_name->setFont(f);
}

void TableTile::place(const TableRow &row, qint64 freeColour)
{
    m_state.ppkno = row.pkno;
    m_state.pnowtableno = row.tableno;
    m_state.pusetime = row.usetime;
    m_state.pbtableno = row.btableno;
    m_state.ptablebind = row.tablebind;
    setObjectName(u"Tablebtn"_s + QString::number(row.pkno));
    m_name->setText(row.tableno);
    m_curve = row.tbtype;
    // A split mother stands at her piece's place.
    const bool split = row.dpmark == 1 && row.actwidth > engine::Decimal();
    setGeometry(pixels(split ? row.actleft : row.tbleft), pixels(split ? row.acttop : row.tbtop),
                qMax(20, pixels(split ? row.actwidth : row.tbwidth)),
                qMax(20, pixels(split ? row.actheight : row.tbheight)));
    setCaptionFont(row.tbfont);
    m_fill = row.tbcolor > 0 ? row.tbcolor : freeColour;
    // Called outright, since setGeometry brings no resize event when the size stays the same and a
    // hidden widget gets it late; the new fill and curve would otherwise not reach the body.
    layOut();
}

// Reads the box that showFace fills, not pnowcond, which draw sets without touching the box. The
// two blanks a new tile starts with count as empty.
QString TableTile::shownState() const
{
    return m_nowcond->text().trimmed();
}

void TableTile::setMark(TileMark mark)
{
    m_exec->setMark(mark);
}

void TableTile::showFace(const TableFace &face)
{
    m_state.pnowcond = face.state;
    m_nowcond->setText(face.state);
    m_intime->setText(face.intime);
    m_inpno->setText(face.people);
    setFill(face.colour);
}

int TableTile::bodyWidth() const
{
    return m_body->width();
}

void TableTile::showBar(int width)
{
    // The fixed width must change first, because setGeometry would otherwise be held to the old
    // one. A negative width shows no bar.
    m_bar->setFixedWidth(qMax(0, width));
    m_bar->setGeometry(0, height() - 5, qMax(0, width), 4);
}

// Takes over a whole drawing, ends settings mode and clears pbtableno. A tbcolor of 0 keeps the
// present fill, and a compact tile hides the people and state boxes, which layOut then does not
// place.
void TableTile::draw(const TileDrawing &d)
{
    show();
    m_state.prunmode = 0;
    m_state.ppkno = d.ppkno;
    m_state.pnowtableno = d.pnowtableno.trimmed();
    m_state.pusetime = d.pusetime;
    m_state.pbtableno.clear();
    m_state.ptablebind = d.ptablebind;
    m_state.pnowcond = d.pnowcond;
    setObjectName(u"Tablebtn"_s + QString::number(d.ppkno));
    m_curve = d.tbtype;
    if (d.tbcolor != 0)
        m_fill = d.tbcolor;
    m_name->setText(d.caption);
    m_name->setAlignment(Qt::AlignCenter);
    setCaptionFont(d.tbfont);
    m_compact = d.compact;
    m_nowcond->setVisible(!d.compact);
    m_inpno->setVisible(!d.compact);
    setGeometry(pixels(d.left), pixels(d.top), qMax(20, pixels(d.width)), qMax(20, pixels(d.height)));
    layOut();
}

tablebtn::tablebtn(QWidget *parent)
    : TableTile(parent), m_light1(light(this, u"notelight"_s, QColor(255, 165, 0))),
      m_light2(light(this, u"notelight2"_s, QColor(255, 0, 0))), m_print(light(this, u"prnlight"_s, QColor(0, 0, 255))),
      m_lock(displayBox(this, u"tbnowlock"_s, u"  "_s))
{
    m_light1->move(2, 2);
    m_light2->move(16, 2);
    m_print->move(30, 2);
    m_lock->setGeometry(0, 0, 0, 0);
    m_exec->raise();
}

// Can only switch the print light on; putting it out takes showPrintLight(false).
void tablebtn::showFace(const TableFace &face)
{
    TableTile::showFace(face);
    if (face.printed)
        m_print->show();
}

void tablebtn::showLights(bool light1, bool light2)
{
    m_light1->setVisible(light1);
    m_light2->setVisible(light2);
}

void tablebtn::showPrintLight(bool shown)
{
    m_print->setVisible(shown);
}

qvtablebtn::qvtablebtn(QWidget *parent) : TableTile(parent)
{
    for (const QString &name : {u"Image2"_s, u"Image1"_s}) {
        auto *image = new QLabel(this);
        image->setObjectName(name);
        image->hide();
    }
    m_exec->raise();
}

} // namespace touchkit
