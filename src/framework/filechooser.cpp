#include "framework/filechooser.h"

#include <QFileDialog>

namespace framework {

namespace {
FileChooser *g_chooser = nullptr;
} // namespace

void setFileChooser(FileChooser *chooser)
{
    g_chooser = chooser;
}

QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (g_chooser)
        return g_chooser->openFileName(parent, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (g_chooser)
        return g_chooser->saveFileName(parent, caption, dir, filter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString chooseAnyFile(QWidget *parent, const QString &caption, const QString &label, const QString &button)
{
    if (g_chooser)
        return g_chooser->openFileName(parent, caption, QString(), QString());
    // The toolkit's own dialog: a desktop's native one would not show the label and button given.
    QFileDialog dialog(parent, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::FileName, label);
    dialog.setLabelText(QFileDialog::Accept, button);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace framework
