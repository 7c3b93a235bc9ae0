/*
 * Copies a stored requisition into the purchase being written. copyRequisition gets a number,
 * either from a list of the header supplier's requisitions or from a typed entry, reads that
 * requisition, and only then touches the purchase. Reads go to the database, while writes go to
 * the header and line cursors. The questions to the user arrive as functions, so the copying
 * itself does not depend on particular windows.
 */
#include "purchasing/prepocopy.h"

#include "database/rules/rounding.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "documents/bulkfill.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "purchasing/supplierdocument.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace purchasing {

namespace {

// The requisition line fields that have a namesake on a purchase line.
const QStringList &copiedLineFields()
{
    // One list names both the columns read from POITEM and the fields written to the purchase
    // line, matched by position. A name added here must therefore exist on both sides.
    static const QStringList f{u"supno"_s,   u"goodno"_s, u"shipdate"_s, u"tradeqty"_s, u"saleprice"_s,
                               u"shipqty"_s, u"pquan1"_s, u"pquan2"_s,   u"pqty1"_s,    u"pqty2"_s,
                               u"pqty4"_s,   u"punit1"_s, u"punit2"_s,   u"unit"_s,     u"curtype"_s,
                               u"exrate"_s,  u"rem"_s,    u"taxrate"_s,  u"gtaxmark"_s, u"taxamt"_s};
    return f;
}

engine::ViewCursor *openSupplierList(engine::DataSession &session, const QString &supno)
{
    // The query takes its ?1 from this session variable, so it has to be set before the query
    // runs.
    session.setVariable(u"cCopySupno"_s, engine::big5::key(supno, 10));
    engine::ViewDef q;
    q.kind = engine::ViewKind::Search;
    // The name comes from a subquery limited to one row, so a supplier number stored twice in SUP
    // does not list a requisition twice. A supplier not on file gives an empty name instead of
    // null.
    q.sql = u"SELECT p.prepono, p.datadate, p.supno, "
            u"COALESCE((SELECT s.supname FROM SUP s WHERE s.supno = p.supno ORDER BY s.recno LIMIT 1), '') AS supname, "
            u"p.tamount, p.taxrate, p.salesno FROM PREPO p WHERE p.supno = ?1 ORDER BY p.datadate, p.recno"_s;
    q.parameters << u"cCopySupno"_s;
    q.computedFields.push_back({u"supname"_s, engine::FieldType::Char, 40, 0});
    engine::ViewCursor *v = session.useQuery(q, kRequisitionList.toString());
    if (v) {
        v->setFetchSize(0);
        v->requery();
    }
    return v;
}

// exrate stays a QVariant because it goes into the header just as it was read; taxrate is a
// Decimal because effectiveTaxRate still has to work on it.
struct Requisition
{
    QString supno, payment, curtype;
    QVariant exrate;
    Decimal taxrate;
};

std::optional<Requisition> storedRequisition(engine::Database &db, const QString &prepono)
{
    const auto rows = rules::detail::selectRows(
        db, u"PREPO"_s, {u"supno"_s, u"payment"_s, u"curtype"_s, u"exrate"_s, u"taxrate"_s},
        u"WHERE prepono = ? ORDER BY recno LIMIT 1"_s, {engine::big5::key(prepono, 10)}, nullptr);
    // A blank number counts as not found even if a stored row has a blank key. A failed read gives
    // the same empty result.
    if (engine::big5::key(prepono, 10).isEmpty() || !rows || rows->empty())
        return std::nullopt;
    const QVariantList &r = rows->front();
    return Requisition{rules::detail::trimmed(r.at(0)), rules::detail::trimmed(r.at(1)),
                       rules::detail::trimmed(r.at(2)), r.at(3), rules::detail::number(r.at(4))};
}

// Without a supplier the header takes the requisition's supplier and terms, and from the supplier its address and
// billing month while they are unset.
void takeRequisitionHeader(engine::Database &db, engine::ViewCursor &h, const Requisition &r, const QDate &today)
{
    // These four replace whatever the header holds, unlike the address below, which is filled only
    // while blank.
    h.setValue(u"payment"_s, r.payment);
    h.setValue(u"curtype"_s, r.curtype);
    h.setValue(u"exrate"_s, r.exrate);
    h.setValue(u"supno"_s, r.supno);
    const auto sup = rules::detail::selectRows(db, u"SUP"_s, {u"addresss"_s, u"debtday"_s},
                                               u"WHERE supno = ? ORDER BY recno LIMIT 1"_s, {r.supno}, nullptr);
    const bool known = sup && !sup->empty();
    if (known && h.text(u"addresss"_s).trimmed().isEmpty())
        h.setValue(u"addresss"_s, rules::detail::trimmed(sup->front().at(0)));
    // Runs for a supplier not on file too, with 0 in place of its debtday.
    fillBillingMonth(h, known ? int(rules::detail::number(sup->front().at(1)).unitsAt(0)) : 0, today);
}

void replaceLines(engine::Database &db, engine::ViewCursor &h, engine::ViewCursor &d, const QString &prepono)
{
    const QStringList &fields = copiedLineFields();
    const auto rows = rules::detail::selectRows(db, u"POITEM"_s, fields, u"WHERE prepono = ? ORDER BY goodno, recno"_s,
                                                {engine::big5::key(prepono, 10)}, nullptr);
    // Each pass goes back to the first remaining row, so deleting never depends on where the
    // cursor lands afterwards. The loop ends when no row is left.
    while (d.first())
        d.deleteRow();
    // The position is looked up so that the field list can be reordered without cutting the wrong
    // field.
    const qsizetype remAt = fields.indexOf(u"rem"_s);
    for (const QVariantList &line : rows.value_or(std::vector<QVariantList>{})) {
        d.appendRow();
        for (qsizetype i = 0; i < fields.size(); ++i)
            d.setValue(fields.at(i), i == remAt ? QVariant(engine::big5::cut(line.at(i).toString(), 20)) : line.at(i));
    }
    for (int i = documents::bulkFillReserve(); i > 0; --i)
        d.appendRow();
    const int amountDecimals = rules::decimalsFromSettings().amount;
    Decimal amount;
    int n = 0;
    // The blank lines are already appended, so they are numbered too: 3 copied lines and a reserve
    // of 20 give 1 to 23. Amounts are worked out per line and then added, so 2 at 50 and 3 at 10
    // make 130.
    for (bool more = d.first(); more; more = d.next()) {
        d.setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
        amount += rules::lineAmount(d.number(u"tradeqty"_s), d.number(u"saleprice"_s), amountDecimals);
    }
    // The loop leaves the cursor past the last line; this puts it back on the first.
    d.first();
    h.setValue(u"amount"_s, QVariant::fromValue(amount));
}

} // namespace

RequisitionCopyDialogs requisitionCopyDialogs(framework::stdforms *opener)
{
    RequisitionCopyDialogs d;
    // The functions keep the opener's pointer, so they may be used only while that window exists.
    // A dialog that returns nothing yields a blank text, which copyRequisition treats as no
    // choice.
    d.pick = [opener](const QString &listAlias) {
        return framework::callDialog(u"lookprepo1"_s, {listAlias}, opener).value_or(QString());
    };
    d.choose = [opener] { return framework::callDialog(u"choiceprepo"_s, {}, opener).value_or(QString()); };
    // Any answer other than Yes keeps the lines.
    d.replaceLines = [] { return runtime::msgbox(u"Y 目前進貨明細中有資料,是否刪除"_s) == runtime::AnswerYes; };
    return d;
}

RequisitionCopyResult copyRequisition(const framework::DocumentViews &views, int condflag,
                                      const RequisitionCopyDialogs &dialogs, const QDate &today)
{
    if (!framework::acceptsInput(condflag))
        return RequisitionCopyResult::NotEditing;
    engine::ViewCursor *h = views.headerView();
    engine::ViewCursor *d = views.detail(1);
    if (!h || !d || h->eof() || h->bof() || !views.session)
        return RequisitionCopyResult::NothingChosen;
    engine::DataSession &session = *views.session;
    engine::Database &db = session.database();
    // Decided once, because it governs two steps that must agree: how the number is asked for, and
    // whether the header takes the requisition's supplier and terms.
    const bool withSupplier = !h->text(u"supno"_s).trimmed().isEmpty();

    QString chosen;
    if (withSupplier) {
        const QString listAlias = kRequisitionList.toString();
        engine::ViewCursor *list = openSupplierList(session, h->text(u"supno"_s));
        if (!list || !list->first()) {
            // The list is closed on both ways out, here and after the choice. The chosen number is
            // a text of its own, so it outlives the cursor.
            session.close(listAlias);
            runtime::msgbox(u"S 請購單資料中,並無此客戶的資料"_s);
            return RequisitionCopyResult::NoRequisitions;
        }
        chosen = dialogs.pick ? dialogs.pick(listAlias) : QString();
        session.close(listAlias);
    } else {
        chosen = dialogs.choose ? dialogs.choose() : QString();
    }
    if (chosen.trimmed().isEmpty())
        return RequisitionCopyResult::NothingChosen;
    // The requisition is read again by its number, since the list lacks payment, currency and
    // exchange rate, and a typed number has not been looked up yet.
    const std::optional<Requisition> r = storedRequisition(db, chosen);
    if (!r) {
        runtime::msgbox(u"S 無資料"_s);
        return RequisitionCopyResult::NotFound;
    }
    // The clerk decides before anything of the purchase changes.
    if (d->first() && !d->text(u"goodno"_s).trimmed().isEmpty() && !(dialogs.replaceLines && dialogs.replaceLines()))
        return RequisitionCopyResult::LinesKept;
    // The first change to the purchase happens here; each earlier return leaves the values of
    // header and lines as they were.
    if (!withSupplier)
        takeRequisitionHeader(db, *h, *r, today);
    h->setValue(u"taxrate"_s, QVariant::fromValue(rules::effectiveTaxRate(r->taxrate)));
    replaceLines(db, *h, *d, chosen);
    return RequisitionCopyResult::Copied;
}

} // namespace purchasing
