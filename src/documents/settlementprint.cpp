/*
 * Builds what a settlement's printout needs from the stored tables: settlementPrintRows() gives
 * the body as rows of eight text columns, settlementPrintValues() the header as named variables.
 * The body is a section of settled documents followed by one of returns, each read by settlement
 * number and joined to its documents by tradeno. An AmountWriter for each section formats the
 * amounts and adds them up as they are written, so a total must be asked for after its rows. Both
 * entry points need texts.side to be set, as it is dereferenced untested.
 */
#include "documents/settlementprint.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/value.h"
#include "runtime/dates.h"

#include <array>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace documents {

namespace {

// The width is shared by the row type, the sums and the table definition. The title and heading
// rows list their cells one by one, so a change here means going through them too.
constexpr int kColumns = 8;
using Row = std::array<QString, kColumns>;

// The number as the selections take it: the box's first ten characters, without the blanks the field drops.
QString numberKey(const QString &number)
{
    return engine::big5::rtrim(engine::big5::cut(number, 10));
}

QString dateText(const QVariant &v)
{
    const QDate d = v.toDate();
    // An invalid or missing date prints as an empty cell.
    return d.isValid() ? runtime::dtoc(d) : QString();
}

// Writes amounts and keeps the sum of what was written, column by column.
class AmountWriter
{
public:
    AmountWriter(int decimals, bool whole) : m_decimals(decimals), m_whole(whole) {}
    QString write(int column, const Decimal &amount)
    {
        // The rounded figure is what gets summed, so the printed column adds up to its printed
        // total: 10.4 and 10.4 in whole amounts show as 10 and 10 with total 20, where rounding
        // the exact sum 20.8 would show 21.
        const Decimal shown = written(amount);
        m_sums[size_t(column)] += shown;
        return text(shown);
    }
    QString total(int column) const { return text(m_sums[size_t(column)]); }

private:
    Decimal written(const Decimal &amount) const
    {
        // Whole amounts are rounded twice, first to the amount decimals: with one decimal 2.45
        // becomes 2.5 and then 3, whereas rounding it once would give 2.
        const Decimal rounded = amount.round(m_decimals);
        return m_whole ? rounded.round(0) : rounded;
    }
    QString text(const Decimal &shown) const { return settlementAmountText(shown, m_decimals, m_whole); }

    int m_decimals;
    bool m_whole;
    std::array<Decimal, kColumns> m_sums{};
};

// `number` must already have passed through numberKey(). The recno order keeps the lines as they
// were stored, and a failed query looks the same as no lines.
std::vector<QVariantList> rowsOf(engine::Database &db, const QString &table, const QStringList &fields,
                                 const QString &number)
{
    QString error;
    return database::rules::detail::selectRows(db, table, fields, u"WHERE cashino = ? ORDER BY recno"_s, {number},
                                               &error)
        .value_or(std::vector<QVariantList>{});
}

// The first row of `table` by `tradeno` for each line's number; an empty list where none is on file.
std::vector<QVariantList> documentsOf(engine::Database &db, const QString &table,
                                      const std::vector<QVariantList> &lines, const QStringList &fields)
{
    // One key is made per line, in line order, so result i belongs to line i. If the lookup fails,
    // a list of the same length with empty entries is returned, and the lines still print with
    // their numbers.
    std::vector<QStringList> keys;
    keys.reserve(lines.size());
    for (const QVariantList &line : lines)
        keys.push_back({line.value(0).toString()});
    QString error;
    return database::rules::detail::firstRowsOfKeys(db, table, {u"tradeno"_s}, keys, fields, &error)
        .value_or(std::vector<QVariantList>(lines.size()));
}

Decimal amountOf(const QVariant &v)
{
    return database::rules::detail::number(v);
}

// The documents settled: title, headings, one row per line, totals.
std::vector<Row> documentSection(engine::Database &db, const SettlementPrintTexts &t, const QString &number,
                                 AmountWriter &amounts)
{
    const SettlementSideTexts &side = *t.side;
    // The cells are later read by position: 0 is tradeno, 1 tdis and 2 tpay. documentsOf() relies
    // on tradeno being first.
    const std::vector<QVariantList> lines = rowsOf(db, side.lineTable, {u"tradeno"_s, u"tdis"_s, u"tpay"_s}, number);
    // No lines means no section at all, not even its title or a total of zero.
    if (lines.empty())
        return {};
    const std::vector<QVariantList> docs =
        documentsOf(db, side.documentTable, lines, {u"tradedate"_s, u"tamount"_s, u"moneypay"_s, u"discount"_s});
    std::vector<Row> out;
    // The mark in the eighth column sets a title row apart; the other rows leave that column
    // empty.
    out.push_back({t.documentsTitle, {}, {}, {}, {}, {}, {}, QString::fromUtf16(kSectionMark)});
    out.push_back({side.documentNumber,
                   side.documentDate,
                   side.documentAmount,
                   u"未收款金額"_s,
                   u"本筆折讓金額"_s,
                   u"沖帳總額(含折讓)"_s,
                   {},
                   {}});
    for (size_t i = 0; i < lines.size(); ++i) {
        const QVariantList &line = lines[i];
        Row row;
        row[0] = engine::big5::rtrim(line.value(0).toString());
        // When the document is not on file, its date and amounts stay blank and add nothing to the
        // totals, while the line's own tdis and tpay still print.
        if (const QVariantList &doc = i < docs.size() ? docs[i] : QVariantList(); !doc.isEmpty()) {
            const Decimal total = amountOf(doc.value(1));
            row[1] = dateText(doc.value(0));
            row[2] = amounts.write(2, total);
            // What is open is the amount less what is paid and discounted in the stored document:
            // 1000 − 300 − 50 = 650.
            row[3] = amounts.write(3, total - amountOf(doc.value(2)) - amountOf(doc.value(3)));
        }
        row[4] = amounts.write(4, amountOf(line.value(1)));
        row[5] = amounts.write(5, amountOf(line.value(2)));
        out.push_back(row);
    }
    out.push_back({u"合計"_s, {}, amounts.total(2), amounts.total(3), amounts.total(4), amounts.total(5), {}, {}});
    return out;
}

// The returns offset: title, headings, one row per line, the total of their amounts.
std::vector<Row> returnSection(engine::Database &db, const SettlementPrintTexts &t, const QString &number,
                               AmountWriter &amounts)
{
    const SettlementSideTexts &side = *t.side;
    const std::vector<QVariantList> lines = rowsOf(db, side.offsetTable, {u"tradeno"_s}, number);
    if (lines.empty())
        return {};
    // The side's order field comes last in the list because its name varies; it is read back as
    // position 3.
    const std::vector<QVariantList> returns =
        documentsOf(db, side.returnTable, lines, {u"tradedate"_s, u"amount"_s, u"otradeno"_s, side.returnOrderField});
    std::vector<Row> out;
    out.push_back({u"退貨資料"_s, {}, {}, {}, {}, {}, {}, QString::fromUtf16(kSectionMark)});
    out.push_back({u"退貨單號"_s, side.returnDate, u"退貨金額"_s, side.returnedDocument, side.returnOrder, {}, {}, {}});
    for (size_t i = 0; i < lines.size(); ++i) {
        Row row;
        row[0] = engine::big5::rtrim(lines[i].value(0).toString());
        // A return not on file keeps only its number in the row and adds nothing to the total.
        if (const QVariantList &r = i < returns.size() ? returns[i] : QVariantList(); !r.isEmpty()) {
            row[1] = dateText(r.value(0));
            row[2] = amounts.write(2, amountOf(r.value(1)));
            row[3] = engine::big5::rtrim(r.value(2).toString());
            row[4] = engine::big5::rtrim(r.value(3).toString());
        }
        out.push_back(row);
    }
    out.push_back({u"合計"_s, {}, amounts.total(2), {}, {}, {}, {}, {}});
    return out;
}

} // namespace

engine::TableDef settlementPrintDef()
{
    engine::TableDef def;
    def.name = u"CASHPRINT"_s;
    // Numbering starts at 1 and is padded to two digits, giving field01 to field08. The length of
    // 20 is the one settlementPrintRows() cuts its texts to, so the two must change together.
    for (int i = 1; i <= kColumns; ++i)
        def.fields.push_back({u"field%1"_s.arg(i, 2, 10, QChar(u'0')), engine::FieldType::Char, 20, 0});
    return def;
}

QString settlementAmountText(const Decimal &amount, int decimals, bool whole)
{
    // Whole amounts are padded on the left to ten characters, so 1234 gets six blanks in front; a
    // longer number is not cut.
    if (whole)
        return amount.round(0).toString(0).rightJustified(10, u' ');
    return amount.round(decimals).toString(decimals);
}

PrintRows settlementPrintRows(engine::Database &db, const SettlementPrintTexts &texts, const QString &number,
                              int amountDecimals)
{
    PrintRows table;
    table.def = settlementPrintDef();
    const QString key = numberKey(number);
    // Each section totals what it wrote.
    AmountWriter documentAmounts(amountDecimals, texts.wholeAmounts);
    // The returns need a writer of their own: both sections write to column 2, and a shared one
    // would carry the documents' amounts into the returns' total.
    AmountWriter returnAmounts(amountDecimals, texts.wholeAmounts);
    std::vector<Row> rows = documentSection(db, texts, key, documentAmounts);
    for (Row &r : returnSection(db, texts, key, returnAmounts))
        rows.push_back(std::move(r));
    for (const Row &r : rows) {
        QVariantList row = table.emptyRow();
        // Each text is cut to the field's length before it goes into the row, long captions
        // included.
        for (int c = 0; c < kColumns; ++c)
            row[c] = engine::big5::cut(r[size_t(c)], 20);
        table.rows.push_back(std::move(row));
    }
    return table;
}

QVariantMap settlementPrintValues(engine::Database &db, const SettlementPrintTexts &texts, const QString &number)
{
    const SettlementSideTexts &side = *texts.side;
    // These names and `variables` below run in parallel: the value of field i is handed out under
    // variable i. Inserting into one list without the other would shift every later value.
    const QStringList fields{u"cashino"_s, u"datadate"_s, side.partnerField, u"curtype"_s, u"exrate"_s,  u"monthsec"_s,
                             u"cashpay"_s, u"checkpay"_s, u"dispay"_s,       u"prepay"_s,  u"backpay"_s, u"totpay"_s};
    // Position 2 is left blank because the partner's variable name comes from `texts`; the loop
    // below skips it, and the partner is added afterwards.
    static const QStringList variables{u"cCashino"_s, u"dDatadate"_s, QString(),     u"cCurtype"_s,
                                       u"nExrate"_s,  u"cMonthsec"_s, u"nCashpay"_s, u"nCheckpay"_s,
                                       u"nDispay"_s,  u"nPrepay"_s,   u"nBackpay"_s, u"nTotpay"_s};
    QString error;
    std::vector<QVariantList> found =
        database::rules::detail::selectRows(db, side.headerTable, fields, u"WHERE cashino = ? ORDER BY recno LIMIT 1"_s,
                                            {numberKey(number)}, &error)
            .value_or(std::vector<QVariantList>{});
    // Every value is handed, empty when the number is not on file, so the layout reads them all.
    QVariantList h;
    if (!found.empty()) {
        h = std::move(found.front());
    } else if (const engine::TableDef *header = db.table(side.headerTable)) {
        // A field the table does not define gets an empty text, so the positions still match.
        for (const QString &f : fields)
            h << (header->field(f) ? engine::emptyValue(*header->field(f)) : QVariant(QString()));
    }
    const QString partner = h.value(2).toString();
    std::vector<QVariantList> names;
    // A blank partner is not looked up, and its name is then handed out as an empty text, as for a
    // partner not on file.
    if (!partner.trimmed().isEmpty())
        names = database::rules::detail::firstRowsOfKeys(db, side.partnerTable, {side.partnerField}, {{partner}},
                                                         {side.partnerName}, &error)
                    .value_or(std::vector<QVariantList>{});
    QVariantMap values;
    for (qsizetype i = 0; i < variables.size(); ++i)
        if (!variables.at(i).isEmpty())
            values[variables.at(i)] = h.value(i);
    values[texts.partnerVariable] = partner;
    values[texts.partnerNameVariable] = names.empty() ? QString() : names.front().value(0).toString();
    return values;
}

} // namespace documents
