#pragma once

// What the two open-item boards share without widgets: the palette of their rows, the query of the open rows with
// the board's filters, and the checks of their edit dialogs' saves.

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace engine {
class Database;
class DataSession;
class ViewCursor;
} // namespace engine

namespace crm {

// The open-message board `registry` (SVEVENT) and the open to-do board `wkregistry` (WKMSG).
enum class BoardKind { Messages, ToDos };

struct BoardSpec
{
    BoardKind kind;
    QString table;         // "SVEVENT"
    QString alias;         // the list's cursor, "svevent_tv"
    QString closedMark;    // "clsmark": a row whose mark is 1 is closed
    QString textFields[2]; // the two text filters, in the board's order: telephone and name; subject and kind
    QString dialog;        // the edit dialog, "newsvevent"
    QStringList writes;    // the fields the edit dialog may write
};
const BoardSpec &boardSpec(BoardKind kind);

// The board's filters as typed: the salesperson (the forwarded-to code of a message, the handler of a to-do; blank:
// everybody), the two texts (blank: any) and the age in days (0 or less: any age).
struct BoardFilters
{
    QString salesperson;
    QString texts[2];
    int days = 0;
};

// The palette: form-set properties `prgb0` … `prgb9` and, on the message board, `prgba`, each a text "R,G,B".
const QList<std::pair<QString, QString>> &boardPalette(BoardKind kind);
// The property whose colour a row takes: its importance 1–9 its own; else, on the message board, a missed call
// (the text begins with "未接來電") `prgba`; else `prgb0`.
QString paletteProperty(BoardKind kind, qint64 impmark, const QString &askmemo);
// The colour of a text "R,G,B" (three numbers 0–255); none when it is not one.
std::optional<QColor> paletteColour(const QString &rgb);

// Opens (or opens again) the board's list in `session` under the spec's alias: every open row of the table that
// passes the filters, by date, then time text, then file order. The filters are conditions of the one statement
// with their values bound, so the list pages from the stored rows and nothing is ever written. Null with `error`
// when it cannot be read.
engine::ViewCursor *openBoardList(engine::DataSession &session, BoardKind kind, const BoardFilters &filters,
                                  const QDate &today, QString *error = nullptr);

// The check an edit dialog's save runs inside its transaction, before the row is written: the row it edits (its
// recno) is still stored (`goneMessage` otherwise), and no field outside the dialog's own changed in its buffer
// (a site program's doing). False with the message for the clerk.
bool dialogRowWritable(engine::Database &db, const engine::ViewCursor &row, const BoardSpec &spec,
                       const QString &goneMessage, QString *message);

} // namespace crm
