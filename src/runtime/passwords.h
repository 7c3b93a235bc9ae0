#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace runtime {

// Stored password form: a 16-byte random salt and the PBKDF2-HMAC-SHA-256 result over the password, both in
// lower-case hexadecimal, 32 + 64 = 96 characters. Every stored password (a user's logid, the system password)
// is kept only in this form. The password text is what was typed with leading and trailing blanks removed;
// the empty password is stored like any other. Nothing here logs or prints a password.

constexpr int PasswordSaltBytes = 16;
constexpr int PasswordHashBytes = 32;
constexpr int StoredPasswordLength = 2 * (PasswordSaltBytes + PasswordHashBytes); // 96
// One fixed count for the whole installation; raising it makes every stored form unreadable.
constexpr int PasswordIterations = 600000;

// The stored form of the password with a new random salt; nullopt only when the platform's random source or
// the key derivation fails (nothing is to be stored then).
std::optional<QString> pwdstore(const QString &password);

// Whether the typed text matches the stored value. A stored value in the stored form is compared through the
// key derivation (constant-time); any other stored value is an old plain value and matches when it equals the
// typed text exactly, letter case counting and trailing blanks ignored. The login replaces a matched old value
// by pwdstore of the typed text.
bool pwdcheck(const QString &typed, const QString &stored);

// Whether a stored value (trailing blanks of its field ignored) is exactly 96 hexadecimal digits.
bool isStoredForm(const QString &stored);

// PBKDF2 with HMAC-SHA-256 (RFC 8018), 32 bytes; nullopt when the derivation fails.
std::optional<QByteArray> pbkdf2Sha256(QByteArrayView password, QByteArrayView salt, int iterations);

} // namespace runtime
