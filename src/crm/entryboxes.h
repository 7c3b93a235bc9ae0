#pragma once

// What the windows where the clerk creates a message or a to-do item share over their row (the message log
// `svevent`, the to-do window `wkmsg`, the board's message dialog): the numbering by the date box and at Save, and
// the caller's details from a customer or supplier.

#include "crm/callerdetails.h"
#include "runtime/numbering.h"

#include <QString>

#include <utility>

namespace framework {
class fgetkey;
}
namespace masters {
class MasterForm;
}

namespace crm {

// The number of a new record (`tradeno`) by the date of its row (`tradedate`) in the kind's style.
struct EntryNumbering
{
    runtime::DocumentKind kind;
    runtime::StyleChoice style;
    QString noDate; // the question on an empty date in a date style, "X　服務日期未輸入"

    bool automatic() const { return style.style != runtime::NumberStyle::Typed; }
    // The next number previewed into the row and shown.
    void preview(masters::MasterForm &form) const;
    // The date box left: while adding in the date and month styles the number previewed, an empty date asked
    // about (OK keeps the focus: false). A saved record's number never changes.
    bool leaveDate(masters::MasterForm &form) const;
    // Before the save of a new record: the number taken into the row; false when refused (an empty date in a date
    // style is told before any number is drawn) or when no number came.
    bool take(masters::MasterForm &form) const;
};

// Leaving the customer or supplier code box with a code on file writes the caller's details into the row.
void fillCaller(masters::MasterForm &form, CallerSide side, const QString &code);
// The customer ("客戶代號", `seekctm`) and supplier ("廠商代號", `seeksup`) code boxes of a message row bound to
// `alias`: leaving one with a code on file writes the caller's details into the row, every time.
std::pair<framework::fgetkey *, framework::fgetkey *> callerCodeBoxes(masters::MasterForm &form, const QString &alias);
// "....." : the customer query `ctmsfmt` (its choice through `cCtmno`), a chosen code put into `box` and its
// field, the focus back in the box.
void queryCustomer(masters::MasterForm &form, framework::fgetkey *box);

} // namespace crm
