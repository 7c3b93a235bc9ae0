#include "consignment/ctmgckimport.h"

#include "consignment/consignmentkinds.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "runtime/scanrecords.h"
#include "runtime/settings.h"

#include <QHash>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace consignment {

namespace {

// What a count line holds of the file's quantity: the counted quantity qtyb N(13,3) and, when the lines are
// replaced, the scanned quantity tradeqty N(13,4).
bool fitsCountLine(const Decimal &quantity)
{
    return quantity.fits(13, 3) && quantity.fits(13, 4);
}

// A goods code as a count line holds it (C(20), trailing blanks aside).
QString lineGoods(QStringView code)
{
    return engine::big5::rtrim(engine::big5::cut(code, 20));
}

void setNumber(engine::ViewCursor &d, const QString &field, const Decimal &value)
{
    d.setValue(field, QVariant::fromValue(value));
}

} // namespace

std::optional<std::vector<ImportedCountLine>> importedCountLines(engine::Database &db,
                                                                 const runtime::ScanRecords &records,
                                                                 const QString &ctmno, const Decimal &exrate,
                                                                 QString *error)
{
    const runtime::ScanLayout layout = runtime::ScanLayout::fromSettings();
    std::vector<ImportedCountLine> out;
    QHash<QString, size_t> lineOf;
    int ordinal = 0;
    for (const QByteArrayView record : records) {
        ++ordinal;
        const runtime::ScanReading r = runtime::cutScanRecord(record, layout);
        if (!r.quantity || !fitsCountLine(*r.quantity)) {
            if (error)
                *error = runtime::scanQuantityTooLarge(ordinal);
            return std::nullopt;
        }
        if (!runtime::scanGoodsFits(r.goods)) {
            if (error)
                *error = runtime::scanGoodsTooWide(ordinal);
            return std::nullopt;
        }
        const QString goods = lineGoods(r.goods);
        auto at = lineOf.constFind(goods);
        if (at == lineOf.constEnd()) {
            at = lineOf.insert(goods, out.size());
            out.push_back({goods, {}, {}});
        }
        Decimal &counted = out[*at].counted;
        const std::optional<Decimal> sum = counted.checkedAdd(*r.quantity);
        if (!sum || !fitsCountLine(*sum)) {
            if (error)
                *error = runtime::scanTotalTooLarge(ordinal);
            return std::nullopt;
        }
        counted = *sum;
    }

    // Each goods looked up once, however often the file scanned it, and all of them in one read.
    const database::rules::ConsignmentPriceRule rule = countPriceRule();
    const bool standardCost = runtime::getNmark(u'8', 376, 1) == u"0"_s;
    QStringList goods;
    goods.reserve(qsizetype(out.size()));
    for (const ImportedCountLine &l : out)
        goods << l.goodno;
    QString lookupError;
    std::optional<std::vector<CountLineFacts>> facts;
    {
        engine::ReadTransaction read(db);
        facts = countLineFactsOfEach(db, rule, ctmno, goods, exrate, &lookupError);
    }
    if (!facts) {
        if (error)
            *error = u"S"_s + lookupError;
        return std::nullopt;
    }
    for (size_t i = 0; i < out.size(); ++i)
        out[i].values = filledCountLine(rule, facts->at(i), standardCost, {});
    return out;
}

void replaceCountLines(engine::ViewCursor &lines, const std::vector<ImportedCountLine> &imported)
{
    documents::dropLines(lines, [](engine::ViewCursor &) { return true; });
    // The fields by their places, found once for all the lines.
    const CountLineFields figures(lines);
    const int lineNo = lines.fieldIndex(u"line_no"_s), goodno = lines.fieldIndex(u"goodno"_s),
              qtyb = lines.fieldIndex(u"qtyb"_s), tradeqty = lines.fieldIndex(u"tradeqty"_s);
    int n = 0;
    bool numbered = true; // line_no N(5,1) takes 999 at most: the lines past it stay unnumbered
    for (const ImportedCountLine &l : imported) {
        lines.appendRow();
        ++n;
        numbered = numbered && lines.setValue(lineNo, QVariant::fromValue(Decimal::fromInt(n)));
        lines.setValue(goodno, l.goodno);
        setCountLineValues(lines, l.values, figures);
        lines.setValue(qtyb, QVariant::fromValue(l.counted));
        lines.setValue(tradeqty, QVariant::fromValue(l.counted));
    }
    lines.first();
}

void mergeCountLines(engine::ViewCursor &lines, const std::vector<ImportedCountLine> &imported)
{
    // One pass over the lines: the first line of each imported goods takes its figures where it stands.
    QHash<QString, size_t> importedOf;
    for (size_t i = 0; i < imported.size(); ++i)
        importedOf.insert(imported[i].goodno, i);
    std::vector<bool> met(imported.size(), false);
    for (bool more = lines.first(); more; more = lines.next()) {
        const auto at = importedOf.constFind(lineGoods(lines.text(u"goodno"_s)));
        if (at == importedOf.constEnd() || met[*at])
            continue;
        met[*at] = true;
        const ImportedCountLine &l = imported[*at];
        setNumber(lines, u"qtya"_s, l.values.qtya);
        setNumber(lines, u"qtyb"_s, l.counted);
        setNumber(lines, u"cost"_s, l.values.cost);
    }
    // The goods the count has no line of, appended in the file's order.
    for (size_t i = 0; i < imported.size(); ++i) {
        if (met[i])
            continue;
        const ImportedCountLine &l = imported[i];
        lines.appendRow();
        lines.setValue(u"goodno"_s, l.goodno);
        setCountLineValues(lines, l.values);
        setNumber(lines, u"qtyb"_s, l.counted);
    }
    lines.first();
}

} // namespace consignment
