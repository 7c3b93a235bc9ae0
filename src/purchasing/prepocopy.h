#pragma once

#include "framework/savedelete.h"

#include <QDate>
#include <QString>

#include <functional>

namespace framework {
class stdforms;
}

// The copy of a stored requisition into the purchase being written (the purchase window's "代請購"): the
// requisition's lines become the purchase's lines and, when the purchase has no supplier yet, the requisition's
// supplier, currency and terms its header's. Nothing is stored: PREPO and POITEM are only read, the purchase
// lines keep no reference to the requisition (`pono` stays blank), and the purchase's own save or Undo decides.
namespace purchasing {

// The alias of the list of the header supplier's requisitions.
inline constexpr QStringView kRequisitionList = u"prepolist";

// How the copy asks the user. The window's defaults (requisitionCopyDialogs) open `lookprepo1` and `choiceprepo`.
struct RequisitionCopyDialogs
{
    // With a supplier: the supplier's requisitions are the rows of the cursor `listAlias` (prepono, datadate,
    // supno, supname, tamount, taxrate, salesno, oldest date first); the chosen number, or a blank text for none.
    std::function<QString(const QString &listAlias)> pick;
    // Without a supplier: the requisition number typed, or a blank text.
    std::function<QString()> choose;
    // The purchase's first line has goods: whether they may go ("Y 目前進貨明細中有資料,是否刪除").
    std::function<bool()> replaceLines;
};
RequisitionCopyDialogs requisitionCopyDialogs(framework::stdforms *opener);

enum class RequisitionCopyResult {
    Copied,         // the lines were replaced
    LinesKept,      // the question about the purchase's lines was answered No: nothing changed
    NothingChosen,  // no requisition was chosen
    NoRequisitions, // with a supplier: "S 請購單資料中,並無此客戶的資料"
    NotFound,       // without a supplier: "S 無資料"
    NotEditing,     // the purchase is neither added nor edited
};

// The copy into the purchase the views hold (`inp_v`, `ipitem_v`); `condflag` is the window's state. The
// question about the lines comes before anything changes, on both roads, so No leaves header and lines as they
// were. Then:
// - with a supplier, the header keeps its currency, rate, terms and address;
// - without one, it takes the requisition's payment, currency, exchange rate and supplier, a blank delivery
//   address the supplier's, a billing month whose first four characters are blank the supplier's (by the trade
//   date, `today` while it is empty);
// - on both roads the header's rate is the requisition's in effect (effectiveTaxRate), the lines are the
//   requisition's in goods-code order (the fields IPITEM shares with POITEM, `rem` cut to 20 characters),
//   followed by getNmark('3',35,2) blank lines (20 when 0), numbered 1, 2, 3 …, and the subtotal is summed.
// Messages are shown through msgbox.
RequisitionCopyResult copyRequisition(const framework::DocumentViews &views, int condflag,
                                      const RequisitionCopyDialogs &dialogs, const QDate &today);

} // namespace purchasing
