#pragma once

#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QAction;

namespace framework {

// The main window: a maximised MDI frame. Its close box (and Alt+F4, the desktop's logout) runs the exit
// action as the launcher's exit hot spot does: every open window is asked first, so a stray click never loses
// an open document.
// Later subsystems add their menus to menuBar().
class MainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainFrame(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdi; }
    QAction *exitAction() const { return m_exit; }
    // Ends the event loop after the windows have been asked to close.
    void exitProgram();
    bool isExiting() const { return m_exiting; }

    static MainFrame *instance();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QMdiArea *m_mdi = nullptr;
    QAction *m_exit = nullptr;
    bool m_exiting = false;
};

} // namespace framework
