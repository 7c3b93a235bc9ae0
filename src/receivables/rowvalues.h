#pragma once

#include "engine/decimal.h"

#include <QVariant>

// What the statements' and analyses' row builders share.
namespace receivables {

// The width of the customer codes and billing months the windows take, C(10).
constexpr int kCodeWidth = 10;

// A figure as a value of a row or of the layout.
inline QVariant decimalValue(const engine::Decimal &d)
{
    return QVariant::fromValue(d);
}

} // namespace receivables
