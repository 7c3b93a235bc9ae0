#include "framework/mainframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace framework {

namespace {
QPointer<MainFrame> g_instance;
}

MainFrame::MainFrame(QWidget *parent) : QMainWindow(parent)
{
    g_instance = this;
    setObjectName(u"mainframe"_s);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(u"mdiarea"_s);
    setCentralWidget(m_mdi);

    QMenu *system = menuBar()->addMenu(u"系統"_s);
    system->setObjectName(u"systemmenu"_s);
    m_exit = system->addAction(u"結束"_s);
    m_exit->setObjectName(u"exitaction"_s);
    connect(m_exit, &QAction::triggered, this, &MainFrame::exitProgram);
}

MainFrame *MainFrame::instance() { return g_instance; }

void MainFrame::exitProgram()
{
    m_exiting = true;
    m_mdi->closeAllSubWindows();
    // A window that refused to close (unsaved entries) keeps the program running.
    if (!m_mdi->subWindowList().isEmpty()) {
        m_exiting = false;
        return;
    }
    close();
    QCoreApplication::quit();
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    if (m_exiting)
        event->accept();
    else
        event->ignore();
}

} // namespace framework
