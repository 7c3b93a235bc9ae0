#pragma once

#include "database/rules/receipts.h"

#include <QString>
#include <QStringList>

namespace framework {
class stdforms;
}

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
    QString partnerQueryForm; // "ctmsfmt": hands back the code chosen
    // The state words of 1, 2 and 3 in the notes windows' option buttons.
    QStringList stateWords;
    // The notes window's captions.
    QString caption;            // "應收票據處理"
    QString numberCaption;      // "支票號碼" / "票據號碼"
    QString dateCaption;        // "收票日期" / "開票日期"
    QString partnerCaption;     // "客戶代號"
    QString partnerNameCaption; // "客戶名稱"
    QString accountCaption;     // "託收銀行" / "付款銀行"
    QString accountNameCaption; // "銀行名稱" / "帳號簡稱"
    QString secondDateCaption;  // "託收日期" / "轉帳日期"
    QString printForm;          // the Print button's window (hidden when empty): "pcheckout", opened with (number)
    QString blankNumberMessage; // the save's refusal of a blank number
};

const ChequeKind &receivableKind();
const ChequeKind &payableKind();

// The variable of the notes window's session that holds ten blanks while its query window or browse list is open
// (the site programs of those windows read it); the number chosen comes back as the window's result.
inline constexpr char16_t kChequeVariable[] = u"cCheckno";
// The ten blanks it holds before a query or browse.
QString blankChequeNumber();

// The code the side's partner query window (ctmsfmt / supssfmt) hands back, opened from `opener` with ten blanks;
// empty when it finds none or is quit.
QString queryPartner(const ChequeKind &kind, framework::stdforms *opener);

} // namespace cheques
