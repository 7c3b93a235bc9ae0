#include "touchkit/flat/tsflat.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "runtime/msgbox.h"
#include "touchkit/buttons/udfbtn.h"
#include "touchkit/flat/flatscreen.h"
#include "touchkit/flat/flattiles.h"
#include "touchkit/menubook/appearance.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

tsflat::tsflat(QWidget *parent, int tasteTiles, int bookTiles, int dishTiles)
    : tsorder(u"tsflat"_s, u"觸控平面點菜"_s, parent)
{
    pmtotbtn = tasteTiles;
    pktotbtn = bookTiles;
    pgtotbtn = dishTiles;
    // The numeric display is the host's second port, kept open.
    qvmscom2Port = 2;
    const auto point = [](QWidget *p) { return new pointbtnt(p); };
    menuColumn()->addWidget(addContainer(
        u"kindctn"_s, u"kbtn"_s, bookTiles, [](QWidget *p) { return new tmenubtn(p); }, point, 5));
    menuColumn()->addWidget(
        addContainer(
            u"goodctn"_s, u"gbtn"_s, dishTiles, [](QWidget *p) { return new tgmenubtn(p); }, point, 5),
        1);
    TileContainer *tastes = addContainer(
        u"menuctn"_s, u"mbtn"_s, tasteTiles, [](QWidget *p) { return new tamenubtn(p); },
        [](QWidget *p) { return new tapointbtn(p); }, 5);
    menuColumn()->addWidget(tastes);
    // A taste's back colour is the host's default; the resets leave it.
    for (int i = 1; i <= tasteTiles; ++i)
        if (auto *t = tastes->tileAs<tamenubtn>(i))
            t->applyLook(resetLook(vars, TileLevel::Menu));
    auto *own = new udfbtn(u"udfflat1"_s, this);
    own->setText(u"自訂"_s);
    menuColumn()->addWidget(own);
    buildOrderSide();
    connectFlatScreen(*this);
    connect(xbrowse1()->grid1(), &framework::sgrid::afterRowColChange, this, [this] { followCurrentLine(); });
}

flat::LineWords tsflat::words() const
{
    if (!runtime::englishCaptions())
        return {};
    return {_xAttachname, _xDiscountname, _xService};
}

void tsflat::followCurrentLine()
{
    engine::ViewCursor *lines = session() ? session()->viewCursor(u"opitem_v"_s) : nullptr;
    const QString memo = lines && !lines->eof() ? lines->value(lines->fieldIndex(u"omemo"_s)).toString() : QString();
    if (memo == lcGnow_omemo)
        return;
    lcGnow_omemo = memo;
    markTastes(*this);
}

bool tsflat::fillScreen()
{
    if (!fillFlatBooks(*this) || !fillTastes(*this))
        return false;
    if (TileContainer *books = container(u"kindctn"_s))
        if (auto *first = books->tileAs<tmenubtn>(1); first && !first->ptsmenuno.isEmpty())
            touchFlatBook(*this, *first);
    return true;
}

} // namespace touchkit
