#include "inventory/chkstockimport.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "inventory/chkstockrules.h"
#include "inventory/stocklines.h"
#include "inventory/transferlines.h"
#include "runtime/msgbox.h"
#include "runtime/scanrecords.h"
#include "runtime/settings.h"

#include <QHash>

#include <algorithm>
#include <utility>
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

// The goods code a scanned code stands for: the first goods in file order whose code is its first 20 characters
// or whose barcode is its first 25; the code as read when none is.
QString goodsOfScan(engine::Database &db, const QString &code)
{
    const auto rows =
        detail::selectRows(db, u"GOODS"_s, {u"goodno"_s}, u"WHERE goodno = ? OR gbarcode = ? ORDER BY recno LIMIT 1"_s,
                           {engine::big5::key(code, 20), engine::big5::key(code, 25)}, nullptr);
    return rows && !rows->empty() ? detail::trimmed(rows->front().at(0)) : code;
}

int priceDecimals()
{
    const QString s = runtime::getmark(251, 1).trimmed();
    return s.isEmpty() || !s.at(0).isDigit() ? 0 : s.left(1).toInt();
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
    const runtime::ScanLayout layout = runtime::ScanLayout::fromSettings();
    QHash<QString, QString> goodsOf;
    // The totals in the order the file first gives each pair, found by the pair's codes as stored (trailing blanks
    // aside), and put in code order once the file is added up.
    std::vector<std::pair<std::pair<QString, QString>, Decimal>> totals;
    QHash<std::pair<QString, QString>, size_t> totalOf;
    int ordinal = 0;
    for (const QByteArrayView record : *records) {
        ++ordinal;
        const runtime::ScanReading r = runtime::cutScanRecord(record, layout);
        if (!r.quantity)
            return refused(runtime::scanQuantityTooLarge(ordinal));
        QString goodno = r.goods;
        if (!goodno.isEmpty()) {
            auto it = goodsOf.constFind(goodno);
            if (it == goodsOf.constEnd())
                it = goodsOf.insert(goodno, goodsOfScan(db, goodno));
            goodno = *it;
        }
        std::pair<QString, QString> pair{engine::big5::cut(goodno, 20), engine::big5::cut(r.warehouse, 10)};
        const std::pair<QString, QString> key{engine::big5::rtrim(pair.first), engine::big5::rtrim(pair.second)};
        auto at = totalOf.constFind(key);
        if (at == totalOf.constEnd()) {
            at = totalOf.insert(key, totals.size());
            totals.push_back({std::move(pair), Decimal()});
        }
        Decimal &total = totals[*at].second;
        const std::optional<Decimal> sum = total.checkedAdd(*r.quantity);
        if (!sum || !sum->fits(kQuantityWidth, kQuantityDecimals))
            return refused(runtime::scanTotalTooLarge(ordinal));
        total = *sum;
    }

    std::sort(totals.begin(), totals.end(), [](const auto &a, const auto &b) { return PairOrder()(a.first, b.first); });
    std::vector<CountLine> counted;
    counted.reserve(totals.size());
    const int decimals = priceDecimals();
    for (const auto &[pair, quantity] : totals) {
        const Decimal book = warehouseQuantity(db, pair.second, pair.first);
        if (!(quantity - book).fits(kQuantityWidth, kQuantityDecimals))
            return refused(u"S匯入檔案中貨品 %1 庫別 %2 的盤盈虧過大,無法匯入"_s.arg(pair.first, pair.second));
        counted.push_back({pair.first, pair.second, book, quantity,
                           pair.first.isEmpty() ? Decimal() : averageCost(db, pair.first).round(decimals)});
    }

    if (mode == CountImportMode::Replace) {
        replaceCountLines(header, lines, counted);
    } else {
        // The first line of each goods and warehouse, by position (appending moves none of them).
        const auto pairKey = [](const QString &goodno, const QString &stno) {
            return engine::big5::rtrim(goodno) + u'\x1f' + engine::big5::rtrim(stno);
        };
        QHash<QString, int> lineOf;
        for (bool more = lines.first(); more; more = lines.next()) {
            const QString key = pairKey(lines.text(u"goodno"_s), lines.text(u"stno"_s));
            if (!lineOf.contains(key))
                lineOf.insert(key, lines.position());
        }
        for (const CountLine &c : counted) {
            const auto it = lineOf.constFind(pairKey(c.goodno, c.stno));
            if (it != lineOf.constEnd() && lines.goPosition(*it))
                setCountQuantities(lines, c);
            else
                appendCountLine(lines, c);
        }
        lines.first();
    }
    CountImportResult r;
    r.ok = true;
    r.totals = int(counted.size());
    return r;
}

} // namespace inventory
