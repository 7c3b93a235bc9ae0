#pragma once

// The pagination pass of a layout over its print cursor (the report layer's own; callers use renderer.h).

#include "report/document.h"
#include "report/layout.h"
#include "report/renderer.h"
#include "report/rowexpr.h"

#include <QHash>
#include <QJSEngine>
#include <QSet>

#include <memory>
#include <optional>

namespace report {

// The expression engine the runs of one renderer share: each expression text is compiled once, and the globals
// a run set are taken away before the next run, so no run sees another's rows. The script engine itself is made
// when the first expression needs it: a layout of fields and joined texts never starts one.
class ExpressionEngine
{
public:
    struct Compiled
    {
        QJSValue fn;
        QString fault; // why the text does not compile
    };

    bool started() const { return bool(m_parts); }
    QJSEngine &js() { return parts().js; }
    script::Watchdog &watchdog() { return parts().watchdog; }
    // Bounds the evaluations from now on (taken by the engine when it is made).
    void setLimits(const script::RunLimits &limits);
    const Compiled &compile(const QString &text);
    void setGlobal(const QString &name, const QJSValue &value);
    void clearGlobals();

private:
    struct Parts
    {
        explicit Parts(const script::RunLimits &limits) : watchdog(js, limits), global(js.globalObject()) {}
        QJSEngine js;
        script::Watchdog watchdog;
        ExpressionCompiler compiler{js};
        QJSValue global;
    };
    Parts &parts();

    std::unique_ptr<Parts> m_parts;
    script::RunLimits m_limits = RowEvaluator::expressionLimits();
    QHash<QString, Compiled> m_compiled;
    QSet<QString> m_globals;              // names set on the global object by the runs so far
    QHash<QString, QJSValue> m_originals; // what the engine itself held under those names
};

// formatValue with the date format letter given (read from the settings once per run).
QString formatValue(const QVariant &value, const QString &format, QChar dateFormat);

// Whether the page total of a layout is known only from a run of its own: the layout names it where it decides the
// pages (a band's print-when, a group, a variable, a relation key, a picture or barcode), or an expression may
// read it by a computed name. Otherwise it is filled in after the pages are made.
bool pageTotalNeedsACount(const Layout &layout);
// The names a layout's expressions read as globals (a field of the print cursor is read only by its name among
// them, as the run hands over only the globals its expressions name); nullopt when an expression may read globals
// by a computed name, and so any field.
std::optional<QSet<QString>> globalsNamed(const Layout &layout);
// The fields of the related table `table` (in any case) a layout's run can read of its related rows: a run shows of
// a related row only the fields its expressions name as a member, so the member names they read; nullopt when a
// relation over the table is handed on whole (named without a property after it) or an expression may read a name
// computed, and so any field. Empty when no relation reads the table.
std::optional<QSet<QString>> relatedFieldsNamed(const Layout &layout, const QString &table);

// One run of a layout over the print cursor. With `countPages` the page total is this run's own: the objects that
// print it are filled in once the pages are made (pageTotalNeedsACount must be false).
std::optional<Document> paginate(ExpressionEngine &engine, const Layout &layout, const RunInput &input, bool countPages,
                                 QString *error);

} // namespace report
