#include "framework/filechooser.h"

#include "framework/desktop.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace framework {

namespace {
FileChooser *g_chooser = nullptr;

// The toolkit's file model writes the modified times in the machine's locale, whatever the program's: a desktop
// session started without a Chinese locale would show "28 Dec 2026" among Chinese captions. The chooser's date
// column is written in the program's own locale instead: its short date ("2026/12/28") and the time in 24 hours,
// since the locale's short time ("Bh:mm") has a day-period letter the toolkit writes as a plain "B".
class DesktopDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        constexpr int kModifiedColumn = 3;
        if (role == Qt::DisplayRole && index.column() == kModifiedColumn)
            if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel()))
                if (const QDateTime modified = files->lastModified(mapToSource(index)); modified.isValid())
                    return desktopLocale().toString(modified, desktopLocale().dateFormat(QLocale::ShortFormat) +
                                                                  QStringLiteral(" HH:mm"));
        return QIdentityProxyModel::data(index, role);
    }
};

// The toolkit's own dialog, modal (a desktop's native one would neither take the dates' model nor show a label or
// button given); "" = cancelled.
QString chosenIn(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new DesktopDates(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

void setFileChooser(FileChooser *chooser)
{
    g_chooser = chooser;
}

QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (g_chooser)
        return g_chooser->openFileName(parent, caption, dir, filter);
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return chosenIn(dialog);
}

QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (g_chooser)
        return g_chooser->saveFileName(parent, caption, dir, filter);
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return chosenIn(dialog);
}

QString chooseFolder(QWidget *parent, const QString &caption, const QString &dir)
{
    QFileDialog dialog(parent, caption, dir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenIn(dialog);
}

QString chooseAnyFile(QWidget *parent, const QString &caption, const QString &label, const QString &button)
{
    if (g_chooser)
        return g_chooser->openFileName(parent, caption, QString(), QString());
    QFileDialog dialog(parent, caption);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::FileName, label);
    dialog.setLabelText(QFileDialog::Accept, button);
    return chosenIn(dialog);
}

} // namespace framework
