/*
 * Runs JavaScript programs in a QJSEngine and lets them work with a form, cursors, named values
 * and host services. The constructor evaluates a bootstrap script whose wrappers call the Bridge
 * object, and the Bridge passes each request on to whatever form, session, values or services it
 * holds at that moment. The setters only change what the Bridge points at, so a host can be given
 * another form or session between runs. run and call evaluate under a Watchdog that enforces the
 * time limit, and on failure leave a ScriptError with file, line and message.
 */
#include "script/scripthost.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "engine/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJSEngine>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace script {

namespace {

ScriptServices &servicesSlot()
{
    // A local static is built on first use, so other static objects may call this during start-up
    // whatever the order of initialisation.
    static ScriptServices services;
    return services;
}

// Builds the wrappers a program sees. The bridge is handed to this function only, never made a global, so a
// program reaches nothing but the names defined here.
const char16_t *const kBootstrap = uR"JS(
(function (bridge, formName, global) {
    'use strict';
    const known = ['caption', 'value', 'visible', 'enabled', 'left', 'top', 'width', 'height'];
    function control(path) {
        return new Proxy({}, {
            get(target, key) {
                if (typeof key !== 'string')
                    return undefined;
                const k = key.toLowerCase();
                if (k === 'setfocus')
                    return function () { return bridge.setFocus(path); };
                if (k === 'tostring')
                    return function () { return '[control ' + (path === '' ? formName : path) + ']'; };
                if (known.indexOf(k) >= 0)
                    return bridge.get(path, k);
                const child = path === '' ? key : path + '.' + key;
                if (bridge.exists(child))
                    return control(child);
                return bridge.get(path, key);
            },
            set(target, key, value) {
                bridge.set(path, String(key), value);
                return true;
            },
            has(target, key) {
                if (typeof key !== 'string')
                    return false;
                const child = path === '' ? key : path + '.' + key;
                return known.indexOf(key.toLowerCase()) >= 0 || bridge.exists(child)
                    || bridge.get(path, key) !== undefined;
            }
        });
    }
    function cursor(alias) {
        alias = String(alias);
        if (!bridge.hasCursor(alias))
            return null;
        const c = {
            first() { return bridge.move(alias, 'first', 0); },
            last() { return bridge.move(alias, 'last', 0); },
            next() { return bridge.move(alias, 'next', 0); },
            previous() { return bridge.move(alias, 'previous', 0); },
            go(recno) { return bridge.move(alias, 'go', Number(recno)); },
            locate(field, value) { return bridge.locate(alias, String(field), value); },
            eof() { return bridge.state(alias, 'eof'); },
            bof() { return bridge.state(alias, 'bof'); },
            recno() { return bridge.state(alias, 'recno'); },
            rowCount() { return bridge.state(alias, 'rowcount'); },
            fields() { return bridge.fieldNames(alias); },
            field(name) { return bridge.field(alias, String(name)); },
            rows(names) { return bridge.rows(alias, names === undefined ? [] : names); }
        };
        return new Proxy(c, {
            get(target, key) {
                if (key in target)
                    return target[key];
                if (typeof key === 'string' && bridge.hasField(alias, key))
                    return bridge.field(alias, key);
                return undefined;
            },
            set() { throw new TypeError('cursor fields are read-only'); }
        });
    }
    if (formName !== '')
        global[formName] = control('');
    global.cursor = cursor;
    global.getmark = function (pos, len) { return bridge.getmark(Number(pos), Number(len)); };
    global.get2mark = function (pos, len) { return bridge.get2mark(Number(pos), Number(len)); };
    global.getNmark = function (key, pos, len) { return bridge.getNmark(String(key), Number(pos), Number(len)); };
    global.msgbox = function (text) { return bridge.msgbox(String(text)); };
    global.big2gb = function (text, simplify) { return bridge.big2gb(String(text), simplify === true); };
    global.gb2big = function (text) { return bridge.gb2big(String(text)); };
    // Bytes as a text of character codes 0 to 255 ('\x01\x00\x00\x00') or as an array of numbers.
    global.b2dword = function (bytes) {
        const list = [];
        if (typeof bytes === 'string') {
            for (let i = 0; i < bytes.length; ++i)
                list.push(bytes.charCodeAt(i));
        } else if (bytes !== null && typeof bytes === 'object' && typeof bytes.length === 'number') {
            for (let i = 0; i < bytes.length; ++i)
                list.push(Number(bytes[i]));
        } else {
            throw new TypeError('b2dword takes a text or an array of bytes');
        }
        for (let i = 0; i < list.length; ++i)
            if (!Number.isInteger(list[i]) || list[i] < 0 || list[i] > 255)
                throw new TypeError('b2dword: ' + list[i] + ' is not a byte (0 to 255)');
        return bridge.b2dword(list);
    };
    global.getMarkStr = function (text, separator, n) {
        separator = String(separator);
        if (separator.length !== 1)
            throw new TypeError('getMarkStr takes a separator of one character');
        return bridge.getMarkStr(String(text), separator, Math.trunc(Number(n)));
    };
    global.value = function (name) { return bridge.value(String(name)); };
    global.setValue = function (name, v) { bridge.setValue(String(name), v); };
    global.work = function () { return cursor(bridge.workAlias()); };
})
)JS";

// Defines a global function that forwards to a procedure of the caller.
const char16_t *const kProcedure = uR"JS(
(function (bridge, global) {
    return function (name) {
        global[name] = function () { return bridge.callProcedure(name, Array.prototype.slice.call(arguments)); };
    };
})
)JS";

} // namespace

// Each host's Bridge keeps its own copy of the services it was built with, so a change here does
// not reach hosts that already exist.
void setDefaultServices(ScriptServices services)
{
    servicesSlot() = std::move(services);
}
const ScriptServices &defaultServices()
{
    return servicesSlot();
}

FormAccess::~FormAccess() = default;

QString ScriptError::text() const
{
    if (line > 0)
        return u"%1:%2: %3"_s.arg(file).arg(line).arg(message);
    return u"%1: %2"_s.arg(file, message);
}

// The object behind the wrappers; reachable only from the bootstrap's closures.
class Bridge : public QObject
{
    Q_OBJECT
public:
    Bridge(QJSEngine *js, ScriptServices services) : m_js(js), m_services(std::move(services)) {}

    // The three pointers are borrowed: whoever sets them keeps the objects alive while programs
    // run. Null is allowed; reads of the form and of values then give undefined, writes throw, and
    // no cursor counts as open.
    FormAccess *form = nullptr;
    engine::DataSession *session = nullptr;
    QVariantMap *values = nullptr;
    QString work;
    QHash<QString, ScriptHost::Procedure> procedures;

    // Names match without regard to case, which the map's own lookup cannot do, hence the walk
    // through its entries.
    Q_INVOKABLE QJSValue value(const QString &name) const
    {
        if (values)
            for (auto it = values->begin(); it != values->end(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                    return toJs(it.value());
        return QJSValue(QJSValue::UndefinedValue);
    }
    Q_INVOKABLE void setValue(const QString &name, const QJSValue &v)
    {
        if (!values) {
            // throwError only records the exception, which the program sees once this method
            // returns; the C++ code runs on and has to leave by itself.
            m_js->throwError(QJSValue::ReferenceError, u"no named values"_s);
            return;
        }
        // toVariant may turn a whole number into an int. Going through toNumber makes 3 and 3.5
        // both arrive as a double.
        const QVariant value = v.isNumber() ? QVariant(v.toNumber()) : v.toVariant();
        for (auto it = values->begin(); it != values->end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                // An entry that exists keeps its spelling: setting "TOTAL" when the map holds
                // "total" changes "total" and adds nothing.
                it.value() = value;
                return;
            }
        values->insert(name, value);
    }
    Q_INVOKABLE QString workAlias() const { return work; }
    Q_INVOKABLE QJSValue callProcedure(const QString &name, const QJSValue &args)
    {
        // Procedure names match exactly, case included, unlike the named values.
        const auto it = procedures.constFind(name);
        if (it == procedures.constEnd())
            return QJSValue(QJSValue::UndefinedValue);
        QVariantList list;
        const int n = args.property(u"length"_s).toInt();
        for (int i = 0; i < n; ++i) {
            const QJSValue a = args.property(quint32(i));
            list << (a.isNumber() ? QVariant(a.toNumber()) : a.toVariant());
        }
        return toJs((*it)(list));
    }

    // Decides the form in which host data reaches a program. A Decimal becomes text because a
    // JavaScript number is a binary double and could lose digits. A program must therefore convert
    // before adding: a field holding 5 plus 1 joins into a text, while Number() of it plus 1 gives
    // 6.
    QJSValue toJs(const QVariant &v) const
    {
        if (!v.isValid())
            return QJSValue(QJSValue::UndefinedValue);
        if (v.metaType() == QMetaType::fromType<engine::Decimal>())
            return QJSValue(v.value<engine::Decimal>().toString());
        switch (v.metaType().id()) {
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            // Dates go out as text, such as 2024-03-05, and an invalid date as an empty text
            // rather than undefined.
            return QJSValue(d.isValid() ? d.toString(Qt::ISODate) : QString());
        }
        case QMetaType::QDateTime: {
            const QDateTime t = v.toDateTime();
            return QJSValue(t.isValid() ? t.toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString());
        }
        case QMetaType::Bool:
            return QJSValue(v.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // A double holds whole numbers exactly up to 2 to the power of 53.
            return QJSValue(double(v.toLongLong()));
        case QMetaType::QString:
            return QJSValue(v.toString());
        default:
            return m_js->toScriptValue(v);
        }
    }

    // The wrapper uses this to tell a child control from a property. It tries its list of known
    // properties first, then a child of that name, then any other property, so a child called
    // "value" is hidden by the property.
    Q_INVOKABLE bool exists(const QString &path) const { return form && form->exists(path); }
    Q_INVOKABLE QJSValue get(const QString &path, const QString &property) const
    {
        return form ? toJs(form->get(path, property)) : QJSValue(QJSValue::UndefinedValue);
    }
    Q_INVOKABLE void set(const QString &path, const QString &property, const QJSValue &value)
    {
        QString error;
        if (!form) {
            m_js->throwError(QJSValue::ReferenceError, u"no form"_s);
            return;
        }
        // The form's own explanation goes to the program when there is one; otherwise a general
        // text names the property.
        if (!form->set(path, property, value.toVariant(), &error))
            m_js->throwError(QJSValue::TypeError, error.isEmpty() ? u"cannot set "_s + property : error);
    }
    Q_INVOKABLE bool setFocus(const QString &path) { return form && form->setFocus(path); }

    engine::Cursor *cursor(const QString &alias) const { return session ? session->cursor(alias) : nullptr; }
    // On null an exception is already pending, so callers return at once with any value. The
    // script's cursor objects hold an alias, not a pointer, and each call looks it up here; a
    // cursor closed in the meantime gives an error instead of a dangling pointer.
    engine::Cursor *cursorOrThrow(const QString &alias)
    {
        engine::Cursor *c = cursor(alias);
        if (!c)
            m_js->throwError(QJSValue::ReferenceError, u"cursor %1 is not open"_s.arg(alias));
        return c;
    }
    Q_INVOKABLE bool hasCursor(const QString &alias) const { return cursor(alias) != nullptr; }
    Q_INVOKABLE bool hasField(const QString &alias, const QString &field) const
    {
        engine::Cursor *c = cursor(alias);
        return c && c->fieldIndex(field) >= 0;
    }
    // Expects the operation names the wrapper passes; anything but the first four is taken as a
    // jump to the record number in arg.
    Q_INVOKABLE bool move(const QString &alias, const QString &op, double arg)
    {
        engine::Cursor *c = cursorOrThrow(alias);
        if (!c)
            return false;
        if (op == u"first"_s)
            return c->first();
        if (op == u"last"_s)
            return c->last();
        if (op == u"next"_s)
            return c->next();
        if (op == u"previous"_s)
            return c->previous();
        // A table can go to a record directly, whereas a view is searched row by row. If the view
        // lacks that record, the search has left it at its end.
        if (auto *t = dynamic_cast<engine::TableCursor *>(c))
            return t->go(qint64(arg));
        if (auto *v = dynamic_cast<engine::ViewCursor *>(c)) {
            // A view's rows are addressed by their base row's record number as well.
            for (bool ok = v->first(); ok; ok = v->next())
                if (v->recno() == qint64(arg))
                    return true;
        }
        return false;
    }
    Q_INVOKABLE bool locate(const QString &alias, const QString &field, const QJSValue &value)
    {
        engine::Cursor *c = cursorOrThrow(alias);
        if (!c)
            return false;
        // Tested before the scan, so a misspelt field raises an error instead of looking like a
        // value that was not found.
        if (c->fieldIndex(field) < 0) {
            m_js->throwError(QJSValue::ReferenceError, u"no field %1 in %2"_s.arg(field, alias));
            return false;
        }
        // Both sides are compared as trimmed text in the form toJs gives, so 'A01' finds a field
        // padded with blanks and '2024-03-05' finds a date. Case counts. A miss leaves the cursor
        // at its end.
        const QString wanted = value.toString().trimmed();
        for (bool ok = c->first(); ok; ok = c->next())
            if (toJs(c->value(field)).toString().trimmed() == wanted)
                return true;
        return false;
    }
    Q_INVOKABLE QJSValue state(const QString &alias, const QString &what)
    {
        engine::Cursor *c = cursorOrThrow(alias);
        if (!c)
            return QJSValue(QJSValue::UndefinedValue);
        if (what == u"eof"_s)
            return QJSValue(c->eof());
        if (what == u"bof"_s)
            return QJSValue(c->bof());
        if (what == u"recno"_s)
            return QJSValue(double(c->recno()));
        // The row count is what remains after the three names above, so a new state needs its own
        // test before this line.
        return QJSValue(double(c->rowCount()));
    }
    Q_INVOKABLE QStringList fieldNames(const QString &alias)
    {
        QStringList names;
        if (engine::Cursor *c = cursorOrThrow(alias))
            for (const engine::FieldDef &f : c->fields())
                names << f.name;
        return names;
    }
    // Stricter than the dot form: the wrapper returns undefined for cursor.name when there is no
    // such field, while field('name') throws. It is also the way to a field that shares its name
    // with a wrapper method, such as recno.
    Q_INVOKABLE QJSValue field(const QString &alias, const QString &name)
    {
        engine::Cursor *c = cursorOrThrow(alias);
        if (!c)
            return QJSValue(QJSValue::UndefinedValue);
        const int i = c->fieldIndex(name);
        if (i < 0) {
            m_js->throwError(QJSValue::ReferenceError, u"no field %1 in %2"_s.arg(name, alias));
            return QJSValue(QJSValue::UndefinedValue);
        }
        return toJs(c->value(i));
    }
    // Every row from the first as an array of objects (field name → value); the cursor ends at eof, as a
    // scan leaves it.
    Q_INVOKABLE QJSValue rows(const QString &alias, const QJSValue &names)
    {
        engine::Cursor *c = cursorOrThrow(alias);
        if (!c)
            return QJSValue(QJSValue::UndefinedValue);
        // The names are turned into column numbers before the first row is read, so an unknown
        // name throws without moving the cursor.
        std::vector<int> columns;
        const int n = names.property(u"length"_s).toInt();
        for (int i = 0; i < n; ++i) {
            const int col = c->fieldIndex(names.property(quint32(i)).toString());
            if (col < 0) {
                m_js->throwError(QJSValue::ReferenceError,
                                 u"no field %1 in %2"_s.arg(names.property(quint32(i)).toString(), alias));
                return QJSValue(QJSValue::UndefinedValue);
            }
            columns.push_back(col);
        }
        // No names, or an empty list, means all fields.
        if (columns.empty())
            for (int i = 0; i < int(c->fields().size()); ++i)
                columns.push_back(i);
        QJSValue out = m_js->newArray();
        quint32 row = 0;
        for (bool ok = c->first(); ok; ok = c->next()) {
            QJSValue obj = m_js->newObject();
            // Keys are in lower case whatever the table's or the caller's spelling:
            // rows(['GoodNo'])[0].goodno. fieldNames, by contrast, gives the names as defined.
            for (int col : columns)
                obj.setProperty(c->fields()[size_t(col)].name.toLower(), toJs(c->value(col)));
            out.setProperty(row++, obj);
        }
        return out;
    }

    // A service the host did not supply yields an empty text here, and 0 where a number is
    // expected, so a program can still run without it.
    Q_INVOKABLE QString getmark(int pos, int len) const
    {
        return m_services.getmark ? m_services.getmark(pos, len) : QString();
    }
    Q_INVOKABLE QString get2mark(int pos, int len) const
    {
        return m_services.get2mark ? m_services.get2mark(pos, len) : QString();
    }
    Q_INVOKABLE QString getNmark(const QString &key, int pos, int len) const
    {
        // Only the first character of the key counts, and an empty key stands for '1'.
        const QChar k = key.isEmpty() ? u'1' : key.at(0);
        return m_services.getNmark ? m_services.getNmark(k, pos, len) : QString();
    }
    Q_INVOKABLE int msgbox(const QString &text) const { return m_services.msgbox ? m_services.msgbox(text) : 0; }
    Q_INVOKABLE QString big2gb(const QString &text, bool simplify) const
    {
        return m_services.big2gb ? m_services.big2gb(text, simplify) : QString();
    }
    Q_INVOKABLE QString gb2big(const QString &text) const
    {
        return m_services.gb2big ? m_services.gb2big(text) : QString();
    }
    // The wrapper has checked that every element is a number from 0 to 255.
    Q_INVOKABLE double b2dword(const QJSValue &bytes) const
    {
        QByteArray raw;
        const int n = bytes.property(u"length"_s).toInt();
        // The cast to char keeps the bits, so 255 is stored as the byte 0xFF even where char is
        // signed.
        for (int i = 0; i < n; ++i)
            raw.append(char(bytes.property(quint32(i)).toInt()));
        return m_services.b2dword ? double(m_services.b2dword(raw)) : 0;
    }
    Q_INVOKABLE QString getMarkStr(const QString &text, const QString &separator, int n) const
    {
        // at(0) needs a separator that is not empty; the wrapper has already refused anything but
        // one character.
        return m_services.getMarkStr ? m_services.getMarkStr(text, separator.at(0), n) : QString();
    }

private:
    QJSEngine *m_js;
    ScriptServices m_services;
};

// Interrupts the engine from a thread of its own when a run takes longer than the limit (the engine's one
// call that may come from another thread).
class ScriptHost::Watchdog
{
public:
    Watchdog(QJSEngine &js, int limitMs) : m_js(js)
    {
        // Started in the body, not in the initialiser list: the mutex, the condition and the flags
        // are declared after the thread and have to exist before it runs. A limit of 0 or less
        // starts no thread, and the run is unlimited.
        if (limitMs > 0)
            m_thread = std::thread([this, limitMs] {
                std::unique_lock lock(m_mutex);
                // The predicate makes an early or spurious wake-up harmless: the wait returns
                // false only if the time is over and the run has not finished.
                if (!m_done.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return m_finished; })) {
                    m_fired = true;
                    m_js.setInterrupted(true);
                }
            });
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            // Set under the mutex, so the thread cannot check the flag, miss the notification and
            // then sleep out the whole limit.
            m_finished = true;
        }
        m_done.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        // Cleared only after the join. Otherwise the thread could still set the interrupt
        // afterwards and stop the next run before it began.
        m_js.setInterrupted(false);
    }
    // Has to be asked while the watchdog still exists, which is why run and call copy the answer
    // inside the block.
    bool fired()
    {
        std::lock_guard lock(m_mutex);
        return m_fired;
    }

private:
    QJSEngine &m_js;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_done;
    // Both flags are shared between the two threads and are touched only with m_mutex held.
    bool m_finished = false;
    bool m_fired = false;
};

struct ScriptHost::Private
{
    // Members are destroyed in reverse order, so the script values and the bridge, which holds a
    // pointer to the engine, are gone before the engine itself.
    QJSEngine js;
    std::unique_ptr<Bridge> bridge;
    QJSValue installer;
    QJSValue procedureInstaller;
};

ScriptHost::ScriptHost(ScriptServices services) : d(std::make_unique<Private>())
{
    d->bridge = std::make_unique<Bridge>(&d->js, std::move(services));
    // The unique_ptr owns the bridge. Without this the engine's garbage collector could take
    // ownership of an object that has no parent and delete it as well.
    QJSEngine::setObjectOwnership(d->bridge.get(), QJSEngine::CppOwnership);
    d->installer = d->js.evaluate(QString::fromUtf16(kBootstrap), u"<host>"_s);
    Q_ASSERT(d->installer.isCallable());
    // The empty form name installs the functions but no form object; setForm adds that later.
    d->installer.call({d->js.newQObject(d->bridge.get()), QJSValue(QString()), d->js.globalObject()});
}

ScriptHost::~ScriptHost() = default;

void ScriptHost::setForm(FormAccess *form, const QString &globalName)
{
    d->bridge->form = form;
    // Runs the whole bootstrap again, which also restores a wrapper such as cursor if a program
    // has overwritten it. A global made for an earlier form stays, but it too goes through the one
    // bridge and so reaches the current form.
    if (!globalName.isEmpty())
        d->installer.call({d->js.newQObject(d->bridge.get()), QJSValue(globalName), d->js.globalObject()});
}

void ScriptHost::setSession(engine::DataSession *session)
{
    // Cursor objects that a program kept from before look their alias up in the new session.
    d->bridge->session = session;
}

void ScriptHost::setNamedValues(QVariantMap *values)
{
    // Programs write straight into the caller's map, so changes are there when the run ends, even
    // if it ended in an error.
    d->bridge->values = values;
}

void ScriptHost::setWorkAlias(const QString &alias)
{
    d->bridge->work = alias;
}

void ScriptHost::addProcedure(const QString &name, Procedure procedure)
{
    // The script function looks its procedure up by name at each call, so adding the same name
    // again replaces the old one.
    d->bridge->procedures.insert(name, std::move(procedure));
    // The script that makes these functions is evaluated on first need and kept for later
    // procedures.
    if (!d->procedureInstaller.isCallable())
        d->procedureInstaller = d->js.evaluate(QString::fromUtf16(kProcedure), u"<host>"_s)
                                    .call({d->js.newQObject(d->bridge.get()), d->js.globalObject()});
    d->procedureInstaller.call({QJSValue(name)});
}

QJSEngine &ScriptHost::jsEngine()
{
    return d->js;
}

QString ScriptHost::findProgram(const QString &folder, const QString &name)
{
    const QString n = name.trimmed();
    // Limits the search to files directly in the folder: a name with a slash, a backslash or two
    // dots finds nothing.
    if (n.isEmpty() || n.contains(u'/') || n.contains(u'\\') || n.contains(u"..") || folder.isEmpty())
        return QString();
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Readable);
    // The name as given goes before the one with the ending: "Price" finds "price" if that exists
    // and "price.js" otherwise. Case is ignored on every file system.
    for (const QString &candidate : {n, n + u".js"_s})
        for (const QString &f : files)
            if (f.compare(candidate, Qt::CaseInsensitive) == 0)
                return dir.filePath(f);
    return QString();
}

bool ScriptHost::runFile(const QString &path, const QString &displayName)
{
    const QString shown = displayName.isEmpty() ? QFileInfo(path).fileName() : displayName;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_lastError = ScriptError{shown, 0, f.errorString()};
        return false;
    }
    return run(QString::fromUtf8(f.readAll()), shown);
}

namespace {

// The engine turns file names into URLs ("file:prg/x.js").
QString plainFileName(const QString &name)
{
    // Drops the five characters of "file:", so "file:prg/x.js" compares equal to the name passed
    // to evaluate.
    return name.startsWith(u"file:"_s) ? name.mid(5) : name;
}

// The line of `fileName` in a stack: the engine's trace ("function:line:column:file") or an error's
// `stack` text ("function@file:line").
int lineIn(const QStringList &trace, const QString &stack, const QString &fileName)
{
    for (const QString &frame : trace) {
        const QStringList parts = frame.split(u':');
        if (parts.size() >= 4 && plainFileName(parts.mid(3).join(u':')) == fileName)
            return qAbs(parts.at(1).toInt());
    }
    for (const QString &frame : stack.split(u'\n')) {
        // In "calc@file:prg/x.js:12" the last colon separates the line, and what lies between it
        // and the @ is the file.
        const int at = frame.indexOf(u'@');
        const int colon = frame.lastIndexOf(u':');
        if (at >= 0 && colon > at && plainFileName(frame.mid(at + 1, colon - at - 1)) == fileName)
            return frame.mid(colon + 1).toInt();
    }
    return 0;
}

} // namespace

std::optional<ScriptError> ScriptHost::syntaxCheck(const QString &code, const QString &fileName)
{
    // The text as the body of a function that is never called: compiled, nothing of it runs. The opening line
    // is numbered 0, so the program's own lines keep their numbers.
    QJSEngine engine;
    const QJSValue result = engine.evaluate(u"(function () {\n"_s + code + u"\n})"_s, fileName, 0);
    if (!result.isError())
        return std::nullopt;
    ScriptError e;
    e.file = fileName;
    e.line = result.property(u"lineNumber"_s).toInt();
    e.message = result.property(u"message"_s).toString();
    return e;
}

// Functions and variables that a program defines as globals stay in the engine, so a later run can
// use them and call can find the functions.
bool ScriptHost::run(const QString &code, const QString &fileName)
{
    m_lastError.reset();
    QStringList trace;
    bool interrupted = false;
    QJSValue result;
    {
        // The block ends the watchdog, and with it the interrupt, before the result is examined
        // below; turning an error into text may itself need the engine.
        Watchdog watchdog(d->js, m_timeLimitMs);
        result = d->js.evaluate(code, fileName, 1, &trace);
        interrupted = watchdog.fired();
    }
    // The trace is tested too because a program can throw a plain value: after throw 'x' the
    // result is an ordinary text, and only the filled trace shows that it was thrown.
    if (!interrupted && !result.isError() && trace.isEmpty())
        return true;
    ScriptError e;
    e.file = fileName;
    e.message = interrupted ? u"stopped after %1 ms"_s.arg(m_timeLimitMs) : result.toString();
    e.line = lineIn(trace, result.property(u"stack"_s).toString(), fileName);
    // Last resort when neither trace nor stack names the program: the error's own line, taken only
    // if it belongs to this file.
    if (e.line == 0 && result.isError() && plainFileName(result.property(u"fileName"_s).toString()) == fileName)
        e.line = result.property(u"lineNumber"_s).toInt();
    m_lastError = e;
    return false;
}

// nullopt means failure, with the reason in the last error. A function that returns nothing still
// succeeds and gives an invalid QVariant inside the optional.
std::optional<QVariant> ScriptHost::call(const QString &function, const QVariantList &args)
{
    m_lastError.reset();
    QJSValue fn = d->js.globalObject().property(function);
    if (!fn.isCallable()) {
        m_lastError = ScriptError{function, 0, u"no function "_s + function};
        return std::nullopt;
    }
    QJSValueList jsArgs;
    // Arguments follow the same rules as cursor fields, so a Decimal reaches the function as text.
    for (const QVariant &a : args)
        jsArgs << d->bridge->toJs(a);
    QJSValue result;
    bool interrupted = false;
    {
        Watchdog watchdog(d->js, m_timeLimitMs);
        result = fn.call(jsArgs);
        interrupted = watchdog.fired();
    }
    // Tested before the result, so a run that was cut off is reported as a time-out and not as
    // whatever error the interrupt left.
    if (interrupted) {
        m_lastError = ScriptError{function, 0, u"stopped after %1 ms"_s.arg(m_timeLimitMs)};
        return std::nullopt;
    }
    if (result.isError()) {
        ScriptError e;
        // The first frame of a program's file (the host's own wrappers do not count).
        QString file = plainFileName(result.property(u"fileName"_s).toString());
        int line = result.property(u"lineNumber"_s).toInt();
        for (const QString &frame : result.property(u"stack"_s).toString().split(u'\n')) {
            const int at = frame.indexOf(u'@');
            const int colon = frame.lastIndexOf(u':');
            const QString f = at >= 0 && colon > at ? plainFileName(frame.mid(at + 1, colon - at - 1)) : QString();
            if (!f.isEmpty() && f != u"<host>"_s) {
                file = f;
                line = frame.mid(colon + 1).toInt();
                break;
            }
        }
        e.file = file;
        e.line = line;
        e.message = result.toString();
        m_lastError = e;
        return std::nullopt;
    }
    return result.toVariant();
}

} // namespace script

#include "scripthost.moc"
