#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

struct sqlite3;

namespace engine::big5 {

// Text fields are measured, cut and ordered in Big5 (code page 950) bytes, because stored widths and
// sort orders are the contract with the firm's data: an ASCII character (U+0000..U+007F) is one byte,
// every other character two (a character Big5 lacks counts as two and sorts after every Big5 character,
// among themselves by code point). A character is a code point: a surrogate pair counts once.
// The tables come from ICU's code page 950 converter through QStringDecoder("Big5"), built once on first
// use (thread-safe).

// Width in Big5 bytes.
int width(QStringView s);
// The longest prefix of s that is at most n bytes wide; never splits a character (so it may be n-1 wide).
QString cut(QStringView s, int n);
// s cut to n bytes and padded with blanks to exactly n bytes.
QString pad(QStringView s, int n);
// s without trailing blanks (U+0020 only; what is stored for a C field).
QString rtrim(QStringView s);
// A code as the tables key it and bind it: cut to n bytes (never inside a character), trailing blanks dropped.
QString key(QStringView s, int n);
// A code as a look-up or a stock move takes it: key(s, n) when, without its trailing blanks, it fits n bytes;
// nullopt for a code wider than its field, which is no code on file. Stored text is cut to its field, but a
// code cut to its first n bytes may be another goods' or partner's code, so it is never looked up that way.
std::optional<QString> fittedKey(QStringView s, int n);
// Whether fittedKey(s, n) takes the code: without its trailing blanks it fits n bytes (tested without the copy).
bool keyFits(QStringView s, int n);
// Characters from 1-based byte position `pos`, `len` bytes long, as a byte-string substring would give;
// a two-byte character that straddles either edge is left out. Used by the settings strings.
// Never a bounds error: the part past the end is simply missing (a 500-byte s: mid(s, 499, 5) gives the
// last two bytes, mid(s, 501, 1) is empty); len <= 0 gives empty; pos < 1 counts as 1.
QString mid(QStringView s, int pos, int len);
// Replace the bytes from 1-based `pos` with `value` (cut to `len` bytes, padded), keeping s's width.
// s shorter than pos - 1 + len is first padded with blanks; the result is then pos - 1 + len wide.
// A character of s cut in two by either edge leaves a blank for its half outside the replaced bytes, so
// every other byte keeps its position. len <= 0 returns s unchanged; pos < 1 counts as 1.
QString replaceBytes(QStringView s, int pos, int len, QStringView value);
// The same cut as mid() made on Big5 bytes before they are decoded, for fixed-position records of outside files:
// a lead byte with a trail byte after it is one two-byte character, left out when it straddles either edge; every
// other byte (ASCII, or a stray byte that begins no character) is one byte of its own, so it moves no later field.
QByteArrayView midBytes(QByteArrayView bytes, int pos, int len);

// Big5 byte encoding and decoding (undecodable bytes become U+FFFD; a lead byte followed by a byte that
// cannot be its trail is one U+FFFD and the next byte is read on its own). A character Big5 lacks is
// written as "??", two bytes as width() counts it, so fixed-width records keep their columns.
QByteArray encode(QStringView s);
QString decode(QByteArrayView bytes);
// Strict decoding for outside files: nullopt unless every byte is ASCII or a lead and trail byte that
// code page 950 maps to a character.
std::optional<QString> decodeStrict(QByteArrayView bytes);

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF); if so, also
// their Big5 width and UTF-16 length, which let a stored value be decoded straight into its padded place.
bool measureUtf8(const char *p, qsizetype n, qsizetype *width = nullptr, qsizetype *utf16Length = nullptr);
// The same bytes decoded into `out` (room for `capacity` UTF-16 units) in the same pass: the UTF-16 length, with
// the Big5 width in `width`; -1 (out left undefined) when the bytes are not well-formed as measureUtf8 takes them
// or need more than `capacity` units (n units are always enough).
qsizetype decodeUtf8(const char *p, qsizetype n, char16_t *out, qsizetype capacity, qsizetype *width);

// Three-way comparison (-1, 0, 1) in Big5 byte order; trailing blanks are ignored, so "AB" == "AB  ".
// The shorter text is compared as if padded with blanks (as the stored fields are): "" sorts before
// any text starting with a character above the blank, " Z" before "0", "10" before "2", 又 before 三.
int compare(QStringView a, QStringView b);
// The same on UTF-8 bytes, as SQLite hands them to a collation; no allocation. A byte that is not
// well-formed UTF-8 counts as one character after every other.
int compareUtf8(const char *a, int alen, const char *b, int blen);
// Equality ignoring trailing blanks.
bool equal(QStringView a, QStringView b);

// Registers the collation "BIG5" (compareUtf8, SQLITE_UTF8) on a connection.
bool registerCollation(sqlite3 *db);

// The ICU converter name the tables were built from ("Big5" here), empty when none was available.
QString converterName();

} // namespace engine::big5
