#pragma once

#include "touchkit/retail/click.h"
#include "touchkit/tables/touchdata.h"

#include <optional>

// The state one retail goods touch carries from step to step (inside the retail pipeline only).
namespace touchkit::retail::detail {

struct Touch
{
    Touch(const Profile &p, TouchSide &s) : profile(p), side(s) {}
    ~Touch()
    {
        if (m_pinned)
            m_pinned->setServerRoad(false);
    }
    Touch(const Touch &) = delete;
    Touch &operator=(const Touch &) = delete;
    const Profile &profile;
    TouchSide &side;
    TouchResult result;
    Sale sale;
    HostBoxes boxes;

    // Steps 1 … 4.
    QString tileCode, customer;
    int pgmark = 0;
    engine::Decimal largestLine;
    int level = 0;
    engine::Decimal customerRate = engine::Decimal::fromInt(1);
    // Step 5.
    bool split = false;
    engine::Decimal barcodePrice;
    QString remark;
    // Steps 6 … 8.
    QString goodsCode;
    std::optional<TouchGoods> goods;
    engine::Decimal cost, price;
    bool preset = false;
    // Step 10: the line of the touch (its index in sale.lines), whether the touch raised it, the number of lines
    // the sale held before the touch.
    int line = -1;
    bool raised = false;
    bool processGoods = false;
    // Step 15.
    bool stopMark = false;

    SaleLine *touchLine()
    {
        return line >= 0 && !sale.lines[size_t(line)].removed ? &sale.lines[size_t(line)] : nullptr;
    }
    // The attached-line word: "附", "Attach" in English mode for the tiles that have it.
    QString attachedWord() const;
    // A message in the tile's wording.
    QString text(const QString &chinese, const QString &english) const;
    void ran(Step s) { result.ran.push_back(int(s)); }

    // The queries of the touch, on the host's road, or on the server's for a server-only tile (the host's road
    // given back when the touch ends).
    TouchData &data()
    {
        TouchData &d = side.data();
        if (profile.serverOnly && !d.serverRoad()) {
            d.setServerRoad(true);
            m_pinned = &d;
        }
        return d;
    }

private:
    TouchData *m_pinned = nullptr;
};

// Appends a new line to the sale with the next key (imaxno + 1, stored back); returns its index.
int appendLine(Touch &t, SaleLine line);
// The part rule: the attached lines of the goods take their quantity per unit × the goods line's quantity.
void rescaleParts(Touch &t, const QString &goodno, const engine::Decimal &quantity);

// Steps 14 … 17 and 18 … 25.
void lowestPrice(Touch &t);
void timedPromotion(Touch &t);
void quantityPromotion(Touch &t);
void timedStop(Touch &t);
void finish(Touch &t, bool afterProcesses);
// The process road of a processing goods; false when the picker was cancelled (the click ends).
bool processRoad(Touch &t);

} // namespace touchkit::retail::detail
