#pragma once

#include "framework/stdforms.h"

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace framework {
class getkey;
class stextbox;
} // namespace framework

namespace maintenance {

// The re-index desk "系統資料索引管理系統": re-index run, typed statements, structure update and the
// uniqueness repair of the sales headers, read from the folder box "暫存目錄". Modal, centred, in the editing
// state, in the shared default session. The work itself is IndexDesk's; the window shows the progress and
// closes or asks the program to end as the action's result says.
class autondx : public framework::stdforms
{
    Q_OBJECT
public:
    explicit autondx(QWidget *parent = nullptr);

    framework::getkey *folderBox() const { return m_box; }
    QPushButton *maintainButton() const { return m_maintain; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *quitButton() const { return m_quit; }
    QPushButton *workPicture() const { return m_picture; }
    framework::stextbox *percentBox() const { return m_percent; }
    QFrame *bar() const { return m_bar; }

    // The panel's captions, with the English switch when it is on.
    struct Captions
    {
        QString note, line1, line2, line3, folder, maintain, update, quit;
    };
    static Captions captions();

private:
    void act(int which);
    void showProgress(int done, int total);

    framework::getkey *m_box;
    QPushButton *m_maintain;
    QPushButton *m_update;
    QPushButton *m_quit;
    QPushButton *m_picture;
    framework::stextbox *m_percent;
    QFrame *m_bar;
};

} // namespace maintenance
