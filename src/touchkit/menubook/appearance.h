#pragma once

#include "touchkit/host/hostvariables.h"

#include <QString>

namespace touchkit {

// The look of a tile's caption and back: colour numbers (red + 256 green + 65536 blue; 0 is black), the font
// name and size.
struct TileLook
{
    qint64 foreColour = 0;
    QString fontName;
    double fontSize = 0;
    qint64 backColour = 0;
    bool operator==(const TileLook &) const = default;
};

// A font string split at its commas: the name before the first comma, the size between the first and the second
// (empty without a second comma); a string without a comma gives neither.
struct FontParts
{
    QString name, size;
};
FontParts splitFontString(const QString &fontString);

// The levels of the menu book, each with its default back colour.
// Item: the size, seasoning and combo item tiles of the choice screens (their sets and groups take Kind's).
enum class TileLevel { Menu, Kind, Dish, Item };
qint64 defaultBackColour(const HostVariables &vars, TileLevel level);

// The look a reset gives: black caption, the host's default font, the level's default back colour.
TileLook resetLook(const HostVariables &vars, TileLevel level);

// The look a row gives by the appearance rule. With the switch lcFont_Default_mark "1": a colour not 0 becomes the
// caption colour; the font string's name and size, where not blank, replace the default font's; the back colour
// not 0, else the level's default. With the switch off: the reset's look.
TileLook rowLook(const HostVariables &vars, TileLevel level, qint64 colour, const QString &fontString,
                 qint64 backColour);

// The colour and font string of a dish tile: its own, else its kind's; the font then lcFont_Default_String.
qint64 dishColour(qint64 dishColour, qint64 kindColour);
QString dishFont(const HostVariables &vars, const QString &dishFont, const QString &kindFont);
// The font string of a menu or kind tile: its own, else lcFont_Default_String.
QString ownFont(const HostVariables &vars, const QString &font);

} // namespace touchkit
