/*
 * Describes the layout-adjustment windows of the sales forms as a list of records and registers a
 * window factory for each. Layout names that depend on print settings are given as callbacks, so
 * the settings are read when a callback runs, not when the list is built.
 */
#include "sales/adjustmembers.h"

#include "framework/stdforms.h"
#include "sales/printtable.h"
#include "sales/saleswindows.h"

using namespace Qt::StringLiterals;

namespace sales {

QString salesLayoutBySettings()
{
    return printLayout(PrintKind::Single, PrintSettings::fromSettings());
}

QString fiveLineLayoutBySettings()
{
    return printLayout(PrintKind::FiveLine, PrintSettings::fromSettings());
}

QList<documents::AdjustMember> adjustMembers()
{
    const QString report = u"報表格式調整(Report)"_s;
    const QString screen = u"欄位名稱調整(Screen)"_s;
    const QString exportItem = u"匯出程式調整(Export)"_s;
    // The option number is ignored, because this layout depends on the settings alone.
    const auto sales = [](int) { return salesLayoutBySettings(); };
    using documents::AdjustMember;
    using I = documents::AdjustItem;
    QList<AdjustMember> out;
    // Items and captions are parallel lists, so keep their length and order the same.
    out << AdjustMember{u"scr_output"_s,
                        u"銷貨單管理調整劃面"_s,
                        {I::Report, I::Screen},
                        {u"銷貨單格式調整(Report)"_s, screen},
                        1,
                        QString(),
                        sales,
                        {}};
    out << AdjustMember{u"scr_output1"_s,
                        u"銷貨單管理調整劃面"_s,
                        {I::Report, I::Screen},
                        {u"銷貨單格式調整(Report)"_s, screen},
                        1,
                        QString(),
                        [](int) { return fiveLineLayoutBySettings(); },
                        {}};
    out << AdjustMember{u"scr_quot"_s, u"調整視窗"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {}, {}};
    // Option 2 gives rpquotf and any other number rpquot.
    out << AdjustMember{u"scr_pquot"_s,
                        u"調整處理視窗"_s,
                        {I::Report, I::Screen, I::Export},
                        {report, screen, exportItem},
                        1,
                        QString(),
                        [](int option) { return option == 2 ? u"rpquotf"_s : u"rpquot"_s; },
                        {u"一般"_s, u"照片"_s}};
    // This member and the next carry a fixed name and no callback; those with a Report item do the
    // reverse.
    out << AdjustMember{
        u"scr_poutput"_s, u"調整劃面"_s, {I::Export, I::Screen}, {exportItem, screen}, 2, u"poutput"_s, {}, {}};
    out << AdjustMember{
        u"scr_poutput1"_s, u"調整劃面"_s, {I::Export, I::Screen}, {exportItem, screen}, 2, u"poutput1"_s, {}, {}};
    out << AdjustMember{u"scr_pdayoutp"_s,
                        u"調整處理視窗"_s,
                        {I::Report, I::Screen, I::Export},
                        {report, screen, exportItem},
                        1,
                        QString(),
                        sales,
                        {}};
    return out;
}

void registerAdjustWindows()
{
    // The factory keeps its own copy of the record, since the list is a temporary that is gone
    // after the loop while the factory may run much later.
    for (const documents::AdjustMember &m : adjustMembers())
        framework::registerWindow(m.name, [m] { return new documents::AdjustWindow(m); });
}

} // namespace sales
