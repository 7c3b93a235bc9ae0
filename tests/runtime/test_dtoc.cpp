/*
 * Checks that runtime::dtoc orders year, month and day by the format letter, and that a null date
 * keeps the separators with blanks for the digits, ten characters either way.
 */
#include "runtime/dates.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Dtoc, EachDateFormatAndTheEmptyDate)
{
    struct Case
    {
        QChar format;
        QString date, empty;
    };
    const Case cases[] = {
        {u'0', u"0114.03.07"_s, u"    .  .  "_s},
        {u' ', u"0114.03.07"_s, u"    .  .  "_s}, // a blank format is the era form
        {u'1', u"03/07/2025"_s, u"  /  /    "_s},
        {u'2', u"2025/03/07"_s, u"    /  /  "_s},
        {u'3', u"07/03/2025"_s, u"  /  /    "_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(runtime::dtoc(QDate(2025, 3, 7), c.format), c.date) << c.format.toLatin1();
        EXPECT_EQ(runtime::dtoc(QDate(), c.format), c.empty) << c.format.toLatin1();
    }
    // The era year is the Western year less 1911: 1912 gives 0001, and 1900 gives -11, whose sign
    // takes one of the four places.
    EXPECT_EQ(runtime::dtoc(QDate(1912, 1, 1), u'0'), u"0001.01.01"_s);
    // Years that do not take four digits are written whole.
    EXPECT_EQ(runtime::dtoc(QDate(1900, 1, 1), u'0'), u"-011.01.01"_s);
    EXPECT_EQ(runtime::dtoc(QDate(12025, 1, 2), u'2'), u"12025/01/02"_s);
}

} // namespace
