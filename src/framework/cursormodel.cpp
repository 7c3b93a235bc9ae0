#include "framework/cursormodel.h"

#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/value.h"
#include "runtime/dates.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

QString rightTrimmed(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString shown(const QVariant &v, const engine::FieldDef &f)
{
    switch (f.type) {
    case engine::FieldType::Numeric: {
        const std::optional<engine::Decimal> d = engine::toDecimal(v);
        return d ? d->toString(f.decimals) : QString();
    }
    case engine::FieldType::Date:
        return runtime::dtoc(v.toDate());
    case engine::FieldType::Logical:
        return v.toBool() ? u".T."_s : u".F."_s;
    case engine::FieldType::Integer:
        return QString::number(v.toLongLong());
    default:
        return rightTrimmed(v.toString());
    }
}

// Typed text to a value of the field; invalid when it cannot be one.
QVariant typed(const QVariant &input, const engine::FieldDef &f)
{
    if (input.userType() != QMetaType::QString)
        return input;
    const QString text = input.toString();
    switch (f.type) {
    case engine::FieldType::Numeric: {
        if (text.trimmed().isEmpty())
            return QVariant::fromValue(engine::Decimal());
        const std::optional<engine::Decimal> d = engine::Decimal::parse(text.trimmed());
        return d ? QVariant::fromValue(*d) : QVariant();
    }
    case engine::FieldType::Date: {
        const QDate d = runtime::ctod(text);
        if (!d.isValid() && !text.trimmed().remove(u'/').remove(u'.').remove(u'-').trimmed().isEmpty())
            return QVariant();
        return d;
    }
    case engine::FieldType::Logical: {
        const QString t = text.trimmed().toUpper();
        return t == u"T"_s || t == u".T."_s || t == u"Y"_s || t == u"1"_s;
    }
    default:
        return text;
    }
}

} // namespace

CursorModel::CursorModel(engine::DataSession *session, const QString &alias, QObject *parent)
    : QAbstractTableModel(parent), m_session(session), m_alias(alias)
{
    reload();
}

void CursorModel::setSource(engine::DataSession *session, const QString &alias)
{
    m_session = session;
    m_alias = alias;
    reload();
}

CursorModel::Painting::Painting(const CursorModel &model) : m_model(model), m_outer(model.m_paint.round == 0)
{
    if (!m_outer)
        return;
    static quint64 rounds = 0;
    m_model.m_paint.round = ++rounds;
    m_model.m_paint.cursorFound = false;
    m_model.m_paint.fields.assign(size_t(m_model.m_columns.size()), -2);
}

CursorModel::Painting::~Painting()
{
    if (m_outer)
        m_model.m_paint = {};
}

engine::Cursor *CursorModel::cursor() const
{
    if (m_paint.round != 0 && m_paint.cursorFound)
        return m_paint.cursor;
    engine::Cursor *c = m_session && !m_alias.trimmed().isEmpty() ? m_session->cursor(m_alias.trimmed()) : nullptr;
    if (m_paint.round != 0) {
        m_paint.cursor = c;
        m_paint.cursorFound = true;
    }
    return c;
}

engine::ViewCursor *CursorModel::view() const
{
    return dynamic_cast<engine::ViewCursor *>(cursor());
}

void CursorModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    // The choices and masks were given by position to the columns replaced (a window that rebuilds its base's
    // grid), so none of them is carried over to a column that now stands there.
    m_choices.clear();
    m_masks.clear();
    endResetModel();
}

void CursorModel::setColumnEditable(int column, bool editable)
{
    if (column < 0 || column >= m_columns.size() || m_columns[column].editable == editable)
        return;
    m_columns[column].editable = editable;
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, column), index(m_rows - 1, column), {Qt::EditRole});
}

void CursorModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

void CursorModel::setRowColors(const QColor &active, const QColor &other)
{
    m_activeColor = active;
    m_otherColor = other;
    if (m_rows > 0 && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1), {Qt::BackgroundRole});
}

void CursorModel::clearRowColors()
{
    m_activeColor.reset();
    m_otherColor.reset();
    if (m_rows > 0 && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1), {Qt::BackgroundRole});
}

void CursorModel::setRowColorRule(RowColorRule rule)
{
    m_rowRule = std::move(rule);
    if (m_rows > 0 && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1), {Qt::BackgroundRole});
}

void CursorModel::setColumnColors(int column, std::optional<QColor> cell, std::optional<QColor> header)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].cellColor = cell;
    m_columns[column].headerColor = header;
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, column), index(m_rows - 1, column), {Qt::BackgroundRole});
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

int CursorModel::currentRow() const
{
    engine::Cursor *c = cursor();
    if (!c || c->eof() || c->bof())
        return -1;
    if (auto *v = dynamic_cast<engine::ViewCursor *>(c))
        return v->position();
    const auto it = std::find(m_recnos.begin(), m_recnos.end(), c->recno());
    return it == m_recnos.end() ? -1 : int(it - m_recnos.begin());
}

bool CursorModel::setCurrentRow(int row)
{
    engine::Cursor *c = cursor();
    if (!c || row < 0 || row >= m_rows)
        return false;
    const int before = currentRow();
    if (before == row)
        return true;
    bool ok = false;
    if (auto *v = dynamic_cast<engine::ViewCursor *>(c))
        ok = v->goPosition(row);
    else if (auto *t = dynamic_cast<engine::TableCursor *>(c))
        ok = t->go(m_recnos[size_t(row)]);
    if (ok)
        currentRowChanged(before);
    return ok;
}

void CursorModel::currentRowChanged(int previous)
{
    if (m_columns.isEmpty())
        return;
    const int last = int(m_columns.size()) - 1;
    const int now = currentRow();
    for (int r : {previous, now})
        if (r >= 0 && r < m_rows) {
            Q_EMIT dataChanged(index(r, 0), index(r, last), {Qt::BackgroundRole});
            Q_EMIT headerDataChanged(Qt::Vertical, r, r);
        }
}

int CursorModel::fieldIndex(int column) const
{
    const bool kept = m_paint.round != 0 && column >= 0 && size_t(column) < m_paint.fields.size();
    if (kept && m_paint.fields[size_t(column)] != -2)
        return m_paint.fields[size_t(column)];
    engine::Cursor *c = cursor();
    const int f = !c || column < 0 || column >= m_columns.size() || m_columns[column].field.isEmpty()
                      ? -1
                      : c->fieldIndex(m_columns[column].field);
    if (kept)
        m_paint.fields[size_t(column)] = f;
    return f;
}

QVariant CursorModel::rawValue(int row, int field) const
{
    engine::Cursor *c = cursor();
    if (!c || field < 0 || row < 0 || row >= m_rows)
        return {};
    if (auto *v = dynamic_cast<engine::ViewCursor *>(c))
        return v->valueAt(row, field);
    auto *t = dynamic_cast<engine::TableCursor *>(c);
    if (!t)
        return {};
    // A table cursor has no buffer: moving to read a row and back writes nothing.
    const qint64 keep = t->eof() ? 0 : t->recno();
    if (!t->go(m_recnos[size_t(row)]))
        return {};
    const QVariant out = t->value(field);
    if (keep > 0)
        t->go(keep);
    else
        t->last(), t->next();
    return out;
}

bool CursorModel::isCheckColumn(int column) const
{
    return column >= 0 && column < m_columns.size() && m_columns[column].checkBox;
}

QVariant CursorModel::value(int row, const QString &field) const
{
    engine::Cursor *c = cursor();
    return c ? rawValue(row, c->fieldIndex(field)) : QVariant();
}

void CursorModel::setColumnFixedText(int column, const QString &text)
{
    m_fixedTexts.insert(column, text);
}

void CursorModel::setColumnChoices(int column, const QStringList &choices)
{
    m_choices.insert(column, choices);
}

void CursorModel::setColumnInputMask(int column, const QString &mask)
{
    m_masks.insert(column, mask);
}

QString CursorModel::text(int row, int column) const
{
    if (column >= 0 && column < m_columns.size() && m_columns[column].display)
        return row >= 0 && row < m_rows ? m_columns[column].display(*this, row) : QString();
    const int f = fieldIndex(column);
    if (f < 0)
        return m_fixedTexts.value(column);
    return shown(rawValue(row, f), cursor()->fields()[size_t(f)]);
}

void CursorModel::readRecnos()
{
    m_recnos.clear();
    if (auto *t = dynamic_cast<engine::TableCursor *>(cursor()))
        m_recnos = t->recnos();
}

void CursorModel::reload()
{
    beginResetModel();
    engine::Cursor *c = cursor();
    readRecnos();
    if (!c)
        m_rows = 0;
    else if (dynamic_cast<engine::TableCursor *>(c))
        m_rows = int(m_recnos.size());
    else
        m_rows = int(c->rowCount());
    endResetModel();
}

int CursorModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CursorModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CursorModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (isCheckColumn(index.column()))
            return {};
        return text(index.row(), index.column());
    case Qt::CheckStateRole:
        if (!isCheckColumn(index.column()))
            return {};
        return rawValue(index.row(), fieldIndex(index.column())).toBool() ? Qt::Checked : Qt::Unchecked;
    case MaskRole:
        return m_masks.contains(index.column()) ? QVariant(m_masks.value(index.column())) : QVariant();
    case ChoicesRole:
        return m_choices.contains(index.column()) ? QVariant(m_choices.value(index.column())) : QVariant();
    case Qt::ToolTipRole:
        if (index.column() < m_columns.size() && !m_columns[index.column()].toolTip.isEmpty())
            return m_columns[index.column()].toolTip;
        return {};
    case Qt::BackgroundRole:
        if (index.column() < m_columns.size() && m_columns[index.column()].cellColor)
            return *m_columns[index.column()].cellColor;
        if (m_rowRule)
            if (const std::optional<QColor> c = m_rowRule(*this, index.row()))
                return *c;
        if (m_activeColor)
            return index.row() == currentRow() ? *m_activeColor : *m_otherColor;
        return {};
    default:
        return {};
    }
}

bool CursorModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const bool check = role == Qt::CheckStateRole && isCheckColumn(index.column());
    if ((role != Qt::EditRole && !check) || !(flags(index) & (check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable)))
        return false;
    const int f = fieldIndex(index.column());
    engine::Cursor *c = cursor();
    if (f < 0 || !c || !setCurrentRow(index.row()))
        return false;
    const QVariant v = check ? QVariant(value.toInt() == Qt::Checked) : typed(value, c->fields()[size_t(f)]);
    if (!v.isValid())
        return false;
    const engine::FieldDef &def = c->fields()[size_t(f)];
    const QVariant before = c->value(f);
    QString error;
    if (!c->setValue(f, v, &error)) {
        qInfo().noquote() << "grid: value refused:" << error;
        // A figure too wide for its field is told: the cell going back to its value would look like a lost key.
        if (def.type == engine::FieldType::Numeric && v.metaType() == QMetaType::fromType<engine::Decimal>())
            cellDone(index.row(), index.column(),
                     u"S"_s + widthRefusal(m_columns.at(index.column()).caption, v.value<engine::Decimal>().toString(),
                                           def.width, def.decimals));
        return false;
    }
    if (m_check) {
        if (const QString refusal = m_check(index.row(), index.column()); !refusal.isEmpty()) {
            setCurrentRow(index.row());
            c->setValue(f, before);
            cellDone(index.row(), index.column(), refusal);
            return false;
        }
    }
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole});
    cellDone(index.row(), index.column(), QString());
    return true;
}

QString CursorModel::widthRefusal(const QString &caption, const QString &figure, int width, int decimals)
{
    return u"%1 %2 超過欄位寬度 N(%3,%4)"_s.arg(QString(caption).remove(u' ').remove(u'\u3000'), figure)
        .arg(width)
        .arg(decimals);
}

void CursorModel::cellDone(int row, int column, const QString &refusal)
{
    if (!m_holdEdits) {
        if (refusal.isEmpty())
            Q_EMIT cellEdited(row, column);
        else
            Q_EMIT cellRefused(row, column, refusal);
        return;
    }
    for (const HeldEdit &e : std::as_const(m_heldEdits))
        if (e.row == row && e.column == column && e.refusal == refusal)
            return;
    m_heldEdits.append({row, column, refusal});
}

void CursorModel::releaseCellEdits()
{
    while (!m_heldEdits.isEmpty()) {
        const HeldEdit cell = m_heldEdits.takeFirst();
        if (cell.refusal.isEmpty())
            Q_EMIT cellEdited(cell.row, cell.column);
        else
            Q_EMIT cellRefused(cell.row, cell.column, cell.refusal);
    }
}

const engine::FieldDef *CursorModel::fieldDef(int column) const
{
    const int f = fieldIndex(column);
    return f < 0 ? nullptr : &cursor()->fields()[size_t(f)];
}

Qt::ItemFlags CursorModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_readOnly && index.column() < m_columns.size() && m_columns[index.column()].editable &&
        !m_columns[index.column()].display && fieldIndex(index.column()) >= 0)
        f |= isCheckColumn(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant CursorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::BackgroundRole && orientation == Qt::Horizontal && section >= 0 && section < m_columns.size() &&
        m_columns[section].headerColor)
        return *m_columns[section].headerColor;
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && section >= 0 && section < m_columns.size() &&
        !m_columns[section].toolTip.isEmpty())
        return m_columns[section].toolTip;
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? m_columns[section].caption : QVariant();
    // The record-mark column marks the current row only.
    return section == currentRow() ? u"\u25B6"_s : QString();
}

} // namespace framework
