/*
 * Collects the data of two printouts from the database: a single transfer, and the transfer lines
 * of a period. For each there is one function for the rows and one for the layout variables, and
 * the two do not depend on each other. The single transfer takes its rows from the stored lines
 * but its variables from the header cursor passed in, so header values not yet stored would show
 * there. The period rows come from one query with bound values.
 */
#include "inventory/transferprint.h"

#include "database/rules/rounding.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/value.h"
#include "runtime/dates.h"

using namespace Qt::StringLiterals;

namespace inventory {

namespace {

QString fitted(const QString &text, int width)
{
    return engine::big5::rtrim(engine::big5::cut(text, width));
}

// ISO text sorts in the same order as the dates, so it can serve as a range bound; an invalid date
// becomes an empty text.
QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

} // namespace

documents::PrintRows transferPrintRows(engine::Database &db, const QString &number, int pageLines)
{
    documents::PrintRows rows = documents::storedLines(db, u"TRITEM"_s, u"tradeno"_s, fitted(number, 10));
    // Without this test, a transfer that has no lines could get a page of filler rows.
    if (!rows.rows.empty())
        documents::pageFill(rows, pageLines);
    return rows;
}

QVariantMap transferPrintValues(engine::Database &db, const engine::Cursor &header)
{
    const QString salesno = header.text(u"salesno"_s);
    // A blank salesperson is not looked up, so a SALES row with a blank code cannot lend its name.
    const QVariant name =
        salesno.trimmed().isEmpty()
            ? QVariant()
            : db.scalar(u"SELECT salesname FROM SALES WHERE salesno = ? ORDER BY recno LIMIT 1"_s, {salesno});
    // The transfer window keeps what is typed in `rem`; the older `remark` stands in only when that is empty.
    const QString rem = header.value(u"rem"_s).toString();
    return {{u"cTradeno"_s, engine::big5::pad(header.text(u"tradeno"_s), 10)},
            {u"dTradedate"_s, header.date(u"tradedate"_s)},
            {u"cStno"_s, engine::big5::pad(header.text(u"stno"_s), 10)},
            {u"cIstno"_s, engine::big5::pad(header.text(u"istno"_s), 10)},
            {u"cRem"_s, rem.trimmed().isEmpty() ? header.value(u"remark"_s).toString() : rem},
            {u"cSalesno"_s, engine::big5::pad(salesno, 10)},
            {u"cSalesname"_s, name.isValid() ? name.toString() : QString(10, u' ')}};
}

documents::PrintRows periodTransferRows(engine::Database &db, const PeriodTransferQuery &query)
{
    documents::PrintRows t;
    // Set before anything can fail, so that an early return still carries the columns, with no
    // rows.
    t.def = documents::printTableDef(db, u"TRITEM"_s);
    const engine::TableDef *lines = db.table(u"TRITEM"_s);
    if (!lines)
        return t;
    // The columns are listed in the order of the table's fields, which lets the loop below read
    // column i as field i.
    QStringList cols;
    for (const engine::FieldDef &f : lines->fields)
        cols << u"l.\"%1\""_s.arg(f.name);
    QVariantList params{fitted(query.stnoFrom, 10), fitted(query.stnoTo, 10), fitted(query.istnoFrom, 10),
                        fitted(query.istnoTo, 10),  dateText(query.dateFrom), dateText(query.dateTo)};
    QString where = u"l.stno >= ?1 AND l.stno <= ?2 AND l.istno >= ?3 AND l.istno <= ?4"
                    u" AND l.tradedate >= ?5 AND l.tradedate <= ?6"_s;
    if (const QString desc = fitted(query.desc2, 20); !desc.trimmed().isEmpty()) {
        where += u" AND l.desc2 = ?7"_s;
        // Has to stay the seventh value: the condition names it ?7, and without a description
        // neither is there.
        params << desc;
    }
    // Transfer-number order first, so rows of equal keys keep it.
    const QString order = query.order == 2 ? u"l.tradedate, l.tradeno, l.goodno, l.recno"_s
                                           : u"l.goodno, l.tradedate, l.tradeno, l.recno"_s;
    engine::Statement st = db.prepare(u"SELECT %1 FROM %2.\"TRITEM\" l WHERE %3 ORDER BY %4"_s.arg(
        cols.join(u','), engine::Database::schemaFor(db.databaseOf(u"TRITEM"_s)), where, order));
    if (!st)
        return t;
    st.bindAll(params);
    while (st.step()) {
        QVariantList row = t.emptyRow();
        // Field i goes into place i of the print row, so the print table must begin with TRITEM's
        // fields in their order.
        for (size_t i = 0; i < lines->fields.size(); ++i)
            row[qsizetype(i)] = engine::readColumn(st.get(), int(i), lines->fields[i]);
        t.rows.push_back(std::move(row));
    }
    return t;
}

QVariantMap periodTransferValues(const PeriodTransferQuery &query)
{
    const database::rules::Decimals d = database::rules::decimalsFromSettings();
    // Codes go out as typed, whereas the query cuts them to 10 bytes. The dates go out twice, as
    // dates and as the text of cPeriod, and the decimals as text.
    return {{u"xBstno"_s, query.stnoFrom},
            {u"xEstno"_s, query.stnoTo},
            {u"xBistno"_s, query.istnoFrom},
            {u"xEistno"_s, query.istnoTo},
            {u"xbeginno"_s, query.dateFrom},
            {u"xendno"_s, query.dateTo},
            {u"cPeriod"_s, runtime::dtoc(query.dateFrom) + u" 至 "_s + runtime::dtoc(query.dateTo)},
            {u"cDesc2"_s, query.desc2.trimmed()},
            {u"lnOPkey1"_s, query.order},
            {u"cQtydec"_s, QString::number(d.quantity)},
            {u"cPridec"_s, QString::number(d.price)},
            {u"cAmodec"_s, QString::number(d.amount)}};
}

} // namespace inventory
