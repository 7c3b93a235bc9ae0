#pragma once

#include "engine/decimal.h"

#include <QString>
#include <QVariantMap>

namespace runtime {

// Input masks and display pictures for quantities, prices and amounts, built from a width and the number of
// decimals the settings choose (positions 250-252 of the first string, 242 of the third).

// The input mask of an entry box, exactly `width` characters: nines, with a point before the last d nines when
// the decimals character is a digit 1-9 (blank, "0" or anything else: no point).
QString getimk(int width, const QString &decimals);
QString getimk(int width, int decimals);

// The public decimals of the windows: quantities, unit prices and amounts as one-character texts (positions 250,
// 251 and 252 of the first settings string) and the input masks built from them (widths 13, 14 and 14, as
// getimk). Every window refreshes them when it loads; grids, layouts and site programs read them.
struct PublicDecimals
{
    QString cQtydec, cPridec, cAmodec;
    QString cQtypic, cPripic, cAmopic;
};
PublicDecimals &publicDecimals();
// Reads the three positions again and rebuilds the masks.
void refreshPublicDecimals();

// cQtydec, cPridec and cAmodec, the decimals settings as they are stored, for layouts and label programs.
QVariantMap decimalsVariables();

// A display picture with thousands separators, cut to `width` characters from the right; when the cut leaves a
// separator in front a nine is put before it (the picture is then one character wider). Decimals 0-7.
QString getpiccomma(int width, int decimals);

// The value rounded to `decimals` places (half away from zero), with a separator every three digits of the whole
// part, right-aligned in width + (width - decimals - 2) / 3 characters. A text wider than that is not cut.
QString getcomma(const engine::Decimal &value, int width, int decimals);

// Enter-key rule of the detail grids: true when the grid is to receive a Down-arrow keystroke after this key,
// that is when the key is Enter (code 13, or Qt's Return/Enter keys) and the window is adding (1) or editing (3).
// The grid posts the keystroke; on the last line it appends a new line.
bool appendkey(int keyCode, int pcondflag);

// A document total in Chinese capital numerals for printed documents, e.g. 20300 -> "貳萬參佰圓整".
// The amount is rounded to a whole number; zero digits are left out (no 零); negatives carry "＜負＞" in front.
QString capprice(const engine::Decimal &amount);

} // namespace runtime
