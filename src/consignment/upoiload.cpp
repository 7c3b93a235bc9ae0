#include "consignment/upoiload.h"

#include "consignment/consignmentkinds.h"
#include "database/rules/consignmentprice.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "runtime/dates.h"
#include "runtime/scanrecords.h"
#include "runtime/settings.h"

#include <QHash>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace consignment {

PlacementCopy copyPlacementIntoSale(engine::Database &db, engine::Cursor &header, engine::ViewCursor &lines,
                                    const QString &cabinoText, const QDate &date, QString *error)
{
    const QString cabino = engine::big5::key(cabinoText, 10);
    const QStringList fields{u"goodno"_s,     u"ctmno"_s, u"tradeqty"_s, u"saleprice"_s, u"discrate"_s,
                             u"saleprice2"_s, u"price"_s, u"tgitemno"_s, u"tcolor"_s,    u"tsize"_s};
    const auto rows =
        detail::selectRows(db, u"CABITEM"_s, fields, u"WHERE cabino = ? ORDER BY line_no, recno"_s, {cabino}, error);
    const auto head =
        detail::selectRows(db, u"CABINET"_s, {u"curtype"_s, u"exrate"_s, u"salesno"_s, u"stno"_s, u"addresss"_s},
                           u"WHERE cabino = ? ORDER BY recno LIMIT 1"_s, {cabino}, error);
    if (!rows || !head)
        return PlacementCopy::Failed;
    if (rows->empty())
        return PlacementCopy::NoLines;
    const QVariantList h =
        head->empty() ? QVariantList{QString(), QVariant(), QString(), QString(), QString()} : head->front();
    const QString ctmno = detail::trimmed(rows->front().at(1));
    header.setValue(u"cabino"_s, cabino);
    header.setValue(u"curtype"_s, h.at(0));
    header.setValue(u"ctmno"_s, ctmno);
    header.setValue(u"addresss"_s, h.at(4));
    header.setValue(u"exrate"_s, h.at(1).isValid() ? h.at(1) : QVariant::fromValue(engine::Decimal()));
    header.setValue(u"salesno"_s, h.at(2));
    header.setValue(u"stno"_s, h.at(3));

    const auto customer = detail::selectRows(db, u"CTM"_s, {u"debtday"_s}, u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s,
                                             {engine::big5::key(ctmno, 10)}, error);
    if (!customer)
        return PlacementCopy::Failed;
    if (customer->empty())
        return PlacementCopy::HeaderOnly;
    if (header.text(u"monthsec"_s).left(4).trimmed().isEmpty())
        header.setValue(u"monthsec"_s,
                        runtime::getdebtm(int(detail::number(customer->front().at(0)).unitsAt(0)), date));

    // Every line's goods cost in one read (a goods not on file, or a GOODS that cannot be read, leaves it as it is).
    const bool standard = runtime::getmark(328, 1) == u"0"_s;
    std::vector<QStringList> goodsKeys;
    goodsKeys.reserve(rows->size());
    for (const QVariantList &row : *rows)
        goodsKeys.push_back({detail::trimmed(row.at(0))});
    const auto costs =
        detail::firstRowsOfKeys(db, u"GOODS"_s, {u"goodno"_s}, goodsKeys, {standard ? u"scost"_s : u"cost"_s}, nullptr);
    documents::dropLines(lines, [](engine::ViewCursor &) { return true; });
    int n = 0;
    for (size_t r = 0; r < rows->size(); ++r) {
        const QVariantList &row = rows->at(r);
        lines.appendRow();
        for (int i = 0; i < fields.size(); ++i)
            lines.setValue(fields.at(i), row.at(i));
        lines.setValue(u"stno"_s, h.at(3));
        if (costs && !costs->at(r).isEmpty())
            lines.setValue(u"cost"_s, costs->at(r).at(0));
        lines.setValue(u"line_no"_s, QVariant::fromValue(engine::Decimal::fromInt(++n)));
        lines.setValue(u"pkno"_s, 0);
    }
    lines.first();
    return PlacementCopy::Copied;
}

std::optional<std::vector<ImportedLine>> importedSaleLines(engine::Database &db, const runtime::ScanRecords &records,
                                                           const QString &ctmno, const engine::Decimal &exrate,
                                                           QString *error)
{
    namespace rules = database::rules;
    rules::ConsignmentPriceRule rule = rules::ConsignmentPriceRule::fromSettings(372);
    rule.latestFromSales = true;
    rule.zeroDiscountWhole = false;
    const engine::Decimal rate = exrate.isZero() ? engine::Decimal::fromInt(1) : exrate;
    const bool standard = runtime::getNmark(u'8', 376, 1) == u"0"_s;
    const runtime::ScanLayout layout = runtime::ScanLayout::fromSettings();
    std::vector<ImportedLine> out;
    out.reserve(size_t(records.size()));
    // Each distinct code's place in `goods`, found by its field's bytes where they are below 0x80 alone (the text is
    // those bytes without the blanks around, runtime::asciiScanCode: made once a distinct code, not once a record).
    // Fields of other bytes are found by their text, in `byText`, which takes every code's text from the first such
    // field on (two fields of different bytes may make one text).
    QHash<QByteArrayView, qsizetype> byAscii;
    byAscii.reserve(records.size());
    QHash<QString, qsizetype> byText;
    bool textsKept = false;
    QStringList goods;
    std::vector<qsizetype> goodsAt; // each line's code's place in `goods`
    goodsAt.reserve(size_t(records.size()));
    runtime::ScanCutter cutter(layout);
    int ordinal = 0;
    for (const QByteArrayView record : records) {
        ++ordinal;
        QByteArrayView goodsBytes;
        const runtime::ScanReading r = cutter.cut(record, goodsBytes);
        if (!r.quantity || !r.quantity->fits(13, 3)) { // the line's tradeqty
            if (error)
                *error = runtime::scanQuantityTooLarge(ordinal);
            return std::nullopt;
        }
        const std::optional<QByteArrayView> ascii = runtime::asciiScanCode(goodsBytes);
        auto at = ascii ? byAscii.constFind(*ascii) : byAscii.cend();
        qsizetype place = at != byAscii.cend() ? *at : -1;
        if (place < 0) {
            const QString text = layout.goods.on ? runtime::scanCode(goodsBytes) : QString();
            if (!ascii && !textsKept) {
                textsKept = true;
                for (qsizetype i = 0; i < goods.size(); ++i)
                    byText.insert(goods.at(i), i);
            }
            if (textsKept)
                place = byText.value(text, -1);
            if (place < 0) {
                // A code's width checked at its first record, the one a code too wide is refused at.
                if (!runtime::scanGoodsFits(text)) {
                    if (error)
                        *error = runtime::scanGoodsTooWide(ordinal);
                    return std::nullopt;
                }
                place = goods.size();
                goods << text;
                if (textsKept)
                    byText.insert(text, place);
            }
            if (ascii)
                byAscii.insert(*ascii, place);
        }
        goodsAt.push_back(place);
        // The lines of one code share its text.
        out.push_back({goods.at(place), r.warehouse, *r.quantity, {}, {}, {}, {}});
    }

    // Each goods looked up once, however often the file scanned it, and all of them in one read (a code compared
    // whole: one wider than the goods code field is no goods'); the cost from the goods' rows the prices are read from.
    rules::ConsignmentRowValues rows;
    std::optional<std::vector<rules::ConsignmentPriceFacts>> facts;
    {
        engine::ReadTransaction read(db);
        facts = rules::consignmentPriceFactsOfEach(db, rule, ctmno, goods, nullptr,
                                                   {{standard ? u"scost"_s : u"cost"_s}, {}}, &rows);
    }
    // Each goods' prices and cost worked out once, for all the lines of its code.
    struct Priced
    {
        rules::ConsignmentLinePrices prices;
        engine::Decimal cost;
    };
    std::vector<Priced> priced(size_t(goods.size()));
    for (size_t i = 0; i < priced.size(); ++i) {
        const engine::Decimal cost =
            facts && !rows.goods.at(i).isEmpty() ? detail::number(rows.goods.at(i).at(0)) : engine::Decimal();
        priced[i].cost = cost.divided(rate, rule.priceDecimals).value_or(engine::Decimal());
        if (facts)
            priced[i].prices = rules::consignmentPrices(rule, facts->at(i), {});
    }
    for (size_t n = 0; n < out.size(); ++n) {
        ImportedLine &l = out[n];
        const Priced &p = priced[size_t(goodsAt[n])];
        l.saleprice = p.prices.saleprice;
        l.discrate = p.prices.discrate;
        l.saleprice2 = p.prices.saleprice2;
        l.cost = p.cost;
    }
    return out;
}

bool replaceSaleLines(engine::ViewCursor &lines, const std::vector<ImportedLine> &imported, QString *error)
{
    documents::dropLines(lines, [](engine::ViewCursor &) { return true; });
    // The fields by their places, found once; every line's values handed over in one call.
    const QString names[] = {u"pkno"_s,      u"line_no"_s,  u"goodno"_s,     u"stno"_s, u"tradeqty"_s,
                             u"saleprice"_s, u"discrate"_s, u"saleprice2"_s, u"cost"_s};
    std::vector<int> at;
    for (const QString &name : names)
        at.push_back(lines.fieldIndex(name));
    // The figures and the line numbers at their fields' decimals, as the view keeps them: the view takes each as it is
    // instead of making it again. One that cannot be held there goes as it was, for the view to refuse with its
    // message. Each goes into a copy of one variant holding a figure, set in place, rather than a variant made anew.
    auto decimalsAt = [&](size_t i) { return at[i] >= 0 ? lines.fields()[size_t(at[i])].decimals : 0; };
    const QVariant figure = QVariant::fromValue(engine::Decimal());
    std::vector<QVariant> values;
    auto pushFigure = [&](const engine::Decimal &d, int decimals) {
        values.push_back(figure);
        values.back().setValue(d.scale() == decimals ? d : d.rescaled(decimals).value_or(d));
    };
    // Line n at the line number's decimals is n times one there.
    const engine::Decimal one =
        engine::Decimal::fromInt(1).rescaled(decimalsAt(1)).value_or(engine::Decimal::fromInt(1));
    int decimals[5] = {};
    for (size_t f = 0; f < 5; ++f)
        decimals[f] = decimalsAt(f + 4);
    values.reserve(imported.size() * at.size());
    int64_t n = 0;
    for (const ImportedLine &l : imported) {
        values.emplace_back(0);
        pushFigure(engine::Decimal(++n * one.units(), one.scale()), one.scale());
        values.emplace_back(l.goodno);
        values.emplace_back(l.stno);
        const engine::Decimal *figures[] = {&l.tradeqty, &l.saleprice, &l.discrate, &l.saleprice2, &l.cost};
        for (size_t f = 0; f < 5; ++f)
            pushFigure(*figures[f], decimals[f]);
    }
    const bool appended = lines.appendRows(at, std::move(values), error);
    lines.first();
    return appended;
}

} // namespace consignment
