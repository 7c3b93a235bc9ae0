#pragma once

#include <QString>

#include <functional>

namespace runtime {

// Whether a folder that a setting names (the temporary folder, the backup drive) may be used: one inside the program
// folder may be missing, since the start-up makes it there; any other must exist, be a folder and take new files,
// because the program never makes a folder outside its own on a setting's say. Empty when it may, else the refusal
// for the clerk, naming the setting by `caption` ("暫存目錄 /nonexistent/zz/ 不存在,請輸入已存在的目錄"). A relative
// folder lies in the program folder.
QString folderRefusal(const QString &caption, const QString &folder);

// Whether `folder` is the program folder or lies inside it (a relative one does).
bool insideProgramFolder(const QString &folder);

// How a folder is asked whether it takes new files; tests put in their own (a test running as root may write
// anywhere). Empty: the file system's answer for the running user.
void setFolderWritableCheck(std::function<bool(const QString &folder)> check);

} // namespace runtime
