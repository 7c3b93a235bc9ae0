#pragma once

#include "engine/catalogue.h"
#include "framework/stdforms.h"

#include <optional>

namespace engine {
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
// grid over the browse cursor the opener made (a copy of the master taken when the browse button was pressed,
// makeBrowseCursor), sorted by one of six fields ("排序欄位"; the sorted column in light blue and light
// green), with a quick seek ("速查") that moves to the first row at or after the typed text in the sort field
// (a soft seek: letter case counts, rows are never hidden). Opened modally with (browse cursor, preset code);
// a pick hands back the chosen code at its full width, quit the preset. The goods browse shows no cost columns
// to a user who may not see costs. All three keep the form-set name `stdforms`.
class lookbrs : public framework::stdforms
{
    Q_OBJECT
public:
    explicit lookbrs(const QString &member);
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
    QString m_table; // the browse cursor's table, also the alias of the sorted view over it
    QString m_preset;
    int m_choice = 0;
    framework::showgrid *m_list;
    framework::combo *m_sort;
    framework::getkey *m_seek;
};

// Orders a browse copy (a temporary table of the session) by one field: the copy is indexed on it (an index
// named after the copy, made again at each call) and reopened under its own name as a run-time query paged by
// key, ordered by the field and then by file order. Null when it cannot be opened.
engine::ViewCursor *sortBrowseCopy(engine::DataSession &session, const QString &table, const QString &field);

// The quick seek of a browse grid over a sorted copy: `list` on its first row, then, when `text` (trimmed) is
// not blank, on the first row whose sort key equals or follows it (past the last row when none does), the
// active cell in `column` and the focus on the grid.
void quickSeekList(framework::showgrid *list, const QString &text, int column);

// A copy of every row of `table` (in file order, read under the alias `alias`) with further columns after its
// fields, each a field definition and the SQL expression that fills it, in a temporary table under a new
// unique name, which is returned (empty on failure).
struct CopyColumn
{
    engine::FieldDef field;
    QString expression;
};
QString copyIntoTempTable(engine::DataSession &session, const engine::TableDef &table, const QString &alias,
                          const QList<CopyColumn> &extras);

// The opener's side: a copy of the master of a browse grid (every field of every row, for goods also the main
// supplier's name `supname`) in a temporary table under a new unique name, which is returned (empty on
// failure). The opener drops it (runtime::erasetemp) once the browse has closed.
QString makeBrowseCursor(engine::DataSession &session, const QString &member);

// The whole protocol of a master window's browse button: makes the browse cursor, opens the browse grid with
// the code variable preset to blanks of the code's width, drops the cursor and returns the code (blanks when
// nothing was chosen); nullopt when the browse could not be opened.
std::optional<QString> browseMaster(const QString &member, framework::stdforms *opener);

} // namespace masters
