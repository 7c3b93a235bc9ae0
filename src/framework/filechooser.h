#pragma once

#include <QString>

class QWidget;

namespace framework {
// Choosing a file to open or save; tests install a fake that answers without a dialog.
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
} // namespace framework
