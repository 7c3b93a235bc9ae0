#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace database::dsl;

namespace database::st {

// Users (USERMARK) and their rights per menu function (USERITEM, which is built first);
// neither table has a tag. Their views are declared apart.
void addUsers(engine::DatabaseDef &db)
{
    using engine::FieldType;
    // funno is "pp-bb" (menu pad and bar); usright holds the ten flags ok0 … ok9 as "1"/"0" text, which the
    // login loads into the rights array. logid is a column of the old layout that nothing writes: the
    // password's stored form lives in USERMARK only.
    std::vector<engine::FieldDef> item{C("logno", 20), C("logid", 20), C("funno", 5), C("funname", 30)};
    appendSeries(item, "ok", 0, 9, FieldType::Logical, 1);
    item.push_back(C("usright", 10));
    item.push_back(N("menucol", 2, 0));
    item.push_back(N("menurow", 2, 0));
    item.push_back(C("rem", 25));
    addTable(db, "USERITEM", std::move(item));

    // logid holds the password's stored form: a 16-byte salt and a PBKDF2-HMAC-SHA-256 digest as 96 hex
    // characters, never the typed text, so it is wider than the 20 characters of the old layout.
    std::vector<engine::FieldDef> user{C("logno", 20), C("logname", 20), C("logid", 96), C("deptno", 10)};
    appendSeries(user, "logname", 2, 5, FieldType::Char, 20);
    const std::vector<engine::FieldDef> tail{
        C("rem", 120),     C("address", 40),  C("tel", 15),      C("flono", 2),    N("costmark", 1, 0),
        N("umark1", 1, 0), N("umark2", 1, 0), N("umark3", 1, 0), C("telidno", 10),
    };
    user.insert(user.end(), tail.begin(), tail.end());
    addTable(db, "USERMARK", std::move(user));
}

} // namespace database::st
