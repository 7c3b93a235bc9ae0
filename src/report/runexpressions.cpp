/*
 * Turns the expression texts of a layout into Expr records and evaluates them for one row at a
 * time. Run::compile picks the cheapest form a text allows: a direct read, a join made in C++, or
 * a script function. planGlobals must follow once the expressions are compiled, because it
 * collects the names the scripts use and sorts them by how often their values change. After that,
 * eval reads a value directly or goes through callJs, which sets the globals and calls the
 * function. ExpressionEngine keeps the compiled functions, and its globals are cleared when a run
 * is planned.
 */
#include "report/layoutrun_p.h"

#include "engine/cursor.h"
#include "report/exprtext.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace report {

// The script engine is built on first use, so a run whose expressions are all read directly never
// pays for one.
ExpressionEngine::Parts &ExpressionEngine::parts()
{
    if (!m_parts)
        m_parts = std::make_unique<Parts>(m_limits);
    return *m_parts;
}

// The limits are stored for parts() to use later and also handed to a watchdog that already
// exists; either step alone would miss one of the two cases.
void ExpressionEngine::setLimits(const script::RunLimits &limits)
{
    m_limits = limits;
    if (m_parts)
        m_parts->watchdog.setLimits(limits);
}

// Results are cached by text, faults included, so a wrong expression is compiled once and gives
// the same fault each time. The reference points into the cache; callers copy what they need
// before compiling another text.
const ExpressionEngine::Compiled &ExpressionEngine::compile(const QString &text)
{
    auto it = m_compiled.find(text);
    if (it == m_compiled.end()) {
        Compiled c;
        c.fn = parts().compiler.compile(text, &c.fault);
        it = m_compiled.insert(text, c);
    }
    return *it;
}

void ExpressionEngine::setGlobal(const QString &name, const QJSValue &value)
{
    QJSValue &g = parts().global;
    // Only the first setting of a name may save the engine's own value. On a later one the
    // property already holds a value of the run, which would then be restored as if it were the
    // original.
    if (!m_globals.contains(name)) {
        // A name the engine itself defines (a field called "escape") comes back when the run is over.
        if (g.hasOwnProperty(name))
            m_originals.insert(name, g.property(name));
        m_globals.insert(name);
    }
    g.setProperty(name, value);
}

// Undoes setGlobal: a name the engine had before gets its saved value back, any other is deleted.
// Without an engine there is nothing to undo, and none is built for it.
void ExpressionEngine::clearGlobals()
{
    if (!m_parts)
        return;
    QJSValue &g = m_parts->global;
    for (const QString &name : std::as_const(m_globals)) {
        if (m_originals.contains(name))
            g.setProperty(name, m_originals.value(name));
        else
            g.deleteProperty(name);
    }
    m_globals.clear();
    m_originals.clear();
}

namespace run {

// The index serves both the layout's variables and their running states, so the two lists must
// stay in the same order.
QVariant Run::variableValue(int i) const
{
    const Variable &v = m_layout.variables.at(i);
    const VarState &s = m_vars.at(i);
    switch (v.kind) {
    case Variable::Sum:
        return QVariant::fromValue(s.sum);
    case Variable::Count:
        return s.count;
    case Variable::Average: {
        // An average over no rows is zero, which also keeps the division below away from a zero
        // divisor.
        if (s.count == 0)
            return QVariant::fromValue(engine::Decimal());
        // The quotient gets four more decimals than the sum but at most 8: a sum with 2 decimals
        // asks for 6, one with 5 asks for 8.
        const auto avg = s.sum.divided(engine::Decimal::fromInt(s.count), std::min(8, s.sum.scale() + 4));
        return avg ? QVariant::fromValue(*avg) : QVariant();
    }
    }
    return QVariant();
}

// While pages are being counted the total is the run's own figure; otherwise it is the caller's
// value, or 0 through namedValue when the caller gave none.
QVariant Run::totalValue() const
{
    return m_counting ? QVariant(m_total) : namedValue(u"ntotpage"_s);
}

// Finds a name regardless of case; the order of the tests decides which source wins when two share
// a name. An invalid result means unknown, and compile relies on that to go on and look for a
// field.
QVariant Run::namedValue(const QString &name) const
{
    const QString n = name.toLower();
    if (n == u"_pageno"_s)
        return qint64(m_pageNumber);
    if (n == u"_today"_s)
        return m_today;
    if (const auto it = m_varIndex.constFind(n); it != m_varIndex.constEnd())
        return variableValue(*it);
    if (m_counting && n == u"ntotpage"_s)
        return m_total;
    for (auto it = m_in.values.begin(); it != m_in.values.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    // Layouts print the page total; a caller that counted nothing gives 0.
    if (n == u"ntotpage"_s)
        return 0;
    return QVariant();
}

// Finds what a script global stands for, by exact case as JavaScript reads names. The tests run in
// the reverse order of the assignments in pushEverything, so the source found first here is the
// one that is written last there. Keep the two in step.
Binding Run::bindingFor(const QString &name) const
{
    Binding b;
    b.name = name;
    if (name == u"_today"_s) {
        b.source = Binding::Today;
    } else if (name == u"_pageno"_s) {
        b.source = Binding::PageNo;
    } else if (const auto v = std::find_if(m_layout.variables.crbegin(), m_layout.variables.crend(),
                                           [&](const Variable &v) { return v.name == name; });
               v != m_layout.variables.crend()) {
        b.source = Binding::Variable;
        // The search runs from the back so that the last of several equal names wins. The distance
        // to the end turns the reverse position into an index: a match on the last of three
        // variables gives 3 - 1 = 2.
        b.index = int(std::distance(v, m_layout.variables.crend())) - 1;
    } else if (m_counting && name == u"nTotpage"_s) {
        b.source = Binding::Total;
    } else if (m_in.values.contains(name)) {
        b.source = Binding::Value;
        b.key = name;
    } else if (name == u"nTotpage"_s) {
        b.source = Binding::Total;
    } else if (const auto r = std::find_if(m_layout.relations.crbegin(), m_layout.relations.crend(),
                                           [&](const Relation &r) { return r.name == name; });
               r != m_layout.relations.crend()) {
        b.source = Binding::Relation;
        b.index = int(std::distance(r, m_layout.relations.crend())) - 1;
    } else if (const int f = int(m_fieldNames.indexOf(name)); f >= 0) {
        b.source = Binding::Field;
        b.index = f;
    }
    return b;
}

// Tries the forms from cheap to costly: named value, field, related field, join, script. A text
// that fits none of the direct forms falls through to the engine. Compile faults are not reported
// here but kept in the Expr until it is evaluated.
Run::Expr Run::compile(const QString &text, int line)
{
    Expr e;
    e.text = text.trimmed();
    e.line = line;
    if (e.text.isEmpty())
        return e;
    // Matches one name or two names with a dot, such as "amount" or "customer.name"; "a.b.c" and
    // "a+1" go on to the later forms.
    static const QRegularExpression plain(u"^([A-Za-z_][A-Za-z0-9_]*)(?:\\.([A-Za-z_][A-Za-z0-9_]*))?$"_s);
    const auto m = plain.match(e.text);
    if (m.hasMatch()) {
        const QString a = m.captured(1).toLower(), b = m.captured(2).toLower();
        if (b.isEmpty()) {
            // Named values are tested before fields, so a variable hides a field of the same name.
            if (m_varIndex.contains(a) || a == u"_pageno"_s || a == u"_today"_s || namedValue(a).isValid()) {
                e.kind = Expr::Named;
                e.name = a;
                // Variables, the page number and a total still being counted change during the run
                // and are looked up at each evaluation. Anything else is read once, here.
                e.fixed = !m_varIndex.contains(a) && a != u"_pageno"_s && !(m_counting && a == u"ntotpage"_s);
                if (e.fixed)
                    e.constant = namedValue(a);
                return e;
            }
            const int f = int(m_fieldNames.indexOf(a));
            if (f >= 0) {
                e.kind = Expr::Field;
                e.index = f;
                return e;
            }
        } else {
            if (m_in.cursor && a == m_in.cursor->alias().toLower() && m_fieldNames.contains(b)) {
                e.kind = Expr::Field;
                e.index = int(m_fieldNames.indexOf(b));
                return e;
            }
            for (int r = 0; r < m_layout.relations.size(); ++r)
                if (m_layout.relations.at(r).name.toLower() == a && m_relations.at(r).cursor) {
                    const int f = m_relations.at(r).cursor->fieldIndex(b);
                    if (f >= 0) {
                        e.kind = Expr::Related;
                        e.index = r;
                        e.field = f;
                        return e;
                    }
                }
        }
    }
    e.kind = Expr::Js;
    // Texts and globals joined by + are made here, reading each global as the engine would see it.
    if (const auto terms = parseJoin(e.text)) {
        bool native = true;
        for (const JoinTerm &t : *terms) {
            Expr::Part part;
            part.trim = t.trim;
            if (t.kind == JoinTerm::Literal) {
                part.text = t.text;
            } else {
                part.literal = false;
                part.binding = bindingFor(t.text);
                const bool related = part.binding.source == Binding::Relation;
                if (related && !t.member.isEmpty()) {
                    const engine::Cursor *c = m_relations.at(part.binding.index).cursor;
                    const auto &fields = c ? c->fields() : std::vector<engine::FieldDef>{};
                    for (size_t f = 0; f < fields.size(); ++f)
                        if (fields[f].name == t.member)
                            part.relatedField = int(f);
                }
                // A term can be joined here only if its source is known and it has a member
                // exactly when it is a relation. "customer.name" passes if that field exists; a
                // bare "customer" or a member of a plain field needs the engine.
                native = native && part.binding.source != Binding::None && related == !t.member.isEmpty() &&
                         (!related || part.relatedField >= 0);
            }
            e.parts << part;
        }
        if (native) {
            e.kind = Expr::Join; // compiled only if a value turns out to need the engine
            return e;
        }
        e.parts.clear();
    }
    const ExpressionEngine::Compiled &c = m_engine.compile(e.text);
    e.fn = c.fn;
    e.fault = c.fault;
    return e;
}

// Sorts the globals into three lists: set once per run, once per row, and before each evaluation.
// An expression compiled after this call would not have its names planned.
void Run::planGlobals()
{
    ExprNames names;
    auto scan = [&](const Expr &e) {
        // The direct forms need no globals. Joins are scanned too, because joinValue may hand them
        // to the engine after all.
        if (e.kind == Expr::Js || e.kind == Expr::Join)
            scanNames(e.text, names);
    };
    for (const RelationState &r : m_relations)
        scan(r.key);
    for (const Expr &e : std::as_const(m_groupExprs))
        scan(e);
    for (const Expr &e : std::as_const(m_varExprs))
        scan(e);
    for (const BandExprs &b : m_bands) {
        scan(b.when);
        for (const Expr &e : b.values)
            scan(e);
        for (const Expr &e : b.whens)
            scan(e);
    }
    m_pushEverything = names.dynamic;
    for (const QString &name : std::as_const(names.globals)) {
        const Binding b = bindingFor(name);
        switch (b.source) {
        case Binding::None:
            break;
        case Binding::Field:
            m_rowGlobals << b;
            break;
        case Binding::Relation: {
            // Only the fields named somewhere, unless the row is handed on whole or read by a computed name.
            RelationState &rs = m_relations[b.index];
            if (rs.cursor && !names.computed && !names.bare.contains(name))
                for (size_t f = 0; f < rs.cursor->fields().size(); ++f)
                    if (names.members.contains(rs.cursor->fields()[f].name))
                        rs.shown << int(f);
            // An empty list at this point means that the whole row is wanted or that no named
            // member matched, so all fields are shown.
            if (rs.shown.isEmpty() && rs.cursor)
                for (size_t f = 0; f < rs.cursor->fields().size(); ++f)
                    rs.shown << int(f);
            m_rowGlobals << b;
            break;
        }
        case Binding::Value:
        case Binding::Today:
            m_runGlobals << b;
            break;
        case Binding::Total:
            (m_counting ? m_evalGlobals : m_runGlobals) << b;
            break;
        case Binding::Variable:
        case Binding::PageNo:
            m_evalGlobals << b;
            break;
        }
    }
    // What earlier runs of the engine set is gone; what this run reads once is set before its first evaluation.
    m_engine.clearGlobals();
}

// `present` separates a source that has no value for this row from one whose value is empty.
// Relations count as absent here; the callers handle them beforehand.
QVariant Run::bindingValue(const Binding &b, const RowValues &row, bool *present) const
{
    *present = true;
    switch (b.source) {
    case Binding::Field:
        if (b.index < row.fields.size())
            return row.fields.at(b.index);
        break;
    case Binding::Value:
        return m_in.values.value(b.key);
    case Binding::Total:
        return totalValue();
    case Binding::Variable:
        return variableValue(b.index);
    case Binding::PageNo:
        return double(m_pageNumber);
    case Binding::Today:
        return m_today;
    case Binding::Relation:
    case Binding::None:
        break;
    }
    *present = false;
    return QVariant();
}

QJSValue Run::relationObject(int r, const RowValues &row, bool every) const
{
    QJSValue obj = m_engine.js().newObject();
    const RelationState &rs = m_relations.at(r);
    if (!rs.cursor)
        return obj;
    // When the row carries no related values, the fields are still set, with the empty value, so a
    // script reads null from them instead of undefined.
    const QList<QVariant> *values = r < row.related.size() ? &row.related.at(r) : nullptr;
    auto put = [&](int f) {
        obj.setProperty(rs.cursor->fields()[size_t(f)].name,
                        toJsValue(js(), values && f < values->size() ? values->at(f) : QVariant()));
    };
    if (every || rs.shown.isEmpty())
        for (size_t f = 0; f < rs.cursor->fields().size(); ++f)
            put(int(f));
    else
        for (const int f : rs.shown)
            put(f);
    return obj;
}

// Later assignments overwrite earlier ones of the same name, so this order is the precedence of
// the sources: fields are the weakest, "_today" the strongest.
void Run::pushEverything(const RowValues &row)
{
    for (int i = 0; i < m_fieldNames.size() && i < row.fields.size(); ++i)
        m_engine.setGlobal(m_fieldNames.at(i), toJsValue(js(), row.fields.at(i)));
    for (int r = 0; r < m_layout.relations.size(); ++r)
        m_engine.setGlobal(m_layout.relations.at(r).name, relationObject(r, row, true));
    for (auto it = m_in.values.begin(); it != m_in.values.end(); ++it)
        m_engine.setGlobal(it.key(), toJsValue(js(), it.value()));
    m_engine.setGlobal(u"nTotpage"_s, toJsValue(js(), totalValue()));
    for (int i = 0; i < m_layout.variables.size(); ++i)
        m_engine.setGlobal(m_layout.variables.at(i).name, toJsValue(js(), variableValue(i)));
    m_engine.setGlobal(u"_pageno"_s, double(m_pageNumber));
    m_engine.setGlobal(u"_today"_s, m_today);
}

void Run::pushGlobals(const RowValues &row)
{
    if (m_pushEverything) {
        // Variables change between two evaluations on one row, so the globals are brought up to date each time.
        pushEverything(row);
        return;
    }
    bool present = false;
    if (!m_runPushed) {
        for (const Binding &b : std::as_const(m_runGlobals))
            m_engine.setGlobal(b.name, toJsValue(js(), bindingValue(b, RowValues{}, &present)));
        m_runPushed = true;
    }
    // The serial tells one row from the next, so several expressions on the same row set its
    // fields only once. The flag covers the first row, before any serial was stored.
    if (!m_rowPushed || m_pushedSerial != row.serial) {
        for (const Binding &b : std::as_const(m_rowGlobals)) {
            if (b.source == Binding::Relation) {
                m_engine.setGlobal(b.name, relationObject(b.index, row, false));
                continue;
            }
            // A row read without its fields (an empty print cursor) leaves them as they were.
            const QVariant v = bindingValue(b, row, &present);
            if (present)
                m_engine.setGlobal(b.name, toJsValue(js(), v));
        }
        m_rowPushed = true;
        m_pushedSerial = row.serial;
    }
    // Variables, the page number and a running total can change while the row stays the same, so
    // these are set for every call.
    for (const Binding &b : std::as_const(m_evalGlobals))
        m_engine.setGlobal(b.name, toJsValue(js(), bindingValue(b, row, &present)));
}

// Adds the terms as JavaScript would. nullopt means that the engine must decide, whereas an
// optional holding an invalid value is a finished result.
std::optional<QVariant> Run::joinValue(const Expr &e, const RowValues &row) const
{
    JsValue sum;
    bool first = true;
    for (const Expr::Part &p : e.parts) {
        JsValue v;
        if (p.literal) {
            v.kind = JsValue::String;
            v.string = p.text;
        } else {
            QVariant raw;
            if (p.binding.source == Binding::Relation) {
                const int r = p.binding.index;
                if (r < row.related.size() && p.relatedField < row.related.at(r).size())
                    raw = row.related.at(r).at(p.relatedField);
            } else {
                bool present = false;
                raw = bindingValue(p.binding, row, &present);
                if (!present)
                    return std::nullopt;
            }
            v = jsValueOf(raw);
            if (v.kind == JsValue::Other || (p.trim && v.kind != JsValue::String))
                return std::nullopt; // the engine's own answer (or fault) is wanted
            if (p.trim)
                v.string = jsTrim(v.string);
        }
        // The first term starts the sum instead of an empty text, because + works from left to
        // right: 1 + 2 + "a" gives "3a", but starting from "" would give "12a".
        sum = first ? v : jsAdd(sum, v);
        first = false;
    }
    switch (sum.kind) {
    case JsValue::String:
        return sum.string;
    case JsValue::Number:
        return sum.number;
    case JsValue::Bool:
        return sum.boolean;
    default:
        return QVariant();
    }
}

// Runs an expression in the engine. A join reaches this point uncompiled and is compiled now; the
// cache makes repeats cheap.
QVariant Run::callJs(const Expr &e, const RowValues &row)
{
    QJSValue fn = e.fn;
    QString fault = e.fault;
    if (e.kind == Expr::Join) {
        const ExpressionEngine::Compiled &c = m_engine.compile(e.text);
        fn = c.fn;
        fault = c.fault;
    }
    QJSValue v;
    if (fault.isEmpty()) {
        // Setting the globals may reach setters an earlier expression defined, so it is bounded with the call.
        script::Watchdog::Run run(m_engine.watchdog());
        pushGlobals(row);
        v = fn.call();
        // A stop by the watchdog takes precedence over the error value of the call, so the message
        // names the limit that was hit.
        const QString stopped = run.finish();
        if (!stopped.isEmpty() || v.isError())
            fault = u"%1 in expression \"%2\""_s.arg(stopped.isEmpty() ? v.toString() : stopped, e.text);
    }
    if (!fault.isEmpty()) {
        // Only the first fault of the run is kept, with its place in front, as in
        // "invoice.json:12: ...". Later failures just give an invalid value.
        if (m_error.isEmpty())
            m_error = u"%1:%2: %3"_s.arg(m_layout.name + u".json"_s).arg(e.line).arg(fault);
        return QVariant();
    }
    return fromJsResult(v);
}

// Direct forms check the row's length first, since a row may carry fewer values than the layout
// has fields; a missing one is invalid. A join that joinValue declines leaves the switch and goes
// to the engine.
QVariant Run::eval(const Expr &e, const RowValues &row)
{
    switch (e.kind) {
    case Expr::Empty:
        return QVariant();
    case Expr::Field:
        return e.index < row.fields.size() ? row.fields.at(e.index) : QVariant();
    case Expr::Related:
        return e.index < row.related.size() && e.field < row.related.at(e.index).size()
                   ? row.related.at(e.index).at(e.field)
                   : QVariant();
    case Expr::Named:
        return e.fixed ? e.constant : namedValue(e.name);
    case Expr::Join:
        if (const std::optional<QVariant> v = joinValue(e, row))
            return *v;
        break;
    case Expr::Js:
        break;
    }
    return callJs(e, row);
}

// An empty condition holds. Otherwise booleans count as they are, numbers hold unless zero, and
// other values hold when their text is not empty.
bool Run::truth(const Expr &e, const RowValues &row)
{
    if (e.kind == Expr::Empty)
        return true;
    const QVariant v = eval(e, row);
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    // Texts are kept out of the numeric test, so the text "0" is true while the number 0 is false.
    if (const auto d = toDecimal(v); d && v.metaType().id() != QMetaType::QString)
        return !d->isZero();
    return v.isValid() && !v.toString().isEmpty();
}

} // namespace run

} // namespace report
