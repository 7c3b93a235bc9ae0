#include "framework/xbrowse.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/sgrid.h"
#include "framework/stdforms.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

xbrowse::xbrowse(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"xbrowse1"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new sgrid(this);
    m_grid->setObjectName(u"grid1"_s);
    m_grid->setShowGrid(true);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QVBoxLayout;
    const std::pair<QString, QString> tips[3] = {
        {u"插入一行"_s, u"Insert a row"_s}, {u"刪除一行"_s, u"Delete a row"_s}, {u"覆製一行"_s, u"Copy a row"_s}};
    const QString marks[3] = {u"+"_s, u"-"_s, u"="_s};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new scmdbtn(marks[i], this);
        m_buttons[i]->setObjectName(u"Scmdbtn%1"_s.arg(i + 1));
        m_buttons[i]->setToolTip(runtime::libraryText(tips[i].first, tips[i].second));
        m_buttons[i]->setFixedWidth(28);
        buttons->addWidget(m_buttons[i]);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_buttons[0], &QPushButton::clicked, this, [this] {
        if (rowButtonsWork())
            insertRow();
    });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] {
        if (rowButtonsWork())
            deleteRow();
    });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] {
        if (rowButtonsWork())
            copyRow();
    });
    m_grid->installEventFilter(this);
    m_grid->panelKeyHandler = [this](QKeyEvent *e) { return handleKey(e); };
    connect(m_grid, &sgrid::afterRowColChange, this, [this](int row, int column) {
        pactiverow = row + 1;
        pactivecol = column + 1;
        engine::ViewCursor *v = view();
        pnowrecno = v ? v->recno() : 0;
    });
}

CursorModel *xbrowse::model()
{
    stdforms *f = formSetOf(this);
    engine::DataSession *session = f ? f->session() : nullptr;
    if (!m_model) {
        m_model = new CursorModel(session, m_pbrowselect, this);
        m_model->setColumns(m_columns);
        m_grid->setCursorModel(m_model);
        applyMask();
        applyState(condflagOf(this));
        // A change of state while the grid has the focus counts as entering it again; otherwise the grid
        // only stops (or starts) taking input, and grows when it is next entered.
        if (f)
            connect(f, &stdforms::pcondflagChanged, this, [this](int condflag) {
                if (m_grid->hasFocus()) {
                    when();
                } else {
                    applyState(condflag);
                }
            });
    } else if (m_model->session() != session) {
        m_model->setSource(session, m_pbrowselect);
    }
    return m_model;
}

void xbrowse::setPbrowselect(const QString &alias)
{
    m_pbrowselect = alias;
    if (m_model)
        m_model->setSource(m_model->session(), alias);
}

void xbrowse::setPbrowmark(const QString &mask)
{
    m_pbrowmark = mask;
    applyMask();
}

void xbrowse::setColumns(const QList<CursorModel::Column> &columns)
{
    m_columns = columns;
    if (m_model)
        m_model->setColumns(columns);
    applyMask();
}

void xbrowse::applyMask()
{
    if (!m_model)
        return;
    for (int n = 0; n < m_model->columnCount(); ++n)
        m_model->setColumnEditable(n, n >= m_pbrowmark.size() || m_pbrowmark.at(n) != u'0');
}

engine::ViewCursor *xbrowse::view() const
{
    stdforms *f = formSetOf(this);
    if (!f || !f->session())
        return nullptr;
    return f->session()->viewCursor(m_pbrowselect.trimmed());
}

QString xbrowse::lineNumberField() const
{
    engine::ViewCursor *v = view();
    if (!v)
        return QString();
    for (const QString &name : {u"line_no"_s, u"no"_s})
        if (const engine::FieldDef *f = v->field(name);
            f && (f->type == engine::FieldType::Numeric || f->type == engine::FieldType::Integer))
            return f->name;
    return QString();
}

void xbrowse::applyState(int condflag)
{
    m_allowAdd = acceptsInput(condflag);
    if (m_model)
        m_model->setReadOnly(!m_allowAdd);
    // The row buttons take the focus, and so can be pressed, only while the window adds or edits.
    for (scmdbtn *b : m_buttons)
        b->setEnabled(m_allowAdd);
}

bool xbrowse::rowButtonsWork() const
{
    return acceptsInput(condflagOf(this));
}

void xbrowse::when()
{
    enterGrid(false, false);
}

void xbrowse::enterGrid(bool landOnEntry, bool byClick)
{
    model();
    engine::ViewCursor *v = view();
    if (acceptsInput(condflagOf(this))) {
        if (v) {
            v->first();
            if (v->rowCount() == 0)
                v->appendRow();
        }
        applyMask();
    }
    applyState(condflagOf(this));
    const int row = pactiverow - 1;
    int column = pactivecol - 1;
    // The clerk entering the grid to type starts where the walk goes: never on a cell that takes nothing, nor on
    // the line number left of the goods code, where a typed code would be lost; on a line without its goods code
    // (the first line of a new document, whatever cell the document before was left on) at the goods code.
    if (landOnEntry && m_allowAdd && (!takesInput(column) || column < entryColumn() || entryCellEmpty(row)))
        column = entryColumn();
    // Entering by a click: the press that gave the focus is placed after this, on the cell under the pointer, so the
    // grid ends scrolled as the clerk saw it (the reload, the remembered cell and the window's handlers of the move
    // scroll it, and the click would land on another line).
    const QPoint scrolled(m_grid->horizontalScrollBar()->value(), m_grid->verticalScrollBar()->value());
    m_grid->reloadRows();
    m_grid->activateCell(row, column);
    // Entering the grid enters its active cell.
    if (m_grid->activeRow() >= 0)
        Q_EMIT m_grid->afterRowColChange(m_grid->activeRow(), m_grid->activeColumn());
    if (byClick) {
        m_grid->horizontalScrollBar()->setValue(scrolled.x());
        m_grid->verticalScrollBar()->setValue(scrolled.y());
    }
}

int xbrowse::entryColumn() const
{
    if (!m_model)
        return 0;
    int first = -1;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!takesInput(c))
            continue;
        if (m_model->columns().at(c).field.compare(u"goodno"_s, Qt::CaseInsensitive) == 0)
            return c;
        if (first < 0)
            first = c;
    }
    return qMax(0, first);
}

bool xbrowse::entryCellEmpty(int row) const
{
    if (!m_model || m_model->rowCount() == 0)
        return true;
    const int at = qBound(0, row, m_model->rowCount() - 1);
    return m_model->data(m_model->index(at, entryColumn()), Qt::EditRole).toString().trimmed().isEmpty();
}

bool xbrowse::takesInput(int column) const
{
    if (!m_model || column < 0 || column >= m_model->columnCount() || m_grid->isColumnHidden(column))
        return false;
    // Whether a column takes input does not depend on the row; a grid without rows asks its first one alike.
    const Qt::ItemFlags f = m_model->flags(m_model->index(qMax(0, m_grid->activeRow()), column));
    return m_model->rowCount() == 0 ? m_allowAdd && m_model->columns().at(column).editable
                                    : bool(f & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
}

std::pair<int, int> xbrowse::nextCell(int row, int column) const
{
    const int columns = m_model ? m_model->columnCount() : 0;
    if (m_allowAdd) {
        for (int c = column + 1; c < columns; ++c)
            if (takesInput(c))
                return {row, c};
        return {row + 1, entryColumn()};
    }
    // Browsing: every shown column in turn.
    for (int c = column + 1; c < columns; ++c)
        if (!m_grid->isColumnHidden(c))
            return {row, c};
    for (int c = 0; c < columns; ++c)
        if (!m_grid->isColumnHidden(c))
            return {row + 1, c};
    return {row + 1, 0};
}

void xbrowse::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // The rows are on screen from the window's opening, before the grid is first entered.
    model();
    m_grid->reloadRows();
}

bool xbrowse::eventFilter(QObject *watched, QEvent *event)
{
    // Focus coming back from the grid's own cell editor is no entry into the grid.
    // The grid taking the focus back when its window is active again is no entry either: it stays on its cell.
    if (watched == m_grid && event->type() == QEvent::FocusIn && !m_grid->closingEditor()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        enterGrid(reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason,
                  reason == Qt::MouseFocusReason);
    }
    return QFrame::eventFilter(watched, event);
}

bool xbrowse::handleKey(QKeyEvent *event)
{
    CursorModel *m = model();
    const int row = m_grid->activeRow();
    const int column = m_grid->activeColumn();
    const int rows = m->rowCount();
    // A move of the walk; a new row below the last while the grid grows.
    auto walk = [this, m, rows](int fromRow, int fromColumn) {
        const auto [toRow, toColumn] = nextCell(fromRow, fromColumn);
        if (toRow < rows) {
            m_grid->activateCell(toRow, toColumn);
        } else if (m_allowAdd) {
            appendRow();
            m_grid->activateCell(m->rowCount() - 1, toColumn);
        }
    };
    switch (event->key()) {
    case Qt::Key_Down:
        if (m_allowAdd && row == rows - 1 && event->modifiers() == Qt::NoModifier) {
            appendRow();
            m_grid->activateCell(m->rowCount() - 1, qMax(0, column));
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (row >= 0)
            walk(row, column);
        return true;
    }
    default: {
        // A key typed on a cell that takes nothing (the goods name, the unit, an amount) goes into the next cell
        // of the walk: the grid's own handling then opens that cell's editor with it.
        const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!typed || !m_allowAdd || row < 0 || takesInput(column))
            return false;
        walk(row, column);
        return false;
    }
    }
}

bool xbrowse::appendRow()
{
    engine::ViewCursor *v = view();
    if (!v)
        return false;
    v->appendRow();
    m_grid->reloadRows();
    Q_EMIT rowsChanged();
    return true;
}

xbrowse::Rows xbrowse::captureRows() const
{
    Rows rows;
    engine::ViewCursor *v = view();
    if (!v)
        return rows;
    for (bool more = v->first(); more; more = v->next()) {
        std::vector<QVariant> values;
        values.reserve(v->fields().size());
        for (size_t f = 0; f < v->fields().size(); ++f)
            values.push_back(v->value(int(f)));
        rows.push_back(std::move(values));
    }
    return rows;
}

void xbrowse::rebuild(Rows rows, bool renumber)
{
    engine::ViewCursor *v = view();
    if (!v)
        return;
    const int number = renumber ? v->fieldIndex(lineNumberField()) : -1;
    for (bool more = v->first(); more; more = v->next())
        v->deleteRow();
    for (size_t i = 0; i < rows.size(); ++i) {
        v->appendRow();
        for (size_t f = 0; f < rows[i].size(); ++f)
            v->setValue(int(f), rows[i][f]);
        if (number >= 0)
            v->setValue(number, qint64(i + 1));
    }
}

void xbrowse::renumberAll()
{
    engine::ViewCursor *v = view();
    const int number = v ? v->fieldIndex(lineNumberField()) : -1;
    if (number < 0)
        return;
    qint64 n = 0;
    for (bool more = v->first(); more; more = v->next())
        v->setValue(number, ++n);
}

void xbrowse::afterRowOperation(int position)
{
    // The focus first: entering the grid runs its When, which would otherwise put back the cell it remembers.
    const QString path = pbrowcolname.trimmed();
    const int column = path.isEmpty() ? 1 : qMax(1, path.right(1).toInt());
    m_grid->setFocus(Qt::OtherFocusReason);
    if (engine::ViewCursor *v = view(); v && !v->goPosition(position))
        v->last();
    m_grid->reloadRows();
    const int row = model()->currentRow();
    m_grid->activateCell(row < 0 ? 0 : row, column - 1);
    Q_EMIT rowsChanged();
}

bool xbrowse::insertRow()
{
    engine::ViewCursor *v = view();
    // An empty list gets its first line, as entering the grid would give it.
    if (v && v->rowCount() == 0 && rowButtonsWork()) {
        v->appendRow();
        afterRowOperation(0);
        return true;
    }
    if (!v || v->eof() || v->rowCount() == 0)
        return false;
    const int p = v->position() + 1;
    Rows rows = captureRows();
    std::vector<QVariant> blank;
    for (const engine::FieldDef &f : v->fields())
        blank.push_back(engine::emptyValue(f));
    rows.insert(rows.begin() + qMin<qsizetype>(p, qsizetype(rows.size())), std::move(blank));
    rebuild(std::move(rows), true);
    afterRowOperation(p); // the blank row
    return true;
}

bool xbrowse::deleteRow()
{
    engine::ViewCursor *v = view();
    if (!v || v->eof() || v->rowCount() == 0)
        return false;
    const int p = v->position() + 1;
    v->deleteRow();
    Rows rows = captureRows();
    rebuild(std::move(rows), runtime::getmark(26, 1) == u"0"_s);
    afterRowOperation(qMax(0, p - 2));
    return true;
}

bool xbrowse::copyRow()
{
    engine::ViewCursor *v = view();
    if (!v || v->eof() || v->rowCount() == 0)
        return false;
    std::vector<QVariant> values;
    for (size_t f = 0; f < v->fields().size(); ++f)
        values.push_back(v->value(int(f)));
    v->appendRow();
    for (size_t f = 0; f < values.size(); ++f)
        v->setValue(int(f), values[f]);
    renumberAll();
    afterRowOperation(v->rowCount() - 1); // the copy
    return true;
}

} // namespace framework
