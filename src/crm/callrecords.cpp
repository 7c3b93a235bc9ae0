/*
 * Writes call messages to SVEVENT and looks up, extends or adds the customers and suppliers they
 * concern. A message gets its number first and is then stored in its own transaction, whether it
 * records a missed call or a conversation. The partner search works in two halves that share a
 * list of session variables: one builds the statement, the other sets the values it is bound to.
 * Changes to partner rows run in transactions of their own, and where a code occurs twice the row
 * with the lowest recno is the one used.
 */
#include "crm/callrecords.h"

#include "database/rules/phonegroup.h"
#include "engine/big5.h"
#include "engine/catalogue.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/env.h"
#include "runtime/numbering.h"

using namespace Qt::StringLiterals;

namespace crm {

namespace detail = database::rules::detail;

namespace {

// The order is the contract between partnerSearch and bindPartnerSearch: the entry at index i
// supplies parameter ?(i+1) of the search statement.
constexpr const char16_t *kSearchVariables[] = {u"__call_code", u"__call_name", u"__call_tel", u"__call_address"};

QString codeField(CallerSide side)
{
    return side == CallerSide::Customer ? u"ctmno"_s : u"supno"_s;
}

QString tableOf(CallerSide side)
{
    return side == CallerSide::Customer ? u"CTM"_s : u"SUP"_s;
}

// The first row with the code, as a seek on the code's tag finds it.
QString firstRowWhere(CallerSide side)
{
    // The code must be bound as ?1, so a statement using this clause numbers its other values from
    // ?2. For a supplier the inner query reads SUP by supno; picking a recno keeps an update to a
    // single row even when the code is duplicated.
    return u"recno = (SELECT recno FROM %1 WHERE %2 = ?1 ORDER BY recno LIMIT 1)"_s.arg(tableOf(side), codeField(side));
}

} // namespace

// The whole trimmed text must match. Anything else, blank included, is Other, for which
// recordMissedCall writes nothing.
CallerKind callerKindOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t == u"客戶"_s)
        return CallerKind::Customer;
    if (t == u"廠商"_s)
        return CallerKind::Supplier;
    if (t == u"未知來電"_s)
        return CallerKind::Unknown;
    return CallerKind::Other;
}

// Hours run from 00 to 23 with a leading zero and the seconds are dropped, so 9:05:59 gives
// "09:05".
QString callTime(const QDateTime &now)
{
    return now.time().toString(u"HH:mm"_s);
}

// Returns the new message's number, or an empty string when nothing was stored. `error` is set
// only when the storing itself fails; an Other caller or a missing number leaves it untouched.
QString recordMissedCall(engine::DataSession &session, CallerKind kind, const QString &code, const QString &number,
                         const QString &name, const QString &address, QString *error)
{
    if (kind == CallerKind::Other)
        return {};
    const runtime::NumberResult n = runtime::messageNumberAtOnce(session);
    if (n.number.trimmed().isEmpty())
        return {};
    // One clock reading serves both date and time, so a call at midnight can't get the date of one
    // day and the time of the next.
    const QDateTime now = runtime::env().now();
    std::vector<FieldValue> row{{u"tradeno"_s, n.number},
                                {u"askmemo"_s, u"未接來電"_s},
                                {u"tradedate"_s, now.date()},
                                {u"tradetime"_s, callTime(now)},
                                {u"tel"_s, engine::big5::cut(number, 20)}};
    if (kind != CallerKind::Unknown) {
        const CallerSide side = kind == CallerKind::Customer ? CallerSide::Customer : CallerSide::Supplier;
        // Only fax, contact and e-mail come from the partner's row; code, name and address are
        // stored as the caller passed them. A partner not found leaves those three blank and the
        // message is still written.
        const std::optional<CallerDetails> d = callerDetails(session, side, code);
        row.insert(row.end(), {{codeField(side), code.trimmed()},
                               {u"ctmname"_s, engine::big5::cut(name, 50)},
                               {u"address"_s, address},
                               {u"fax"_s, d ? d->fax : QString()},
                               {u"attention"_s, d ? d->attention : QString()},
                               {u"email"_s, d ? d->email : QString()}});
    }
    engine::Database &db = session.database();
    engine::Transaction t(db, {u"CR"_s});
    QString why;
    if (!t.ok() || !detail::appendRow(db, u"SVEVENT"_s, row, &why) || !t.commit()) {
        // `why` holds the append's reason; when it is empty the transaction itself failed, and its
        // own text is reported.
        if (error)
            *error = why.isEmpty() ? t.error() : why;
        return {};
    }
    return n.number;
}

// Completes the message numbered `pmsgtno` with the `completion` fields when that row still
// exists; otherwise appends a new row made of number, date, time and the `fresh` fields. A blank
// `pmsgtno` goes straight to the append.
MessageWrite writeMessage(engine::DataSession &session, const QString &pmsgtno,
                          const std::vector<FieldValue> &completion, const std::vector<FieldValue> &fresh)
{
    engine::Database &db = session.database();
    MessageWrite out;
    if (!pmsgtno.trimmed().isEmpty()) {
        engine::Transaction t(db, {u"CR"_s});
        if (!t.ok())
            return {MessageWrite::Failed, {}, t.error()};
        // The row read again inside the transaction: gone meanwhile, the message gets a number of its own.
        const std::optional<bool> done =
            detail::moveFirstRow(db, u"SVEVENT"_s, u"tradeno = ?"_s, {pmsgtno.trimmed()}, {}, completion, &out.error);
        // `done` has three outcomes: no value is a database error, true means the row was found
        // and must be committed, and false means no such row, which falls through to the append
        // below.
        if (!done || (*done && !t.commit()))
            return {MessageWrite::Failed, {}, out.error.isEmpty() ? t.error() : out.error};
        if (*done)
            return {MessageWrite::Completed, pmsgtno, {}};
    }
    // The first transaction's scope has closed by now, so the number is drawn and the new row
    // stored independently of it.
    const runtime::NumberResult n = runtime::messageNumberAtOnce(session);
    if (n.number.trimmed().isEmpty())
        return {};
    const QDateTime now = runtime::env().now();
    std::vector<FieldValue> row{
        {u"tradeno"_s, n.number}, {u"tradedate"_s, now.date()}, {u"tradetime"_s, callTime(now)}};
    row.insert(row.end(), fresh.begin(), fresh.end());
    engine::Transaction t(db, {u"CR"_s});
    // A failure here still hands back the number already drawn, along with the error text.
    if (!t.ok() || !detail::appendRow(db, u"SVEVENT"_s, row, &out.error) || !t.commit())
        return {MessageWrite::Failed, n.number, out.error.isEmpty() ? t.error() : out.error};
    return {MessageWrite::Appended, n.number, {}};
}

// With all four conditions blank the search statement lets every partner through; this tells such
// a search apart from a narrowed one.
bool PartnerConditions::any() const
{
    return !code.trimmed().isEmpty() || !name.trimmed().isEmpty() || !tel.trimmed().isEmpty() ||
           !address.trimmed().isEmpty();
}

// Only the statement and its parameter names are built here; the values come from the session
// variables that bindPartnerSearch sets. With just tel = "0912", the other three tests pass on
// their blank value and a row is kept when tel1, tel2 or tellist contains "0912". instr looks for
// plain text, so % and _ are not wildcards.
engine::ViewDef partnerSearch(engine::DataSession &session, CallerSide side)
{
    const QString table = tableOf(side);
    const QString name = side == CallerSide::Customer ? u"ctmname"_s : u"supname"_s;
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    QStringList cols;
    if (const engine::TableDef *def = session.database().table(table))
        for (const engine::FieldDef &f : def->fields)
            cols << u"%1.\"%2\""_s.arg(table, f.name);
    // A blank condition (bound as an empty text) lets every row through; the code is compared as stored.
    v.sql = u"SELECT %1 FROM %2 WHERE (?1 = '' OR %3 = ?1) AND (?2 = '' OR instr(%4, ?2) > 0) "
            u"AND (?3 = '' OR instr(tel1, ?3) > 0 OR instr(tel2, ?3) > 0 OR instr(tellist, ?3) > 0) "
            u"AND (?4 = '' OR instr(addressc, ?4) > 0) ORDER BY %2.%3, %2.recno"_s.arg(cols.join(u", "_s), table,
                                                                                       codeField(side), name);
    for (const char16_t *p : kSearchVariables)
        v.parameters << QString::fromUtf16(p);
    return v;
}

void bindPartnerSearch(engine::DataSession &session, const PartnerConditions &c)
{
    // Listed in the order of kSearchVariables. All are trimmed, as a value of spaces would
    // otherwise count as a condition; the code is also cut to 10.
    const QString values[] = {engine::big5::rtrim(engine::big5::cut(c.code, 10)).trimmed(), c.name.trimmed(),
                              c.tel.trimmed(), c.address.trimmed()};
    for (int i = 0; i < 4; ++i)
        session.setVariable(QString::fromUtf16(kSearchVariables[i]), values[i]);
}

// True when a row was extended, false when no row has the code, no value when the database failed.
std::optional<bool> addToPhoneGroup(engine::Database &db, CallerSide side, const QString &code, const QString &number,
                                    QString *error)
{
    engine::Transaction t(db, {u"ST"_s});
    if (!t.ok()) {
        detail::fail(error, t.error());
        return std::nullopt;
    }
    // Each number is stored with a comma after it: "0212," extended by "0933" becomes
    // "0212,0933,".
    if (!db.exec(u"UPDATE %1 SET tellist = trim(tellist) || ?2 WHERE %2"_s.arg(tableOf(side), firstRowWhere(side)),
                 {code.trimmed(), number.trimmed() + u","_s}, error))
        return std::nullopt;
    const bool changed = db.changes() > 0;
    if (!t.commit()) {
        detail::fail(error, t.error());
        return std::nullopt;
    }
    return changed;
}

NewPartner addPartner(engine::Database &db, CallerSide side, const QString &code, const QString &name,
                      const QString &tel1, const QString &address, QString *error)
{
    engine::Transaction t(db, {u"ST"_s});
    if (!t.ok()) {
        detail::fail(error, t.error());
        return NewPartner::Failed;
    }
    // The lookup shares the insert's transaction, so the test for an existing code and the new row
    // belong to one unit. No value means the lookup failed; a recno above 0 means the code is
    // taken.
    const std::optional<qint64> there =
        detail::firstRecno(db, tableOf(side), codeField(side) + u" = ?"_s, {code.trimmed()}, error);
    if (!there)
        return NewPartner::Failed;
    if (*there > 0)
        return NewPartner::Exists;
    const std::vector<FieldValue> row{{codeField(side), code.trimmed()},
                                      {side == CallerSide::Customer ? u"ctmname"_s : u"supname"_s, name},
                                      {u"tel1"_s, tel1},
                                      {u"addressc"_s, address}};
    if (!detail::appendRow(db, tableOf(side), row, error))
        return NewPartner::Failed;
    if (!t.commit()) {
        detail::fail(error, t.error());
        return NewPartner::Failed;
    }
    return NewPartner::Added;
}

QStringList partnerDialList(engine::Database &db, CallerSide side, const QString &code)
{
    QString error;
    // The four columns go to dialList in this order. A failed read gives an empty list, just as an
    // unknown code does.
    const auto rows = detail::selectRows(db, tableOf(side), {u"tel1"_s, u"tel2"_s, u"mobtel"_s, u"tellist"_s},
                                         u"WHERE "_s + firstRowWhere(side), {code.trimmed()}, &error);
    if (!rows || rows->empty())
        return {};
    const QVariantList &r = rows->front();
    return database::rules::dialList(
        {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
}

} // namespace crm
