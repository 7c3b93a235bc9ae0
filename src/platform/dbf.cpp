#include "platform/dbf.h"

#include "engine/big5.h"
#include "engine/decimal.h"
#include "engine/value.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

constexpr int kDescriptorBytes = 32;
constexpr char kTerminator = 0x0d;
constexpr char kEndOfFile = 0x1a;
constexpr unsigned char kVersion = 0x03;    // dBase III without memo
constexpr unsigned char kBig5Driver = 0x78; // language driver of code page 950

quint32 readU32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}
quint16 readU16(const QByteArray &b, int at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}
void putU32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}
void putU16(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}
void putDate(QByteArray &b, int at, const QDate &d)
{
    b[at] = char(qBound(0, d.year() - 1900, 255));
    b[at + 1] = char(d.month());
    b[at + 2] = char(d.day());
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The field's bytes for a value, or an error text.
std::optional<QByteArray> encodeField(const DbfField &f, const QVariant &value, QString *error)
{
    const auto refused = [&](const QString &why) -> std::optional<QByteArray> {
        if (error)
            *error = u"欄位 %1: %2"_s.arg(f.name, why);
        return std::nullopt;
    };
    QByteArray out(f.width, ' ');
    if (!value.isValid() || value.isNull())
        return out;
    switch (f.type.unicode()) {
    case 'C': {
        const QString text = value.toString();
        if (engine::big5::width(engine::big5::rtrim(text)) > f.width)
            return refused(u"文字超過 %1 個字元寬"_s.arg(f.width));
        const QByteArray bytes = engine::big5::encode(engine::big5::rtrim(text));
        out.replace(0, bytes.size(), bytes);
        return out;
    }
    case 'D': {
        QDate d = value.toDate();
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return out;
            d = QDate::fromString(s, u"yyyyMMdd"_s);
        }
        if (!d.isValid())
            return refused(u"不是有效的日期"_s);
        return d.toString(u"yyyyMMdd"_s).toLatin1();
    }
    case 'N': {
        const std::optional<engine::Decimal> n = engine::toDecimal(value);
        if (!n)
            return refused(u"不是數值"_s);
        const QByteArray digits = n->toString(f.decimals).toLatin1();
        if (digits.size() > f.width)
            return refused(u"數值超過欄寬 %1"_s.arg(f.width));
        // A field wider than the engine's numbers (N(20,4), another program's N(137,17)) would take digits that
        // no reader gets back: only a value that reads back as written is written. The check rounds without
        // leaving the engine's range, so such a value is refused, never rounded into it.
        const std::optional<engine::Decimal> rounded = n->rescaled(f.decimals);
        if (!rounded || engine::Decimal::parse(QString::fromLatin1(digits)) != rounded)
            return refused(u"數值位數超過可存的精度"_s);
        return QByteArray(f.width - digits.size(), ' ') + digits;
    }
    case 'L':
        return QByteArray(1, value.toBool() ? 'T' : 'F');
    default:
        return refused(u"不支援寫入此欄位型態"_s);
    }
}

} // namespace

WholeFileLock::WholeFileLock(int fd, Mode mode) : m_fd(fd)
{
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    m_locked = ::fcntl(m_fd, mode == Wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0;
}

bool DbfFile::lockWhole(int attempts, int intervalMs, QString *error)
{
    if (!m_writable)
        return fail(error, u"檔案以唯讀開啟,不可新增記錄"_s);
    if (m_held)
        return true;
    for (int attempt = 1; attempt <= qMax(1, attempts); ++attempt) {
        auto lock = std::make_unique<WholeFileLock>(m_file->handle(), WholeFileLock::Try);
        if (lock->locked()) {
            m_held = std::move(lock);
            m_undo.reset();
            return true;
        }
        if (attempt < attempts && intervalMs > 0)
            QThread::msleep(unsigned(intervalMs));
    }
    return fail(error, u"檔案使用中,無法鎖定: "_s + m_path);
}

void DbfFile::unlockWhole()
{
    m_held.reset();
    m_undo.reset();
}

bool DbfFile::undoLastAppend(QString *error)
{
    if (!m_held || !m_undo)
        return fail(error, u"沒有可取消的新增記錄: "_s + m_path);
    const AppendUndo undo = *m_undo;
    m_undo.reset();
    // The count first, so a reader never sees a record that is being taken away.
    if (!m_file->seek(1) || m_file->write(undo.header) != undo.header.size() || !m_file->flush())
        return fail(error, m_file->errorString());
    if (!m_file->seek(undo.at) || m_file->write(undo.tail) != undo.tail.size() ||
        !m_file->resize(undo.at + undo.tail.size()) || !m_file->flush())
        return fail(error, m_file->errorString());
    return true;
}

WholeFileLock::~WholeFileLock()
{
    if (!m_locked)
        return;
    struct flock fl = {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    ::fcntl(m_fd, F_OFD_SETLK, &fl);
}

std::optional<DbfRawHeader> parseDbfHeader(const QByteArray &head)
{
    if (head.size() < kDbfHeaderBytes)
        return std::nullopt;
    DbfRawHeader h;
    h.fileType = quint8(head[0]);
    h.recordCount = readU32(head, kDbfRecordCountOffset);
    h.headerSize = readU16(head, 8);
    h.recordSize = readU16(head, 10);
    h.tableFlags = quint8(head[28]);
    return h;
}

QByteArray dbfCountBytes(quint32 count)
{
    QByteArray b(4, '\0');
    putU32(b, 0, count);
    return b;
}

int fptBlockSize(const QByteArray &head)
{
    return head.size() < 8 ? 512 : qMax(1, quint8(head[6]) << 8 | quint8(head[7]));
}

DbfFile::~DbfFile() = default;

std::unique_ptr<DbfFile> DbfFile::open(const QString &path, bool writable, QString *error)
{
    std::unique_ptr<DbfFile> t(new DbfFile);
    t->m_path = path;
    t->m_writable = writable;
    t->m_file = std::make_unique<QFile>(path);
    if (!t->m_file->open((writable ? QIODevice::ReadWrite : QIODevice::ReadOnly) | QIODevice::Unbuffered)) {
        fail(error, t->m_file->errorString());
        return nullptr;
    }
    if (!t->readHeader(error))
        return nullptr;
    return t;
}

bool DbfFile::readHeader(QString *error)
{
    const QByteArray head = m_file->read(kDbfHeaderBytes);
    if (head.size() < kDbfHeaderBytes)
        return fail(error, u"不是 dBase 檔案(檔頭不完整)"_s);
    m_headerSize = readU16(head, 8);
    m_recordSize = readU16(head, 10);
    if (m_headerSize < kDbfHeaderBytes + 1 || m_recordSize < 1)
        return fail(error, u"不是 dBase 檔案(檔頭大小不符)"_s);
    int offset = 1;
    while (m_file->pos() + kDescriptorBytes <= m_headerSize) {
        const QByteArray d = m_file->read(kDescriptorBytes);
        if (d.isEmpty() || d.at(0) == kTerminator)
            break;
        if (d.size() < kDescriptorBytes)
            return fail(error, u"不是 dBase 檔案(欄位描述不完整)"_s);
        DbfField f;
        const QByteArray name = d.left(11);
        const qsizetype nul = name.indexOf('\0');
        f.name = QString::fromLatin1(nul < 0 ? name : name.left(nul)).trimmed();
        f.type = QChar(QLatin1Char(d.at(11))).toUpper();
        f.width = quint8(d.at(16));
        f.decimals = quint8(d.at(17));
        m_fields << f;
        m_offsets << offset;
        offset += f.width;
    }
    if (offset > m_recordSize)
        return fail(error, u"不是 dBase 檔案(欄寬合計超過記錄長度)"_s);
    openMemoFile();
    return true;
}

void DbfFile::openMemoFile()
{
    if (std::none_of(m_fields.cbegin(), m_fields.cend(), [](const DbfField &f) { return f.type == u'M'; }))
        return;
    const QFileInfo info(m_path);
    const QDir dir = info.dir();
    for (const QString &entry : dir.entryList(QDir::Files)) {
        const QFileInfo e(entry);
        const bool fpt = e.suffix().compare(u"fpt"_s, Qt::CaseInsensitive) == 0;
        const bool dbt = e.suffix().compare(u"dbt"_s, Qt::CaseInsensitive) == 0;
        if ((!fpt && !dbt) || e.completeBaseName().compare(info.completeBaseName(), Qt::CaseInsensitive) != 0)
            continue;
        auto memo = std::make_unique<QFile>(dir.filePath(entry));
        if (!memo->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        m_memoBlockSize = 512;
        if (fpt)
            m_memoBlockSize = fptBlockSize(memo->read(8));
        m_memoFpt = fpt;
        m_memo = std::move(memo);
        return;
    }
}

QString DbfFile::memoText(const QByteArray &raw) const
{
    // The block number: four binary bytes in the later format, ten digits in the older one.
    qint64 block = 0;
    if (raw.size() == 4)
        block = readU32(raw, 0);
    else
        block = raw.trimmed().toLongLong();
    if (block <= 0 || !m_memo || !m_memo->seek(block * m_memoBlockSize))
        return {};
    QByteArray text;
    if (m_memoFpt) {
        const QByteArray head = m_memo->read(8);
        if (head.size() < 8)
            return {};
        const quint32 length = quint32(quint8(head[4])) << 24 | quint32(quint8(head[5])) << 16 |
                               quint32(quint8(head[6])) << 8 | quint32(quint8(head[7]));
        text = m_memo->read(qMin<qint64>(length, m_memo->size()));
    } else {
        // The older memo runs to its end mark.
        while (!m_memo->atEnd()) {
            const QByteArray chunk = m_memo->read(512);
            const qsizetype end = chunk.indexOf(kEndOfFile);
            text += end < 0 ? chunk : chunk.left(end);
            if (end >= 0 || chunk.isEmpty())
                break;
        }
    }
    return engine::big5::decode(text);
}

bool DbfFile::create(const QString &path, const QList<DbfField> &given, QString *error)
{
    QList<DbfField> fields = given;
    QSet<QString> names;
    int recordSize = 1;
    for (DbfField &f : fields) {
        f.name = f.name.trimmed().toUpper();
        f.type = f.type.toUpper();
        const bool asciiName = !f.name.isEmpty() && f.name.size() <= 10 &&
                               std::all_of(f.name.begin(), f.name.end(), [](QChar c) { return c.unicode() < 128; });
        if (!asciiName)
            return fail(error, u"欄位名稱不合規定: "_s + f.name);
        if (names.contains(f.name))
            return fail(error, u"欄位名稱重複: "_s + f.name);
        names.insert(f.name);
        switch (f.type.unicode()) {
        case 'C':
            if (f.width < 1 || f.width > 254)
                return fail(error, u"文字欄寬須為 1 至 254: "_s + f.name);
            f.decimals = 0;
            break;
        case 'N':
            if (f.width < 1 || f.width > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals >= f.width - 1))
                return fail(error, u"數值欄寬或小數位數不合規定: "_s + f.name);
            break;
        case 'D':
            f.width = 8;
            f.decimals = 0;
            break;
        case 'L':
            f.width = 1;
            f.decimals = 0;
            break;
        default:
            return fail(error, u"不支援的欄位型態 %1: %2"_s.arg(f.type, f.name));
        }
        recordSize += f.width;
    }
    if (fields.isEmpty())
        return fail(error, u"至少須有一個欄位"_s);
    const int headerSize = kDbfHeaderBytes + kDescriptorBytes * int(fields.size()) + 1;
    QByteArray bytes(headerSize, '\0');
    bytes[0] = char(kVersion);
    putDate(bytes, 1, QDate::currentDate());
    putU32(bytes, 4, 0);
    putU16(bytes, 8, quint16(headerSize));
    putU16(bytes, 10, quint16(recordSize));
    bytes[29] = char(kBig5Driver);
    int at = kDbfHeaderBytes;
    for (const DbfField &f : fields) {
        const QByteArray name = f.name.toLatin1();
        bytes.replace(at, name.size(), name);
        bytes[at + 11] = char(f.type.toLatin1());
        bytes[at + 16] = char(f.width);
        bytes[at + 17] = char(f.decimals);
        at += kDescriptorBytes;
    }
    bytes[at] = kTerminator;
    bytes.append(kEndOfFile);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(error, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(error, file.errorString());
    return true;
}

int DbfFile::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qint64 DbfFile::recordCount() const
{
    if (!m_file->seek(4))
        return 0;
    const QByteArray b = m_file->read(4);
    if (b.size() < 4)
        return 0;
    // A count beyond the bytes present (a writer between its record and its count) reads as the records there.
    const qint64 present = qMax<qint64>(0, (m_file->size() - m_headerSize) / m_recordSize);
    return qMin<qint64>(readU32(b, 0), present);
}

QDate DbfFile::lastUpdate() const
{
    if (!m_file->seek(1))
        return {};
    const QByteArray b = m_file->read(3);
    return b.size() < 3 ? QDate() : QDate(1900 + quint8(b[0]), quint8(b[1]), quint8(b[2]));
}

QByteArray DbfFile::rawRecord(qint64 recno) const
{
    if (recno < 1 || recno > recordCount())
        return {};
    if (!m_file->seek(m_headerSize + (recno - 1) * m_recordSize))
        return {};
    const QByteArray r = m_file->read(m_recordSize);
    return r.size() == m_recordSize ? r : QByteArray();
}

qint64 DbfFile::scan(qint64 limit, const std::function<bool(qint64, const QByteArray &)> &visit) const
{
    const qint64 count = qMin(recordCount(), limit);
    constexpr qint64 kBlockBytes = 256 * 1024;
    const qint64 perBlock = qMax<qint64>(1, kBlockBytes / m_recordSize);
    qint64 read = 0;
    while (read < count) {
        if (!m_file->seek(m_headerSize + read * m_recordSize))
            break;
        const qint64 n = qMin(perBlock, count - read);
        const QByteArray block = m_file->read(n * m_recordSize);
        const qint64 whole = block.size() / m_recordSize;
        for (qint64 i = 0; i < whole; ++i) {
            const QByteArray record = block.mid(i * m_recordSize, m_recordSize);
            if (record.at(0) != '*' && !visit(read + i + 1, record))
                return read + i + 1;
        }
        read += whole;
        if (whole < n)
            break; // the file ends early (a writer between its count and its record)
    }
    return read;
}

QVariant DbfFile::fieldValue(const QByteArray &record, int field) const
{
    if (field < 0 || field >= m_fields.size() || record.size() != m_recordSize)
        return {};
    return decodeField(record, field);
}

bool DbfFile::isDeleted(qint64 recno) const
{
    const QByteArray r = rawRecord(recno);
    return !r.isEmpty() && r.at(0) == '*';
}

QVariant DbfFile::decodeField(const QByteArray &record, int field) const
{
    const DbfField &f = m_fields.at(field);
    const QByteArray raw = record.mid(m_offsets.at(field), f.width);
    switch (f.type.unicode()) {
    case 'D': {
        const QByteArray t = raw.trimmed();
        return t.isEmpty() ? QDate() : QDate::fromString(QString::fromLatin1(t), u"yyyyMMdd"_s);
    }
    case 'N': {
        const QString t = QString::fromLatin1(raw).trimmed();
        if (t.isEmpty())
            return QVariant::fromValue(engine::Decimal());
        const std::optional<engine::Decimal> n = engine::Decimal::parse(t);
        if (!n) {
            // Not a number, or more digits than the engine's numbers hold: no value, never a silent 0.
            m_readError = u"欄位 %1 的數值無法讀取: %2"_s.arg(f.name, t.left(40));
            return QVariant();
        }
        return QVariant::fromValue(*n);
    }
    case 'L':
        return raw == "T" || raw == "t" || raw == "Y" || raw == "y";
    case 'T': {
        // Date and time as two little-endian numbers: the Julian day and the milliseconds since midnight.
        if (raw.size() < 8 || raw.count('\0') + raw.count(' ') == raw.size())
            return QDateTime();
        const qint64 day = qint32(readU32(raw, 0));
        const qint64 ms = qint32(readU32(raw, 4));
        return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)));
    }
    case 'M':
        return memoText(raw);
    case 'I':
        return raw.size() < 4 ? QVariant() : QVariant(qint32(readU32(raw, 0)));
    default:
        // A byte that is no Big5 reads as U+FFFD (two wide); cut to the field as the engine cuts stored text,
        // so a value never reads back wider than its field.
        return engine::big5::rtrim(engine::big5::cut(engine::big5::decode(raw), f.width));
    }
}

QVariant DbfFile::value(qint64 recno, int field) const
{
    if (field < 0 || field >= m_fields.size())
        return {};
    const QByteArray r = rawRecord(recno);
    return r.isEmpty() ? QVariant() : decodeField(r, field);
}

QVariant DbfFile::value(qint64 recno, const QString &field) const
{
    return value(recno, fieldIndex(field));
}

QVariantMap DbfFile::record(qint64 recno) const
{
    QVariantMap out;
    const QByteArray r = rawRecord(recno);
    if (r.isEmpty())
        return out;
    for (int i = 0; i < m_fields.size(); ++i)
        out.insert(m_fields.at(i).name.toLower(), decodeField(r, i));
    return out;
}

bool DbfFile::append(const QVariantMap &values, QString *error)
{
    if (!m_writable)
        return fail(error, u"檔案以唯讀開啟,不可新增記錄"_s);
    QByteArray record(m_recordSize, ' ');
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (fieldIndex(it.key()) < 0)
            return fail(error, u"無此欄位: "_s + it.key());
    for (int i = 0; i < m_fields.size(); ++i) {
        QVariant v;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (it.key().compare(m_fields.at(i).name, Qt::CaseInsensitive) == 0)
                v = it.value();
        const std::optional<QByteArray> bytes = encodeField(m_fields.at(i), v, error);
        if (!bytes)
            return false;
        record.replace(m_offsets.at(i), bytes->size(), *bytes);
    }
    std::optional<WholeFileLock> own;
    if (!m_held) {
        own.emplace(m_file->handle());
        if (!own->locked())
            return fail(error, u"檔案無法鎖定: "_s + m_path);
    }
    // The count as it stands under the lock: another writer may have appended since it was read.
    if (!m_file->seek(1))
        return fail(error, m_file->errorString());
    const QByteArray oldHead = m_file->read(7);
    if (oldHead.size() < 7)
        return fail(error, u"檔頭不完整"_s);
    const quint32 count = readU32(oldHead, 3);
    QByteArray tail = record;
    tail.append(kEndOfFile);
    QByteArray head(7, '\0');
    putDate(head, 0, QDate::currentDate());
    putU32(head, 3, count + 1);
    const qint64 at = m_headerSize + qint64(count) * m_recordSize;
    if (m_held) {
        // Kept before anything is written, so an undo puts back exactly what was there.
        if (!m_file->seek(at))
            return fail(error, m_file->errorString());
        m_undo = AppendUndo{oldHead, at, m_file->read(tail.size())};
    }
    if (!m_file->seek(at) || m_file->write(tail) != tail.size() || !m_file->flush())
        return fail(error, m_file->errorString());
    // The count last, so a reader never sees a record that is not there yet.
    if (!m_file->seek(1) || m_file->write(head) != head.size() || !m_file->flush())
        return fail(error, m_file->errorString());
    return true;
}

} // namespace platform
