#pragma once

#include <QString>

namespace touchkit {

// The variables a touch host declares before any tile is touched, under their own names, with the host's
// defaults: the look switch and the default look of every level.
struct HostVariables
{
    // "1": the tiles take the colours and fonts stored in the touch tables.
    QString lcFont_Default_mark = QStringLiteral("1");
    QString lcFont_Default_name = QStringLiteral("AR PL UMing TW");
    int lnFont_Default_size = 12;
    // The font string of a row that has none.
    QString lcFont_Default_String;
    // Default back colours of menu, kind (and seasoning-set and combo-group), dish, and item tiles.
    qint64 lnTmbtn_default_color = 16777215;
    qint64 lnTkbtn_default_color = 16777215;
    qint64 lnTgbtn_default_color = 16777215;
    qint64 lnTsmbtn_default_color = 16777215;
};

} // namespace touchkit
