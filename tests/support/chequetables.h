#pragma once

// The cheque register's two tables of the cheque database CK with the fields the receipts and payments read and
// write (cheque number and document tags), made in a test's data folder: the folder of a test that carries
// cheques, until the cheque database has a builder of its own.

#include "database/st/fielddsl.h"
#include "engine/database.h"

#include <gtest/gtest.h>

namespace testsupport {

inline void makeChequeTables(engine::Database &db)
{
    using namespace database::dsl;
    using namespace Qt::StringLiterals;
    const engine::TableDef checkin{u"CHECKIN"_s,
                                   {C("cashino", 10), C("checkno", 10), N("amount", 14, 4), D("cashdate"),
                                    C("paybank", 60), N("outchk", 1, 0), C("ctmno", 10), D("datadate"), L("outplace")}};
    const engine::TableDef checkout{u"CHECKOUT"_s,
                                    {C("cashino", 10), C("checkno", 10), N("amount", 14, 4), D("cashdate"),
                                     C("paybank", 20), N("outchk", 1, 0), C("supno", 10), D("datadate"),
                                     C("chksname", 40), L("outplace")}};
    QString error;
    for (const engine::TableDef &t : {checkin, checkout})
        ASSERT_TRUE(db.createTable(u"CK"_s, t, &error)) << error.toStdString();
    for (const engine::TagDef &t :
         {tag("checkinn", "CHECKIN", {"cashino"}), tag("checkino", "CHECKIN", {"checkno"}),
          tag("checkoutn", "CHECKOUT", {"cashino"}), tag("checkouto", "CHECKOUT", {"checkno"})})
        ASSERT_TRUE(db.createTag(u"CK"_s, t, &error)) << error.toStdString();
}

} // namespace testsupport
