/*
 * Builds the pieces the ledger statements share, from the checks before a run to the total row
 * after an export. Statement amounts travel in a KeyedAmounts map, which can be rid of its zero
 * sums, added up by class and labelled from the chart, while percentOf sets single amounts against
 * a base. The refusals answer with a text, and an empty one lets the run go on. No state is kept
 * between calls.
 */
#include "ledger/ledgerreportparts.h"

#include "database/rules/ledger.h"
#include "database/rules/ledgerbalance.h"
#include "engine/big5.h"
#include "engine/value.h"
#include "ledger/ledgerreports.h"
#include "report/sheetwriter.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace ledger::detail {

engine::TableDef reportTableDef(const QString &name, std::initializer_list<ReportField> fields)
{
    engine::TableDef def;
    def.name = name;
    for (const ReportField &f : fields)
        def.fields.push_back({QString::fromUtf16(f.name), f.text ? engine::FieldType::Char : engine::FieldType::Numeric,
                              f.width, f.text ? 0 : 3});
    return def;
}

QString periodRefusal(engine::Database &db, const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return QString::fromUtf16(kRangeNotDates);
    // An answer without a value counts as no voucher lines, so the run is refused rather than
    // started on an unknown ledger.
    return database::rules::hasVoucherLines(db).value_or(false) ? QString() : QString::fromUtf16(kNoVoucherLines);
}

QString dayRefusal(engine::Database &db, const QDate &day)
{
    if (!day.isValid())
        return QString::fromUtf16(kDayNotDate);
    return database::rules::hasVoucherLines(db).value_or(false) ? QString() : QString::fromUtf16(kNoVoucherLines);
}

QString dateText(const QDate &d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

QString sheetTotalRow(const std::vector<SheetColumn> &columns, int rows, size_t firstTotal,
                      const std::vector<Decimal> &totals)
{
    // Each cell is font digit, style digit, comma, two-digit size, comma and content, closed by
    // "#": digits 1 and 0, size 9 and 12 rows make the first cell "10,09,@總計:共  12 筆#".
    QString row = u"#"_s;
    for (size_t i = 0; i < columns.size(); ++i) {
        const SheetColumn &c = columns[i];
        row += u"%1%2,%3,"_s.arg(c.fontDigit).arg(c.styleDigit).arg(c.size, 2, 10, QChar(u'0'));
        // Totals go by column position, so an unsummed column within their span skips its total
        // instead of shifting the rest: with firstTotal 2 and column 3 unsummed, column 4 still
        // takes totals[2].
        const bool summed = c.type == u'S' || c.type == u'T';
        if (i == 0)
            row += u"@總計:共"_s + u"%1"_s.arg(rows, 4) + u" 筆"_s;
        else if (summed && i >= firstTotal && i < firstTotal + totals.size())
            row += u"$"_s + u"%1"_s.arg(totals[i - firstTotal].round(c.decimals).toString(c.decimals), 14);
        else
            row += u"NULL"_s;
        row += u"#"_s;
    }
    return row;
}

void writeSheetTotalRow(report::SheetWriter &writer, size_t firstTotal, const QStringList &totalNames)
{
    std::vector<SheetColumn> columns;
    for (const report::SheetWriter::Column &c : writer.columns())
        columns.push_back({c.type, c.decimals, c.fontDigit, c.styleDigit, c.size});
    std::vector<Decimal> totals;
    // A value that is no decimal becomes 0 but keeps its place, or the totals after it would land
    // one column too early.
    for (const QString &name : totalNames)
        totals.push_back(engine::toDecimal(writer.value(name)).value_or(Decimal()));
    writer.listdata(int(columns.size()),
                    sheetTotalRow(columns, writer.value(u"nCounter"_s).toInt(), firstTotal, totals), 2);
}

QString pridec()
{
    return QString::number(database::rules::ledgerAmountDecimals());
}

Decimal percentOf(const Decimal &amount, const Decimal &base)
{
    if (base.isZero())
        return Decimal(0, 2);
    // Multiplying first leaves a single rounding: 2 of 3 is 200 / 3 = 66.67. A product too large
    // for a Decimal gives 0.00.
    const std::optional<Decimal> hundredfold = amount.checkedMul(Decimal::fromInt(100));
    return hundredfold ? hundredfold->divided(base, 2).value_or(Decimal(0, 2)) : Decimal(0, 2);
}

bool ByCode::operator()(const QString &a, const QString &b) const
{
    return database::rules::codeLess(a, b);
}

void dropZeroSums(KeyedAmounts &amounts)
{
    std::erase_if(amounts, [](const auto &entry) { return entry.second.isZero(); });
}

KeyedAmounts classTotals(const KeyedAmounts &amounts)
{
    KeyedAmounts totals;
    // A class whose accounts cancel out keeps its entry, with a sum of 0.
    for (const auto &[key, amount] : amounts)
        totals[database::rules::keyClass(key)] += amount;
    return totals;
}

QString accountName(const database::rules::Chart &chart, const QString &key, int width, const QString &missing)
{
    const database::rules::ChartAccount *a = chart.find(database::rules::keyAccount(key));
    return a ? engine::big5::cut(a->itemname, width) : missing;
}

} // namespace ledger::detail

namespace ledger {

StockLookup lookUpStock(engine::Database &db, const QDate &from, const QDate &to)
{
    StockLookup s;
    s.periodStart = database::rules::periodStartStock(db);
    // A range from 2024-03-01 asks for the stock of 2024-02-29. Without a first day the opening
    // stays empty, while the closing is still looked up.
    if (from.isValid())
        s.opening = database::rules::stockOn(db, from.addDays(-1));
    s.closing = database::rules::stockOn(db, to);
    return s;
}

} // namespace ledger
