#include "inventory/carryforward.h"

#include "database/rules/tablerows.h"
#include "engine/database.h"
#include "inventory/openingdocs.h"
#include "maintenance/core/datamaint.h"
#include "maintenance/core/exclusiverun.h"
#include "runtime/msgbox.h"
#include "runtime/numbering.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <array>

using namespace Qt::StringLiterals;
using database::rules::StockMove;
using database::rules::StockScope;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace inventory {

namespace {

constexpr int kStockDecimals = 3; // as a save moves the stock

// A document's header table and its line table, with the number that ties them and the date each is judged by.
struct DocumentPair
{
    QString header, lines, key, headerDate, lineDate;
};

// The eight pairs in commit order: their header and line tables are the sixteen tables, two by two.
const std::array<DocumentPair, 8> &documentPairs()
{
    static const std::array<DocumentPair, 8> pairs{{
        {u"INP"_s, u"IPITEM"_s, u"tradeno"_s, u"tradedate"_s, u"tradedate"_s},
        {u"OUTP"_s, u"OPITEM"_s, u"tradeno"_s, u"tradedate"_s, u"tradedate"_s},
        {u"OUTBACK"_s, u"OBITEM"_s, u"tradeno"_s, u"tradedate"_s, u"tradedate"_s},
        {u"INPBACK"_s, u"IBITEM"_s, u"tradeno"_s, u"tradedate"_s, u"tradedate"_s},
        {u"PREPO"_s, u"POITEM"_s, u"prepono"_s, u"datadate"_s, u"datadate"_s},
        {u"QUOT"_s, u"QITEM"_s, u"quotno"_s, u"datadate"_s, u"datadate"_s},
        {u"SGOODS"_s, u"SGITEM"_s, u"tradeno"_s, u"datadate"_s, u"mdate"_s},
        {u"TRAN"_s, u"TRITEM"_s, u"tradeno"_s, u"tradedate"_s, u"tradedate"_s},
    }};
    return pairs;
}

std::vector<const DocumentPair *> pairsOf(CarryForwardKind kind)
{
    const auto &all = documentPairs();
    switch (kind) {
    case CarryForwardKind::Full:
        return {&all[0], &all[1], &all[2], &all[3], &all[4], &all[5], &all[6], &all[7]};
    case CarryForwardKind::Sales:
        return {&all[1], &all[2]};
    case CarryForwardKind::Purchases:
        return {&all[0], &all[3]};
    }
    return {};
}

// The empty date sorts first: it lies before every cut-off.
bool onOrBefore(const QVariant &date, const QDate &cutoff)
{
    const QDate d = date.toDate();
    return !d.isValid() || d <= cutoff;
}

// What a pair's run deletes, read before anything changes: the recnos of its lines that go (with their header, or
// by their own date without one) and, for the count lines, the kept lines that take their header's date.
struct PairPlan
{
    std::vector<qint64> deletedLines;
    std::vector<std::pair<qint64, QDate>> redated;
};

// How the stock recalculation counts a pair's lines: the sign, whether the header's warehouse counts (else the
// line's own), whether a line without its header is left out and whether a header with stmark 1 leaves its lines
// out (the sales). Pairs that move no stock have sign 0.
struct StockRule
{
    int sign = 0;
    bool headerWarehouse = true;
    bool sale = false;
    bool transfer = false;
};

StockRule stockRuleOf(const QString &lines)
{
    if (lines == u"OPITEM"_s)
        return {-1, true, true, false};
    if (lines == u"IPITEM"_s || lines == u"OBITEM"_s)
        return {+1, true, false, false};
    if (lines == u"IBITEM"_s)
        return {-1, true, false, false};
    if (lines == u"SGITEM"_s)
        return {+1, false, false, false};
    if (lines == u"TRITEM"_s)
        return {+1, false, false, true};
    return {};
}

bool planPair(engine::Database &db, const DocumentPair &p, const QDate &cutoff, PairPlan &plan,
              std::vector<StockMove> *moves, QString *error)
{
    const StockRule rule = stockRuleOf(p.lines);
    const bool counts = moves && rule.sign != 0;
    QStringList headerFields{p.headerDate};
    if (counts && rule.headerWarehouse)
        headerFields << u"stno"_s;
    if (counts && rule.sale)
        headerFields << u"stmark"_s;
    const auto heads = detail::firstRowOfEach(db, p.header, p.key, headerFields, error);
    if (!heads)
        return false;
    QStringList lineFields{u"recno"_s, p.key, p.lineDate};
    if (counts)
        lineFields << u"goodno"_s << u"tradeqty"_s;
    if (counts && !rule.headerWarehouse)
        lineFields << u"stno"_s;
    if (counts && rule.transfer)
        lineFields << u"istno"_s;
    const auto rows = detail::selectRows(db, p.lines, lineFields, u"ORDER BY recno"_s, {}, error);
    if (!rows)
        return false;
    for (const QVariantList &r : *rows) {
        const qint64 recno = r.at(0).toLongLong();
        const auto head = heads->constFind(detail::trimmed(r.at(1)));
        const bool hasHeader = head != heads->cend();
        const QVariant date = hasHeader ? head->at(0) : r.at(2);
        if (!onOrBefore(date, cutoff)) {
            if (hasHeader && p.lines == u"SGITEM"_s && r.at(2).toDate() != head->at(0).toDate())
                plan.redated.push_back({recno, head->at(0).toDate()});
            continue;
        }
        plan.deletedLines.push_back(recno);
        if (!counts)
            continue;
        if (rule.sale && (!hasHeader || detail::number(head->at(2)) == Decimal::fromInt(1)))
            continue; // the sale moved no stock
        const QString goodno = detail::trimmed(r.at(3));
        const Decimal q = detail::number(r.at(4)).round(kStockDecimals);
        if (rule.transfer) {
            moves->push_back({detail::trimmed(r.at(5)), goodno, -q, StockScope::WarehouseOnly});
            moves->push_back({detail::trimmed(r.at(6)), goodno, q, StockScope::WarehouseOnly});
            continue;
        }
        const QString stno =
            rule.headerWarehouse ? (hasHeader ? detail::trimmed(head->at(1)) : QString()) : detail::trimmed(r.at(5));
        moves->push_back({stno, goodno, rule.sign < 0 ? -q : q, StockScope::WarehouseAndTotal});
    }
    return true;
}

bool appendRows(engine::Database &db, const QString &table, const std::vector<Row> &rows, QString *error)
{
    for (const Row &r : rows)
        if (!detail::appendRow(db, table, r, error))
            return false;
    return true;
}

// One table's share of the run: a header table loses its rows dated up to the cut-off and gains its opening
// headers; a line table loses the planned lines (the count lines first take their header's date) and gains its
// opening lines.
bool runTable(engine::Database &db, const DocumentPair &p, bool header, const PairPlan &plan, const QDate &cutoff,
              const std::vector<const std::vector<Row> *> &appends, QString *error)
{
    if (header) {
        if (!db.exec(u"DELETE FROM %1 WHERE %2 <= ?"_s.arg(p.header, p.headerDate), {cutoff}, error))
            return false;
    } else {
        // By set: the planned recnos (and dates) handed over as one array each, not a statement per line.
        if (!plan.redated.empty()) {
            QByteArray pairs = "[";
            for (const auto &[recno, date] : plan.redated)
                pairs += '[' + QByteArray::number(recno) + ",\"" + date.toString(Qt::ISODate).toLatin1() + "\"],";
            pairs.back() = ']';
            if (!db.exec(u"UPDATE %1 SET %2 = j.d FROM (SELECT json_extract(value, '$[0]') AS r, "
                         u"json_extract(value, '$[1]') AS d FROM json_each(?)) j WHERE %1.recno = j.r"_s.arg(
                             p.lines, p.lineDate),
                         {QString::fromLatin1(pairs)}, error))
                return false;
        }
        if (!plan.deletedLines.empty()) {
            QByteArray recnos = "[";
            for (const qint64 recno : plan.deletedLines)
                recnos += QByteArray::number(recno) + ',';
            recnos.back() = ']';
            if (!db.exec(u"DELETE FROM %1 WHERE recno IN (SELECT value FROM json_each(?))"_s.arg(p.lines),
                         {QString::fromLatin1(recnos)}, error))
                return false;
        }
    }
    for (const std::vector<Row> *rows : appends)
        if (!appendRows(db, header ? p.header : p.lines, *rows, error))
            return false;
    return true;
}

// The databases that must be free, in the order they are tested.
QStringList databasesToTest(CarryForwardKind kind)
{
    QStringList names{u"ST"_s, u"GA"_s, u"SG"_s};
    if (kind == CarryForwardKind::Full)
        names << u"CK"_s;
    return names;
}

CarryForwardResult finish(CarryForwardOutcome outcome, const QString &message, const QString &flags = {},
                          const QString &backup = {})
{
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    if (!message.isEmpty())
        runtime::msgbox(message);
    return {outcome, message, flags, backup};
}

} // namespace

QStringList carryForwardTables(CarryForwardKind kind)
{
    QStringList out;
    for (const DocumentPair *p : pairsOf(kind))
        out << p->header << p->lines;
    return out;
}

CarryForwardResult runCarryForward(engine::DataSession &session, CarryForwardKind kind, const QDate &cutoff,
                                   const QString &programFolder)
{
    engine::Database &db = session.database();
    const bool full = kind == CarryForwardKind::Full;
    if (!cutoff.isValid())
        return finish(CarryForwardOutcome::Refused, u"W請輸入結轉日期"_s);
    const QString purchaseType = runtime::numberTypeMark(runtime::DocumentKind::Purchase);
    const QString salesType = runtime::numberTypeMark(runtime::DocumentKind::Sales);
    if (full && (purchaseType == u"1"_s || salesType == u"1"_s || salesType == u"4"_s))
        return finish(CarryForwardOutcome::Refused,
                      u"W進貨或銷貨單號設定為無法自動編號,無法產生期初單據,請先改為自動編號"_s);

    // The hold first, then the presence test: a program that starts after the test sees the hold and ends.
    maintenance::FolderHold hold(db);
    runtime::msgbox(u"C資料庫離線檢查中,請稍後!"_s);
    if (!hold.held())
        return finish(CarryForwardOutcome::InUse, maintenance::busyMessage(u"ST"_s));
    for (const QString &name : databasesToTest(kind)) {
        if (!QFileInfo::exists(QDir(db.dataFolder()).filePath(name.toLower() + u".db"_s)))
            continue;
        if (db.othersPresent(name))
            return finish(CarryForwardOutcome::InUse, maintenance::busyMessage(name));
    }

    runtime::msgbox(u"C資料備份中......,請稍後!"_s);
    QString error;
    const QString backup = maintenance::backUpDataFolder(db, programFolder, &error);
    if (backup.isEmpty())
        return finish(CarryForwardOutcome::BackupFailed, u"W資料備份失敗,資料未變更:"_s + error);

    const std::vector<const DocumentPair *> pairs = pairsOf(kind);
    std::vector<PairPlan> plans(pairs.size());
    std::vector<StockMove> moves;
    const OpeningSettings settings = OpeningSettings::fromSettings();
    OpenBalances balances;
    {
        // What goes and what the opening documents carry, read under one snapshot.
        engine::ReadTransaction read(db);
        for (size_t i = 0; i < pairs.size(); ++i)
            if (!planPair(db, *pairs[i], cutoff, plans[i], full ? &moves : nullptr, &error)) {
                qWarning("carry-forward: %s", qPrintable(error));
                return finish(CarryForwardOutcome::Failed, u"S存檔不成功!請重存!"_s, {}, backup);
            }
        if (full && !readOpenBalances(db, cutoff, settings, balances, &error)) {
            qWarning("carry-forward: %s", qPrintable(error));
            return finish(CarryForwardOutcome::Failed, u"W期初單據無法取得單號,資料未結轉"_s, {}, backup);
        }
    }
    OpeningDocuments opening;
    if (full) {
        auto built = buildOpeningDocuments(session, moves, balances, cutoff, settings, &error);
        if (!built) {
            if (!error.isEmpty())
                qWarning("carry-forward: %s", qPrintable(error));
            return finish(CarryForwardOutcome::Failed, u"W期初單據無法取得單號,資料未結轉"_s, {}, backup);
        }
        opening = std::move(*built);
    }

    QString flags;
    {
        engine::Transaction t(db, {u"ST"_s});
        if (!t.ok()) {
            qWarning("carry-forward: %s", qPrintable(t.error()));
            flags.fill(u'0', int(pairs.size() * 2));
        }
        for (size_t i = 0; t.ok() && i < pairs.size(); ++i) {
            for (const bool header : {true, false}) {
                std::vector<const std::vector<Row> *> appends;
                if (full && pairs[i]->header == u"INP"_s)
                    appends =
                        header
                            ? std::vector<const std::vector<Row> *>{&opening.stock.headers, &opening.payables.headers}
                            : std::vector<const std::vector<Row> *>{&opening.stock.lines, &opening.payables.lines};
                else if (full && pairs[i]->header == u"OUTP"_s)
                    appends = {header ? &opening.receivables.headers : &opening.receivables.lines};
                // Each table's share stands or falls alone, so every table is tried and its flag says which failed.
                QString err;
                const bool ok = db.exec(u"SAVEPOINT carryforward"_s, {}, &err) &&
                                runTable(db, *pairs[i], header, plans[i], cutoff, appends, &err);
                if (!ok) {
                    qWarning("carry-forward, %s: %s", qPrintable(header ? pairs[i]->header : pairs[i]->lines),
                             qPrintable(err));
                    db.exec(u"ROLLBACK TO carryforward"_s);
                }
                db.exec(u"RELEASE carryforward"_s);
                flags += ok ? u'1' : u'0';
            }
        }
        if (t.ok() && !flags.contains(u'0') && !t.commit()) {
            qWarning("carry-forward: %s", qPrintable(t.error()));
            flags.fill(u'0');
        }
    }
    if (flags.contains(u'0'))
        return finish(CarryForwardOutcome::Failed,
                      (full ? u"S存檔不成功!請重存!("_s : u"S刪除不成功!請重存!("_s) + flags + u')', flags, backup);
    return finish(CarryForwardOutcome::Done, u"S刪除完畢!請重新進入系統!"_s, flags, backup);
}

} // namespace inventory
