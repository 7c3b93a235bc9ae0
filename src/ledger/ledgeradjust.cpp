/*
 * Builds the list of adjustment windows for the ledger, each with the layout it opens for editing.
 * Layouts that depend on a setting are held as functions, so the setting is looked up when the
 * function is called and not when the list is built. Other print windows carry a fixed layout
 * name, and data-entry windows have none.
 */
#include "ledger/ledgeradjust.h"

#include "framework/basiccontrols.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using documents::AdjustItem;
using documents::AdjustMember;

namespace ledger {

namespace {

const QString kScreen = u"欄位名稱調整(Screen)"_s;

// The layout of a voucher form "0" to "3"; any other value `otherwise`.
QString formLayout(const QStringList &forms, const QString &otherwise)
{
    // The length test matters because searching for an empty string would give position 0 and pick
    // the first form. A setting of "2" gives position 2, which is `rpaccfmta5` among the voucher
    // forms.
    const QString format = runtime::getNmark(u'3', 244, 1);
    const int at = format.size() == 1 ? int(u"0123"_s.indexOf(format)) : -1;
    return at < 0 ? otherwise : forms.at(at);
}

// The position in each list is the setting's digit, so both lists need four entries in this order.
const QStringList kVoucherForms{u"rpaccfmt"_s, u"rpaccform"_s, u"rpaccfmta5"_s, u"rpaccfmta4"_s};
const QStringList kCashForms{u"rpcashaccfmt"_s, u"rpcashaccform"_s, u"rpcashaccfmtA5"_s, u"rpcashaccfmtA4"_s};

// A data-entry window's member: the field-caption program alone, offered twice.
AdjustMember screenOnly(const QString &name, const QString &caption)
{
    return {name, caption, {AdjustItem::Screen, AdjustItem::Screen}, {kScreen, kScreen}, 1, QString(), {}, {}};
}

// The empty layout name is only a placeholder, replaced at once by a function that ignores its
// argument.
AdjustMember printMember(const QString &window, std::function<QString()> layout)
{
    AdjustMember m = documents::printAdjustMember(window, QString());
    m.layout = [layout = std::move(layout)](int) { return layout(); };
    return m;
}

} // namespace

// An empty setting also takes the second layout: `rptrial` becomes `rptrial2` unless the setting
// is exactly "0".
QString pairLayout(const QString &first)
{
    return runtime::getNmark(u'3', 253, 1) == u"0"_s ? first : first + u"2"_s;
}

QList<AdjustMember> adjustMembers()
{
    QList<AdjustMember> out;
    // The voucher windows, the chart and their prints.
    AdjustMember acc{u"scr_acc"_s,
                     u"傳票管理調整劃面"_s,
                     {AdjustItem::Report, AdjustItem::Screen},
                     {u"傳票格式調整(Report)"_s, kScreen},
                     1,
                     QString(),
                     // A form outside "0" to "3" opens nothing.
                     [](int) { return formLayout(kVoucherForms, QString()); },
                     {}};
    out << acc << screenOnly(u"scr_items"_s, u"會計科目管理調整劃面"_s)
        << documents::printAdjustMember(u"pitems"_s, u"rpitems"_s) << screenOnly(u"scr_cashacc"_s, u"調整視窗"_s)
        << printMember(u"pcashacc"_s, [] { return formLayout(kCashForms, kCashForms.first()); });
    // This window keeps `rpaccfmt` whatever the form setting says. Item 1 is hidden, so the
    // initial choice is moved to item 2.
    AdjustMember phacc = documents::printAdjustMember(u"phacc"_s, u"rpaccfmt"_s);
    phacc.initialItem = 2;
    phacc.hiddenItems = {1};
    out << phacc << screenOnly(u"scr_hacc"_s, u"調整視窗"_s);

    // The books and statements.
    out << printMember(u"ppriacc"_s, [] { return formLayout(kVoucherForms, kVoucherForms.first()); });
    // The name is captured by value because the function outlives the loop pass; "trial" gives
    // window `ptrial` with `rptrial` or `rptrial2`.
    for (const char16_t *pair : {u"acc", u"trial", u"ditem", u"asseta", u"income", u"assetb"}) {
        const QString name = QString::fromUtf16(pair);
        out << printMember(u"p"_s + name, [name] { return pairLayout(u"rp"_s + name); });
    }
    AdjustMember continuous = printMember(u"pditem1"_s, [] { return pairLayout(u"rpditem"_s); });
    continuous.checks = {u"依月份小計"_s};
    // This replaces the function set by `printMember`, which could not see the tick. Ticked, the
    // layout is `rpditem3` under either paper setting; otherwise it is the same pair as for
    // `pditem`.
    continuous.layout = [](int ticked) { return ticked == 1 ? u"rpditem3"_s : pairLayout(u"rpditem"_s); };
    out << continuous;
    for (const auto &[window, layout] : {std::pair{u"pcashlist"_s, u"rpcashlist"_s}, std::pair{u"pacch"_s, u"rpacch"_s},
                                         std::pair{u"pditemh"_s, u"rpditemh"_s}, std::pair{u"pdmemo"_s, u"rpdmemo"_s}})
        out << documents::printAdjustMember(window, layout);
    return out;
}

} // namespace ledger
