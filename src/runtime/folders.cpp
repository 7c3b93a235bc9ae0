/*
 * Judges whether a folder named in a setting may be used. Paths are first resolved against the
 * program folder, and the first failed test supplies the refusal.
 */
#include "runtime/folders.h"

#include "runtime/env.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

std::function<bool(const QString &)> &writableCheck()
{
    static std::function<bool(const QString &)> check;
    return check;
}

QString absolute(const QString &folder)
{
    // An absolute path ignores the program folder; cleanPath folds "..", so "../x" does not count
    // as inside.
    return QDir::cleanPath(QDir(env().programFolder()).absoluteFilePath(folder.trimmed()));
}

} // namespace

void setFolderWritableCheck(std::function<bool(const QString &)> check)
{
    writableCheck() = std::move(check);
}

bool insideProgramFolder(const QString &folder)
{
    const QString program = QDir::cleanPath(QDir(env().programFolder()).absolutePath());
    const QString path = absolute(folder);
    // The added slash keeps /app2 from passing as a folder inside /app.
    return path == program || path.startsWith(program + u'/');
}

QString folderRefusal(const QString &caption, const QString &folder)
{
    const QString path = absolute(folder);
    const QFileInfo info(path);
    const QString shown = folder.trimmed();
    // This comes before isDir, which is also false for a missing path and would give the wrong
    // message.
    if (!info.exists())
        return insideProgramFolder(folder) ? QString() : u"%1 %2 不存在,請輸入已存在的目錄"_s.arg(caption, shown);
    if (!info.isDir())
        return u"%1 %2 不是目錄,請重新輸入"_s.arg(caption, shown);
    const bool writable = writableCheck() ? writableCheck()(path) : info.isWritable();
    if (!writable)
        return u"%1 %2 無法寫入,請確認權限後重新輸入"_s.arg(caption, shown);
    return QString();
}

} // namespace runtime
