#include "payables/reportadjusters.h"

#include "documents/adjustwindows.h"
#include "documents/periodlistwindow.h"

using namespace Qt::StringLiterals;

namespace payables {

void registerReportAdjusters()
{
    using documents::reportAdjustMember;
    const QString screen = u"欄位名稱調整(Screen)"_s;
    // The payment window's adjuster offers its caption program alone.
    QList<documents::AdjustMember> members{
        {u"scr_cashout"_s, u"應付沖帳管理調整劃面"_s, {documents::AdjustItem::Screen}, {screen}, 1, QString(), {}, {}},
        reportAdjustMember(u"pcashout"_s, {u"rpcashout"_s}),
        reportAdjustMember(u"psupde"_s, {u"rpsupde"_s}),
        reportAdjustMember(u"psupde3"_s, {u"rpsupde3"_s}),
        reportAdjustMember(u"ptsupde"_s, {u"rptsupde"_s}),
    };
    for (const documents::AdjustMember &m : std::as_const(members))
        framework::registerWindow(m.name, [m] { return new documents::AdjustWindow(m); });
}

} // namespace payables
