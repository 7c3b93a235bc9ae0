#pragma once

#include "engine/decimal.h"
#include "touchkit/display/polebytes.h"

#include <QString>

#include <optional>
#include <vector>

// The sale a retail goods touch works on, widget-free: the header's keys and rate and every line of the order, in
// the order the lines stand in opitem_v. A touch reads it from the host's views, its steps change it in memory,
// and the host writes it back whole, so a touch that cannot be written (a line numbered above 999) changes nothing.
namespace touchkit::retail {

struct SaleLine
{
    // The line's position in opitem_v; -1 for a line this touch adds.
    int row = -1;
    bool changed = false, removed = false;
    engine::Decimal lineNo;
    QString goodno, goodname2, okind, rem, prodno, gnote15, gnote2, pklist1, pklist2, pklist3;
    engine::Decimal tradeqty = engine::Decimal::fromInt(1), saleprice, saleprice2, cost, discrate, stax, gamount,
                    pointqty;
    qint64 pkno = 0, bpkno = 0;
    int peopleqty = 0, prtmark = 0;
    // A new line that takes no order group (the header's bmaxno untouched).
    bool noGroup = true;

    bool isNew() const { return row < 0; }
};

struct Sale
{
    qint64 imaxno = 0, bmaxno = 0;
    engine::Decimal taxrate, taxamount, taxamount0;
    std::vector<SaleLine> lines;

    // The largest line_no (0 for none).
    engine::Decimal largestLineNo() const;
    // The index of the line of that key, -1 for none (removed lines aside).
    int indexOfKey(qint64 pkno) const;
    // The index of the last line that stays, -1 for none.
    int lastIndex() const;
};

// The boxes of the host a touch reads: the customer key box (fgetkey2), the amount, tax and tax kind (getkey6,
// getkey7, getkey11).
struct HostBoxes
{
    QString customer;
    engine::Decimal tax;
    QString taxKind;
};

// What a touch leaves in the host's boxes: the line count (stextbox8), the quantity or points (stextbox9), the amount
// (getkey6), the "折" sum (stextbox4), the tax (getkey7), the total (stextbox3) and the current line's name (its first
// 12 bytes), number and quantity (stextbox1, 2, 10); `current` the line made current in opitem_v (-1: none).
struct Shown
{
    int lineCount = 0;
    engine::Decimal quantity, amount, discount, tax, total;
    QString name;
    engine::Decimal lineNo, lineQty;
    int current = -1;
};

} // namespace touchkit::retail
