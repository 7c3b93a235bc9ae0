#pragma once

#include "database/rules/cheques.h"
#include "database/rules/receipts.h"
#include "documents/stockdocument.h"
#include "runtime/numbering.h"

#include <QString>

#include <functional>

namespace engine {
class Database;
} // namespace engine

// A receipt (CASHIN against the customer's sales and returns) or a payment (CASHOUT against the supplier's
// purchases and purchase returns) as a kind of document for the kit's save: no stock moves; inside the save's
// transaction the stored version is undone and the window's applied by the settlement rules.
namespace documents {

using database::rules::SettlementSide;

// What tells the two sides apart in their tables and in the window; each side's window names its own.
struct SettlementSideTexts
{
    SettlementSide side;
    QString setName, caption;                    // cashin, 銷貨應收沖帳管理系統
    QString headerTable, lineTable, offsetTable; // CASHIN, CASHTRA, CASHTRB
    QString headerView, lineView, offsetView;    // CASHIN_V, CASHTRA_V, CASHTRB_V
    QString headerAlias, lineAlias, offsetAlias; // cashin_v, cashtra_v, cashtrb_v
    QString numberAlias;                         // the header table's alias the number box looks numbers up in
    QString numberSeek;                          // seekcashin, seekcashout
    QString partnerTable, partnerField, partnerOrder, partnerAlias, partnerName; // CTM, ctmno, ctmn, ctm, ctmname
    QString partnerCaption, partnerNameCaption, partnerSeek, partnerQueryTip;
    QString documentTable, documentAlias, documentSeek; // OUTP, outp, seekoutp
    QString returnTable, returnAlias, returnSeek;       // OUTBACK, outback, seekoutpback
    QString cashCaption, prepayCaption;                 // 本次收現 / 本次付現, 預收金額 / 預付金額
    QString loadCaption;                                // 代入未沖 / 代入帳款
    QString chequeDialog, chequeTip;                    // cashckin, 應收票據輸入視窗
    QString documentsPage, returnsPage;                 // 銷貨沖帳明細, 退貨沖帳明細
    // The settled documents' columns: number, date, amount, open amount.
    QString documentNumber, documentDate, documentAmount, documentOpen;
    // The returns' columns: the return's number and date, the document it returned and the order it belonged to.
    QString returnDate, returnedDocument, returnOrder, returnOrderField;
    QString print, search, browse, helpTopic;
    runtime::DocumentKind numberKind;
};

// A posted receipt or payment (its voucher number `accno` set) is not deleted: its voucher names it.
inline constexpr char16_t kPostedSettlement[] = u"S 此沖帳單已轉帳,不可刪除";
// The refusal of deleting settlement `cashino` as stored now; empty: it may go.
QString settlementDeleteRefusal(engine::Database &db, const QString &headerTable, const QString &cashino);

// The settlement a version of the document describes: its number, partner and total, its lines (tradeno, tpay,
// tdis) and the returns its ticked offset lines name.
database::rules::Settlement settlementOf(const DocumentContent &doc);

// What the window hands the save inside its transaction: the header's cheque as it stands when the save runs,
// and where what the save took off the customer's used credit goes (the header's creditback, written with it).
struct SettlementHeaderHooks
{
    std::function<database::rules::ChequeHeader()> cheque;
    std::function<void(const engine::Decimal &creditback)> creditTaken;
};

// The kind's rules: header, lines and offsets of the side, no stock; the save moves the settlement (the stored
// version undone, the window's applied, the partner's used credit) and then the cheque step; the delete removes
// the cheque row naming the document and takes the settlement back; a posted one is refused.
DocumentKindRules settlementKindRules(const SettlementSideTexts &side, SettlementHeaderHooks hooks = {});

} // namespace documents
