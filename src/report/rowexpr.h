#pragma once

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
// A value as an exact decimal (numbers, numeric texts, decimals); nullopt for anything else.
std::optional<engine::Decimal> toDecimal(const QVariant &value);

// Evaluates expressions on the current row of a cursor: a field or a named value alone is read exactly,
// anything else runs as JavaScript with the row's fields and the named values as globals.
class RowEvaluator
{
public:
    RowEvaluator(engine::Cursor *cursor, const QVariantMap *values) : m_cursor(cursor), m_values(values) {}
    // Invalid QVariant with the reason when the expression fails.
    QVariant eval(const QString &expr, QString *error = nullptr);

private:
    engine::Cursor *m_cursor;
    const QVariantMap *m_values;
    QJSEngine m_js;
    QHash<QString, QJSValue> m_compiled;
};

} // namespace report
