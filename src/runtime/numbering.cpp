#include "runtime/numbering.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/dates.h"
#include "runtime/digits.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include "runtime/wording.h"
#include <algorithm>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

constexpr int kContinuousDigits = 5;
constexpr qint64 kContinuousLimit = 99999;

qint64 powerOfTen(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

QString padded(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

NumberResult refused(const QString &text)
{
    // `text` carries its kind letter.
    msgbox(text);
    NumberResult r;
    r.message = text.mid(1);
    return r;
}

NumberResult numbered(const QString &number)
{
    NumberResult r;
    r.number = number;
    return r;
}

NumberResult shownAlready(const QString &message)
{
    NumberResult r;
    r.message = message.isEmpty() ? u"?"_s : message;
    return r;
}

bool validMode(NumberMode mode)
{
    return mode == NumberMode::Preview || mode == NumberMode::Take || mode == NumberMode::GiveBack;
}

QString unknownModeMessage(NumberMode mode)
{
    return libraryText(u"W取號方式「%1」不明"_s, u"WUnknown numbering mode \"%1\""_s)
        .arg(QChar::fromLatin1(char(mode)));
}

QString takeInTransactionMessage()
{
    return libraryText(u"W取號須在存檔交易開始之前,單號未取得"_s,
                       u"WA number must be taken before the save transaction starts; no number was taken"_s);
}

QString notDigitsMessage(const QString &table, const QString &value)
{
    return libraryText(u"W單號計數檔 %1 的內容「%2」不是數字,請先修正目前編號"_s,
                       u"WThe counter %1 holds \"%2\", which is not a number; correct the current number first"_s)
        .arg(table.toUpper(), value);
}

// The counter table opened shared under a name of its own (the caller's aliases stay as they are), locked
// for takes, and closed again (locks released) when it goes out of scope.
class CounterTable
{
public:
    CounterTable(engine::DataSession &session, const QString &table, const QString &field)
        : m_session(session), m_alias(uniqueName())
    {
        QString err;
        m_cursor = openfile(session, table, m_alias, &err);
        if (!m_cursor) {
            m_message = err;
            return;
        }
        if (m_cursor->fieldIndex(field) < 0) {
            m_message = libraryText(u"單號計數檔 %1 沒有欄位 %2"_s, u"The counter %1 has no field %2"_s)
                            .arg(table.toUpper(), field);
            msgbox(u"W"_s + m_message);
            m_cursor = nullptr;
        }
    }
    ~CounterTable()
    {
        if (m_locked)
            unlockdb(m_session, m_alias);
        m_session.close(m_alias);
    }
    CounterTable(const CounterTable &) = delete;
    CounterTable &operator=(const CounterTable &) = delete;

    engine::TableCursor *cursor() const { return m_cursor; }
    QString message() const { return m_message; }
    bool lock()
    {
        m_locked = lockfdb(m_session, m_alias);
        if (!m_locked)
            m_message = libraryText(u"單號計數檔無法鎖定"_s, u"The counter cannot be locked"_s);
        return m_locked;
    }
    void unlock()
    {
        if (m_locked)
            unlockdb(m_session, m_alias);
        m_locked = false;
    }
    // Open, and locked unless the mode only previews; false with message() when not.
    bool ready(NumberMode mode) { return m_cursor && (mode == NumberMode::Preview || lock()); }
    // Writes into row `recno`, or a new row when 0. Committed at once (no transaction is open).
    bool write(qint64 recno, const QString &field, const QString &value)
    {
        QString err;
        bool ok = false;
        if (recno > 0) {
            ok = m_cursor->go(recno) && m_cursor->setValue(field, value, &err);
        } else {
            QVariantList values;
            for (const engine::FieldDef &f : m_cursor->fields())
                values << (f.name.compare(field, Qt::CaseInsensitive) == 0 ? QVariant(value) : QVariant());
            ok = m_cursor->append(values, &err);
        }
        if (!ok) {
            m_message = libraryText(u"單號無法寫入計數檔: %1"_s, u"The number cannot be written: %1"_s).arg(err);
            msgbox(u"W"_s + m_message);
        }
        return ok;
    }

private:
    engine::DataSession &m_session;
    QString m_alias;
    engine::TableCursor *m_cursor = nullptr;
    QString m_message;
    bool m_locked = false;
};

} // namespace

namespace {

// Whether a number is in use already (the used-number test of a take); false with `error` set when it cannot be
// told.
using UsedTest = std::function<bool(const QString &number, QString *error)>;

// Whether a row of `table` holds the number in `keyField` (one look-up through the field's tag).
UsedTest usedIn(engine::Database &db, const engine::TableDef &table, const QString &keyField)
{
    const QString sql = u"SELECT 1 FROM \"%1\" WHERE \"%2\" = ? LIMIT 1"_s.arg(table.name, keyField.toLower());
    return [&db, sql](const QString &number, QString *error) { return db.scalar(sql, {number}, error).isValid(); };
}

// The first of the candidates `next` makes that `used` does not find. Empty, with the refusal in *refusal, when
// `next` runs out (it gives nothing, having made its refusal) or a look-up fails.
using Candidates = std::function<std::optional<QString>(NumberResult *refusal)>;
QString firstFree(const Candidates &next, const UsedTest &used, NumberResult *refusal)
{
    for (;;) {
        const std::optional<QString> candidate = next(refusal);
        if (!candidate)
            return {};
        QString err;
        const bool taken = used(*candidate, &err);
        if (!err.isEmpty()) {
            *refusal = refused(u"W"_s + err);
            return {};
        }
        if (!taken)
            return *candidate;
    }
}

// The number given: a take writes `stored` (the number itself unless the counter keeps it otherwise) into the
// counter's row `row` (a new row when 0) first.
NumberResult give(CounterTable &counter, NumberMode mode, qint64 row, const QString &field, const QString &number,
                  const QString &stored = QString())
{
    if (mode == NumberMode::Take && !counter.write(row, field, stored.isNull() ? number : stored))
        return shownAlready(counter.message());
    return numbered(number);
}

// The per-period counter both getbotn and getgaccno draw on: the greatest stored value of the period (exact text
// comparison, the first of equal rows) is the row rewritten; a period without rows gets a new row.
NumberResult periodNumber(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                          NumberMode mode, const QString &previous, const QString &prefix, int digits,
                          const UsedTest &used, bool growingSteps = false, int count = 1)
{
    if (!validMode(mode))
        return refused(unknownModeMessage(mode));
    if (digits < 1 || digits > 9 || prefix.size() + digits > 18)
        return refused(
            libraryText(u"W流水號位數 %1 不能使用"_s, u"WA serial of %1 digits cannot be used"_s).arg(digits));
    if (!allDigits(prefix))
        return refused(libraryText(u"W單號期間「%1」不是數字"_s, u"WThe period \"%1\" is not a number"_s).arg(prefix));
    if (mode != NumberMode::Preview && session.database().inTransaction())
        return refused(takeInTransactionMessage());

    CounterTable counter(session, table, field);
    if (!counter.ready(mode))
        return shownAlready(counter.message());

    // Read under the lock: the greatest stored value of the period, first of equal rows.
    QString best = prefix;
    qint64 bestRecno = 0;
    qint64 firstOfPeriod = 0;
    counter.cursor()->scan([&](const engine::TableCursor &c) {
        const QString value = c.text(field);
        if (value.startsWith(prefix)) {
            if (firstOfPeriod == 0)
                firstOfPeriod = c.recno();
            if (value.compare(best) > 0) {
                best = value;
                bestRecno = c.recno();
            }
        }
        return true;
    });
    // A period whose only rows hold the bare prefix continues from serial 0 in its first row.
    const qint64 row = bestRecno > 0 ? bestRecno : firstOfPeriod;
    const QString serialText = bestRecno > 0 ? best.mid(prefix.size()) : QString(digits, u'0');
    if (!allDigits(serialText))
        return refused(notDigitsMessage(table, best));
    qint64 serial = serialText.toLongLong();
    const QString current = prefix + padded(serial, digits);

    if (mode == NumberMode::GiveBack) {
        // Only the last number taken can come back, and only once.
        const QString given = previous.trimmed().mid(head.size());
        if (row > 0 && serial > 0 && given == current &&
            !counter.write(row, field, prefix + padded(serial - 1, digits)))
            return shownAlready(counter.message());
        return numbered(previous);
    }

    // The next serial must stay inside the period: after …99 the number would carry into the prefix and be a
    // number of another day or month. So must every number a take passes over.
    const auto usedUp = [&] {
        return refused(libraryText(u"W%1 期間的單號已用完(最後一號 %2),無法再取號,請改用其他日期"_s,
                                   u"WThe numbers of period %1 are used up (last %2); use another date"_s)
                           .arg(prefix, current));
    };
    if (serial + 1 >= powerOfTen(digits))
        return usedUp();
    // A block take draws its numbers one after another as so many takes would, under this one hold of the lock,
    // and writes the counter once.
    QStringList block;
    for (int i = 0; i < (mode == NumberMode::Take ? std::max(count, 1) : 1); ++i) {
        if (i > 0 && serial + 1 >= powerOfTen(digits))
            return usedUp();
        ++serial;
        if (mode == NumberMode::Take && used) {
            qint64 step = 1;
            for (;;) {
                QString err;
                const bool taken = used(head + prefix + padded(serial, digits), &err);
                if (!err.isEmpty())
                    return refused(u"W"_s + err);
                if (!taken)
                    break;
                if (serial + step >= powerOfTen(digits))
                    return usedUp();
                serial += step;
                if (growingSteps)
                    ++step;
            }
        }
        block << head + prefix + padded(serial, digits);
    }
    const QString next = prefix + padded(serial, digits);
    NumberResult r = give(counter, mode, row, field, head + next, next);
    if (r.ok()) {
        r.number = block.front();
        r.block = block;
    }
    return r;
}

} // namespace

NumberResult getbotn(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                     NumberMode mode, const QString &previous, const QString &prefix, int digits, QChar style)
{
    if (!validMode(mode))
        return refused(unknownModeMessage(mode));
    if (style != u'0' && style != u'1')
        return refused(libraryText(u"W單號計算方式「%1」應為 0 或 1"_s, u"WThe numbering style \"%1\" must be 0 or 1"_s)
                           .arg(style));
    return periodNumber(session, table, field, head, mode, previous, prefix, digits, {});
}

NumberResult getgaccno(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                       NumberMode mode, const QString &previous, const QString &prefix, int digits)
{
    return getgaccno(session, table, field, head, mode, previous, prefix, digits, VoucherNumberOptions{});
}

NumberResult getgaccno(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                       NumberMode mode, const QString &previous, const QString &prefix, int digits,
                       const VoucherNumberOptions &options)
{
    engine::Database &db = session.database();
    const engine::TableDef *acc = db.table(u"ACC"_s);
    if (mode == NumberMode::Take && (!acc || !acc->field(u"accno"_s)))
        return refused(
            libraryText(u"W找不到單據資料表 %1.%2"_s, u"WDocument table %1.%2 not found"_s).arg(u"ACC"_s, u"accno"_s));
    const QString sql =
        u"SELECT 1 FROM %1.ACC WHERE accno = ? LIMIT 1"_s.arg(engine::Database::schemaFor(db.databaseOf(u"ACC"_s)));
    const UsedTest inAcc = [&db, sql](const QString &number, QString *error) {
        return db.scalar(sql, {number}, error).isValid();
    };
    return periodNumber(session, table, field, head, mode, previous, prefix, digits, inAcc, options.growingSteps,
                        options.count);
}

NumberResult getbotno(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                      NumberMode mode, const QString &previous, const QString &documentTable, const QString &keyField)
{
    return getbotno(session, table, field, head, mode, previous, documentTable, keyField, ContinuousOptions{});
}

NumberResult getbotno(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                      NumberMode mode, const QString &previous, const QString &documentTable, const QString &keyField,
                      const ContinuousOptions &options)
{
    if (!validMode(mode))
        return refused(unknownModeMessage(mode));
    engine::Database &db = session.database();
    if (mode != NumberMode::Preview && db.inTransaction())
        return refused(takeInTransactionMessage());
    const engine::TableDef *doc = db.table(documentTable);
    if (!doc || !doc->field(keyField))
        return refused(libraryText(u"W找不到單據資料表 %1.%2"_s, u"WDocument table %1.%2 not found"_s)
                           .arg(documentTable.toUpper(), keyField));
    const QString letter = head.isEmpty() ? u" "_s : head.left(1);

    CounterTable counter(session, table, field);
    if (!counter.ready(mode))
        return shownAlready(counter.message());

    engine::TableCursor *c = counter.cursor();
    const bool hasRow = c->first();
    const qint64 row = hasRow ? c->recno() : 0;
    const QString stored = hasRow ? c->text(field) : QString();
    const QString serialText = stored.mid(1).trimmed();
    if (!serialText.isEmpty() && !allDigits(serialText))
        return refused(notDigitsMessage(table, stored));
    qint64 serial = serialText.isEmpty() ? 0 : serialText.toLongLong();

    if (mode == NumberMode::GiveBack) {
        if (hasRow && serial > 0 && previous.trimmed() == stored &&
            !counter.write(row, field, stored.left(1) + padded(serial - 1, kContinuousDigits)))
            return shownAlready(counter.message());
        return numbered(previous);
    }

    if (options.afterGreatestStored) {
        const QString greatest =
            u"SELECT MAX(CAST(substr(trim(\"%2\"), 2, 5) AS INTEGER)) FROM \"%1\" WHERE length(trim(\"%2\")) = 6 "
            u"AND substr(trim(\"%2\"), 1, 1) = ? AND substr(trim(\"%2\"), 2, 5) GLOB '[0-9][0-9][0-9][0-9][0-9]'"_s.arg(
                doc->name, keyField.toLower());
        QString err;
        const QVariant stored = db.scalar(greatest, {letter}, &err);
        if (!err.isEmpty())
            return refused(u"W"_s + err);
        if (stored.isValid() && !stored.isNull() && stored.toLongLong() > serial)
            serial = stored.toLongLong();
    }

    // A number already used by a document of this kind (the counter was set back) is passed over.
    const Candidates serials = [&](NumberResult *refusal) -> std::optional<QString> {
        if (serial >= kContinuousLimit) {
            *refusal = refused(libraryText(u"W%1 的流水號已用完(最後一號 %2),無法再取號"_s,
                                           u"WThe serials of %1 are used up (last %2)"_s)
                                   .arg(field, stored));
            return std::nullopt;
        }
        ++serial;
        return letter + padded(serial, kContinuousDigits);
    };
    NumberResult refusal;
    const QString candidate = firstFree(serials, usedIn(db, *doc, keyField), &refusal);
    if (candidate.isEmpty())
        return refusal;
    return give(counter, mode, row, field, candidate);
}

// --- posting transfers and templates ---------------------------------------------------------------------

namespace {

constexpr qint64 kTransferSpace = kContinuousLimit + 1; // five digits: 00000 … 99999
constexpr qint64 kLastTemplateCode = 99;

NumberResult documentTableMissing(const QString &table, const QString &keyField)
{
    return refused(
        libraryText(u"W找不到單據資料表 %1.%2"_s, u"WDocument table %1.%2 not found"_s).arg(table.toUpper(), keyField));
}

// What both posting counters check first: a mode they give numbers in, a take outside a transaction, the table
// the numbers are checked against. The refusal, or nullptr with `*checked` set.
std::optional<NumberResult> postingCallRefused(engine::Database &db, NumberMode mode, const QString &table,
                                               const QString &keyField, const engine::TableDef **checked)
{
    // A posting number is never given back.
    if (mode != NumberMode::Preview && mode != NumberMode::Take)
        return refused(unknownModeMessage(mode));
    if (mode == NumberMode::Take && db.inTransaction())
        return refused(takeInTransactionMessage());
    *checked = db.table(table);
    if (!*checked || !(*checked)->field(keyField))
        return documentTableMissing(table, keyField);
    return std::nullopt;
}

// The counter's one row (0 while there is none). A take holds the file lock already and writes its number into a
// new row; a preview of an empty table makes the blank row under the lock (read again there: another workstation
// may have made it meanwhile), unless a transaction is open, which could not commit it at once.
bool postingCounterRow(engine::Database &db, CounterTable &counter, NumberMode mode, qint64 *row)
{
    engine::TableCursor *c = counter.cursor();
    *row = c->first() ? c->recno() : 0;
    if (*row > 0 || mode == NumberMode::Take || db.inTransaction())
        return true;
    if (!counter.lock())
        return false;
    if (c->first()) {
        *row = c->recno();
    } else {
        QString err;
        if (!c->appendBlank(&err)) {
            msgbox(u"W"_s + libraryText(u"單號計數檔無法寫入: %1"_s, u"The counter cannot be written: %1"_s).arg(err));
            return false;
        }
        *row = c->recno();
    }
    counter.unlock();
    return true;
}

} // namespace

NumberResult getbno(engine::DataSession &session, const QString &table, const QString &field, const QString &head,
                    NumberMode mode, const QString &previous, const QString &headerTable, const QString &keyField)
{
    Q_UNUSED(previous); // only a give-back would read it
    engine::Database &db = session.database();
    const engine::TableDef *header = nullptr;
    if (const auto refusal = postingCallRefused(db, mode, headerTable, keyField, &header))
        return *refusal;
    const QString letter = head.isEmpty() ? u" "_s : head.left(1);

    CounterTable counter(session, table, field);
    qint64 row = 0;
    if (!counter.ready(mode) || !postingCounterRow(db, counter, mode, &row))
        return shownAlready(counter.message());
    const QString stored = row > 0 ? counter.cursor()->text(field) : QString();
    const QString afterHead = stored.mid(1).trimmed();
    if (!afterHead.isEmpty() && !allDigits(afterHead))
        return refused(notDigitsMessage(table, stored));
    const QString digits = stored.mid(1, kContinuousDigits).trimmed();
    const qint64 base = digits.isEmpty() ? 0 : digits.toLongLong();

    // Each retry steps one further than the one before (n, n+1, n+3, n+6 …), so a run of used numbers is crossed in
    // few look-ups; once the steps have gone round the whole number space, every candidate left was tried before.
    const QString first = letter + padded((base + 1) % kTransferSpace, kContinuousDigits);
    qint64 candidate = (base + 1) % kTransferSpace;
    qint64 step = -1;
    qint64 travelled = 0;
    const Candidates steps = [&](NumberResult *refusal) -> std::optional<QString> {
        if (++step > 0) {
            travelled += step;
            if (travelled >= kTransferSpace) {
                *refusal = refused(libraryText(u"W%1 已找不到可用的轉帳單號(由 %2 起找遍一輪),無法取號"_s,
                                               u"WNo free transfer number is left in %1 (a whole round searched "
                                               u"from %2); no number can be taken"_s)
                                       .arg(header->name, first));
                return std::nullopt;
            }
            candidate = (candidate + step) % kTransferSpace;
        }
        return letter + padded(candidate, kContinuousDigits);
    };
    NumberResult refusal;
    const QString number = firstFree(steps, usedIn(db, *header, keyField), &refusal);
    if (number.isEmpty())
        return refusal;
    return give(counter, mode, row, field, number);
}

NumberResult getmno(engine::DataSession &session, const QString &table, const QString &field, NumberMode mode,
                    const QString &previous)
{
    Q_UNUSED(previous); // only a give-back would read it
    engine::Database &db = session.database();
    const engine::TableDef *models = nullptr;
    if (const auto refusal = postingCallRefused(db, mode, u"MODEL"_s, u"modelno"_s, &models))
        return *refusal;

    CounterTable counter(session, table, field);
    qint64 row = 0;
    if (!counter.ready(mode) || !postingCounterRow(db, counter, mode, &row))
        return shownAlready(counter.message());
    const QString stored = row > 0 ? counter.cursor()->text(field).trimmed() : QString();
    if (!stored.isEmpty() && !allDigits(stored))
        return refused(notDigitsMessage(table, stored));
    qint64 code = stored.isEmpty() ? 0 : stored.toLongLong();

    // A code a template already carries (the counter set back, a code typed in) is passed over: a new template
    // under it would take the old one's lines as its own.
    const Candidates codes = [&](NumberResult *refusal) -> std::optional<QString> {
        if (code >= kLastTemplateCode) {
            *refusal =
                refused(libraryText(u"W分錄代號只能編到 %1(目前 %2),無法再取號"_s,
                                    u"WTemplate codes run to %1 only (the counter holds %2); no code can be given"_s)
                            .arg(kLastTemplateCode)
                            .arg(stored));
            return std::nullopt;
        }
        return padded(++code, 2);
    };
    NumberResult refusal;
    const QString number = firstFree(codes, usedIn(db, *models, u"modelno"_s), &refusal);
    if (number.isEmpty())
        return refusal;
    return give(counter, mode, row, field, number);
}

// --- document kinds ------------------------------------------------------------------------------------

const std::vector<NumberingKind> &numberingKinds()
{
    using K = DocumentKind;
    // clang-format off
    // kind, window, type string and position, head string and position, continuous counter and field,
    // document table and key, per-period counter, highest type honoured, fixed year-month head
    static const std::vector<NumberingKind> kinds = {
        {K::Quotation, u"quot"_s, u'1', 247, u'1', 280,
         u"STSEQNO"_s, u"quoseqno"_s, u"QUOT"_s, u"quotno"_s, {}, u'0', {}},
        {K::Sales, u"output"_s, u'1', 241, u'1', 284,
         u"STSEQNO"_s, u"outseqno"_s, u"OUTP"_s, u"tradeno"_s, u"OSEQNO"_s, u'4', {}},
        {K::SalesReturn, u"outpback"_s, u'1', 263, u'1', 283,
         u"STSEQNO"_s, u"outbseqno"_s, u"OUTBACK"_s, u"tradeno"_s, u"OBSEQNO"_s, u'4', {}},
        {K::Receipt, u"cashin"_s, u'1', 243, u'1', 285,
         u"STSEQNO"_s, u"ocashseqno"_s, u"CASHIN"_s, u"cashino"_s, u"CHISEQNO"_s, u'3', {}},
        {K::Requisition, u"prepo"_s, u'1', 377, u'1', 378,
         u"STSEQNO"_s, u"ppseqno"_s, u"PREPO"_s, u"prepono"_s, {}, u'0', {}},
        {K::Purchase, u"input"_s, u'1', 242, u'1', 287,
         u"STSEQNO"_s, u"inpseqno"_s, u"INP"_s, u"tradeno"_s, u"ISEQNO"_s, u'3', u"B"_s},
        {K::PurchaseReturn, u"inpback"_s, u'1', 264, u'1', 288,
         u"STSEQNO"_s, u"inpbseqno"_s, u"INPBACK"_s, u"tradeno"_s, u"IBSEQNO"_s, u'3', {}},
        {K::Payment, u"cashout"_s, u'1', 244, u'1', 289,
         u"STSEQNO"_s, u"icashseqno"_s, u"CASHOUT"_s, u"cashino"_s, {}, u'0', {}},
        {K::Transfer, u"tran"_s, u'5', 179, u'5', 180,
         u"STSEQNO"_s, u"transeqno"_s, u"TRAN"_s, u"tradeno"_s, {}, u'0', {}},
        {K::StockCount, u"chkstock"_s, u'5', 152, u'5', 153,
         u"SEQNO"_s, u"chkstockno"_s, u"SGOODS"_s, u"tradeno"_s, {}, u'0', {}},
        {K::Placement, u"cabinet"_s, u'8', 364, u'8', 365,
         u"CSSEQNO"_s, u"cabseqno"_s, u"CABINET"_s, u"cabino"_s, u"CBSEQNO"_s, u'3', {}},
        {K::CounterReturn, u"upob"_s, u'8', 366, u'8', 367,
         u"CSSEQNO"_s, u"upobseqno"_s, u"UPOB"_s, u"upno"_s, u"UPSEQNO"_s, u'3', {}},
        {K::ConsignmentSale, u"upoi"_s, u'8', 368, u'8', 369,
         u"CSSEQNO"_s, u"upoiseqno"_s, u"UPOI"_s, u"upno"_s, u"UPOISEQNO"_s, u'3', {}},
        {K::CounterCount, u"ctmgck"_s, u'8', 373, u'8', 374,
         u"CSSEQNO"_s, u"ckseqno"_s, u"CTMGCHK"_s, u"ctmgkno"_s, u"CGKSEQNO"_s, u'3', {}},
        {K::Message, u"svevent"_s, u'5', 49, u'5', 50,
         u"CRSEQNO"_s, u"sveventno"_s, u"SVEVENT"_s, u"tradeno"_s, u"SVESEQNO"_s, u'3', {}},
        {K::ToDo, u"wkmsg"_s, u'5', 97, u'5', 98,
         u"CRSEQNO"_s, u"wkmsgno"_s, u"WKMSG"_s, u"tradeno"_s, u"CRWKSEQNO"_s, u'3', {}},
    };
    // clang-format on
    return kinds;
}

const NumberingKind &numberingKind(DocumentKind kind)
{
    for (const NumberingKind &k : numberingKinds())
        if (k.kind == kind)
            return k;
    return numberingKinds().front(); // unreachable: every kind is listed
}

QString numberTypeMark(DocumentKind kind)
{
    const NumberingKind &k = numberingKind(kind);
    return getNmark(k.typeKey, k.typePos, 1);
}

StyleChoice numberStyle(DocumentKind kind)
{
    const NumberingKind &k = numberingKind(kind);
    StyleChoice choice;
    QString head = getNmark(k.headKey, k.headPos, 1);
    if (head.isEmpty())
        head = u" "_s;
    const QString type = numberTypeMark(kind);
    if (type.trimmed().isEmpty()) {
        choice.style = NumberStyle::Typed;
        return choice;
    }
    const QChar t = type.at(0);
    if (t < u'0' || t > u'9') {
        choice.message = libraryText(u"%1 的單號編號方式設定(第 %2 組第 %3 位)「%4」不是數字,請至參數設定修正"_s,
                                     u"The numbering setting of %1 (string %2, position %3) \"%4\" is not a digit; "
                                     u"correct it in the settings"_s)
                             .arg(k.name, QString(k.typeKey))
                             .arg(k.typePos)
                             .arg(type);
        return choice;
    }
    QChar effective = t;
    if (k.highestType == u'0')
        effective = t == u'0' ? u'0' : u'1';
    else if (t > k.highestType)
        effective = k.highestType;
    switch (effective.unicode()) {
    case u'0':
        choice.style = NumberStyle::Continuous;
        choice.head = head;
        break;
    case u'1':
        choice.style = NumberStyle::Typed;
        break;
    case u'2':
        choice.style = NumberStyle::Date;
        break;
    case u'3':
        choice.style = NumberStyle::YearMonth;
        choice.head = k.yearMonthHead.isEmpty() ? head : k.yearMonthHead;
        break;
    default:
        choice.style = NumberStyle::ShortYearDate;
        break;
    }
    return choice;
}

QString periodPrefix(NumberStyle style, const QDate &date, QString *error)
{
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return QString();
    };
    if (!date.isValid())
        return fail(
            libraryText(u"單據日期空白,無法取得單號"_s, u"The document date is blank; no number can be given"_s));
    const bool eraYear = getmark(31, 1) == u"0"_s;
    const int year = eraYear ? date.year() - EraYearOffset : date.year();
    if (year < 1)
        return fail(libraryText(u"單據日期早於民國元年,無法取得單號"_s,
                                u"The document date lies before the first year of the era; no number can be given"_s));
    // The prefixes hold four year digits at most: the year 12000 would continue the numbers of 2000.
    if (year > 9999)
        return fail(libraryText(u"單據日期的年份超過四位數,無法取得單號"_s,
                                u"The year of the document date has more than four digits; no number can be given"_s));
    const QString monthDay = padded(date.month(), 2) + padded(date.day(), 2);
    switch (style) {
    case NumberStyle::Date:
        return padded(year, 4) + monthDay;
    case NumberStyle::YearMonth:
        return padded(year % 100, 2) + padded(date.month(), 2);
    case NumberStyle::ShortYearDate:
        return padded(year % 1000, 3) + monthDay;
    case NumberStyle::TwoYearDate:
        return padded(year % 100, 2) + monthDay;
    default:
        return fail(u"no period prefix for this numbering style"_s);
    }
}

NumberResult documentNumber(engine::DataSession &session, DocumentKind kind, NumberMode mode, const QDate &date)
{
    return documentNumber(session, kind, numberStyle(kind), mode, date);
}

NumberResult documentNumber(engine::DataSession &session, DocumentKind kind, const StyleChoice &choice, NumberMode mode,
                            const QDate &date)
{
    const NumberingKind &k = numberingKind(kind);
    if (!choice.ok())
        return refused(u"W"_s + choice.message);
    NumberResult r;
    switch (choice.style) {
    case NumberStyle::Typed:
        r.typed = true;
        return r;
    case NumberStyle::Continuous: {
        ContinuousOptions options;
        options.afterGreatestStored = kind == DocumentKind::StockCount;
        return getbotno(session, k.counterTable, k.counterField, choice.head, mode, QString(), k.documentTable,
                        k.documentKey, options);
    }
    default:
        break;
    }
    QString err;
    const QString prefix = periodPrefix(choice.style, date, &err);
    if (prefix.isEmpty())
        return refused(u"W"_s + err);
    const int digits = choice.style == NumberStyle::Date ? 2 : choice.style == NumberStyle::YearMonth ? 4 : 3;
    const QChar calc = choice.style == NumberStyle::Date ? u'0' : u'1';
    const QString head = choice.style == NumberStyle::YearMonth ? choice.head : QString();
    return getbotn(session, k.periodTable, u"seqno"_s, head, mode, QString(), prefix, digits, calc);
}

NumberResult messageNumberAtOnce(engine::DataSession &session)
{
    return documentNumber(session, DocumentKind::Message, NumberMode::Take, env().now().date());
}

NumberResult ledgerVoucherNumber(engine::DataSession &session, NumberMode mode, const QDate &date)
{
    return ledgerVoucherNumber(session, mode, date, VoucherNumberOptions{});
}

QString ledgerVoucherPeriod(const QDate &date)
{
    const QString format = getNmark(u'3', 243, 1);
    const NumberStyle style = format == u"0"_s   ? NumberStyle::YearMonth
                              : format == u"2"_s ? NumberStyle::Date
                              : format == u"3"_s ? NumberStyle::TwoYearDate
                                                 : NumberStyle::Typed;
    return style == NumberStyle::Typed ? QString() : periodPrefix(style, date);
}

NumberResult ledgerVoucherNumber(engine::DataSession &session, NumberMode mode, const QDate &date,
                                 const VoucherNumberOptions &options)
{
    NumberStyle style;
    QString head;
    int digits = 4;
    const QString format = getNmark(u'3', 243, 1);
    if (format == u"0"_s) {
        style = NumberStyle::YearMonth;
        head = getNmark(u'4', 31, 1) == u"!"_s ? getNmark(u'4', 32, 1) : u"A"_s;
    } else if (format == u"2"_s) {
        style = NumberStyle::Date;
        digits = 2;
    } else if (format == u"3"_s) {
        style = NumberStyle::TwoYearDate;
    } else {
        NumberResult r;
        r.typed = true;
        return r;
    }
    QString err;
    const QString prefix = periodPrefix(style, date, &err);
    if (prefix.isEmpty())
        return refused(u"W"_s + err);
    return getgaccno(session, u"SEQNO"_s, u"seqno"_s, head, mode, QString(), prefix, digits, options);
}

NumberResult getseqno(engine::DataSession &session, const QString &kind, const QDate &date)
{
    const QString k = kind.trimmed().toUpper();
    if (k != u"I"_s && k != u"O"_s)
        return refused(libraryText(u"W單據種類「%1」應為 I(進貨)或 O(銷貨)"_s,
                                   u"WThe document kind \"%1\" must be I (purchase) or O (sale)"_s)
                           .arg(kind));
    return documentNumber(session, k == u"I"_s ? DocumentKind::Purchase : DocumentKind::Sales, NumberMode::Take, date);
}

} // namespace runtime
