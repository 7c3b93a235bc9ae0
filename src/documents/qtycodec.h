#pragma once

#include "engine/decimal.h"

#include <QString>

#include <optional>

namespace engine {
class Cursor;
}

namespace documents {

// The fixed-width texts a document line exchanges with its quantity calculator, and the sums the calculators
// make. Widget-free: the line windows build the request and read the reply through these functions, the
// calculator dialogs read the request and write the reply through them.
//
// A line keeps its quantity in the base unit (`tradeqty`) and how it was made up: `pqty1` big packages of
// `pquan1` base units, `pqty2` middle packages of `pquan2`, and `pqty4` loose. In the multiplication style
// the same five fields hold the five factors of the product (factor 1 `pquan1`, 2 `pquan2`, 3 `pqty1`,
// 4 `pqty2`, 5 `pqty4`).

// --- fixed-width numbers ---------------------------------------------------------------------------------

// A number as the fixed-width texts write it: rounded half away from zero to `decimals`, a point before the
// decimals, a minus sign when negative, no group separators, right-aligned with leading blanks in `width`
// characters. nullopt when it does not fit the width.
std::optional<QString> fixedNumber(const engine::Decimal &value, int width, int decimals);
// A number read back from such a text: blanks around it ignored, a blank text is 0; nullopt for anything
// that is not a plain number.
std::optional<engine::Decimal> readFixedNumber(const QString &text);
// The decimals a one-character setting gives ("0"-"9"; blank or anything else 0).
int settingDecimals(const QString &digit);

// Capacity of the line fields: quantities N(13,3) (`tradeqty`, `pqty1`, `pqty2`, `pqty4`) and package
// contents N(10,4) (`pquan1`, `pquan2`).
bool fitsQuantityField(const engine::Decimal &value);
bool fitsContentField(const engine::Decimal &value);

// --- the request (105 characters) and the reply (73) -----------------------------------------------------

struct QtyMakeUp
{
    engine::Decimal pqty1, pqty2, pqty4; // counts (factors 3, 4, 5)
    engine::Decimal pquan1, pquan2;      // contents (factors 1, 2)
};

struct QtyRequest
{
    QString goodno;
    QtyMakeUp makeUp;
    QString punit1, punit2, unit;
    engine::Decimal tradeqty;
    int state = 0; // the line window's pcondflag (0 when the text holds no digit there)
};

struct QtyReply
{
    engine::Decimal tradeqty;
    QtyMakeUp makeUp;
};

// The decimals each number is written with, in a request or a reply.
struct QtyDecimals
{
    int pqty1 = 3, pqty2 = 3, pqty4 = 3;
    int pquan1 = 4, pquan2 = 4;
    int tradeqty = 3;
};

// Whether the sales windows use the multiplication style (settings string 3 position 1 other than "0").
bool multiplicationStyle();
// Request of the three-unit style: the counts and the present quantity with the quantity decimals
// (getmark(250,1)), the contents with 4.
QtyDecimals threeUnitRequestDecimals();
// Reply of the three-unit calculators: 3 decimals for the quantity and the counts, 4 for the contents.
QtyDecimals threeUnitReplyDecimals();
// Request and reply of the multiplication style: each factor with its decimals from settings string 3
// (positions 6, 11, 16, 21, 26), the quantity (product) with the quantity decimals.
QtyDecimals multiplicationDecimals();

// The 105-character request, widths counted in Big5 bytes as the line fields are. A number too wide for its
// place (never one read from the line fields) is written as asterisks, which read back as 0.
QString encodeQtyRequest(const QtyRequest &request, const QtyDecimals &decimals);
// Reads a request. Numbers are taken with the decimals written; a missing or malformed number is 0, a state
// position without a digit is state 0.
QtyRequest decodeQtyRequest(const QString &text);

// The 73-character reply on confirm ("Y", the quantity, three counts, two contents); nullopt when a number
// does not fit its place.
std::optional<QString> encodeQtyReply(const QtyReply &reply, const QtyDecimals &decimals);
// The confirmed reply, or nullopt for a quit (any text not starting with "Y") or a malformed text.
std::optional<QtyReply> decodeQtyReply(const QString &text);
// What a quit hands back: one blank for the three-unit calculators, a blank and "N" for the multiplication one.
QString qtyQuitReply(bool multiplication);

// --- what the calculators compute ------------------------------------------------------------------------

// big × content + middle × content + loose, rounded to `decimals`; nullopt when it leaves the engine's range.
std::optional<engine::Decimal> threeUnitTotal(const QtyMakeUp &makeUp, int decimals);
// The product of the five factors, rounded to `decimals`; nullopt when it leaves the engine's range.
std::optional<engine::Decimal> factorProduct(const QtyMakeUp &factors, int decimals);

// --- a line's side -----------------------------------------------------------------------------------------

// The request of the current row of a line view (`goodno`, the make-up, units and `tradeqty`) in the window
// state `state`.
QtyRequest lineQtyRequest(const engine::Cursor &line, int state);
// Stores a confirmed reply in the current row of a line view: `tradeqty` and the five make-up fields, all six
// or none (a figure its field refuses leaves the line as it was, `error` naming the field).
bool storeQtyReply(engine::Cursor &line, const QtyReply &reply, QString *error = nullptr);

} // namespace documents
