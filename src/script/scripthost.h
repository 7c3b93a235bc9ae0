#pragma once

#include <QJSValue>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QJSEngine;

namespace engine {
class DataSession;
}

namespace script {

// The procedures of the system a site program may call. The window framework fills them with the runtime's
// getmark, get2mark, getNmark, msgbox and its text and code-page procedures (this layer sits below the
// runtime); an empty one answers "" or 0.
struct ScriptServices
{
    std::function<QString(int position, int length)> getmark;
    std::function<QString(int position, int length)> get2mark;
    std::function<QString(QChar key, int position, int length)> getNmark;
    std::function<int(const QString &text)> msgbox;
    // Big5 text as the GB code page holds it (traditional forms made simplified when `simplify`), and back.
    std::function<QString(const QString &text, bool simplify)> big2gb;
    std::function<QString(const QString &text)> gb2big;
    // The number in four bytes, the first lowest; field `n` (from 1) of a text divided by `separator`.
    std::function<quint32(const QByteArray &bytes)> b2dword;
    std::function<QString(const QString &text, QChar separator, int n)> getMarkStr;
};
void setDefaultServices(ScriptServices services);
const ScriptServices &defaultServices();

// What a site program sees of a window: its form and the controls on it, addressed by a path relative to the
// form ("" the form itself, "fgetkey1.text1"), names without regard to case. The window framework implements
// it on its widgets; the program never reaches the widgets themselves.
//
// Properties every control offers: caption, value, visible, enabled, left, top, width, height (positions in
// pixels of the form). The form also offers its form-set values by name (pcondflag, pkeyvalue …) where the
// implementation lists them.
class FormAccess
{
public:
    virtual ~FormAccess();
    virtual bool exists(const QString &path) const = 0;
    // Invalid QVariant when the control or the property does not exist.
    virtual QVariant get(const QString &path, const QString &property) const = 0;
    // False with the reason when the control or the property does not exist or the value does not fit.
    virtual bool set(const QString &path, const QString &property, const QVariant &value, QString *error) = 0;
    // Gives the control the focus; false when it cannot take it.
    virtual bool setFocus(const QString &path) = 0;
};

// Where a program failed: its file (relative to the folder it was found in), the line, and the message.
struct ScriptError
{
    QString file;
    int line = 0;
    QString message;
    // "prg/Scr_output.js:12: ReferenceError: x is not defined"
    QString text() const;
};

// The host of the site-editable programs (the `prg` folder: Scr_<form set>.js, ex_<window>.js …): a
// QJSEngine with a narrow API and nothing else; no file, process or network access:
//   ooKey (or the name given to setForm)   the window's form; ooKey.<control>.<control>.<property>
//   cursor(alias)                          a cursor of the window's data session (read fields and move)
//   getmark(pos, len), get2mark(pos, len), getNmark(key, pos, len), msgbox(text)
//   big2gb(text, simplify), gb2big(text), b2dword(bytes), getMarkStr(text, separator, n)
// Values: texts as strings, numbers of the data engine (exact decimals) as strings such as "12.50",
// dates as "yyyy-MM-dd" ("" for the empty date), logicals as booleans.
class ScriptHost
{
public:
    explicit ScriptHost(ScriptServices services = defaultServices());
    ~ScriptHost();
    ScriptHost(const ScriptHost &) = delete;
    ScriptHost &operator=(const ScriptHost &) = delete;

    // The form (not owned; must outlive the host or be replaced with nullptr).
    void setForm(FormAccess *form, const QString &globalName = QStringLiteral("ooKey"));
    // The session whose cursors cursor() reaches (not owned); null: cursor() finds none.
    void setSession(engine::DataSession *session);
    // The caller's named values (not owned; null: none): `value(name)` reads one (undefined when not
    // declared), `setValue(name, v)` sets it, as a print program reads and sets its window's variables.
    void setNamedValues(QVariantMap *values);
    // The work cursor: `work()` is cursor(alias), the rows a print or export program works on.
    void setWorkAlias(const QString &alias);
    // A procedure of the caller offered under a global name (`xReport2`, `stdrptexport` …); its arguments
    // arrive as values, its result goes back to the program.
    using Procedure = std::function<QVariant(const QVariantList &args)>;
    void addProcedure(const QString &name, Procedure procedure);

    // The file of a program in `folder` by its name without regard to case: the name as given, or with
    // ".js" added. Names with a folder part ("..", "/", "\") are refused. Empty when not found.
    static QString findProgram(const QString &folder, const QString &name);

    // Compiles program text without running it (the adjustment windows' compile): the first syntax error with
    // the file name given and the line in the program, or nullopt when the program compiles.
    static std::optional<ScriptError> syntaxCheck(const QString &code, const QString &fileName);

    // Runs a program file; `displayName` is what errors name (default: the file name). False on any error
    // (read failure, syntax error, uncaught exception): see lastError().
    bool runFile(const QString &path, const QString &displayName = QString());
    // Runs program text under a file name that errors name.
    bool run(const QString &code, const QString &fileName);
    // Calls a global function a program defined; nullopt when it is missing or fails (see lastError()).
    std::optional<QVariant> call(const QString &function, const QVariantList &args = {});

    // A program that runs longer than this is stopped with an error, so a loop without end in a site program
    // cannot freeze its window (default 10 s; 0: no limit).
    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

    const std::optional<ScriptError> &lastError() const { return m_lastError; }

    // For the framework's own wrappers and tests.
    QJSEngine &jsEngine();

private:
    struct Private;
    class Watchdog;
    std::unique_ptr<Private> d;
    int m_timeLimitMs = 10000;
    std::optional<ScriptError> m_lastError;
};

} // namespace script
