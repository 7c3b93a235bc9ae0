// The two sides of the cheque windows name what the cheque database and the main database hold: a name that is
// not there would show an empty window or lose a field on every save.
#include "cheques/chequekinds.h"
#include "database/indexck.h"
#include "database/indexst.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ChequeKinds, EachSideNamesTablesFieldsAndTagsOnFile)
{
    const engine::DatabaseDef &ck = database::ckDatabase();
    const engine::DatabaseDef &st = database::stDatabase();
    auto hasTag = [](const engine::DatabaseDef &db, const QString &table, const QString &tag, const QString &field) {
        for (const engine::TagDef &t : db.tags)
            if (t.name == tag)
                return t.table == table && t.fields == QStringList{field};
        return false;
    };
    for (const cheques::ChequeKind *kind : {&cheques::receivableKind(), &cheques::payableKind()}) {
        SCOPED_TRACE(qPrintable(kind->table));
        const engine::TableDef *table = ck.table(kind->table);
        ASSERT_NE(table, nullptr);
        for (const QString &field : {kind->partnerField, kind->remarkField, kind->secondDate})
            EXPECT_NE(table->field(field), nullptr) << qPrintable(field);
        EXPECT_TRUE(hasTag(ck, kind->table, kind->numberTag, u"checkno"_s));
        EXPECT_TRUE(hasTag(ck, kind->table, kind->dueTag, u"cashdate"_s));
        const engine::TableDef *partner = st.table(kind->partnerTable);
        ASSERT_NE(partner, nullptr);
        EXPECT_NE(partner->field(kind->partnerName), nullptr);
        EXPECT_TRUE(hasTag(st, kind->partnerTable, kind->partnerTag, kind->partnerField));
        EXPECT_EQ(kind->stateWords.size(), 3);
    }
    EXPECT_EQ(cheques::blankChequeNumber(), QString(10, u' '));
}

} // namespace
