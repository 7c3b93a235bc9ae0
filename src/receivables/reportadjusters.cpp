#include "receivables/reportadjusters.h"

#include "documents/adjustwindows.h"
#include "documents/periodlistwindow.h"

using namespace Qt::StringLiterals;

namespace receivables {

void registerReportAdjusters()
{
    using documents::reportAdjustMember;
    // The option captions follow the choices of the windows: the period statement's "報表格式", the statistics'
    // layout by its range (one customer or several) and the period details' subtotals.
    const QList<documents::AdjustMember> members{
        reportAdjustMember(u"pctmde"_s, {u"rpctmdel"_s}),
        reportAdjustMember(u"pctmde3"_s, {u"rpctmde3"_s}),
        reportAdjustMember(u"pctmded"_s, {u"rpctmded"_s, u"rpctmdedt"_s}, {u"明細表"_s, u"總表"_s}),
        reportAdjustMember(u"ptctmde1"_s, {u"rptctmde2"_s, u"rptctmde3"_s}, {u"格式一"_s, u"格式二"_s}),
        reportAdjustMember(u"ptctmde2"_s, {u"rptctmde4"_s, u"rptctmde5"_s}, {u"有小計"_s, u"無小計"_s}),
        reportAdjustMember(u"ptctmde"_s, {u"rptctmde1"_s}),
    };
    for (const documents::AdjustMember &m : members)
        framework::registerWindow(m.name, [m] { return new documents::AdjustWindow(m); });
}

} // namespace receivables
