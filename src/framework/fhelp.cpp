#include "framework/fhelp.h"

#include "framework/basiccontrols.h"
#include "framework/calendar.h"
#include "framework/framebox.h"
#include "framework/helptable.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"

#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

QString &configuredProgram()
{
    static QString p;
    return p;
}
QStringList &configuredArguments()
{
    static QStringList a;
    return a;
}
fhelp::ProgramStarter &starter()
{
    static fhelp::ProgramStarter s;
    return s;
}
fhelp::HelpViewer &viewer()
{
    static fhelp::HelpViewer v;
    return v;
}

// The help window of a panel's form set: one a form set, kept (hidden when closed) until the form set goes, and
// shown again with the next topic asked for.
QTextBrowser *helpWindow(QWidget *parent, const QString &topic)
{
    QWidget *form = formSetOf(parent);
    if (!form)
        form = parent->window();
    auto *window = form->findChild<QDialog *>(u"helpwindow"_s, Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new QDialog(form);
        window->setObjectName(u"helpwindow"_s);
        auto *layout = new QVBoxLayout(window);
        auto *text = new QTextBrowser(window);
        text->setObjectName(u"helptext"_s);
        layout->addWidget(text);
        window->resize(640, 480);
    }
    window->setWindowTitle(runtime::libraryText(u"操作說明"_s, u"Help"_s) + u" "_s + topic);
    window->show();
    window->raise();
    window->activateWindow();
    return window->findChild<QTextBrowser *>(u"helptext"_s);
}

// The page of a topic in the program folder's help folder; empty when there is none.
QString helpPage(const QString &topic)
{
    const QDir folder(runtime::env().programFolder() + u"/help"_s);
    for (const QString &ext : {u".html"_s, u".htm"_s, u".txt"_s})
        if (QFile::exists(folder.filePath(topic + ext)))
            return folder.filePath(topic + ext);
    return {};
}

// The topic's text from the help table when the installation has one and it holds the topic, else the
// program folder's page of the topic.
void showHelpTopic(QWidget *parent, const QString &topic)
{
    if (const std::optional<QList<HelpTopic>> table = readHelpTable())
        if (const HelpTopic *found = findHelpTopic(*table, topic)) {
            helpWindow(parent, topic)->setPlainText(found->details);
            return;
        }
    const QString page = helpPage(topic);
    if (page.isEmpty()) {
        qInfo().noquote() << "help: no topic" << topic << "in the help table or the help folder";
        return;
    }
    helpWindow(parent, topic)->setSource(QUrl::fromLocalFile(page));
}

scmdbtn *makeButton(QWidget *parent, const QString &name, const QString &caption, QChar key, const QString &tip)
{
    auto *b = new scmdbtn(accessKeyCaption(caption, key), parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

} // namespace

fhelp::fhelp(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"fhelp1"_s);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_cacul = makeButton(this, u"cacul"_s, u"計算"_s, u'X', u"計算機"_s);
    m_help = makeButton(this, u"qvhelp"_s, u"說明"_s, u'Z', u"操作說明"_s);
    m_cale = makeButton(this, u"cale"_s, u"日曆"_s, u'Y', u"萬年曆"_s);
    // The pictures beside the buttons do the same as their buttons; their signs are ones the desktop's Chinese
    // fonts have, so none shows as an empty box.
    const std::pair<QString, QString> pictures[] = {
        {u"Image1"_s, u"÷"_s}, {u"Image2"_s, u"曆"_s}, {u"Image3"_s, u"?"_s}};
    QToolButton *images[3];
    for (int i = 0; i < 3; ++i) {
        images[i] = new QToolButton(this);
        images[i]->setObjectName(pictures[i].first);
        images[i]->setText(pictures[i].second);
        images[i]->setAutoRaise(true);
        images[i]->setFocusPolicy(Qt::NoFocus);
    }
    layout->addWidget(images[0]);
    layout->addWidget(m_cacul);
    layout->addWidget(images[2]);
    layout->addWidget(m_help);
    layout->addWidget(images[1]);
    layout->addWidget(m_cale);
    connect(m_cacul, &QPushButton::clicked, this, &fhelp::calculator);
    connect(images[0], &QToolButton::clicked, this, &fhelp::calculator);
    connect(m_help, &QPushButton::clicked, this, &fhelp::help);
    connect(images[2], &QToolButton::clicked, this, &fhelp::help);
    connect(m_cale, &QPushButton::clicked, this, &fhelp::calendar);
    connect(images[1], &QToolButton::clicked, this, &fhelp::calendar);
}

void fhelp::setCalculatorProgram(const QString &program, const QStringList &arguments)
{
    configuredProgram() = program;
    configuredArguments() = arguments;
}

QString fhelp::calculatorProgram()
{
    if (!configuredProgram().trimmed().isEmpty())
        return configuredProgram().trimmed();
    for (const QString &name : {u"gnome-calculator"_s, u"kcalc"_s, u"galculator"_s, u"mate-calc"_s, u"xcalc"_s}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

void fhelp::setProgramStarter(ProgramStarter s)
{
    starter() = std::move(s);
}

void fhelp::setHelpViewer(HelpViewer v)
{
    viewer() = std::move(v);
}

void fhelp::calculator()
{
    const QString program = calculatorProgram();
    const QStringList arguments = configuredProgram().trimmed().isEmpty() ? QStringList() : configuredArguments();
    const bool started =
        !program.isEmpty() && (starter() ? starter()(program, arguments) : QProcess::startDetached(program, arguments));
    if (!started)
        runtime::msgbox(runtime::libraryText(u"W找不到計算機程式,請洽系統管理員"_s,
                                             u"WNo calculator program was found, please ask the administrator"_s));
}

void fhelp::help()
{
    const QString topic = ptopic.trimmed();
    if (topic.isEmpty())
        return;
    if (viewer())
        viewer()(this, topic);
    else
        showHelpTopic(this, topic);
}

void fhelp::calendar()
{
    showPerpetualCalendar(this);
    if (stdforms *f = formSetOf(this))
        refreshForm(f);
}

} // namespace framework
