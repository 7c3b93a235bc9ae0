#include "framework/keyboxes.h"
#include "framework/inputboxes.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/editmenu.h"
#include "framework/framebox.h"
#include "framework/inputgate.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

const QString kWindowsMarker = u"WINDOWS"_s;
const QString kNoShow = u"NOSHOW"_s;

QString browseTip()
{
    return runtime::libraryText(u"按滑鼠二下可瀏覽資料"_s, u"Browsable data under the mouse two"_s);
}

// "alias.field" → (alias, field); empty parts when there is no dot.
std::pair<QString, QString> splitSource(const QString &source)
{
    const qsizetype dot = source.indexOf(u'.');
    if (dot <= 0)
        return {};
    return {source.left(dot).trimmed(), source.mid(dot + 1).trimmed()};
}

} // namespace

// --- KeyBoxCore -----------------------------------------------------------------------------------------

KeyBoxCore::KeyBoxCore(QLineEdit *text, QWidget *box, bool bare) : QObject(box), m_text(text), m_box(box), m_bare(bare)
{
    if (bare)
        settings.pshowcol = 5;
    m_gate = new InputGate(text);
    // A main-key box takes input only while adding; the others while adding or editing.
    m_gate->setAcceptRule([this](int state) { return settings.pmainkey ? state == CondAdding : acceptsInput(state); });
    m_gate->setValid([this] { return valid(); });
    m_gate->setKeyHandler([this](QKeyEvent *k) {
        if (k->key() != Qt::Key_F2 || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (m_gate->accepts())
            openSearch();
        return true;
    });
    boxValidator(text); // a code's length limit counts Big5 bytes, as its key field does
    text->installEventFilter(this);
    text->setToolTip(browseTip());
    connect(text, &QLineEdit::textEdited, this, [this] { upperCase(); });
}

stdforms *KeyBoxCore::form() const
{
    return formSetOf(m_box);
}

KeyBoxCore::Lookup KeyBoxCore::lookupKind() const
{
    if (m_bare)
        return runtime::getmark(61, 1) == u"1"_s ? Lookup::Query : Lookup::IndexTrimmed;
    return quickSeek ? Lookup::IndexExact : Lookup::Query;
}

std::optional<bool> KeyBoxCore::lookup(const QString &value) const
{
    stdforms *f = form();
    engine::DataSession *session = f ? f->session() : nullptr;
    if (!session)
        return std::nullopt;
    engine::Database &db = session->database();
    const engine::TableDef *table = db.table(settings.pshowselect.trimmed());
    const engine::FieldDef *key = table ? table->field(settings.pshowkey.trimmed()) : nullptr;
    if (!table || !key) {
        qWarning().noquote() << "key box: no table or key field" << settings.pshowselect << settings.pshowkey;
        return std::nullopt;
    }
    const Lookup kind = lookupKind();
    if (kind == Lookup::Query) {
        // The value padded or cut to the key field's width; stored texts carry no trailing blanks.
        QVariant v;
        if (!engine::normalize(value, *key, &v, nullptr))
            return false;
        const QString sql = u"SELECT 1 FROM \"%1\" WHERE \"%2\" = ? LIMIT 1"_s.arg(table->name, key->name);
        QString error;
        const QVariant found = db.scalar(sql, {engine::storedForm(v, *key)}, &error);
        if (!error.isEmpty()) {
            qWarning().noquote() << "key box look-up failed:" << error;
            return std::nullopt;
        }
        return found.isValid();
    }
    // The index look-ups seek on the tag of the window's open table, so the window's follow-up reads the
    // row found; a table the window did not open is opened under its own name.
    engine::TableCursor *cursor = session->tableCursor(settings.pshowselect.trimmed());
    if (!cursor)
        cursor = session->useTable(table->name, settings.pshowselect.trimmed());
    if (!cursor)
        return std::nullopt;
    const QString order = cursor->order();
    if (!cursor->setOrder(settings.pshoworder.trimmed())) {
        qWarning().noquote() << "key box: no tag" << settings.pshoworder << "on" << table->name;
        return std::nullopt;
    }
    const QString sought = kind == Lookup::IndexTrimmed ? value.trimmed() : value;
    const bool found = cursor->seek({sought});
    cursor->setOrder(order);
    if (found)
        f->setPshowfind(cursor->recno());
    return found;
}

bool KeyBoxCore::takeSearchMarker()
{
    stdforms *f = form();
    const std::optional<QString> returned = std::exchange(m_returned, std::nullopt);
    if (!f || f->pfuture2().trimmed() != kWindowsMarker)
        return false;
    f->setPfuture2(QString());
    // Only the code the search window handed back goes unchecked; text typed over it is looked up.
    return returned && engine::big5::equal(m_text->text(), *returned);
}

bool KeyBoxCore::refuse(const QString &message)
{
    messageWindow(message, runtime::MessageIcon::Stop);
    if (runtime::env()._xtouchmode == u"!"_s && m_text)
        m_text->clear();
    return false;
}

bool KeyBoxCore::baseValid()
{
    if (!m_text)
        return true;
    if (takeSearchMarker())
        return true;
    const int state = condflagOf(m_box);
    if (state == CondUndoing)
        return true;
    const QString value = m_text->text();
    if (value.trimmed().isEmpty())
        return true;
    const bool adding = settings.pmainkey && state == CondAdding;
    const bool found = lookup(value).value_or(false);
    if (found) {
        if (adding)
            return refuse(runtime::libraryText(u"此編號已存在檔內"_s, u"This number already exists within the file"_s));
        return true;
    }
    if (adding)
        return true; // a new main key
    if (settings.pexitcond && settings.pexitcond(value))
        return true;
    return refuse(runtime::libraryText(u"此資料不在檔內"_s, u"Numbers are not file"_s));
}

bool KeyBoxCore::valid()
{
    if (replaceValid)
        return replaceValid();
    if (!baseValid())
        return false;
    if (afterValid && !afterValid())
        return false;
    writeSource();
    return true;
}

void KeyBoxCore::openSearch()
{
    if (!m_text)
        return;
    stdforms *f = form();
    const QString value = m_text->text();

    // A grid's cursor goes back to its row afterwards (the search window may move it).
    engine::Cursor *grid = nullptr;
    int gridPosition = -1;
    qint64 gridRecno = 0;
    if (f && f->session() && !restoreCursor.trimmed().isEmpty()) {
        grid = f->session()->cursor(restoreCursor.trimmed());
        if (auto *v = dynamic_cast<engine::ViewCursor *>(grid))
            gridPosition = v->position();
        else if (grid)
            gridRecno = grid->recno();
    }

    if (f)
        f->setPfuture2(kWindowsMarker);
    const std::optional<QString> result =
        callWindow(settings.pshowform.trimmed(), {value, settings.pshowrow, settings.pshowcol}, f);
    if (!result)
        qWarning().noquote() << "key box: no search window" << settings.pshowform;

    if (grid && f && f->session() && f->session()->cursor(restoreCursor.trimmed()) == grid) {
        if (auto *v = dynamic_cast<engine::ViewCursor *>(grid)) {
            if (gridPosition < 0 || !v->goPosition(gridPosition))
                v->first();
        } else if (auto *t = dynamic_cast<engine::TableCursor *>(grid)) {
            if (gridRecno <= 0 || !t->go(gridRecno))
                t->first();
        }
    }

    if (m_text && result && result->trimmed().compare(kNoShow, Qt::CaseInsensitive) != 0) {
        m_text->setText(*result);
        m_text->setModified(true); // taken as typed: written to the field when the box is left
        m_returned = *result;      // the next check takes it without a look-up
        Q_EMIT searchReturned();
    } else {
        // Nothing chosen: the typed text stays and is checked as typed when the box is left.
        m_returned.reset();
        if (f && f->pfuture2().trimmed() == kWindowsMarker)
            f->setPfuture2(QString());
    }
    if (m_text)
        m_text->setFocus(Qt::OtherFocusReason);
}

void KeyBoxCore::readSource()
{
    const auto [alias, field] = splitSource(controlSource);
    stdforms *f = form();
    if (alias.isEmpty() || !f || !f->session() || !m_text)
        return;
    if (engine::Cursor *c = f->session()->cursor(alias))
        m_text->setText(engine::big5::rtrim(c->value(field).toString()));
    m_returned.reset();
}

bool KeyBoxCore::writeSource()
{
    const auto [alias, field] = splitSource(controlSource);
    stdforms *f = form();
    // Only what the user entered goes into the field, so a value the window put there stays.
    if (alias.isEmpty() || !f || !f->session() || !m_text || !m_text->isModified() || !acceptsInput(f->pcondflag()))
        return true;
    engine::Cursor *c = f->session()->cursor(alias);
    if (!c || c->eof() || !c->setValue(field, m_text->text()))
        return false;
    m_text->setModified(false);
    return true;
}

void KeyBoxCore::upperCase()
{
    if (!m_text || keepCase || runtime::getmark(80, 1) != u"1"_s)
        return;
    const QString upper = m_text->text().toUpper();
    if (upper == m_text->text())
        return;
    const int caret = m_text->cursorPosition();
    m_text->setText(upper);
    m_text->setCursorPosition(caret);
}

bool KeyBoxCore::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_text)
        return false;
    if (event->type() == formRefreshEventType()) {
        readSource();
        return false;
    }
    // A bound box shows its field when the window opens; entries not yet taken stay.
    if (event->type() == QEvent::Show && !m_text->isModified()) {
        readSource();
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        selectEmptyEntry(m_text);
        break;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_gate->accepts()) {
            openSearch();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        if (!m_bare)
            execEditMenu(m_text, static_cast<QContextMenuEvent *>(event)->globalPos());
        return true; // the bare box has no menu of its own and lends none from its container
    default:
        break;
    }
    return false;
}

// --- KeyBoxProperties ----------------------------------------------------------------------------------

void KeyBoxProperties::setPmainkey(bool v)
{
    m_core->settings.pmainkey = v;
    m_core->gate()->apply();
}

void KeyBoxProperties::acceptMissingCodes(bool always)
{
    m_core->settings.pexitcond = always ? std::function<bool(const QString &)>([](const QString &) { return true; })
                                        : std::function<bool(const QString &)>();
}

void KeyBoxProperties::setSettings(const KeyBoxSettings &s)
{
    m_core->settings = s;
    m_core->gate()->apply();
}

// --- fgetkey --------------------------------------------------------------------------------------------

fgetkey::fgetkey(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new slabel(this);
    m_label->setObjectName(u"Label1"_s);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"Text1"_s);
    layout->addWidget(m_label);
    layout->addWidget(m_text, 1);
    setFocusProxy(m_text);
    m_core = new KeyBoxCore(m_text, this, false);
}

QString fgetkey::value() const
{
    return m_text->text();
}
void fgetkey::setValue(const QString &v)
{
    m_text->setText(v);
    // A box cleared to its blanks while it has the focus (a dialog's entries cleared as it opens or after an add)
    // takes the next code typed in place of them, as on entry.
    selectEmptyEntry(m_text);
}
QString fgetkey::caption() const
{
    return m_label->text();
}
void fgetkey::setCaption(const QString &c)
{
    m_label->setText(c);
}

// --- bgetkey --------------------------------------------------------------------------------------------

bgetkey::bgetkey(QWidget *parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
    m_core = new KeyBoxCore(this, this, true);
}

fgetkey *labelledKeyBox(QWidget *parent, const QString &name, const QString &caption, const KeyBoxSettings &settings)
{
    auto *box = new fgetkey(parent);
    box->setObjectName(name);
    box->setCaption(caption);
    box->setSettings(settings);
    return box;
}

} // namespace framework
