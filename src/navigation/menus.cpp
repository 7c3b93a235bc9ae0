#include "navigation/menus.h"

#include "database/rules/packages.h"
#include "framework/mainframe.h"
#include "framework/stdforms.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"

#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace navigation {

namespace {

const char *const kPadProperty = "veziz_menuPad";

// The window name a bar's test looks at. The sales and password bars test the window they open now, so the
// bar is disabled exactly while that window is open and a second copy cannot be opened beside it.
QString testedWindow(const BarDef &bar)
{
    if (bar.kind == BarKind::Sales || bar.kind == BarKind::Password)
        return bar.resolvedWindow();
    return bar.testWindow;
}

void collectWindows(const QList<BarDef> &bars, QStringList &out)
{
    const auto add = [&](const QString &name) {
        if (!name.isEmpty() && !out.contains(name))
            out << name;
    };
    for (const BarDef &b : bars) {
        switch (b.kind) {
        case BarKind::Window:
            add(b.window);
            break;
        case BarKind::Sales:
            add(u"output"_s);
            add(u"output1"_s);
            break;
        case BarKind::Password:
            add(u"setpass"_s);
            add(u"usermark"_s);
            break;
        case BarKind::Help:
            add(u"helpqv"_s);
            break;
        default:
            break;
        }
        collectWindows(b.children, out);
    }
}

QString actionName(const BarDef &b)
{
    if (b.kind == BarKind::Help)
        return u"bar_help"_s;
    if (b.kind == BarKind::Exit)
        return u"bar_exit"_s;
    if (b.bar > 0 && b.testCell)
        return u"bar_%1_%2"_s.arg(b.pad).arg(b.bar);
    return u"bar_"_s + b.prompt.simplified().remove(u' ');
}

// Fills a pop-up with its bars and works out their states each time it is shown.
void fill(QMenu *menu, const QList<BarDef> &bars)
{
    QList<std::pair<QAction *, const BarDef *>> states;
    for (const BarDef &b : bars) {
        if (b.separatorBefore)
            menu->addSeparator();
        QAction *a = nullptr;
        if (b.kind == BarKind::SubMenu) {
            QMenu *sub = menu->addMenu(b.prompt);
            sub->setObjectName(u"menu_"_s + actionName(b).mid(4));
            fill(sub, b.children);
            a = sub->menuAction();
        } else {
            a = menu->addAction(b.prompt);
            const BarDef *def = &b;
            QObject::connect(a, &QAction::triggered, menu, [def] { runBar(*def); });
        }
        a->setObjectName(actionName(b));
        states << std::pair{a, &b};
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [states] {
        for (const auto &[action, def] : states)
            action->setEnabled(def->enabled());
    });
}

} // namespace

QVariantList BarDef::args() const
{
    QVariantList out;
    if (pad > 0 && bar > 0)
        out << pad << bar;
    if (page > 0 && !out.isEmpty())
        out << page;
    return out;
}

QString BarDef::resolvedWindow() const
{
    switch (kind) {
    case BarKind::Sales:
        return database::rules::salesPackageFormat() ? u"output1"_s : u"output"_s;
    case BarKind::Password:
        return runtime::get2mark(346, 1) == u"0"_s ? u"setpass"_s : u"usermark"_s;
    default:
        return window;
    }
}

bool BarDef::enabled() const
{
    const QString w = testedWindow(*this);
    if (!w.isEmpty() && runtime::isnullobj(w + u".form1.name"_s))
        return false;
    return !(testCell && runtime::isgetright(pad, bar));
}

QStringList windowNames(const MenuDef &menu)
{
    QStringList out;
    for (const PadDef &p : menu.pads)
        collectWindows(p.bars, out);
    return out;
}

void runBar(const BarDef &bar)
{
    switch (bar.kind) {
    case BarKind::Window:
    case BarKind::Sales:
    case BarKind::Password:
        framework::openWindowNamed(bar.resolvedWindow(), bar.args());
        break;
    case BarKind::Help:
        // The system help is a window of its own over the help table; without it the box says so.
        framework::openWindowNamed(u"helpqv"_s);
        break;
    case BarKind::Exit:
        if (framework::MainFrame *frame = framework::MainFrame::instance())
            frame->exitProgram();
        break;
    case BarKind::Inert:
        runtime::msgbox(framework::missingWindowText());
        break;
    case BarKind::SubMenu:
        break;
    }
}

void installMenu(QMenuBar *menuBar, const MenuDef &menu)
{
    menuBar->clear();
    // The pads of a menu installed before go with their bars.
    for (QMenu *old : menuBar->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        if (old->property(kPadProperty).toBool())
            delete old;
    for (int i = 0; i < menu.pads.size(); ++i) {
        const PadDef &p = menu.pads.at(i);
        QMenu *pop = menuBar->addMenu(p.prompt);
        pop->setObjectName(u"pad%1"_s.arg(i + 1));
        pop->setProperty(kPadProperty, true);
        fill(pop, p.bars);
    }
    menuBar->setNativeMenuBar(false);
    menuBar->setVisible(true);
}

QMenu *buildPopup(const MenuDef &menu, QWidget *parent)
{
    auto *pop = new QMenu(parent);
    pop->setObjectName(menu.name);
    pop->setAttribute(Qt::WA_DeleteOnClose);
    for (const PadDef &p : menu.pads)
        fill(pop, p.bars);
    return pop;
}

} // namespace navigation
