#pragma once

#include "database/rules/tax.h"
#include "framework/savedelete.h"
#include "purchasing/supplierdocument.h"

#include <QString>

namespace engine {
class Cursor;
class DataSession;
class Database;
class ViewCursor;
} // namespace engine

// The purchase requisition (goods a supplier is asked for; it moves no stock and changes no supplier or goods
// data): what the requisition window does to its header and lines, and what its save readies, without widgets.
namespace purchasing {

// The aliases the requisition window opens its views under.
inline constexpr QStringView kRequisitionHeader = u"prepo_v";
inline constexpr QStringView kRequisitionLines = u"poitem_v";
// The width of a requisition line's remark (POITEM.rem).
inline constexpr int kRequisitionRemarkWidth = 40;

// The requisition's views in `session` as the framework's save takes them: PREPO_V (row-buffered) and POITEM_V as
// detail view 1 (table-buffered), opened when they are not yet.
framework::DocumentViews requisitionViews(engine::DataSession &session);

// The header of a new requisition after the toolbar's New: the tax kind of 1/279, the local currency at rate 1,
// the rate of a new document (3/90, 0 meaning 5, under 3/95 "!", else 5); the date stays empty.
void startNewRequisition(engine::Cursor &header);

// A supplier entered in the header: false, and the header as it was, when it is not on file; a known supplier's
// payment terms go into the payment text only while it is blank (supplierPaymentText).
bool takeRequisitionSupplier(engine::Database &db, engine::Cursor &header, const QString &supno);

// The current line's units when blank and package contents when 0, from its goods (entering the quantity cell),
// as takeGoodsUnits.
void fillLineUnits(engine::Database &db, engine::ViewCursor &lines);

// Readies the requisition the views hold for its save: drops the lines without goods or with quantity 0; copies
// the header's number, date, supplier, currency and exchange rate into the others; gives each its taxrate and
// taxamt (the difference on the first line with an amount, in stored order) and the header its amount, tax
// (whole units), tamount and tax2. Returns the lines kept and the field that refused its value
// (documents::FieldWrites; nothing after it written), which refuses the save.
[[nodiscard]] documents::PreparedDocument prepareRequisition(const framework::DocumentViews &views, int amountDecimals);

// Whether a stored requisition other than the row `exceptRecno` carries this number.
bool requisitionNumberTaken(engine::Database &db, const QString &prepono, qint64 exceptRecno);

// The hooks of the requisition's save: a new requisition whose number was stored meanwhile (by another
// workstation, or typed twice) fails inside the transaction with "W此編號已存在檔內"; the save writes ST only.
framework::SaveHooks requisitionSaveHooks(const framework::DocumentViews &views, bool adding);

} // namespace purchasing
