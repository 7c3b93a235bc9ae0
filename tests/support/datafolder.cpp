/*
 * Opens the engine on a test's folder, with the data under `data` and the temporary files in a
 * folder beside it. TempDataFolder keeps one main connection and hands out others on the same
 * data, while holdDataFolder() holds a connection from a child process.
 */
#include "support/datafolder.h"

#include "support/childprocess.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

namespace testsupport {

std::unique_ptr<engine::Database> openDataFolder(const QString &root, const QString &tempName, QString *error)
{
    engine::Database::Options o;
    o.dataFolder = root + QStringLiteral("/data");
    o.tempFolder = root + QStringLiteral("/") + tempName;
    return engine::Database::open(o, error);
}

int holdDataFolder(const QString &dataFolder, const QString &tempFolder)
{
    engine::Database::Options o;
    o.dataFolder = dataFolder;
    o.tempFolder = tempFolder;
    QString err;
    auto db = engine::Database::open(o, &err);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    // The pattern contains this process's id, so files of other processes in the folder do not
    // match. With no match the parent gets "FILE " and no name.
    const QStringList files = QDir(tempFolder).entryList({QStringLiteral("qvtmp_%1_*.db").arg(::getpid())});
    childSendLine(QStringLiteral("FILE ") + files.value(0));
    while (auto cmd = childReadLine())
        if (*cmd == QStringLiteral("EXIT"))
            break;
    return 0;
}

namespace {
std::unique_ptr<engine::Database> openFolder(const QString &path, const QString &tempName)
{
    QString error;
    auto db = openDataFolder(path, tempName, &error);
    EXPECT_TRUE(db) << error.toStdString();
    return db;
}
} // namespace

TempDataFolder::TempDataFolder()
{
    m_db = openFolder(m_dir.path(), QStringLiteral("tmp"));
}

std::unique_ptr<engine::Database> TempDataFolder::openAnother() const
{
    // Shared by all TempDataFolder objects, so the names tmp1, tmp2 and so on do not repeat within
    // a process.
    static int n = 0;
    return openFolder(m_dir.path(), QStringLiteral("tmp%1").arg(++n));
}

void TempDataFolder::reopen()
{
    // The old connection goes first, because the new one uses the same `tmp` folder.
    m_db.reset();
    m_db = openFolder(m_dir.path(), QStringLiteral("tmp"));
}

} // namespace testsupport
