#pragma once

#include "touchkit/flat/flatorder.h"
#include "touchkit/tsorder.h"

namespace touchkit {

// The demo host `tsflat` "觸控平面點菜": the flat ordering screen — the books whose showmk is 1 in `kindctn`
// (tmenubtn, point1 a pointbtnt with ppmode 1), the current book's dishes in `goodctn` (tgmenubtn, pointbtnt), the
// tastes in `menuctn` (tamenubtn, point1 a tapointbtn) — beside the order of tsorder (the grid xbrowse1 over
// opitem_v, the total boxes, New, Save and Undo). Opening fills the book row and the taste row and shows the first
// book's dishes; the host keeps `lcGnow_omemo` equal to the taste list (omemo) of the grid's current line and the
// numeric display qvmscom2 open. Its own user-defined button is `udfflat1`.
class tsflat : public tsorder
{
    Q_OBJECT
public:
    explicit tsflat(QWidget *parent = nullptr, int tasteTiles = 9, int bookTiles = 9, int dishTiles = 9);

    // The taste list of the current order line.
    QString lcGnow_omemo;
    // The words of the special lines in English mode.
    QString _xAttachname = QStringLiteral("Attach");
    QString _xDiscountname = QStringLiteral("Discount");
    QString _xService = QStringLiteral("Service");
    // The words in force: "附", "折", "服務費", or the three above in English mode.
    flat::LineWords words() const;

    // lcGnow_omemo made the omemo of the grid's current line again.
    void followCurrentLine();

protected:
    bool fillScreen() override;
};

} // namespace touchkit
