#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace engine {
class Cursor;
struct FieldDef;
class DataSession;
class TableCursor;
class ViewCursor;
} // namespace engine

namespace framework {

// The one grid model of the system: a Qt table model over a cursor of a data session (a view, or a table
// opened directly), so every grid — detail lines, list-edited masters, search and pick lists, browse windows,
// the report preview's data — shows and changes its rows the same way. The cursor is found again by its alias
// at each use (a window may reopen it). Rows are the cursor's visible rows in its order; the grid's current row
// is the cursor's current row (setCurrentRow moves the pointer, currentRow reads it), so what the window's code
// sees as "the current row" is the one the user has in the grid. Cells are read without moving the pointer.
//
// Columns are bound to fields by the window; each shows its field as text (C without trailing blanks, numbers
// with the field's decimals, dates as the date boxes show them) and, where editable, takes typed text back
// through the engine's rules (a refused value leaves the cell as it was). Call reload() after the cursor's rows
// changed behind the model (requery, rows appended or deleted by code).
class CursorModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;   // the cursor's field; empty: an unbound column (blank cells)
        QString caption; // the header text
        bool editable = true;
        int width = 0; // in pixels; 0: the grid's default
        // A logical field shown as a check box (no text); ticking it while the column takes input writes the
        // field as typing would.
        bool checkBox = false;
        // A column shown from the row's fields by the window's own rule (a name joined from two fields, a
        // number in a mask's decimals); read-only. Empty: the field as above.
        std::function<QString(const CursorModel &model, int row)> display = {};
        // The cells' and the header's colours (none: the row colours, the grid's own header).
        std::optional<QColor> cellColor = {};
        std::optional<QColor> headerColor = {};
        // The tool tip of the column's cells and header (what a click on them does); empty: none.
        QString toolTip = {};
    };

    CursorModel(engine::DataSession *session, const QString &alias, QObject *parent = nullptr);

    engine::DataSession *session() const { return m_session; }
    QString alias() const { return m_alias; }
    void setSource(engine::DataSession *session, const QString &alias);
    engine::Cursor *cursor() const;
    engine::ViewCursor *view() const;

    // The columns, in place of those before, without their choices and masks.
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    void setColumnEditable(int column, bool editable);
    // An unbound column that shows the same text on every row (a "=" between two halves of a line).
    void setColumnFixedText(int column, const QString &text);
    // The values a column's cell editor offers in a drop-down list (typing stays possible); the grid reads
    // them through ChoicesRole.
    static constexpr int ChoicesRole = Qt::UserRole + 1;
    void setColumnChoices(int column, const QStringList &choices);
    // A numeric input mask of a column ("99999.9999": at most five digits before the point and four after);
    // the cell editor refuses other text. The grid reads it through MaskRole.
    static constexpr int MaskRole = Qt::UserRole + 2;
    void setColumnInputMask(int column, const QString &mask);
    // Whole-grid switch: no cell takes input (browsing) whatever the columns say.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // The active row drawn on `active`, every other row on `other` (no colours set: the grid's own).
    void setRowColors(const QColor &active, const QColor &other);
    void clearRowColors();
    // Each row's colour by the window's rule (the boards' palette by importance), over every cell of the row but
    // those of a column with a colour of its own; none from the rule: the row colours above.
    using RowColorRule = std::function<std::optional<QColor>(const CursorModel &model, int row)>;
    void setRowColorRule(RowColorRule rule);
    // The colours of one column's cells and header (none: as without).
    void setColumnColors(int column, std::optional<QColor> cell, std::optional<QColor> header);

    // The cursor's current row (0-based; -1 when none) and moving it.
    int currentRow() const;
    bool setCurrentRow(int row);
    // A field's value at a row, as the cursor holds it.
    QVariant value(int row, const QString &field) const;
    // The text of a cell as the grid shows it.
    QString text(int row, int column) const;
    // Re-reads the row count and every cell.
    void reload();
    // Tells the grid that the current row moved (for the active-row colour).
    void currentRowChanged(int previous);
    // The field a column shows (null for an unbound or computed column).
    const engine::FieldDef *fieldDef(int column) const;
    // The window's check of a changed cell, run once the cursor took the value: a non-empty text (the message, kind
    // letter first) refuses it, and the cell gets its value back (a line whose amount or stock move would not fit).
    void setCellCheck(std::function<QString(int row, int column)> check) { m_check = std::move(check); }
    // The message of a typed figure wider than its field, naming the limit: "銷貨數量 1234567890123 超過欄位寬度
    // N(13,3)" (the caption's blanks removed).
    static QString widthRefusal(const QString &caption, const QString &figure, int width, int decimals);
    // While held, cellEdited and cellRefused are kept back (the grid is committing a cell editor);
    // releaseCellEdits emits what was kept, in order, once the editor is closed.
    void holdCellEdits(bool hold) { m_holdEdits = hold; }
    void releaseCellEdits();

    // One paint of a grid over the model, from its start to its end. A paint only reads: until it ends no row, cursor
    // or file the cells are shown from changes. Meanwhile the cursor is found by its alias once and each column's
    // field once, and a display column may keep what it looked up for a row for the row's other cells of the same
    // paint (paintRound: a number of its own for each paint, 0 outside one). A paint inside another is part of it.
    class Painting
    {
    public:
        explicit Painting(const CursorModel &model);
        ~Painting();
        Painting(const Painting &) = delete;
        Painting &operator=(const Painting &) = delete;

    private:
        const CursorModel &m_model;
        bool m_outer;
    };
    quint64 paintRound() const { return m_paint.round; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // A cell was changed by the user (after the cursor took the value).
    void cellEdited(int row, int column);
    // A typed value was refused and the cell kept its value: a figure wider than its field, or the window's check.
    // `message` is for the clerk, kind letter first.
    void cellRefused(int row, int column, const QString &message);

private:
    int fieldIndex(int column) const;
    bool isCheckColumn(int column) const;
    QVariant rawValue(int row, int fieldIndex) const;
    // Table cursors: the recnos of their rows in order (read at reload).
    void readRecnos();

    engine::DataSession *m_session;
    QString m_alias;
    QList<Column> m_columns;
    QHash<int, QString> m_fixedTexts;
    QHash<int, QStringList> m_choices;
    QHash<int, QString> m_masks;
    bool m_readOnly = false;
    std::optional<QColor> m_activeColor, m_otherColor;
    RowColorRule m_rowRule;
    std::vector<qint64> m_recnos; // table cursors only
    int m_rows = 0;
    bool m_holdEdits = false;
    struct HeldEdit
    {
        int row, column;
        QString refusal; // empty: an edit
    };
    QList<HeldEdit> m_heldEdits;
    std::function<QString(int row, int column)> m_check;
    void cellDone(int row, int column, const QString &refusal);
    // What a paint found once (Painting).
    struct PaintFinds
    {
        quint64 round = 0;
        bool cursorFound = false;
        engine::Cursor *cursor = nullptr;
        std::vector<int> fields; // by column; -2 until found
    };
    mutable PaintFinds m_paint;
};

} // namespace framework
