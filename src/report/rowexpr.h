#pragma once

#include "script/watchdog.h"

#include <QJSEngine>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace engine {
class Cursor;
class Decimal;
} // namespace engine

namespace report {

// A value of the data engine as report expressions see it: texts without trailing blanks, exact decimals as
// numbers, dates as "yyyy-MM-dd", the empty value as null.
QJSValue toJsValue(QJSEngine &js, const QVariant &value);
// What an expression gave, as the report reads it: booleans, numbers and texts; null and undefined as an invalid
// value.
QVariant fromJsResult(const QJSValue &value);
// A value as an exact decimal (numbers, numeric texts, decimals); nullopt for anything else.
std::optional<engine::Decimal> toDecimal(const QVariant &value);

// Compiles expressions into functions of no arguments that return their value; nothing of an expression runs
// while it is compiled. The engine's Function constructor is taken when the compiler is made, before any
// expression could replace it.
class ExpressionCompiler
{
public:
    explicit ExpressionCompiler(QJSEngine &js);
    // An undefined value with the fault ("SyntaxError: Expected token `)' in expression \"a +\"") when the
    // text is not one expression.
    QJSValue compile(const QString &expr, QString *error);

private:
    QJSEngine &m_js;
    QJSValue m_function;
};

// Evaluates expressions on the current row of a cursor: a field or a named value alone is read exactly,
// anything else runs as JavaScript with the row's fields and the named values as globals.
class RowEvaluator
{
public:
    // Each evaluation is bounded by `limits` (a loop or an allocation without end stops it with a message).
    RowEvaluator(engine::Cursor *cursor, const QVariantMap *values, script::RunLimits limits = expressionLimits());
    // Invalid QVariant with the reason when the expression fails.
    QVariant eval(const QString &expr, QString *error = nullptr);

    // What one evaluation of a report expression may take: a report runs many, so less than a site program.
    static script::RunLimits expressionLimits() { return {5000, qint64(256) << 20}; }

private:
    engine::Cursor *m_cursor;
    const QVariantMap *m_values;
    QJSEngine m_js;
    script::Watchdog m_watchdog;
    ExpressionCompiler m_compiler;
    QHash<QString, QJSValue> m_compiled;
};

} // namespace report
