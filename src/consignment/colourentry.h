#pragma once

#include "consignment/colourbysize.h"
#include "engine/decimal.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace engine {
class Database;
}

// What the colour-by-size matrix window `addsizecolor2` reads and writes, without widgets: the goods groups, size
// groups and colours of CS (GITEM, SIZEGROUP, SCOLOR), the colours a group's goods already come in, and the goods
// items a confirmed matrix lacks. A colour-and-size item carries its group, colour and size in its code (group,
// separator, colour, separator, size); nothing else of GOODS records them.
namespace consignment {

// A goods group's name and size group; nullopt for a code not in GITEM.
struct GoodsGroup
{
    QString name, sizeGroup;
};
std::optional<GoodsGroup> goodsGroup(engine::Database &db, const QString &gitemno);

// The twenty size names of a size group (blank where it has no such size); nullopt for a blank code or one not in
// SIZEGROUP.
std::optional<std::array<QString, kMatrixSizes>> sizeGroupNames(engine::Database &db, const QString &sgroupno);

// The size names the matrix hands back: the size group's, "尺寸n" where it names none (or has no row).
std::array<QString, kMatrixSizes> matrixSizeNames(const std::optional<std::array<QString, kMatrixSizes>> &group);

// The colour codes among the goods of the group (codes beginning with the group and the separator, split at the
// first and second separator), each once, in ascending code order.
QStringList groupColours(engine::Database &db, const QString &gitemno, QChar separator);

// The goods code of a cell, and the goods name an item made for it takes: the three parts trimmed and joined by
// the separator.
QString colourSizeCode(const QString &group, const QString &colour, const QString &size, QChar separator);

// The goods a confirmed matrix lacks, made in one transaction: for each row in order and each size column with a
// quantity above 0 whose code no goods item has (compared trimmed, as GOODS stores it), an item with that code,
// the name (group name, colour, size) and the unit price typed as its list price. A failure rolls everything back
// and writes nothing. The codes made, in order.
struct MissingGoods
{
    QString group, groupName;
    QChar separator = u'-';
    engine::Decimal listPrice;
    std::vector<ColourRow> rows;
};
std::optional<QStringList> createMissingGoods(engine::Database &db, const MissingGoods &goods, QString *error);

} // namespace consignment
