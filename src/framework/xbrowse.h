#pragma once

#include "framework/cursormodel.h"

#include <QFrame>
#include <QString>

#include <utility>
#include <vector>

namespace engine {
class ViewCursor;
}

namespace framework {

class scmdbtn;
class sgrid;

// The browse grid panel `xbrowse`: the editable grid of rows under a header (the lines of a document, the rows
// of a small master table edited as a list) over one buffered view `pbrowselect`, with three row buttons:
// insert a blank row at the cursor (`Scmdbtn1`), delete the row at the cursor (`Scmdbtn2`), copy the row at the
// cursor (`Scmdbtn3`). The grid takes input only while the window adds or edits (pcondflag 1 or 3), column n
// only when character n of `pbrowmark` is not "0"; then it also grows: an empty list gets a blank row when the
// grid is entered, and Down-arrow past the last row appends one. The row operations keep the line numbers (`line_no`,
// else `no`, when the view has such a numeric field) in order; saving and undoing the rows is the toolbar's business.
//
// The Enter walk of every line grid, so that nothing a clerk types is lost: while the grid takes input, Enter moves
// to the next shown cell of the row that takes input, and from the row's last such cell to the line's entry cell
// (the goods code, `goodno`, else the row's first cell that takes input) of the next row, a new row below the last.
// Entering the grid lands on the remembered cell when it takes input, is not left of the entry cell and its line's
// entry cell is filled, else on the entry cell of that row (entered by a click, on the cell clicked, the grid scrolled
// as it was); a key typed on a cell that takes none goes on into the next cell of the walk. While browsing, Enter moves
// to the next shown column, from the last to the next row.
//
// Windows place it as `xbrowse1`, set pbrowselect and the columns (setColumns) and hide the buttons they do not
// want.
class xbrowse : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString pbrowselect READ pbrowselect WRITE setPbrowselect)
    Q_PROPERTY(QString pbrowcolname MEMBER pbrowcolname)
    Q_PROPERTY(QString pbrowmark READ pbrowmark WRITE setPbrowmark)
    Q_PROPERTY(int pactiverow MEMBER pactiverow)
    Q_PROPERTY(int pactivecol MEMBER pactivecol)
    Q_PROPERTY(qint64 pnowrecno MEMBER pnowrecno)
    Q_PROPERTY(QString pbrowgrid MEMBER pbrowgrid)
public:
    explicit xbrowse(QWidget *parent = nullptr);

    sgrid *grid1() const { return m_grid; }
    scmdbtn *scmdbtn1() const { return m_buttons[0]; }
    scmdbtn *scmdbtn2() const { return m_buttons[1]; }
    scmdbtn *scmdbtn3() const { return m_buttons[2]; }
    CursorModel *model();

    QString pbrowselect() const { return m_pbrowselect; }
    void setPbrowselect(const QString &alias);
    QString pbrowmark() const { return m_pbrowmark; }
    void setPbrowmark(const QString &mask);
    // The grid's columns, bound to fields of pbrowselect (the mask decides which take input).
    void setColumns(const QList<CursorModel::Column> &columns);

    // Remembered after each move: the active cell (1-based) and the record number of its row.
    int pactiverow = 1;
    int pactivecol = 1;
    qint64 pnowrecno = 0;
    QString pbrowcolname = QStringLiteral("form1.xbrowse1.grid1.column1");
    QString pbrowgrid = QStringLiteral("form1.xbrowse1.grid1");

    // The grid about to take the focus ("When"): input and growth by the window state, then the remembered cell
    // (while taking input, the entry cell when the remembered one is not in the walk).
    void when();
    // The line's entry cell of the Enter walk: the goods code, else the first shown column that takes input.
    int entryColumn() const;
    // Whether the entry cell of that row (the last row when past it) is empty: a line not begun.
    bool entryCellEmpty(int row) const;
    // Whether the cell of that column takes the clerk's input now (shown, editable or a check box).
    bool takesInput(int column) const;
    // Whether the grid takes input and new rows now (set by when()).
    bool allowsAdding() const { return m_allowAdd; }

    // The row operations of the three buttons; false when nothing was done.
    bool insertRow();
    bool deleteRow();
    bool copyRow();
    // Appends a blank row at the end and makes it current (Down-arrow past the last row).
    bool appendRow();

    // The view shown (null when pbrowselect names no open view of the window's session).
    engine::ViewCursor *view() const;
    // The numeric line-number field of the view ("line_no", else "no"); empty when it has neither.
    QString lineNumberField() const;

Q_SIGNALS:
    // After a row operation or an appended row.
    void rowsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    using Rows = std::vector<std::vector<QVariant>>;
    Rows captureRows() const;
    // Replaces every row of the view by `rows`, renumbering the line numbers 1, 2, 3 … when asked.
    void rebuild(Rows rows, bool renumber);
    void renumberAll();
    // Gives the grid the focus, then makes row `position` (0-based) current in the column that pbrowcolname
    // names (its last digit).
    void afterRowOperation(int position);
    bool handleKey(QKeyEvent *event);
    // The cell (row, column) that Enter moves to from (row, column); the row is rowCount() for a new row.
    std::pair<int, int> nextCell(int row, int column) const;
    // `byClick`: the focus came with a mouse press, which then places the active cell where it points.
    void enterGrid(bool landOnEntry, bool byClick);
    bool rowButtonsWork() const;
    // Input, growth and the row buttons by the window state.
    void applyState(int condflag);
    void applyMask();

    sgrid *m_grid;
    scmdbtn *m_buttons[3];
    CursorModel *m_model = nullptr;
    QString m_pbrowselect = QStringLiteral("opitem_v");
    QString m_pbrowmark = QStringLiteral("1111111");
    QList<CursorModel::Column> m_columns;
    bool m_allowAdd = false;
};

} // namespace framework
