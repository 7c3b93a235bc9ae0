/*
 * Gathers what a settlement can offset for one partner, in two stages. load reads one table and
 * drops the rows that are already settled; loadOpenItems runs it for the documents and for the
 * returns, then keeps the rows that fit the billing month and currency. Order survives both
 * stages.
 */
#include "database/rules/openitems.h"

#include "database/rules/billingmonth.h"
#include "database/rules/currency.h"
#include "database/rules/settlement.h"
#include "database/rules/tablerows.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

std::optional<std::vector<OpenDocument>> load(engine::Database &db, const QString &table, const QString &partnerField,
                                              const QString &partner, bool returns, QString *error)
{
    // Values are read back by position below, so this order must match the indexes; paymark goes
    // last to leave 0 to 7 the same for both kinds.
    QStringList fields{u"tradeno"_s, u"tradedate"_s, u"monthsec"_s, u"curtype"_s,
                       u"exrate"_s,  u"tamount"_s,   u"moneypay"_s, u"discount"_s};
    if (returns)
        fields << u"paymark"_s;
    const auto rows = detail::selectRows(db, table, fields, u"WHERE %1 = ? ORDER BY tradeno, recno"_s.arg(partnerField),
                                         {partner}, error);
    if (!rows)
        return std::nullopt;
    std::vector<OpenDocument> out;
    for (const QVariantList &r : *rows) {
        OpenDocument d{detail::trimmed(r.at(0)), r.at(1).toDate(),        detail::trimmed(r.at(2)),
                       detail::trimmed(r.at(3)), detail::number(r.at(4)), detail::number(r.at(5)),
                       detail::number(r.at(6)),  detail::number(r.at(7)), {}};
        if (returns) {
            // Every reader takes a return's open state from paymark alone, and a return is offset whole.
            if (detail::number(r.at(8)) == Decimal::fromInt(2))
                continue;
            d.open = d.tamount;
        } else {
            d.open = openAmount(d.tamount, d.moneypay, d.discount);
            // Only an exact 0 is dropped: a document of 1000 with 1100 paid stays, at -100.
            if (d.open.isZero())
                continue;
        }
        out.push_back(d);
    }
    return out;
}

} // namespace

std::optional<OpenItems> loadOpenItems(engine::Database &db, SettlementSide side, const QString &partner,
                                       const QString &monthsec, const QString &curtype, QString *error)
{
    const bool receipt = side == SettlementSide::Receipt;
    const QString partnerField = receipt ? u"ctmno"_s : u"supno"_s;
    auto documents = load(db, receipt ? u"OUTP"_s : u"INP"_s, partnerField, partner, false, error);
    auto returns = load(db, receipt ? u"OUTBACK"_s : u"INPBACK"_s, partnerField, partner, true, error);
    // A failed read gives nullopt, while a partner with nothing open gives two empty lists.
    if (!documents || !returns)
        return std::nullopt;
    const bool byCurrency = foreignCurrenciesUsed();
    auto keep = [&](std::vector<OpenDocument> &list, SettledKind kind) {
        std::vector<OpenDocument> out;
        // Kept entries are moved out, so the loaded lists must not be read again after keep.
        for (OpenDocument &d : list)
            if (selectedByBillingMonth(kind, d.monthsec, monthsec) && (!byCurrency || sameCurrency(d.curtype, curtype)))
                out.push_back(std::move(d));
        return out;
    };
    OpenItems items;
    items.documents = keep(*documents, receipt ? SettledKind::Sale : SettledKind::Purchase);
    items.returns = keep(*returns, receipt ? SettledKind::SalesReturn : SettledKind::PurchaseReturn);
    return items;
}

} // namespace database::rules
