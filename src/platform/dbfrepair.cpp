#include "platform/dbfrepair.h"

#include "platform/dbf.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

using runtime::libraryText;

TableFileChooser &chooser()
{
    static TableFileChooser c;
    return c;
}

bool acceptedByUfixdbf(quint8 type)
{
    switch (type) {
    case 0x02:
    case 0x03:
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x43:
    case 0x63:
    case 0x83:
    case 0x8B:
    case 0xCB:
    case 0xF5:
    case 0xFB:
        return true;
    default:
        return false;
    }
}

bool acceptedByFixTable(quint8 type)
{
    return type != 0x31 && type != 0x32 && acceptedByUfixdbf(type);
}

QString hexByte(quint8 b)
{
    return u"0x"_s + QString::number(b, 16).rightJustified(2, u'0').toUpper();
}

// Whole reads and writes at an offset; false (with errno) on an error or a short transfer.
template <typename Buffer, typename Transfer> bool transferAll(int fd, Buffer buf, qint64 size, qint64 at, Transfer io)
{
    while (size > 0) {
        const ssize_t n = io(fd, buf, size_t(size), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        buf += n;
        size -= n;
        at += n;
    }
    return true;
}

bool preadAll(int fd, char *buf, qint64 size, qint64 at)
{
    return transferAll(fd, buf, size, at, ::pread);
}

bool pwriteAll(int fd, const char *buf, qint64 size, qint64 at)
{
    return transferAll(fd, buf, size, at, ::pwrite);
}

// True when a process of this machine other than this descriptor has the file open: a reader that takes no lock
// (a status table polled by a timer, an import in another window) still has it in use.
bool openElsewhere(const struct stat &file, int ownFd)
{
    const pid_t self = ::getpid();
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    while (const dirent *p = ::readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(p->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        const QByteArray fdDir = "/proc/" + QByteArray(p->d_name) + "/fd";
        DIR *fds = ::opendir(fdDir.constData());
        if (!fds)
            continue; // gone, or another user's process we may not look into
        while (const dirent *f = ::readdir(fds)) {
            if (f->d_name[0] == '.')
                continue;
            if (pid == self && std::atoi(f->d_name) == ownFd)
                continue;
            struct stat st = {};
            if (::stat((fdDir + '/' + f->d_name).constData(), &st) == 0 && st.st_dev == file.st_dev &&
                st.st_ino == file.st_ino) {
                found = true;
                break;
            }
        }
        ::closedir(fds);
        if (found)
            break;
    }
    ::closedir(proc);
    return found;
}

// The original, opened for reading and writing and held under the whole-file lock while it is repaired.
struct Original
{
    QString path; // the file itself: a symbolic link is followed, so the repair replaces what it names
    int fd = -1;
    int error = 0; // errno of a failed open; EBUSY when another program has the file
    struct stat st = {};
    std::unique_ptr<WholeFileLock> lock;

    ~Original()
    {
        lock.reset();
        if (fd >= 0)
            ::close(fd);
    }
    bool ok() const { return error == 0; }
    qint64 size() const { return st.st_size; }
};

std::unique_ptr<Original> openOriginal(const QString &path, RepairReport &report)
{
    auto o = std::make_unique<Original>();
    const QString real = QFileInfo(path).canonicalFilePath();
    o->path = real.isEmpty() ? path : real;
    o->fd = ::open(QFile::encodeName(o->path).constData(), O_RDWR | O_CLOEXEC);
    if (o->fd < 0) {
        o->error = errno;
        report.error = QString::fromLocal8Bit(::strerror(o->error));
        return o;
    }
    if (::fstat(o->fd, &o->st) != 0 || !S_ISREG(o->st.st_mode)) {
        o->error = ::fstat(o->fd, &o->st) != 0 ? errno : EINVAL;
        report.error = QString::fromLocal8Bit(::strerror(o->error));
        return o;
    }
    o->lock = std::make_unique<WholeFileLock>(o->fd, WholeFileLock::Try);
    if (!o->lock->locked() || openElsewhere(o->st, o->fd)) {
        o->error = EBUSY;
        report.inUse = true;
        report.error = libraryText(u"檔案使用中,請其他程式關閉後再修復"_s,
                                   u"The file is in use; close it in the other programs first"_s);
    }
    return o;
}

QByteArray readAt(const Original &o, qint64 at, qint64 size)
{
    QByteArray b(qMax<qint64>(0, qMin(size, o.size() - at)), '\0');
    if (!b.isEmpty() && !preadAll(o.fd, b.data(), b.size(), at))
        return {};
    return b;
}

struct Patch
{
    qint64 offset;
    QByteArray bytes;
};

constexpr qint64 kChunk = 1 << 20;

// Writes the whole original, `patches` applied, into a new file at `target` (created, never an existing one),
// with the original's permissions and owner, and syncs it. False with errno.
bool writeCopy(const Original &o, const QByteArray &target, const QList<Patch> &patches)
{
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0)
        return false;
    QByteArray buf(kChunk, '\0');
    bool ok = true;
    for (qint64 at = 0; ok && at < o.size(); at += kChunk) {
        const qint64 n = qMin(kChunk, o.size() - at);
        ok = preadAll(o.fd, buf.data(), n, at) && pwriteAll(out, buf.constData(), n, at);
    }
    for (const Patch &p : patches)
        ok = ok && pwriteAll(out, p.bytes.constData(), p.bytes.size(), p.offset);
    ok = ok && ::fchmod(out, o.st.st_mode & 07777) == 0;
    if (ok && ::geteuid() == 0)
        if (::fchown(out, o.st.st_uid, o.st.st_gid) != 0) {
            // Another owner's table stays readable to the repairer; the owner is a courtesy.
        }
    ok = ok && ::fsync(out) == 0;
    const int saved = errno;
    ::close(out);
    if (!ok) {
        ::unlink(target.constData());
        errno = saved;
    }
    return ok;
}

// Reads the copy back: as long as the original, and equal to it byte for byte but where the patches say.
bool copyVerified(const Original &o, const QByteArray &copyPath, const QList<Patch> &patches)
{
    const int in = ::open(copyPath.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st = {};
    bool ok = ::fstat(in, &st) == 0;
    if (ok && st.st_size != o.size()) {
        ok = false;
        errno = EIO;
    }
    QByteArray mine(kChunk, '\0');
    QByteArray theirs(kChunk, '\0');
    for (qint64 at = 0; ok && at < o.size(); at += kChunk) {
        const qint64 n = qMin(kChunk, o.size() - at);
        ok = preadAll(o.fd, mine.data(), n, at) && preadAll(in, theirs.data(), n, at);
        for (const Patch &p : patches)
            for (qint64 i = qMax(p.offset, at); ok && i < qMin(p.offset + p.bytes.size(), at + n); ++i)
                mine[i - at] = p.bytes.at(i - p.offset);
        if (ok && std::memcmp(mine.constData(), theirs.constData(), size_t(n)) != 0) {
            ok = false;
            errno = EIO;
        }
    }
    const int saved = errno;
    ::close(in);
    errno = saved;
    return ok;
}

void syncFolder(const QString &path)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

QByteArray workName(const QString &path, const char *purpose)
{
    const QFileInfo info(path);
    return QFile::encodeName(
        info.dir().filePath(u".%1.%2-%3"_s.arg(info.fileName(), QString::fromLatin1(purpose)).arg(::getpid())));
}

// A copy of the original under `name`, replacing an earlier file of that name only once the copy is complete.
bool keepCopyAs(const Original &o, const QString &name)
{
    const QByteArray work = workName(name, "copy");
    ::unlink(work.constData());
    errno = 0;
    if (!writeCopy(o, work, {}) || !copyVerified(o, work, {})) {
        const int saved = errno;
        ::unlink(work.constData());
        errno = saved;
        return false;
    }
    if (::rename(work.constData(), QFile::encodeName(name).constData()) != 0) {
        const int saved = errno;
        ::unlink(work.constData());
        errno = saved;
        return false;
    }
    syncFolder(name);
    return true;
}

// A name beside the file that does not exist yet: `OUTP.DBF.20261227-195500.bak`.
QString freshBackupName(const QString &path)
{
    const QString stem = path + u'.' + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString name = stem + u".bak"_s;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + u'-' + QString::number(n) + u".bak"_s;
    return name;
}

// Puts the patched copy in place of the original, which is kept: under `kept` when the caller has already
// made that copy, else under a fresh backup name. 0 or an errno; on failure the original is unchanged.
int replaceWithPatched(const Original &o, const QString &path, const QList<Patch> &patches, const QString &kept,
                       RepairReport &report)
{
    const QByteArray work = workName(path, "repair");
    ::unlink(work.constData());
    errno = 0;
    if (!writeCopy(o, work, patches) || !copyVerified(o, work, patches)) {
        const int saved = errno ? errno : EIO;
        ::unlink(work.constData());
        return saved;
    }
    QString backup = kept;
    if (backup.isEmpty()) {
        backup = freshBackupName(path);
        // A second name for the original itself; where the file system has no links, a verified copy.
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) != 0 &&
            !keepCopyAs(o, backup)) {
            const int saved = errno;
            ::unlink(work.constData());
            return saved;
        }
    }
    if (::rename(work.constData(), QFile::encodeName(path).constData()) != 0) {
        const int saved = errno;
        ::unlink(work.constData());
        if (kept.isEmpty())
            ::unlink(QFile::encodeName(backup).constData());
        return saved;
    }
    syncFolder(path);
    report.backup = backup;
    return 0;
}

void show(bool display, const QString &text)
{
    if (display)
        runtime::msgbox(text);
}

QString countChange(quint32 from, qint64 to)
{
    return libraryText(u"記錄數 %1 改為 %2"_s, u"Record count %1 changed to %2"_s).arg(from).arg(to);
}

// Bytes past the last whole record, other than a closing end-of-file byte, are a record cut short: it is not
// counted and stays in the file for whoever reads the old data.
void noteCutRecord(const Original &o, const DbfRawHeader &h, RepairReport &report)
{
    if (h.recordSize == 0 || o.size() <= h.headerSize)
        return;
    qint64 rest = (o.size() - h.headerSize) % h.recordSize;
    if (rest > 0 && readAt(o, o.size() - 1, 1) == QByteArray(1, char(0x1a)))
        --rest;
    if (rest > 0)
        report.notes << libraryText(u"最後一筆記錄不完整(%1 位元組),不計入記錄數"_s,
                                    u"The last record is cut short (%1 bytes) and is not counted"_s)
                            .arg(rest);
}

// The report a procedure fills, handed to the caller (when one was asked for) together with the result.
struct Reporting
{
    RepairReport report;
    RepairReport *out;
    int operator()(int result) const
    {
        if (out)
            *out = report;
        return result;
    }
};

} // namespace

void setTableFileChooser(TableFileChooser c)
{
    chooser() = std::move(c);
}

QString fixBackupName(const QString &file)
{
    const QString name = QFileInfo(file).fileName();
    const bool threeLetter = name.size() > 4 && name.at(name.size() - 4) == u'.';
    const QString backup = threeLetter ? file.left(file.size() - 4) + u".FIX"_s : file + u".FIX"_s;
    return backup.compare(file, Qt::CaseInsensitive) == 0 ? file + u".FIX"_s : backup;
}

int UFIXDBF(const QString &file, RepairReport *out)
{
    Reporting finish{{}, out};
    RepairReport &report = finish.report;
    report.file = file;
    const auto o = openOriginal(file, report);
    if (!o->ok())
        return finish(-o->error);
    if (o->size() <= 64)
        return finish(-11);
    const std::optional<DbfRawHeader> h = parseDbfHeader(readAt(*o, 0, kDbfHeaderBytes));
    if (!h)
        return finish(-EIO);
    if (!acceptedByUfixdbf(h->fileType))
        return finish(-12);
    if (h->headerSize > o->size() || h->headerSize <= 64 || h->recordSize == 0)
        return finish(-13);
    const qint64 correct = (o->size() - h->headerSize) / h->recordSize;
    noteCutRecord(*o, *h, report);
    if (h->recordCount == correct)
        return finish(0);
    const int err =
        replaceWithPatched(*o, o->path, {{kDbfRecordCountOffset, dbfCountBytes(quint32(correct))}}, QString(), report);
    if (err != 0) {
        report.error = QString::fromLocal8Bit(::strerror(err));
        return finish(-err);
    }
    report.changes << countChange(h->recordCount, correct);
    return finish(h->fileType);
}

int FixTable(const QString &given, int backup, int display, RepairReport *out)
{
    const bool shown = display == 1;
    Reporting finish{{}, out};
    RepairReport &report = finish.report;
    QString file = given.trimmed();
    if (file.isEmpty() && chooser())
        file = chooser()({libraryText(u"選擇需要修復的表格"_s, u"Select need to fix table"_s),
                          libraryText(u"表格名稱"_s, u"Table name"_s), libraryText(u"選定"_s, u"Select"_s)})
                   .trimmed();
    report.file = file;
    if (file.isEmpty())
        return finish(-1);

    const auto o = openOriginal(file, report);
    if (!o->ok()) {
        show(shown, report.inUse ? u"W"_s + report.error : libraryText(u"W表格開啟確誤!"_s, u"WTable open error!"_s));
        return finish(-2);
    }
    QString kept;
    if (backup == 1) {
        kept = fixBackupName(file);
        if (!keepCopyAs(*o, kept)) {
            report.error = QString::fromLocal8Bit(::strerror(errno));
            show(shown, libraryText(u"W無法保留表格的備份,未修復: "_s,
                                    u"WThe table's copy could not be kept; nothing fixed: "_s) +
                            report.error);
            return finish(-2);
        }
    }
    show(shown, libraryText(u"D------開始檢查文件錯誤\r1、檢查文件類型字節"_s,
                            u"D------Start check the file error\r1、check file type"_s));

    QList<Patch> patches;
    QStringList changes;
    bool countRight = true;
    const std::optional<DbfRawHeader> h = parseDbfHeader(readAt(*o, 0, kDbfHeaderBytes));
    if (!h) {
        report.notes << libraryText(u"檔案不足 32 位元組,沒有可修復的檔頭"_s, u"Shorter than a 32-byte header"_s);
    } else {
        if (!acceptedByFixTable(h->fileType)) {
            patches << Patch{0, QByteArray(1, char(0x30))};
            changes
                << libraryText(u"檔案類型 %1 改為 0x30"_s, u"File type %1 changed to 0x30"_s).arg(hexByte(h->fileType));
        }
        if (h->recordSize == 0 && o->size() > h->headerSize) {
            // Without a record length the records cannot be counted; a count of 0 would hide them all.
            report.notes << libraryText(u"記錄長度為 0,無法計算記錄數"_s,
                                        u"The record length is 0; records cannot be counted"_s);
        } else {
            const qint64 correct = o->size() <= h->headerSize ? 0 : (o->size() - h->headerSize) / h->recordSize;
            noteCutRecord(*o, *h, report);
            if (h->recordCount != correct) {
                countRight = false;
                patches << Patch{kDbfRecordCountOffset, dbfCountBytes(quint32(correct))};
                changes << countChange(h->recordCount, correct);
            }
        }
    }
    if (!patches.isEmpty()) {
        const int err = replaceWithPatched(*o, o->path, patches, kept, report);
        if (err != 0) {
            report.error = QString::fromLocal8Bit(::strerror(err));
            show(shown,
                 libraryText(u"W表格修復失敗,原檔未變更: "_s, u"WThe table could not be fixed; it is unchanged: "_s) +
                     report.error);
            return finish(-2);
        }
        report.changes = changes;
    }
    if (h && (h->recordSize != 0 || o->size() <= h->headerSize))
        show(shown, countRight ? libraryText(u"D 2、檢查表記錄數目     正常"_s,
                                             u"D 2、Check the number of table records     normal"_s)
                               : libraryText(u"D 2、檢查表記錄數目     錯誤！！已修復！"_s,
                                             u"D 2、Check the number of table records     error！！fiexed！"_s));
    if (!report.backup.isEmpty())
        show(shown, libraryText(u"D 3、原檔保留為 "_s, u"D 3、The original is kept as "_s) + report.backup);
    const int repairs = int(patches.size());
    if (repairs == 0)
        show(shown, libraryText(u"S檢查無誤,或無法修覆"_s, u"SCheck, or repair can not be covered"_s));
    else
        show(shown, libraryText(u"S共修覆%1個錯誤,修覆完成"_s, u"STotal fiexed%1errors,revised cover is complete"_s)
                        .arg(repairs, 5));
    return finish(repairs);
}

int UFIXFPT(const QString &file, RepairReport *out)
{
    Reporting finish{{}, out};
    RepairReport &report = finish.report;
    report.file = file;
    const auto o = openOriginal(file, report);
    if (!o->ok())
        return finish(-o->error);
    const QByteArray head = readAt(*o, 0, 8);
    if (head.size() < 8)
        return finish(-11);
    const int blockSize = fptBlockSize(head);
    // A last block only partly used counts whole: the next memo starts after it, never inside it.
    const qint64 next = (o->size() + blockSize - 1) / blockSize;
    if (o->size() % blockSize != 0)
        report.notes << libraryText(u"最後一個區塊未滿(%1 位元組),算作整塊"_s,
                                    u"The last block is partly used (%1 bytes) and counts whole"_s)
                            .arg(o->size() % blockSize);
    QByteArray fixed = ToMSBLSB(next, 4) + QByteArray(2, '\0') + head.mid(6, 2);
    if (fixed == head)
        return finish(0);
    const int err = replaceWithPatched(*o, o->path, {{0, fixed}}, QString(), report);
    if (err != 0) {
        report.error = QString::fromLocal8Bit(::strerror(err));
        return finish(-err);
    }
    const quint64 was = UnMSBLSB(head.left(4));
    if (was != quint64(next))
        report.changes
            << libraryText(u"下一個可用區塊 %1 改為 %2"_s, u"Next free block %1 changed to %2"_s).arg(was).arg(next);
    if (head.mid(4, 2) != QByteArray(2, '\0'))
        report.changes << libraryText(u"保留位元組改為 0"_s, u"Reserved bytes set to 0"_s);
    return finish(0);
}

QByteArray Dec2Word(qint64 number)
{
    QByteArray b = ToMSBLSB(number, 2);
    std::swap(b[0], b[1]);
    return b;
}

int Word2Dec(const QByteArray &bytes)
{
    const QByteArray b = bytes.left(2).leftJustified(2, '\0');
    return quint8(b[0]) | quint8(b[1]) << 8;
}

quint64 UnMSBLSB(const QByteArray &bytes)
{
    quint64 v = 0;
    for (const char c : bytes)
        v = v << 8 | quint8(c);
    return v;
}

QByteArray ToMSBLSB(qint64 number, const QVariant &count)
{
    bool isNumber = false;
    const double c = count.toDouble(&isNumber);
    const qint64 n = isNumber && count.typeId() != QMetaType::QString ? qint64(c) : 1;
    QByteArray out;
    for (qint64 i = n - 1; i >= 0; --i)
        out.append(i < 8 ? char((quint64(number) >> (8 * i)) & 0xff) : '\0');
    return out;
}

void errHandler(int number, const QString &message, const QString &lineOfCode, const QString &program, int lineNumber)
{
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    const QStringList lines = {u"Error number: "_s + QString::number(number), u"Error message: "_s + message,
                               u"Line of code with error: "_s + lineOfCode,
                               u"Line number of error: "_s + QString::number(lineNumber),
                               u"Program with error: "_s + program};
    runtime::msgbox(u"D"_s + lines.join(u'\r'));
}

} // namespace platform
