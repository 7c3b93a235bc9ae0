/*
 * Works out the font and colours of a menu tile in layers: host defaults for the tile's level
 * first, then the values of the row where they are set. A colour of 0 and a blank font text mean
 * "not set" throughout, so the next layer shows through.
 */
#include "touchkit/menubook/appearance.h"

namespace touchkit {

FontParts splitFontString(const QString &fontString)
{
    // "Arial,12,B" gives "Arial" and "12". The size counts only when a second comma closes it:
    // "Arial,12" gives the name alone, and "Arial" gives neither.
    const QString s = fontString.trimmed();
    const qsizetype first = s.indexOf(u',');
    if (first < 0)
        return {};
    const qsizetype second = s.indexOf(u',', first + 1);
    return {s.left(first), second < 0 ? QString() : s.mid(first + 1, second - first - 1)};
}

qint64 defaultBackColour(const HostVariables &vars, TileLevel level)
{
    switch (level) {
    case TileLevel::Menu:
        return vars.lnTmbtn_default_color;
    case TileLevel::Kind:
        return vars.lnTkbtn_default_color;
    case TileLevel::Dish:
        return vars.lnTgbtn_default_color;
    case TileLevel::Item:
        return vars.lnTsmbtn_default_color;
    }
    return 0;
}

TileLook resetLook(const HostVariables &vars, TileLevel level)
{
    return {0, vars.lcFont_Default_name, double(vars.lnFont_Default_size), defaultBackColour(vars, level)};
}

TileLook rowLook(const HostVariables &vars, TileLevel level, qint64 colour, const QString &fontString,
                 qint64 backColour)
{
    // Starts from the full default look, so a value the row lacks is already filled in. Unless the
    // mark is exactly "1", the row's values are ignored altogether.
    TileLook look = resetLook(vars, level);
    if (vars.lcFont_Default_mark != QLatin1StringView("1"))
        return look;
    if (colour != 0)
        look.foreColour = colour;
    const FontParts font = splitFontString(fontString);
    if (!font.name.trimmed().isEmpty())
        look.fontName = font.name;
    if (!font.size.trimmed().isEmpty())
        look.fontSize = font.size.trimmed().toDouble();
    if (backColour != 0)
        look.backColour = backColour;
    return look;
}

qint64 dishColour(qint64 dishColour, qint64 kindColour)
{
    // With both unset the result is 0, which rowLook() again takes as not set.
    return dishColour != 0 ? dishColour : kindColour;
}

QString dishFont(const HostVariables &vars, const QString &dishFont, const QString &kindFont)
{
    if (!dishFont.trimmed().isEmpty())
        return dishFont;
    // The order is dish, kind, then the host's default font string.
    return ownFont(vars, kindFont);
}

QString ownFont(const HostVariables &vars, const QString &font)
{
    return font.trimmed().isEmpty() ? vars.lcFont_Default_String : font;
}

} // namespace touchkit
