#pragma once

#include "cheques/chequekinds.h"
#include "documents/printtable.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace engine {
class Database;
}

// The cheque lists of batch cashing and of the prints, without widgets: which cheques of a register each one takes,
// in which order, with which names joined, and the variables its layout reads. Every condition is a bound value.
namespace cheques {

// The fields of a list of `kind`'s cheques: every field of the register, then, when `withNames`, the partner's
// name (ctmname / supname C(50)) and the bank account's name accname C(30).
engine::TableDef chequeListDef(const engine::Database &db, const ChequeKind &kind, bool withNames);

// The cheques of `kind` matching `where` (SQL over the register's own fields, values bound from `params`) in the
// order of `order`; with names joined by code (blank when the code has no master row). nullopt with `error`.
std::optional<documents::PrintRows> selectCheques(engine::Database &db, const ChequeKind &kind, const QString &where,
                                                  const QVariantList &params, const QString &order, bool withNames,
                                                  QString *error);

// Batch cashing: the cheques in state 1 (not cashed) due by `due` (the empty date: those without a due date), with
// both names; each row's outchk is its tick and arrives 1.
std::optional<documents::PrintRows> dueCheques(engine::Database &db, const ChequeKind &kind, const QDate &due,
                                               QString *error);

// The period lists pckin / pckout.
struct PeriodInputs
{
    QDate from, to;
    QString partnerFrom, partnerTo; // a blank start sets no lower bound; a blank end takes only blank codes
    int state = 2;                  // 1 not cashed, 2 cashed, 3 every state (bounced and void too)
    int basis = 1;                  // the date the period applies to: 1 cashdate, 2 datadate, 3 pcashdate
    QString bank;                   // an account code; blank: every account
    int sort = 1;                   // pckout's order: 1 cashdate, 2 datadate, 3 pcashdate
};
// The cheques of the period; under basis 3 each row's cashdate holds its pcashdate. pckin's rows by the basis date
// and then the number; pckout's by the date of its sort choice alone (equal dates in the register's order).
std::optional<documents::PrintRows> periodCheques(engine::Database &db, const ChequeKind &kind, const PeriodInputs &in,
                                                  QString *error);
// What the period layouts read besides the rows (xBdayno … cType1; pckout also nStore, cStore).
QVariantMap periodVariables(const ChequeKind &kind, const PeriodInputs &in);

// The age list pckage: the received cheques due on or after `start`, state by `type` (1 cashed, 2 not cashed,
// 3 either, never bounced), by due date.
std::optional<documents::PrintRows> ageCheques(engine::Database &db, const QDate &start, int type, QString *error);

// The issued cheques from number `from` to `to` (each cut or padded to ten), whatever their state, by number; no
// names joined (pchksign).
std::optional<documents::PrintRows> chequesBetween(engine::Database &db, const QString &from, const QString &to,
                                                   QString *error);
// The issued cheques of one number (pcheckout).
std::optional<documents::PrintRows> chequesNumbered(engine::Database &db, const QString &checkno, QString *error);

// A sign-for receipt's variables for one cheque row of chequesBetween: lcCheckno … lcRemark, the supplier's and the
// bank account's names looked up (empty when missing), the dates' year, month and day as texts.
QVariantMap signVariables(engine::Database &db, const documents::PrintRows &cheques, size_t row, QChar dateFormat);
// The year of a date as the date format writes it, in four digits: the era year under "0" (or any value but
// "1"-"3"), the Western year under "1"-"3"; empty for the empty date.
QString yearText(const QDate &date, QChar dateFormat);

} // namespace cheques
