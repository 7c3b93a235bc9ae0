#include "maintenance/core/foldercopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString resolved(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

bool renameFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QFileInfoList plainFiles(const QString &folder, const QStringList &skip)
{
    QFileInfoList out;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!isEngineFile(f.fileName()) && !skip.contains(f.fileName(), Qt::CaseInsensitive))
            out << f;
    return out;
}

} // namespace

bool foldersOverlap(const QString &a, const QString &b)
{
    const QString x = resolved(a) + u'/';
    const QString y = resolved(b) + u'/';
    return x.startsWith(y) || y.startsWith(x);
}

bool isEngineFile(const QString &fileName)
{
    const QString n = fileName.toLower();
    return n.endsWith(u".lck"_s) || n.endsWith(u"-journal"_s) || n.endsWith(u"-wal"_s) || n.endsWith(u"-shm"_s) ||
           n.contains(u"-mj"_s);
}

bool copyFileOver(const QString &source, const QString &target, QString *error)
{
    const QString tmp = target + u".part"_s;
    QFile::remove(tmp);
    if (!QFile::copy(source, tmp)) {
        QFile::remove(tmp);
        return fail(error, u"無法複製 %1"_s.arg(source));
    }
    if (!renameFile(tmp, target)) {
        QFile::remove(tmp);
        return fail(error, u"無法寫入 %1"_s.arg(target));
    }
    return true;
}

bool replaceFolderFiles(const QString &source, const QString &target, const QStringList &extraFiles,
                        const QStringList &skip, QString *error)
{
    QTemporaryDir staging(QDir(target).filePath(u".staging-XXXXXX"_s));
    if (!staging.isValid())
        return fail(error, u"無法在 %1 建立暫存目錄"_s.arg(target));
    QFileInfoList incoming = plainFiles(source, skip);
    for (const QString &extra : extraFiles)
        if (QFileInfo::exists(extra))
            incoming << QFileInfo(extra);
    for (const QFileInfo &f : incoming)
        if (!QFile::copy(f.absoluteFilePath(), QDir(staging.path()).filePath(f.fileName())))
            return fail(error, u"無法複製 %1"_s.arg(f.absoluteFilePath()));
    // Every file is copied: the old ones step aside, the new ones move in, and the old ones go.
    QTemporaryDir aside(QDir(target).filePath(u".old-XXXXXX"_s));
    if (!aside.isValid())
        return fail(error, u"無法在 %1 建立暫存目錄"_s.arg(target));
    const QFileInfoList old = plainFiles(target, skip);
    QStringList moved;
    auto undo = [&] {
        for (const QFileInfo &f : incoming)
            QFile::remove(QDir(target).filePath(f.fileName()));
        for (const QString &name : moved)
            renameFile(QDir(aside.path()).filePath(name), QDir(target).filePath(name));
    };
    for (const QFileInfo &f : old) {
        if (!renameFile(f.absoluteFilePath(), QDir(aside.path()).filePath(f.fileName()))) {
            undo();
            return fail(error, u"無法移動 %1"_s.arg(f.absoluteFilePath()));
        }
        moved << f.fileName();
    }
    for (const QFileInfo &f : incoming) {
        if (!renameFile(QDir(staging.path()).filePath(f.fileName()), QDir(target).filePath(f.fileName()))) {
            undo();
            return fail(error, u"無法寫入 %1"_s.arg(QDir(target).filePath(f.fileName())));
        }
    }
    return true;
}

} // namespace maintenance
