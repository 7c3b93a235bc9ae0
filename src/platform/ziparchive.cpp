/*
 * Reads a zip archive held in memory. open() finds the end record, walks the central directory and
 * files each entry under its name; member() looks the entry up and unpacks its data from the bytes
 * open() kept. Sizes and method come from the directory, while the local header only locates the
 * data. The running total of unpacked bytes is shared by the member() calls, so the archive's
 * limit spans them.
 */
#include "platform/ziparchive.h"

#include <zlib.h>

using namespace Qt::StringLiterals;

namespace platform {

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

bool ZipArchive::open(const QByteArray &bytes, QString *error)
{
    m_bytes = bytes;
    const qsizetype n = bytes.size();
    qsizetype eocd = -1;
    // The end record takes 22 bytes plus a comment of up to 65535, which bounds the backward
    // search. With under 22 bytes i starts negative and eocd stays -1.
    for (qsizetype i = n - 22; i >= 0 && i >= n - 22 - 65535; --i)
        if (u32(i) == 0x06054b50) {
            eocd = i;
            break;
        }
    if (eocd < 0) {
        *error = u"試算表檔不完整或已損壞"_s;
        return false;
    }
    const quint32 count = u16(eocd + 10);
    qsizetype pos = qsizetype(u32(eocd + 16));
    for (quint32 i = 0; i < count; ++i) {
        if (pos + 46 > n || u32(pos) != 0x02014b50) {
            *error = u"試算表檔的目錄已損壞"_s;
            return false;
        }
        Member m;
        m.method = u16(pos + 10);
        m.packed = u32(pos + 20);
        m.size = u32(pos + 24);
        const qsizetype nameLen = u16(pos + 28), extraLen = u16(pos + 30), commentLen = u16(pos + 32);
        m.local = u32(pos + 42);
        if (pos + 46 + nameLen > n) {
            *error = u"試算表檔的目錄已損壞"_s;
            return false;
        }
        // emplace() keeps the first entry when a name is repeated.
        m_members.emplace(QString::fromUtf8(bytes.mid(pos + 46, nameLen)), m);
        pos += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

bool ZipArchive::member(const QString &name, QByteArray *out, QString *error, bool required) const
{
    out->clear();
    const auto it = m_members.find(name);
    if (it == m_members.end()) {
        if (required)
            *error = u"試算表檔缺少 %1"_s.arg(name);
        return !required;
    }
    const Member &m = it->second;
    const qsizetype n = m_bytes.size();
    const qsizetype local = qsizetype(m.local);
    const auto damaged = [&] {
        *error = u"試算表檔的 %1 已損壞"_s.arg(name);
        return false;
    };
    if (local + 30 > n || u32(local) != 0x04034b50)
        return damaged();
    // Checked on the declared size before memory is allocated: after 100 MB already read, another
    // 100 MB member passes its own 128 MB limit but breaks the 192 MB total.
    if (m.size > quint64(kMaxMemberBytes) || m_unpacked + qint64(m.size) > kMaxUnpackedBytes) {
        *error = u"試算表檔解開後超過 %1 MB,無法匯入"_s.arg(
            megabytes(m.size > quint64(kMaxMemberBytes) ? kMaxMemberBytes : kMaxUnpackedBytes));
        return false;
    }
    m_unpacked += qint64(m.size);
    // The local header has its own name and extra lengths, which can differ from the directory's.
    const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
    if (data + qsizetype(m.packed) > n)
        return damaged();
    if (m.method == 0) {
        if (m.packed != m.size)
            return damaged();
        *out = m_bytes.mid(data, qsizetype(m.size));
        return true;
    }
    if (m.method != 8)
        return damaged();
    out->resize(qsizetype(m.size));
    z_stream z{};
    // Negative window bits select raw deflate, since zip members carry no zlib header.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return damaged();
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(m_bytes.constData() + data));
    z.avail_in = uInt(m.packed);
    z.next_out = reinterpret_cast<Bytef *>(out->data());
    z.avail_out = uInt(m.size);
    // The buffer has exactly the declared size, so longer data never reaches Z_STREAM_END and
    // shorter data fails the total_out test.
    const int rc = inflate(&z, Z_FINISH);
    const bool whole = rc == Z_STREAM_END && z.total_out == m.size;
    inflateEnd(&z);
    if (!whole)
        return damaged();
    return true;
}

} // namespace platform
