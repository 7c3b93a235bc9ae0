#pragma once

#include "framework/cursormodel.h"

#include <QFrame>
#include <QString>

#include <functional>

namespace engine {
class Cursor;
class DataSession;
} // namespace engine

namespace framework {

class scmdbtn;
class sgrid;

// The picker grid panel `showgrid` of the search, list, browse and bulk-pick windows: a list `Grid1` (two
// columns unless the window sets its own), an OK button `Command1` and a quit button `Command2`. Choosing a row
// (double-click or Enter on column 1, double-click on column 2, OK) puts the value of column 1 of that row into
// the form set's `pkeyvalue` with `pshowmark` true and closes the window; quit puts "NOSHOW" there with
// `pshowmark` false. The row of the active cell is drawn on RGB(128, 255, 255), every other row white.
//
// A window overrides a step by setting its handler (chooseHandler, quitHandler); an override that wants the
// base behaviour calls baseChoose()/baseQuit().
class showgrid : public QFrame
{
    Q_OBJECT
public:
    explicit showgrid(QWidget *parent = nullptr);

    sgrid *grid1() const { return m_grid; }
    scmdbtn *command1() const { return m_ok; }
    scmdbtn *command2() const { return m_quit; }
    CursorModel *model();

    // The alias the list shows (in the window's session) and its columns.
    QString recordSource() const { return m_source; }
    void setRecordSource(const QString &alias);
    void setColumns(const QList<CursorModel::Column> &columns);
    // Opens the view `view` under the list's alias in `session` (requeried when it is open already), puts it
    // on its first row and shows it; false when the view cannot be opened. Pickers call it from their Init.
    bool showView(engine::DataSession *session, const QString &view);
    // Shows the cursor `alias` of `session` (already open) in the list from its first row; false without it.
    bool showCursor(engine::DataSession *session, const QString &alias);

    // A double-click on column `from` (0-based) or a later one also chooses its row, as one on column 2 does
    // (a list whose every column names its row); a negative `from` adds nothing.
    void chooseFromColumn(int from);

    // Choose the row of the active cell / quit, as the user does.
    void choose();
    void quit();
    void baseChoose();
    void baseQuit();
    std::function<void()> chooseHandler;
    std::function<void()> quitHandler;

    // The value column 1 of a row hands back: a text field as stored (trailing blanks included), anything
    // else as the grid shows it; without a row (an empty list) a blank code of the field's width.
    QString keyValue(int row);

private:
    bool handleKey(QKeyEvent *event);
    void showFirstRow(engine::Cursor *cursor);

    sgrid *m_grid;
    scmdbtn *m_ok;
    scmdbtn *m_quit;
    CursorModel *m_model = nullptr;
    QString m_source;
    QList<CursorModel::Column> m_columns;
};

} // namespace framework
