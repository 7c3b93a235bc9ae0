/*
 * Builds the list of adjustment windows for the inventory forms and reports, then registers a
 * factory for each entry. Plain entries name one fixed layout, while the stock, stock value and
 * count entries work theirs out through callbacks, from a chosen option or from the open
 * adjustment window.
 */
#include "inventory/adjustmembers.h"

#include "framework/basiccontrols.h"
#include "inventory/goodslists.h"
#include "inventory/goodslistwindows.h"

using namespace Qt::StringLiterals;

namespace inventory {

QList<documents::AdjustMember> adjustMembers()
{
    using documents::AdjustMember;
    using I = documents::AdjustItem;
    const QString screen = u"欄位名稱調整(Screen)"_s;
    const auto print = documents::printAdjustMember;
    QList<AdjustMember> out;
    out << print(u"pgqty"_s, u"rpgqty"_s);
    AdjustMember stock = print(u"pdgqty"_s, QString());
    stock.layoutOptions = {u"庫存表"_s, u"重量表"_s, u"不印小計"_s};
    stock.layout = [](int option) {
        // Option 2 gives rpdgqtyw and 3 gives rpdgqty2; 1 and any other value fall back to
        // rpdgqty.
        return option == 2 ? u"rpdgqtyw"_s : option == 3 ? u"rpdgqty2"_s : u"rpdgqty"_s;
    };
    out << stock;
    out << print(u"pgio"_s, u"rpgio"_s);
    out << print(u"pmonthg"_s, u"rpmonthg"_s);
    // The stock value list's adjuster edits the layout its print window would print now.
    AdjustMember value = print(u"pdgtot"_s, QString());
    value.layoutFrom = [](const documents::AdjustWindow &w) {
        // The cast yields null when the opener is not a pdgtot, and the layout for a choice other
        // than 2 is then taken.
        const auto *report = qobject_cast<const pdgtot *>(w.opener());
        return stockValueLayout(report && report->layoutChoice()->value() == 2);
    };
    out << value;
    out << print(u"pgsaftqty"_s, u"rpgsaftqty"_s);
    AdjustMember count = print(u"pchkstock"_s, QString());
    count.layoutOptions = {u"預盤表"_s, u"實盤表"_s};
    count.initialLayoutOption = 2;
    count.checks = {u"廠牌"_s};
    count.layoutFrom = [](const documents::AdjustWindow &w) {
        // value(0) gives null when the window has no check box, which counts as unticked.
        const bool brand = w.checks().value(0) && w.checks().value(0)->isChecked();
        const QString sheet = w.layouts() && w.layouts()->value() == 1 ? u"rpchkst"_s : u"rpchkst1"_s;
        // Layout 1 with the brand ticked gives rpchkstm; layout 2 unticked gives rpchkst1.
        return brand ? sheet + u'm' : sheet;
    };
    out << count;
    out << print(u"ptran"_s, u"rptran"_s);
    out << print(u"pdstno"_s, u"rpdstno"_s);
    for (const QString &window : {u"chkstock"_s, u"tran"_s})
        out << AdjustMember{u"scr_"_s + window, u"調整視窗"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {}, {}};
    return out;
}

void registerAdjustWindows()
{
    // The factory captures its member by copy, because the list is gone once this loop ends.
    for (const documents::AdjustMember &m : adjustMembers())
        framework::registerWindow(m.name, [m] { return new documents::AdjustWindow(m); });
}

} // namespace inventory
