#include "payables/purchasetotalwindows.h"

#include "documents/adjustwindows.h"
#include "engine/big5.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "payables/purchasetotals.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;

namespace payables {

namespace {

documents::ListRange supplierRange()
{
    return {documents::ListRange::Codes, u"sup"_s, u"廠商代號 從"_s, u"sup"_s, u"supno"_s, u"supn"_s, u"seeksup"_s, 10};
}

documents::ListMember totalsMember(const QString &name, const QString &layout, const QString &empty)
{
    documents::ListMember m;
    m.name = name;
    m.layouts = {layout};
    m.emptyMessage = empty;
    return m;
}

documents::ListWindowSpec goodsTotalsSpec()
{
    documents::ListWindowSpec spec;
    spec.caption = u"期間進貨總計報表"_s;
    spec.tables = {{u"GOODS"_s, u"goodn"_s}, {u"INP"_s, u"inpn"_s}, {u"IPITEM"_s, u"ipitemn"_s}, {u"SUP"_s, u"supn"_s}};
    spec.ranges = {supplierRange(),
                   {documents::ListRange::Codes, u"goods"_s, u"貨品代號 從"_s, u"goods"_s, u"goodno"_s, u"goodn"_s,
                    u"seekgood"_s, 20},
                   {documents::ListRange::Dates, u"date"_s, u"查詢期間 從"_s, u"inp"_s, u"tradedate"_s, {}, {}, 10}};
    spec.modal = true;
    return spec;
}

std::pair<documents::ListMember, documents::ListWindowSpec> supplierTotalsWindow()
{
    return documents::headerTotalsWindow(u"pinptot"_s, u"期間進貨總計報表"_s, u"rpinptot"_s, u"S 查無資料"_s,
                                         supplierRange(), {{u"INP"_s, {}}, {u"INPBACK"_s, {}}, {u"SUP"_s, u"supn"_s}});
}

} // namespace

ptdayi::ptdayi() : PeriodListWindow(totalsMember(u"ptdayi"_s, u"rptdayi"_s, u"S無資料"_s), goodsTotalsSpec())
{
    m_withReturns = new framework::chkbox(this);
    m_withReturns->setObjectName(u"Chkbox1"_s);
    m_withReturns->setText(u"含退貨"_s);
    addInput(m_withReturns);
}

void ptdayi::run(int mode, int first, int last, const QString &exportProgram)
{
    const documents::ListInputs in = inputs();
    const auto value = [&](const char *input, int i) { return in.values.value(QString::fromLatin1(input)).value(i); };
    QString error;
    std::optional<documents::PrintRows> rows =
        goodsTotals(*session(),
                    {value("sup", 0).toString(), value("sup", 1).toString(), value("goods", 0).toString(),
                     value("goods", 1).toString(), value("date", 0).toDate(), value("date", 1).toDate(),
                     m_withReturns->isChecked()},
                    &error);
    if (!rows) {
        runtime::msgbox(u"W"_s + error);
        return;
    }
    output(std::move(*rows), u"rptdayi"_s, mode, first, last, exportProgram);
}

pinptot::pinptot()
    : HeaderTotalsWindow(supplierTotalsWindow().first, supplierTotalsWindow().second, supplierTotalsSpec())
{
}

void registerPurchaseTotalWindows()
{
    framework::registerWindow(u"ptdayi"_s, [] { return new ptdayi; });
    framework::registerWindow(u"pinptot"_s, [] { return new pinptot; });
    for (const documents::ListMember &m :
         {totalsMember(u"ptdayi"_s, u"rptdayi"_s, u"S無資料"_s), supplierTotalsWindow().first}) {
        const documents::AdjustMember adjust = documents::listAdjustMember(m);
        framework::registerWindow(adjust.name, [adjust] { return new documents::AdjustWindow(adjust); });
    }
}

} // namespace payables
