#pragma once

#include <QString>

namespace maintenance {

// The copy behind the backup window (the data folder into a backup folder) and the restore window (a backup
// folder back into the data folder), with their messages. The settings file of the program folder travels
// with the data: a backup puts a copy beside the data files, a restore puts it back into the program folder.
// The same folder, or one inside the other, as source and target is refused; the target's files are replaced
// only once the whole copy is complete (see replaceFolderFiles).
enum class CopyDirection { Backup, Restore };

struct FolderCopyTexts
{
    QString sourceMissing, targetMissing, done, failedKind;
};
FolderCopyTexts folderCopyTexts(CopyDirection direction);

// The OK button: asks first, then checks and copies; every outcome is shown through msgbox. True when the copy
// was made. `programFolder` holds the settings file.
bool runFolderCopy(CopyDirection direction, const QString &sourceText, const QString &targetText,
                   const QString &programFolder);

// A folder box's text as a folder: trimmed, "\" read as "/", with its closing "/".
QString folderOfBox(const QString &text);

} // namespace maintenance
