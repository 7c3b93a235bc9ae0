#pragma once

#include "touchkit/display/polebytes.h"
#include "touchkit/promotions/promotionpass.h"
#include "touchkit/retail/profile.h"
#include "touchkit/retail/sale.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace engine {
class DataSession;
}

namespace touchkit {
class TouchData;
}

// The retail goods click as one widget-free pipeline of its named steps 1 … 25 over one state, run under a tile's
// profile. What it needs of the host (its boxes and views, its hooks, the pickers, the displays) comes through
// TouchSide, so the steps run the same for a real host and a test's scripted one.
namespace touchkit::retail {

// The values a process picker (prbom1, prbom1k) works on, under the click's names; the picker sets chomk and mkspec
// in the process table's rows itself.
struct ProcessPick
{
    QString cTfileprbitem, cTaliasprbitem;
    engine::Decimal lnTradeqty = engine::Decimal::fromInt(1), lnSaleprice, lnPrtradeqty, lnPramount;
    int lnCancelmk = 0;
    QString lcPklist2, lcPklist3;
};

class TouchSide
{
public:
    virtual ~TouchSide() = default;
    virtual TouchData &data() = 0;
    // The session whose temporary database holds the process table.
    virtual engine::DataSession &session() = 0;
    virtual HostBoxes boxes() = 0;
    // The order as it stands; nullopt when none is open (the host said why).
    virtual std::optional<Sale> readSale() = 0;
    // Writes the touch's changes (new, changed and removed lines, the header's keys, taxamount, taxamount0) and
    // makes line `current` current; false, with nothing written, when the host refuses them.
    virtual bool writeSale(Sale &sale, int current) = 0;
    // Step 9: whether the host shows a goods photo (nPshowipicx 1), and showing it.
    virtual bool showsPhoto() const { return false; }
    virtual void showPhoto(const QString &) {}
    // Step 12: the open-price edit of the line of the touch.
    virtual void openPrice(SaleLine &) {}
    // Step 16: the add-on picker getitemg.
    virtual promotions::AddOnAnswer pickAddOn(const QString &goodname, const promotions::AddOnOffer &offer) = 0;
    // The process picker (form "prbom1" or "prbom1k"), and the people count (peopleadd).
    virtual void pickProcesses(const QString &form, ProcessPick &pick) = 0;
    virtual int peopleCount() { return 0; }
    // The second screen's exchange file.
    virtual QString secondScreenFile() const = 0;
    // Step 23 and step 24.
    virtual void show(const Shown &shown) = 0;
    virtual void pole(pole::Layout layout, const pole::Values &values) = 0;
    // Step 25: the host's quantity and price edit of the current line.
    virtual void editLine() {}
};

// What a touch did: the steps that ran, in order, and whether it wrote lines.
struct TouchResult
{
    std::vector<int> ran;
    bool written = false;
};

TouchResult runClick(const Profile &profile, TouchSide &side, const QString &pgoodno);

// The points goods tile's short click: a new line at the list price with its points per unit, the points of the
// sale in the quantity box, the kit's tax, the line shown and the pole display by 4/67 and 4/70.
TouchResult runPointsClick(TouchSide &side, const QString &pgoodno);

} // namespace touchkit::retail
