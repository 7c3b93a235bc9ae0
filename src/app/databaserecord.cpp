#include "app/databaserecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace app {

QString DatabaseRecord::fileIn(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(u"databases.txt"_s);
}

bool DatabaseRecord::read(const QString &dataFolder, QString *error)
{
    m_names.clear();
    m_kept = false;
    QFile f(fileIn(dataFolder));
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    m_kept = true;
    for (const QByteArray &line : f.readAll().split('\n'))
        add(QString::fromLatin1(line.trimmed()));
    return true;
}

bool DatabaseRecord::write(const QString &dataFolder, QString *error) const
{
    QSaveFile f(fileIn(dataFolder));
    if (f.open(QIODevice::WriteOnly)) {
        for (const QString &name : m_names)
            f.write(name.toLatin1() + '\n');
        if (f.commit())
            return true;
    }
    if (error)
        *error = f.errorString();
    return false;
}

bool DatabaseRecord::add(const QString &databaseName)
{
    const QString name = databaseName.trimmed().toUpper();
    if (name.isEmpty() || m_names.contains(name))
        return false;
    m_names << name;
    return true;
}

DatabaseRecordLock::DatabaseRecordLock(const QString &dataFolder) : m_file(QDir(dataFolder).filePath(u"st.lck"_s)) {}

bool DatabaseRecordLock::take(const std::function<void()> &waiting, int limitMs, QString *error)
{
    if (!m_file.isOpen())
        return true;
    QElapsedTimer waited;
    waited.start();
    const auto retry = [&](int attempt) {
        if (attempt == 1 && waiting)
            waiting();
        return waited.elapsed() < limitMs ? engine::LockWait::Retry : engine::LockWait::GiveUp;
    };
    if (m_file.waitExclusive(engine::LockFile::DatabasesByte, retry, 20))
        return true;
    if (error)
        *error = m_file.errorString();
    return false;
}

void DatabaseRecordLock::release()
{
    if (m_file.isOpen())
        m_file.unlock(engine::LockFile::DatabasesByte);
}

} // namespace app
