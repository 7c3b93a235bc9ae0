#include "app/databaserecord.h"

#include <QDir>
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

} // namespace app
