#include "engine/tempfiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace engine {

namespace {

QString lockPath(const QString &folder)
{
    return QDir(folder).filePath(u"qvtmp.lck"_s);
}

// The folder's lock file, open to every user of the folder: programs of other users sharing the folder must
// be able to lock their bytes in it, whatever the creator's umask.
std::unique_ptr<LockFile> openLock(const QString &folder)
{
    auto lock = std::make_unique<LockFile>(lockPath(folder));
    struct stat st
    {
    };
    const QByteArray path = QFile::encodeName(lockPath(folder));
    if (lock->isOpen() && ::stat(path.constData(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0666) != 0666)
        ::chmod(path.constData(), 0666);
    return lock;
}

// The lock byte of a file id: one byte per id, past the presence byte.
int64_t byteOf(quint32 id)
{
    return int64_t(1) + id;
}

const QRegularExpression &tempName()
{
    static const QRegularExpression re(u"^qvtmp_[0-9]+_([0-9a-f]{8})\\.db(-journal)?$"_s);
    return re;
}

} // namespace

std::unique_ptr<TempFileClaim> TempFileClaim::claim(const QString &folder, QString *error)
{
    std::unique_ptr<TempFileClaim> c(new TempFileClaim);
    c->m_lock = openLock(folder);
    if (!c->m_lock->isOpen()) {
        if (error)
            *error = c->m_lock->errorString();
        return nullptr;
    }
    const QDir dir(folder);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const quint32 id = QRandomGenerator::global()->generate();
        const QString path = dir.filePath(u"qvtmp_%1_%2.db"_s.arg(::getpid()).arg(id, 8, 16, QChar(u'0')));
        // A byte another program holds, or a file left under that name, is another run's: take the next id.
        if (QFile::exists(path) || !c->m_lock->tryExclusive(byteOf(id)))
            continue;
        c->m_path = path;
        c->m_byte = byteOf(id);
        return c;
    }
    if (error)
        *error = u"無法取得暫存檔 %1 的鎖定"_s.arg(lockPath(folder));
    return nullptr;
}

TempFileClaim::~TempFileClaim()
{
    if (m_lock && m_byte)
        m_lock->unlock(m_byte);
}

QStringList removeEndedTempFiles(const QString &folder)
{
    QStringList removed;
    const QDir dir(folder);
    if (!dir.exists())
        return removed;
    const std::unique_ptr<LockFile> held = openLock(folder);
    LockFile &lock = *held;
    if (!lock.isOpen())
        return removed; // without the lock file nobody can tell which files are in use: leave them all
    for (const QString &name : dir.entryList({u"qvtmp_*"_s}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = tempName().match(name);
        if (!m.hasMatch())
            continue;
        const int64_t byte = byteOf(m.captured(1).toUInt(nullptr, 16));
        // Taken for the moment of the removal, so no program can claim the same id meanwhile.
        if (!lock.tryExclusive(byte))
            continue;
        if (QFile::remove(dir.filePath(name)))
            removed << name;
        lock.unlock(byte);
    }
    return removed;
}

} // namespace engine
