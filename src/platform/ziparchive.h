#pragma once

// The members of a zip archive (a .xlsx workbook is one), read with zlib: stored and deflated members of an
// archive without zip64 records, as spreadsheet programs write them. (The zip library bundled with the
// spreadsheet writer and a second one in the same program would share symbol names, so the archive is read
// here.) What one archive unpacks to is bounded, so that a damaged or hostile file (a zip bomb) is refused with
// the limit it broke instead of filling memory.

#include <QByteArray>
#include <QString>

#include <map>

namespace platform {

inline constexpr qint64 kMaxMemberBytes = 128LL * 1024 * 1024;   // one member of an archive, unpacked
inline constexpr qint64 kMaxUnpackedBytes = 192LL * 1024 * 1024; // all members read from one archive, unpacked

// Whole megabytes of a byte count, as the messages about a size limit name it.
QString megabytes(qint64 bytes);

class ZipArchive
{
public:
    bool open(const QByteArray &bytes, QString *error);
    // False with `error` when the member is missing (and required) or damaged.
    bool member(const QString &name, QByteArray *out, QString *error, bool required) const;

private:
    struct Member
    {
        quint32 method = 0;
        quint64 packed = 0, size = 0, local = 0;
    };
    quint32 u16(qsizetype at) const
    {
        const auto *p = reinterpret_cast<const uchar *>(m_bytes.constData() + at);
        return quint32(p[0]) | quint32(p[1]) << 8;
    }
    quint32 u32(qsizetype at) const { return u16(at) | u16(at + 2) << 16; }

    QByteArray m_bytes;
    std::map<QString, Member> m_members;
    mutable qint64 m_unpacked = 0; // what the members read so far unpack to
};

} // namespace platform
