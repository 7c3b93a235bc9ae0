#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::st {

void addCurrencies(engine::DatabaseDef &db)
{
    // Currencies with the local-currency value of one unit; a document keeps the rate it was saved with.
    const engine::TableDef currency =
        addTable(db, "CURRENCY", {C("curtype", 3), N("exrate", 10, 4), D("datadate"), C("curname", 10)});
    db.tags.push_back(tag("curtypen", "CURRENCY", {"curtype"}));
    db.views.push_back(editableView(u"CUR_V"_s, currency, {u"curtype"_s}, {u"curtype"_s}));

    // Numbered footers of eight lines printed at the foot of sales documents.
    std::vector<engine::FieldDef> sigFields{C("signo", 2)};
    appendSeries(sigFields, "line_", 1, 8, engine::FieldType::Char, 101);
    const engine::TableDef sig = addTable(db, "SIG", std::move(sigFields));
    db.tags.push_back(tag("sign", "SIG", {"signo"}));
    db.views.push_back(searchView(u"SIG_SV"_s, sig, u"signo"_s));

    // The phrase book; phrase numbers may repeat, the text is the key the list view writes back by.
    const engine::TableDef phrase = addTable(db, "PHRASE", {C("phraseno", 5), C("phrasename", 40)});
    db.views.push_back(editableView(u"PHRASE_V"_s, phrase, {u"phrasename"_s}, {u"phrasename"_s}));
    engine::ViewDef picker;
    picker.name = u"PHRASE_SV"_s;
    picker.kind = engine::ViewKind::Search;
    // The phrase picker lists every phrase; it has no start key.
    picker.sql = u"SELECT %1 FROM PHRASE %2"_s.arg(selectList(phrase), orderBy({u"phrasename"_s}, phrase.name));
    db.views.push_back(picker);

    // Unit names, and conversions between a sales unit and a stock unit (pquan2 sales units = pquan1 stock
    // units). Their views are declared with the unit views.
    addTable(db, "GUNIT", {N("line_no", 5, 1), C("unit", 4)});
    db.tags.push_back(tag("gunitn", "GUNIT", {"line_no"}));
    db.tags.push_back(tag("gunitu", "GUNIT", {"unit"}));
    addTable(db, "UNITCHG", {N("line_no", 5, 1), C("punit1", 4), C("unit", 4), N("pquan1", 10, 4), N("pquan2", 10, 4)});
    db.tags.push_back(tag("unitcp", "UNITCHG", {"punit1"}));
    db.tags.push_back(tag("unitcn", "UNITCHG", {"line_no"}));
}

} // namespace database::st
