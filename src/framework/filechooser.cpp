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

} // namespace framework
