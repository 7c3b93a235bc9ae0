/*
 * Describes the adjustment windows as data and registers a factory for each under its name.
 * adjustMembers builds the list from a shared helper for prints, a local one for reports with a
 * second layout, and literal entries for the scr_ windows; registerAdjustWindows walks that list.
 * Where a window has several layouts, a callback picks one from the ticked check or chosen option.
 */
#include "consignment/adjustmembers.h"

#include "consignment/consignmentprints.h"
#include "framework/stdforms.h"

using namespace Qt::StringLiterals;

namespace consignment {

QList<documents::AdjustMember> adjustMembers()
{
    using documents::AdjustMember;
    using I = documents::AdjustItem;
    const QString screen = u"欄位名稱調整(Screen)"_s;
    const auto print = documents::printAdjustMember;
    // The reports' hidden "顯示貨組" chooses their second layout.
    const auto report = [&print](const QString &name, const QString &layout) {
        AdjustMember m = print(name, layout);
        // Ticked 1 turns rpctmqty into rpctmqtys; any other value keeps the plain name. The name
        // is captured by value because the callback outlives this call.
        m.layout = [layout](int ticked) { return ticked == 1 ? layout + u's' : layout; };
        m.checks = {u"顯示貨組"_s};
        m.checksHidden = true;
        return m;
    };
    QList<AdjustMember> out;
    AdjustMember cabinetPrint = print(u"pcabinet"_s, QString());
    cabinetPrint.layout = [](int ticked) { return ticked == 1 ? u"rpcabinet2"_s : u"rpcabinet"_s; };
    cabinetPrint.checks = {u"不印單價"_s};
    out << cabinetPrint;
    out << print(u"pcabcolor"_s, u"rpcabcolor"_s);
    out << print(u"pupob"_s, u"rpupob"_s);
    // The return matrix print's bar names this adjuster too; it follows the other prints'.
    out << print(u"pupobcolor"_s, u"rpupobcolor"_s);
    out << print(u"pupoi"_s, u"rpupoi"_s);
    out << print(u"pupoicolor"_s, u"rpupoicolor"_s);
    out << report(u"pctmqty"_s, u"rpctmqty"_s);
    out << report(u"pdaycb"_s, u"rpdaycb"_s);
    out << report(u"pdayub"_s, u"rpdayub"_s);
    out << report(u"pdayupoi"_s, u"rpdayupoi"_s);
    AdjustMember movements = print(u"pgctmio"_s, QString());
    // The checks exclude each other, so one number is enough: 1 is 連續, 2 is 橫式, anything else the
    // base layout.
    movements.layout = [](int ticked) {
        return ticked == 2 ? u"rpgctmio3"_s : ticked == 1 ? u"rpgctmio2"_s : u"rpgctmio"_s;
    };
    movements.checks = {u"連續"_s, u"橫式"_s};
    movements.exclusiveChecks = true;
    out << movements;
    out << print(u"psalesupoi"_s, u"rpsaltot"_s);
    // Items and titles are parallel lists of equal length: two screens here, one for scr_upoi.
    for (const QString &window : {u"cabinet"_s, u"upob"_s})
        out << AdjustMember{
            u"scr_"_s + window, u"調整劃面"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {}, {}};
    out << AdjustMember{u"scr_upoi"_s, u"調整劃面"_s, {I::Screen}, {screen}, 1, QString(), {}, {}};
    // The counter count's two prints each choose between their two sheets, "實盤表" preset as in the prints.
    for (const bool matrix : {false, true}) {
        AdjustMember count = print(matrix ? u"pctmgckcor"_s : u"pctmgck"_s, QString());
        count.layoutOptions = {u"預盤表"_s, u"實盤表"_s};
        // Options count from 1, so 2 is the second, 實盤表.
        count.initialLayoutOption = 2;
        count.layout = [matrix](int option) { return countPrintLayout(matrix, option); };
        out << count;
    }
    out << AdjustMember{u"scr_ctmgck"_s, u"調整劃面"_s, {I::Screen, I::Screen}, {screen, screen}, 1, QString(), {}, {}};
    return out;
}

void registerAdjustWindows()
{
    // The member is copied into the factory because the list is a temporary that is gone after the
    // loop.
    for (const documents::AdjustMember &m : adjustMembers())
        framework::registerWindow(m.name, [m] { return new documents::AdjustWindow(m); });
}

} // namespace consignment
