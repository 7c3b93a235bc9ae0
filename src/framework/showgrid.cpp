/*
 * Runs a pick list: a read-only grid with a tick and a cross, whose outcome goes to the enclosing
 * form set as a mark and a key value before that form set is released. Alias and columns may be
 * set first, since model() builds the grid's model on first need and rebinds it when session or
 * alias changes. The tick, Enter in the first column and a double-click all end in choose(); the
 * cross and Esc end in quit(). Each of these two runs its replaceable handler if one is set,
 * otherwise the base action.
 */
#include "framework/showgrid.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/sgrid.h"
#include "framework/stdforms.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace framework {

showgrid::showgrid(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"showgrid1"_s);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_grid = new sgrid(this);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    // Picture buttons without captions: a tick and a cross.
    m_ok = new scmdbtn(u"√"_s, this);
    m_ok->setObjectName(u"Command1"_s);
    m_quit = new scmdbtn(u"×"_s, this);
    m_quit->setObjectName(u"Command2"_s);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &showgrid::choose);
    connect(m_quit, &QPushButton::clicked, this, &showgrid::quit);
    m_grid->keyHandler = [this](QKeyEvent *e) { return handleKey(e); };
    // Esc leaves the list as its quit button does, wherever the focus is in the panel.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &showgrid::quit);
    // The default window context would also fire with the focus elsewhere in the window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == 1)
            m_grid->activateCell(index.row(), 0);
        if (index.column() <= 1)
            choose();
    });
}

// The session is looked up through the form set on each call, so a changed session is noticed
// here, not only a changed alias.
CursorModel *showgrid::model()
{
    stdforms *f = formSetOf(this);
    engine::DataSession *session = f ? f->session() : nullptr;
    if (!m_model) {
        m_model = new CursorModel(session, m_source, this);
        m_model->setColumns(m_columns);
        m_model->setReadOnly(true);
        m_model->setRowColors(QColor(128, 255, 255), QColor(255, 255, 255));
        m_grid->setCursorModel(m_model);
    } else if (m_model->session() != session || m_model->alias() != m_source) {
        m_model->setSource(session, m_source);
        m_grid->reloadRows();
    }
    return m_model;
}

void showgrid::setRecordSource(const QString &alias)
{
    m_source = alias;
    // Before the model exists the alias is only stored; afterwards model() is called for its
    // rebinding and reload.
    if (m_model)
        model();
}

bool showgrid::showView(engine::DataSession *session, const QString &view)
{
    if (!session)
        return false;
    // A cursor already open under the alias is requeried, so the view is opened just once per
    // session and alias.
    engine::ViewCursor *v = session->viewCursor(m_source);
    if (!v)
        v = session->useView(view, m_source);
    else
        v->requery();
    if (!v)
        return false;
    showFirstRow(v);
    return true;
}

bool showgrid::showCursor(engine::DataSession *session, const QString &alias)
{
    engine::Cursor *c = session ? session->cursor(alias) : nullptr;
    if (!c)
        return false;
    // Reached only once the cursor is found, so a failed call keeps the former source.
    setRecordSource(alias);
    showFirstRow(c);
    return true;
}

void showgrid::showFirstRow(engine::Cursor *cursor)
{
    // The pointer must move before the reload, which puts the active cell on the cursor's current
    // row.
    cursor->first();
    // The grid's reload reads the model again: the model is only made here when there is none yet.
    model();
    m_grid->reloadRows();
}

void showgrid::setColumns(const QList<CursorModel::Column> &columns)
{
    m_columns = columns;
    for (CursorModel::Column &c : m_columns)
        c.editable = false;
    if (m_model)
        m_model->setColumns(m_columns);
}

QString showgrid::keyValue(int row)
{
    CursorModel *m = model();
    if (m->columns().isEmpty())
        return QString();
    if (row < 0) {
        // No row (an empty list, or past the last row): a blank code of the key's width.
        engine::Cursor *c = m->cursor();
        const engine::FieldDef *f = c ? c->field(m->columns().first().field) : nullptr;
        // A Char key of width 6 gives six spaces; other types give an empty string.
        return f && f->type == engine::FieldType::Char ? QString(f->width, u' ') : QString();
    }
    const QVariant v = m->value(row, m->columns().first().field);
    if (v.userType() == QMetaType::QString)
        return v.toString();
    return m->text(row, 0);
}

void showgrid::chooseFromColumn(int from)
{
    // A negative column adds no connection. Each other call adds one more, so a second call would
    // make one double-click choose twice.
    if (from < 0)
        return;
    // Columns 1 and 2 choose already.
    from = std::max(from, 2);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this, from](const QModelIndex &at) {
        if (at.column() >= from) {
            m_grid->activateCell(at.row(), 0);
            choose();
        }
    });
}

void showgrid::choose()
{
    if (chooseHandler)
        chooseHandler();
    else
        baseChoose();
}

void showgrid::quit()
{
    if (quitHandler)
        quitHandler();
    else
        baseQuit();
}

void showgrid::baseChoose()
{
    stdforms *f = formSetOf(this);
    if (!f)
        return;
    // The row that holds the active cell, wherever the focus is.
    const int row = m_grid->activeRow() >= 0 ? m_grid->activeRow() : model()->currentRow();
    f->setPshowmark(true);
    f->setPkeyvalue(keyValue(row));
    f->release();
}

void showgrid::baseQuit()
{
    stdforms *f = formSetOf(this);
    if (!f)
        return;
    // The false mark tells quitting apart from choosing in an empty list, which sets the mark with
    // a blank key.
    f->setPshowmark(false);
    f->setPkeyvalue(u"NOSHOW"_s);
    f->release();
}

bool showgrid::handleKey(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (m_grid->activeColumn() == 0) {
        choose();
        return true;
    }
    // Enter elsewhere moves to the next cell (from the last column to the next row).
    const int row = m_grid->activeRow(), column = m_grid->activeColumn();
    if (row < 0 || column < 0)
        return false;
    // With three columns, Enter at (2,1) goes to (2,2), and from there to (3,0).
    if (column + 1 < model()->columnCount())
        m_grid->activateCell(row, column + 1);
    else
        m_grid->activateCell(row + 1, 0);
    return true;
}

} // namespace framework
