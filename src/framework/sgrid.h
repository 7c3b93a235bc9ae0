#pragma once

#include <QPointer>
#include <QTableView>
#include <QVariantList>

#include <functional>

class QKeyEvent;

namespace framework {

class CursorModel;

// The grid `Grid1` of the framework's grid panels (the picker list, the browse grid): a table view over the
// one grid model (CursorModel), header and rows 25 high, header and row sizing off, a record-mark column that
// marks the current row, both scroll bars. The grid's current cell follows the cursor's current row and back;
// after every move of the active cell it emits afterRowColChange. Windows hook the keys (keyHandler, run
// before the grid's own handling, also while a cell is being edited) and the moves (moveDown).
//
// A cell editor's text goes into the row when the editor is closed (Enter, Tab, an arrow, a click elsewhere, or
// commitOpenEditor before a toolbar or navigation action). What the window does with a changed cell (the
// model's cellEdited: acceptance, warnings, totals) runs only after the editor is closed and the grid has the
// focus again, so a message box it opens can neither close the editor a second time nor lose the typed text.
// A key that leaves a cell moves only after those handlers ran; a handler refusing the value calls keepCell. A value
// the model refuses (cellRefused: a figure wider than its field, the window's check) is shown in a message box and
// the clerk kept on the cell.
//
// The grid draws its own lines: solid, one pixel, in the style's grid colour, on the pixels the toolkit's lines take
// (the toolkit strokes each line pixel by pixel, some 60,000 instructions a line of a document's grid, and a press
// repaints the whole grid). Its grid style is Qt::NoPen, so the toolkit's own pass draws nothing and every cell keeps
// its place and size; a grid given another style is drawn by the toolkit. No grid of the program spans cells.
//
// A reload of the rows (a model reset: each press of a document window's toolbar reloads its grids) repaints the
// column header too, though its captions and sections stay as they were. Across a reload the header's repaint is
// held, and once the work that reloaded it has ended (before the window paints) the header is repainted unless every
// section's place, size and caption, its colours and the header's own look are those it showed. A header under the
// mouse or pressed, marking the selected columns, or with an icon in a section is repainted as before.
//
// The toolkit repaints a view's cells and both headers whole whenever the window is activated or deactivated (a
// dialog opened over the window and closed again: two repaints of a document's grid), for the selection's colours.
// Under a style that draws them from the palette alone (Fusion) and a palette whose active and inactive colours are the
// same, nothing drawn changes, and those repaints are left out; otherwise they are made as before.
class sgrid : public QTableView
{
    Q_OBJECT
public:
    explicit sgrid(QWidget *parent = nullptr);

    CursorModel *cursorModel() const { return m_model; }
    void setCursorModel(CursorModel *model);

    // The active cell (0-based; -1 when none) and activating one (also moves the cursor's pointer).
    int activeRow() const;
    int activeColumn() const;
    void activateCell(int row, int column);
    // Reloads the rows from the cursor and puts the active cell on the cursor's current row.
    void reloadRows();
    using QTableView::edit; // edit(index): the cell's editor opened by the program

    // A key in the grid or in a cell being edited; true when handled (the grid then does nothing more).
    std::function<bool(QKeyEvent *)> keyHandler;
    // The keys of the panel the grid belongs to (the browse grid's Enter and Down), run after keyHandler.
    std::function<bool(QKeyEvent *)> panelKeyHandler;

    // The cell editor open now (null when none).
    QWidget *openEditor() const { return m_editor; }
    // Puts the open editor's text into its row, closes it and runs the handlers of the changed cells.
    void commitOpenEditor();
    // A handler refusing a cell's value: the active cell goes back to (row, column) with the focus, and the
    // move of the key that closed the editor is dropped.
    void keepCell(int row, int column);
    // True while the grid takes the focus back from its own closing cell editor (not an entry into the grid).
    bool closingEditor() const { return m_closing; }

Q_SIGNALS:
    void afterRowColChange(int row, int column);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridDelegate;
    // A key pressed in the cell editor; true when the grid took it.
    bool editorKey(QWidget *editor, QKeyEvent *key);
    void finishEdit(QWidget *editor);
    bool runKeyHandlers(QKeyEvent *event);
    // Emits the cellEdited signals held back while an editor was being committed.
    void runHeldEdits();
    // The grid's lines over the cells of `region`, where the toolkit's table paint puts them.
    void paintGridLines(const QRegion &region);
    // The column header's repaint held at a reload's start, and released once the reloading work has ended.
    void holdHeaderRepaint();
    void releaseHeaderRepaint();
    // What the column header is painted from; empty when that is not known (an icon, the mouse on it).
    QVariantList headerLook() const;

    CursorModel *m_model = nullptr;
    bool m_syncing = false;
    QPointer<QWidget> m_editor;
    bool m_committing = false;
    bool m_closing = false;
    bool m_kept = false;
    QPersistentModelIndex m_refusedDate; // the date cell whose impossible date the last commit refused
    QString m_refusedDateText;
    bool m_clickEditWaits = false; // a click on the active cell waits for the double-click time to open it
    int m_resetColumn = 0;
    bool m_headerHeld = false;
    QVariantList m_heldHeaderLook;
};

} // namespace framework
