#include "framework/filechooser.h"

#include <QFileDialog>

namespace framework {

namespace {

FileChooser *&chooserSlot()
{
    static FileChooser *chooser = nullptr;
    return chooser;
}

} // namespace

void setFileChooser(FileChooser *chooser)
{
    chooserSlot() = chooser;
}

QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (FileChooser *c = chooserSlot())
        return c->openFileName(parent, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (FileChooser *c = chooserSlot())
        return c->saveFileName(parent, caption, dir, filter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

} // namespace framework
