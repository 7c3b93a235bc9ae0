#include "report/rowexpr.h"

#include "engine/cursor.h"
#include "engine/decimal.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace report {

std::optional<engine::Decimal> toDecimal(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<engine::Decimal>())
        return v.value<engine::Decimal>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return engine::Decimal::fromInt(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // A computed amount: ten places hold every value the data can have.
        QString s = QString::number(d, 'f', 10);
        while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
            s.chop(1);
        return engine::Decimal::parse(s);
    }
    case QMetaType::QString:
        return engine::Decimal::parse(v.toString().trimmed());
    case QMetaType::Bool:
        return engine::Decimal::fromInt(v.toBool() ? 1 : 0);
    default:
        return std::nullopt;
    }
}

QJSValue toJsValue(QJSEngine &js, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QJSValue(QJSValue::NullValue);
    if (v.metaType() == QMetaType::fromType<engine::Decimal>())
        return QJSValue(v.value<engine::Decimal>().toDouble());
    switch (v.metaType().id()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return QJSValue(d.isValid() ? d.toString(Qt::ISODate) : QString());
    }
    case QMetaType::Bool:
        return QJSValue(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return QJSValue(v.toDouble());
    case QMetaType::QString: {
        QString s = v.toString();
        while (s.endsWith(u' '))
            s.chop(1);
        return QJSValue(s);
    }
    default:
        return js.toScriptValue(v);
    }
}

QVariant fromJsResult(const QJSValue &v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isNumber())
        return v.toNumber();
    if (v.isNull() || v.isUndefined())
        return QVariant();
    return v.toString();
}

ExpressionCompiler::ExpressionCompiler(QJSEngine &js) : m_js(js), m_function(js.globalObject().property(u"Function"_s))
{
}

QJSValue ExpressionCompiler::compile(const QString &expr, QString *error)
{
    // The Function constructor parses its text as a function body on its own and never runs it, so no text
    // can close the body early and leave code that runs while compiling.
    const QJSValue fn = m_function.callAsConstructor({QJSValue(u"return ("_s + expr + u"\n);"_s)});
    if (!fn.isError() && fn.isCallable())
        return fn;
    // It names no reason, so the reason comes from parsing the expression once more in a text that ends in a
    // lone backslash: that text never parses, so nothing of it runs, and a fault before its last line is the
    // expression's own.
    static const QString head = u"(function(){ return ("_s, tail = u"\n); })\n\\"_s;
    const QJSValue parsed = m_js.evaluate(head + expr + tail);
    const int lastLine = int(expr.count(u'\n')) + 3;
    QString reason = fn.isError() ? fn.toString() : u"SyntaxError: not an expression"_s;
    if (parsed.isError() && parsed.property(u"lineNumber"_s).toInt() < lastLine)
        reason = parsed.toString();
    if (error)
        *error = u"%1 in expression \"%2\""_s.arg(reason, expr);
    return QJSValue();
}

RowEvaluator::RowEvaluator(engine::Cursor *cursor, const QVariantMap *values, script::RunLimits limits)
    : m_cursor(cursor), m_values(values), m_watchdog(m_js, limits), m_compiler(m_js)
{
}

QVariant RowEvaluator::eval(const QString &expr, QString *error)
{
    const QString e = expr.trimmed();
    if (e.isEmpty())
        return QVariant();
    static const QRegularExpression plain(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    if (plain.match(e).hasMatch()) {
        if (m_values)
            for (auto it = m_values->begin(); it != m_values->end(); ++it)
                if (it.key().compare(e, Qt::CaseInsensitive) == 0)
                    return it.value();
        if (m_cursor && m_cursor->fieldIndex(e) >= 0)
            return m_cursor->value(e);
    }
    auto found = m_compiled.find(e);
    if (found == m_compiled.end()) {
        // An expression that does not compile keeps its fault as text.
        QString fault;
        const QJSValue fn = m_compiler.compile(e, &fault);
        found = m_compiled.insert(e, fault.isEmpty() ? fn : QJSValue(fault));
    }
    if (!found->isCallable()) {
        if (error)
            *error = found->toString();
        return QVariant();
    }
    QJSValue v;
    QString stopped;
    {
        // Setting the globals may reach setters an earlier expression defined, so they are bounded as well.
        script::Watchdog::Run run(m_watchdog);
        QJSValue g = m_js.globalObject();
        if (m_cursor)
            for (size_t i = 0; i < m_cursor->fields().size(); ++i)
                g.setProperty(m_cursor->fields()[i].name, toJsValue(m_js, m_cursor->value(int(i))));
        if (m_values)
            for (auto it = m_values->begin(); it != m_values->end(); ++it)
                g.setProperty(it.key(), toJsValue(m_js, it.value()));
        v = found->call();
        stopped = run.finish();
    }
    if (!stopped.isEmpty() || v.isError()) {
        if (error)
            *error = u"%1 in expression \"%2\""_s.arg(stopped.isEmpty() ? v.toString() : stopped, e);
        return QVariant();
    }
    const QVariant result = fromJsResult(v);
    return result.isValid() ? result : QVariant(QString());
}

} // namespace report
