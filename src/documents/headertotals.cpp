/*
 * Sums the amounts and taxes of a document table and its returns table into one row per partner,
 * and provides the window that lists them. The window collects a partner range and either dates or
 * months; run passes them to headerTotals and sends the rows to output. Documents are read first,
 * then returns, into the same rows, found again by partner code through a hash. headerTotalsWindow
 * describes the window, and its input names "date" and "partner" are the keys run reads by, so
 * both must change together.
 */
#include "documents/headertotals.h"

#include "database/rules/currency.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace documents {

namespace {

// A value that does not convert counts as 0, so the sums of a new row can be added to at once.
engine::Decimal numberOf(const QVariant &v)
{
    return engine::toDecimal(v).value_or(engine::Decimal());
}

} // namespace

// Gives nothing instead of partial totals when a field is missing, a statement fails or a sum does
// not fit its column.
std::optional<PrintRows> headerTotals(engine::DataSession &session, const HeaderTotalsSpec &spec,
                                      const HeaderTotalsInputs &in, QString *error)
{
    engine::Database &db = session.database();
    engine::TableDef def;
    const auto n = [](const QString &name) { return engine::FieldDef{name, engine::FieldType::Numeric, 14, 4}; };
    // Columns 0, 1, 7 and 8 are filled by position further down, so this order must stay. The five
    // sums are set by name, because their names depend on the prefixes.
    def.fields = {{spec.partner, engine::FieldType::Char, 10, 0},
                  {spec.nameField, engine::FieldType::Char, 20, 0},
                  n(spec.prefix + u"amt"_s),
                  n(spec.prefix + u"tax"_s),
                  n(spec.returnPrefix + u"amt"_s),
                  n(spec.returnPrefix + u"tax"_s),
                  n(spec.net),
                  {u"tradedate"_s, engine::FieldType::Date, 8, 0},
                  {u"monthsec"_s, engine::FieldType::Char, 6, 0}};
    PrintRows out{def, {}};
    const int d = runtime::getmark(252, 1).toInt();
    // Holds row numbers, not pointers, since adding a row may move the others in memory.
    QHash<QString, size_t> rowOf;
    const engine::FieldDef text{u"t"_s, engine::FieldType::Char, 20, 0};
    const engine::FieldDef date{u"d"_s, engine::FieldType::Date, 8, 0};
    for (const bool isReturn : {false, true}) {
        const QString table = isReturn ? spec.returns : spec.documents;
        // Amount, tax and rate are read by the table's own field definitions, which may differ
        // between the two tables.
        const engine::FieldDef *amountField = database::rules::detail::fieldOf(db, table, u"amount"_s, error);
        const engine::FieldDef *taxField = database::rules::detail::fieldOf(db, table, u"tax"_s, error);
        const engine::FieldDef *rateField = database::rules::detail::fieldOf(db, table, u"exrate"_s, error);
        if (!amountField || !taxField || !rateField)
            return std::nullopt;
        const QString period =
            in.byMonth ? u"h.monthsec >= ? AND h.monthsec <= ?"_s : u"h.tradedate >= ? AND h.tradedate <= ?"_s;
        // The LEFT JOIN keeps documents whose partner has no row in the name table; their name is
        // then empty. Names are put into the text, while the bounds stay question marks.
        engine::Statement st =
            db.prepare(u"SELECT h.%1, p.%2, h.amount, h.tax, h.exrate, h.tradedate, h.monthsec FROM %3 h LEFT JOIN %4 "
                       u"p ON p.%1 = h.%1 WHERE h.%1 >= ? AND h.%1 <= ? AND %5 ORDER BY h.%1, h.recno"_s.arg(
                           spec.partner, spec.nameField, table, spec.nameTable, period),
                       error);
        if (!st)
            return std::nullopt;
        // The values follow the order of the question marks: partner bounds, then period bounds.
        // Both choices are wrapped in QVariant because a conditional needs one type for a date and
        // a text.
        st.bindAll({in.partnerFrom, in.partnerTo, in.byMonth ? QVariant(in.monthFrom) : QVariant(in.dateFrom),
                    in.byMonth ? QVariant(in.monthTo) : QVariant(in.dateTo)});
        const QString amountName = (isReturn ? spec.returnPrefix : spec.prefix) + u"amt"_s;
        const QString taxName = (isReturn ? spec.returnPrefix : spec.prefix) + u"tax"_s;
        while (st.step()) {
            const QString partner = engine::readColumn(st.get(), 0, text).toString().trimmed();
            engine::Decimal amount = numberOf(engine::readColumn(st.get(), 2, *amountField));
            engine::Decimal tax = numberOf(engine::readColumn(st.get(), 3, *taxField));
            // Converted document by document before summing, since the documents of one partner
            // can carry different rates.
            if (spec.localValues) {
                const engine::Decimal rate = numberOf(engine::readColumn(st.get(), 4, *rateField));
                amount = database::rules::toLocal(amount, rate, d);
                tax = database::rules::toLocal(tax, rate, d);
            }
            auto it = rowOf.find(partner);
            if (it == rowOf.end()) {
                // The first document read for a partner, the lowest recno, gives the row its name,
                // tradedate and monthsec; later ones add only to the sums. A partner with returns
                // alone gets its row in the second pass.
                QVariantList row = out.emptyRow();
                row[0] = partner;
                row[1] = engine::readColumn(st.get(), 1, text).toString().left(20);
                row[7] = engine::readColumn(st.get(), 5, date);
                row[8] = engine::readColumn(st.get(), 6, text).toString().left(6);
                out.rows.push_back(std::move(row));
                it = rowOf.insert(partner, out.rows.size() - 1);
            }
            const size_t at = *it;
            const engine::Decimal newAmount = numberOf(out.at(at, amountName)) + amount;
            const engine::Decimal newTax = numberOf(out.at(at, taxName)) + tax;
            // A return lowers this column while its own columns grow by positive values: taxes of
            // 50 and 30 on documents and 10 on a return bring it to 50, 80, then 70.
            const engine::Decimal net = numberOf(out.at(at, spec.net)) + (isReturn ? -tax : tax);
            for (const auto &[field, value] :
                 {std::pair{amountName, newAmount}, std::pair{taxName, newTax}, std::pair{spec.net, net}}) {
                // A sum too wide for its field is refused with a message naming it.
                QVariant stored;
                // Only the check matters here: `stored` is dropped and the row keeps the sum
                // itself.
                if (!engine::normalize(QVariant::fromValue(value), *out.def.field(field), &stored, error))
                    return std::nullopt;
                out.set(at, field, QVariant::fromValue(value));
            }
        }
        // The loop also ends when a step fails, so this tells a finished read from a broken one;
        // without it a failure would pass as totals that are too low.
        if (!st.ok()) {
            if (error)
                *error = st.error();
            return std::nullopt;
        }
    }
    // Partners with returns alone were added last: documents of A and C and a return of B stand as
    // A, C, B until sorted.
    sortRowsByFields(out, {spec.partner});
    return out;
}

HeaderTotalsWindow::HeaderTotalsWindow(ListMember member, ListWindowSpec windowSpec, HeaderTotalsSpec totals)
    : PeriodListWindow(std::move(member), std::move(windowSpec)), m_totals(std::move(totals))
{
    m_monthFrom = new framework::getkey(u"對帳月份 從"_s, this);
    m_monthFrom->setObjectName(u"getkey1"_s);
    m_monthTo = new framework::getkey(u"至"_s, this);
    m_monthTo->setObjectName(u"getkey2"_s);
    for (framework::getkey *box : {m_monthFrom, m_monthTo}) {
        box->text1()->setMaxLength(10);
        addInput(box);
    }
    connect(options(), &framework::opkey::valueChanged, this, &HeaderTotalsWindow::showChoice);
    // Called by hand to set the opening state: dates shown, month boxes hidden.
    showChoice(1);
}

void HeaderTotalsWindow::load()
{
    // Runs first, so that the values set below are the ones that remain.
    PeriodListWindow::load();
    // The date range is range 0 because headerTotalsWindow lists it first. The cast checks
    // nothing, so another kind of range in that place would be misused.
    auto *dates = static_cast<framework::pchoice_x *>(range(0));
    for (framework::stextbox *box : {dates->xbeginno(), dates->xendno()}) {
        box->pdispvalue = 0;
        box->setText(runtime::dtoc(runtime::env()._xtoday));
    }
    const QString month = runtime::getdebtm(31, runtime::env()._xtoday);
    m_monthFrom->setValue(month);
    m_monthTo->setValue(month);
}

// Option 2 shows the months and other values the dates. Hidden boxes keep their contents, so
// switching back loses no entry.
void HeaderTotalsWindow::showChoice(int option)
{
    range(0)->setVisible(option != 2);
    m_monthFrom->setVisible(option == 2);
    m_monthTo->setVisible(option == 2);
}

void HeaderTotalsWindow::run(int mode, int first, int last, const QString &exportProgram)
{
    const ListInputs in = inputs();
    // value() gives a default where an entry is absent, so a missing bound becomes a null date or
    // an empty text instead of an access out of range.
    const QVariantList dates = in.values.value(u"date"_s);
    const QVariantList partners = in.values.value(u"partner"_s);
    HeaderTotalsInputs totals;
    // The option chosen decides, not which boxes show.
    totals.byMonth = in.option == 2;
    totals.dateFrom = dates.value(0).toDate();
    totals.dateTo = dates.value(1).toDate();
    // The month boxes were added as extra inputs, not as ranges of the window's description, so
    // they are read from the controls themselves.
    totals.monthFrom = engine::big5::pad(m_monthFrom->value(), 10);
    totals.monthTo = engine::big5::pad(m_monthTo->value(), 10);
    totals.partnerFrom = partners.value(0).toString();
    totals.partnerTo = partners.value(1).toString();
    QString error;
    std::optional<PrintRows> rows = headerTotals(*session(), m_totals, totals, &error);
    if (!rows) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    output(std::move(*rows), member().layouts.value(0), mode, first, last, exportProgram);
}

std::pair<ListMember, ListWindowSpec> headerTotalsWindow(const QString &name, const QString &caption,
                                                         const QString &layout, const QString &emptyMessage,
                                                         const ListRange &partners,
                                                         std::vector<std::pair<QString, QString>> tables)
{
    ListMember m;
    m.name = name;
    m.layouts = {layout};
    m.emptyMessage = emptyMessage;
    // The order gives the option numbers: the second name is the 2 that showChoice and run test
    // for.
    m.optionNames = {u"查詢期間"_s, u"帳款月份"_s};
    ListWindowSpec spec;
    spec.caption = caption;
    spec.tables = std::move(tables);
    // The dates start at today (set when the window loads), not at the table's dates.
    ListRange p = partners;
    // Overwrites the input name the caller gave, because run looks the bounds up under this one.
    p.input = u"partner"_s;
    spec.ranges = {{ListRange::Dates, u"date"_s, u"查詢期間 從"_s, {}, {}, {}, {}, 10}, p};
    return {m, spec};
}

} // namespace documents
