// The master-window base (MasterForm) of the customer, supplier and goods windows and the quotation window: the
// row buffer, the code box and its leaving check, the bars, the boxes bound to fields of the current row, and the
// save; and the shown and stored forms of a field's value that its second pages share.

#include "masters/masterform.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/cmdmenu.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/masterformparts.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "runtime/tables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace masters {

using detail::quoted;
using detail::shownText;
using detail::storedValue;

namespace detail {

QString quoted(const QString &name)
{
    return u"\""_s + name + u"\""_s;
}

// The value a box shows for a field of the row.
QString shownText(const QVariant &v, const engine::FieldDef *def)
{
    if (!def)
        return v.toString();
    switch (def->type) {
    case engine::FieldType::Numeric:
        return v.value<engine::Decimal>().toString(def->decimals);
    case engine::FieldType::Date:
        return runtime::dtoc(v.toDate());
    case engine::FieldType::Char:
        return engine::big5::rtrim(v.toString());
    default:
        return v.toString();
    }
}

QVariant storedValue(const QString &text, const engine::FieldDef *def)
{
    if (!def)
        return text;
    switch (def->type) {
    case engine::FieldType::Numeric:
        return QVariant::fromValue(engine::Decimal::fromString(text.trimmed().isEmpty() ? u"0"_s : text.trimmed()));
    case engine::FieldType::Integer:
        return text.trimmed().toLongLong();
    case engine::FieldType::Date:
        return runtime::ctod(text);
    default:
        return text;
    }
}

} // namespace detail

MasterForm::MasterForm(const QString &formSetName, MasterTable table, QWidget *parent)
    : stdforms(formSetName, parent), m_table(std::move(table))
{
    setPtablename(m_table.alias);
    setPmainfield(m_table.keyField);
    setPotom(false);
    setPviewdbf(false);
    connect(this, &stdforms::pcondflagChanged, this, [this](int s) { stateChanged(s); });
}

engine::ViewCursor *MasterForm::row() const
{
    return session() ? session()->viewCursor(m_table.alias) : nullptr;
}

QString MasterForm::typedCode() const
{
    return m_code ? m_code->value().trimmed() : QString();
}

void MasterForm::load()
{
    usePrivateSession();
    QString error;
    if (!session()->useBufferedTable(m_table.table, m_table.alias, engine::Buffering::Row, m_table.tag, &error))
        qWarning().noquote() << "master window: cannot open" << m_table.table << error;
    openTables();
    fitBoxesToFields();
    if (engine::ViewCursor *v = row())
        v->first();
}

void MasterForm::fitBoxesToFields()
{
    engine::ViewCursor *v = row();
    if (!v)
        return;
    // Each box takes what its field holds: text up to the field's width, numbers and dates in their masks (a
    // number shown in the settings' decimals takes that many, as getimk builds its mask).
    for (const Binding &b : std::as_const(m_bindings)) {
        auto *line = qobject_cast<QLineEdit *>(b.box);
        const engine::FieldDef *def = line ? v->field(b.field) : nullptr;
        if (!def)
            continue;
        engine::FieldDef shown = *def;
        if (const auto d = m_decimals.constFind(b.field.toLower());
            d != m_decimals.constEnd() && def->type == engine::FieldType::Numeric)
            shown.decimals = *d;
        framework::fitToField(line, shown);
    }
    if (const engine::FieldDef *key = m_code ? v->field(m_table.keyField) : nullptr)
        framework::fitToField(m_code->text1(), *key);
}

bool MasterForm::event(QEvent *e)
{
    if (e->type() == framework::formRefreshEventType() && session() && row()) {
        showRow();
        afterShow();
    }
    return stdforms::event(e);
}

framework::fgetkey *MasterForm::makeCodeBox(const QString &caption, const QString &searchWindow)
{
    m_code = new framework::fgetkey(this);
    m_code->setObjectName(u"fgetkey1"_s);
    m_code->setCaption(caption);
    m_code->setPshowform(searchWindow);
    m_code->setPshowselect(m_table.table);
    m_code->setPshoworder(m_table.tag);
    m_code->setPshowkey(m_table.keyField);
    m_code->setPmainkey(true);
    m_code->setControlSource(m_table.alias + u"."_s + m_table.keyField);
    // The code is checked against the stored rows, not the window's own buffer: the buffer's new row holds
    // the typed code already.
    m_code->core()->replaceValid = [this] { return leaveCode(); };
    return m_code;
}

bool MasterForm::leaveCode()
{
    framework::KeyBoxCore *core = m_code->core();
    // A code taken from the search window passes without a look-up, except that a new code must not be on
    // file however it was entered.
    core->takeSearchMarker();
    if (pcondflag() == framework::CondAdding && !typedCode().isEmpty() && codeOnFile(m_code->value(), true)) {
        runtime::msgbox(u"W此編號已存在檔內"_s);
        return false;
    }
    core->writeSource();
    return true;
}

framework::getkey *MasterForm::addLine(QGridLayout *grid, int rowNo, const QString &caption, const QString &f, int col,
                                       int span)
{
    auto *box = new framework::getkey(caption, this);
    box->setObjectName(u"get"_s + f);
    bindLine(box->text1(), f);
    grid->addWidget(box, rowNo, col, 1, span);
    return box;
}

framework::combo *MasterForm::addCombo(const QString &f)
{
    auto *box = new framework::combo(this);
    box->setObjectName(f);
    box->setEditable(true);
    bindCombo(box, f);
    return box;
}

void MasterForm::makeBars(QGridLayout *grid, int rowNo, const QString &helpTopic)
{
    m_pointer = new framework::fpointer(this);
    m_pointer->setObjectName(u"fpointer1"_s);
    m_pointer->takeViewsFrom(*this);
    m_pointer->setPmainkey(m_table.keyField);
    m_toolbar = new framework::cmdmenu(this);
    m_toolbar->setObjectName(u"cmdmenu1"_s);
    // The bars side by side and the help panel on a row of its own under them, so nothing lies over a
    // toolbar button and the window still fits a 1,366-pixel screen.
    const int columns = grid->columnCount();
    auto *bars = new QHBoxLayout;
    bars->addWidget(m_pointer);
    bars->addWidget(m_toolbar);
    bars->addStretch();
    grid->addLayout(bars, rowNo, 0, 1, columns);
    if (helpTopic.isEmpty())
        return;
    auto *help = new framework::fhelp(this);
    help->setObjectName(u"fhelp1"_s);
    help->ptopic = helpTopic;
    grid->addWidget(help, rowNo + 1, 0, 1, columns, Qt::AlignRight);
}

bool MasterForm::codeOnFile(const QString &code, bool exceptCurrent) const
{
    if (!session())
        return false;
    engine::Database &db = session()->database();
    const engine::TableDef *def = db.table(m_table.table);
    const engine::FieldDef *key = def ? def->field(m_table.keyField) : nullptr;
    if (!key)
        return false;
    QVariant v;
    if (!engine::normalize(code, *key, &v, nullptr))
        return false;
    QString sql = u"SELECT 1 FROM %1 WHERE %2 = ?"_s.arg(quoted(def->name), quoted(key->name));
    QVariantList params{engine::storedForm(v, *key)};
    const qint64 own = exceptCurrent && row() ? row()->recno() : 0;
    if (own > 0) {
        sql += u" AND recno <> ?"_s;
        params << own;
    }
    return db.scalar(sql + u" LIMIT 1"_s, params).isValid();
}

bool MasterForm::moveToCode(const QString &code)
{
    engine::ViewCursor *v = row();
    if (!v)
        return false;
    const bool found =
        !code.trimmed().isEmpty() && v->locate(m_table.keyField, engine::big5::rtrim(code.left(m_table.keyWidth)));
    if (!found)
        v->first();
    framework::refreshForm(this);
    return found;
}

void MasterForm::showSearchResult(const QString &variable)
{
    const QString code = session() ? session()->variable(variable).toString() : QString();
    moveToCode(code);
}

bool MasterForm::copyFrom(const QString &code, const QStringList &fields)
{
    engine::ViewCursor *v = row();
    if (!v || !session())
        return false;
    engine::DataSession probe(session()->database());
    engine::TableCursor *t = probe.useTable(m_table.table, u"copysource"_s);
    if (!t || !t->setOrder(m_table.tag) || !t->seek({code.left(m_table.keyWidth)}))
        return false;
    for (const QString &f : fields)
        v->setValue(f, t->value(f));
    framework::refreshForm(this);
    return true;
}

QVariant MasterForm::field(const QString &name) const
{
    engine::ViewCursor *v = row();
    return v && !v->eof() ? v->value(name) : QVariant();
}

QString MasterForm::text(const QString &name) const
{
    engine::ViewCursor *v = row();
    return v && !v->eof() ? v->value(name).toString() : QString();
}

bool MasterForm::setField(const QString &name, const QVariant &value)
{
    engine::ViewCursor *v = row();
    if (!v || v->eof())
        return false;
    const bool ok = v->setValue(name, value);
    for (const Binding &b : std::as_const(m_bindings))
        if (b.field.compare(name, Qt::CaseInsensitive) == 0)
            readBox(b);
    return ok;
}

void MasterForm::bindLine(QLineEdit *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &QLineEdit::textEdited, this, [this, box, f] { writeBox({box, f}); });
}

void MasterForm::bindText(QPlainTextEdit *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, f] { writeBox({box, f}); });
}

void MasterForm::bindSpin(QSpinBox *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &QSpinBox::valueChanged, this, [this, box, f] { writeBox({box, f}); });
}

void MasterForm::bindOption(framework::opkey *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &framework::opkey::valueChanged, this, [this, box, f] { writeBox({box, f}); });
}

void MasterForm::bindCheck(framework::chkbox *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &QCheckBox::toggled, this, [this, box, f] { writeBox({box, f}); });
}

void MasterForm::bindCombo(framework::combo *box, const QString &f)
{
    m_bindings.push_back({box, f});
    connect(box, &framework::combo::valueChanged, this, [this, box, f] { writeBox({box, f}); });
}

QWidget *MasterForm::boxOf(const QString &f) const
{
    for (const Binding &b : m_bindings)
        if (b.field.compare(f, Qt::CaseInsensitive) == 0)
            return b.box;
    return nullptr;
}

void MasterForm::writeBox(const Binding &b)
{
    engine::ViewCursor *v = row();
    if (m_showing || !b.box || !v || v->eof() || !framework::acceptsInput(pcondflag()))
        return;
    const engine::FieldDef *def = v->field(b.field);
    QVariant value;
    if (auto *line = qobject_cast<QLineEdit *>(b.box))
        value = storedValue(line->text(), def);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(b.box))
        value = edit->toPlainText();
    else if (auto *sp = qobject_cast<QSpinBox *>(b.box))
        value = storedValue(QString::number(sp->value()), def);
    else if (auto *op = qobject_cast<framework::opkey *>(b.box))
        value = storedValue(QString::number(op->value()), def);
    else if (auto *ch = qobject_cast<QCheckBox *>(b.box))
        value = storedValue(ch->isChecked() ? u"1"_s : u"0"_s, def);
    else if (auto *co = qobject_cast<framework::combo *>(b.box))
        value = co->value();
    QString error;
    if (!v->setValue(b.field, value, &error))
        qInfo().noquote() << "master window: field not taken" << b.field << error;
}

void MasterForm::readBox(const Binding &b)
{
    engine::ViewCursor *v = row();
    if (!b.box || !v)
        return;
    const QVariant value = v->eof() ? QVariant() : v->value(b.field);
    const engine::FieldDef *def = v->field(b.field);
    m_showing = true;
    if (auto *line = qobject_cast<QLineEdit *>(b.box)) {
        QString shown = v->eof() ? QString() : shownText(value, def);
        if (const auto d = m_decimals.constFind(b.field.toLower());
            d != m_decimals.constEnd() && !v->eof() && def && def->type == engine::FieldType::Numeric)
            shown = value.value<engine::Decimal>().toString(*d);
        line->setText(shown);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(b.box))
        edit->setPlainText(value.toString());
    else if (auto *sp = qobject_cast<QSpinBox *>(b.box))
        sp->setValue(def && def->type == engine::FieldType::Numeric
                         ? int(value.value<engine::Decimal>().toString(0).toInt())
                         : int(value.toLongLong()));
    else if (auto *op = qobject_cast<framework::opkey *>(b.box))
        op->setValue(value.value<engine::Decimal>().toString(0).toInt());
    else if (auto *ch = qobject_cast<QCheckBox *>(b.box))
        ch->setChecked(def && def->type == engine::FieldType::Numeric ? !value.value<engine::Decimal>().isZero()
                                                                      : value.toLongLong() != 0);
    else if (auto *co = qobject_cast<framework::combo *>(b.box))
        co->setValue(engine::big5::rtrim(value.toString()));
    m_showing = false;
}

void MasterForm::showRow()
{
    for (const Binding &b : std::as_const(m_bindings))
        readBox(b);
}

void MasterForm::save(const QString &blankMessage, const std::function<void()> &beforeSave)
{
    if (!blankMessage.isEmpty() && typedCode().isEmpty()) {
        runtime::msgbox(blankMessage);
        return;
    }
    if (beforeSave)
        beforeSave();
    framework::SaveHooks hooks;
    // The code box checks the code when it is left, against what was stored then; another workstation may
    // have saved the same new code since. Checked again under the save's own write lock.
    hooks.beforeWrites = [this](QString *message) {
        if (pnewflag() && codeOnFile(text(m_table.keyField), true)) {
            *message = u"W此編號已存在檔內"_s;
            return false;
        }
        return true;
    };
    // The database of the window's table (the cheque windows' tables are in CK).
    hooks.writes = {session()->database().databaseOf(m_table.table)};
    m_toolbar->endSave(framework::saveDocument(m_toolbar->views(), hooks));
}

} // namespace masters
