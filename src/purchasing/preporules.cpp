#include "purchasing/preporules.h"

#include "database/rules/paymentterms.h"
#include "database/rules/tablerows.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/numbering.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

namespace {

int whole(const QVariant &v)
{
    return int(rules::detail::number(v).unitsAt(0));
}

} // namespace

framework::DocumentViews requisitionViews(engine::DataSession &session)
{
    framework::DocumentViews v = supplierDocumentViews(session, u"PREPO_V"_s, kRequisitionHeader.toString(),
                                                       u"POITEM_V"_s, kRequisitionLines.toString());
    v.mainField = u"prepono"_s;
    return v;
}

void startNewRequisition(engine::Cursor &header)
{
    startNewSupplierDocument(header, runtime::NumberStyle::Typed, QDate());
}

bool takeRequisitionSupplier(engine::Database &db, engine::Cursor &header, const QString &supno)
{
    const auto rows =
        rules::detail::selectRows(db, u"SUP"_s, {u"paytype"_s, u"payday"_s},
                                  u"WHERE supno = ? ORDER BY recno LIMIT 1"_s, {storedKey(supno, 10)}, nullptr);
    if (!rows || rows->empty() || header.eof() || header.bof())
        return false;
    if (header.text(u"payment"_s).trimmed().isEmpty())
        header.setValue(u"payment"_s,
                        rules::supplierPaymentText(whole(rows->front().at(0)), whole(rows->front().at(1))));
    return true;
}

void applyRequisitionTax(engine::Cursor &header, int amountDecimals)
{
    if (header.eof() || header.bof())
        return;
    const PurchasePreparation how = purchasePreparation(header, amountDecimals);
    rules::TaxInput in;
    in.taxmark = how.taxmark;
    in.rate = how.rate;
    in.amountDecimals = how.amountDecimals;
    in.rounding = rules::TaxRounding::Whole;
    in.typedTax = how.typedTax;
    // The rule on the subtotal alone: one line of quantity 1 at the subtotal.
    const Decimal amount = header.number(u"amount"_s);
    const rules::TaxResult r = rules::computeTax(in, {{Decimal::fromInt(1), amount}});
    header.setValue(u"tax"_s, QVariant::fromValue(r.tax));
    header.setValue(u"tamount"_s, QVariant::fromValue(amount + r.tax));
}

Decimal requisitionSubtotal(engine::ViewCursor &lines, engine::Cursor &header, int amountDecimals)
{
    Decimal amount;
    const int keep = lines.position();
    for (bool more = lines.first(); more; more = lines.next())
        amount += rules::lineAmount(lines.number(u"tradeqty"_s), lines.number(u"saleprice"_s), amountDecimals);
    if (keep >= 0)
        lines.goPosition(keep);
    if (!header.eof() && !header.bof())
        header.setValue(u"amount"_s, QVariant::fromValue(amount));
    return amount;
}

void fillLineUnits(engine::Database &db, engine::ViewCursor &lines)
{
    if (lines.eof() || lines.bof())
        return;
    const QStringList units{u"punit1"_s, u"punit2"_s, u"unit"_s};
    const QStringList factors{u"pquan1"_s, u"pquan2"_s};
    const auto rows =
        rules::detail::selectRows(db, u"GOODS"_s, units + factors, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s,
                                  {storedKey(lines.text(u"goodno"_s), 20)}, nullptr);
    if (!rows || rows->empty())
        return;
    const QVariantList &g = rows->front();
    for (int i = 0; i < units.size(); ++i)
        if (lines.text(units.at(i)).trimmed().isEmpty())
            lines.setValue(units.at(i), rules::detail::trimmed(g.at(i)));
    for (int i = 0; i < factors.size(); ++i)
        if (lines.number(factors.at(i)).isZero())
            lines.setValue(factors.at(i), QVariant::fromValue(rules::detail::number(g.at(units.size() + i))));
}

int prepareRequisition(const framework::DocumentViews &views, int amountDecimals)
{
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof())
        return 0;
    dropEmptyLines(*d);
    // Requisition lines carry no number: the first line with an amount in stored order takes the difference.
    const PurchasePreparation how = purchasePreparation(*h, amountDecimals);
    const rules::TaxResult f = supplierDocumentFigures(*d, how, LineOrder::AsInGrid);
    const QStringList copied{u"prepono"_s, u"datadate"_s, u"supno"_s, u"curtype"_s, u"exrate"_s};
    QVariantList values;
    for (const QString &field : copied)
        values << h->value(field);
    size_t n = 0;
    for (bool more = d->first(); more; more = d->next(), ++n) {
        for (qsizetype i = 0; i < copied.size(); ++i)
            d->setValue(copied.at(i), values.at(i));
        d->setValue(u"taxrate"_s, QVariant::fromValue(how.rate));
        d->setValue(u"taxamt"_s, QVariant::fromValue(n < f.taxamt.size() ? f.taxamt[n] : Decimal()));
    }
    d->first();
    h->setValue(u"amount"_s, QVariant::fromValue(f.amount));
    h->setValue(u"tax"_s, QVariant::fromValue(f.tax));
    h->setValue(u"tamount"_s, QVariant::fromValue(f.tamount));
    h->setValue(u"tax2"_s, QVariant::fromValue(f.tax2));
    return int(d->rowCount());
}

bool requisitionNumberTaken(engine::Database &db, const QString &prepono, qint64 exceptRecno)
{
    return db
        .scalar(u"SELECT 1 FROM PREPO WHERE prepono = ? AND recno <> ? LIMIT 1"_s,
                {storedKey(prepono, 10), exceptRecno})
        .isValid();
}

framework::SaveHooks requisitionSaveHooks(const framework::DocumentViews &views, bool adding)
{
    framework::SaveHooks hooks;
    // PREPO keeps no unique tag on the number: a number typed twice, or stored by another workstation since the
    // box checked it, is looked for again under the save's write lock.
    hooks.beforeWrites = [views, adding](QString *message) {
        engine::ViewCursor *h = views.headerView();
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
