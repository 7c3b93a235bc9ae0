/*
 * Reads the reference data behind the colour and size matrix and turns its confirmed cells into
 * new GOODS items. Reading goes from a group code to its GITEM row, from that row's size group to
 * twenty names, and from those to a list with the blanks filled. colourSizeCode joins the parts of
 * a goods code and groupColours takes such codes apart again, so both need the same separator.
 * Only createMissingGoods writes.
 */
#include "consignment/colourentry.h"

#include "consignment/sizematrix.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"

#include <algorithm>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace consignment {

namespace {

constexpr int kGoodsCode = 20;

} // namespace

std::optional<GoodsGroup> goodsGroup(engine::Database &db, const QString &gitemno)
{
    // The search uses the code in its 20-byte key form; one that is blank in that form ends here
    // without a query.
    const QString code = engine::big5::key(gitemno, kGoodsCode);
    if (code.trimmed().isEmpty())
        return std::nullopt;
    // Where several rows carry the code, the one with the lowest recno is taken. No error text is
    // collected, so a failed read returns nullopt just as an unknown code does.
    const auto rows = detail::selectRows(db, u"GITEM"_s, {u"gname"_s, u"sgroupno"_s},
                                         u"WHERE gitemno = ? ORDER BY recno LIMIT 1"_s, {code}, nullptr);
    if (!rows || rows->empty())
        return std::nullopt;
    return GoodsGroup{detail::trimmed(rows->front().at(0)), detail::trimmed(rows->front().at(1))};
}

std::optional<std::array<QString, kMatrixSizes>> sizeGroupNames(engine::Database &db, const QString &sgroupno)
{
    const QString code = engine::big5::key(sgroupno, 10);
    if (code.trimmed().isEmpty())
        return std::nullopt;
    QStringList fields;
    // Asking for size1 to size20 in this order makes value n of the row (from 0) the name of
    // matrix column n + 1.
    for (int n = 1; n <= kMatrixSizes; ++n)
        fields << u"size%1"_s.arg(n);
    const auto rows =
        detail::selectRows(db, u"SIZEGROUP"_s, fields, u"WHERE sgroupno = ? ORDER BY recno LIMIT 1"_s, {code}, nullptr);
    if (!rows || rows->empty())
        return std::nullopt;
    std::array<QString, kMatrixSizes> names;
    for (int n = 0; n < kMatrixSizes; ++n)
        names[size_t(n)] = rows->front().at(n).toString().trimmed();
    return names;
}

std::array<QString, kMatrixSizes> matrixSizeNames(const std::optional<std::array<QString, kMatrixSizes>> &group)
{
    std::array<QString, kMatrixSizes> names;
    for (int n = 0; n < kMatrixSizes; ++n) {
        // Indexes run from 0 but the made-up names from 1: a blank name at index 2 becomes 尺寸3.
        // Without a group all twenty are made up.
        const QString name = group ? group->at(size_t(n)).trimmed() : QString();
        names[size_t(n)] = name.isEmpty() ? u"尺寸%1"_s.arg(n + 1) : name;
    }
    return names;
}

QStringList groupColours(engine::Database &db, const QString &gitemno, QChar separator)
{
    const QString group = gitemno.trimmed();
    if (group.isEmpty())
        return {};
    // The separator is part of the prefix, so group A1 with "-" does not pick up A10-RED-M. The
    // query binds the prefix twice, once for its length and once for the comparison.
    const QString prefix = group + separator;
    const auto rows =
        detail::selectRows(db, u"GOODS"_s, {u"goodno"_s}, u"WHERE substr(goodno, 1, length(?)) = ? ORDER BY recno"_s,
                           {prefix, prefix}, nullptr);
    QStringList out;
    if (!rows)
        return out;
    for (const QVariantList &row : *rows) {
        const CodeParts parts = splitCode(row.at(0).toString(), separator);
        const QString colour = parts.colour.trimmed();
        // A code with fewer than two separators is no colour-and-size item of the group.
        if (parts.item == group && !colour.isEmpty() && !out.contains(colour))
            out << colour;
    }
    std::sort(out.begin(), out.end(),
              [](const QString &a, const QString &b) { return engine::big5::compare(a, b) < 0; });
    return out;
}

QString colourSizeCode(const QString &group, const QString &colour, const QString &size, QChar separator)
{
    return group.trimmed() + separator + colour.trimmed() + separator + size.trimmed();
}

// Collects the distinct codes, asks which of them GOODS lacks and appends those. An empty list
// means there was nothing to make; nullopt means a failure.
std::optional<QStringList> createMissingGoods(engine::Database &db, const MissingGoods &goods, QString *error)
{
    // The cells that make an item, each code once, in row and column order.
    QStringList codes, names;
    for (const ColourRow &row : goods.rows)
        for (int n = 0; n < kMatrixSizes; ++n) {
            // Zero and negative quantities make no item, so a cell of -2 is passed over.
            if (row.qty[size_t(n)] <= engine::Decimal())
                continue;
            const QString size = row.sizes[size_t(n)];
            // GOODS keys its code at 20 bytes: the item is looked up, and made, as it would be stored.
            const QString code =
                engine::big5::key(colourSizeCode(goods.group, row.colorno, size, goods.separator), kGoodsCode);
            // Cells whose codes are equal in key form make one item, named after the first of
            // them. Both lists grow together, so index i stands for the same cell in each.
            if (codes.contains(code))
                continue;
            codes << code;
            names << colourSizeCode(goods.groupName, row.colorno, size, goods.separator);
        }
    QStringList made;
    if (codes.isEmpty())
        return made;
    const std::optional<QStringList> missing = detail::missingKeys(db, u"GOODS"_s, u"goodno"_s, codes, error);
    if (!missing)
        return std::nullopt;
    if (missing->isEmpty())
        return made;
    engine::Transaction t(db, {u"ST"_s});
    if (!t.ok()) {
        detail::fail(error, t.error());
        return std::nullopt;
    }
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (!missing->contains(codes.at(i)))
            continue;
        if (!detail::appendRow(db, u"GOODS"_s,
                               {{u"goodno"_s, codes.at(i)},
                                {u"goodname"_s, names.at(i)},
                                {u"listprice"_s, QVariant::fromValue(goods.listPrice)}},
                               error))
            return std::nullopt; // the transaction rolls back: none of the items is kept
        made << codes.at(i);
    }
    if (!t.commit()) {
        detail::fail(error, t.error());
        return std::nullopt;
    }
    return made;
}

} // namespace consignment
