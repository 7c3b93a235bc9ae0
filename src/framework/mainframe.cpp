#include "framework/mainframe.h"

#include "framework/stdforms.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"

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
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(u"mdiarea"_s);
    setCentralWidget(m_mdi);

    QMenu *system = menuBar()->addMenu(u"系統"_s);
    system->setObjectName(u"systemmenu"_s);
    m_exit = system->addAction(u"結束"_s);
    m_exit->setObjectName(u"exitaction"_s);
    connect(m_exit, &QAction::triggered, this, &MainFrame::exitProgram);
}

MainFrame *MainFrame::instance()
{
    return g_instance;
}

void MainFrame::exitProgram()
{
    // Every open window is asked first, newest first: one with entries in hand (adding or editing) asks
    // whether to leave without saving; a No keeps the program running with that window in front.
    const QList<stdforms *> open = stdforms::openWindows();
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        stdforms *w = *it;
        if (!acceptsInput(w->pcondflag()))
            continue;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        const QString ask = runtime::libraryText(u"Y「%1」的資料尚未存檔,確定不存檔離開系統?"_s.arg(w->caption()),
                                                 u"Y%1 has unsaved entries. Leave without saving?"_s.arg(w->caption()));
        if (runtime::msgbox(ask) != runtime::AnswerYes)
            return;
    }
    m_exiting = true;
    for (auto it = open.crbegin(); it != open.crend(); ++it)
        if (QPointer<stdforms> w = *it; w && !w->isReleased())
            w->release();
    m_mdi->closeAllSubWindows();
    // A window outside the form sets that refused to close keeps the program running.
    if (!m_mdi->subWindowList().isEmpty()) {
        m_exiting = false;
        return;
    }
    close();
    QCoreApplication::quit();
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    // The close box, Alt+F4 and the desktop's logout run the exit, which asks every open window first.
    if (!m_exiting)
        exitProgram();
    if (m_exiting)
        event->accept();
    else
        event->ignore();
}

} // namespace framework
