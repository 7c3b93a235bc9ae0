#pragma once

#include <QTableView>

#include <functional>

class QKeyEvent;
class QValidator;

namespace framework {

class CursorModel;

// The validator of a numeric mask such as "99999.9999" (grid cells, the number boxes of small dialogs): blanks
// around, a sign, up to as many digits as the mask has before its point and after it.
QValidator *numericMaskValidator(const QString &mask, QObject *parent);

// The grid `Grid1` of the framework's grid panels (the picker list, the browse grid): a table view over the
// one grid model (CursorModel), header and rows 25 high, header and row sizing off, a record-mark column that
// marks the current row, both scroll bars. The grid's current cell follows the cursor's current row and back;
// after every move of the active cell it emits afterRowColChange. Windows hook the keys (keyHandler, run
// before the grid's own handling, also while a cell is being edited) and the moves (moveDown).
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

    // A key in the grid or in a cell being edited; true when handled (the grid then does nothing more).
    std::function<bool(QKeyEvent *)> keyHandler;

Q_SIGNALS:
    void afterRowColChange(int row, int column);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    CursorModel *m_model = nullptr;
    bool m_syncing = false;
};

} // namespace framework
