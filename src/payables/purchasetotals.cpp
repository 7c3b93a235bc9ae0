#include "payables/purchasetotals.h"

#include "database/rules/currency.h"
#include "database/rules/tablerows.h"
#include "documents/headertotals.h"
#include "documents/periodlist.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "payables/periodlists.h"
#include "runtime/settings.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace payables {

namespace {

int amountDecimals()
{
    return runtime::getmark(252, 1).toInt();
}

engine::Decimal numberOf(const QVariant &v)
{
    return engine::toDecimal(v).value_or(engine::Decimal());
}

// A sum too wide for its field is refused with a message naming it.
bool refuseWide(const engine::FieldDef &f, const engine::Decimal &v, QString *error)
{
    QVariant stored;
    return engine::normalize(QVariant::fromValue(v), f, &stored, error);
}

// The lines of purchases or returns of the ranges with the list's columns, by goods code.
documents::ListMember goodsLines(const QString &source, const QString &header)
{
    documents::ListMember m = purchaseLineList(u"ptdayi"_s, source, header);
    m.conditions = {{documents::ListCondition::Range, u"sup"_s, u"l.supno"_s},
                    {documents::ListCondition::Range, u"goods"_s, u"l.goodno"_s},
                    {documents::ListCondition::Range, u"date"_s, u"l.tradedate"_s}};
    m.orders = {u"l.goodno"_s};
    // Every line keeps its header's tax; the totals take the goods' first line.
    m.taxOnLastLine.clear();
    return m;
}

} // namespace

std::optional<documents::PrintRows> goodsTotals(engine::DataSession &session, const GoodsTotalsInputs &in,
                                                QString *error)
{
    const documents::ListInputs inputs{{{u"sup"_s, {in.supFrom, in.supTo}},
                                        {u"goods"_s, {in.goodsFrom, in.goodsTo}},
                                        {u"date"_s, {in.dateFrom, in.dateTo}}},
                                       1};
    const documents::ListMember purchases = goodsLines(u"IPITEM"_s, u"INP"_s);
    std::optional<engine::TableDef> def = documents::listTableDef(session, purchases, error);
    if (!def)
        return std::nullopt;
    documents::PrintRows out{*def, {}};
    const int d = amountDecimals();
    const QStringList summed{u"tradeqty"_s, u"pqty1"_s, u"pqty2"_s, u"pqty4"_s};
    QHash<QString, size_t> rowOf;
    std::vector<QString> order;
    for (const bool isReturn : {false, true}) {
        if (isReturn && !in.withReturns)
            break;
        const documents::ListMember m = isReturn ? goodsLines(u"IBITEM"_s, u"INPBACK"_s) : purchases;
        std::unique_ptr<documents::ListTable> table = documents::runList(session, m, inputs, error);
        if (!table)
            return std::nullopt;
        std::optional<documents::PrintRows> lines = documents::listRows(session, m, *table, error);
        if (!lines)
            return std::nullopt;
        const engine::Decimal sign = engine::Decimal::fromInt(isReturn ? -1 : 1);
        for (size_t r = 0; r < lines->rows.size(); ++r) {
            const QString goods = lines->at(r, u"goodno"_s).toString();
            const engine::Decimal amount = sign * database::rules::toLocal(numberOf(lines->at(r, u"tradeqty"_s)) *
                                                                               numberOf(lines->at(r, u"saleprice"_s)),
                                                                           numberOf(lines->at(r, u"exrate"_s)), d);
            auto it = rowOf.find(goods);
            if (it == rowOf.end()) {
                // The goods' first line, its fields matched by name; the figures start from 0.
                QVariantList row = out.emptyRow();
                for (int c = 0; c < int(out.def.fields.size()); ++c)
                    if (const int from = lines->column(out.def.fields[size_t(c)].name); from >= 0)
                        row[c] = lines->rows[r][from];
                out.rows.push_back(std::move(row));
                it = rowOf.insert(goods, out.rows.size() - 1);
                order.push_back(goods);
                for (const QString &f : summed)
                    out.set(*it, f, QVariant::fromValue(engine::Decimal()));
                out.set(*it, u"saleprice"_s, QVariant::fromValue(engine::Decimal()));
            }
            const size_t at = *it;
            for (const QString &f : summed) {
                const engine::Decimal v = numberOf(out.at(at, f)) + sign * numberOf(lines->at(r, f));
                if (!refuseWide(*out.def.field(f), v, error))
                    return std::nullopt;
                out.set(at, f, QVariant::fromValue(v));
            }
            const engine::Decimal total = numberOf(out.at(at, u"saleprice"_s)) + amount;
            if (!refuseWide(*out.def.field(u"saleprice"_s), total, error))
                return std::nullopt;
            out.set(at, u"saleprice"_s, QVariant::fromValue(total));
        }
    }
    documents::sortRowsByFields(out, {u"goodno"_s});
    return out;
}

const documents::HeaderTotalsSpec &supplierTotalsSpec()
{
    static const documents::HeaderTotalsSpec spec{u"supno"_s, u"SUP"_s,  u"supname"_s, u"INP"_s, u"INPBACK"_s,
                                                  u"inp"_s,   u"inpb"_s, u"intax"_s,   true};
    return spec;
}

std::optional<documents::PrintRows> supplierTotals(engine::DataSession &session, const SupplierTotalsInputs &in,
                                                   QString *error)
{
    return documents::headerTotals(session, supplierTotalsSpec(),
                                   {in.byMonth, in.dateFrom, in.dateTo, in.monthFrom, in.monthTo, in.supFrom, in.supTo},
                                   error);
}

} // namespace payables
