#pragma once

#include "engine/catalogue.h"
#include "framework/cursormodel.h"
#include "framework/stdforms.h"

#include <QVariant>

#include <functional>
#include <optional>

namespace engine {
class Database;
class DataSession;
class ViewCursor;
} // namespace engine

namespace framework {
class combo;
class getkey;
class showgrid;
} // namespace framework

namespace masters {

// The master browse grids `lookctmbrs`, `looksupbrs`, `lookgoodbrs`: the whole master in one wide read-only
// grid over the browse cursor the opener made (makeBrowseCursor: every row of the master with the related names,
// read from the shared table a page at a time), sorted by one of six fields ("排序欄位"; the sorted column in
// light blue and light green), with a quick seek ("速查") that moves to the first row at or after the typed
// text in the sort field (a soft seek: letter case counts, rows are never hidden). Opened modally with (browse
// cursor, preset code); a pick hands back the chosen code at its full width, quit the preset. The goods browse
// shows no cost columns to a user who may not see costs. All three keep the form-set name `stdforms`.
// What a browse grid of another subsystem shows on the same protocol: its registered name and caption, the key
// handed back (and its width), the quick seek's caption, the columns and the sort choices (caption, field).
struct BrowseDesign
{
    QString name, caption, key, seekCaption;
    int keyWidth = 10;
    QList<framework::CursorModel::Column> columns;
    QList<std::pair<QString, QString>> sortChoices;
    // From this column (0-based) on a double-click chooses the row too (showgrid::chooseFromColumn); -1 none.
    int chooseFromColumn = -1;
    // Sort fields that are dates: the quick seek takes the typed text as a date as shown (getmark(31,1)).
    QStringList shownDates = {};
};

class lookbrs : public framework::stdforms
{
    Q_OBJECT
public:
    explicit lookbrs(const QString &member);
    explicit lookbrs(BrowseDesign design);
    QString member() const { return m_member; }
    framework::showgrid *showgrid1() const { return m_list; }
    framework::combo *sortBox() const { return m_sort; }
    framework::getkey *seekBox() const { return m_seek; }

    // Sorts by the choice (0-based) of the sort box, as choosing it does.
    void sortBy(int choice);
    // The quick seek of the seek box's text, as leaving the box does.
    void quickSeek();
    // The column (0-based) of the current sort field.
    int sortColumn() const;

    static QStringList members();

protected:
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    QString m_member;
    BrowseDesign m_design;
    QString m_table; // the browse cursor's name
    QString m_preset;
    int m_choice = 0;
    framework::showgrid *m_list;
    framework::combo *m_sort;
    framework::getkey *m_seek;
};

// A column that is a field of the first row (in file order) of `table` whose `key` equals the listed row's field
// `code`: a partner's name looked up by its code. A blank code, when `blankIsNone`, finds nothing.
struct FirstRowLookup
{
    QString table, key, field, code;
    bool blankIsNone = false;
};

// A further column of a browse cursor after the table's fields: its field definition and the SQL expression over
// the table's alias that gives its value; blank where it finds nothing. A column that is a look-up says so in
// `lookup` as well: sorted by it, the list is read through a join of the first rows, gathered once per page read,
// instead of a look-up per listed row (the expression serves every other order, whose pages read a few rows).
struct BrowseColumn
{
    engine::FieldDef field;
    QString expression;
    std::optional<FirstRowLookup> lookup = std::nullopt;
};

// What a browse cursor lists: every row of `table` (named `alias` in the expressions), its fields, then `extras`.
struct BrowseList
{
    engine::TableDef table;
    QString alias;
    QList<BrowseColumn> extras;
};

// The browse cursor of a browse grid: the list as a temporary view of the connection under a new unique name,
// with a read-only cursor of the session under the same name (opened without reading: the grid reads it in the
// order it chooses). Returns the name, empty on failure. Nothing is copied: the grid reads its pages from the
// shared tables, as stored when each page is read. closeBrowseCursor closes the cursor and drops the view.
QString openBrowseCursor(engine::DataSession &session, const BrowseList &list);
void closeBrowseCursor(engine::DataSession &session, const QString &name);

// Orders the browse cursor `name` by one of its fields, then by file order: the cursor is opened again under its
// own name as a run-time query paged by key, which reads its first page. A field that leads a tag of the table
// is read through the tag; any other costs one pass over the table per page read. Null when it cannot be
// opened.
engine::ViewCursor *sortBrowseCursor(engine::DataSession &session, const QString &name, const QString &field);

// The quick seek of a browse grid over a sorted browse cursor: `list` on its first row, then, when `text`
// (trimmed) is not blank, on the first row whose sort key equals or follows it (past the last row when none
// does), the active cell in `column` and the focus on the grid. `seekKey`, when given, turns the trimmed text
// into the key to seek in the cursor's order (nullopt: past the last row).
using SeekKey = std::function<std::optional<QVariant>(const QString &text)>;
void quickSeekList(framework::showgrid *list, const QString &text, int column, const SeekKey &seekKey = {});

// A sort by the displayed text of a stored date (date format `format`, getmark(31,1)) can be read in the order
// of the date itself, through the date's tag, when that text follows the order of time: under the year-first
// format, and under the era format while no date of `field` in `table` lies before the era's first year (whose
// era years would not sort as text).
bool datesShowInTimeOrder(engine::Database &db, const QString &table, const QString &field, QChar format);
// The quick seek of a browse so read: the key of the first date whose displayed text equals or follows `text`
// (cut to the width of a displayed date, as a key field cuts it), nullopt when no date's text does.
std::optional<QVariant> firstDateShownFrom(const QString &text, QChar format);

// The list of the master of a browse grid: every field of every row, for goods also the main supplier's name
// `supname`; nullopt for a name that is not a browse grid's.
std::optional<BrowseList> browseList(const engine::Database &db, const QString &member);
// The opener's side: the browse cursor over that list under a new unique name, which is returned (empty on
// failure). The opener closes it (closeBrowseCursor) once the browse has closed.
QString makeBrowseCursor(engine::DataSession &session, const QString &member);

// The whole protocol of a master window's browse button: makes the browse cursor, opens the browse grid with
// the code variable preset to blanks of the code's width, closes the cursor and returns the code (blanks when
// nothing was chosen); nullopt when the browse could not be opened.
std::optional<QString> browseMaster(const QString &member, framework::stdforms *opener);

} // namespace masters
