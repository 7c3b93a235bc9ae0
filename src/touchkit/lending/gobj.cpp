/*
 * Draws a lendable goods item as a touch tile and runs its lending or return. The properties reach
 * the screen through refresh(), which must follow a change because setting one redraws nothing. A
 * touch goes through touch(), which opens a form chosen by pgstatus, takes the reply as the new
 * pgstatus and updates the other properties before redrawing. The gobjs tile follows the same
 * path; its overrides turn the reads and the forms to the server and fetch the goods name again
 * after a return.
 */
#include "touchkit/lending/gobj.h"

#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/tables/touchdata.h"

#include <QGridLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

// The goods and member reads of a tile, on its window's database; on the server's connection for a server tile.
std::optional<TouchData> dataOf(const QWidget *tile, bool server)
{
    // Stays empty when the tile's form has no session and there is no current database either; the
    // callers then go on without a read.
    std::optional<TouchData> data;
    framework::stdforms *form = framework::formSetOf(tile);
    if (form && form->session())
        data.emplace(form->session()->database());
    else if (engine::Database *db = framework::currentDatabase())
        data.emplace(*db);
    if (data)
        data->setServerRoad(server);
    return data;
}

// The forms' reply of their flag lChkmark.
constexpr char16_t kTrue[] = u"T";

} // namespace

QColor lendingColour(const QString &prgb)
{
    const QStringList parts = prgb.split(u',');
    // "255, 128,0" passes as 255, 128 and 0. "255,300,0" stops at 300 and "1,2" has too few parts,
    // so both end in white. After a bad part rgb is partly unset, hence it is read only while good
    // holds.
    if (parts.size() == 3) {
        int rgb[3];
        bool good = true;
        for (int i = 0; i < 3 && good; ++i) {
            bool ok = false;
            rgb[i] = parts[i].trimmed().toInt(&ok);
            good = ok && rgb[i] >= 0 && rgb[i] <= 255;
        }
        if (good)
            return QColor(rgb[0], rgb[1], rgb[2]);
    }
    return QColor(255, 255, 255);
}

gobj::gobj(QWidget *parent) : QFrame(parent), m_touch(new TouchArea(this))
{
    setFrameShape(QFrame::NoFrame);
    setMinimumSize(180, 96);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    // The order fixes the indexes: 0 code, 1 name, 2 member, 3 valid-until date. refresh() fills
    // and hides by the same indexes, and box(n) and caption(n) reach them as n - 1.
    const char16_t *captions[] = {u"貨號:", u"貨名:", u"會員:", u"有效止日:"};
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new framework::slabel(this);
        m_labels[i]->setObjectName(u"Slabel%1"_s.arg(i + 1));
        m_labels[i]->setText(QString::fromUtf16(captions[i]));
        m_boxes[i] = new framework::stextbox(this);
        m_boxes[i]->setObjectName(u"Stextbox%1"_s.arg(i + 1));
        m_boxes[i]->setEnabled(false);
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_boxes[i], i, 1);
    }
    m_touch->setObjectName(u"Shape3"_s);
    connect(m_touch, &QAbstractButton::clicked, this, [this] { touch(); });
}

framework::stextbox *gobj::box(int n) const
{
    return n >= 1 && n <= 4 ? m_boxes[n - 1] : nullptr;
}

framework::slabel *gobj::caption(int n) const
{
    return n >= 1 && n <= 4 ? m_labels[n - 1] : nullptr;
}

void gobj::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The touch area lies over the whole tile.
    m_touch->setGeometry(rect());
    // The touch area is created before the labels and boxes, so it starts beneath them; without
    // the raise a touch on a label or box would miss it.
    m_touch->raise();
}

void gobj::refresh()
{
    m_boxes[0]->setText(pgoodno);
    m_boxes[1]->setText(pgoodname);
    // Gives text like "A01/NAME"; with both parts blank it is just "/", which a free tile keeps
    // hidden.
    m_boxes[2]->setText(pctmno.trimmed() + u"/"_s + pctmname.trimmed());
    m_boxes[3]->setText(pbedate.isValid() ? runtime::dtoc(pbedate) : QString());
    QPalette p = palette();
    p.setColor(QPalette::Window, lendingColour(prgb));
    setPalette(p);
    // A free item on its colour with code and name; a lent one see-through with all four.
    bool opaque = pgstatus;
    bool goods = true, lent = !pgstatus;
    // Show-only overrides pgstatus: with a goods code the first two rows show, with a blank one no
    // row does.
    if (pshow) {
        opaque = false;
        lent = false;
        goods = !pgoodno.trimmed().isEmpty();
    }
    // The palette colour is painted only while this flag is on, so a lent tile carries its prgb
    // without showing it.
    setAutoFillBackground(opaque);
    for (int i = 0; i < 4; ++i) {
        const bool shown = i < 2 ? goods : lent;
        m_labels[i]->setVisible(shown);
        m_boxes[i]->setVisible(shown);
    }
    update();
}

// A true result means that a form was opened and its reply handled, even when the user gave the
// form up and the state stayed the same.
bool gobj::touch()
{
    // A copy, so that the reads after the dialog and the value put back into pgoodno are those of
    // the item touched.
    const QString goodno = pgoodno;
    if (goodno.trimmed().isEmpty())
        return false;
    framework::stdforms *form = framework::formSetOf(this);
    if (pgstatus) {
        const std::optional<QString> reply =
            framework::callDialog(u"borrowadd"_s, formArguments({goodno, pctmno}), form);
        // borrowadd answers "F" once it has stored, which makes the tile lent. Given up it answers
        // "T", and a missing reply counts the same, so the item stays free.
        const bool lChkmark = !reply || *reply == QStringView(kTrue);
        pgstatus = lChkmark;
        if (!lChkmark) {
            // The tile's own values stand in when the read finds no row. The date has no such
            // fallback: it starts invalid and then shows as blank.
            QString ctmno = pctmno, tradeno = ptradeno, goodname = pgoodname;
            QDate bedate;
            QString error, member;
            if (std::optional<TouchData> data = dataOf(this, onServer())) {
                const std::optional<LendingRow> row = data->lending(goodno, &error);
                // On the server a failed goods read ends the touch: the tile is lent, its values as they were.
                if (!error.isEmpty() && onServer())
                    return queryFailed(error);
                if (row) {
                    ctmno = row->ctmno;
                    tradeno = row->btradeno;
                    bedate = row->bedate;
                    goodname = row->goodname;
                }
                QString memberError;
                member = (onServer() ? data->membersName(ctmno, &memberError) : data->memberName(ctmno, &memberError))
                             .value_or(QString());
                // A member name the server does not give is blank, and the touch goes on.
                if (!onServer() && error.isEmpty())
                    error = memberError;
            }
            // On a plain gobj a failed read is reported, but the lending is already stored, so the
            // tile still takes whatever values it has.
            if (!error.isEmpty())
                runtime::msgbox(u"W"_s + error);
            pgoodno = goodno;
            pctmno = ctmno;
            pctmname = member;
            ptradeno = tradeno;
            pbedate = bedate;
            pgoodname = goodname;
        }
        redrawHost();
        return true;
    }
    const std::optional<QString> reply =
        framework::callDialog(u"retboradd"_s, formArguments({goodno, pctmno, ptradeno}), form);
    // The opposite default to the lending: here a missing reply counts as not stored, so the item
    // stays lent.
    const bool lChkmark = reply && *reply == QStringView(kTrue);
    pgstatus = lChkmark;
    // Runs only after a stored return; a return given up keeps member, document and name. pbedate
    // is not cleared, but refresh() hides its row on a free tile.
    if (lChkmark) {
        pctmno.clear();
        pctmname.clear();
        ptradeno.clear();
        pgoodname = nameAfterReturn();
    }
    refresh();
    return true;
}

// The mark goes behind the form's own arguments: a lending sends {goods, member, true}, a return
// {goods, member, document, true}. A plain gobj sends the list unchanged.
QVariantList gobj::formArguments(QVariantList arguments) const
{
    // The forms of a server-only tile store on the server road.
    if (onServer())
        arguments << true;
    return arguments;
}

QString gobj::nameAfterReturn()
{
    return QString();
}

// The search finds gobjs tiles as well, since they derive from gobj. A tile outside a form set
// uses its top-level window instead.
void gobj::redrawHost()
{
    QWidget *host = framework::formSetOf(this);
    if (!host)
        host = window();
    for (gobj *tile : host->findChildren<gobj *>())
        tile->refresh();
    host->update();
}

gobjs::gobjs(QWidget *parent) : gobj(parent) {}

QString gobjs::nameAfterReturn()
{
    // A name the server does not give is blank (its text is in the log).
    QString error;
    // No database, a failed read and a goods code without a row all end in the same blank name.
    std::optional<TouchData> data = dataOf(this, true);
    std::optional<LendingRow> row = data ? data->lending(pgoodno, &error) : std::nullopt;
    return row ? row->goodname : QString();
}

} // namespace touchkit
