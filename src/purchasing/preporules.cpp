/*
 * Applies the requisition's own choices to routines shared by supplier documents, working on
 * cursors and the database alone. While the user edits, it fills in payment terms and units. For
 * the save, prepareRequisition first drops unusable lines, then computes the figures and stamps
 * them, and the hook looks for the number once more inside the transaction. No state is kept here:
 * it all lives in the views.
 */
#include "purchasing/preporules.h"

#include "database/rules/paymentterms.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/numbering.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

framework::DocumentViews requisitionViews(engine::DataSession &session)
{
    return documents::documentViews(session, {u"PREPO_V"_s, kRequisitionHeader.toString()},
                                    {{u"POITEM_V"_s, kRequisitionLines.toString()}}, u"prepono"_s);
}

void startNewRequisition(engine::Cursor &header)
{
    // The null QDate is what leaves the date empty.
    startNewSupplierDocument(header, runtime::NumberStyle::Typed, QDate());
}

bool takeRequisitionSupplier(engine::Database &db, engine::Cursor &header, const QString &supno)
{
    // Should a code occur twice, the row with the lowest recno is taken.
    const auto rows =
        rules::detail::selectRows(db, u"SUP"_s, {u"paytype"_s, u"payday"_s},
                                  u"WHERE supno = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(supno, 10)}, nullptr);
    // A failed query, an unknown supplier and a header without a current row all end here, before
    // anything is written.
    if (!rows || rows->empty() || header.eof() || header.bof())
        return false;
    if (header.text(u"payment"_s).trimmed().isEmpty())
        header.setValue(u"payment"_s,
                        rules::supplierPaymentText(wholeUnits(rows->front().at(0)), wholeUnits(rows->front().at(1))));
    return true;
}

void fillLineUnits(engine::Database &db, engine::ViewCursor &lines)
{
    if (!lines.eof() && !lines.bof())
        takeGoodsUnits(db, lines);
}

documents::PreparedDocument prepareRequisition(const framework::DocumentViews &views, int amountDecimals)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof())
        return {};
    // Has to precede the figures: otherwise the tax difference could land on a line about to be
    // dropped, and the count returned would be too high. Of 5 lines, 2 of them without goods, 3
    // are reported.
    documents::dropLines(*d, [](engine::ViewCursor &l) { return !keptLine(l); });
    // Requisition lines carry no number: the first line with an amount in stored order takes the difference.
    const PurchasePreparation how = purchasePreparation(*h, amountDecimals);
    const rules::TaxResult f = supplierDocumentFigures(*d, how, LineOrder::AsInGrid);
    const QString refused = stampSupplierDocument(views, how, f, u"prepono"_s, u"datadate"_s);
    return {int(d->rowCount()), refused};
}

// Leaving out `exceptRecno` keeps a row from clashing with itself. The scalar is valid only when
// some other row was found.
bool requisitionNumberTaken(engine::Database &db, const QString &prepono, qint64 exceptRecno)
{
    return db
        .scalar(u"SELECT 1 FROM PREPO WHERE prepono = ? AND recno <> ? LIMIT 1"_s,
                {engine::big5::key(prepono, 10), exceptRecno})
        .isValid();
}

framework::SaveHooks requisitionSaveHooks(const framework::DocumentViews &views, bool adding)
{
    // The hook captures `views` by value because it runs after this function has returned; the
    // session behind them must still be open then.
    framework::SaveHooks hooks;
    // PREPO keeps no unique tag on the number: a number typed twice, or stored by another workstation since the
    // box checked it, is looked for again under the save's write lock.
    hooks.beforeWrites = [views, adding](QString *message) {
        engine::ViewCursor *h = views.headerView();
        // When a stored requisition is edited, `adding` is false and the number is not looked for.
        if (adding && h && requisitionNumberTaken(views.session->database(), h->text(u"prepono"_s), h->recno())) {
            *message = u"W此編號已存在檔內"_s;
            return false;
        }
        return true;
    };
    hooks.writes = {u"ST"_s};
    return hooks;
}

} // namespace purchasing
