#include "maintenance/rightstemplates.h"

#include "navigation/menus.h"
#include "runtime/settings.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

TemplateSource &source()
{
    static TemplateSource s;
    return s;
}

// Each layout's template and the menu it comes from.
struct Layout
{
    QString code;
    QString templateName;
    QString menu;
};
const QList<Layout> &layouts()
{
    static const QList<Layout> all{{u"001"_s, u"menuitem"_s, u"mmenu"_s},
                                   {u"010"_s, u"menuitem1"_s, u"mmenu1"_s},
                                   {u"100"_s, u"menuitem2"_s, u"mmenu2"_s}};
    return all;
}

QString menuOfTemplate(const QString &templateName)
{
    const QString name = templateName.trimmed().toLower();
    for (const Layout &l : layouts())
        if (l.templateName == name)
            return l.menu;
    return {};
}

bool hasFunction(const navigation::BarDef &bar)
{
    switch (bar.kind) {
    case navigation::BarKind::Help:
    case navigation::BarKind::Exit:
    case navigation::BarKind::Inert:
        return false;
    default:
        return bar.pad >= 1 && bar.pad <= 60 && bar.bar >= 1 && bar.bar <= 200;
    }
}

void collect(const QList<navigation::BarDef> &bars, const QString &padPrompt, QList<TemplateRow> *out,
             QSet<QString> *seen)
{
    for (const navigation::BarDef &bar : bars) {
        if (hasFunction(bar)) {
            TemplateRow row;
            row.funno = u"%1-%2"_s.arg(bar.pad, 2, 10, QChar(u'0')).arg(bar.bar, 2, 10, QChar(u'0'));
            row.funname = bar.prompt;
            // menucol and menurow are two-digit fields; a bar beyond 99 keeps its cell in funno only.
            row.menucol = bar.pad;
            row.menurow = bar.bar <= 99 ? bar.bar : 0;
            row.rem = padPrompt;
            if (!seen->contains(row.funno)) {
                seen->insert(row.funno);
                out->append(row);
            }
        }
        collect(bar.children, padPrompt, out, seen);
    }
}

} // namespace

QString templateNameForLayout(const QString &layoutCode)
{
    for (const Layout &l : layouts())
        if (l.code == layoutCode)
            return l.templateName;
    return {};
}

QString currentLayoutCode()
{
    return runtime::getmark(253, 1) + runtime::getmark(262, 1) + runtime::getmark(374, 1);
}

QList<TemplateRow> menuTemplate(const QString &templateName)
{
    QList<TemplateRow> rows;
    const navigation::MenuDef *menu = navigation::menuDef(menuOfTemplate(templateName));
    if (!menu)
        return rows;
    QSet<QString> seen;
    for (const navigation::PadDef &pad : menu->pads)
        collect(pad.bars, pad.prompt, &rows, &seen);
    // Cell order: "pp-bb" with two digits each sorts as the pad, then the bar.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TemplateRow &a, const TemplateRow &b) { return a.funno < b.funno; });
    return rows;
}

void setTemplateSource(TemplateSource s)
{
    source() = std::move(s);
}

QList<TemplateRow> rightsTemplate(const QString &templateName)
{
    if (source())
        return source()(templateName);
    return menuTemplate(templateName);
}

} // namespace maintenance
