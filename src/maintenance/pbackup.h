#pragma once

#include "framework/stdforms.h"
#include "maintenance/core/backuprestore.h"

#include <functional>

class QPushButton;

namespace framework {
class getkey;
}

namespace maintenance {

// The system's folder dialog ("請選擇一磁碟目錄", starting at `start`); returns the chosen folder or empty when
// cancelled. Tests put their own in place; an empty one restores the dialog.
using FolderChooser = std::function<QString(QWidget *parent, const QString &title, const QString &start)>;
void setFolderChooser(FolderChooser chooser);

// The backup window "資料庫備份" (`pbackup`: the data folder into a backup folder) and its twin, the restore window
// "資料庫還原" (`preduce`: a backup folder into the data folder). Modal, centred, in the editing state; after a
// copy, made or refused, the window stays open.
class pbackup : public framework::stdforms
{
    Q_OBJECT
public:
    explicit pbackup(CopyDirection direction = CopyDirection::Backup, QWidget *parent = nullptr);

    framework::getkey *sourceBox() const { return m_source; }
    framework::getkey *targetBox() const { return m_target; }
    QPushButton *browseSourceButton() const { return m_browseSource; }
    QPushButton *browseTargetButton() const { return m_browseTarget; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *closeButton() const { return m_close; }

private:
    void browse(framework::getkey *box);

    CopyDirection m_direction;
    framework::getkey *m_source;
    framework::getkey *m_target;
    QPushButton *m_browseSource;
    QPushButton *m_browseTarget;
    QPushButton *m_ok;
    QPushButton *m_close;
};

} // namespace maintenance
