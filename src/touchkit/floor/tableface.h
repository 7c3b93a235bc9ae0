#pragma once

#include "engine/decimal.h"

#include <QString>
#include <QTime>

#include <optional>

namespace touchkit {

// The table states as the rows hold them in `nowcond`.
namespace tablestate {
inline const QString Free;
inline const QString Reserved = QStringLiteral("保留中");
inline const QString Dining = QStringLiteral("用餐中");
inline const QString Awaiting = QStringLiteral("待結帳");
inline const QString Paid = QStringLiteral("已結帳");
} // namespace tablestate

// The host's four state colours (red + 256 × green + 65536 × blue): a reserved, an occupied, a paid and a free
// table (`_xSavecolor`, `_xUseColor`, `_xPayColor`, `_xEmptyColor`).
struct StateColours
{
    qint64 save = 0x80ffff, use = 0x8080ff, pay = 0x80ff80, empty = 0xe0e0e0;
};

// The settings the floor plan's display reads: the surcharge in percent added to a shown amount (7/258, five
// characters; 0 none), whether the tile shows the amount (7/340 "1"), the two warning thresholds in percent
// (8/358, 0 meaning 80; 8/360, 0 meaning none), the compact tile of split pieces (7/350 "0") and the amount
// decimals.
struct FloorSettings
{
    engine::Decimal surcharge;
    bool showAmount = false;
    int warn1 = 80;
    int warn2 = 0;
    bool compact = false;
    int amountDecimals = 0;

    static FloorSettings fromSettings();
};

// What a tile shows of its row: the state text, the open time, people and amount, the fill colour, the print light.
struct TableFace
{
    QString state, intime, people;
    qint64 colour = 0;
    bool printed = false;
};

// The values of a row the face is made of.
struct FaceValues
{
    QString nowcond, intime;
    int inpeople = 0;
    engine::Decimal tamount;
    int prncond = 0;
    qint64 tbcolor = 0;
};

// The state's fill colour: reserved, dining and awaiting payment, paid by the host's colours; free and any other
// text the table's own colour when above 0, else the free colour.
qint64 stateColour(const QString &state, qint64 tbcolor, const StateColours &colours);
// The shown amount: the stored one for a paid table or without a surcharge, else amount × (1 + rate / 100) rounded
// to the amount decimals.
engine::Decimal shownAmount(const QString &state, const engine::Decimal &amount, const FloorSettings &settings);
// The people and amount text: "4人" and, when the tile shows amounts and the amount is not 0, "$" and the amount
// with the amount decimals ("4人$1100").
QString peopleText(int people, const QString &state, const engine::Decimal &amount, const FloorSettings &settings);
TableFace tableFace(const FaceValues &row, const FloorSettings &settings, const StateColours &colours);

// The time bar and the warning lights of a table opened at `intime` (HH:MM of today) with `usetime` planned minutes,
// seen at `now`. The elapsed minutes are cut toward zero; a table opened before midnight and seen after it counts
// across midnight (a negative elapsed time adds 1,440 minutes: 23:30 seen at 00:10 is 40 minutes). The fraction,
// elapsed ÷ planned cut to four decimals and made positive, is kept as ten-thousandths. Nothing (the bar and lights
// stay as they were) for a planned time of 0 or less or an open time that is no HH:MM.
struct TimeBar
{
    int elapsed = 0;     // minutes
    qint64 fraction = 0; // ten-thousandths of the planned time
    int width = 0;       // of a body `bodyWidth` wide, without upper bound
    bool light1 = false; // notelight: above the first threshold
    bool light2 = false; // notelight2: a second threshold and above it
};
std::optional<int> elapsedMinutes(const QString &intime, const QTime &now);
std::optional<TimeBar> timeBar(const QString &intime, int usetime, const QTime &now, int bodyWidth,
                               const FloorSettings &settings);

// A font text "name,12," as a caption font: nothing without a comma, the name when not empty, the size (text
// between the first and second comma) when not empty.
struct FontText
{
    bool any = false;
    QString name;
    std::optional<int> size;
};
FontText parseFontText(const QString &tbfont);

// Whether `key` stands in a selection list of keys, each after a comma (",3,7,12").
bool inKeyList(const QString &list, int key);

} // namespace touchkit
