#include "payables/purchasetotals.h"

#include "database/rules/currency.h"
#include "database/rules/tablerows.h"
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

std::optional<documents::PrintRows> supplierTotals(engine::DataSession &session, const SupplierTotalsInputs &in,
                                                   QString *error)
{
    engine::Database &db = session.database();
    engine::TableDef def;
    const auto n = [](const char *name) {
        return engine::FieldDef{QString::fromLatin1(name), engine::FieldType::Numeric, 14, 4};
    };
    def.fields = {{u"supno"_s, engine::FieldType::Char, 10, 0},
                  {u"supname"_s, engine::FieldType::Char, 20, 0},
                  n("inpamt"),
                  n("inptax"),
                  n("inpbamt"),
                  n("inpbtax"),
                  n("intax"),
                  {u"tradedate"_s, engine::FieldType::Date, 8, 0},
                  {u"monthsec"_s, engine::FieldType::Char, 6, 0}};
    documents::PrintRows out{def, {}};
    const int d = amountDecimals();
    QHash<QString, size_t> rowOf;
    const engine::FieldDef number{u"n"_s, engine::FieldType::Numeric, 20, 4};
    const engine::FieldDef text{u"t"_s, engine::FieldType::Char, 20, 0};
    const engine::FieldDef date{u"d"_s, engine::FieldType::Date, 8, 0};
    for (const bool isReturn : {false, true}) {
        const QString table = isReturn ? u"INPBACK"_s : u"INP"_s;
        const engine::FieldDef *amountField = database::rules::detail::fieldOf(db, table, u"amount"_s, error);
        const engine::FieldDef *taxField = database::rules::detail::fieldOf(db, table, u"tax"_s, error);
        const engine::FieldDef *rateField = database::rules::detail::fieldOf(db, table, u"exrate"_s, error);
        if (!amountField || !taxField || !rateField)
            return std::nullopt;
        const QString period =
            in.byMonth ? u"h.monthsec >= ? AND h.monthsec <= ?"_s : u"h.tradedate >= ? AND h.tradedate <= ?"_s;
        engine::Statement st = db.prepare(
            u"SELECT h.supno, s.supname, h.amount, h.tax, h.exrate, h.tradedate, h.monthsec FROM %1 h LEFT JOIN SUP s "
            u"ON s.supno = h.supno WHERE h.supno >= ? AND h.supno <= ? AND %2 ORDER BY h.supno, h.recno"_s.arg(table,
                                                                                                               period),
            error);
        if (!st)
            return std::nullopt;
        st.bindAll({in.supFrom, in.supTo, in.byMonth ? QVariant(in.monthFrom) : QVariant(in.dateFrom),
                    in.byMonth ? QVariant(in.monthTo) : QVariant(in.dateTo)});
        while (st.step()) {
            const QString supno = engine::readColumn(st.get(), 0, text).toString();
            const engine::Decimal rate = numberOf(engine::readColumn(st.get(), 4, *rateField));
            const engine::Decimal amount =
                database::rules::toLocal(numberOf(engine::readColumn(st.get(), 2, *amountField)), rate, d);
            const engine::Decimal tax =
                database::rules::toLocal(numberOf(engine::readColumn(st.get(), 3, *taxField)), rate, d);
            auto it = rowOf.find(supno.trimmed());
            if (it == rowOf.end()) {
                QVariantList row = out.emptyRow();
                row[0] = supno.trimmed();
                row[1] = engine::readColumn(st.get(), 1, text).toString().left(20);
                row[7] = engine::readColumn(st.get(), 5, date);
                row[8] = engine::readColumn(st.get(), 6, text).toString().left(6);
                out.rows.push_back(std::move(row));
                it = rowOf.insert(supno.trimmed(), out.rows.size() - 1);
            }
            const size_t at = *it;
            const QString amountName = isReturn ? u"inpbamt"_s : u"inpamt"_s;
            const QString taxName = isReturn ? u"inpbtax"_s : u"inptax"_s;
            const engine::Decimal newAmount = numberOf(out.at(at, amountName)) + amount;
            const engine::Decimal newTax = numberOf(out.at(at, taxName)) + tax;
            const engine::Decimal net = numberOf(out.at(at, u"intax"_s)) + (isReturn ? -tax : tax);
            for (const auto &[field, value] :
                 {std::pair{amountName, newAmount}, std::pair{taxName, newTax}, std::pair{u"intax"_s, net}}) {
                if (!refuseWide(*out.def.field(field), value, error))
                    return std::nullopt;
                out.set(at, field, QVariant::fromValue(value));
            }
        }
        if (!st.ok()) {
            if (error)
                *error = st.error();
            return std::nullopt;
        }
    }
    documents::sortRowsByFields(out, {u"supno"_s});
    return out;
}

} // namespace payables
