/*
 * Shows the goods of one kind as a board of lending tiles. Enter in the kind box calls showKind(),
 * which reads the goods, copies each row into a tile's properties, refreshes the tile and hides
 * those left over. Afterwards the tiles handle touches themselves, without another read of the
 * board. The rereadNames choice of the constructor decides both the tile class and the road of the
 * board's reads, so the two agree.
 */
#include "touchkit/lending/tslend.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/msgbox.h"
#include "touchkit/buttons/udfbtn.h"
#include "touchkit/lending/gobj.h"
#include "touchkit/tables/touchdata.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

tslend::tslend(QWidget *parent, int tiles, bool rereadNames) : tshost(u"tslend"_s, parent), m_serverTiles(rereadNames)
{
    setCaption(u"物品借用"_s);
    auto *column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_kind = new framework::getkey(u"物品類別"_s, this);
    m_kind->setObjectName(u"getkey1"_s);
    top->addWidget(m_kind, 1);
    auto *own = new udfbtn(u"udflend1"_s, this);
    own->setText(u"自訂"_s);
    top->addWidget(own);
    auto *quit = new framework::scmdbtn(u"結束(&X)"_s, this);
    quit->setObjectName(u"quitbtn"_s);
    connect(quit, &QPushButton::clicked, this, &stdforms::release);
    top->addWidget(quit);
    column->addLayout(top);
    // The factory builds gobjs or gobj tiles; tileAs<gobj> fits both, as gobjs derives from gobj.
    column->addWidget(addContainer(
                          u"lendctn"_s, u"gobj"_s, tiles,
                          [rereadNames](QWidget *p) -> QWidget * { return rereadNames ? new gobjs(p) : new gobj(p); },
                          {}, 4),
                      1);
    connect(m_kind->text1(), &QLineEdit::returnPressed, this, [this] { showKind(m_kind->value()); });
}

void tslend::load()
{
    usePrivateSession();
}

bool tslend::Init(const QVariantList &args)
{
    if (!tshost::Init(args))
        return false;
    // The kind box takes its entry at once.
    setPcondflag(framework::CondEditing);
    // A blank kind hides all tiles, so the board opens empty until a kind is entered.
    showKind(QString());
    m_kind->text1()->setFocus();
    return true;
}

gobj *tslend::tile(int n) const
{
    TileContainer *c = container(u"lendctn"_s);
    return c ? c->tileAs<gobj>(n) : nullptr;
}

bool tslend::showKind(const QString &kindno)
{
    TileContainer *c = container(u"lendctn"_s);
    if (!c)
        return false;
    // A board of gobjs tiles is read where they read: on the server's connection.
    TouchData &reads = data();
    // Set before the goods are read, and it also holds for the member names read from the same
    // object below.
    if (m_serverTiles)
        reads.setServerRoad(true);
    QString error;
    // A blank kind gives an empty list without a query, whereas no list at all means the query
    // failed. In that case the function leaves before the loop and the tiles keep their former
    // goods.
    const auto goods = kindno.trimmed().isEmpty() ? std::optional<std::vector<LendingRow>>(std::vector<LendingRow>())
                                                  : reads.lendingOfKind(kindno, c->tileCount(), &error);
    if (!goods)
        return queryFailed(error);
    for (int i = 1; i <= c->tileCount(); ++i) {
        gobj *t = c->tileAs<gobj>(i);
        if (!t)
            continue;
        // Tiles count from 1 and rows from 0. With 8 tiles and 3 rows, tiles 1 to 3 take rows 0 to
        // 2 and tiles 4 to 8 are hidden.
        if (size_t(i) > goods->size()) {
            t->hide();
            continue;
        }
        const LendingRow &row = (*goods)[size_t(i - 1)];
        t->pgoodno = row.goodno;
        t->pgoodname = row.goodname;
        t->pctmno = row.ctmno;
        // The members' names as the tiles read them: gobjs from the members, gobj from the customer master.
        t->pctmname = row.ctmno.isEmpty() ? QString()
                      : m_serverTiles     ? reads.membersName(row.ctmno, &error).value_or(QString())
                                          : reads.memberName(row.ctmno, &error).value_or(QString());
        t->ptradeno = row.btradeno;
        t->pbedate = row.bedate;
        // An item is free exactly when its row names no member.
        t->pgstatus = row.ctmno.isEmpty();
        // Copied at each fill, so a change of pfreergb shows on the tiles after the next
        // showKind().
        t->prgb = pfreergb;
        t->refresh();
        t->show();
    }
    update();
    return true;
}

} // namespace touchkit
