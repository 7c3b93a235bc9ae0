#include "framework/sgrid.h"

#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/inputgate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace framework {

QValidator *numericMaskValidator(const QString &mask, QObject *parent)
{
    const qsizetype point = mask.indexOf(u'.');
    const qsizetype whole = point < 0 ? mask.size() : point;
    const qsizetype decimals = point < 0 ? 0 : mask.size() - point - 1;
    QString pattern = u"\\s*[-+]?\\d{0,%1}"_s.arg(whole);
    if (decimals > 0)
        pattern += u"(\\.\\d{0,%1})?"_s.arg(decimals);
    return new QRegularExpressionValidator(QRegularExpression(pattern + u"\\s*"_s), parent);
}

namespace {

// Cell editors carry the function-key map and report their keys to the grid first.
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
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            if (const QString mask = index.data(CursorModel::MaskRole).toString(); !mask.isEmpty())
                line->setValidator(numericMaskValidator(mask, line));
        if (editor) {
            new InputGate(editor, InputGate::FunctionKeys);
            editor->installEventFilter(m_grid);
        }
        return editor;
    }

private:
    sgrid *m_grid;
};

} // namespace

sgrid::sgrid(QWidget *parent) : QTableView(parent)
{
    setObjectName(u"Grid1"_s);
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
    widths();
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

void sgrid::keyPressEvent(QKeyEvent *event)
{
    if (keyHandler && keyHandler(event))
        return;
    QTableView::keyPressEvent(event);
}

bool sgrid::eventFilter(QObject *watched, QEvent *event)
{
    // F3 / F4 in a cell editor press the toolbar's save or undo after this key: what was typed into the cell
    // goes into the row first, so the save stores it (and undo has it to throw away).
    if (event->type() == QEvent::KeyPress && watched != this) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_F3 || key->key() == Qt::Key_F4) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            if (auto *editor = qobject_cast<QWidget *>(watched))
                commitData(editor);
    }
    // Keys of a cell editor: the grid's handler first (it commits the edit before it moves).
    if (event->type() == QEvent::KeyPress && watched != this && keyHandler) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (auto *editor = qobject_cast<QWidget *>(watched);
            editor && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down ||
                       key->key() == Qt::Key_Up)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            setFocus(Qt::OtherFocusReason);
            if (!keyHandler(key))
                QTableView::keyPressEvent(key);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

bool sgrid::event(QEvent *event)
{
    if (event->type() == formRefreshEventType())
        reloadRows();
    return QTableView::event(event);
}

} // namespace framework
