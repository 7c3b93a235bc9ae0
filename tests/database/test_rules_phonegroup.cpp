// A partner's dial list: the main numbers first, then the phone group, cut at its commas.
#include "database/rules/phonegroup.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using database::rules::dialList;
using database::rules::PartnerNumbers;

namespace {

TEST(PhoneGroup, TheDialListTakesEachPieceACommaEnds)
{
    struct Case
    {
        const char *name;
        PartnerNumbers numbers;
        QStringList listed;
    };
    const Case cases[] = {
        {"main numbers trimmed, then the group",
         {u" 02-1 "_s, {}, u"0912"_s, u"03-7,04-8,05-9"_s},
         {u"02-1"_s, u"0912"_s, u"03-7"_s, u"04-8"_s}},
        {"tel1, no tel2, a mobile and two group numbers",
         {u"02-1"_s, u"  "_s, u"0912"_s, u"03-7,04-8,"_s},
         {u"02-1"_s, u"0912"_s, u"03-7"_s, u"04-8"_s}},
        {"pieces untrimmed, an empty piece kept, a number twice listed twice",
         {{}, {}, {}, u"a, b ,,a,"_s},
         {u"a"_s, u" b "_s, QString(), u"a"_s}},
        {"a group without its last comma", {{}, u"02-2"_s, {}, u" 03-7"_s}, {u"02-2"_s}},
        {"nothing at all", {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dialList(c.numbers), c.listed) << c.name;
    // The text the list is cut from, which the dial button refuses when blank.
    EXPECT_EQ(database::rules::dialText({u" 02-1"_s, {}, u"0912"_s, u" 03-7,"_s}), u"02-1,0912,03-7,"_s);
    EXPECT_EQ(database::rules::dialText({u" "_s, {}, {}, u"  "_s}), QString());
}

} // namespace
