#pragma once

#include "engine/decimal.h"

#include <QString>
#include <QStringList>

namespace runtime {

// Small library procedures for the site-editable programs of an installation.

// Check digit of a Taiwanese number: kind "C" the eight-digit unified business number of a company, kind "P" the
// personal identity number (a letter and nine digits). Any other kind: false.
bool chkid(const QString &kind, const QString &number);

// The number written in a cost code: `alphabet` (padded with blanks or cut to 13 characters) gives the
// characters of the digits 0-9, the point, the plus and the minus sign; `decimals` is a one-digit text.
// The digits are replaced in turn 0 … 9, then point, plus, minus, each step on the text the previous one left.
QString ntop(const engine::Decimal &number, const QString &alphabet, const QString &decimals);

// The database-server list out of the answers of the ODBC driver manager's server browse: for each answer the
// names between its first pair of braces, split at commas and trimmed, "(local)" (any case) replaced by
// `computerName`, each name once ignoring case, sorted ascending. No name: one empty element.
// (The browse itself runs against the platform's ODBC driver manager, which this library does not reach.)
QStringList sqlServerNamesFromBrowse(const QStringList &browseAnswers, const QString &computerName);

} // namespace runtime
