#include "runtime/checkdigits.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

struct IdCase
{
    QString kind;
    QString number;
    bool valid;
};

TEST(Chkid, CompanyAndPersonNumbers)
{
    const IdCase cases[] = {
        // Company: weights 1,2,1,2,1,2,4,1, digits of each product added.
        {u"C"_s, u"04595257"_s, true},
        {u"C"_s, u"22099131"_s, true},
        {u"C"_s, u"12345676"_s, true},  // seventh digit 7, the sum itself a multiple of 10
        {u"C"_s, u"12345675"_s, true},  // seventh digit 7, the sum plus 1 a multiple of 10
        {u"C"_s, u"00000079"_s, true},  // the same rule with nothing but the 7
        {u"C"_s, u"00000009"_s, false}, // sum plus 1 would do, but the seventh digit is not 7
        {u"C"_s, u"12345678"_s, false},
        {u"C"_s, u"04595258"_s, false},
        {u"C"_s, u" 04595257 "_s, true}, // trimmed
        {u"C"_s, u"0459525"_s, false},   // seven characters
        {u"C"_s, u"045952570"_s, false}, // nine characters
        {u"C"_s, u"045952 7"_s, false},  // an inner blank is no digit
        {u"C"_s, QString(), false},
        // Only ASCII digits are digits: these would sum to a multiple of 10 with a non-digit taken as 0.
        {u"C"_s, u"ABCDEFGH"_s, false},
        {u"C"_s, u"統一編號統一編號"_s, false},
        {u"C"_s, u"００００００００"_s, false}, // full-width digits
        {u"C"_s, u"０４５９５２５７"_s, false}, // a valid number written in full-width digits
        {u"C"_s, u"0000000A"_s, false},
        // Person: letter code, then 8,7,…,1 and the last character.
        {u"P"_s, u"A123456789"_s, true},
        {u"P"_s, u"a123456789"_s, true}, // lower-case letter: same answer
        {u"P"_s, u"A123456788"_s, false},
        {u"P"_s, u"a123456788"_s, false},
        {u"P"_s, u"B123456780"_s, true},
        {u"P"_s, u"I123456781"_s, true}, // I is 34: 3 + 9 * 4 + 120 + 1 = 160
        {u"P"_s, u"I123456782"_s, false},
        {u"P"_s, u"A0000000009"_s, false}, // eleven characters
        {u"P"_s, u"A000000000"_s, false},
        // A letter and nine ASCII digits, nothing shorter and no other digit (a missing or non-digit character
        // taken as 0 would pass the first, third and fourth).
        {u"P"_s, u"B"_s, false},           // 1 + 9 * 1 = 10
        {u"P"_s, u"B12345678"_s, false},   // nine characters
        {u"P"_s, u"B12345678X"_s, false},  // B123456780 is valid
        {u"P"_s, u"B12345678０"_s, false}, // a full-width check digit
        {u"P"_s, u"Ｂ123456780"_s, false}, // a full-width letter
        {u"P"_s, u"1123456789"_s, false},  // first character not a letter
        {u"P"_s, u" A123456789"_s, true},  // trimmed
        {u"P"_s, QString(), false},
        // Other kinds.
        {u"X"_s, u"04595257"_s, false},
        {u"c"_s, u"04595257"_s, false},
    };
    for (const IdCase &c : cases)
        EXPECT_EQ(runtime::chkid(c.kind, c.number), c.valid)
            << c.kind.toStdString() << " '" << c.number.toStdString() << "'";
}

struct CostCase
{
    QString number;
    QString alphabet;
    QString decimals;
    QString code;
};

TEST(Ntop, CostCodes)
{
    const QString abc = u"ABCDEFGHIJPQM"_s; // 0-9, point, plus, minus
    const CostCase cases[] = {
        {u"123.45"_s, abc, u"2"_s, u"BCDPEF"_s},
        {u"0"_s, abc, u"2"_s, u"APAA"_s}, // code of 0, point, code of 0 twice
        {u"-12.5"_s, abc, u"1"_s, u"MBCPF"_s},
        {u"2.675"_s, abc, u"2"_s, u"CPGI"_s},  // rounded half away from zero: 2.68
        {u"-0.004"_s, abc, u"2"_s, u"APAA"_s}, // rounds to zero: no sign
        {u"987"_s, abc, u"0"_s, u"JIH"_s},
        {u"987"_s, abc, u"x"_s, u"JIH"_s},        // not a digit: no decimals
        {u"1205"_s, u"ABC"_s, u"0"_s, u"BCA "_s}, // short alphabet: blanks for the missing codes
        {u"-1"_s, u"ABC"_s, u"0"_s, u" B"_s},
        {u"12"_s, u"ABCDEFGHIJPQMXYZ"_s, u"0"_s, u"BC"_s}, // cut at 13
        {u"5"_s, u"1234567890XYZ"_s, u"0"_s, u"0"_s},      // every later step replaces again: 5>6>7>8>9>0
        {u"0.5"_s, u"1234567890XYZ"_s, u"1"_s, u"0X0"_s},
        {u"12"_s, u"零壹貳參肆伍陸柒捌玖點正負"_s, u"0"_s, u"壹貳"_s},
    };
    for (const CostCase &c : cases)
        EXPECT_EQ(runtime::ntop(Decimal::fromString(c.number), c.alphabet, c.decimals), c.code)
            << c.number.toStdString() << " " << c.alphabet.toStdString();
}

TEST(SqlServerNames, FromBrowseAnswers)
{
    const QStringList answers{
        u"SERVER:Server={alpha,(local), Beta ,ALPHA,,gamma};UID:Login ID=?;PWD:Password=?"_s,
        u"SERVER:Server={beta,(LOCAL),delta}"_s,
        u"no braces here"_s,
    };
    EXPECT_EQ(runtime::sqlServerNamesFromBrowse(answers, u"MYPC"_s),
              (QStringList{u"Beta"_s, u"MYPC"_s, u"alpha"_s, u"delta"_s, u"gamma"_s}));
    // No server on the network: one empty element.
    EXPECT_EQ(runtime::sqlServerNamesFromBrowse({}, u"MYPC"_s), QStringList{QString()});
    EXPECT_EQ(runtime::sqlServerNamesFromBrowse({u"SERVER:Server={}"_s}, u"MYPC"_s), QStringList{QString()});
}

} // namespace
