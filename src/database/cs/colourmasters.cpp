#include "database/cs/csparts.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::cs {

namespace {

constexpr int kPaletteSlots = 10;

// The palette of the colour picker: the colours in code order, ten to a row. Each slot holds a colour's code and
// name; the slots after the last colour of the last row stay blank.
engine::ViewDef paletteView(const engine::TableDef &colours)
{
    const engine::FieldDef *code = colours.field(u"colorno"_s);
    const engine::FieldDef *name = colours.field(u"cspec"_s);
    QStringList codes, names;
    engine::ViewDef v;
    v.name = u"CT_CAPCR10_SV"_s;
    v.kind = engine::ViewKind::Search;
    for (int k = 1; k <= kPaletteSlots; ++k) {
        const QString slot = u"n - (n / "_s + QString::number(kPaletteSlots) + u") * "_s +
                             QString::number(kPaletteSlots) + u" = "_s + QString::number(k - 1);
        codes << u"IFNULL(MAX(CASE WHEN %1 THEN colorno END), '') AS capno%2"_s.arg(slot).arg(k);
        names << u"IFNULL(MAX(CASE WHEN %1 THEN cspec END), '') AS capname%2"_s.arg(slot).arg(k);
        engine::FieldDef c = *code, n = *name;
        c.name = u"capno%1"_s.arg(k);
        n.name = u"capname%1"_s.arg(k);
        v.computedFields.push_back(c);
        v.computedFields.push_back(n);
    }
    v.sql = u"SELECT %1, %2 FROM (SELECT colorno, cspec, ROW_NUMBER() OVER (ORDER BY colorno, recno) - 1 AS n "
            u"FROM SCOLOR) AS palette GROUP BY n / %3 ORDER BY n / %3"_s.arg(codes.join(u", "_s), names.join(u", "_s))
                .arg(kPaletteSlots);
    return v;
}

} // namespace

void addColourMasters(engine::DatabaseDef &db)
{
    // A goods group (a style) made in several colours and sizes; its items' codes are the group code, a colour
    // code and a size name joined by a separator, and its size group names the sizes of its matrix columns.
    const engine::TableDef groups = st::addTable(db, "GITEM", {C("gitemno", 20), C("gname", 40), C("sgroupno", 10)});
    db.tags.push_back(tag("gitemn", "GITEM", {"gitemno"}));

    // A size group: the names of size columns 1 … 20 (a blank name: the group has no such size).
    std::vector<engine::FieldDef> sizes{C("sgroupno", 10)};
    st::appendSeries(sizes, "size", 1, 20, engine::FieldType::Char, 10);
    const engine::TableDef sizeGroups = st::addTable(db, "SIZEGROUP", std::move(sizes));
    db.tags.push_back(tag("sgroupn", "SIZEGROUP", {"sgroupno"}));

    const engine::TableDef colours = st::addTable(db, "SCOLOR", {C("colorno", 10), C("cspec", 20)});
    db.tags.push_back(tag("ctcolorn", "SCOLOR", {"colorno"}));

    db.views.push_back(st::searchView(u"GITEM_SV"_s, groups, u"gitemno"_s));
    db.views.push_back(st::searchView(u"SIZEGROUP_SV"_s, sizeGroups, u"sgroupno"_s));
    db.views.push_back(paletteView(colours));
}

} // namespace database::cs
