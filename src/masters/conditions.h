#pragma once

#include "engine/catalogue.h"

#include <QString>
#include <QStringList>

namespace masters {

// The searches of the master search-condition windows and their look-up lists, without widgets.
//
// Typed text never becomes SQL: it is bound as a GLOB pattern (SQLite's LIKE ignores the case of ASCII
// letters, GLOB compares characters exactly), in which the typed "%" stands for any run of characters and "_"
// for any one character, and GLOB's own signs (*, ?, [) are taken literally.

// The GLOB pattern of a typed text: starts-with (the text then anything) or contains (anything on both sides).
enum class Match { StartsWith, Contains };
QString globPattern(const QString &typed, Match match);

// A selection of master rows for a look-up list: every field of `table`, the rows for which one of `fields`
// matches the pattern of the session variable `parameter` (GLOB) — or, with `equals`, equals it — ordered by
// `order` (recno last, the table's order for equal keys). Opened with DataSession::useQuery.
engine::ViewDef selectionQuery(const engine::TableDef &table, const QStringList &fields, const QString &parameter,
                               const QStringList &order, bool equals = false);

// A typed code or tax id as the master stores it: cut to the field's width in Big5 bytes and padded with blanks.
QString fitted(const QString &text, int width);

} // namespace masters
