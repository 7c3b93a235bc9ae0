#pragma once

// What the call windows (the incoming-call pop-ups, the unidentified-caller window, the partner message entry and
// the dial windows) write and find, without widgets: the missed-call row, completing or appending a message, the
// partner search over every typed condition, a number added to a phone group and a new partner.

#include "crm/callerdetails.h"
#include "database/rules/tablerows.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace engine {
class DataSession;
struct ViewDef;
} // namespace engine

namespace crm {

// The caller kind as the pop-ups show it: "客戶", "廠商", "未知來電"; any other text is none of them.
enum class CallerKind { Customer, Supplier, Unknown, Other };
CallerKind callerKindOf(const QString &text);

// The clock time as the call windows store it: hours and minutes, two digits each with a colon.
QString callTime(const QDateTime &now);

// The missed-call message of an incoming call, recorded when its pop-up opens: a number taken at once
// (runtime::messageNumberAtOnce) and one SVEVENT row by kind ("未接來電", today, HH:MM, the number cut to the 20 bytes
// of `tel`, the name to the 50 of `ctmname`; fax, contact and e-mail of the customer or supplier). The number, or
// blank when none was drawn (typed numbering, a refused setting), the kind is none of the three, or the row could
// not be written: then `error` says why (the number taken is not given back).
QString recordMissedCall(engine::DataSession &session, CallerKind kind, const QString &code, const QString &number,
                         const QString &name, const QString &address, QString *error);

// How a message written at once ended.
struct MessageWrite
{
    enum Outcome {
        Completed, // the handed-in row was completed
        Appended,  // a new row under a number drawn now
        NoNumber,  // no number could be drawn: nothing written, nothing to say
        Failed,    // a write failed: `error`
    } outcome = NoNumber;
    QString number;
    QString error;
    bool written() const { return outcome == Completed || outcome == Appended; }
};

using database::rules::detail::FieldValue;

// A message of the call windows: the row numbered `pmsgtno` (when not blank) gets `completion` in one statement
// inside its transaction; when no such row is there any more (another workstation deleted it), or without a number,
// a number is drawn now and one row is appended with `fresh` (tradeno, today's date and HH:MM are added).
MessageWrite writeMessage(engine::DataSession &session, const QString &pmsgtno,
                          const std::vector<FieldValue> &completion, const std::vector<FieldValue> &fresh);

// The conditions of a partner search as typed: the code (equal, compared as stored), the name, the telephone
// (in tel1, tel2 or the phone group) and the company address (contained in the stored text, letter case counting);
// blank conditions do not count.
struct PartnerConditions
{
    QString code, name, tel, address;
    bool any() const;
};
// The selection of every field of CTM (SUP) meeting all typed conditions, by code; its parameters are session
// variables set by bindPartnerSearch. Contains is instr() on the bound text, never a pattern.
engine::ViewDef partnerSearch(engine::DataSession &session, CallerSide side);
void bindPartnerSearch(engine::DataSession &session, const PartnerConditions &conditions);

// Adds `number` (trimmed) and a comma to the phone group `tellist` of the first customer (supplier) with `code`, by
// one relative update of the stored row, so a number another workstation added meanwhile stays; a number already
// there is added again. True when a row took it, false when no partner has the code, nullopt with error.
std::optional<bool> addToPhoneGroup(engine::Database &db, CallerSide side, const QString &code, const QString &number,
                                    QString *error);

// A new customer (supplier) of only code, name, first telephone and company address. The code is checked again
// inside the write's transaction: `exists` when a row holds it (also one another workstation stored meanwhile).
enum class NewPartner { Added, Exists, Failed };
NewPartner addPartner(engine::Database &db, CallerSide side, const QString &code, const QString &name,
                      const QString &tel1, const QString &address, QString *error);

// A partner's dial list as database::rules::dialList makes it from the first row with `code`; empty when none.
QStringList partnerDialList(engine::Database &db, CallerSide side, const QString &code);

} // namespace crm
