#pragma once

#include "engine/decimal.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The byte streams of the customer displays, widget-free: the pole display's pieces and layouts in Big5 bytes (a
// Chinese character two bytes, a letter, digit or blank one; no line ends, a display line is a fixed number of
// bytes) and the numeric display's commands. Every piece is exactly as wide as its room: a figure wider than its
// room is cut to it, an odd width halves downwards, and no cut or slice ends inside a double-byte character (its
// half becomes a blank). A name cannot send display commands: its control bytes and the characters Big5 lacks
// become blanks before it is written.
namespace touchkit::pole {

// The layouts of the text display.
enum class Layout { C1, C2, C3, C4, C5, E1, E2, E3, E4 };

// What a layout shows: the goods name in its field's full width (trailing blanks kept), the quantity, the amount,
// the sale's total, the display width W in bytes and the decimals of quantities and amounts.
struct Values
{
    QString name;
    engine::Decimal quantity, amount, total;
    int width = 20;
    int quantityDecimals = 0, amountDecimals = 0;
};

// The name as a display may take it: bytes below 32 and 127 become a blank, a character Big5 cannot encode two
// blanks (its width).
QString displayName(const QString &name);
// F(x): each single-byte character in its double-byte full-width form (a blank the double-byte blank); double-byte
// characters stay; a full-width form Big5 lacks becomes the double-byte blank.
QString fullWidth(const QString &text);
// Bytes `from` (1-based) to from + k - 1 of `bytes`, blanks past its end; a double-byte character cut by either
// edge leaves a blank for its half inside.
QByteArray bytesOf(const QByteArray &bytes, int from, int k);
// A slice: `bytes` without its leading and trailing single-byte blanks, then bytesOf(…, from, k).
QByteArray slice(const QByteArray &bytes, int from, int k);
// A figure: the value with `decimals` decimals right-aligned in `room` characters, cut to the room when wider.
QString figure(const engine::Decimal &value, int room, int decimals);

// The texts sent after the form feed, one write each, in order.
QList<QByteArray> layoutTexts(Layout layout, const Values &values);

// The numeric display: ESC "QA", the value text and CR; then ESC "s" and the indicator ("1" a unit price, "2" a sale
// total). Two writes.
QList<QByteArray> numericTexts(const QString &valueText, char indicator);
// The value text of a unit price (14 characters with the price decimals, blanks removed) or of a total (T14).
QString numericValue(const engine::Decimal &value, int decimals);

// The form feed that clears the text display before a layout.
constexpr char kFormFeed = 12;

} // namespace touchkit::pole
