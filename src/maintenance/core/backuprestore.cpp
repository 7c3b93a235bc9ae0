#include "maintenance/core/backuprestore.h"

#include "maintenance/core/foldercopy.h"
#include "runtime/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {
const QString kSettingsFile = u"sysinit.ovl"_s;
}

FolderCopyTexts folderCopyTexts(CopyDirection direction)
{
    if (direction == CopyDirection::Backup)
        return {u"W 資料庫來源目錄不存在，請先建立"_s, u"W 資料庫存放目錄不存在，請先建立"_s,
                u"S 資料庫備份完成，請重新進入系統"_s, u"S "_s};
    return {u"W 資料庫存放目錄不存在，請先建立"_s, u"W 資料庫還原目錄不存在，請先建立"_s,
            u"S 資料庫還原成功，請重新進入系統"_s, u"W "_s};
}

QString folderOfBox(const QString &text)
{
    QString path = text.trimmed();
    path.replace(u'\\', u'/');
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

bool runFolderCopy(CopyDirection direction, const QString &sourceText, const QString &targetText,
                   const QString &programFolder)
{
    if (runtime::msgbox(u"Y請確定其他人員已離開系統，以免造成資料的流失"_s) != runtime::AnswerYes)
        return false;
    if (sourceText.trimmed().isEmpty() || targetText.trimmed().isEmpty()) {
        runtime::msgbox(u"W 目錄不可為空白，請輸入"_s);
        return false;
    }
    const FolderCopyTexts texts = folderCopyTexts(direction);
    const QString source = folderOfBox(sourceText);
    const QString target = folderOfBox(targetText);
    if (!QFileInfo(source).isDir()) {
        runtime::msgbox(texts.sourceMissing);
        return false;
    }
    if (!QFileInfo(target).isDir()) {
        runtime::msgbox(texts.targetMissing);
        return false;
    }
    // Copying a folder over itself, or over a folder it holds, would erase what it copies.
    if (foldersOverlap(source, target)) {
        runtime::msgbox(u"W 來源目錄與目的目錄不可相同或互相包含，請重新輸入"_s);
        return false;
    }
    const QString programSettings = QDir(programFolder).filePath(kSettingsFile);
    QString err;
    bool ok;
    if (direction == CopyDirection::Backup) {
        ok = replaceFolderFiles(source, target, {programSettings}, {kSettingsFile}, &err);
    } else {
        // The settings file goes back to the program folder, never into the data folder.
        ok = replaceFolderFiles(source, target, {}, {kSettingsFile}, &err);
        const QString saved = QDir(source).filePath(kSettingsFile);
        if (ok && QFileInfo::exists(saved))
            ok = copyFileOver(saved, programSettings, &err);
        if (ok)
            QFile::remove(QDir(target).filePath(kSettingsFile));
    }
    if (!ok) {
        runtime::msgbox(texts.failedKind + sourceText.trimmed() + u"資料被暫用，請確定其他人都退出系統"_s);
        return false;
    }
    runtime::msgbox(texts.done);
    return true;
}

} // namespace maintenance
