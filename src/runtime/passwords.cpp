/*
 * Turns passwords into salted PBKDF2 hashes written as hexadecimal text, and checks typed
 * passwords against them. A check first decides by shape whether the stored value is such a hash;
 * if so, it takes the salt out of it, derives again and compares, otherwise it compares plain
 * text. Both paths depend on the shared size and iteration constants, and working copies of secret
 * bytes are wiped after use.
 */
#include "runtime/passwords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace runtime {

namespace {

// The password bytes as derived: trimmed text in UTF-8.
QByteArray passwordBytes(const QString &password)
{
    return password.trimmed().toUtf8();
}

// Unlike trimmed(), this keeps leading blanks, which count in old plain values.
QString rtrimmed(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

bool isHexDigit(QChar c)
{
    // The ranges are spelled out because QChar::isDigit also accepts digits of other scripts.
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// Wipes a buffer that held secret bytes before it is freed.
void wipe(QByteArray &bytes)
{
    // OPENSSL_cleanse is used because a plain fill of memory about to be freed may be optimised
    // away. The array must not be shared: data() would detach it, and only the new copy would be
    // wiped.
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
}

} // namespace

std::optional<QByteArray> pbkdf2Sha256(QByteArrayView password, QByteArrayView salt, int iterations)
{
    if (iterations < 1)
        return std::nullopt;
    QByteArray out(PasswordHashBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(password.data(), int(password.size()),
                                     reinterpret_cast<const unsigned char *>(salt.data()), int(salt.size()), iterations,
                                     EVP_sha256(), int(out.size()), reinterpret_cast<unsigned char *>(out.data()));
    if (ok != 1) {
        wipe(out);
        return std::nullopt;
    }
    return out;
}

std::optional<QString> pwdstore(const QString &password)
{
    QByteArray salt(PasswordSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size())) != 1)
        return std::nullopt;
    QByteArray pw = passwordBytes(password);
    std::optional<QByteArray> hash = pbkdf2Sha256(pw, salt, PasswordIterations);
    // Wiping comes before the result is tested, so the failure path leaves no password bytes in pw
    // either.
    wipe(pw);
    if (!hash)
        return std::nullopt;
    const QString stored = QString::fromLatin1(salt.toHex() + hash->toHex());
    wipe(*hash);
    return stored;
}

bool isStoredForm(const QString &stored)
{
    const QString s = rtrimmed(stored);
    if (s.size() != StoredPasswordLength)
        return false;
    for (const QChar c : s) {
        if (!isHexDigit(c))
            return false;
    }
    return true;
}

bool pwdcheck(const QString &typed, const QString &stored)
{
    if (isStoredForm(stored)) {
        // The 96 digits become 48 bytes: the first 16 are the salt, the remaining 32 the digest.
        // fromHex skips invalid characters silently, so the isStoredForm test has to come first.
        const QByteArray raw = QByteArray::fromHex(rtrimmed(stored).toLatin1());
        const QByteArray salt = raw.left(PasswordSaltBytes);
        const QByteArray digest = raw.mid(PasswordSaltBytes);
        QByteArray pw = passwordBytes(typed);
        std::optional<QByteArray> hash = pbkdf2Sha256(pw, salt, PasswordIterations);
        wipe(pw);
        if (!hash)
            return false;
        // Sizes are compared first because CRYPTO_memcmp reads the given length from both buffers.
        const bool same = hash->size() == digest.size() &&
                          CRYPTO_memcmp(hash->constData(), digest.constData(), size_t(digest.size())) == 0;
        wipe(*hash);
        return same;
    }
    // An old plain value, kept from before the stored form: equal text, case counting, trailing blanks ignored
    // (a leading blank was part of such a password).
    QByteArray a = rtrimmed(typed).toUtf8();
    QByteArray b = rtrimmed(stored).toUtf8();
    // A stored "Abc  " matches a typed "Abc", but neither "abc" nor " Abc".
    const bool same = a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
    wipe(a);
    wipe(b);
    return same;
}

} // namespace runtime
