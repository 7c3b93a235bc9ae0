#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace maintenance {

// One function of a layout's rights template: what a new user's rights row starts from.
struct TemplateRow
{
    QString funno;   // "pp-bb": the menu pad and the bar, two digits each (the rights cell)
    QString funname; // the bar's prompt
    int menucol = 0; // the pad
    int menurow = 0; // the bar
    QString rem;     // the pad's prompt, shown beside the function

    bool operator==(const TemplateRow &) const = default;
};

// The template of each layout: "menuitem" for the full layout "001", "menuitem1" for the consignment layout
// "010", "menuitem2" for the ledger-only layout "100"; empty for any other code.
QString templateNameForLayout(const QString &layoutCode);
// The layout code of the settings: positions 253, 262 and 374 of the first settings string.
QString currentLayoutCode();

// The template as the menus define it: one row per menu bar that opens a function with a rights cell (pad
// 1-60, bar 1-200), sub-menu bars included, each cell once, in the order of the cells. The templates are
// derived from the menu definitions, so a bar added to a menu is in its template at once. Empty for an
// unknown name.
QList<TemplateRow> menuTemplate(const QString &templateName);

// Where the user editor takes a template from: menuTemplate unless a test put another source in place (an
// empty function puts menuTemplate back).
using TemplateSource = std::function<QList<TemplateRow>(const QString &templateName)>;
void setTemplateSource(TemplateSource source);
QList<TemplateRow> rightsTemplate(const QString &templateName);

} // namespace maintenance
