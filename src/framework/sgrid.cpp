#include "framework/sgrid.h"

#include "engine/big5.h"
#include "engine/catalogue.h"
#include "framework/boxmasks.h"
#include "framework/cellpictures.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/inputgate.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyledItemDelegate>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

// The mask of a numeric field without one of its own: its width and decimals, as the entry boxes build it.
QString fieldMask(const engine::FieldDef &f)
{
    if (f.type == engine::FieldType::Integer)
        return u"9999999999"_s;
    return runtime::getimk(f.width, QString::number(f.decimals));
}

// Whether a view draws the same in an inactive window as in an active one: its palette's colours are the same in both
// groups, and the style draws the view's cells, lines and header sections from those colours alone (Fusion does, under
// the program's picture-copying proxy or not: the window's activation only picks the colour group; a native style may
// draw an inactive window's selection otherwise, and a style sheet's rules may differ by activation).
bool looksAlikeInactive(const QWidget *view)
{
    const QStyle *style = view->style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0 &&
           view->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

// The toolkit's item view repaints its whole viewport (cells or header sections) when its window is activated or
// deactivated, for the selection's colours; a view that looks alike either way skips that repaint, and everything
// else of the event goes on as before (the viewport's own handling passes it to any cell editor).
bool activationRepaintsNothing(const QAbstractItemView *view, const QEvent *event)
{
    return (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) &&
           looksAlikeInactive(view->viewport());
}

// A header of the grid, left unrepainted by its window's activation where that changes nothing of its look.
class GridHeader : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;

protected:
    bool viewportEvent(QEvent *event) override
    {
        return activationRepaintsNothing(this, event) ? QAbstractScrollArea::viewportEvent(event)
                                                      : QHeaderView::viewportEvent(event);
    }
};

// The record-mark column, as wide as the grid makes it. Its size hint is not measured from the rows' sections: the
// toolkit measures the first and last hundred of them after every reload and every move of the mark, for a width the
// grid fixes anyway.
class RecordMarkHeader : public GridHeader
{
public:
    explicit RecordMarkHeader(QWidget *parent) : GridHeader(Qt::Vertical, parent)
    {
        // As the table view makes its own vertical header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    QSize sizeHint() const override { return {minimumWidth(), defaultSectionSize()}; }
};

// The column header. The toolkit measures its size hint (its height sets the grid's top margin) from the contents of
// every section again after each reload, about a quarter of a million instructions a document grid, though a reload
// leaves the captions as they were. The measure is kept with what it is taken from (the style, the screen's and the
// header's resolution, the font, the sort mark, the alignment, the elision, and each section's hiding and header
// data) and taken again whenever any of it differs. A section with an icon, and a header under a style
// sheet, are measured every time.
class ColumnHeader : public GridHeader
{
public:
    explicit ColumnHeader(QWidget *parent) : GridHeader(Qt::Horizontal, parent)
    {
        // As the table view makes its own horizontal header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    QSize sizeHint() const override
    {
        QVariantList from = measuredFrom();
        if (!from.isEmpty() && from == m_from)
            return m_hint;
        // The toolkit's answer now (it keeps its own measure until a reload or a section is added, so it may be one
        // from before a change such as the sort mark shown); what is kept is measured afresh, as the toolkit measures
        // it after a reload.
        const QSize now = QHeaderView::sizeHint();
        m_hint = measured();
        m_from = std::move(from);
        return now;
    }

private:
    // The largest size of the sections' contents over the first hundred shown sections and the last hundred, as the
    // toolkit measures its header.
    QSize measured() const
    {
        QSize most(0, 0);
        int first = 0;
        for (int shown = 0; shown < 100 && first < count(); ++first)
            if (!isSectionHidden(first)) {
                ++shown;
                most = most.expandedTo(sectionSizeFromContents(first));
            }
        for (int last = count() - 1, shown = 0; last >= qMax(first, count() - 100) && shown < 100; --last)
            if (!isSectionHidden(last)) {
                ++shown;
                most = most.expandedTo(sectionSizeFromContents(last));
            }
        return most;
    }

    QVariantList measuredFrom() const
    {
        const QAbstractItemModel *m = model();
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!m || !screen || qstrcmp(style()->metaObject()->className(), "QStyleSheetStyle") == 0)
            return {};
        QVariantList from{quintptr(m),
                          quintptr(style()),
                          quintptr(screen),
                          screen->logicalDotsPerInchY(),
                          logicalDpiY(),
                          devicePixelRatio(),
                          font(),
                          isSortIndicatorShown(),
                          int(defaultAlignment()),
                          int(textElideMode()),
                          isRightToLeft(),
                          isEnabled(),
                          count()};
        for (int section = 0; section < count(); ++section) {
            if (m->headerData(section, Qt::Horizontal, Qt::DecorationRole).isValid())
                return {};
            from << isSectionHidden(section);
            for (int role : {Qt::DisplayRole, Qt::FontRole, Qt::SizeHintRole, Qt::TextAlignmentRole})
                from << m->headerData(section, Qt::Horizontal, role);
        }
        return from;
    }

    mutable QSize m_hint;
    mutable QVariantList m_from;
};

} // namespace

// Cell editors carry the function-key map and the field's limits, and the keys that leave a cell go to the
// grid before the toolkit's own handling (which would commit the cell a second time, later).
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(sgrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = nullptr;
        if (const QVariant choices = index.data(CursorModel::ChoicesRole); choices.isValid()) {
            auto *combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->addItems(choices.toStringList());
            editor = combo;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        QLineEdit *line = qobject_cast<QLineEdit *>(editor);
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            line = combo->lineEdit();
        if (line)
            limit(line, index);
        if (editor) {
            new InputGate(editor, InputGate::FunctionKeys);
            m_grid->m_editor = editor;
        }
        return editor;
    }

    // A check cell ticks by a click anywhere in it, as by Space: the toolkit takes only a click on its small box,
    // which a clerk clicking the middle of a narrow cell misses. The press still moves the active cell there.
    // Each cell is copied from its picture, drawn once for its text, size, state and colours (CellPictures).
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        m_pictures.paint(painter, option, item, option.widget);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (event->type() == QEvent::MouseButtonRelease && (model->flags(index) & Qt::ItemIsUserCheckable) &&
            (model->flags(index) & Qt::ItemIsEnabled)) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
                const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            if (auto *editor = qobject_cast<QWidget *>(object); editor && editor == m_grid->m_editor)
                if (m_grid->editorKey(editor, static_cast<QKeyEvent *>(event)))
                    return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // An impossible date (30 February, month 13) is not taken: the grid says so and keeps the cell once the
        // editor has closed, as a date box keeps the focus.
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && isDateCell(index) && !dateTextOk(line->text())) {
            m_grid->m_refusedDate = index;
            m_grid->m_refusedDateText = line->text();
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        // A number shown with more decimals than its mask takes ("0.000" under a mask of whole numbers) starts
        // the editor without those trailing zeros: a line editor stops checking typed keys once its text is
        // out of its mask.
        auto *line = qobject_cast<QLineEdit *>(editor);
        const QString mask = numericMask(index);
        if (!line || mask.isEmpty())
            return;
        const qsizetype point = mask.indexOf(u'.');
        const qsizetype decimals = point < 0 ? 0 : mask.size() - point - 1;
        QString text = line->text().trimmed();
        if (const qsizetype at = text.indexOf(u'.'); at >= 0) {
            while (text.size() - at - 1 > decimals && text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        line->setText(text);
    }

private:
    static const engine::FieldDef *field(const QModelIndex &index)
    {
        const auto *model = qobject_cast<const CursorModel *>(index.model());
        return model ? model->fieldDef(index.column()) : nullptr;
    }
    // The column's numeric mask, else the one of its numeric field; empty for other cells.
    static QString numericMask(const QModelIndex &index)
    {
        const QString mask = index.data(CursorModel::MaskRole).toString();
        const engine::FieldDef *f = field(index);
        if (mask.isEmpty() && f && (f->type == engine::FieldType::Numeric || f->type == engine::FieldType::Integer))
            return fieldMask(*f);
        return mask;
    }
    static bool isDateCell(const QModelIndex &index)
    {
        const engine::FieldDef *f = field(index);
        return f && f->type == engine::FieldType::Date;
    }
    // A cell takes only what its field can hold: the numeric mask, a date cell the date format's mask as a date
    // box does, else a text field's own width.
    static void limit(QLineEdit *line, const QModelIndex &index)
    {
        const engine::FieldDef *f = field(index);
        if (const QString mask = numericMask(index); !mask.isEmpty())
            setNumericMask(line, mask);
        else if (isDateCell(index))
            line->setInputMask(dateInputMask());
        else if (f && f->type == engine::FieldType::Char && f->width > 0)
            limitWidth(line, f->width);
    }

    sgrid *m_grid;
    CellPictures m_pictures;
};

sgrid::sgrid(QWidget *parent) : QTableView(parent)
{
    setObjectName(u"Grid1"_s);
    setVerticalHeader(new RecordMarkHeader(this));
    setHorizontalHeader(new ColumnHeader(this));
    horizontalHeader()->setFixedHeight(25);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(25);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(14); // the record mark
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setItemDelegate(new GridDelegate(this));
    setGridStyle(Qt::NoPen); // the lines are the grid's own (paintGridLines)
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    new InputGate(this, InputGate::FunctionKeys);
}

void sgrid::setCursorModel(CursorModel *model)
{
    m_model = model;
    setModel(model);
    // The widths the window gave its columns, again after every change of the columns.
    auto widths = [this] {
        for (int i = 0; m_model && i < m_model->columns().size(); ++i)
            if (m_model->columns().at(i).width > 0)
                setColumnWidth(i, m_model->columns().at(i).width);
    };
    connect(model, &QAbstractItemModel::modelReset, this, widths);
    // A reload by the window's code keeps the active cell where the cursor stands, in the same column.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_resetColumn = qMax(0, activeColumn());
        holdHeaderRepaint();
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        const int row = m_model ? m_model->currentRow() : -1;
        if (row < 0 || m_model->columnCount() == 0)
            return;
        QScopedValueRollback syncing(m_syncing, true);
        setCurrentIndex(m_model->index(row, qMin(m_resetColumn, m_model->columnCount() - 1)));
    });
    widths();
    // A refused value is told once the editor is closed, and the clerk stays on the cell to type it again.
    connect(model, &CursorModel::cellRefused, this, [this](int row, int column, const QString &message) {
        runtime::msgbox(message);
        keepCell(row, column);
    });
    reloadRows();
}

int sgrid::activeRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int sgrid::activeColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void sgrid::activateCell(int row, int column)
{
    if (!m_model || m_model->rowCount() == 0 || m_model->columnCount() == 0)
        return;
    row = qBound(0, row, m_model->rowCount() - 1);
    column = qBound(0, column, m_model->columnCount() - 1);
    setCurrentIndex(m_model->index(row, column));
}

void sgrid::reloadRows()
{
    if (!m_model)
        return;
    const int column = qMax(0, activeColumn());
    m_syncing = true;
    m_model->reload();
    const int row = m_model->currentRow();
    if (row >= 0 && m_model->columnCount() > 0)
        setCurrentIndex(m_model->index(row, qMin(column, m_model->columnCount() - 1)));
    m_syncing = false;
}

void sgrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!m_model || !current.isValid())
        return;
    if (!m_syncing) {
        const int before = m_model->currentRow();
        if (before != current.row())
            m_model->setCurrentRow(current.row());
    }
    viewport()->update();
    verticalHeader()->viewport()->update();
    // A reload puts the cell back where the cursor stands: no move of the user's.
    if (!m_syncing)
        Q_EMIT afterRowColChange(current.row(), current.column());
}

bool sgrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A click on the active cell opens its editor only once the double-click time has passed (a double click may
    // mean something of its own, the goods search), and the toolkit drops every key typed meanwhile: the clerk who
    // clicks the cell and types at once would lose the first characters of the code. Such a key opens the editor
    // at once and goes into it, the wait given up (a double click is the toolkit's one way to give it up).
    if (trigger == SelectedClicked) {
        m_clickEditWaits = QTableView::edit(index, trigger, event);
        return m_clickEditWaits;
    }
    const bool waiting = std::exchange(m_clickEditWaits, false);
    if (trigger == AnyKeyPressed && waiting && (editTriggers() & AnyKeyPressed) && event &&
        event->type() == QEvent::KeyPress && QTableView::edit(index, DoubleClicked, nullptr)) {
        if (QWidget *editor = m_editor)
            QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, event);
        return true;
    }
    return QTableView::edit(index, trigger, event);
}

bool sgrid::runKeyHandlers(QKeyEvent *event)
{
    return (keyHandler && keyHandler(event)) || (panelKeyHandler && panelKeyHandler(event));
}

void sgrid::keyPressEvent(QKeyEvent *event)
{
    if (runKeyHandlers(event))
        return;
    QTableView::keyPressEvent(event);
}

bool sgrid::editorKey(QWidget *editor, QKeyEvent *key)
{
    // The keys that leave a cell: the value goes in and its handlers run, then the move (unless refused).
    // The arrows stay the editor's own (a drop-down list) in grids without key handlers. F3 and F4 are the
    // function-key map's: the toolbar's save commits the open cell before it saves. The key is taken here
    // whole, because a handler's message box may end the closed editor before this returns.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    const bool arrow = (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && (keyHandler || panelKeyHandler);
    if (!enter && !tab && !arrow)
        return false;
    m_kept = false;
    finishEdit(editor);
    if (m_kept) {
        m_kept = false;
        return true;
    }
    if (!runKeyHandlers(key))
        QTableView::keyPressEvent(key);
    return true;
}

void sgrid::finishEdit(QWidget *editor)
{
    // Closing an editor that has the focus gives it back to the grid.
    if (editor && editor == m_editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    runHeldEdits();
}

void sgrid::commitOpenEditor()
{
    // An editor the view already let go (a reset, its row removed) is hidden until it is deleted.
    finishEdit(m_editor && !m_editor->isHidden() ? m_editor.data() : nullptr);
}

void sgrid::keepCell(int row, int column)
{
    m_kept = true;
    activateCell(row, column);
    setFocus(Qt::OtherFocusReason);
}

void sgrid::commitData(QWidget *editor)
{
    // Only the editor the grid has open, once at a time: a late or second commit of a closed editor is void.
    if (!editor || editor != m_editor || m_committing)
        return;
    QScopedValueRollback committing(m_committing, true);
    if (m_model)
        m_model->holdCellEdits(true);
    QTableView::commitData(editor);
    if (m_model)
        m_model->holdCellEdits(false);
    // When the toolkit commits (the editor lost the focus), the handlers run once it has closed the editor.
    QMetaObject::invokeMethod(this, &sgrid::runHeldEdits, Qt::QueuedConnection);
}

void sgrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!editor || editor != m_editor || m_closing)
        return;
    QScopedValueRollback closing(m_closing, true);
    m_editor = nullptr;
    QTableView::closeEditor(editor, hint);
}

void sgrid::runHeldEdits()
{
    if (!m_model || m_committing)
        return;
    m_model->releaseCellEdits();
    if (const QPersistentModelIndex refused = std::exchange(m_refusedDate, {}); refused.isValid()) {
        checkDateText(m_refusedDateText);
        keepCell(refused.row(), refused.column());
    }
}

void sgrid::paintEvent(QPaintEvent *event)
{
    {
        std::optional<CursorModel::Painting> painting;
        if (m_model)
            painting.emplace(*m_model);
        QTableView::paintEvent(event);
    }
    if (showGrid() && gridStyle() == Qt::NoPen)
        paintGridLines(event->region());
}

void sgrid::paintGridLines(const QRegion &region)
{
    // The toolkit's table paint, for each rectangle of the region: clipped to the cells' area, a line under every
    // shown row from the rectangle's top row to its bottom one, across the rectangle, and one after every shown
    // column from its left column to its right one, down the rectangle (before the column in a right-to-left grid);
    // with a header hidden, where the style asks for it, the line over the top row and the one at the left column.
    const QHeaderView *rows = verticalHeader();
    const QHeaderView *columns = horizontalHeader();
    if (columns->count() == 0 || rows->count() == 0 || !itemDelegate())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool edgeLines = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    const bool rightToLeft = isRightToLeft();
    const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    QPainter painter(viewport());
    for (QRect dirty : region) {
        dirty.setBottom(qMin(dirty.bottom(), lastY));
        if (rightToLeft)
            dirty.setLeft(qMax(dirty.left(), viewport()->width() - lastX));
        else
            dirty.setRight(qMin(dirty.right(), lastX));
        if (!dirty.isValid())
            continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        int top = 0;
        if (alternatingRowColors() && rows->sectionsHidden()) {
            // The toolkit starts such a grid's rows at the first one its offset does not pass.
            for (int y = 0; (y += rows->sectionSize(top)) <= rows->offset() && top < bottom; ++top) {
            }
        } else {
            top = rows->visualIndexAt(dirty.top());
        }
        if (top == -1 || top > bottom)
            continue;
        while (rows->isSectionHidden(rows->logicalIndex(bottom)))
            --bottom;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (!rows->isSectionHidden(row))
                painter.fillRect(QRect(dirty.left(), rowViewportPosition(row) + rowHeight(row) - 1, dirty.width(), 1),
                                 color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const int x = columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
            painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
        }
        if (edgeLines && columns->isHidden()) {
            const int row = rows->logicalIndex(top);
            if (!rows->isSectionHidden(row) && rowViewportPosition(row) == dirty.top())
                painter.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), color);
        }
        if (edgeLines && rows->isHidden()) {
            const int column = columns->logicalIndex(left);
            if (!columns->isSectionHidden(column)) {
                const int x = columnViewportPosition(column) + (rightToLeft ? columnWidth(left) - 1 : 0);
                if (x == (rightToLeft ? dirty.right() : dirty.left()))
                    painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
            }
        }
    }
}

QVariantList sgrid::headerLook() const
{
    const QHeaderView *h = horizontalHeader();
    if (!h->isVisible() || h->viewport()->underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton ||
        h->highlightSections() || !h->model())
        return {};
    QVariantList look{h->viewport()->size(),
                      h->offset(),
                      h->count(),
                      h->length(),
                      h->isEnabled(),
                      h->isActiveWindow(),
                      h->palette().cacheKey(),
                      h->font(),
                      quintptr(h->style()),
                      quintptr(h->model()),
                      h->isSortIndicatorShown(),
                      h->sortIndicatorSection(),
                      int(h->sortIndicatorOrder()),
                      int(h->defaultAlignment()),
                      int(h->textElideMode()),
                      h->isRightToLeft(),
                      h->sectionsClickable()};
    for (int v = 0; v < h->count(); ++v) {
        const int section = h->logicalIndex(v);
        look << section << h->isSectionHidden(section) << h->sectionViewportPosition(section)
             << h->sectionSize(section);
        if (h->model()->headerData(section, Qt::Horizontal, Qt::DecorationRole).isValid())
            return {};
        for (int role : {Qt::DisplayRole, Qt::TextAlignmentRole, Qt::FontRole, Qt::ForegroundRole, Qt::BackgroundRole})
            look << h->model()->headerData(section, Qt::Horizontal, role);
    }
    return look;
}

void sgrid::holdHeaderRepaint()
{
    QHeaderView *h = horizontalHeader();
    if (m_headerHeld || !h->viewport()->updatesEnabled())
        return;
    m_heldHeaderLook = headerLook();
    if (m_heldHeaderLook.isEmpty())
        return;
    m_headerHeld = true;
    h->viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
    // After the work that reloads (a press may reload a grid more than once), before the window's paint, which the
    // toolkit asks for at a lower priority.
    QMetaObject::invokeMethod(this, &sgrid::releaseHeaderRepaint, Qt::QueuedConnection);
}

void sgrid::releaseHeaderRepaint()
{
    if (!std::exchange(m_headerHeld, false))
        return;
    QHeaderView *h = horizontalHeader();
    h->viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
    const QVariantList look = headerLook();
    if (look.isEmpty() || look != m_heldHeaderLook)
        h->viewport()->update();
}

bool sgrid::viewportEvent(QEvent *event)
{
    return activationRepaintsNothing(this, event) ? QAbstractScrollArea::viewportEvent(event)
                                                  : QTableView::viewportEvent(event);
}

bool sgrid::event(QEvent *event)
{
    if (event->type() == formRefreshEventType())
        reloadRows();
    return QTableView::event(event);
}

} // namespace framework
