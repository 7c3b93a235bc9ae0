#pragma once

#include <QString>

class QWidget;

namespace framework {

// Choosing a file to open or save; tests install a fake that answers without a dialog. The dialogs are the
// toolkit's own, their modified times written in the program's locale (desktopLocale()).
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
};
void setFileChooser(FileChooser *chooser); // nullptr: the Qt file dialogs
QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter); // "" = cancelled
QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
// An existing folder ("" = cancelled), in a dialog that lists folders only; no FileChooser answers it.
QString chooseFolder(QWidget *parent, const QString &caption, const QString &dir);
// A file of any name and kind to open, in a dialog with its own caption, file-name label and accept button
// (the table repair's "選擇需要修復的表格", "表格名稱", "選定"); "" = cancelled. An installed FileChooser answers
// through openFileName with the caption and no filter.
QString chooseAnyFile(QWidget *parent, const QString &caption, const QString &label, const QString &button);
} // namespace framework
