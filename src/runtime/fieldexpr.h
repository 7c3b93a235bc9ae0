#pragma once

#include "engine/catalogue.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace runtime {

// A field of the row an expression is evaluated on: its definition and its value as the engine gives it.
struct FieldValue
{
    engine::FieldDef field;
    QVariant value;
};
using FieldResolver = std::function<std::optional<FieldValue>(const QString &name)>;

// Result expressions of the look-ups: field names (optionally written "alias.field"), numbers and quoted texts
// joined by "+" and "-", evaluated left to right. One field alone gives its value unchanged. Numbers add and
// subtract exactly (engine::Decimal); texts join, and "-" moves the trailing blanks of the left text to the end;
// a date plus or minus a whole number is a date, the difference of two dates the number of days between them.
// nullopt for an expression that cannot be evaluated (an unknown name, mixed types, an overflow).
std::optional<QVariant> evaluateFieldExpression(const QString &expression, const QString &alias,
                                                const FieldResolver &resolve);

// The field names an expression uses, lower case, each once, in order of appearance (nothing for an expression
// that does not parse).
QStringList fieldExpressionNames(const QString &expression, const QString &alias);

} // namespace runtime
