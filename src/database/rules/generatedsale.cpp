/*
 * Keeps the sales document of a consignment document in step with it, in OUTP for the header and
 * OPITEM for the lines. Ownership decides everything: the source field stored in the header must
 * name the same document before a write or a delete touches the number. Numbers are brought to a
 * 10-wide key before they are compared or bound. Writing and deleting demand an open transaction,
 * because header and lines change in separate statements.
 */
#include "database/rules/generatedsale.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

// Wraps a Decimal for the field lists, whose values are QVariants; a type of the program's own
// needs fromValue for that.
QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

} // namespace

bool writeGeneratedSale(engine::Database &db, const GeneratedSale &sale, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const QString tradeno = engine::big5::key(sale.tradeno, 10);
    const QString source = engine::big5::key(sale.source.number, 10);
    // The source may not be empty either: it would equal the blank source field of an ordinary
    // sale and so pass the ownership check below.
    if (tradeno.isEmpty() || source.isEmpty())
        return detail::fail(error, u"generated sale without a number"_s);
    const auto rows = detail::selectRows(db, u"OUTP"_s, {u"recno"_s, sale.source.field},
                                         u"WHERE tradeno = ? ORDER BY recno"_s, {tradeno}, error);
    if (!rows)
        return false;
    // Each row of the number is checked before the first write, so a refusal leaves the tables as
    // they were.
    for (const QVariantList &r : *rows)
        if (engine::big5::key(detail::trimmed(r.at(1)), 10) != source)
            // An ordinary sale, or the sale of another consignment document, under this number: not ours.
            return detail::fail(error, u"OUTP %1 belongs to another document"_s.arg(tradeno));

    // Shared by the append and the update below. The source field is written too, as the next save
    // or delete recognises its own sale by it.
    const std::vector<detail::FieldValue> header{
        {sale.source.field, source},
        {u"ctmno"_s, sale.ctmno},
        {u"salesno"_s, sale.salesno},
        {u"imaxno"_s, qlonglong(sale.lines.size())},
        {u"taxmark"_s, dec(Decimal::fromInt(sale.taxmark))},
        {u"addresss"_s, sale.addresss},
        {u"recpno"_s, sale.recpno},
        {u"stno"_s, sale.stno},
        {u"curtype"_s, sale.curtype},
        {u"tradedate"_s, sale.tradedate},
        {u"monthsec"_s, sale.monthsec},
        {u"pcashdate"_s, sale.pcashdate},
        {u"paymdate"_s, sale.paymdate},
        {u"exrate"_s, dec(sale.exrate)},
        {u"remark"_s, sale.remark},
        {u"stmark"_s, 1},
        {u"tax"_s, dec(sale.tax)},
        {u"amount"_s, dec(sale.amount)},
        {u"tamount"_s, dec(sale.tamount)},
        {u"tax2"_s, dec(sale.tax2)},
        {u"taxrate"_s, dec(sale.taxrate)},
    };
    if (rows->empty()) {
        std::vector<detail::FieldValue> row{{u"tradeno"_s, tradeno}};
        row.insert(row.end(), header.begin(), header.end());
        if (!detail::appendRow(db, u"OUTP"_s, row, error))
            return false;
    } else {
        // The receipt fields (moneypay, discount, tpay, tdis, unpay, clsmark) and accno stay the sales side's.
        for (const QVariantList &r : *rows)
            if (!detail::setRow(db, u"OUTP"_s, r.at(0).toLongLong(), header, error))
                return false;
    }

    // The lines are written where they stand (an edit changes few of their fields), as replacing them would leave
    // them.
    // Each line's fields made in place (a list given at once would be copied field by field).
    std::vector<std::vector<detail::FieldValue>> lines(sale.lines.size());
    // Converted to QVariant once, ahead of the loop, since these values are the same on each line.
    const QVariant ctmno = sale.ctmno, tradedate = sale.tradedate, number = tradeno;
    for (size_t n = 0; n < sale.lines.size(); ++n) {
        const GeneratedSaleLine &l = sale.lines[n];
        std::vector<detail::FieldValue> &line = lines[n];
        // Matches the 14 fields pushed below, so the vector grows without reallocating; adjust it
        // when a field is added.
        line.reserve(14);
        line.push_back({u"tradeno"_s, number});
        line.push_back({u"ctmno"_s, ctmno});
        // The index counts from 0 and the stored number from 1: the third line has n = 2 and gets
        // line_no 3.
        line.push_back({u"line_no"_s, dec(Decimal::fromInt(qint64(n) + 1))});
        line.push_back({u"tradedate"_s, tradedate});
        line.push_back({u"goodno"_s, l.goodno});
        // The two prices change places: a consignment line with saleprice 100 and saleprice2 90 is
        // stored here with saleprice 90 and, further down, saleprice2 100.
        line.push_back({u"saleprice"_s, dec(l.unitPrice)});
        line.push_back({u"tradeqty"_s, dec(l.tradeqty)});
        line.push_back({u"cost"_s, dec(l.cost)});
        line.push_back({u"discrate"_s, dec(l.discrate)});
        line.push_back({u"saleprice2"_s, dec(l.listPrice)});
        line.push_back({u"gmark"_s, l.gmark});
        line.push_back({u"taxrate"_s, dec(l.taxrate)});
        line.push_back({u"gtaxmark"_s, l.gtaxmark});
        line.push_back({u"taxamt"_s, dec(l.taxamt)});
    }
    return detail::rewriteRows(db, u"OPITEM"_s, u"tradeno = ?"_s, {tradeno}, lines, error);
}

bool deleteGeneratedSale(engine::Database &db, const QString &tradenoText, const SaleSource &source, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const QString tradeno = engine::big5::key(tradenoText, 10);
    // A consignment document without a sales number has no sale to remove, so this is success,
    // whereas writing without a number is an error.
    if (tradeno.isEmpty())
        return true;
    const auto rows =
        detail::selectRows(db, u"OUTP"_s, {source.field}, u"WHERE tradeno = ? ORDER BY recno"_s, {tradeno}, error);
    if (!rows)
        return false;
    // One row of another document is enough to leave the whole number alone. Without any OUTP row
    // the loop checks nothing, and the deletes below still clear OPITEM lines left under the
    // number.
    for (const QVariantList &r : *rows)
        if (engine::big5::key(detail::trimmed(r.at(0)), 10) != engine::big5::key(source.number, 10))
            return true; // another document's sale under this number is not ours to remove
    // The lines go only after the header delete succeeded; on false the caller has to roll its
    // transaction back to keep the two tables together.
    return db.exec(u"DELETE FROM OUTP WHERE tradeno = ?"_s, {tradeno}, error) &&
           db.exec(u"DELETE FROM OPITEM WHERE tradeno = ?"_s, {tradeno}, error);
}

QString generatedSaleDeleteRefusal(engine::Database &db, const QString &tradeno)
{
    const QString number = engine::big5::key(tradeno, 10);
    if (number.isEmpty())
        return {};
    // When several rows share the number, the one stored first decides.
    const auto rows = detail::selectRows(db, u"OUTP"_s, {u"moneypay"_s, u"discount"_s, u"accno"_s},
                                         u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {number}, nullptr);
    if (!rows || rows->empty())
        return {};
    const QVariantList &r = rows->front();
    return settledSaleRefusal(detail::number(r.at(0)), detail::number(r.at(1)), detail::trimmed(r.at(2)));
}

QString settledSaleRefusal(const engine::Decimal &moneypay, const engine::Decimal &discount, const QString &accno)
{
    // Any one of the three is enough: moneypay 0, discount 5 and a blank accno still refuse.
    if (!moneypay.isZero() || !discount.isZero() || !accno.trimmed().isEmpty())
        return u"S 此銷貨單已沖帳或已轉帳,不可刪除"_s;
    return {};
}

std::optional<QString> storedSalesNumber(engine::Database &db, const QString &table, const QString &keyField,
                                         const QString &number, QString *error)
{
    // A column name cannot be a bound parameter, so keyField goes into the statement's text and
    // must be a plain field name; the number itself is bound.
    const auto rows =
        detail::selectRows(db, table, {u"tradeno"_s}, u"WHERE %1 = ? ORDER BY recno LIMIT 1"_s.arg(keyField),
                           {engine::big5::key(number, 10)}, error);
    // nullopt means the read failed, an empty string that there is no number; callers must test
    // the optional before the text.
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QString() : detail::trimmed(rows->front().at(0)).trimmed();
}

} // namespace database::rules
