#pragma once

#include "database/rules/receipts.h"

#include <QString>
#include <QStringList>

namespace cheques {

// What tells the receivable side of the cheque windows from its twin, the payable side: the notes windows, their
// finders, batch cashing and the prints are each one class driven by the kind of its side.
struct ChequeKind
{
    database::rules::SettlementSide side;
    QString table;        // "CHECKIN"
    QString alias;        // "checkin": the notes window's cursor of the table
    QString numberTag;    // "checkino"
    QString dueTag;       // "checkind"
    QString partnerField; // "ctmno"
    QString partnerTable; // "CTM"
    QString partnerTag;   // "ctmn"
    QString partnerName;  // "ctmname": the partner's name field, also the browse snapshot's column
    QString remarkField;  // "rem"
    QString secondDate;   // "wdatadate" (collection date) / "indate" (transfer date)
    // The windows by name.
    QString notesForm;        // "checkin"
    QString seekForm;         // "seekchkin": the cheque-number search window (start key, top, left)
    QString queryForm;        // "chkinsfmt": the Search button's query window; hands back cCheckno
    QString browseForm;       // "lookchkinbrs": opened with (snapshot cursor, ten blanks), hands back the number
    QString adjustForm;       // "scr_checkin"
    QString partnerSeekForm;  // "seekctm"
    QString partnerQueryForm; // "ctmsfmt"
    QString partnerVariable;  // "cCtmno"
    // The state words of 1, 2 and 3 in the notes windows' option buttons.
    QStringList stateWords;
};

const ChequeKind &receivableKind();
const ChequeKind &payableKind();

// The variable through which the query window and the browse list hand a cheque number back.
inline constexpr char16_t kChequeVariable[] = u"cCheckno";
// The ten blanks it holds before a query or browse.
QString blankChequeNumber();

} // namespace cheques
