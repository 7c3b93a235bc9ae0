#include "runtime/passwords.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

static_assert(runtime::PasswordIterations >= 100000);
static_assert(runtime::StoredPasswordLength == 96);

// Published PBKDF2-HMAC-SHA-256 answers for password "password", salt "salt", 32 bytes.
TEST(Pbkdf2Sha256, KnownAnswers)
{
    struct Case
    {
        int iterations;
        const char *hex;
    };
    const Case cases[] = {
        {1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const Case &c : cases) {
        const std::optional<QByteArray> out = runtime::pbkdf2Sha256("password", "salt", c.iterations);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->toHex(), QByteArray(c.hex)) << c.iterations;
    }
    EXPECT_FALSE(runtime::pbkdf2Sha256("password", "salt", 0).has_value());
}

bool isLowerHex(const QString &s)
{
    for (const QChar c : s) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

TEST(Pwdstore, StoredFormAndCheck)
{
    const QString passwords[] = {u"secret"_s, QString(), u"密碼1234"_s, u"Ab1!Ab1!Ab1!Ab1"_s};
    for (const QString &pw : passwords) {
        const std::optional<QString> stored = runtime::pwdstore(pw);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->size(), 96);
        EXPECT_TRUE(isLowerHex(*stored));
        EXPECT_TRUE(runtime::isStoredForm(*stored));
        EXPECT_TRUE(runtime::pwdcheck(pw, *stored));
        EXPECT_FALSE(runtime::pwdcheck(pw + u"x"_s, *stored));
        // The stored form never holds the password itself.
        if (!pw.isEmpty()) {
            EXPECT_FALSE(stored->contains(pw));
        }
    }
}

TEST(Pwdstore, EveryStoreDrawsANewSalt)
{
    QSet<QString> salts;
    QSet<QString> forms;
    for (int i = 0; i < 3; ++i) {
        const QString stored = runtime::pwdstore(u"same"_s).value();
        salts.insert(stored.left(32));
        forms.insert(stored);
        EXPECT_TRUE(runtime::pwdcheck(u"same"_s, stored));
    }
    EXPECT_EQ(salts.size(), 3);
    EXPECT_EQ(forms.size(), 3);
}

TEST(Pwdcheck, StoredFormIsExact)
{
    const QString stored = runtime::pwdstore(u"Secret"_s).value();
    EXPECT_TRUE(runtime::pwdcheck(u"  Secret "_s, stored)); // typed blanks around are not part of it
    EXPECT_FALSE(runtime::pwdcheck(u"secret"_s, stored));   // letter case counts
    EXPECT_FALSE(runtime::pwdcheck(u"Secre"_s, stored));
    EXPECT_FALSE(runtime::pwdcheck(QString(), stored));
    // A stored value read back from a wider field, with trailing blanks.
    EXPECT_TRUE(runtime::pwdcheck(u"Secret"_s, stored + u"    "_s));
    // Any change to the salt or to the digest breaks the match.
    for (const qsizetype pos : {qsizetype(0), qsizetype(31), qsizetype(32), qsizetype(95)}) {
        QString broken = stored;
        broken[pos] = broken.at(pos) == u'0' ? u'1' : u'0';
        EXPECT_TRUE(runtime::isStoredForm(broken));
        EXPECT_FALSE(runtime::pwdcheck(u"Secret"_s, broken)) << pos;
    }
    // Upper-case hexadecimal is still the stored form.
    EXPECT_TRUE(runtime::pwdcheck(u"Secret"_s, stored.toUpper()));
}

TEST(Pwdcheck, OldPlainValues)
{
    struct Case
    {
        QString typed;
        QString stored;
        bool match;
    };
    const Case cases[] = {
        {u"abc"_s, u"abc"_s, true},
        {u"abc"_s, u"abc                 "_s, true}, // the field's trailing blanks
        {u"abc "_s, u"abc"_s, true},                 // typed trailing blanks ignored
        {u" abc"_s, u"abc"_s, false},                // a leading blank is part of the password
        {u" abc "_s, u" abc"_s, true},
        {u"abc"_s, u" abc"_s, false},
        {u"ABC"_s, u"abc"_s, false}, // letter case counts
        {u"abcd"_s, u"abc"_s, false},
        {u"ab"_s, u"abc"_s, false},
        {QString(), u"                    "_s, true}, // blank stored value matches the empty password
        {QString(), QString(), true},
        {u"x"_s, QString(), false},
        {QString(), u"abc"_s, false},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(runtime::isStoredForm(c.stored));
        EXPECT_EQ(runtime::pwdcheck(c.typed, c.stored), c.match)
            << "'" << c.typed.toStdString() << "' vs '" << c.stored.toStdString() << "'";
    }
}

TEST(IsStoredForm, OnlyNinetySixHexDigits)
{
    const QString hex96 = QString(96, u'a');
    EXPECT_TRUE(runtime::isStoredForm(hex96));
    EXPECT_TRUE(runtime::isStoredForm(hex96 + u"  "_s));
    EXPECT_FALSE(runtime::isStoredForm(QString(95, u'a')));
    EXPECT_FALSE(runtime::isStoredForm(QString(97, u'a')));
    EXPECT_FALSE(runtime::isStoredForm(QString(95, u'a') + u'g'));
    EXPECT_FALSE(runtime::isStoredForm(u" "_s + QString(95, u'a')));
    EXPECT_FALSE(runtime::isStoredForm(QString(20, u'1'))); // a 20-character old value
    EXPECT_FALSE(runtime::isStoredForm(QString()));
    // A 96-hex-digit value is compared only through the derivation, never as plain text.
    EXPECT_FALSE(runtime::pwdcheck(hex96, hex96));
}

} // namespace
