#include "inventory/chkstockimport.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "inventory/chkstockrules.h"
#include "inventory/stocklines.h"
#include "inventory/transferlines.h"
#include "runtime/msgbox.h"
#include "runtime/scanrecords.h"
#include "runtime/settings.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace inventory {

namespace {

// The count's quantity columns: N(13,4).
constexpr int kQuantityWidth = 13;
constexpr int kQuantityDecimals = 4;

CountImportResult refused(const QString &message)
{
    runtime::msgbox(message);
    CountImportResult r;
    r.message = message;
    return r;
}

// A goods and warehouse, ordered as the codes sort (Big5 bytes, trailing blanks aside).
struct PairOrder
{
    bool operator()(const std::pair<QString, QString> &a, const std::pair<QString, QString> &b) const
    {
        const int goods = engine::big5::compare(a.first, b.first);
        return goods != 0 ? goods < 0 : engine::big5::compare(a.second, b.second) < 0;
    }
};

// The goods code each scanned code stands for, in the order given: the first goods in file order whose code or
// whose barcode is the code, read whole (a code wider than the field is no goods' code); the code as read when none
// is. One read for all of them.
std::vector<QString> goodsOfScans(engine::Database &db, const QStringList &codes)
{
    std::vector<QStringList> keys;
    keys.reserve(size_t(codes.size()));
    for (const QString &code : codes)
        keys.push_back({code});
    const auto rows = detail::firstRowsOfKeys(db, u"GOODS"_s, {u"goodno"_s, u"gbarcode"_s}, keys, {u"goodno"_s},
                                              nullptr, detail::KeyMatch::Any);
    std::vector<QString> out(codes.begin(), codes.end());
    if (rows)
        for (size_t i = 0; i < out.size(); ++i)
            if (!rows->at(i).isEmpty())
                out[i] = detail::trimmed(rows->at(i).at(0));
    return out;
}

using runtime::priceDecimals;

// The count's lines the records give, or why the file is refused (the message not shown yet). The records are cut
// once, before anything is read; the look-ups then run in one read, and nothing is shown while it holds the files'
// read locks.
std::variant<std::vector<CountLine>, QString> countedLines(engine::Database &db, const runtime::ScanRecords &records,
                                                           const runtime::ScanLayout &layout)
{
    // Each record as its code and warehouse (one entry per distinct pair as read) and its quantity, up to the first
    // quantity that does not fit.
    std::vector<std::pair<QString, QString>> read;
    std::vector<int> firstOrdinal; // of each entry of `read`: the record that first gave it
    QHash<std::pair<QString, QString>, int> readOf;
    std::vector<int> pairOfRecord;
    std::vector<Decimal> quantities;
    pairOfRecord.reserve(size_t(records.size()));
    quantities.reserve(size_t(records.size()));
    int tooLarge = 0; // the ordinal of the record whose quantity does not fit
    for (const QByteArrayView record : records) {
        runtime::ScanReading r = runtime::cutScanRecord(record, layout);
        if (!r.quantity) {
            tooLarge = int(quantities.size()) + 1;
            break;
        }
        std::pair<QString, QString> pair{std::move(r.goods), std::move(r.warehouse)};
        auto at = readOf.constFind(pair);
        if (at == readOf.constEnd()) {
            at = readOf.insert(pair, int(read.size()));
            read.push_back(std::move(pair));
            firstOrdinal.push_back(int(quantities.size()) + 1);
        }
        pairOfRecord.push_back(*at);
        quantities.push_back(*r.quantity);
    }

    engine::ReadTransaction reading(db);
    // Each distinct code looked up once, all of them together; a blank code stays blank.
    QHash<QString, QString> goodsOf;
    QStringList codes;
    for (const auto &[code, stno] : read)
        if (!code.isEmpty() && !goodsOf.contains(code)) {
            goodsOf.insert(code, QString());
            codes << code;
        }
    const std::vector<QString> goods = goodsOfScans(db, codes);
    for (qsizetype i = 0; i < codes.size(); ++i)
        goodsOf[codes.at(i)] = goods[size_t(i)];
    // A code that is neither a goods' code nor its barcode stays as read; wider than the line's field, it is refused.
    for (size_t j = 0; j < read.size(); ++j)
        if (!read[j].first.isEmpty() && !runtime::scanGoodsFits(goodsOf.value(read[j].first)))
            return std::variant<std::vector<CountLine>, QString>(runtime::scanGoodsTooWide(firstOrdinal[j]));
    // The totals in the order the file first gives each goods and warehouse, found by the pair's codes as stored
    // (trailing blanks aside), and put in code order once the file is added up.
    std::vector<std::pair<std::pair<QString, QString>, Decimal>> totals;
    QHash<std::pair<QString, QString>, size_t> totalOf;
    std::vector<size_t> totalOfRead;
    totalOfRead.reserve(read.size());
    for (const auto &[code, stno] : read) {
        std::pair<QString, QString> pair{engine::big5::cut(code.isEmpty() ? code : goodsOf.value(code), 20),
                                         engine::big5::cut(stno, 10)};
        const std::pair<QString, QString> key{engine::big5::rtrim(pair.first), engine::big5::rtrim(pair.second)};
        auto at = totalOf.constFind(key);
        if (at == totalOf.constEnd()) {
            at = totalOf.insert(key, totals.size());
            totals.push_back({std::move(pair), Decimal()});
        }
        totalOfRead.push_back(*at);
    }
    const auto refusal = [](const QString &message) { return std::variant<std::vector<CountLine>, QString>(message); };
    for (size_t i = 0; i < quantities.size(); ++i) {
        Decimal &total = totals[totalOfRead[size_t(pairOfRecord[i])]].second;
        const std::optional<Decimal> sum = total.checkedAdd(quantities[i]);
        if (!sum || !sum->fits(kQuantityWidth, kQuantityDecimals))
            return refusal(runtime::scanTotalTooLarge(int(i) + 1));
        total = *sum;
    }
    if (tooLarge)
        return refusal(runtime::scanQuantityTooLarge(tooLarge));

    std::sort(totals.begin(), totals.end(), [](const auto &a, const auto &b) { return PairOrder()(a.first, b.first); });
    // Each total's stock and cost, all of them together.
    std::vector<std::pair<QString, QString>> pairs;
    QStringList totalGoods;
    pairs.reserve(totals.size());
    totalGoods.reserve(qsizetype(totals.size()));
    for (const auto &[pair, quantity] : totals) {
        pairs.push_back({pair.second, pair.first});
        totalGoods << pair.first;
    }
    const std::vector<Decimal> books = warehouseQuantities(db, pairs);
    const std::vector<Decimal> costs = averageCosts(db, totalGoods);
    std::vector<CountLine> counted;
    counted.reserve(totals.size());
    const int decimals = priceDecimals();
    for (size_t i = 0; i < totals.size(); ++i) {
        const auto &[pair, quantity] = totals[i];
        if (!(quantity - books[i]).fits(kQuantityWidth, kQuantityDecimals))
            return refusal(u"S匯入檔案中貨品 %1 庫別 %2 的盤盈虧過大,無法匯入"_s.arg(pair.first, pair.second));
        counted.push_back(
            {pair.first, pair.second, books[i], quantity, pair.first.isEmpty() ? Decimal() : costs[i].round(decimals)});
    }
    return counted;
}

} // namespace

CountImportResult importCountFile(engine::Database &db, engine::ViewCursor &header, engine::ViewCursor &lines,
                                  const QString &path, CountImportMode mode)
{
    if (!runtime::isScannerFileName(path))
        return refused(u"S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"_s);
    if (!runtime::getbarchk())
        return refused(u"S 參數匯入檔案格式至少要選擇一個"_s);
    QString error;
    if (!runtime::getbarcodec({}, &error)) {
        CountImportResult r;
        r.message = u"S"_s + error; // shown by the layout's check
        return r;
    }
    const std::optional<runtime::ScanRecords> records = runtime::readScanRecords(path, &error);
    if (!records)
        return refused(u"S"_s + error);

    // Every record cut and checked, and added up per goods and warehouse, before any line changes.
    const std::variant<std::vector<CountLine>, QString> result =
        countedLines(db, *records, runtime::ScanLayout::fromSettings());
    if (const QString *message = std::get_if<QString>(&result))
        return refused(*message);
    const std::vector<CountLine> &counted = std::get<std::vector<CountLine>>(result);

    if (mode == CountImportMode::Replace) {
        replaceCountLines(header, lines, counted);
    } else {
        // One pass over the lines: the first line of each goods and warehouse of the file takes its total where it
        // stands; the totals no line has are appended after, in code order.
        const auto pairKey = [](const QString &goodno, const QString &stno) {
            return engine::big5::rtrim(goodno) + u'\x1f' + engine::big5::rtrim(stno);
        };
        QHash<QString, size_t> totalOf;
        for (size_t i = 0; i < counted.size(); ++i)
            totalOf.insert(pairKey(counted[i].goodno, counted[i].stno), i);
        std::vector<bool> met(counted.size(), false);
        for (bool more = lines.first(); more; more = lines.next()) {
            const auto it = totalOf.constFind(pairKey(lines.text(u"goodno"_s), lines.text(u"stno"_s)));
            if (it == totalOf.constEnd() || met[*it])
                continue;
            met[*it] = true;
            setCountQuantities(lines, counted[*it]);
        }
        for (size_t i = 0; i < counted.size(); ++i)
            if (!met[i])
                appendCountLine(lines, counted[i]);
        lines.first();
    }
    CountImportResult r;
    r.ok = true;
    r.totals = int(counted.size());
    return r;
}

} // namespace inventory
