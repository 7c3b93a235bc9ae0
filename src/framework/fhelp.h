#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>

class QToolButton;

namespace framework {

class scmdbtn;

// The help panel `fhelp` that 47 windows place: the calculator (`cacul`, picture `Image1`), the window's help
// topic (`qvhelp`, picture `Image3`) and the perpetual calendar "萬年曆" (`cale`, picture `Image2`).
//
// The calculator is the desktop's calculator program, started without waiting for it: the program set by
// setCalculatorProgram, else the first of gnome-calculator, kcalc, galculator, mate-calc, xcalc found on the
// search path. Help shows the topic `ptopic` (nothing when it is empty) in the form's help window: the topic's
// text from the installation's help table `HELPQV` (helptable.h), else the page help/<topic>.html (.htm, .txt) of
// the program folder; a viewer installed by setHelpViewer takes its place.
class fhelp : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString ptopic MEMBER ptopic)
public:
    explicit fhelp(QWidget *parent = nullptr);

    QString ptopic;

    scmdbtn *cacul() const { return m_cacul; }
    scmdbtn *qvhelp() const { return m_help; }
    scmdbtn *cale() const { return m_cale; }

    // The clicks.
    void calculator();
    void help();
    void calendar();

    // Where the calculator comes from (program and arguments; an empty program: the desktop's own).
    static void setCalculatorProgram(const QString &program, const QStringList &arguments = {});
    // The program the calculator button starts now (empty when none is found).
    static QString calculatorProgram();
    // Starts a program without waiting (tests replace it); false when it could not be started.
    using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
    static void setProgramStarter(ProgramStarter starter); // empty: QProcess::startDetached
    // Shows a help topic (tests replace it).
    using HelpViewer = std::function<void(QWidget *parent, const QString &topic)>;
    static void setHelpViewer(HelpViewer viewer); // empty: the help table, else the help pages

private:
    scmdbtn *m_cacul;
    scmdbtn *m_help;
    scmdbtn *m_cale;
};

} // namespace framework
